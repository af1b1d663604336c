/*
 * Checks which proxy a request takes, first by asking CInternetProxy for the entry of a scheme and
 * then by sending real requests. A session connects directly, picks from a named list, or uses the
 * preconfigured proxy, which the test supplies through environment variables. The request line
 * that the local responder recorded tells which way was taken.
 */
#include "HttpTestSupport.h"

#include "Platform/Internet/CHttpConnection.h"
#include "Platform/Internet/CHttpFile.h"
#include "Platform/Internet/CInternetProxy.h"
#include "Platform/Internet/CInternetSession.h"

#include <gtest/gtest.h>

namespace {

// Sets environment variables for one scope and puts the old values back.
class CEnvironment {
public:
    // Stores the name pointers without copying the text, so they must outlive the object, as
    // literals do. A name may stand in the list only once: the old values go back in list order,
    // so a second entry would restore the first one's new value.
    CEnvironment(std::initializer_list<std::pair<const char*, QByteArray>> aclValues)
    {
        for (const auto& [pszName, baValue] : aclValues) {
            // The flag is needed because qgetenv() returns an empty array both for an unset
            // variable and for an empty one. The old value has to be read before qputenv()
            // replaces it.
            m_aclOld.push_back({pszName, qEnvironmentVariableIsSet(pszName), qgetenv(pszName)});
            qputenv(pszName, baValue);
        }
    }
    ~CEnvironment()
    {
        for (const Old& cl : m_aclOld)
            cl.fWasSet ? qputenv(cl.pszName, cl.baValue) : qunsetenv(cl.pszName);
    }

private:
    struct Old {
        const char* pszName;
        bool fWasSet;
        QByteArray baValue;
    };
    std::vector<Old> m_aclOld;
};

} // namespace

TEST(CInternetProxy, TheNamedProxyForAScheme)
{
    struct Case {
        const char* pszList;
        const char* pszScheme;
        const char* pszProxy;
    };
    // Entries are separated by blanks or semicolons. One with "scheme=" serves that scheme only,
    // in any case of letters; one without serves the rest. In "http=b:2;alle:3", ftp skips the
    // first entry and gets alle:3. No match gives an empty string.
    const Case aCases[] = {
        {"proxy:8080", "ftp", "proxy:8080"},
        {"proxy:8080", "http", "proxy:8080"},
        {"FTP=ftpproxy:21", "ftp", "ftpproxy:21"},
        {"FTP=ftpproxy:21", "http", ""},
        {"ftp=a:1 http=b:2", "http", "b:2"},
        {"http=b:2;alle:3", "ftp", "alle:3"},
        {"", "ftp", ""},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CInternetProxy(EInternetAccess::eNamedProxy, QString::fromLatin1(c.pszList)).cStrProxyFor(QString::fromLatin1(c.pszScheme)),
                  QString::fromLatin1(c.pszProxy))
            << c.pszList << " " << c.pszScheme;
    // Direct access wins over a list that is given all the same.
    EXPECT_EQ(CInternetProxy(EInternetAccess::eDirect, QStringLiteral("proxy:1")).cStrProxyFor(QStringLiteral("http")), QString());
}

TEST(CInternetProxy, ARequestTakesTheWayItsSessionNames)
{
    // One responder is target and proxy at once: a request through a proxy names the whole URL.
    CHttpResponder clResponder("HTTP/1.1 200 OK\r\n");
    const QByteArray baResponder = "127.0.0.1:" + QByteArray::number(clResponder.usPort());
    const CEnvironment clEnvironment({{"http_proxy", "http://" + baResponder}, {"no_proxy", ""}, {"NO_PROXY", ""}});
    struct Case {
        const char* pszWhat;
        EInternetAccess eAccess;
        QString clStrProxy;
        bool fThroughProxy;
    };
    // http_proxy is set during all cases, so "direct" and "named for ftp only" also show that the
    // environment is not consulted there.
    const Case aCases[] = {
        {"named for all", EInternetAccess::eNamedProxy, QString::fromLatin1(baResponder), true},
        {"named for http", EInternetAccess::eNamedProxy, QStringLiteral("http=") + QString::fromLatin1(baResponder), true},
        {"named for ftp only", EInternetAccess::eNamedProxy, QStringLiteral("FTP=") + QString::fromLatin1(baResponder), false},
        {"preconfigured", EInternetAccess::ePreconfigured, QString(), true},
        {"direct", EInternetAccess::eDirect, QString(), false},
    };
    for (const Case& c : aCases) {
        CInternetSession clSession(QStringLiteral("Testagent"), c.eAccess, c.clStrProxy);
        // The responder collects requests over all cases; only if exactly one is added is the last
        // one surely from this case.
        const qsizetype iBefore = clResponder.abaRequests().size();
        std::unique_ptr<CHttpFile> pclRequest = clSession.pclGetHttpConnection(QStringLiteral("127.0.0.1"), clResponder.usPort())
                                                    ->pclOpenRequest(QStringLiteral("GET"), QStringLiteral("/weg"));
        pclRequest->vSendRequest();
        EXPECT_EQ(pclRequest->iGetStatusCode(), 200) << c.pszWhat;
        ASSERT_EQ(clResponder.abaRequests().size(), iBefore + 1) << c.pszWhat;
        const QByteArray baRequestLine = clResponder.abaRequests().last().split('\r').first();
        EXPECT_EQ(baRequestLine, c.fThroughProxy ? "GET http://" + baResponder + "/weg HTTP/1.1" : QByteArray("GET /weg HTTP/1.1"))
            << c.pszWhat;
    }
}

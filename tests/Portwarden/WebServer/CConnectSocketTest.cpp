// Web routing: requests passed on to a second server on 127.0.0.1 and its answers relayed.
#include "Portwarden/WebServer/CConnectSocket.h"
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// A routing server that records what it receives and answers once the request is complete.
class CRecordingServer {
public:
    CRecordingServer()
    {
        m_clServer.listen(QHostAddress::LocalHost);
        QObject::connect(&m_clServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* pclSocket = m_clServer.nextPendingConnection();
            m_clReceived.clear();
            QObject::connect(pclSocket, &QTcpSocket::readyRead, [this, pclSocket] {
                m_clReceived += pclSocket->readAll();
                const qsizetype iEnd = m_clReceived.indexOf("\r\n\r\n");
                const qsizetype iLength = m_clReceived.toLower().indexOf("content-length: ");
                const int iBody = iLength < 0 ? 0 : m_clReceived.mid(iLength + 16).split('\r').first().toInt();
                if (iEnd >= 0 && m_clReceived.size() >= iEnd + 4 + iBody && !m_fSilent) {
                    pclSocket->write("HTTP/1.0 200 OK\r\n\r\nrouted:" + m_clReceived.left(m_clReceived.indexOf("\r\n")));
                    pclSocket->disconnectFromHost();
                }
            });
        });
    }
    unsigned uiPort() const { return m_clServer.serverPort(); }

    QTcpServer m_clServer;
    QByteArray m_clReceived;
    bool m_fSilent = false;
};

} // namespace

class CConnectSocketTest : public EngineFixture {
protected:
    CPortRecord clRoutingRecord(const QStringList& clStrAryPatterns) const
    {
        CPortRecord clRec = clRecord();
        clRec.m_fRouting = true;
        clRec.m_clStrAryRoutingPatterns = clStrAryPatterns;
        clRec.m_clStrRoutingServer = "127.0.0.1";
        clRec.m_iRoutingPort = int(m_clTarget.uiPort());
        return clRec;
    }
    QByteArray get(unsigned uiPort, const QString& clStrPath) { return runCurl({url(uiPort, clStrPath)}).clBody(); }

    CRecordingServer m_clTarget;
};

TEST_F(CConnectSocketTest, PatternsDecideWhatIsRouted)
{
    writeFile("root/index.php", "local php");
    writeFile("root/index.htm", "local htm");
    const unsigned uiPort = openPort(clRoutingRecord({"*.php"}));
    EXPECT_EQ(get(uiPort, "/index.php"), "routed:GET /index.php HTTP/1.0");
    EXPECT_EQ(get(uiPort, "/index.htm"), "local htm");
    EXPECT_EQ(get(uiPort, "/other.htm"), "routed:GET /other.htm HTTP/1.0");
    // The routed request counts as a redirection in the hit list.
    ASSERT_FALSE(m_clHits.m_aclHits.isEmpty());
    EXPECT_EQ(m_clHits.m_aclHits.first()->m_iStatus, 302);
}

TEST_F(CConnectSocketTest, WithoutPatternsOnlyFoldersAreServedLocally)
{
    writeFile("root/page.htm", "local");
    writeFile("root/sub/x.htm", "x");
    CPortRecord clRec = clRoutingRecord({});
    clRec.m_fListing = true;
    const unsigned uiPort = openPort(clRec);
    EXPECT_EQ(get(uiPort, "/"), "routed:GET / HTTP/1.0");
    EXPECT_EQ(get(uiPort, "/page.htm"), "routed:GET /page.htm HTTP/1.0");
    EXPECT_THAT(get(uiPort, "/sub").toStdString(), HasSubstr("x.htm"));
}

TEST_F(CConnectSocketTest, TheWholeRequestIsForwardedEvenInPieces)
{
    const unsigned uiPort = openPort(clRoutingRecord({"*.php"}));
    const QByteArray clAnswer = rawRequest(uiPort, {"POST /form.php HTTP/1.0\r\n", "Content-Length: 10\r\n\r\n01234",
                                                    "56789"});
    EXPECT_THAT(clAnswer.toStdString(), HasSubstr("routed:POST /form.php HTTP/1.0"));
    EXPECT_EQ(m_clTarget.m_clReceived, "POST /form.php HTTP/1.0\r\nContent-Length: 10\r\n\r\n0123456789");
}

TEST_F(CConnectSocketTest, ThePrefixGoesIntoGetRequestLines)
{
    CPortRecord clRec = clRoutingRecord({"*.php"});
    clRec.m_clStrRoutingPrefix = "site";
    const unsigned uiPort = openPort(clRec);
    EXPECT_EQ(get(uiPort, "/a.php"), "routed:GET /site/a.php HTTP/1.0");
    EXPECT_EQ(get(uiPort, "/site/b.php"), "routed:GET /site/b.php HTTP/1.0");
    EXPECT_EQ(m_clHits.m_aclHits.first()->m_clStrPathTranslated, "/site/a.php");
}

TEST_F(CConnectSocketTest, ASilentRoutingServerIsCutOffAfterTheTimeOut)
{
    m_clTarget.m_fSilent = true;
    CPortRecord clRec = clRoutingRecord({"*.php"});
    clRec.m_iRoutingTimeout = 1;
    const unsigned uiPort = openPort(clRec);
    const CurlResult clResult = runCurl({url(uiPort, "/slow.php")});
    EXPECT_TRUE(clResult.clOut.isEmpty());
}

TEST_F(CConnectSocketTest, AnUnreachableServerIsServedLocallyOrSwitchedOff)
{
    writeFile("root/a.php", "local");
    CPortRecord clRec = clRoutingRecord({"*.php"});
    m_clTarget.m_clServer.close();
    CScriptedInteraction clAnswers;
    clAnswers.vQueueAnswer(IDRETRY);
    clAnswers.vQueueAnswer(IDIGNORE);
    clAnswers.vQueueAnswer(IDABORT);
    const unsigned uiPort = openPort(clRec);
    EXPECT_EQ(get(uiPort, "/a.php"), "local");   // Wiederholen, then Ignorieren
    ASSERT_EQ(clAnswers.m_aclReports.size(), 2);
    EXPECT_THAT(clAnswers.m_aclReports[0].clStrText.toStdString(),
                HasSubstr("Der für das Webrouting angegebene Server '127.0.0.1' antwortet nicht."));
    EXPECT_EQ(clAnswers.m_aclReports[0].uiType, unsigned(MB_ABORTRETRYIGNORE));
    EXPECT_EQ(get(uiPort, "/a.php"), "local");   // Abbrechen switches routing off
    EXPECT_EQ(get(uiPort, "/a.php"), "local");
    EXPECT_EQ(clAnswers.m_aclReports.size(), 3);
}

TEST(CConnectSocketPrefix, PrefixTable)
{
    struct Case {
        QByteArray clIn;
        QByteArray clOut;
    };
    const Case aCases[] = {
        {"GET /a.php HTTP/1.0\r\n\r\n", "GET /site/a.php HTTP/1.0\r\n\r\n"},
        {"GET /site/a.php HTTP/1.0\r\n\r\n", "GET /site/a.php HTTP/1.0\r\n\r\n"},
        {"get   /a.php HTTP/1.0\r\n\r\n", "get /site/a.php HTTP/1.0\r\n\r\n"},
        {"POST /target.php HTTP/1.0\r\n\r\n", "POST /target.php HTTP/1.0\r\n\r\n"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CConnectSocket::clApplyPrefix(c.clIn, "site"), c.clOut) << c.clIn.constData();
}

// Web routing: requests passed on to a second server on 127.0.0.1 and its answers relayed.
#include "Portwarden/WebServer/CConnectSocket.h"
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <utility>

using ::testing::HasSubstr;

namespace {

// A routing server that records what it receives and answers once the request is complete.
class CRecordingServer {
public:
    // Listening without a port number lets the system pick a free one, which uiPort() then
    // reports. Each new connection empties m_clReceived, so the tests read the bytes of the latest
    // request only.
    CRecordingServer()
    {
        m_clServer.listen(QHostAddress::LocalHost);
        QObject::connect(&m_clServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* pclSocket = m_clServer.nextPendingConnection();
            m_clReceived.clear();
            QObject::connect(pclSocket, &QTcpSocket::readyRead, [this, pclSocket] {
                // readyRead may come several times for one request, so the bytes are collected and
                // the whole buffer is searched again from the start each time.
                m_clReceived += pclSocket->readAll();
                const qsizetype iEnd = m_clReceived.indexOf("\r\n\r\n");
                const qsizetype iLength = m_clReceived.toLower().indexOf("content-length: ");
                // 16 is the length of "content-length: ". From "Content-Length: 10\r\n" the rest
                // begins with "10", and the cut at '\r' leaves 10. Without the header the body
                // counts as 0 bytes.
                const int iBody = iLength < 0 ? 0 : m_clReceived.mid(iLength + 16).split('\r').first().toInt();
                // The request is complete when the headers, the 4 bytes of the blank line and the
                // announced body are there. For the POST to /form.php below, iEnd is 43, so the
                // answer waits for 43 + 4 + 10 = 57 bytes; after "01234" only 52 have come.
                if (iEnd >= 0 && m_clReceived.size() >= iEnd + 4 + iBody && !m_fSilent) {
                    // The body repeats the first line of the request, so a test sees both that the
                    // request was routed and how its line arrived.
                    pclSocket->write(m_clStatusLine + "\r\n\r\nrouted:" + m_clReceived.left(m_clReceived.indexOf("\r\n")));
                    // The answer has no Content-Length, so closing the connection marks its end.
                    // Qt still sends the bytes already written before it closes.
                    pclSocket->disconnectFromHost();
                }
            });
        });
    }
    unsigned uiPort() const { return m_clServer.serverPort(); }

    QTcpServer m_clServer;
    QByteArray m_clReceived;
    // Read only when an answer is written, so a test may change it between two requests.
    QByteArray m_clStatusLine = "HTTP/1.0 200 OK";
    // When set, a request is still recorded, but its connection stays open without an answer.
    bool m_fSilent = false;
};

} // namespace

class CConnectSocketTest : public EngineFixture {
protected:
    // The port is read from the target at this moment, so the target must still be listening when
    // the record is made. A test that wants a refused connection closes it afterwards.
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
    // The name does not match "*.php", but no such file exists in the root, so this request is
    // routed too. /index.htm above matches no pattern either and stays local because its file is
    // there.
    EXPECT_EQ(get(uiPort, "/other.htm"), "routed:GET /other.htm HTTP/1.0");
}

TEST_F(CConnectSocketTest, ARoutedRequestIsLoggedWithTheStatusTheRoutingServerAnswered)
{
    struct Case {
        const char* pszStatusLine;
        int iLogged;
    };
    // Three digits after the version are enough, as "HTTP/1.0 301" without a reason text shows.
    // Four digits are not cut down to 200: the request keeps 302.
    const Case aCases[] = {
        {"HTTP/1.0 200 OK", 200},
        {"HTTP/1.1 404 Not Found", 404},
        {"HTTP/1.0 301", 301},
        // Without a status line it stays what it was handed over as.
        {"kein Status", 302},
        {"HTTP/1.0 2000 Zu lang", 302},
    };
    const unsigned uiPort = openPort(clRoutingRecord({"*.php"}));
    for (const Case& c : aCases) {
        m_clTarget.m_clStatusLine = c.pszStatusLine;
        // Emptied for each case, so that the one hit expected below belongs to this request.
        m_clHits.m_aclHits.clear();
        runCurl({url(uiPort, "/a.php")});
        ASSERT_EQ(m_clHits.m_aclHits.size(), 1) << c.pszStatusLine;
        const CRequestInfoPtr pclRequest = m_clHits.m_aclHits.first();
        // The log line is written once the request has ended.
        ASSERT_TRUE(waitFor([&] { return pclRequest->m_fFinished; })) << c.pszStatusLine;
        EXPECT_EQ(pclRequest->m_iStatus, c.iLogged) << c.pszStatusLine;
    }
}

TEST_F(CConnectSocketTest, WithoutPatternsOnlyFoldersAreServedLocally)
{
    writeFile("root/page.htm", "local");
    writeFile("root/sub/x.htm", "x");
    CPortRecord clRec = clRoutingRecord({});
    clRec.m_fListing = true;
    const unsigned uiPort = openPort(clRec);
    // The root is routed even though listings are allowed, and so is page.htm although the file
    // exists. Only /sub, a folder below the root, is answered here with its listing.
    EXPECT_EQ(get(uiPort, "/"), "routed:GET / HTTP/1.0");
    EXPECT_EQ(get(uiPort, "/page.htm"), "routed:GET /page.htm HTTP/1.0");
    EXPECT_THAT(get(uiPort, "/sub").toStdString(), HasSubstr("x.htm"));
}

TEST_F(CConnectSocketTest, TheWholeRequestIsForwardedEvenInPieces)
{
    const unsigned uiPort = openPort(clRoutingRecord({"*.php"}));
    // The pieces break once inside the headers and once inside the body, so the server has to go
    // on forwarding after the first data it passed on.
    const QByteArray clAnswer = rawRequest(uiPort, {"POST /form.php HTTP/1.0\r\n", "Content-Length: 10\r\n\r\n01234",
                                                    "56789"});
    EXPECT_THAT(clAnswer.toStdString(), HasSubstr("routed:POST /form.php HTTP/1.0"));
    // Compared byte for byte: nothing may be lost, doubled or added where the pieces meet.
    EXPECT_EQ(m_clTarget.m_clReceived, "POST /form.php HTTP/1.0\r\nContent-Length: 10\r\n\r\n0123456789");
}

TEST_F(CConnectSocketTest, ThePrefixGoesIntoGetRequestLines)
{
    CPortRecord clRec = clRoutingRecord({"*.php"});
    clRec.m_clStrRoutingPrefix = "site";
    const unsigned uiPort = openPort(clRec);
    EXPECT_EQ(get(uiPort, "/a.php"), "routed:GET /site/a.php HTTP/1.0");
    // A path that already begins with the prefix does not get it a second time.
    EXPECT_EQ(get(uiPort, "/site/b.php"), "routed:GET /site/b.php HTTP/1.0");
    // The prefix also shows in the request's own record, not only in the line sent to the routing
    // server.
    EXPECT_EQ(m_clHits.m_aclHits.first()->m_clStrPathTranslated, "/site/a.php");
}

TEST_F(CConnectSocketTest, ASilentRoutingServerIsCutOffAfterTheTimeOut)
{
    m_clTarget.m_fSilent = true;
    CPortRecord clRec = clRoutingRecord({"*.php"});
    clRec.m_iRoutingTimeout = 1;
    const unsigned uiPort = openPort(clRec);
    const CurlResult clResult = runCurl({url(uiPort, "/slow.php")});
    // The client gets no output at all when the wait ends, not even an error page.
    EXPECT_TRUE(clResult.clOut.isEmpty());
}

TEST_F(CConnectSocketTest, ARefusedConnectIsReportedAndServedLocally)
{
    writeFile("root/a.php", "local");
    const CPortRecord clRec = clRoutingRecord({"*.php"});
    // Closed only after the record has taken the port number. The connect then goes to a port
    // where nobody listens and is refused.
    m_clTarget.m_clServer.close();
    CScriptedInteraction clAnswers;
    const unsigned uiPort = openPort(clRec);
    // The refusal comes after the connect was begun: nothing to decide, the request is served here.
    EXPECT_EQ(get(uiPort, "/a.php"), "local");
    ASSERT_EQ(clAnswers.m_aclReports.size(), 1);
    EXPECT_THAT(clAnswers.m_aclReports[0].clStrText.toStdString(), HasSubstr("'OnConnect ("));
    EXPECT_EQ(clAnswers.m_aclReports[0].uiType, unsigned(MB_OK));
    // Routing stays on.
    EXPECT_EQ(get(uiPort, "/a.php"), "local");
    // Each request tries the connection anew and reports its own refusal, so two requests make two
    // reports.
    EXPECT_EQ(clAnswers.m_aclReports.size(), 2);
}

TEST_F(CConnectSocketTest, AnUnreachableServerIsServedLocallyOrSwitchedOff)
{
    writeFile("root/a.php", "local");
    CPortRecord clRec = clRoutingRecord({"*.php"});
    // No stream connects to the broadcast address: the connect fails at once.
    clRec.m_clStrRoutingServer = "255.255.255.255";
    CScriptedInteraction clAnswers;
    // The answers are used up in this order. The first request fails, is tried again, fails again
    // and is then ignored, which takes two of them. The second request takes IDABORT. The third
    // asks nothing because routing is off by then, so the count ends at 2 + 1 + 0 = 3.
    clAnswers.vQueueAnswer(IDRETRY);
    clAnswers.vQueueAnswer(IDIGNORE);
    clAnswers.vQueueAnswer(IDABORT);
    const unsigned uiPort = openPort(clRec);
    EXPECT_EQ(get(uiPort, "/a.php"), "local");   // Wiederholen, then Ignorieren
    ASSERT_EQ(clAnswers.m_aclReports.size(), 2);
    EXPECT_THAT(clAnswers.m_aclReports[0].clStrText.toStdString(),
                HasSubstr("Der für das Webrouting angegebene Server '255.255.255.255' antwortet nicht."));
    EXPECT_EQ(clAnswers.m_aclReports[0].uiType, unsigned(MB_ABORTRETRYIGNORE));
    EXPECT_EQ(get(uiPort, "/a.php"), "local");   // Abbrechen switches routing off
    EXPECT_EQ(get(uiPort, "/a.php"), "local");
    EXPECT_EQ(clAnswers.m_aclReports.size(), 3);
}

namespace {

// Answers as told, after giving the process back the file handles a test took away.
class CLimitRestoringInteraction : public CScriptedInteraction {
public:
    // The limit is lifted before the answer is given, because serving the request locally
    // afterwards needs file handles again.
    int iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle) override
    {
        vRestore();
        return CScriptedInteraction::iReportException(clException, uiType, eTitle);
    }
    // May be called repeatedly: m_fLowered lets only the first call after a lowering set the limit
    // back. It also keeps m_clSaved from being applied before it was filled.
    void vRestore()
    {
        if (m_fLowered)
            ::setrlimit(RLIMIT_NOFILE, &m_clSaved);
        m_fLowered = false;
    }
    rlimit m_clSaved {};
    bool m_fLowered = false;
};

} // namespace

TEST_F(CConnectSocketTest, ASocketThatCannotBeMadeIsAskedAbout)
{
    writeFile("root/a.php", "local");
    // Opened while handles are still available, so only the socket of the routing connection is
    // affected later.
    const unsigned uiPort = openPort(clRoutingRecord({"*.php"}));
    CLimitRestoringInteraction clAnswers;
    clAnswers.vQueueAnswer(IDIGNORE);
    bool fTaken = false;
    m_clRequester.m_fnOnEnsure = [&](const QString&) {
        // std::exchange returns the old value: the first call finds false and goes on, later ones
        // find true and leave. The handles are taken away once only.
        if (std::exchange(fTaken, true))
            return;
        // Right before the answer starts the routing connection, no file handle is left for its socket.
        QTimer::singleShot(0, [&clAnswers] {
            ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &clAnswers.m_clSaved), 0);
            // dup returns the lowest free descriptor number. It is closed at once, because only
            // the number is needed.
            const int iFirstFree = ::dup(0);
            ::close(iFirstFree);
            rlimit clLow = clAnswers.m_clSaved;
            // The limit is one above the highest number a new descriptor may get. If the lowest
            // free number is 20, a limit of 20 allows 0 to 19, which are all in use, so the next
            // socket fails. Descriptors already open keep working. Only the soft limit changes, so
            // it can be raised again.
            clLow.rlim_cur = rlim_t(iFirstFree);
            clAnswers.m_fLowered = ::setrlimit(RLIMIT_NOFILE, &clLow) == 0;
        });
    };
    EXPECT_EQ(get(uiPort, "/a.php"), "local");
    // Needed if no report came: otherwise the low limit would stay in force for the tests that
    // follow in this process.
    clAnswers.vRestore();
    ASSERT_EQ(clAnswers.m_aclReports.size(), 1);
    const std::string clText = clAnswers.m_aclReports[0].clStrText.toStdString();
    EXPECT_THAT(clText, HasSubstr("Der für das Webrouting des angegebenen Servers '127.0.0.1' benötigte Kanal ( "
                                  "Socket) kann nicht erstellt werden.\r\nWenn Sie das Problem ignorieren"));
    EXPECT_THAT(clText, HasSubstr("'Create'"));
    EXPECT_EQ(clAnswers.m_aclReports[0].uiType, unsigned(MB_ABORTRETRYIGNORE));
}

TEST(CConnectSocketPrefix, PrefixTable)
{
    struct Case {
        QByteArray clIn;
        QByteArray clOut;
    };
    // The method is recognised in any case and keeps its spelling, while several blanks after it
    // become one. A path already under the prefix and a POST line come back unchanged.
    const Case aCases[] = {
        {"GET /a.php HTTP/1.0\r\n\r\n", "GET /site/a.php HTTP/1.0\r\n\r\n"},
        {"GET /site/a.php HTTP/1.0\r\n\r\n", "GET /site/a.php HTTP/1.0\r\n\r\n"},
        {"get   /a.php HTTP/1.0\r\n\r\n", "get /site/a.php HTTP/1.0\r\n\r\n"},
        {"POST /target.php HTTP/1.0\r\n\r\n", "POST /target.php HTTP/1.0\r\n\r\n"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CConnectSocket::clApplyPrefix(c.clIn, "site"), c.clOut) << c.clIn.constData();
}

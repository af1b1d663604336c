// What the server does with clients that send too much, too slowly or read nothing,
// and with a rate limit that must not hold up the other connections.
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"

#include <QFile>
#include <QProcess>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Works with limits small enough for a test to break each one with little data, and with time
// limits short enough to be waited out.
class CServerLimitsTest : public EngineFixture {
protected:
    // The base SetUp has already made a handler with the limits as they stood then. They are
    // handed over at construction, so the values have to be set first and the handler made anew.
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_clLimits.iMaxLineBytes = 1024;
        m_clLimits.iMaxHeaderBytes = 4096;
        m_clLimits.iMaxHeaderCount = 20;
        m_clLimits.iMaxBodyBytes = 10000;
        m_clLimits.iRequestTimeoutMs = 400;
        m_clLimits.iSendStallTimeoutMs = 400;
        m_pclHandler = std::make_unique<CPortHandler>(&m_clRequester, m_clLimits);
    }
    // An answer without a line end gives an empty status, so a closed connection shows up as a
    // mismatch.
    QByteArray statusOf(const QByteArray& clAnswer) { return clAnswer.left(clAnswer.indexOf("\r\n")); }
};

TEST_F(CServerLimitsTest, OversizedRequestsAreRefused)
{
    writeFile("root/p.exe", "#!/bin/sh\n");
    const unsigned uiPort = openPort(clRecord());
    // Thirty short headers come to about 300 bytes, far below the 4096 allowed, so only the count
    // of 20 is exceeded.
    QByteArray clManyHeaders = "GET / HTTP/1.0\r\n";
    for (int i = 0; i < 30; ++i)
        clManyHeaders += "X-H" + QByteArray::number(i) + ": v\r\n";
    // Each request breaks one limit: a line of over 2000 bytes against 1024; five headers of about
    // 908 bytes, each line allowed but together over 4500 against 4096; 30 headers against 20; a
    // body of 20000 bytes against 10000.
    const QByteArray aclRequests[] = {
        "GET /" + QByteArray(2000, 'a') + " HTTP/1.0\r\n\r\n",
        "GET / HTTP/1.0\r\nX-Long: " + QByteArray(900, 'b') + "\r\nX-More: " + QByteArray(900, 'c') + "\r\n"
            + "X-Still: " + QByteArray(900, 'd') + "\r\nX-End: " + QByteArray(900, 'e') + "\r\nX-Last: "
            + QByteArray(900, 'f') + "\r\n\r\n",
        clManyHeaders + "\r\n",
        "POST /p.exe HTTP/1.0\r\nContent-Length: 20000\r\n\r\n" + QByteArray(20000, 'z'),
    };
    for (const QByteArray& clRequest : aclRequests)
        EXPECT_EQ(statusOf(rawRequest(uiPort, {clRequest})), "HTTP/1.0 400 Bad Request") << clRequest.left(40).constData();
}

// The two cases end differently: a client that sent nothing is closed without a byte, while one
// that began a request gets a 408.
TEST_F(CServerLimitsTest, SilentClientsAreDroppedAndIncompleteRequestsTimedOut)
{
    writeFile("root/p.exe", "#!/bin/sh\nprintf '\\n'\n");
    // The script could run, so what keeps the POST below from being served is its missing body: 3
    // of the 30 announced bytes arrive.
    QFile::setPermissions(path("root/p.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const unsigned uiPort = openPort(clRecord());
    EXPECT_TRUE(fClosedWithoutAnswer(uiPort, ""));
    const QByteArray aclIncomplete[] = {
        "GET /page.htm HTTP/1.0\r\nHost: x",
        "POST /p.exe HTTP/1.0\r\nContent-Length: 30\r\n\r\nabc",   // a false length
        "GET /page.htm HTTP/1.0\rHost: x\r\r",                        // line ends of carriage returns only
        QByteArray::fromHex("16030100a5010000a10303"),                // a TLS hello on the plain port
    };
    // The label is in hex because one of the requests is binary.
    for (const QByteArray& clRequest : aclIncomplete)
        EXPECT_EQ(statusOf(rawRequest(uiPort, {clRequest})), "HTTP/1.0 408 Request Timeout") << clRequest.toHex().constData();
}

TEST_F(CServerLimitsTest, AClientThatReadsNothingIsDropped)
{
    // 32 MiB is meant to exceed what the socket buffers of both ends take in, so the transfer
    // cannot finish without a reader.
    writeFile("root/big.bin", QByteArray(32 * 1024 * 1024, 'x'));
    const unsigned uiPort = openPort(clRecord());
    QTcpSocket clSocket;
    // By default QTcpSocket takes everything that arrives into an unlimited buffer while events
    // are processed, which would count as reading. One byte keeps the data in the kernel, where
    // the window fills up.
    clSocket.setReadBufferSize(1);
    clSocket.connectToHost(QHostAddress::LocalHost, quint16(uiPort));
    ASSERT_TRUE(waitFor([&] { return clSocket.state() == QAbstractSocket::ConnectedState; }));
    clSocket.write("GET /big.bin HTTP/1.0\r\n\r\n");
    // The socket never reads: the server's sending stalls and it gives up.
    EXPECT_TRUE(waitFor([&] { return !m_clHits.m_aclHits.isEmpty() && m_clHits.m_aclHits[0]->m_fFinished; }));
}

TEST_F(CServerLimitsTest, ClientsThatResetTheirConnectionLeaveNothingBehind)
{
    writeFile("root/big.bin", QByteArray(4 * 1024 * 1024, 'x'));
    writeFile("root/page.htm", "page");
    const unsigned uiPort = openPort(clRecord());
    // Each client sends its request and resets the connection before the server has taken it:
    // the server reads the request and finds the client gone when it answers.
    for (int i = 0; i < 3; ++i) {
        // Plain blocking calls do not turn the event loop. The server runs on that loop in this
        // process, so the request is sent and the connection reset before it can act; the kernel
        // alone completes the connect.
        const int iSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(iSocket, 0);
        sockaddr_in clAddress {};
        clAddress.sin_family = AF_INET;
        clAddress.sin_port = htons(quint16(uiPort));
        clAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(iSocket, reinterpret_cast<const sockaddr*>(&clAddress), sizeof clAddress), 0);
        const char szRequest[] = "GET /big.bin HTTP/1.0\r\n\r\n";
        ASSERT_EQ(::send(iSocket, szRequest, sizeof szRequest - 1, 0), ssize_t(sizeof szRequest - 1));
        // Lingering switched on with zero seconds makes close send a reset instead of an orderly
        // end.
        const linger clLinger {1, 0};
        ::setsockopt(iSocket, SOL_SOCKET, SO_LINGER, &clLinger, sizeof clLinger);
        ::close(iSocket);
    }
    // The size is checked as well, because the loop finds nothing unfinished in a list that is
    // still empty or short.
    ASSERT_TRUE(waitFor([&] {
        for (const CRequestInfoPtr& pclHit : m_clHits.m_aclHits) {
            if (!pclHit->m_fFinished)
                return false;
        }
        return m_clHits.m_aclHits.size() == 3;
    }));
    // Nothing of the reset connections is still waited for, and the server goes on serving.
    EXPECT_EQ(m_pclHandler->clGetTimeLimits().iGetWatchedCount(), 0);
    // The condition never holds, so this just runs the event loop for 800 ms, twice the stall
    // limit, in which a limit left behind would run out.
    waitFor([] { return false; }, 2 * m_clLimits.iSendStallTimeoutMs);
    EXPECT_EQ(runCurl({url(uiPort, "/page.htm")}).clBody(), "page");
    EXPECT_EQ(m_pclHandler->clGetTimeLimits().iGetWatchedCount(), 0);
}

TEST_F(CServerLimitsTest, ARateLimitedTransferDoesNotHoldUpOtherConnections)
{
    writeFile("root/page.htm", QByteArray(10000, 'p'));
    CPortRecord clSlow = clRecord();
    // The limit has to stretch the 10000 bytes beyond the two seconds that the second slow request
    // below is given.
    clSlow.m_uiRateLimit = 1000;
    const unsigned uiSlow = openPort(clSlow);
    const unsigned uiFast = openPort(clRecord());
    QProcess clCurl;
    // Started directly because runCurl returns only after curl has ended, and this transfer has to
    // go on beside the others.
    clCurl.start("curl", {"-s", url(uiSlow, "/page.htm")});
    // Only once the slow request has reached the sink do the next requests really run beside it.
    ASSERT_TRUE(waitFor([&] { return !m_clHits.m_aclHits.isEmpty(); }));
    EXPECT_EQ(runCurl({url(uiFast, "/page.htm")}).clBody().size(), 10000);
    EXPECT_EQ(runCurl({url(uiSlow, "/page.htm")}, 2000).iExitCode, 28);   // curl's time-out: still throttled
    // Still running here, the first transfer has spanned both requests above.
    EXPECT_EQ(clCurl.state(), QProcess::Running);
    clCurl.kill();
    clCurl.waitForFinished();
}

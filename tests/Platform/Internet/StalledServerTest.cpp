// Servers that stop answering: the limits end the wait with a time-out, and a
// cancel from another thread ends it at once.
#include "CLoopbackPeer.h"

#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CInternetSession.h"
#include "support/TempDirFixture.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <thread>

namespace {

// Bounds for the test only, so that a hang fails instead of waiting for the test's time-out.
constexpr int s_iShortLimitMs = 1000;
constexpr int s_iShortLimitSeconds = 1;
constexpr int s_iGenerousLimitMs = 20000;
constexpr int s_iGenerousLimitSeconds = 20;
constexpr qint64 s_iGenerousBoundMs = 30000;

// A short limit for the stall under test; the other one generous, so a loaded machine meets neither by chance.
CInternetLimits clLimits(int iConnectTimeoutMs, int iLowSpeedSeconds)
{
    CInternetLimits clLimits;
    clLimits.iConnectTimeoutMs = iConnectTimeoutMs;
    clLimits.iLowSpeedSeconds = iLowSpeedSeconds;
    return clLimits;
}

// An FTP server that logs anyone in and, asked for a file, sends its first
// bytes and then nothing more, on either connection. So few bytes that the
// transfer falls below the slowest speed allowed at once.
void vStallMidTransfer(QTcpSocket& clControl, CLoopbackPeer& clPeer)
{
    QTcpServer clDataServer;
    std::unique_ptr<QTcpSocket> pclData;
    clPeer.vWrite(clControl, "220 Bereit\r\n");
    for (QByteArray baLine; !(baLine = clPeer.baReadLine(clControl)).isEmpty();) {
        const QByteArray baCommand = baLine.trimmed().split(' ').first().toUpper();
        if (baCommand == "USER") {
            clPeer.vWrite(clControl, "331 Kennwort bitte\r\n");
        } else if (baCommand == "PASS") {
            clPeer.vWrite(clControl, "230 Angemeldet\r\n");
        } else if (baCommand == "PWD") {
            clPeer.vWrite(clControl, "257 \"/\"\r\n");
        } else if (baCommand == "EPSV") {
            clDataServer.listen(QHostAddress::LocalHost, 0);
            clPeer.vWrite(clControl, "229 Passiv (|||" + QByteArray::number(clDataServer.serverPort()) + "|)\r\n");
        } else if (baCommand == "TYPE" || baCommand == "CWD") {
            clPeer.vWrite(clControl, "200 Ok\r\n");
        } else if (baCommand == "SIZE") {
            clPeer.vWrite(clControl, "213 100000\r\n");
        } else if (baCommand == "RETR") {
            clDataServer.waitForNewConnection(s_iGenerousBoundMs);
            pclData.reset(clDataServer.nextPendingConnection());
            clPeer.vWrite(clControl, "150 Daten kommen\r\n");
            if (pclData)
                clPeer.vWrite(*pclData, "abc");
            clPeer.m_clReached.release();
            clPeer.vStaySilent(clControl);
        } else {
            clPeer.vWrite(clControl, "500 Unbekannt\r\n");
        }
    }
}

class StalledServerTest : public TempDirFixture {
protected:
    CInternetSession m_clSession{QStringLiteral("Testagent"), EInternetAccess::eDirect};
};

} // namespace

TEST_F(StalledServerTest, AServerThatGreetsAndStaysSilentEndsTheLoginWithATimeOut)
{
    CLoopbackPeer clPeer([](QTcpSocket& clSocket, CLoopbackPeer& clSelf) {
        clSelf.vWrite(clSocket, "220 Hallo\r\n");
        clSelf.vStaySilent(clSocket);
    });
    m_clSession.vSetLimits(clLimits(s_iShortLimitMs, s_iGenerousLimitSeconds));
    QElapsedTimer clTimer;
    clTimer.start();
    try {
        m_clSession.pclGetFtpConnection(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), clPeer.usPort(), true);
        ADD_FAILURE() << "connected";
    } catch (const CGetInternetException& e) {
        EXPECT_EQ(e.ulGetCode(), 12002u);
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Zeitüberschreitung: Der Server hat in der vorgesehenen Zeit nicht "
                                                     "geantwortet.\r\n220 Hallo\r\n"));
    }
    EXPECT_LT(clTimer.elapsed(), s_iGenerousBoundMs);
}

TEST_F(StalledServerTest, ATransferThatStopsEndsWithATimeOutAndTheLocalFileStaysAsItWas)
{
    CLoopbackPeer clPeer(vStallMidTransfer);
    m_clSession.vSetLimits(clLimits(s_iGenerousLimitMs, s_iShortLimitSeconds));
    std::unique_ptr<CFtpConnection> pclFtp =
        m_clSession.pclGetFtpConnection(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), clPeer.usPort(), true);
    const QString clStrLocal = writeFile(QStringLiteral("ziel.bin"), "alt");
    QElapsedTimer clTimer;
    clTimer.start();
    EXPECT_FALSE(pclFtp->fGetFile(QStringLiteral("datei.bin"), clStrLocal));
    EXPECT_EQ(CGetInternetException(nullptr, 0).ulGetCode(), 12002u);
    EXPECT_LT(clTimer.elapsed(), s_iGenerousBoundMs);
    EXPECT_EQ(readFile(clStrLocal), QByteArray("alt"));
}

TEST_F(StalledServerTest, ACancelFromAnotherThreadEndsABlockedTransferAtOnce)
{
    CLoopbackPeer clPeer(vStallMidTransfer);
    std::unique_ptr<CFtpConnection> pclFtp =
        m_clSession.pclGetFtpConnection(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), clPeer.usPort(), true);
    bool fDone = true;
    unsigned long ulError = 0;
    std::thread clWorker([&] {
        fDone = pclFtp->fGetFile(QStringLiteral("datei.bin"), path(QStringLiteral("ziel.bin")));
        ulError = CGetInternetException(nullptr, 0).ulGetCode();
    });
    // The default limits would wait a minute; the cancel must not.
    clPeer.m_clReached.acquire();
    QElapsedTimer clTimer;
    clTimer.start();
    m_clSession.vCancel();
    clWorker.join();
    EXPECT_LT(clTimer.elapsed(), s_iGenerousBoundMs);
    EXPECT_FALSE(fDone);
    EXPECT_EQ(ulError, 12017u);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("ziel.bin"))));
    EXPECT_FALSE(pclFtp->fSetCurrentDirectory(QStringLiteral("x"))) << "a cancelled session does nothing more";
    EXPECT_EQ(CGetInternetException(nullptr, 0).ulGetCode(), 12017u);
}

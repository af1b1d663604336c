// Opening and releasing ports: automatic ports, ports in use, failures.
#include "Portwarden/WebServer/CAsyncSocketFrame.h"
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"

#include "BasicTools/CScriptedInteraction.h"

#include <QCoreApplication>
#include <QTcpServer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

// Asks the fixture's CPortHandler for listeners and compares the port it answers, the last
// automatic port it remembers and the number of ports it holds. A request starts from the
// m_uiPortId of a CPortRecord; where a test needs a port taken, it keeps a QTcpServer listening on
// the loopback address until the test ends. uiFreePortPair gives such tests a base port to build
// on, and its own probes are closed again when it returns. Two tests also fetch a file through
// curl, which shows that the opened ports really serve.
class CPortHandlerTest : public EngineFixture {
protected:
    // A free port with the next one free as well, kept busy by nothing.
    static unsigned uiFreePortPair()
    {
        // The process id spreads the starting points, so that test processes running side by side
        // rarely meet: id 4321 starts at 20000 + 321 * 10 = 23210. Three neighbours are tried,
        // because a test that occupies the first two expects the handler to land on the third.
        for (unsigned uiPort = 20000 + unsigned(QCoreApplication::applicationPid() % 2000) * 10;; uiPort += 10) {
            QTcpServer a, b, c;
            if (a.listen(QHostAddress::LocalHost, quint16(uiPort)) && b.listen(QHostAddress::LocalHost, quint16(uiPort + 1))
                && c.listen(QHostAddress::LocalHost, quint16(uiPort + 2)))
                return uiPort;
        }
    }
};

TEST_F(CPortHandlerTest, AutomaticPortsFollowTheLastOne)
{
    CPortRecord clRec = clRecord();
    const unsigned uiFirst = openPort(clRec);
    const unsigned uiSecond = openPort(clRec);
    // Only the order is certain: a port between the two may be taken and passed over.
    EXPECT_GT(uiSecond, uiFirst);
    EXPECT_EQ(m_pclHandler->uiGetLastAutomaticPort(), uiSecond);
    EXPECT_EQ(m_pclHandler->iGetPortCount(), 2);
    writeFile("root/a.txt", "a");
    EXPECT_EQ(runCurl({url(uiSecond, "/a.txt")}).clBody(), "a");
}

TEST_F(CPortHandlerTest, APortInUseMovesOnAndBecomesTheLastAutomaticPort)
{
    const unsigned uiBase = uiFreePortPair();
    QTcpServer clBusy1, clBusy2;
    ASSERT_TRUE(clBusy1.listen(QHostAddress::LocalHost, quint16(uiBase)));
    ASSERT_TRUE(clBusy2.listen(QHostAddress::LocalHost, quint16(uiBase + 1)));
    CPortRecord clRec = clRecord();
    clRec.m_uiPortId = uiBase;
    EXPECT_EQ(m_pclHandler->iRequestPort(clRec), uiBase + 2);
    EXPECT_EQ(m_pclHandler->uiGetLastAutomaticPort(), uiBase + 2);
    CAsyncSocketFrame* pclListener = nullptr;
    ASSERT_TRUE(m_pclHandler->fFindPort(uiBase + 2, pclListener));
    // The listener's record names the port really opened, not the one clRec asked for.
    EXPECT_EQ(pclListener->clGetRecord().m_uiPortId, uiBase + 2);
}

TEST_F(CPortHandlerTest, ASearchPassesOverThePortsBrowsersRefuse)
{
    // 6665 to 6669 are ports a browser refuses to connect to: moving on from a taken 6664 ends at 6670.
    QTcpServer clBusy, clProbe;
    if (!clBusy.listen(QHostAddress::LocalHost, 6664) || !clProbe.listen(QHostAddress::LocalHost, 6670))
        GTEST_SKIP() << "port 6664 or 6670 is taken";
    // The probe must let go of 6670 so that the handler can bind it, while clBusy holds 6664 to
    // the end.
    clProbe.close();
    CPortRecord clRec = clRecord();
    clRec.m_uiPortId = 6664;
    EXPECT_EQ(m_pclHandler->iRequestPort(clRec), 6670u);
}

TEST_F(CPortHandlerTest, AFixedPortOpenedAsAskedLeavesTheAutomaticPortAlone)
{
    const unsigned uiBase = uiFreePortPair();
    const unsigned uiBefore = m_pclHandler->uiGetLastAutomaticPort();
    CPortRecord clRec = clRecord();
    clRec.m_uiPortId = uiBase;
    EXPECT_EQ(m_pclHandler->iRequestPort(clRec), uiBase);
    EXPECT_EQ(m_pclHandler->uiGetLastAutomaticPort(), uiBefore);
}

TEST_F(CPortHandlerTest, ReleasingAnswersThePortsLeft)
{
    const unsigned uiA = openPort(clRecord());
    const unsigned uiB = openPort(clRecord());
    // No port 12 was opened, so the count stays at 2.
    EXPECT_EQ(m_pclHandler->iReleasePort(12), 2);
    EXPECT_EQ(m_pclHandler->iReleasePort(uiA), 1);
    EXPECT_EQ(m_pclHandler->iReleasePort(uiB), 0);
    CAsyncSocketFrame* pclListener = nullptr;
    EXPECT_FALSE(m_pclHandler->fFindPort(uiB, pclListener));

}

TEST_F(CPortHandlerTest, APortThatCannotBeOpenedIsReportedAndAnswersZero)
{
    QTcpServer clBusy;
    // 65535 is the highest port number, so a search that finds it taken has no next port to try.
    const bool fBusy = clBusy.listen(QHostAddress::LocalHost, 65535);
    if (!fBusy)
        GTEST_SKIP() << "port 65535 is taken";
    CScriptedInteraction clReports;
    CPortRecord clRec = clRecord();
    clRec.m_uiPortId = 65535;
    clRec.m_clStrServerName = "Vorschau";
    EXPECT_EQ(m_pclHandler->iRequestPort(clRec), 0u);
    EXPECT_EQ(m_pclHandler->iGetPortCount(), 0);
    EXPECT_EQ(m_clRequester.m_aiSplashKilled, QList<std::uint64_t>{7});
    ASSERT_EQ(clReports.m_aclReports.size(), 1);
    EXPECT_THAT(clReports.m_aclReports[0].clStrText.toStdString(),
                HasSubstr("Fehler in Verbindung mit der Winsock-Funktion 'Create ( Vorschau )' und dem Port"));
}

TEST_F(CPortHandlerTest, RoutingCanBeSwitchedOffForOneOrEveryPort)
{
    CPortRecord clRec = clRecord();
    clRec.m_fRouting = true;
    const unsigned uiA = openPort(clRec);
    const unsigned uiB = openPort(clRec);
    CAsyncSocketFrame* pclA = nullptr;
    CAsyncSocketFrame* pclB = nullptr;
    ASSERT_TRUE(m_pclHandler->fFindPort(uiA, pclA) && m_pclHandler->fFindPort(uiB, pclB));
    m_pclHandler->vDisableRouting(uiA);
    EXPECT_FALSE(pclA->clGetRecord().m_fRouting);
    EXPECT_TRUE(pclB->clGetRecord().m_fRouting);
    // Port 0 means every port; uiB is the one still routing, so its record shows the effect.
    m_pclHandler->vDisableRouting(0);
    EXPECT_FALSE(pclB->clGetRecord().m_fRouting);
}

TEST_F(CPortHandlerTest, AServerForEveryAddressSeesALoopbackClientAsIPv4)
{
    // Any listens for IPv6 and IPv4 at once, and the system then reports an IPv4 client in its
    // IPv6-mapped form; the hit must hold the plain form. The new handler has to stand before the
    // port is opened.
    m_pclHandler = std::make_unique<CPortHandler>(&m_clRequester, m_clLimits, QHostAddress::Any);
    writeFile("root/a.txt", "a");
    const unsigned uiPort = openPort(clRecord());
    EXPECT_EQ(runCurl({url(uiPort, "/a.txt")}).clBody(), "a");
    ASSERT_EQ(m_clHits.m_aclHits.size(), 1);
    EXPECT_EQ(m_clHits.m_aclHits[0]->m_clStrClientAddress, "127.0.0.1");
}

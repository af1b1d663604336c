// The event set of the server's sockets: readiness comes through the event
// loop, a target forgotten in the middle of a round hears nothing more of it,
// and objects ended in a round are deleted once the round is over.
#include "Portwarden/WebServer/CSocketWindow.h"
#include "Portwarden/support/HttpClient.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// One end of a connected pair of sockets, watched for reading.
class CPairEnd : public QObject, public CSocketEventTarget {
public:
    CPairEnd(CSocketWindow& clWindow, int iSocket)
        : m_clWindow(clWindow)
        , m_iSocket(iSocket)
    {
        EXPECT_TRUE(clWindow.fWatch(iSocket, this, true, false));
    }
    ~CPairEnd() override { vForget(); }
    void vForget()
    {
        if (m_iSocket >= 0)
            m_clWindow.vForget(m_iSocket, this);
        m_iSocket = -1;
    }
    void vOnSocketEvent(bool fReadable, bool, bool) override
    {
        ++m_iEvents;
        char c = 0;
        if (fReadable && m_iSocket >= 0) {
            EXPECT_EQ(::read(m_iSocket, &c, 1), 1);
        }
        if (fnOnEvent)
            fnOnEvent();
    }

    CSocketWindow& m_clWindow;
    int m_iSocket;
    int m_iEvents = 0;
    std::function<void()> fnOnEvent;
};

struct SocketPair {
    int aiEnds[2] = {-1, -1};
    SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, aiEnds), 0); }
    ~SocketPair()
    {
        ::close(aiEnds[0]);
        ::close(aiEnds[1]);
    }
    void vSend() { EXPECT_EQ(::write(aiEnds[1], "x", 1), 1); }
};

} // namespace

TEST(CSocketWindow, AForgottenTargetHearsNothingMoreOfItsRound)
{
    CSocketWindow clWindow;
    SocketPair clFirst, clSecond;
    auto* pclFirst = new CPairEnd(clWindow, clFirst.aiEnds[0]);
    auto* pclSecond = new CPairEnd(clWindow, clSecond.aiEnds[0]);
    QPointer<CPairEnd> pclFirstAlive(pclFirst), pclSecondAlive(pclSecond);
    // Whichever comes first in the round ends the other one and itself.
    int iTold = 0;
    const auto fnEndBoth = [&] {
        ++iTold;
        for (CPairEnd* pclEnd : {pclFirst, pclSecond}) {
            pclEnd->vForget();
            clWindow.vDeleteLater(pclEnd);
        }
    };
    pclFirst->fnOnEvent = fnEndBoth;
    pclSecond->fnOnEvent = fnEndBoth;
    clFirst.vSend();
    clSecond.vSend();
    ASSERT_TRUE(waitFor([&] { return !pclFirstAlive || !pclSecondAlive; }));
    // Both were deleted together at the end of the one round that told only one of them.
    EXPECT_TRUE(!pclFirstAlive && !pclSecondAlive);
    EXPECT_EQ(iTold, 1);
}

TEST(CSocketWindow, ReadinessArrivesThroughTheEventLoopUntilForgotten)
{
    CSocketWindow clWindow;
    SocketPair clPair;
    CPairEnd clEnd(clWindow, clPair.aiEnds[0]);
    clPair.vSend();
    ASSERT_TRUE(waitFor([&] { return clEnd.m_iEvents == 1; }));
    clPair.vSend();
    ASSERT_TRUE(waitFor([&] { return clEnd.m_iEvents == 2; }));
    clEnd.vForget();
    clPair.vSend();
    waitFor([] { return false; }, 100);
    EXPECT_EQ(clEnd.m_iEvents, 2);
}

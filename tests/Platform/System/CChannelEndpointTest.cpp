// An endpoint in a process that runs out of descriptors: the channel peer
// under a low descriptor limit, filled up with connections of this test. It
// keeps listening, a sender meanwhile learns at once that no answer comes,
// and once the connections are gone a sender gets its answer again.
#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CMessageChannel.h"
#include "support/ProcessProbe.h"
#include "tools/channelpeer/ChannelPeer.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// Connections of this process to a local socket, closed with it.
class CLocalConnections {
public:
    ~CLocalConnections() { vCloseAll(); }

    bool fOpen(const QString& clStrPath)
    {
        sockaddr_un clAddress {};
        clAddress.sun_family = AF_UNIX;
        // Reached as the channel reaches it, whatever the depth of the test's folder.
        const QByteArray baPath = QFile::encodeName(CChannelFolder::clStrAddressPath(clStrPath));
        std::memcpy(clAddress.sun_path, baPath.constData(), size_t(baPath.size()));
        const int iSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (iSocket < 0)
            return false;
        m_aiSockets.push_back(iSocket);
        return ::connect(iSocket, reinterpret_cast<const sockaddr*>(&clAddress), sizeof clAddress) == 0;
    }
    // The connections the other side has closed (or reset).
    int iCountEnded() const
    {
        int iEnded = 0;
        for (const int iSocket : m_aiSockets) {
            pollfd clPoll {iSocket, POLLIN, 0};
            char c = 0;
            if (::poll(&clPoll, 1, 0) == 1 && ::recv(iSocket, &c, 1, MSG_DONTWAIT | MSG_PEEK) <= 0)
                ++iEnded;
        }
        return iEnded;
    }
    void vCloseAll()
    {
        for (const int iSocket : m_aiSockets)
            ::close(iSocket);
        m_aiSockets.clear();
    }

private:
    std::vector<int> m_aiSockets;
};

CChannelMessage clEcho(qint64 lParam)
{
    CChannelMessage clMessage;
    clMessage.uiMessage = ChannelPeer::s_uiEcho;
    clMessage.lParam = lParam;
    return clMessage;
}

} // namespace

TEST(CChannelEndpointTest, OutOfDescriptorsItKeepsListeningAndServesAgainOnceTheyAreFree)
{
    constexpr int s_iLimit = 48;
    constexpr int s_iWaitMs = 60000;
    const QString clStrTitle = QStringLiteral("Knapper Partner ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QProcess clPeer;
    clPeer.start(QStringLiteral("prlimit"),
                 {QStringLiteral("--nofile=%1").arg(s_iLimit), QStringLiteral("--"), QStringLiteral(CHANNEL_PEER_PATH), clStrTitle});
    ASSERT_TRUE(clPeer.waitForStarted(s_iWaitMs)) << "prlimit is missing (util-linux)";
    while (!clPeer.canReadLine())
        ASSERT_TRUE(clPeer.waitForReadyRead(s_iWaitMs)) << "the peer printed no handle";
    const quint32 hPeer = clPeer.readLine().trimmed().toUInt();
    ASSERT_NE(hPeer, 0u);
    const qint64 iPid = clPeer.processId();   // prlimit runs the peer in its own place
    ASSERT_EQ(iSoftDescriptorLimit(iPid), s_iLimit);
    const int iDescriptorsBefore = iOpenDescriptors(iPid);

    // More connections than the peer has descriptors: it takes what it can, the rest end.
    CLocalConnections clFlood;
    const QString clStrSocket = CChannelFolder::clStrSocketPath(CChannelFolder::clStrPath(), hPeer);
    for (int i = 0; i < s_iLimit + 8; ++i)
        ASSERT_TRUE(clFlood.fOpen(clStrSocket)) << "connection " << i;
    ASSERT_TRUE(QTest::qWaitFor([&] { return clFlood.iCountEnded() > 0; }, s_iWaitMs))
        << iOpenDescriptors(iPid) << " descriptors open, none of the connections ended";

    EXPECT_TRUE(CMessageChannel::fIsWindow(hPeer)) << "the endpoint stopped listening";
    const CChannelReply clMeanwhile = CMessageChannel::clSendMessage(hPeer, clEcho(1), s_iWaitMs);
    EXPECT_EQ(clMeanwhile.eError, EChannelError::eDisconnected);

    clFlood.vCloseAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return iOpenDescriptors(iPid) <= iDescriptorsBefore; }, s_iWaitMs))
        << iOpenDescriptors(iPid) << " descriptors open, " << iDescriptorsBefore << " before";
    const CChannelReply clAfter = CMessageChannel::clSendMessage(hPeer, clEcho(21), s_iWaitMs);
    EXPECT_EQ(clAfter.eError, EChannelError::eNone);
    EXPECT_EQ(clAfter.lResult, 42);
    EXPECT_EQ(CMessageChannel::hFindWindow(clStrTitle), hPeer);

    clPeer.kill();
    clPeer.waitForFinished(s_iWaitMs);
}

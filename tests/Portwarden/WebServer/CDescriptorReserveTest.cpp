// A server without a descriptor left: connections waiting at its listener
// are closed at once, and once descriptors are free again it answers.
#include "Platform/System/CDescriptorReserve.h"
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"
#include "Portwarden/support/TcpPeers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

class CDescriptorReserveTest : public EngineFixture {
};

TEST_F(CDescriptorReserveTest, WithoutDescriptorsWaitingConnectionsAreClosedAndTheServerRecovers)
{
    writeFile("root/a.htm", "Seite");
    const unsigned uiPort = openPort(clRecord());
    // The clients connect first: the server takes nothing until the event loop runs.
    TcpPeers clPeers;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(clPeers.fOpen(uiPort, "GET /a.htm HTTP/1.0\r\n\r\n"));
    rlimit clSaved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &clSaved), 0);
    const int iLowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(iLowestFree, 0);
    ::close(iLowestFree);
    rlimit clNone = clSaved;
    clNone.rlim_cur = rlim_t(iLowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &clNone), 0);
    const bool fShed = waitFor([&] { return clPeers.iCountEnded() == 5; }, 10000);
    ::setrlimit(RLIMIT_NOFILE, &clSaved);
    EXPECT_TRUE(fShed) << clPeers.iCountEnded() << " of 5 connections ended";
    clPeers.vCloseAll();
    EXPECT_TRUE(waitFor([&] { return runCurl({url(uiPort, "/a.htm")}).clBody() == "Seite"; }, 15000));
}

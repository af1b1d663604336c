// The server's check whether a requester is gone: only a requester known to
// be gone counts as gone, never one the check could not reach.
#include "Portwarden/CChannelRequesterLink.h"

#include "Platform/System/CChannelEndpoint.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

TEST(CChannelRequesterLink, ARequesterIsGoneOnlyWhenTheCheckSaysSo)
{
    CChannelRequesterLink clLink;
    auto pclRequester = std::make_unique<CChannelEndpoint>("Anforderer");
    const quint32 hRequester = pclRequester->hWnd();
    EXPECT_FALSE(clLink.fIsGone(hRequester));

    // Without a descriptor for the probe the answer is "not known to be gone".
    rlimit clSaved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &clSaved), 0);
    const int iLowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(iLowestFree, 0);
    ::close(iLowestFree);
    rlimit clNone = clSaved;
    clNone.rlim_cur = rlim_t(iLowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &clNone), 0);
    const bool fGoneWithoutDescriptors = clLink.fIsGone(hRequester);
    ::setrlimit(RLIMIT_NOFILE, &clSaved);
    EXPECT_FALSE(fGoneWithoutDescriptors);

    pclRequester.reset();
    EXPECT_TRUE(clLink.fIsGone(hRequester));
}

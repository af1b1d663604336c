// The shared clock of the connections' time limits: a limit is told once,
// a cleared or restarted one is not told early, and a target told may clear
// another target's limit without upsetting the watch.
#include "Portwarden/WebServer/CTimeLimitWatch.h"
#include "Portwarden/support/HttpClient.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CCounting : public CTimeLimited {
public:
    void vOnTimeLimit() override
    {
        ++m_iTold;
        if (fnOnLimit)
            fnOnLimit();
    }
    int m_iTold = 0;
    std::function<void()> fnOnLimit;
};

} // namespace

TEST(CTimeLimitWatch, LimitsAreToldOnceAndClearedOnesNever)
{
    CTimeLimitWatch clWatch;
    CCounting clShort, clCleared, clLong;
    clWatch.vSet(clShort, 10);
    clWatch.vSet(clCleared, 10);
    clWatch.vSet(clLong, 200);
    clWatch.vClear(clCleared);
    EXPECT_FALSE(clWatch.fIsSet(clCleared));
    ASSERT_TRUE(waitFor([&] { return clLong.m_iTold == 1; }));
    EXPECT_EQ(clShort.m_iTold, 1);
    EXPECT_EQ(clCleared.m_iTold, 0);
    EXPECT_FALSE(clWatch.fIsSet(clShort));
    // A limit set again starts from now; the target is told once.
    clWatch.vSet(clShort, 10);
    clWatch.vSet(clShort, 50);
    ASSERT_TRUE(waitFor([&] { return clShort.m_iTold == 2; }));
    waitFor([] { return false; }, 100);
    EXPECT_EQ(clShort.m_iTold, 2);
}

TEST(CTimeLimitWatch, ATargetToldMayClearOrSetOthers)
{
    CTimeLimitWatch clWatch;
    CCounting aclTargets[5];
    // The first one told clears every other and sets the last one again, far ahead.
    for (CCounting& clTarget : aclTargets) {
        clTarget.fnOnLimit = [&] {
            for (CCounting& clOther : aclTargets) {
                if (&clOther != &clTarget)
                    clWatch.vClear(clOther);
            }
            clWatch.vSet(aclTargets[4], 60 * 1000);
        };
        clWatch.vSet(clTarget, 10);
    }
    ASSERT_TRUE(waitFor([&] {
        int iTold = 0;
        for (const CCounting& clTarget : aclTargets)
            iTold += clTarget.m_iTold;
        return iTold > 0;
    }));
    waitFor([] { return false; }, 100);
    int iTold = 0;
    for (const CCounting& clTarget : aclTargets)
        iTold += clTarget.m_iTold;
    EXPECT_EQ(iTold, 1);
    EXPECT_TRUE(clWatch.fIsSet(aclTargets[4]));
}

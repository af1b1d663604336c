// The application object's tables and rules that need no container: the
// currency table with the user's currencies, and the focus cycle.
#include "Applikationen/Kestrum/Applikation/Kestrum/CCurrencyTable.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/CFocusCycle.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CUserCurrencyList.h"

#include "BasicTools/CScriptedInteraction.h"

#include <gtest/gtest.h>

TEST(CurrencyTableTest, UserCurrenciesFollowTheBuiltInOnesUnlessTheyCollide)
{
    const struct {
        const char* pszSetting;
        QStringList clAddedCodes;
        int iReports;
    } aclCases[] = {
        {"Schweizer Franken\rCHF\r1,5383\r", {"CHF"}, 0},
        // The name collides without case, the code exactly.
        {"deutsche mark\rXDM\r2\rNeu\rDEM\r3\rKrone\rdem\r7,5\r", {"dem"}, 1},
        {"", {}, 0},
        // An entry without its factor cannot be read.
        {"Krone\rDKK\r", {}, 1},
        // An empty field is not stored but takes its place: here the code is
        // missing, so the setting cannot be read.
        {"Krone\r\rDKK\r7,44\rRest", {}, 1},
        // Text after the last field end is dropped.
        {"Krone\rDKK\r7,44\rRest", {"DKK"}, 0},
    };
    for (const auto& clCase : aclCases) {
        CScriptedInteraction clInteraction;
        CCurrencyTable clTable;
        ASSERT_EQ(clTable.m_iLastBaseCurrency, 11);
        ASSERT_EQ(clTable.m_clStrAryIsoCodeName[9], QStringLiteral("Österreichische Schilling"));
        clTable.vMergeUserCurrencies(QString::fromUtf8(clCase.pszSetting));
        EXPECT_EQ(clTable.m_clStrAryIsoCode.mid(12), clCase.clAddedCodes) << clCase.pszSetting;
        EXPECT_EQ(clTable.m_clDFlAryKurs.size(), clTable.m_clStrAryIsoCode.size());
        EXPECT_EQ(clTable.m_clStrAryIsoCodeName.size(), clTable.m_clStrAryIsoCode.size());
        EXPECT_EQ(clInteraction.m_aclReports.size(), clCase.iReports) << clCase.pszSetting;
    }
}

TEST(CurrencyTableTest, FactorsReadTheirDecimalCommaWhateverTheLocale)
{
    QStringList clNames, clCodes;
    QList<double> clFactors;
    ASSERT_TRUE(CUserCurrencyList::fParse(QStringLiteral("Schweizer Franken\rCHF\r1,5383\rX\rXXX\rkeine\r"), clNames,
                                          clCodes, &clFactors));
    EXPECT_EQ(clFactors, QList<double>({1.5383, 0.0}));
    EXPECT_EQ(clNames, QStringList({"Schweizer Franken", "X"}));
}

TEST(FocusCycleTest, CtrlTabWalksTheRingAndSkipsHiddenPositions)
{
    const struct {
        QList<int> clSkip;
        bool fAlternative, fBackwards;
        int iFrom, iTo;
    } aclCases[] = {
        {{}, false, false, 3, 4}, {{}, false, false, 4, 1}, {{}, false, false, 1, 2}, {{}, false, false, 2, 3},
        {{}, false, true, 3, 2},  {{}, false, true, 2, 1},  {{}, true, false, 3, 2},  {{}, true, false, 4, 3},
        {{4}, false, false, 3, 1},
        // Every position hidden: the one step is still taken.
        {{1, 2, 3, 4}, false, false, 3, 4},
        {{}, false, false, 7, 0},
    };
    for (const auto& clCase : aclCases) {
        CFocusCycle clCycle;
        clCycle.m_clDwAryFocusSkip = clCase.clSkip;
        EXPECT_EQ(clCycle.iNextPosition(clCase.iFrom, clCase.fAlternative, clCase.fBackwards), clCase.iTo)
            << clCase.iFrom << (clCase.fBackwards ? " backwards" : "") << (clCase.fAlternative ? " alternative" : "");
    }
}

TEST(FocusCycleTest, ANavigationBarStateHidesOrShowsAPositionOnce)
{
    CFocusCycle clCycle;
    clCycle.vSetPositionState(3, 0);
    clCycle.vSetPositionState(3, 0);
    EXPECT_EQ(clCycle.m_clDwAryFocusSkip, QList<int>({3}));
    clCycle.vSetPositionState(3, 5);
    clCycle.vSetPositionState(3, 5);
    EXPECT_TRUE(clCycle.m_clDwAryFocusSkip.isEmpty());
}

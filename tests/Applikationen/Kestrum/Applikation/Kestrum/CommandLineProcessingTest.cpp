// The application's command line: switches, the quit request and its answer,
// and the data-view update requests of "QK" tokens.
#include "Applikationen/Kestrum/Applikation/Kestrum/CommandLineProcessing.h"

#include "BasicTools/CVarDatumArray.h"

#include <gtest/gtest.h>

namespace {

struct SCommandLineCase {
    std::vector<const char*> aszItems;
    bool fQuit, fSwitchK, fSwitchT;
    // Each update as the name, "*" for all data views.
    QStringList clUpdates;
};

} // namespace

TEST(CommandLineProcessingTest, TokensGiveTheirSwitchesAndUpdates)
{
    const SCommandLineCase aclCases[] = {
        {{"K", "T"}, false, true, true, {}},
        {{"q"}, true, false, false, {}},
        {{"QKDSR*Q"}, true, false, false, {"*"}},
        {{"QKDSRA:RB"}, false, false, false, {"A", "B"}},
        // Each name needs its own R.
        {{"QKDSRA:B"}, false, false, false, {"A"}},
        // Two characters after the asterisk: the separator goes, T is a switch.
        {{"QKDSR*:T"}, false, false, true, {"*"}},
        {{"QKX"}, false, false, false, {}},
        // Only QK tokens reach the data-view requests.
        {{"DSR*"}, false, false, false, {}},
        {{"qkdsrkunden"}, false, false, false, {"KUNDEN"}},
        {{"QKKT"}, false, true, true, {}},
        {{"open", "kx"}, false, false, false, {}},
    };
    for (const SCommandLineCase& clCase : aclCases) {
        CVarDatumArray clItems;
        clItems.iAddPointer(nullptr);
        clItems.iAddPointer(nullptr);
        for (const char* pszItem : clCase.aszItems)
            clItems.iAddText(QString::fromLatin1(pszItem));
        const int iAnswer = clItems.iAddBool(true);
        QStringList clUpdates;
        const auto fnUpdate = [&](CDaoDatabase*, CApplikationInterface*, const QString* pclStrName) {
            clUpdates.append(pclStrName ? *pclStrName : QStringLiteral("*"));
        };
        const SCommandLineSwitches clSwitches = clProcessCommandLine(clItems, 2, nullptr, nullptr, fnUpdate);
        const std::string strCase = clCase.aszItems.front();
        EXPECT_EQ(clSwitches.fQuit, clCase.fQuit) << strCase;
        EXPECT_EQ(clSwitches.fSwitchK, clCase.fSwitchK) << strCase;
        EXPECT_EQ(clSwitches.fSwitchT, clCase.fSwitchT) << strCase;
        EXPECT_EQ(clItems.GetAt(iAnswer)->fGetBool(), !clCase.fQuit) << strCase;
        EXPECT_EQ(clUpdates, clCase.clUpdates) << strCase;
    }
}

TEST(CommandLineProcessingTest, CharacterItemsCountAndOnlyATrailingBoolIsTheAnswer)
{
    CVarDatumArray clItems;
    clItems.iAddPointer(nullptr);
    clItems.iAddPointer(nullptr);
    const int iInner = clItems.iAddBool(true);
    clItems.iAddChar('q');
    clItems.iAddChar('K');
    const SCommandLineSwitches clSwitches = clProcessCommandLine(clItems, 2, nullptr, nullptr, nullptr);
    EXPECT_TRUE(clSwitches.fQuit);
    EXPECT_TRUE(clSwitches.fSwitchK);
    // The bool is not last, so it is no answer and stays as it was.
    EXPECT_TRUE(clItems.GetAt(iInner)->fGetBool());
}

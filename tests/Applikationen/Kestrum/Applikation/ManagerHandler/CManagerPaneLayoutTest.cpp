// The manager pane's layout for a size: the host window, the text, and the
// bar of tabs and right-aligned buttons above or below the host window.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerPaneLayout.h"

#include <gtest/gtest.h>

TEST(ManagerPaneLayoutTest, TheBarNarrowsTheTabsByTheButtonsSwitchedOn)
{
    const QSize clButton(20, 20);
    const int iStep = 25;
    const struct {
        const char* pszCase;
        int iButtonsOn;
        int iTabWidth;
        // Left edges by placement order 1, 2, 4, 64, 32, 8, 16.
        std::array<int, 7> aiLefts;
    } aclCases[] = {
        {"no button", 0, 400, {375, 375, 375, 375, 375, 375, 375}},
        {"three buttons", 1 | 4 | 16, 400 - 3 * iStep - 5, {375, 375, 350, 375, 375, 375, 325}},
        {"all buttons", 127, 400 - 7 * iStep - 5, {375, 350, 325, 300, 275, 250, 225}},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        const SManagerPaneLayout clLayout = SManagerPaneLayout::clCompute(QSize(400, 300), QSize(300, 40), 26, 22, clButton,
                                                                          false, clCase.iButtonsOn);
        EXPECT_EQ(clLayout.clTabs, QRect(5, 2, clCase.iTabWidth, 22));
        for (std::size_t i = 0; i < clLayout.aclButtons.size(); ++i)
            EXPECT_EQ(clLayout.aclButtons[i], QRect(QPoint(clCase.aiLefts[i], 3), clButton)) << i;
        EXPECT_EQ(clLayout.clHost, QRect(0, 26, 401, 275));
    }
}

TEST(ManagerPaneLayoutTest, BelowTheHostWindowTabsAndButtonsShareOneBarInsideThePane)
{
    const SManagerPaneLayout clLayout =
        SManagerPaneLayout::clCompute(QSize(400, 300), QSize(300, 40), 26, 22, QSize(20, 20), true, 1);
    // Height 300 - 26 - 1 = 273 for the host window, the bar below it.
    EXPECT_EQ(clLayout.clHost, QRect(0, 0, 401, 274));
    EXPECT_EQ(clLayout.clTabs.top(), 273 + 2);
    EXPECT_EQ(clLayout.aclButtons[0].top(), 273 + 3);
    EXPECT_LE(clLayout.aclButtons[0].bottom(), 299);
}

TEST(ManagerPaneLayoutTest, TheTextIsCentredAndTallEnoughForItsLines)
{
    // 300 × 40 measured, on a pane 150 wide: two lines' worth plus the margin.
    const SManagerPaneLayout clLayout =
        SManagerPaneLayout::clCompute(QSize(150, 300), QSize(300, 40), 26, 22, QSize(20, 20), false, 0);
    EXPECT_EQ(clLayout.clText, QRect(0, (300 - 90) / 2, 150, 90));
}

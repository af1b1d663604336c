/*
 * Checks that a rectangle is centred on a reference, moved to stay eight pixels inside the
 * desktop, and keeps its size.
 */
#include "BasicTools/CenterRect.h"

#include <gtest/gtest.h>

TEST(CenterRect, CentresOnTheReferenceAndKeepsInsideTheDesktopLessEightPixels)
{
    const QRect clScreen(0, 0, 1000, 800);
    struct Case { const char* pszName; QRect clRect; QRect clReference; QRect clDesktop; QPoint clExpected; };
    // Row three: centring gives x = 900 + (100 - 200) / 2 = 850, but the right limit is 1000 - 8 -
    // 200 = 792. Odd differences round down: 899 / 2 gives 449.
    const Case aCases[] = {
        {"centred on a window", QRect(5, 5, 100, 50), QRect(200, 100, 300, 250), clScreen, QPoint(300, 200)},
        {"centred on the work area", QRect(0, 0, 101, 51), QRect(0, 0, 1000, 800), clScreen, QPoint(449, 374)},
        {"pushed back from the right and bottom", QRect(0, 0, 200, 100), QRect(900, 700, 100, 100), clScreen, QPoint(792, 692)},
        {"pushed in from the left and top", QRect(0, 0, 200, 100), QRect(-50, -50, 100, 100), clScreen, QPoint(8, 8)},
        {"wider and taller than the limit: left and top win", QRect(0, 0, 1200, 900), clScreen, clScreen, QPoint(8, 8)},
        {"desktop away from the origin", QRect(0, 0, 100, 100), QRect(0, 0, 50, 50), QRect(1920, 0, 1280, 1024), QPoint(1928, 8)},
    };
    for (const Case& c : aCases) {
        // The function moves its argument in place, so the row's original is kept for the size
        // check.
        QRect clRect = c.clRect;
        vCenterRect(clRect, c.clReference, c.clDesktop);
        EXPECT_EQ(clRect.topLeft(), c.clExpected) << c.pszName;
        EXPECT_EQ(clRect.size(), c.clRect.size()) << c.pszName;
    }
}

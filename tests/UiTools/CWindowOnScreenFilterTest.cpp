// Windows that open wholly on the screen: the rectangle rule, a real dialog
// placed below its owner's screen, and one left to its own centring.
#include "UiTools/CWindowOnScreenFilter.h"

#include "UiTestPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <gtest/gtest.h>

// The rule is checked first as plain rectangle arithmetic through clFitted, then on real windows
// with the filter installed. Each window gets the filter before show(), because its place is
// settled while it opens. The owner is shown earlier, since it supplies the screen or the centre
// to compare with. The filter is declared before the window it watches and so outlives it.
TEST(CWindowOnScreenFilter, AFrameIsMovedAndCutIntoTheWorkAreaOnlyWhereItReachesPast)
{
    const QRect clArea(0, 0, 1600, 1000);
    // Rectangles are x, y, width, height. A frame is shifted first and cut only when it is larger
    // than the area: 465 + 550 = 1015 reaches 15 past 1000, so the top becomes 450 and the size
    // stays, while 2000 x 1200 is cut to 1600 x 1000.
    const struct {
        const char* pszCase;
        QRect clFrame;
        QRect clExpected;
    } aclCases[] = {
        {"fits", {100, 100, 800, 550}, {100, 100, 800, 550}},
        {"below the bottom", {400, 465, 800, 550}, {400, 450, 800, 550}},
        {"past the right edge", {1200, 10, 800, 300}, {800, 10, 800, 300}},
        {"above and left of it", {-50, -20, 300, 200}, {0, 0, 300, 200}},
        {"larger than the area", {30, 40, 2000, 1200}, {0, 0, 1600, 1000}},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CWindowOnScreenFilter::clFitted(clCase.clFrame, clArea), clCase.clExpected) << clCase.pszCase;
    // A work area that does not start at the origin (a second screen, a panel).
    EXPECT_EQ(CWindowOnScreenFilter::clFitted({1500, 900, 400, 300}, {1600, 30, 1280, 994}), QRect(1600, 724, 400, 300));
}

TEST(CWindowOnScreenFilter, ADialogPlacedBelowTheScreenOpensOnIt)
{
    QWidget clOwner;
    clOwner.setGeometry(50, 50, 300, 200);
    clOwner.show();
    CWindowOnScreenFilter clFilter;
    QDialog clDialog(&clOwner);
    clDialog.installEventFilter(&clFilter);
    const QRect clArea = clOwner.screen()->availableGeometry();
    // Some 300 of the 400 pixels of height hang below the work area, while the width fits. Only
    // the vertical place may therefore change.
    clDialog.setGeometry(clArea.left() + 100, clArea.bottom() - 100, 300, 400);
    clDialog.show();
    EXPECT_TRUE(clArea.contains(clDialog.frameGeometry()));
    EXPECT_EQ(clDialog.size(), QSize(300, 400));
    EXPECT_EQ(clDialog.geometry().x(), clArea.left() + 100);

    // A window that fits keeps the place it was given.
    clDialog.hide();
    clDialog.move(clArea.left() + 20, clArea.top() + 60);
    clDialog.show();
    EXPECT_EQ(clDialog.pos(), QPoint(clArea.left() + 20, clArea.top() + 60));
}

TEST(CWindowOnScreenFilter, ADialogWithoutAPlaceOfItsOwnIsCentredOverItsOwner)
{
    QWidget clOwner;
    clOwner.setGeometry(200, 150, 400, 300);
    clOwner.show();
    CWindowOnScreenFilter clFilter;
    QDialog clDialog(&clOwner);
    clDialog.installEventFilter(&clFilter);
    // Only a size is set. Without a move, QDialog centres itself over its parent, and the filter
    // must not disturb that.
    clDialog.resize(200, 100);
    clDialog.show();
    // The length is the horizontal plus the vertical distance, so 4 leaves room for rounding only.
    EXPECT_LE((clDialog.geometry().center() - clOwner.geometry().center()).manhattanLength(), 4);
}

TEST(CWindowOnScreenFilter, AnOwnedWindowWithoutAPlaceOpensOverItsOwnerNotWhereThereIsRoom)
{
    QWidget clOwner;
    clOwner.setGeometry(200, 150, 400, 300);
    clOwner.show();
    CWindowOnScreenFilter clFilter;
    // A plain widget opened as a window lacks the centring QDialog brings along, so here the place
    // has to come from the filter.
    QWidget clWindow(&clOwner, Qt::Window);
    clWindow.installEventFilter(&clFilter);
    clWindow.resize(300, 200);
    clWindow.show();
    EXPECT_LE((clWindow.frameGeometry().center() - clOwner.frameGeometry().center()).manhattanLength(), 4);
}

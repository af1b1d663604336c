// The anchoring resizer: the following rule per mode as a table, and real
// resizes of a dialog in the three limits.
#include "UiTools/CAnchorResizer.h"

#include "UiTestPrinters.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

// Calls the static rule directly, without a widget. D is the design size, C the current size and v
// the control's position or extent at design time.
TEST(CAnchorResizer, FollowRulePerMode)
{
    struct Row {
        int iDesign, iCurrent, iValue, iMode, iExpected;
    };
    // From D 400 to C 500, Fixed adds the whole difference, 100 + 100 = 200; HalfStep adds half of
    // it, 100 + 50 = 150; Proportional scales, 100 * 500 / 400 = 125. For v 0 Proportional gives
    // 700 / 400 = 1 in whole numbers. A design size of 0 cannot be a divisor, and the current size
    // comes back.
    const Row aRows[] = {
        {400, 500, 100, CAnchorResizer::Fixed, 200},
        {400, 300, 100, CAnchorResizer::Fixed, 0},       // fixed to the far edge follows it both ways
        {400, 300, 0, CAnchorResizer::Fixed, 0},         // at x 0 it stays at 0
        {400, 500, 100, CAnchorResizer::HalfStep, 150},
        {400, 300, 100, CAnchorResizer::HalfStep, 100},  // the stepped modes never shrink
        {400, 500, 100, CAnchorResizer::Proportional, 125},
        {400, 300, 100, CAnchorResizer::Proportional, 100},
        {400, 700, 0, CAnchorResizer::Proportional, 1},  // C / D without its fraction
        {0, 700, 50, CAnchorResizer::Proportional, 700},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(testing::Message() << r.iDesign << "->" << r.iCurrent << " v " << r.iValue << " mode " << r.iMode);
        EXPECT_EQ(CAnchorResizer::iFollow(r.iDesign, r.iCurrent, r.iValue, r.iMode), r.iExpected);
    }
}

TEST(CAnchorResizer, DialogResizesMoveAndSizeTheAnchoredControls)
{
    struct Row {
        CAnchorResizer::Limit eLimit;
        QSize clNewSize;
        QRect clOk;      // right and bottom fixed
        QRect clList;    // width and height follow
        QRect clLabel;   // unanchored
    };
    // Growing by 100 and 50 moves OK from 300, 250 to 400, 300 and stretches the list from 380 x
    // 230 to 480 x 280. MinimumSize keeps the design layout in a smaller dialog, where ShrinkToo
    // follows it down. Centre shifts every control by half the extra width, 100 / 2 = 50, the
    // unanchored label included, and leaves the list's size alone despite its anchor.
    const Row aRows[] = {
        {CAnchorResizer::Limit::MinimumSize, {500, 350}, {400, 300, 80, 24}, {10, 10, 480, 280}, {10, 300, 100, 20}},
        {CAnchorResizer::Limit::MinimumSize, {300, 250}, {300, 250, 80, 24}, {10, 10, 380, 230}, {10, 300, 100, 20}},
        {CAnchorResizer::Limit::ShrinkToo, {300, 250}, {200, 200, 80, 24}, {10, 10, 280, 180}, {10, 300, 100, 20}},
        {CAnchorResizer::Limit::Centre, {500, 300}, {350, 250, 80, 24}, {60, 10, 380, 230}, {60, 300, 100, 20}},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(int(r.eLimit));
        QWidget clDialog;
        clDialog.resize(400, 300);
        auto* pclOk = new QPushButton("OK", &clDialog);
        pclOk->setGeometry(300, 250, 80, 24);
        auto* pclList = new QWidget(&clDialog);
        pclList->setGeometry(10, 10, 380, 230);
        auto* pclLabel = new QWidget(&clDialog);
        pclLabel->setGeometry(10, 300, 100, 20);
        // The controls have their geometry before the resizer and its anchors come, so 400 x 300
        // is the layout that the later sizes are measured against.
        CAnchorResizer clResizer(&clDialog, r.eLimit);
        CAnchorResizer::SAnchor clCorner;
        clCorner.fRightFixed = clCorner.fBottomFixed = true;
        clResizer.vSetAnchor(pclOk, clCorner);
        CAnchorResizer::SAnchor clStretch;
        clStretch.fWidthFollows = clStretch.fHeightFollows = true;
        clResizer.vSetAnchor(pclList, clStretch);
        clDialog.show();
        clDialog.resize(r.clNewSize);
        QApplication::processEvents();
        EXPECT_EQ(pclOk->geometry(), r.clOk);
        EXPECT_EQ(pclList->geometry(), r.clList);
        EXPECT_EQ(pclLabel->geometry(), r.clLabel);
    }
}

TEST(CAnchorResizer, AControlInAGroupFollowsTheGroupsEdges)
{
    QWidget clDialog;
    clDialog.resize(400, 300);
    auto* pclGroup = new QWidget(&clDialog);
    pclGroup->setGeometry(10, 10, 200, 100);
    // The button is a sibling of the group, not its child, so both geometries are in the dialog's
    // coordinates and only pclGroup in the anchor ties them together. Its right edge lies at 200,
    // the group's at 210.
    auto* pclButton = new QPushButton("...", pclGroup->parentWidget());
    pclButton->setGeometry(150, 40, 50, 24);
    CAnchorResizer clResizer(&clDialog, CAnchorResizer::Limit::MinimumSize);
    CAnchorResizer::SAnchor clGroupAnchor;
    clGroupAnchor.iWidthMode = CAnchorResizer::Proportional;
    clResizer.vSetAnchor(pclGroup, clGroupAnchor);
    CAnchorResizer::SAnchor clInGroup;
    clInGroup.fRightFixed = true;
    clInGroup.pclGroup = pclGroup;
    clResizer.vSetAnchor(pclButton, clInGroup);
    clDialog.show();
    // The group becomes 200 * 800 / 400 = 400 wide. The button moves by the group's growth of 200,
    // from 150 to 350, and not by the dialog's 400.
    clDialog.resize(800, 300);
    QApplication::processEvents();
    // The group doubles its width to 400; the button keeps its 10 pixels to the group's right edge.
    EXPECT_EQ(pclGroup->geometry(), QRect(10, 10, 400, 100));
    EXPECT_EQ(pclButton->geometry(), QRect(350, 40, 50, 24));
}

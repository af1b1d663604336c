// The owner-drawn list: column sorts by the header's direction values, the
// compare function locked while a sort runs, key presses and image clicks
// told to the owner, fitted columns and the selection drawn only where the
// list shows it.
#include "UiTools/COwnerDrawListCtrl.h"

#include "UiTestPrinters.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Multiplying by the direction turns the order: for "b" against "a" the result is positive with 1
// and negative with -1. With 0 all texts count as equal, which leaves a stable sort nothing to
// move.
int iCompareOwnerDrawTexts(const QTreeWidgetItem* pcl1, const QTreeWidgetItem* pcl2, int iColumn, int iDirection, qintptr)
{
    return QString::compare(pcl1->text(iColumn), pcl2->text(iColumn)) * iDirection;
}

// Global because the compare function is a plain function pointer and cannot capture a counter.
// The test sets it to 0 before it sorts.
int s_iRefusedInsideSort = 0;
// Tries to replace the list's compare function from within a comparison and counts the refusals.
// The list arrives as the user value. The result is that of the ordinary comparison, so the sort
// itself still ends in a proper order.
int iCompareAndTryToReplace(const QTreeWidgetItem* pcl1, const QTreeWidgetItem* pcl2, int iColumn, int iDirection, qintptr lUser)
{
    auto* pclList = reinterpret_cast<COwnerDrawListCtrl*>(lUser);
    if (!pclList->vSetCompareFunction(&iCompareOwnerDrawTexts, 0))
        ++s_iRefusedInsideSort;
    return iCompareOwnerDrawTexts(pcl1, pcl2, iColumn, iDirection, 0);
}

// Gives each row its original index as item data; the second column holds the same text
// throughout. The list takes ownership of the items.
void vFillOwnerDrawList(COwnerDrawListCtrl& clList, const QStringList& clStrAryTexts)
{
    clList.setHeaderLabels({"Name", "Typ"});
    for (int i = 0; i < clStrAryTexts.size(); ++i) {
        auto* pclItem = new COwnerDrawListItem(QStringList{clStrAryTexts[i], "x"});
        pclItem->setData(0, COwnerDrawListCtrl::s_iItemDataRole, i);
        clList.addTopLevelItem(pclItem);
    }
}

// Reads the first column from top to bottom, which after a sort is the new order.
QStringList clStrAryOwnerDrawColumn(const COwnerDrawListCtrl& clList)
{
    QStringList clStrAry;
    for (int i = 0; i < clList.topLevelItemCount(); ++i)
        clStrAry << clList.topLevelItem(i)->text(0);
    return clStrAry;
}

} // namespace

// Calls the click handler directly with the header's direction value: 16 sorts ascending, 32
// descending. Without a compare function the rows stay as they were filled, and that is not
// reported.
TEST(COwnerDrawListCtrl, ColumnClicksSortByTheDirectionValue)
{
    struct Row {
        bool fCompare;
        int iParameter;
        QStringList clStrAryOrder;
        int iReports;
    };
    const Row aRows[] = {
        {true, 16, {"a", "b", "c"}, 0},
        {true, 32, {"c", "b", "a"}, 0},
        {false, 16, {"b", "c", "a"}, 0},
        // An unknown value reports the state and keeps the last direction (none yet: 0, unsorted).
        {true, 7, {"b", "c", "a"}, 1},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.iParameter);
        CScriptedInteraction clUser;
        // A new list for each row, since the last direction is kept in the list: the row with the
        // unknown value 7 relies on no earlier click having set one.
        COwnerDrawListCtrl clList;
        vFillOwnerDrawList(clList, {"b", "c", "a"});
        if (r.fCompare)
            clList.vSetCompareFunction(&iCompareOwnerDrawTexts, 0);
        clList.vOnColumnClick(0, r.iParameter);
        EXPECT_EQ(clStrAryOwnerDrawColumn(clList), r.clStrAryOrder);
        EXPECT_EQ(clUser.m_aclReports.size(), r.iReports);
    }
}

TEST(COwnerDrawListCtrl, TheCompareFunctionCannotBeReplacedWhileItSorts)
{
    COwnerDrawListCtrl clList;
    vFillOwnerDrawList(clList, {"b", "c", "a"});
    // The list passes its own address as the user value, which is how the compare function gets
    // hold of it.
    ASSERT_TRUE(clList.vSetCompareFunction(&iCompareAndTryToReplace, reinterpret_cast<qintptr>(&clList)));
    s_iRefusedInsideSort = 0;
    clList.vOnColumnClick(0, 16);
    // How many comparisons a sort makes depends on the algorithm, so at least one refusal is asked
    // for and not an exact number.
    EXPECT_GT(s_iRefusedInsideSort, 0);
    // The lock ends with the sort, and the function set before it is still in place.
    EXPECT_FALSE(clList.fIsSorting());
    EXPECT_EQ(clList.clGetSortInfo().pfnCompare, &iCompareAndTryToReplace);
}

// The key is told to the owner before the list acts on it: the handler still sees row 0, and row 1
// is current once the key press is done. A click is told only if it hits the image.
TEST(COwnerDrawListCtrl, KeyPressesAndImageClicksReachTheOwner)
{
    COwnerDrawListCtrl clList;
    vFillOwnerDrawList(clList, {"a", "b"});
    // Only the second row gets an icon, so the image click has to report row 1.
    clList.topLevelItem(1)->setIcon(0, clList.style()->standardIcon(QStyle::SP_FileIcon));
    clList.resize(300, 200);
    clList.show();
    QApplication::processEvents();
    QList<int> aiKeys;
    int iRowBeforeHandling = -1;
    QObject::connect(&clList, &COwnerDrawListCtrl::vKeyPressed, [&](int iKey) {
        aiKeys << iKey;
        // Keeps the row seen at the first key only; -1 means that no key has come yet.
        if (iRowBeforeHandling < 0)
            iRowBeforeHandling = clList.currentIndex().row();
    });
    clList.setCurrentItem(clList.topLevelItem(0));
    clList.setFocus();
    QTest::keyClick(&clList, Qt::Key_Down);
    EXPECT_EQ(aiKeys, QList<int>{Qt::Key_Down});
    EXPECT_EQ(iRowBeforeHandling, 0);
    EXPECT_EQ(clList.currentIndex().row(), 1);

    QSignalSpy clImageClicks(&clList, &COwnerDrawListCtrl::vImageClicked);
    const QRect clCell = clList.visualItemRect(clList.topLevelItem(1));
    // The first click, 4 pixels into the row, lies on the icon, the second, at 120 pixels, well to
    // the right of it. One signal for the two clicks shows that the position is checked.
    QTest::mouseClick(clList.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(clCell.left() + 4, clCell.center().y()));
    QTest::mouseClick(clList.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(clCell.left() + 120, clCell.center().y()));
    ASSERT_EQ(clImageClicks.size(), 1);
    EXPECT_EQ(clImageClicks[0][0].toInt(), 1);
}

// Goes through both outcomes of fitting. With room to spare the columns fill the viewport exactly
// and are fixed; in a list that is too narrow they stay adjustable by the user.
TEST(COwnerDrawListCtrl, NarrowColumnsAreWidenedToTheRightEdgeAndLocked)
{
    COwnerDrawListCtrl clList;
    vFillOwnerDrawList(clList, {"kurz", "Übersicht"});
    clList.resize(500, 200);
    clList.show();
    QApplication::processEvents();
    clList.vFitColumns();
    EXPECT_EQ(clList.columnWidth(0) + clList.columnWidth(1), clList.viewport()->width());
    EXPECT_FALSE(clList.fAllowsColumnTracking());
    EXPECT_EQ(clList.header()->sectionResizeMode(0), QHeaderView::Fixed);

    // Columns wider than the list: the last one keeps its title whole and scrolls.
    clList.resize(60, 200);
    // Lets the new size reach the viewport before the columns are fitted to it.
    QApplication::processEvents();
    clList.vFitColumns();
    EXPECT_TRUE(clList.fAllowsColumnTracking());
    EXPECT_EQ(clList.header()->sectionResizeMode(0), QHeaderView::Interactive);
    // Strictly wider than the bare text, so that the title also has some margin.
    EXPECT_GT(clList.columnWidth(1), clList.fontMetrics().horizontalAdvance(QStringLiteral("Typ")));
}

TEST(COwnerDrawListCtrl, TheSelectionShowsOnlyWithTheFocusUnlessItShowsAlways)
{
    // The host needs a second widget that can take the focus away from the list. The layout hands
    // both widgets to the host, which deletes them.
    QWidget clHost;
    auto* pclLayout = new QVBoxLayout(&clHost);
    auto* pclList = new COwnerDrawListCtrl;
    auto* pclOther = new QLineEdit;
    pclLayout->addWidget(pclList);
    pclLayout->addWidget(pclOther);
    vFillOwnerDrawList(*pclList, {"a", "b"});
    clHost.resize(300, 200);
    clHost.show();
    // Qt gives the keyboard focus only to a widget in the active window, so without this the
    // setFocus calls below would not take effect.
    QApplication::setActiveWindow(&clHost);
    pclList->fSelectSingleItem(0);
    const QRect clRow = pclList->visualItemRect(pclList->topLevelItem(0));
    // Takes one pixel in the middle of the row's height, 60 to the right of its start and so clear
    // of the short text. Pending events are handled first, so that a change of focus has reached
    // the list.
    const auto fnRowColour = [&] {
        QApplication::processEvents();
        return pclList->viewport()->grab().toImage().pixelColor(clRow.left() + 60, clRow.center().y());
    };
    pclList->setFocus();
    const QColor clFocused = fnRowColour();
    pclOther->setFocus();
    const QColor clUnfocused = fnRowColour();
    EXPECT_NE(clFocused, clUnfocused);
    EXPECT_EQ(clUnfocused, pclList->palette().color(QPalette::Base));
    // The focus is still in the line edit, so the colour now comes from the setting alone.
    pclList->vSetShowSelectionAlways(true);
    EXPECT_NE(fnRowColour(), pclList->palette().color(QPalette::Base));
}

TEST(COwnerDrawListCtrl, TheCellColourHookColoursItsCells)
{
    COwnerDrawListCtrl clList;
    vFillOwnerDrawList(clList, {"a"});
    QList<int> aiColumns;
    // The callback captures nothing and reaches the local list through this static pointer, which
    // is set anew on each run.
    static QList<int>* s_paiColumns = nullptr;
    s_paiColumns = &aiColumns;
    clList.vSetCellColorCallback([](COwnerDrawListCtrl*, qintptr lUser, COwnerDrawListCtrl::SCellColorQuery& q) {
        s_paiColumns->append(q.iColumn);
        // lUser is the 42 given along with the callback; the hook claims a cell only if that value
        // comes back unchanged.
        q.fResult = lUser == 42;
        q.clColor = Qt::red;
    }, 42);
    clList.resize(200, 100);
    clList.show();
    QApplication::processEvents();
    // Renders the list at once, so the hook has been asked for its cells before the checks.
    clList.viewport()->grab();
    // Painting may ask for a cell more than once, so the columns are looked for and not counted.
    EXPECT_TRUE(aiColumns.contains(0));
    EXPECT_TRUE(aiColumns.contains(1));
}

TEST(COwnerDrawListCtrl, InTheSchemeTheHeadersClicksTurnTheSortAndItsArrow)
{
    QWidget clDialog;
    auto* pclLayout = new QVBoxLayout(&clDialog);
    auto* pclList = new COwnerDrawListCtrl(&clDialog);
    pclLayout->addWidget(pclList);
    vFillOwnerDrawList(*pclList, {"b", "c", "a"});
    pclList->vSetCompareFunction(&iCompareOwnerDrawTexts, 0);
    pclList->setColumnWidth(0, 120);
    // Listens to the header's own click signal, which has to stay silent: in the scheme the sort
    // is turned by another way, and a second reaction to the same click would turn it back.
    QSignalSpy clOwnClicks(pclList->header(), &QHeaderView::sectionClicked);
    vSubclassWindow(&clDialog);
    clDialog.resize(300, 200);
    clDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clDialog));
    QHeaderView* pclHeader = pclList->header();
    EXPECT_TRUE(pclHeader->isSortIndicatorShown()) << "a list that sorts by its columns has a sort style";

    // The list starts ascending: the first click turns it descending.
    const QPoint clName(40, pclHeader->height() / 2);
    // Each entry joins the row order and the arrow: cba- means the rows read c, b, a and the
    // indicator points descending. So an arrow that does not match the rows shows up as well.
    QStringList clStrAryOrders;
    for (int i = 0; i < 2; ++i) {
        QTest::mouseMove(pclHeader->viewport(), clName);
        QApplication::processEvents();
        QTest::mouseClick(pclHeader->viewport(), Qt::LeftButton, Qt::NoModifier, clName);
        clStrAryOrders << clStrAryOwnerDrawColumn(*pclList).join(QString()) + (pclHeader->sortIndicatorOrder() == Qt::AscendingOrder ? u'+' : u'-');
    }
    EXPECT_EQ(clStrAryOrders, (QStringList{"cba-", "abc+"}));
    EXPECT_EQ(clOwnClicks.count(), 0) << "the standard header's click stays out";
}

// The list-control manager: rows from parallel lists and back, tooltips,
// typed sorting by header clicks, remembered selections, insertion position
// and the refusal of short lists.
#include "UiTools/CListCtrlManager.h"

#include "UiTestPrinters.h"

#include "Exception/CPellmoorException.h"

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Reads from the top row down, so the result shows the order after sorting and inserting.
QStringList clStrAryColumn(const CListCtrlManager& clList, int iColumn)
{
    QStringList clStrAry;
    for (int i = 0; i < clList.topLevelItemCount(); ++i)
        clStrAry << clList.topLevelItem(i)->text(iColumn);
    return clStrAry;
}

// Aims at the middle of the section, because a press near its edge would start resizing the
// column. The viewport position takes horizontal scrolling into account.
void vClickHeader(CListCtrlManager& clList, int iColumn)
{
    QHeaderView* pclHeader = clList.header();
    const QPoint clPoint(pclHeader->sectionViewportPosition(iColumn) + pclHeader->sectionSize(iColumn) / 2,
                         pclHeader->height() / 2);
    QTest::mouseClick(pclHeader->viewport(), Qt::LeftButton, Qt::NoModifier, clPoint);
}

} // namespace

TEST(CListCtrlManager, RowsGoInAndComeBackAsParallelListsWithTheirIds)
{
    CListCtrlManager clList;
    // A list that no filler gave columns (an empty record list) has a blank header.
    EXPECT_EQ(clList.headerItem()->text(0), QString());
    clList.vSetColumns({"Name", "Größe"});
    const QList<qint64> aiIds{7, 8, 9};
    // The inner lists are columns, not rows: entry 0 of each, with id 7, makes the row
    // "Übersicht", "12".
    clList.vSetListEntries(&aiIds, false, {{"Übersicht", "Kontakt", "Impressum"}, {"12", "3", "140"}});
    QList<qint64> aiBack;
    QStringList clStrAryNames, clStrArySizes;
    clList.vGetAllEntries(&aiBack, {&clStrAryNames, &clStrArySizes});
    EXPECT_EQ(aiBack, aiIds);
    EXPECT_EQ(clStrAryNames, (QStringList{"Übersicht", "Kontakt", "Impressum"}));
    EXPECT_EQ(clStrArySizes, (QStringList{"12", "3", "140"}));
    // The search gives the row, not the id: 8 stands in row 1. An unknown id gives -1.
    EXPECT_EQ(clList.iFindItemById(8), 1);
    EXPECT_EQ(clList.iFindItemById(10), -1);
    // The first row is selected after filling.
    EXPECT_EQ(clList.lGetFirstSelectedId(), 7);
    int iRow = -1;
    EXPECT_TRUE(clList.fFindRowByText("Impressum", 0, iRow));
    EXPECT_EQ(iRow, 2);

    // Without ids a row's id is its position.
    clList.vSetListEntries(nullptr, false, {{"a", "b"}, {"1", "2"}});
    EXPECT_EQ(clList.lGetItemId(1), 1);
}

TEST(CListCtrlManager, TheToolTipListIsNoColumn)
{
    CListCtrlManager clList;
    clList.vSetColumns({"Name", "Typ"});
    const QList<qint64> aiIds{1, 2, 3};
    // With the flag set, the last list is taken as tooltips, so three lists fill two columns. The
    // tip belongs to the row and shows on each of its columns.
    clList.vSetListEntries(&aiIds, true, {{"a", "b", "c"}, {"x", "y", "z"}, {"Tipp A", "Tipp B", "Tipp C"}});
    EXPECT_EQ(clList.columnCount(), 2);
    EXPECT_EQ(clList.topLevelItem(1)->toolTip(0), QStringLiteral("Tipp B"));
    EXPECT_EQ(clList.topLevelItem(1)->toolTip(1), QStringLiteral("Tipp B"));
    EXPECT_EQ(clStrAryColumn(clList, 1), (QStringList{"x", "y", "z"}));
}

// Filling is all or nothing: a refused call must not leave some of its rows behind.
TEST(CListCtrlManager, ListsShorterThanTheFirstAreRefusedAndLeaveTheListAsItWas)
{
    struct Row {
        const char* pszName;
        QList<QStringList> aclLists;
        bool fToolTips;
        QList<qint64> aiIds;
        QString clStrError;
    };
    // The first list sets the number of rows, two here. A column or tooltip list that is short or
    // absent gives the SetItemText message, too few ids the InsertItem message.
    const Row aRows[] = {
        {"short column", {{"a", "b"}, {"1"}}, false, {1, 2}, "Fehler bei SetItemText in ListControl m_clLbUsedTreeView"},
        {"missing column", {{"a", "b"}}, false, {1, 2}, "Fehler bei SetItemText in ListControl m_clLbUsedTreeView"},
        {"missing tooltips", {{"a", "b"}, {"1", "2"}}, true, {1, 2}, "Fehler bei SetItemText in ListControl m_clLbUsedTreeView"},
        {"short ids", {{"a", "b"}, {"1", "2"}}, false, {1}, "Fehler bei InsertItem in ListControl m_clLbUsedTreeView"},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.pszName);
        CListCtrlManager clList;
        clList.vSetColumns({"Name", "Wert"});
        // This row is there before the refused call and must be the only one after it.
        clList.vAddListEntry(5, false, {"bleibt", "0"});
        try {
            clList.vAddListEntries(&r.aiIds, r.fToolTips, r.aclLists);
            ADD_FAILURE() << "no error";
        } catch (const CPellmoorException& e) {
            EXPECT_EQ(e.cStrGetMessage(), r.clStrError);
        }
        EXPECT_EQ(clStrAryColumn(clList, 0), QStringList{"bleibt"});
    }
}

TEST(CListCtrlManager, HeaderClicksSortByTheColumnsType)
{
    const QLocale clOldLocale;
    // The dates and currency texts below are in German notation, where "1.200,50" is one thousand
    // two hundred and a half. The default locale holds for the whole process, so the old one is
    // set back at the end.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Row {
        int iType;
        QStringList clStrAryTexts;
        QStringList clStrAryAscending;
    };
    // Each row would come out differently if sorted as plain text: "100" would stand before "9",
    // "1.200,50 €" before "12,00 €", and version 1.10 before 1.9, although its second part, 10, is
    // the larger. Empty texts go to the end, a text that is no date goes before the dates, and ü
    // sorts with u.
    const Row aRows[] = {
        {CListCtrlManager::ColumnNumber, {"100", "9", "10"}, {"9", "10", "100"}},
        {CListCtrlManager::ColumnText, {"beta", "", "Alpha"}, {"Alpha", "beta", ""}},
        {CListCtrlManager::ColumnText, {"Zahl", "Ufer", "übersicht"}, {"übersicht", "Ufer", "Zahl"}},
        {CListCtrlManager::ColumnDateTime, {"15.12.2026 10:00", "kein Datum", "01.03.2025 08:30"},
         {"kein Datum", "01.03.2025 08:30", "15.12.2026 10:00"}},
        {CListCtrlManager::ColumnCurrency, {"1.200,50 €", "99,99 €", "12,00 €"}, {"12,00 €", "99,99 €", "1.200,50 €"}},
        {CListCtrlManager::ColumnFileVersion, {"1.10", "1.9", "1.2.5"}, {"1.2.5", "1.9", "1.10"}},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.iType);
        CListCtrlManager clList;
        clList.resize(400, 200);
        // The header needs its real geometry before it can be clicked, so the list is shown and
        // its events are processed first.
        clList.show();
        clList.vSetColumns({"Spalte"}, {}, {r.iType});
        clList.vSetSortable(true);
        const QList<qint64> aiIds{1, 2, 3};
        clList.vSetListEntries(&aiIds, false, {r.clStrAryTexts});
        QApplication::processEvents();
        // The first click sorts ascending, the second on the same column turns the order round.
        vClickHeader(clList, 0);
        EXPECT_EQ(clStrAryColumn(clList, 0), r.clStrAryAscending);
        vClickHeader(clList, 0);
        QStringList clStrAryDescending = r.clStrAryAscending;
        std::reverse(clStrAryDescending.begin(), clStrAryDescending.end());
        EXPECT_EQ(clStrAryColumn(clList, 0), clStrAryDescending);
        // A new row joins the last sort.
        clList.vAddListEntry(4, false, {r.clStrAryAscending[1]});
        // The new row repeats the middle value. In the descending list the two equal rows take
        // places 1 and 2, whichever comes first; a row merely appended would stand at 3.
        EXPECT_EQ(clStrAryColumn(clList, 0)[2], r.clStrAryAscending[1]);
    }
    QLocale::setDefault(clOldLocale);
}

TEST(CListCtrlManager, ARememberedSelectionComesBackAfterRefilling)
{
    CListCtrlManager clList;
    // The default mode of a tree widget allows one selected row only, too few for this test.
    clList.setSelectionMode(QAbstractItemView::ExtendedSelection);
    clList.vSetColumns({"Name"});
    clList.vSetListEntries(nullptr, false, {{"a", "b", "c", "d"}});
    clList.vSelectItems({1, 3});
    clList.vRememberSelection(0);
    // The rows have moved: "b" and "d" were at 1 and 3 and are now at 2 and 0. The selection can
    // therefore only come back by the text of column 0, and it is read in row order, "d" before
    // "b".
    clList.vSetListEntries(nullptr, false, {{"d", "x", "b"}});
    clList.vRestoreSelection(0);
    QStringList clStrArySelected;
    clList.vGetSelectedEntries(nullptr, {&clStrArySelected});
    EXPECT_EQ(clStrArySelected, (QStringList{"d", "b"}));
    // Nothing stored for a column: the selection stays.
    clList.vRestoreSelection(1);
    // The same list is passed again and still holds two names, so the call replaces its contents
    // and does not append.
    clList.vGetSelectedEntries(nullptr, {&clStrArySelected});
    EXPECT_EQ(clStrArySelected, (QStringList{"d", "b"}));
}

TEST(CListCtrlManager, TheInsertPositionHoldsForOneInsertion)
{
    CListCtrlManager clList;
    clList.vSetColumns({"Name"});
    clList.vAddListEntry(1, false, {"erste"});
    // Position 0 is used up by "oben"; "unten" goes to the end again.
    clList.vSetInsertPosition(0);
    clList.vAddListEntry(2, false, {"oben"});
    clList.vAddListEntry(3, false, {"unten"});
    EXPECT_EQ(clStrAryColumn(clList, 0), (QStringList{"oben", "erste", "unten"}));
}

TEST(CListCtrlManager, RemovingSelectedRowsHandsThemBack)
{
    CListCtrlManager clList;
    clList.setSelectionMode(QAbstractItemView::ExtendedSelection);
    clList.vSetColumns({"Name"});
    const QList<qint64> aiIds{10, 20, 30};
    clList.vSetListEntries(&aiIds, false, {{"a", "b", "c"}});
    // These are row positions, while the removed rows come back as ids: 0 and 2 stand for 10 and
    // 30.
    clList.vSelectItems({0, 2});
    QList<qint64> aiRemoved;
    // Once "a" is gone, "c" moves from row 2 to row 1. That "b" alone is left shows that the shift
    // does not lead to the wrong row.
    clList.vRemoveSelectedIds(&aiRemoved);
    EXPECT_EQ(aiRemoved, (QList<qint64>{10, 30}));
    EXPECT_EQ(clStrAryColumn(clList, 0), QStringList{"b"});
}

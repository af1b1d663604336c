// The property list: sorting with category headers, collapsing, the keys and
// clicks that open editors, Tab between rows, tool tips, the hooks and the
// image list.
#include "PropertyListFixture.h"

#include "UiTools/PropertyList/CPropertyGroupRow.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The members are public because the case tables call them through a CPropertyListTest reference,
// which a test class derived from this one couldn't do with protected members.
class CPropertyListTest : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(m_clWindow.fShow()); }
    CRecordingPropertyList& clList() { return *m_clWindow.m_pclList; }
    // Rows (name, group, position) added in this order.
    void vAdd(const QList<std::tuple<const char*, const char*, int>>& aclRows)
    {
        for (const auto& [pszName, pszGroup, iPosition] : aclRows)
            m_clWindow.pclAdd(QString::fromUtf8(pszName), QString::fromUtf8(pszGroup), iPosition);
    }
    // Takes the column first, whereas the model's index() takes the row first. The point is in
    // viewport coordinates, so clicks have to be sent to viewport().
    QPoint clCellCentre(int iColumn, int iRow)
    {
        return clList().visualRect(clList().model()->index(iRow, iColumn)).center();
    }

    CPropertyListWindow m_clWindow;
};

// By category the rows are ordered by position and then by name, and a header is put in wherever
// the group differs from that of the row before. A group whose positions are split by another
// group therefore gets two headers, as A does at positions 1 and 3.
TEST_F(CPropertyListTest, SortsAlphabeticallyOrByCategoryWithAHeaderPerRun)
{
    struct SCase {
        const char* pszWhat;
        QList<std::tuple<const char*, const char*, int>> aclRows;
        bool fAlphabetical;
        QStringList clStrAryListed;
    };
    // With letter case counting, "Zeta" comes before "alpha", because capitals have the lower
    // codes; alphabetical order puts "Alpha" before "beta" regardless of case. A position of -1 is
    // FFFFFFFF in hex and so sorts behind 00000005.
    const SCase aCases[] = {
        {"groups A, B, A at positions 1 to 3", {{"a3", "A", 3}, {"b2", "B", 2}, {"a1", "A", 1}}, false,
         {"[A]", "a1", "[B]", "b2", "[A]", "a3"}},
        {"one group, the keys with letter case counting", {{"alpha", "G", 1}, {"Zeta", "G", 1}}, false,
         {"[G]", "Zeta", "alpha"}},
        {"rows without group at the top get no header", {{"x", "", 0}, {"y", "G", 1}}, false, {"x", "[G]", "y"}},
        {"the position as 32-bit hex: -1 sorts last", {{"n", "N", -1}, {"p", "P", 5}}, false, {"[P]", "p", "[N]", "n"}},
        {"alphabetical, letter case aside", {{"beta", "B", 1}, {"Alpha", "A", 2}, {"gamma", "A", 3}}, true,
         {"Alpha", "beta", "gamma"}},
    };
    for (const SCase& c : aCases) {
        clList().DeleteAllItems();
        vAdd(c.aclRows);
        clList().vSort(c.fAlphabetical, true);
        EXPECT_EQ(m_clWindow.clStrAryListed(), c.clStrAryListed) << c.pszWhat;
        EXPECT_EQ(clList().fIsSortedAlphabetically(), c.fAlphabetical) << c.pszWhat;
    }
}

// Collapsing takes rows out of the list, so each header has to hand its own run back, in order,
// when it expands or when the list is sorted anew.
TEST_F(CPropertyListTest, CollapsingKeepsTheRunAndAlphabeticalOrderBringsItBack)
{
    vAdd({{"a1", "A", 1}, {"b2", "B", 2}, {"a3", "A", 3}, {"a4", "A", 3}});
    clList().vSort(false, true);
    ASSERT_EQ(m_clWindow.clStrAryListed(), (QStringList{"[A]", "a1", "[B]", "b2", "[A]", "a3", "a4"}));
    // A click on the second A header's name collapses its own run only.
    QTest::mouseClick(clList().viewport(), Qt::LeftButton, {}, clCellCentre(0, 4));
    EXPECT_EQ(m_clWindow.clStrAryListed(), (QStringList{"[A]", "a1", "[B]", "b2", "[A]"}));
    // Row numbers count the headers too, so row 4 is the second A header.
    EXPECT_FALSE(clList().pGetRow(4)->fIsExpanded());
    // Expanding returns the rows in their order.
    clList().setCurrentIndex(clList().model()->index(4, 0));
    // On a header Right expands and Left collapses; on an ordinary row Right opens the editor
    // instead.
    QTest::keyClick(clList().viewport(), Qt::Key_Right);
    EXPECT_EQ(m_clWindow.clStrAryListed(), (QStringList{"[A]", "a1", "[B]", "b2", "[A]", "a3", "a4"}));
    QTest::keyClick(clList().viewport(), Qt::Key_Left);
    // The second A run is left collapsed here, so that the next sort has hidden rows to deal with.
    ASSERT_EQ(clList().iGetRowCount(), 5);
    // Collapsed rows come back before the headers go.
    clList().vSort(true, true);
    EXPECT_EQ(m_clWindow.clStrAryListed(), (QStringList{"a1", "a3", "a4", "b2"}));
    // Sorting by category again after a row was added makes the headers anew.
    m_clWindow.pclAdd(QStringLiteral("b5"), QStringLiteral("B"), 2);
    clList().vSort(false, true);
    // The second call finds headers already in place. It has to replace them, not add another set,
    // so the listing below still shows one header per run.
    clList().vSort(false, true);
    EXPECT_EQ(m_clWindow.clStrAryListed(), (QStringList{"[A]", "a1", "[B]", "b2", "b5", "[A]", "a3", "a4"}));
}

// The list is a header at row 0 with a1 and a2 below it. Besides the active row, each case checks
// the listing, so that a click or key meant for a cell doesn't collapse the group by accident.
TEST_F(CPropertyListTest, ClicksAndKeysOpenEditorsOnlyOnValueCells)
{
    vAdd({{"a1", "A", 1}, {"a2", "A", 1}});
    clList().vSort(false, true);
    struct SCase {
        const char* pszWhat;
        std::function<void(CPropertyListTest&)> fnAct;
        // The row expected to be in editing, or -1 for none.
        int iActive;
    };
    const SCase aCases[] = {
        {"click on the name", [](CPropertyListTest& cl) {
             QTest::mouseClick(cl.clList().viewport(), Qt::LeftButton, {}, cl.clCellCentre(0, 1)); }, -1},
        {"click on the value", [](CPropertyListTest& cl) {
             QTest::mouseClick(cl.clList().viewport(), Qt::LeftButton, {}, cl.clCellCentre(1, 2)); }, 2},
        {"click on a header's value cell", [](CPropertyListTest& cl) {
             QTest::mouseClick(cl.clList().viewport(), Qt::LeftButton, {}, cl.clCellCentre(1, 0)); }, -1},
        {"Enter", [](CPropertyListTest& cl) {
             cl.clList().setCurrentIndex(cl.clList().model()->index(1, 0));
             QTest::keyClick(cl.clList().viewport(), Qt::Key_Return); }, 1},
        {"Right", [](CPropertyListTest& cl) {
             cl.clList().setCurrentIndex(cl.clList().model()->index(2, 0));
             QTest::keyClick(cl.clList().viewport(), Qt::Key_Right); }, 2},
        {"Left", [](CPropertyListTest& cl) {
             cl.clList().setCurrentIndex(cl.clList().model()->index(2, 0));
             QTest::keyClick(cl.clList().viewport(), Qt::Key_Left); }, -1},
    };
    for (const SCase& c : aCases) {
        // Taking the focus back closes the editor left open by the case before, so that -1 really
        // means that this action opened nothing.
        clList().setFocus();
        c.fnAct(*this);
        EXPECT_EQ(m_clWindow.iActiveRow(), c.iActive) << c.pszWhat;
        EXPECT_EQ(m_clWindow.clStrAryListed(), (QStringList{"[A]", "a1", "a2"})) << c.pszWhat;
    }
    // A click on a header's name toggles it.
    QTest::mouseClick(clList().viewport(), Qt::LeftButton, {}, clCellCentre(0, 0));
    EXPECT_EQ(m_clWindow.clStrAryListed(), QStringList{"[A]"});
}

TEST_F(CPropertyListTest, TabAndShiftTabSkipHeadersAndStopAtTheEnds)
{
    vAdd({{"a1", "A", 1}, {"a2", "A", 1}, {"b1", "B", 2}});
    clList().vSort(false, true);
    ASSERT_EQ(m_clWindow.clStrAryListed(), (QStringList{"[A]", "a1", "a2", "[B]", "b1"}));
    struct SCase {
        int iFrom;
        int iKey;
        int iTo;
    };
    // Row 3 is the B header, so Tab goes from 2 to 4 and Shift+Tab back from 4 to 2. At the ends,
    // rows 1 and 4, the same row stays in editing; row 0 is a header and no place to go.
    const SCase aCases[] = {
        {1, Qt::Key_Tab, 2}, {2, Qt::Key_Tab, 4}, {4, Qt::Key_Tab, 4},
        {4, Qt::Key_Backtab, 2}, {1, Qt::Key_Backtab, 1},
    };
    for (const SCase& c : aCases) {
        ASSERT_TRUE(clList().fEditCell(1, c.iFrom));
        // Qt delivers Shift+Tab as the key Backtab with the Shift modifier, so the modifier is
        // sent along.
        QTest::keyClick(clList().pGetRow(c.iFrom)->pclGetEdit(), Qt::Key(c.iKey),
                        c.iKey == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(m_clWindow.iActiveRow(), c.iTo) << c.iFrom << " " << c.iKey;
        // The list's own record of the edited row has to agree with the row that says it is
        // active.
        EXPECT_EQ(clList().iGetEditRow(), c.iTo) << c.iFrom << " " << c.iKey;
    }
}

TEST_F(CPropertyListTest, TabOpensARowScrolledOutOfView)
{
    // The numbers are padded to two digits, so that alphabetical order equals numerical order and
    // row i holds number i.
    for (int i = 0; i < 60; ++i)
        m_clWindow.pclAdd(QStringLiteral("Zeile %1").arg(i, 2, 10, QLatin1Char('0')));
    clList().vSort(true, true);
    const int iLastVisible = clList().indexAt(QPoint(5, clList().viewport()->height() - 2)).row();
    ASSERT_GT(iLastVisible, 0);
    // There has to be a row after the last visible one, or Tab would have nowhere to go.
    ASSERT_LT(iLastVisible, 59);
    ASSERT_TRUE(clList().fEditCell(1, iLastVisible));
    // Opening the cell may have scrolled the list. Going back to the top puts the next row out of
    // full view again.
    clList().verticalScrollBar()->setValue(0);
    QTest::keyClick(clList().pGetRow(iLastVisible)->pclGetEdit(), Qt::Key_Tab);
    EXPECT_EQ(m_clWindow.iActiveRow(), iLastVisible + 1);
    // The whole editor has to lie inside the viewport, so the list must scroll before it places
    // the editor.
    EXPECT_TRUE(clList().viewport()->rect().contains(clList().pGetRow(iLastVisible + 1)->geometry()));
}

TEST_F(CPropertyListTest, ToolTipsShowOverTheNameOnlyCutAfter159Characters)
{
    auto pclRow = std::make_unique<CTestRow>(QStringLiteral("Lang"), QString(), 0, &clList());
    // The description has 161 characters, 160 times x and a y, so the tip is cut to the first 159
    // and the y can't appear in it.
    clList().AddItem(std::make_unique<CPropertyRow>(QStringLiteral("Lang"), QString(), QString(160, u'x') + u'y',
                                                    CIPCValue("1"), CInPlaceControl::IPC_EDIT, 0, &clList()));
    m_clWindow.pclAdd(QStringLiteral("Kurz"));
    const QAbstractItemModel* pclModel = clList().model();
    EXPECT_EQ(pclModel->index(0, 0).data(Qt::ToolTipRole).toString(), QString(159, u'x'));
    EXPECT_EQ(pclModel->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Tipp zu Kurz"));
    // The value column gives no tip at all, as opposed to an empty one.
    EXPECT_FALSE(pclModel->index(0, 1).data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(pclModel->index(1, 1).data().toString(), QString());
    EXPECT_EQ(pclModel->index(0, 1).data().toString(), QStringLiteral("1"));
}

TEST_F(CPropertyListTest, TheHooksHearOfFocusAndChanges)
{
    m_clWindow.pclAdd(QStringLiteral("Eins"), QStringLiteral("G"));
    m_clWindow.pclAdd(QStringLiteral("Zwei"), QStringLiteral("G"));
    clList().setFocus();
    QTest::keyClick(clList().viewport(), Qt::Key_Down);
    QTest::keyClick(clList().viewport(), Qt::Key_Down);
    EXPECT_EQ(clList().m_aiFocused, (QList<int>{0, 1}));
    // The item functions take the column first: (1, 0) is the value of row 0, and (0, 0) further
    // down is its name.
    clList().vSetItemText(1, 0, QStringLiteral("neu"));
    EXPECT_EQ(clList().cStrGetItemText(1, 0), QStringLiteral("neu"));
    clList().vSetItemText(0, 0, QStringLiteral("Erste"));
    // A value set from outside the editor is reported after the delay, under the row's new name.
    EXPECT_TRUE(fTickChangeTimer(*clList().pGetRow(0)));
    // The row was renamed after its value was set but before the tick. The report takes the name
    // at the time of reporting, hence "Erste" and not "Eins".
    EXPECT_EQ(clList().m_clStrAryChanges, QStringList{QStringLiteral("G/Erste=neu")});
}

// Calls on an empty list have to answer with false, nullptr or an empty text. Headers are rows
// too, so the same accessors have to work on them.
TEST_F(CPropertyListTest, EmptyListsAndRowsOfAnyKindNeverCrash)
{
    EXPECT_TRUE(clList().DeleteAllItems());
    clList().vSort(false, true);
    clList().vAutoSizeColumns();
    EXPECT_FALSE(clList().fEditCell(1, 0));
    EXPECT_EQ(clList().pGetValue(0), nullptr);
    EXPECT_EQ(clList().cStrGetItemText(1, 3), QString());
    EXPECT_FALSE(clList().grab().isNull());
    QTest::keyClick(clList().viewport(), Qt::Key_Return);
    // A header answers the parameter accessors with empty texts.
    m_clWindow.pclAdd(QStringLiteral("x"), QStringLiteral("G"));
    clList().vSort(false, true);
    EXPECT_EQ(clList().iGetType(0), 0);
    EXPECT_EQ(clList().cStrGetProperties(0), QString());
    // A header has no value to edit and refuses to open an editor.
    EXPECT_FALSE(clList().pGetRow(0)->fShowAt(QRect(0, 0, 50, 19)));
    clList().vUpdateDependents();
    // A row being edited goes without a report when the list is emptied.
    ASSERT_TRUE(clList().fEditCell(1, 1));
    // Leaves a change pending. Unlike closing the editor, which reports such a change at once,
    // emptying the list drops it.
    QTest::keyClicks(clList().pGetRow(1)->pclGetEdit(), QStringLiteral("9"));
    vDeliverPosted();
    // A QPointer becomes null when its object is destroyed, so it can show the end of the row
    // without touching freed memory.
    QPointer<CPropertyRow> pclEdited = clList().pGetRow(1);
    EXPECT_TRUE(clList().DeleteAllItems());
    // The row may be deleted by way of deleteLater, and no event loop runs here to carry that out,
    // so the deferred deletes are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pclEdited.isNull());
    EXPECT_TRUE(clList().m_clStrAryChanges.isEmpty());
    EXPECT_EQ(clList().iGetRowCount(), 0);
}

// A collapsed row is no longer among the listed rows, so emptying or destroying the list has to
// reach it separately. Both ways are tried: destroying the list directly and emptying it first.
TEST(CPropertyListLifetimeTest, RowsOfACollapsedGroupGoWithTheList)
{
    for (const bool fEmptiedFirst : {false, true}) {
        auto pclList = std::make_unique<CPropertyList>();
        auto pclRow = std::make_unique<CTestRow>(QStringLiteral("a"), QStringLiteral("A"), 1, pclList.get());
        // Taken before the move, since AddItem takes over ownership and leaves pclRow empty.
        QPointer<CPropertyRow> pclHidden = pclRow.get();
        pclList->AddItem(std::move(pclRow));
        pclList->vSort(false, true);
        pclList->pGetRow(0)->vToggle();
        // Only the header is counted, which shows that the row is hidden at this point.
        ASSERT_EQ(pclList->iGetRowCount(), 1);
        if (fEmptiedFirst)
            pclList->DeleteAllItems();
        pclList.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(pclHidden.isNull()) << fEmptiedFirst;
    }
}

TEST_F(CPropertyListTest, RowsAreImageSizePlusOneHighAndImagesTakeTheirMask)
{
    m_clWindow.pclAdd(QStringLiteral("Bild"));
    clList().vSetImageSize(20);
    // Forces the layout now, so that visualRect already goes by the new size.
    clList().doItemsLayout();
    EXPECT_EQ(clList().visualRect(clList().model()->index(0, 0)).height(), 21);
    QTemporaryDir clDir;
    QImage clPicture(20, 20, QImage::Format_RGB32);
    // The whole picture has the mask colour except for one black pixel. After loading, the mask
    // colour has to be transparent (alpha 0) and the black pixel opaque (alpha 255).
    clPicture.fill(QColor(255, 0, 255));
    clPicture.setPixel(5, 5, qRgb(0, 0, 0));
    const QString clStrPath = clDir.filePath(QStringLiteral("164.png"));
    ASSERT_TRUE(clPicture.save(clStrPath));
    // Returns the index of the new image, which is what pGetImage takes, or -1 if the file can't
    // be loaded.
    EXPECT_EQ(clList().iAddBitmap(clStrPath, 0xFF00FF), 0);
    EXPECT_EQ(clList().iAddBitmap(clDir.filePath(QStringLiteral("fehlt.png")), 0xFF00FF), -1);
    // Converted to a format with an alpha channel of known layout before the transparency is read.
    const QImage clImage = clList().pGetImage(0)->toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(clImage.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(clImage.pixel(5, 5)), 255);
    // A new size starts an empty image list.
    clList().vSetImageSize(18);
    // Image numbers handed out earlier are void after a change of size, so the size has to be set
    // before the images are added.
    EXPECT_EQ(clList().pGetImage(0), nullptr);
}

// The first column is the width of the longest name plus 28 pixels, and the second takes what is
// left of the viewport less 2. The text is measured here with the same font and tab handling, as
// another way of measuring could differ by some pixels.
TEST_F(CPropertyListTest, ColumnsFitTheNamesAndFillTheWidth)
{
    m_clWindow.pclAdd(QStringLiteral("Ein langer Name"), QString(), 0, CInPlaceControl::IPC_EDIT, CIPCValue("kurz"));
    clList().vAutoSizeColumns();
    const QFontMetrics clMetrics(clList().font());
    EXPECT_EQ(clList().columnWidth(0),
              clMetrics.boundingRect(QRect(), Qt::TextExpandTabs, QStringLiteral("Ein langer Name")).width() + 28);
    EXPECT_EQ(clList().columnWidth(0) + clList().columnWidth(1), clList().viewport()->width() - 2);
    // The image size is 18 here without any call to vSetImageSize in the test.
    EXPECT_EQ(clList().iGetImageSize(), 18);
}

} // namespace

// The editable list on the offscreen platform with real clicks and keys:
// which cells open an editor, Tab and Shift+Tab across rows, Return, Escape
// and a refusing validation, the column widths and the row colours.
#include "UiTools/EditableList/CEditCol.h"
#include "UiTools/EditableList/CEditableListCtrl.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// An editor that notes every end of an edit and refuses texts starting with "x".
class CRecordingCol : public CEditCol {
public:
    // The column object is itself the line edit shown over a cell, which is why the fixture can
    // return it as the open editor.
    CRecordingCol(const QString& clStrTitle, CEditableListCtrl* pclList) : CEditCol(clStrTitle, pclList) {}

    // The comparison is case-sensitive, and an empty text is accepted.
    bool fValidate(int, int, const QString& clStrText) override { return !clStrText.startsWith(u'x'); }
    void vOnEndEdit(int iColumn, int iRow, const QString& clStrText) override
    {
        // Notes column/row:text, so ending an edit of column 1, row 1 with "neu" gives "1/1:neu".
        // The text is inserted last, so a percent sign in it is not taken for a placeholder.
        m_clStrAryEnds.append(QStringLiteral("%1/%2:%3").arg(iColumn).arg(iRow).arg(clStrText));
    }

    QStringList m_clStrAryEnds;
};

// Each test starts with an active window holding a list of three rows and two editable columns.
// Cells are named column first, then row, as in "2/0" for the second editable column of the top
// row.
class EditableListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_clWindow.setObjectName(QStringLiteral("EditableListWindow"));
        auto* pclLayout = new QVBoxLayout(&m_clWindow);
        m_pclList = new CEditableListCtrl(&m_clWindow);
        pclLayout->addWidget(m_pclList);
        m_pclFirst = new CRecordingCol(QStringLiteral("Text"), m_pclList);
        m_pclSecond = new CRecordingCol(QStringLiteral("Wert"), m_pclList);
        // The first added column gets index 1, because column 0 already exists.
        EXPECT_EQ(m_pclList->iAddColumn(m_pclFirst), 1);
        EXPECT_EQ(m_pclList->iAddColumn(m_pclSecond), 2);
        for (int iRow = 0; iRow < 3; ++iRow) {
            ASSERT_TRUE(m_pclList->fAddRow());
            // Rows count from 0 and editable columns from 1, so the second editable cell of the
            // middle row reads "r1c2".
            for (int iColumn = 1; iColumn <= 2; ++iColumn)
                m_pclList->vSetItemText(iColumn, iRow, QStringLiteral("r%1c%2").arg(iRow).arg(iColumn));
        }
        m_clWindow.resize(400, 300);
        m_clWindow.show();
        m_clWindow.activateWindow();
        // A widget has the keyboard focus only while its window is active, and the focus checks
        // depend on that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_clWindow));
    }

    QPoint clCellCenter(int iColumn, int iRow) const
    {
        // The model takes the row first, the reverse of this helper's parameters. The point is in
        // viewport coordinates, so clicks must go to the viewport and not to the list itself.
        return m_pclList->visualRect(m_pclList->model()->index(iRow, iColumn)).center();
    }

    void vClickCell(int iColumn, int iRow)
    {
        QTest::mouseClick(m_pclList->viewport(), Qt::LeftButton, {}, clCellCenter(iColumn, iRow));
    }

    // The editor open over a cell, null when none is shown.
    QLineEdit* pclOpenEditor() const
    {
        // Visibility tells whether a column's editor is open, since both column objects exist all
        // the time.
        for (CRecordingCol* pclCol : {m_pclFirst, m_pclSecond})
            if (pclCol->isVisible())
                return pclCol;
        return nullptr;
    }

    QString cStrOpenCell() const
    {
        if (!pclOpenEditor())
            return QStringLiteral("none");
        // The list's edit position is read only while an editor is visible.
        return QStringLiteral("%1/%2").arg(m_pclList->iGetEditColumn()).arg(m_pclList->iGetEditRow());
    }

    // Parent of the list, which is deleted along with it; the pointers below do not own what they
    // point to.
    QWidget m_clWindow;
    CEditableListCtrl* m_pclList = nullptr;
    CRecordingCol* m_pclFirst = nullptr;
    CRecordingCol* m_pclSecond = nullptr;
};

} // namespace

TEST_F(EditableListCtrlTest, AClickOpensTheCellsEditorButNeverInColumnZero)
{
    // Column 0 was given no title and therefore has no width.
    EXPECT_EQ(m_pclList->columnWidth(0), 0);
    vClickCell(1, 1);
    ASSERT_EQ(cStrOpenCell(), QStringLiteral("1/1"));
    EXPECT_EQ(pclOpenEditor()->text(), QStringLiteral("r1c1"));
    EXPECT_TRUE(pclOpenEditor()->hasFocus());
    EXPECT_EQ(m_pclList->currentIndex().row(), 1);

    // A click on another cell ends the open edit first, storing its text.
    pclOpenEditor()->setText(QStringLiteral("neu"));
    vClickCell(2, 0);
    EXPECT_EQ(m_pclList->cStrGetItemText(1, 1), QStringLiteral("neu"));
    // Comparing the whole list also shows that the edit ended just once.
    EXPECT_EQ(m_pclFirst->m_clStrAryEnds, QStringList{"1/1:neu"});
    EXPECT_EQ(cStrOpenCell(), QStringLiteral("2/0"));

    // Column 0 (width 0 here, so reached through the hit test) opens nothing.
    m_pclList->setFocus();
    // Starts at -1, so the 0 expected below proves that the hit test has set it.
    int iColumn = -1;
    // Column 0 has no area of its own, so the height is borrowed from the cell beside it. At the
    // left edge the hit test has to name column 0, although column 1 starts at the same place.
    EXPECT_EQ(m_pclList->iHitTestEx(QPoint(0, clCellCenter(1, 2).y()), &iColumn), 2);
    EXPECT_EQ(iColumn, 0);
    QTest::mouseClick(m_pclList->viewport(), Qt::LeftButton, {}, QPoint(0, clCellCenter(1, 2).y()));
    EXPECT_EQ(cStrOpenCell(), QStringLiteral("none"));
    // Refused are column 0, column 3 behind the last column 2, and row 3 behind the last row 2.
    EXPECT_FALSE(m_pclList->fEditCell(0, 2));
    EXPECT_FALSE(m_pclList->fEditCell(3, 2));
    EXPECT_FALSE(m_pclList->fEditCell(1, 3));
}

TEST_F(EditableListCtrlTest, TabAndShiftTabMoveAcrossRowsAndEndAtTheEnds)
{
    // Tab goes from 2/0 to 1/1 and Shift+Tab from 1/1 back to 2/0, both passing over column 0.
    // From the last cell 2/2, or backwards from the first cell 1/0, no editor stays open.
    const struct {
        int iStartColumn;
        int iStartRow;
        Qt::KeyboardModifiers eModifiers;
        QString clStrOpenAfter;
    } aclCases[] = {
        {1, 0, Qt::NoModifier, "2/0"},
        {2, 0, Qt::NoModifier, "1/1"},
        {2, 2, Qt::NoModifier, "none"},
        {2, 1, Qt::ShiftModifier, "1/1"},
        {1, 1, Qt::ShiftModifier, "2/0"},
        {1, 0, Qt::ShiftModifier, "none"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(clCase.iStartColumn).arg(clCase.iStartRow).arg(int(clCase.eModifiers)).toStdString());
        // A previous case may have left its editor open; moving the focus to the list takes it
        // away from that editor before the next edit starts.
        m_pclList->setFocus();
        ASSERT_TRUE(m_pclList->fEditCell(clCase.iStartColumn, clCase.iStartRow));
        // The backward step is sent as the Tab key with Shift, not as the separate Backtab key.
        QTest::keyClick(pclOpenEditor(), Qt::Key_Tab, clCase.eModifiers);
        EXPECT_EQ(cStrOpenCell(), clCase.clStrOpenAfter);
        // With no editor open there is no edit row to compare the current row with.
        if (clCase.clStrOpenAfter != QStringLiteral("none")) {
            EXPECT_EQ(m_pclList->currentIndex().row(), m_pclList->iGetEditRow());
        }
    }
}

TEST_F(EditableListCtrlTest, ReturnStoresEscapeKeepsTheCellAndARefusedTextKeepsTheOldOne)
{
    // The end of an edit is noted in all three cases, but with different texts. Escape passes on
    // the typed "weg" although the cell keeps "r0c1", while a refused "xfalsch" is already
    // replaced by the old text.
    const struct {
        const char* pszTyped;
        Qt::Key eKey;
        QString clStrCell;
        QString clStrEnd;
    } aclCases[] = {
        {"neu", Qt::Key_Return, "neu", "1/0:neu"},
        {"weg", Qt::Key_Escape, "r0c1", "1/0:weg"},
        {"xfalsch", Qt::Key_Return, "r0c1", "1/0:r0c1"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszTyped);
        // The first case stores "neu", so the cell and the notes are reset before each round.
        m_pclList->vSetItemText(1, 0, QStringLiteral("r0c1"));
        m_pclFirst->m_clStrAryEnds.clear();
        vClickCell(1, 0);
        ASSERT_NE(pclOpenEditor(), nullptr);
        // With everything selected, the typed text replaces the old one instead of being added to
        // it.
        pclOpenEditor()->selectAll();
        QTest::keyClicks(pclOpenEditor(), QString::fromLatin1(clCase.pszTyped));
        QTest::keyClick(pclOpenEditor(), clCase.eKey);
        EXPECT_EQ(cStrOpenCell(), QStringLiteral("none"));
        EXPECT_TRUE(m_pclList->hasFocus());
        EXPECT_EQ(m_pclList->cStrGetItemText(1, 0), clCase.clStrCell);
        EXPECT_EQ(m_pclFirst->m_clStrAryEnds, QStringList{clCase.clStrEnd});
    }
}

TEST_F(EditableListCtrlTest, TheWidthIsSpreadOverTheColumnsAndAResizeEndsTheEdit)
{
    m_pclList->vAdjustColumnWidths();
    // Keeps the difference between window and viewport, so the viewport ends up 301 wide: a window
    // of 400 with a viewport of 380 would become 321.
    m_clWindow.resize(m_clWindow.width() + 301 - m_pclList->viewport()->width(), m_clWindow.height());
    QApplication::processEvents();
    ASSERT_EQ(m_pclList->viewport()->width(), 301);
    EXPECT_EQ(m_pclList->columnWidth(0), 0);
    // 301 is odd on purpose of the check: two equal shares of 150 leave one pixel, which goes to
    // the last column. The widths follow the resize although they were adjusted before it.
    EXPECT_EQ(m_pclList->columnWidth(1), 150);
    EXPECT_EQ(m_pclList->columnWidth(2), 151);

    vClickCell(2, 1);
    ASSERT_NE(pclOpenEditor(), nullptr);
    // Typing past the editor's right edge widens it, never beyond the list.
    QTest::keyClicks(pclOpenEditor(), QString(80, u'w'));
    // QRect::right is the last pixel inside the rectangle, so a viewport of 301 ends at 300.
    EXPECT_EQ(pclOpenEditor()->geometry().right(), m_pclList->viewport()->width() - 1);
    // Typed after the editor has reached its widest, these letters show at the end of the test
    // that the stored text is complete.
    QTest::keyClicks(pclOpenEditor(), QString(3, u'v'));
    m_clWindow.resize(m_clWindow.width() + 40, m_clWindow.height());
    QApplication::processEvents();
    EXPECT_EQ(cStrOpenCell(), QStringLiteral("none"));
    EXPECT_TRUE(m_pclList->cStrGetItemText(2, 1).endsWith(QStringLiteral("vvv")));
}

TEST_F(EditableListCtrlTest, RowsAlternateTheirColoursWhileEnabledAndShowTheButtonFaceWhenDisabled)
{
    const QColor crEven(255, 250, 200);
    const QColor crOdd(200, 230, 255);
    m_pclList->vSetRowColors(crEven, crOdd);
    m_pclList->clearSelection();
    // A selected or current cell could be painted differently and hide the row colour.
    m_pclList->setCurrentIndex(QModelIndex());
    auto crPixel = [this](int iRow) {
        // Grabs the viewport anew on each call, so a later call sees the disabled state. The
        // sampled pixel lies two pixels inside the top right corner, away from the border.
        const QImage clImage = m_pclList->viewport()->grab().toImage();
        const QRect clCell = m_pclList->visualRect(m_pclList->model()->index(iRow, 2));
        return QColor(clImage.pixel(clCell.right() - 2, clCell.top() + 2));
    };
    EXPECT_EQ(crPixel(0), crEven);
    EXPECT_EQ(crPixel(1), crOdd);
    EXPECT_EQ(crPixel(2), crEven);

    m_pclList->setEnabled(false);
    // The active group is named explicitly, because the palette of a disabled widget would
    // otherwise answer with its disabled colours.
    const QColor crFace = m_pclList->palette().color(QPalette::Active, QPalette::Button);
    for (int iRow = 0; iRow < 3; ++iRow)
        EXPECT_EQ(crPixel(iRow), crFace) << iRow;
}

TEST(EditableListCtrl, AFirstColumnWithATitleIsVisibleAndDeletingKeepsTheOtherCells)
{
    CEditableListCtrl clList;
    clList.vSetFirstColumn(QStringLiteral("Nr."));
    EXPECT_EQ(clList.columnWidth(0), 80);
    EXPECT_EQ(clList.iAddColumn(new CEditCol(QStringLiteral("A"), &clList)), 1);
    EXPECT_EQ(clList.iAddColumn(new CEditCol(QStringLiteral("B"), &clList)), 2);
    EXPECT_EQ(clList.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nr."));
    ASSERT_TRUE(clList.fAddRow());
    ASSERT_TRUE(clList.fAddRow());
    clList.vSetItemText(2, 0, QStringLiteral("b0"));
    clList.vSetItemText(2, 1, QStringLiteral("b1"));
    // The later column moves down with its cells, so "b1" is now found in column 1. The count of 2
    // includes column 0.
    clList.vDeleteColumn(1);
    EXPECT_EQ(clList.iGetColumnCount(), 2);
    EXPECT_EQ(clList.cStrGetItemText(1, 1), QStringLiteral("b1"));
    // Row 1 moves up to row 0 and brings its text along.
    clList.vDeleteRow(0);
    EXPECT_EQ(clList.iGetRowCount(), 1);
    EXPECT_EQ(clList.cStrGetItemText(1, 0), QStringLiteral("b1"));
    // The first column's width rule: a titled column 0 shares the width too.
    clList.resize(300, 200);
    clList.vAdjustColumnWidths();
    // Checking the sum leaves open how an odd pixel is shared out.
    EXPECT_EQ(clList.columnWidth(0) + clList.columnWidth(1), clList.viewport()->width());
    clList.vResetContent();
    // The reset removes column 0 as well, and the list's own count must agree with the model's.
    EXPECT_EQ(clList.iGetColumnCount(), 0);
    EXPECT_EQ(clList.model()->columnCount(), 0);
}

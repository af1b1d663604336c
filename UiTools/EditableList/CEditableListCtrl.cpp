/*
 * Shows a table whose cells are edited by one editor object per column. A left click or a Tab from
 * an editor leads to fEditCell, which places the column's editor over the cell; when that editor
 * loses the focus, it hands its text back through vEndLabelEdit. Whatever must end an edit, such
 * as scrolling or resizing, therefore just takes the focus back to the list. Column 0 is a leading
 * column that neither clicks nor Tab open, and m_clColumns keeps the editors in the order of the
 * model's columns.
 */
#include "UiTools/EditableList/CEditableListCtrl.h"

#include "UiTools/EditableList/CEditCol.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

namespace {

// Frame: an outer line in the background colour, inside it the border or the focus rectangle.
constexpr int s_iFrameWidth = 2;

} // namespace

CEditableListCtrl::CEditableListCtrl(QWidget* pclParent) : QTableView(pclParent), m_clModel(this), m_clDelegate(this)
{
    const QPalette clPalette = QApplication::palette();
    m_crBk = clPalette.color(QPalette::Active, QPalette::Base);
    m_crBorder = clPalette.color(QPalette::Active, QPalette::Dark);
    // Even and odd rows start in the same colour; vSetRowColors makes them differ.
    m_clDelegate.m_crRowEven = m_crBk;
    m_clDelegate.m_crRowOdd = m_crBk;
    m_clDelegate.m_crGrid = clPalette.color(QPalette::Inactive, QPalette::Mid);
    setModel(&m_clModel);
    setItemDelegate(&m_clDelegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own cell editing is switched off, because fEditCell opens the column editors instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // The hidden first column has width 0, which a larger minimum would not allow.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(s_iFrameWidth);
    vApplyBackground();
    // Scrolling ends an open edit, as any other focus change does.
    for (QScrollBar* pclBar : {horizontalScrollBar(), verticalScrollBar()})
        connect(pclBar, &QScrollBar::actionTriggered, this, [this] {
            if (!hasFocus())
                setFocus(Qt::OtherFocusReason);
        });
}

CEditableListCtrl::~CEditableListCtrl()
{
    vResetContent();
}

void CEditableListCtrl::vResetContent()
{
    // The editors go first: each is a child window of the list.
    m_pclActiveEditor = nullptr;
    // Deleting an editor also takes it out of the list's child widgets, so QWidget's destructor
    // does not meet it a second time.
    m_clColumns.clear();
    m_clModel.vClear();
    m_iColumnCount = 0;
    m_fHiddenFirstColumn = false;
}

void CEditableListCtrl::vInsertListColumn(int iColumn, const QString& clStrTitle, Qt::Alignment eAlignment, int iWidth,
                                          std::unique_ptr<CEditableCol> pclEditor)
{
    // An editor's position must equal its column number. Both callers here pass the current column
    // count as iColumn, so appending keeps the two in step.
    m_clColumns.push_back(std::move(pclEditor));
    m_clModel.vInsertColumn(iColumn, clStrTitle, eAlignment);
    horizontalHeader()->resizeSection(iColumn, iWidth);
}

void CEditableListCtrl::vSetFirstColumn(const QString& clStrTitle)
{
    // This works on an empty list alone; once columns exist, the call changes nothing.
    if (m_clModel.columnCount() != 0)
        return;
    vInsertListColumn(0, clStrTitle, Qt::AlignLeft, 80, std::make_unique<CEditCol>(QStringLiteral("Fake"), this));
    m_fHiddenFirstColumn = false;
}

int CEditableListCtrl::iAddColumn(CEditableCol* pclEditor)
{
    // Ownership passes to the list at once, so the editor is freed on an early exit too.
    std::unique_ptr<CEditableCol> pclOwned(pclEditor);
    if (!pclOwned)
        return -1;
    int iColumns = m_clModel.columnCount();
    if (iColumns == 0) {
        // The first real column gets number 1, because a leading column of width 0 is put in front
        // of it when the list has none.
        vInsertListColumn(0, QString(), Qt::AlignLeft, 0, std::make_unique<CEditCol>(QStringLiteral("Fake"), this));
        iColumns = 1;
        m_fHiddenFirstColumn = true;
    }
    // Title, format and width are read before pclOwned is moved from, as it is null afterwards.
    const QString clStrTitle = pclOwned->cStrGetTitle();
    const Qt::Alignment eFormat = pclOwned->iGetFormat();
    const int iWidth = pclOwned->iGetWidth();
    m_iColumnCount = iColumns + 1;
    vInsertListColumn(iColumns, clStrTitle, eFormat, iWidth, std::move(pclOwned));
    return iColumns;
}

void CEditableListCtrl::vDeleteColumn(int iColumn)
{
    if (iColumn < 0 || iColumn >= int(m_clColumns.size()))
        return;
    // The pointer is dropped before erase destroys the editor it refers to.
    if (m_pclActiveEditor == m_clColumns[std::size_t(iColumn)].get())
        m_pclActiveEditor = nullptr;
    m_clColumns.erase(m_clColumns.begin() + iColumn);
    m_clModel.vRemoveColumn(iColumn);
    m_iColumnCount = m_clModel.columnCount();
}

bool CEditableListCtrl::fAddRow()
{
    const int iRows = m_clModel.rowCount();
    m_clModel.vAppendRow();
    return m_clModel.rowCount() == iRows + 1;
}

void CEditableListCtrl::vDeleteRow(int iRow)
{
    m_clModel.vRemoveRow(iRow);
}

void CEditableListCtrl::vDeleteAllRows()
{
    while (m_clModel.rowCount() > 0)
        m_clModel.vRemoveRow(m_clModel.rowCount() - 1);
}

void CEditableListCtrl::vSelectRow(int iRow)
{
    const QModelIndex clIndex = m_clModel.index(iRow, 0);
    selectionModel()->setCurrentIndex(clIndex, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Opens the column's editor over a cell and returns false when there is no such cell or nothing of
// it can be shown. Columns of 4 pixels or less are refused, as the editor starts 4 pixels inside
// the cell; this also rules out the hidden column.
bool CEditableListCtrl::fEditCell(int iColumn, int iRow)
{
    if (iRow < 0 || iRow >= m_clModel.rowCount())
        return false;
    if (iColumn < 0 || iColumn >= m_clModel.columnCount() || columnWidth(iColumn) <= 4
        || iColumn >= int(m_clColumns.size()))
        return false;
    const QModelIndex clIndex = m_clModel.index(iRow, iColumn);
    // Scrolling comes first, since visualRect gives the position the cell has at that moment.
    scrollTo(clIndex);
    const QRect clCell = visualRect(clIndex);
    if (!clCell.isValid())
        return false;
    QRect clRect = clCell;
    clRect.setLeft(clCell.left() + 4);
    // A cell at 100 with width 80 gives an editor from 104 to 180. In a viewport 150 wide the
    // right edge becomes 149, the last visible pixel.
    clRect.setRight(qMin(clRect.left() + columnWidth(iColumn) - 3, viewport()->width()) - 1);
    m_iEditRow = iRow;
    m_iEditColumn = iColumn;
    m_pclActiveEditor = m_clColumns[std::size_t(iColumn)].get();
    m_pclActiveEditor->vShow(iColumn, iRow, m_clModel.cStrText(iColumn, iRow), clRect);
    return true;
}

int CEditableListCtrl::iHitTestEx(const QPoint& clPoint, int* piColumn) const
{
    *piColumn = 0;
    const int iRow = rowAt(clPoint.y());
    if (iRow < 0)
        return -1;
    // A point on the border between two columns belongs to the left one.
    int iRight = -horizontalOffset();
    // Adds up the column widths from the scrolled left edge. With widths 0, 100 and 100 and no
    // scrolling, x 100 still belongs to column 1 and x 101 to column 2; beyond 200 the result is
    // -1.
    for (int iColumn = 0; iColumn < m_clModel.columnCount(); ++iColumn) {
        iRight += columnWidth(iColumn);
        if (clPoint.x() <= iRight) {
            *piColumn = iColumn;
            return iRow;
        }
    }
    return -1;
}

// Shares the viewport's width equally among the columns, leaving a hidden first one as it is. The
// last column takes the remainder of the division: 305 pixels for three columns give 101, 101 and
// 103, which fills the width exactly.
void CEditableListCtrl::vAdjustColumnWidths()
{
    const int iColumns = m_clModel.columnCount();
    if (iColumns == 0)
        return;
    int iFixed = 0;
    int iSkip = 0;
    if (m_fHiddenFirstColumn) {
        iFixed = columnWidth(0);
        iSkip = 1;
    }
    if (iColumns - iSkip <= 0)
        return;
    const int iClientWidth = viewport()->width();
    const int iEach = (iClientWidth - iFixed) / (iColumns - iSkip);
    for (int iColumn = iSkip; iColumn < iColumns - 1; ++iColumn)
        horizontalHeader()->resizeSection(iColumn, iEach);
    horizontalHeader()->resizeSection(iColumns - 1, iClientWidth - iFixed - (iColumns - iSkip - 1) * iEach);
}

void CEditableListCtrl::vApplyBackground()
{
    QPalette clPalette = palette();
    clPalette.setColor(QPalette::Base, m_crBk);
    setPalette(clPalette);
}

void CEditableListCtrl::vSetBkColor(const QColor& crBk)
{
    m_crBk = crBk;
    vApplyBackground();
    // This repaints the frame, whose outer line has the background colour. The row colours are
    // separate and stay as they were.
    update();
}

void CEditableListCtrl::vSetRowColors(const QColor& crEven, const QColor& crOdd)
{
    m_clDelegate.m_crRowEven = crEven;
    m_clDelegate.m_crRowOdd = crOdd;
    viewport()->update();
}

void CEditableListCtrl::vSetBorderColor(const QColor& crBorder)
{
    m_crBorder = crBorder;
    update();
}

void CEditableListCtrl::vEndLabelEdit(int iColumn, int iRow, const std::optional<QString>& oclStrText)
{
    // No value means the edit was given up with Escape, so the cell keeps its text. An empty
    // string is a value and clears the cell.
    if (!oclStrText)
        return;
    m_clModel.vSetText(iColumn, iRow, *oclStrText);
    m_clModel.vCellChanged(iColumn, iRow);
}

void CEditableListCtrl::vEditNeighbourCell(int iColumn, int iRow, bool fForward)
{
    // m_iColumnCount includes the leading column, so editable cells run from 1 to m_iColumnCount -
    // 1. With a count of 4, Tab in column 3 of row 2 goes to column 1 of row 3, and Shift+Tab in
    // column 1 of row 2 goes to column 3 of row 1. Before the first or after the last row no
    // further cell opens.
    if (fForward && ++iColumn >= m_iColumnCount) {
        ++iRow;
        iColumn = 1;
    } else if (!fForward && --iColumn < 1) {
        --iRow;
        iColumn = m_iColumnCount - 1;
    }
    if (iRow < 0 || iRow >= iGetRowCount())
        return;
    vSelectRow(iRow);
    fEditCell(iColumn, iRow);
}

void CEditableListCtrl::vPaintFrame()
{
    QPainter clPainter(this);
    // drawRect paints one pixel beyond the rectangle's width and height, so it is made smaller by
    // one. The focus rectangle below is drawn by the style within its full extent and gets that
    // pixel back.
    const QRect clOuter = rect().adjusted(0, 0, -1, -1);
    clPainter.setPen(m_crBk);
    clPainter.drawRect(clOuter);
    const QRect clInner = clOuter.adjusted(1, 1, -1, -1);
    if (hasFocus()) {
        QStyleOptionFocusRect clOption;
        clOption.initFrom(this);
        clOption.rect = clInner.adjusted(0, 0, 1, 1);
        clOption.backgroundColor = m_crBk;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &clOption, &clPainter, this);
    } else {
        clPainter.setPen(m_crBorder);
        clPainter.drawRect(clInner);
    }
}

bool CEditableListCtrl::event(QEvent* pclEvent)
{
    // Paint events of the widget itself concern the frame; the cells are drawn in the viewport,
    // whose events do not pass through here. Returning early keeps Qt from drawing its own frame
    // over this one.
    if (pclEvent->type() == QEvent::Paint) {
        vPaintFrame();
        return true;
    }
    return QTableView::event(pclEvent);
}

void CEditableListCtrl::mousePressEvent(QMouseEvent* pclEvent)
{
    QTableView::mousePressEvent(pclEvent);
    if (pclEvent->button() != Qt::LeftButton)
        return;
    int iColumn = 0;
    const int iRow = iHitTestEx(pclEvent->position().toPoint(), &iColumn);
    // Clicks on the leading column or outside the cells open no editor.
    if (iRow >= 0 && iColumn >= 1) {
        vSelectRow(iRow);
        fEditCell(iColumn, iRow);
    }
}

void CEditableListCtrl::resizeEvent(QResizeEvent* pclEvent)
{
    QTableView::resizeEvent(pclEvent);
    // An open editor would stand over the wrong place afterwards: the edit ends first.
    const QWidget* pclFocus = QApplication::focusWidget();
    // The editor's loss of focus stores its text and hides it before the columns change width.
    if (pclFocus && pclFocus != this && isAncestorOf(pclFocus))
        setFocus(Qt::OtherFocusReason);
    vAdjustColumnWidths();
}

void CEditableListCtrl::focusInEvent(QFocusEvent* pclEvent)
{
    QTableView::focusInEvent(pclEvent);
    // The list gets a selected row when the focus first reaches it, while an existing selection is
    // kept.
    if (m_clModel.rowCount() > 0 && !selectionModel()->hasSelection())
        vSelectRow(0);
    update();
}

void CEditableListCtrl::focusOutEvent(QFocusEvent* pclEvent)
{
    QTableView::focusOutEvent(pclEvent);
    // The frame looks different with and without the focus, so it is drawn again on both changes.
    update();
}

/*
 * Draws, sorts and sizes a flat list built on a tree widget. A click on the header, or a column
 * click event, becomes a sort record that is stored in the list before the rows are sorted; each
 * row then reads that record back to compare itself with another. Without a compare function
 * column clicks sort nothing. Painting goes through a delegate that asks the list whether the
 * selection shows and which colour a cell gets. Fitting the columns also decides whether the
 * dividers can be dragged and may lock header clicks.
 */
#include "UiTools/COwnerDrawListCtrl.h"

#include "Controls/Tintkit/ColumnClickInfo.h"
#include "Exception/CheckReport.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Draws the cells: the selection only where the list shows it, the cell
// colour of the hook, texts cut with an ellipsis.
class COwnerDrawListDelegate : public QStyledItemDelegate {
public:
    // The list is passed as the parent too, so it owns the delegate and the plain pointer stays
    // valid as long as the delegate is in use.
    explicit COwnerDrawListDelegate(COwnerDrawListCtrl* pclList) : QStyledItemDelegate(pclList), m_pclList(pclList) {}

protected:
    void initStyleOption(QStyleOptionViewItem* pclOption, const QModelIndex& clIndex) const override
    {
        QStyledItemDelegate::initStyleOption(pclOption, clIndex);
        // This comes before the colour query, so the state given to the hook is what gets drawn: a
        // selected row in a list without focus reports 4, not 1, unless the selection always
        // shows.
        if (!m_pclList->hasFocus() && !m_pclList->fShowsSelectionAlways())
            pclOption->state &= ~QStyle::State_Selected;
        pclOption->textElideMode = Qt::ElideRight;
        COwnerDrawListCtrl::SCellColorQuery clQuery;
        clQuery.iColumn = clIndex.column();
        clQuery.iRow = clIndex.row();
        // The row's data sits in column 0, whichever cell is being drawn.
        clQuery.lItemData = clIndex.siblingAtColumn(0).data(COwnerDrawListCtrl::s_iItemDataRole).toLongLong();
        clQuery.iState = pclOption->state & QStyle::State_Selected ? 1 : 4;
        m_pclList->vGetCellColor(clQuery);
        if (clQuery.fResult) {
            // Both palette roles are set, so that the hook's colour also holds for the text of a
            // selected row.
            pclOption->palette.setColor(QPalette::Text, clQuery.clColor);
            pclOption->palette.setColor(QPalette::HighlightedText, clQuery.clColor);
        }
    }

private:
    COwnerDrawListCtrl* m_pclList;
};

// Used by the column fitting and by the image click test, so both reckon with the same image
// width.
int iOwnerDrawListImageWidth(const QAbstractItemView& clView)
{
    return clView.iconSize().isValid() ? clView.iconSize().width()
                                       : clView.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &clView);
}

} // namespace

// Called by the view's sort for pairs of rows. The direction goes to the compare function, which
// has to reverse its own result for -1. A row outside such a list, or one whose list has no sort
// record yet, falls back to the base class order.
bool COwnerDrawListItem::operator<(const QTreeWidgetItem& clOther) const
{
    const auto* pclList = qobject_cast<const COwnerDrawListCtrl*>(treeWidget());
    if (!pclList || !pclList->clGetSortInfo().pfnCompare)
        return QTreeWidgetItem::operator<(clOther);
    const COwnerDrawListCtrl::SSortInfo& clInfo = pclList->clGetSortInfo();
    return clInfo.pfnCompare(this, &clOther, clInfo.iColumn, clInfo.iDirection, clInfo.lUser) < 0;
}

COwnerDrawListCtrl::COwnerDrawListCtrl(QWidget* pclParent)
    : QTreeWidget(pclParent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new COwnerDrawListDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // The view makes its header clickable only for its own sorting, which stays off.
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &COwnerDrawListCtrl::vOnHeaderClicked);
}

// The new function takes effect with the next column click. Until then the stored sort record
// keeps the old one, and sorting again with that record still uses it.
bool COwnerDrawListCtrl::vSetCompareFunction(PFNLVCOMPARE pfnCompare, qintptr lUser)
{
    if (m_fSorting)
        return false;
    m_pfnCompare = pfnCompare;
    m_lCompareUser = lUser;
    // The sort style it gets is ascending, the order its rows usually come in.
    if (pfnCompare && !header()->isSortIndicatorShown())
        header()->setSortIndicator(header()->sortIndicatorSection(), Qt::AscendingOrder);
    header()->setSortIndicatorShown(pfnCompare != nullptr);
    return true;
}

void COwnerDrawListCtrl::vSetCellColorCallback(PFNCELLCOLOR pfnCallback, qintptr lUser)
{
    m_pfnCellColor = pfnCallback;
    m_lCellColorUser = lUser;
}

void COwnerDrawListCtrl::vGetCellColor(SCellColorQuery& clQuery)
{
    if (m_pfnCellColor)
        m_pfnCellColor(this, m_lCellColorUser, clQuery);
}

int COwnerDrawListCtrl::iGetColumnCount() const
{
    return header() ? header()->count() : 0;
}

int COwnerDrawListCtrl::iGetFirstSelected() const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected())
            return i;
    }
    return -1;
}

// NoUpdate moves the focus without touching the selection, so setSelected alone decides which rows
// are selected. Row numbers without an item are skipped.
void COwnerDrawListCtrl::vSelectItems(const QList<int>& aiRows)
{
    vClearSelection();
    for (int i = 0; i < aiRows.size(); ++i) {
        QTreeWidgetItem* pclItem = topLevelItem(aiRows[i]);
        if (!pclItem)
            continue;
        if (i == 0)
            setCurrentItem(pclItem, 0, QItemSelectionModel::NoUpdate);
        pclItem->setSelected(true);
    }
}

// An empty list returns before anything is cleared. In a filled list a row out of range still
// costs the old selection, and the result is false.
bool COwnerDrawListCtrl::fSelectSingleItem(int iRow)
{
    if (topLevelItemCount() == 0)
        return false;
    vClearSelection();
    return fSelectAndFocus(iRow);
}

bool COwnerDrawListCtrl::fSelectAndFocus(int iRow)
{
    QTreeWidgetItem* pclItem = topLevelItem(iRow);
    if (!pclItem)
        return false;
    setCurrentItem(pclItem, 0, QItemSelectionModel::NoUpdate);
    pclItem->setSelected(true);
    return true;
}

void COwnerDrawListCtrl::vClearSelection()
{
    clearSelection();
    // clearSelection() leaves the current row as it is, so the focus is taken away separately.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// A missing row gives 0, which cannot be told apart from a row whose data is 0.
qint64 COwnerDrawListCtrl::lGetItemData(int iRow) const
{
    const QTreeWidgetItem* pclItem = topLevelItem(iRow);
    return pclItem ? pclItem->data(0, s_iItemDataRole).toLongLong() : 0;
}

// Texts of 100 and 50 pixels with the gap of 12 need 174. In a view 300 wide the spare 126 adds 63
// to each gap, giving columns of 175 and 125. In a view 150 wide they become 112 and 62, and the
// list scrolls sideways.
void COwnerDrawListCtrl::vFitColumns()
{
    const int iColumns = qMax(1, iGetColumnCount());
    const int iWidth = viewport()->width();
    // Updates are locked only if the owner has not switched them off; otherwise the unlocking at
    // the end would undo vSetRedraw(false).
    const bool fLockUpdates = m_fRedraw && !m_fFixedColumnWidths;
    if (fLockUpdates)
        setUpdatesEnabled(false);
    const QFontMetrics clMetrics(font());
    QList<int> aiWidths;
    int iSum = 0;
    int iGap = 12;
    for (int iColumn = 0; iColumn < iColumns; ++iColumn) {
        // The header's caption with its margins and sort arrow, as the header draws it.
        int iColumnWidth = qMax(clMetrics.horizontalAdvance(headerItem()->text(iColumn)), header()->sectionSizeHint(iColumn) - iGap);
        for (int iRow = 0; iRow < topLevelItemCount(); ++iRow) {
            int iText = clMetrics.horizontalAdvance(topLevelItem(iRow)->text(iColumn));
            if (iColumn == 0 && !topLevelItem(iRow)->icon(0).isNull())
                iText += iOwnerDrawListImageWidth(*this) + 5;
            iColumnWidth = qMax(iColumnWidth, iText);
        }
        aiWidths << iColumnWidth;
        iSum += iColumnWidth + iGap;
    }
    if (iSum < iWidth) {
        iGap += (iWidth - iSum) / iColumns;
        m_fAllowColumnTracking = false;
        // A disabled list whose rows do not fit could not be scrolled.
        if (!isEnabled() && verticalScrollBar()->maximum() > 0) {
            setEnabled(true);
            // The list was enabled only for scrolling, so sorting by header clicks is locked in
            // exchange.
            m_fAllowHeaderClick = false;
        }
    } else {
        m_fAllowColumnTracking = true;
    }
    header()->setSectionResizeMode(m_fAllowColumnTracking ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (!m_fFixedColumnWidths) {
        int iUsed = 0;
        // The last column is left out here and takes the remainder, including pixels lost in the
        // division of the gap.
        for (int iColumn = 0; iColumn + 1 < iColumns; ++iColumn) {
            setColumnWidth(iColumn, aiWidths[iColumn] + iGap);
            iUsed += aiWidths[iColumn] + iGap;
        }
        // What is left of the width, but never less than the last column's
        // own texts: columns wider than the list scroll instead of cutting it.
        setColumnWidth(iColumns - 1, qMax(iWidth - iUsed, aiWidths[iColumns - 1] + iGap));
    }
    if (fLockUpdates)
        setUpdatesEnabled(true);
}

void COwnerDrawListCtrl::vSetRedraw(bool fRedraw)
{
    m_fRedraw = fRedraw;
    setUpdatesEnabled(fRedraw);
}

void COwnerDrawListCtrl::vSetShowSelectionAlways(bool fAlways)
{
    m_fShowSelectionAlways = fAlways;
    // The delegate looks at the flag while painting, so the change needs a repaint to be seen.
    viewport()->update();
}

void COwnerDrawListCtrl::vOnHeaderClicked(int iColumn)
{
    if (!m_fAllowHeaderClick)
        return;
    // The first click on a column sorts ascending, each further one turns the direction.
    m_iHeaderSortParameter = iColumn == m_iHeaderSortColumn && m_iHeaderSortParameter == 16 ? 32 : 16;
    m_iHeaderSortColumn = iColumn;
    // Set before sorting, because vSortWith reads the arrow's direction from the header and puts
    // it back afterwards.
    header()->setSortIndicator(iColumn, m_iHeaderSortParameter == 16 ? Qt::AscendingOrder : Qt::DescendingOrder);
    vOnColumnClick(iColumn, m_iHeaderSortParameter);
}

// The record starts with the direction of the last sort, which 0, 16 and 32 replace by 0, 1 and
// -1.
void COwnerDrawListCtrl::vOnColumnClick(int iColumn, int iDirectionParameter)
{
    if (!m_pfnCompare)
        return;
    SSortInfo clInfo{m_pfnCompare, iColumn, m_clSortInfo.iDirection, m_lCompareUser};
    switch (iDirectionParameter) {
    case 0: clInfo.iDirection = 0; break;
    case 16: clInfo.iDirection = 1; break;
    case 32: clInfo.iDirection = -1; break;
    default: PELLMOOR_UNDEFINED_STATE(); break;
    }
    vSortWith(clInfo);
}

void COwnerDrawListCtrl::vSortWith(const SSortInfo& clSortInfo)
{
    if (!clSortInfo.pfnCompare)
        return;
    // The record must be stored before sortItems, since the rows' operator< reads it during the
    // sort. m_fSorting makes vSetCompareFunction refuse changes in the meantime.
    m_clSortInfo = clSortInfo;
    m_fSorting = true;
    // Always "ascending" for the view: the compare function applies the
    // direction itself. The header keeps showing the list's sort style.
    const Qt::SortOrder enShownOrder = header()->sortIndicatorOrder();
    sortItems(clSortInfo.iColumn, Qt::AscendingOrder);
    header()->setSortIndicator(clSortInfo.iColumn, enShownOrder);
    m_fSorting = false;
}

// The direction comes with the event, so the list's own toggle for header clicks is neither used
// nor changed. With header clicks locked the event is still consumed, but nothing is sorted.
bool COwnerDrawListCtrl::event(QEvent* pclEvent)
{
    if (pclEvent->type() != Tintkit::CColumnClickEvent::enEventType())
        return QTreeWidget::event(pclEvent);
    const Tintkit::ColumnClickInfo& clInfo = static_cast<Tintkit::CColumnClickEvent*>(pclEvent)->clInfo();
    if (m_fAllowHeaderClick)
        vOnColumnClick(clInfo.iSubItem, clInfo.lParam);
    // Handled here: the list's parent does not see it.
    pclEvent->accept();
    return true;
}

// accept() has to follow the base class call, which may itself mark the event as ignored and so
// let it travel on to the parent.
void COwnerDrawListCtrl::keyPressEvent(QKeyEvent* pclEvent)
{
    emit vKeyPressed(pclEvent->key());
    QTreeWidget::keyPressEvent(pclEvent);
    // Return and Escape belong to the list while it has the focus, not to its dialog.
    switch (pclEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: pclEvent->accept(); break;
    default: break;
    }
}

void COwnerDrawListCtrl::mousePressEvent(QMouseEvent* pclEvent)
{
    const QModelIndex clIndex = indexAt(pclEvent->position().toPoint());
    QTreeWidget::mousePressEvent(pclEvent);
    if (!clIndex.isValid() || clIndex.column() != 0)
        return;
    QTreeWidgetItem* pclItem = itemFromIndex(clIndex);
    if (!pclItem || pclItem->icon(0).isNull())
        return;
    const QRect clCell = visualRect(clIndex);
    // The image area is the image width plus the focus margin on both sides. With a cell starting
    // at 0, an image of 16 and a margin of 3, positions below 22 count as the image.
    const int iImageRight = clCell.left() + iOwnerDrawListImageWidth(*this) + style()->pixelMetric(QStyle::PM_FocusFrameHMargin) * 2;
    if (pclEvent->position().x() < iImageRight)
        emit vImageClicked(clIndex.row());
}

/*
 * Paints and edits a flat list of name and value rows, which CPropertyListModel owns and which
 * bring their own editors. A click or a key on a value row leads to fEditCell, which works out the
 * cell's rectangle and hands it to the row; on a header it can toggle the group instead. Headers
 * are rows too: vSort removes them, orders the value rows and, in category order, inserts new
 * ones. Row numbers can therefore change with a sort or a toggle, and the remembered edit cell is
 * only a pair of such numbers.
 */
#include "UiTools/PropertyList/CPropertyList.h"

#include "UiTools/PropertyList/CPropertyGroupRow.h"
#include "UiTools/PropertyList/CPropertyListModel.h"
#include "UiTools/PropertyList/InPlaceColors.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <array>

namespace {

// Every row is the image size + 1 high; the view asks once (uniform rows).
class CPropertyRowHeightDelegate : public QStyledItemDelegate {
public:
    explicit CPropertyRowHeightDelegate(CPropertyList* pclList)
        : QStyledItemDelegate(pclList), m_pclList(pclList)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // With 18 pixel images a row is 19 high. The width does not matter, because
        // vAutoSizeColumns sets the column widths.
        return QSize(1, m_pclList->iGetImageSize() + 1);
    }

private:
    CPropertyList* m_pclList;
};

// The 8 x 8 glyphs of expanded and collapsed headers; 0 bits are drawn.
constexpr std::array<unsigned char, 8> s_abExpandedGlyph{0xFF, 0x81, 0x81, 0xC3, 0xC3, 0xE7, 0xE7, 0xFF};
constexpr std::array<unsigned char, 8> s_abCollapsedGlyph{0xFF, 0x9F, 0x87, 0x81, 0x81, 0x87, 0x9F, 0xFF};

void vDrawGlyph(QPainter& clDC, const std::array<unsigned char, 8>& abGlyph, const QRect& clSquare, const QColor& clColor)
{
    // Centres the 8 x 8 glyph: in the 13 x 19 square of a 19 pixel row it starts 2 pixels in and 5
    // down.
    const int iLeft = clSquare.left() + (clSquare.width() - 8) / 2;
    const int iTop = clSquare.top() + (clSquare.height() - 8) / 2;
    clDC.setPen(clColor);
    // The highest bit of a byte is the leftmost pixel, and the first byte is the top line.
    for (int iRow = 0; iRow < 8; ++iRow)
        for (int iColumn = 0; iColumn < 8; ++iColumn)
            if (!(abGlyph[static_cast<size_t>(iRow)] & (0x80 >> iColumn)))
                clDC.drawPoint(iLeft + iColumn, iTop + iRow);
}

// Sort key for category order: position first, then group, then the row's own key. The position is
// padded to eight hex digits so that comparing text gives numeric order: 2 becomes 00000002 and
// sorts before 16, 00000010, whereas unpadded "10" would come before "2". The cast to unsigned
// turns -1 into ffffffff, so such rows go last.
QString cStrCategoryKey(const CPropertyRow& clRow)
{
    return QStringLiteral("%1.%2.%3")
        .arg(static_cast<quint32>(clRow.iGetPosition()), 8, 16, QLatin1Char('0'))
        .arg(clRow.cStrGetGroup(), clRow.cStrGetKey());
}

} // namespace

CPropertyList::CPropertyList(QWidget* pclParent)
    : QTreeView(pclParent), m_pclModel(new CPropertyListModel(this)),
      m_crBackground(Tintkit::crRefFromColor(QApplication::palette().color(QPalette::Base))),
      m_crBorder(Tintkit::crRefFromColor(QApplication::palette().color(QPalette::Dark)))
{
    setObjectName(QStringLiteral("PropertyList"));
    // The model comes before the column widths below, since the header has no sections to size
    // without it.
    setModel(m_pclModel);
    setItemDelegate(new CPropertyRowHeightDelegate(this));
    setHeaderHidden(true);
    // Both widths are set by vAutoSizeColumns; a stretching last section would override the second
    // one.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    setRootIsDecorated(false);
    // The view has nothing to expand, as the model is flat: a header collapses by taking its rows
    // out of the model.
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The view opens no editor of its own; fEditCell asks the row to show itself over the cell
    // instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    // The two frame lines are drawn around the viewport.
    setViewportMargins(2, 2, 2, 2);
    setColumnWidth(0, 100);
    setColumnWidth(1, 100);
    // Taking the focus before scrolling ends an open editor.
    for (QScrollBar* pclBar : {verticalScrollBar(), horizontalScrollBar()})
        connect(pclBar, &QAbstractSlider::actionTriggered, this, [this] { setFocus(Qt::OtherFocusReason); });
    // Puts the colour into the palette as well. It loops over the rows, so the model must exist by
    // now.
    vSetBkColor(m_crBackground);
}

CPropertyList::~CPropertyList()
{
    // The rows are widgets of the viewport: they go before it does.
    m_pclModel->vRemoveAll();
}

void CPropertyList::vOnValueChanged(const QString&, const QString&, const CIPCValue&) {}

void CPropertyList::vOnRowFocused(int) {}

// Returns false only for a null row. The new row goes to the end, whatever the current order, and
// stays there until the next vSort.
bool CPropertyList::AddItem(std::unique_ptr<CPropertyRow> pclRow)
{
    if (!pclRow)
        return false;
    // Forgets the last reported row so that the next focus change is reported even if it has the
    // same number.
    m_iLastFocused = -1;
    // Makes the next vSort reorder even when the mode stays the same.
    m_fDirty = true;
    CPropertyRow* pclAdded = pclRow.get();
    pclAdded->vSetBkColor(m_crBackground);
    // The release changes the deleter: from here on the row is destroyed through
    // SPropertyRowDeleter. pclAdded stays usable because the model now owns the same object.
    m_pclModel->vInsertRow(m_pclModel->iGetCount(), CPropertyRowPtr(pclRow.release()));
    pclAdded->vInit();
    return true;
}

bool CPropertyList::DeleteAllItems()
{
    m_iEditRow = m_iEditColumn = -1;
    m_iLastFocused = -1;
    m_pclModel->vRemoveAll();
    return true;
}

// Dropping the returned pointer destroys the row through its deleter; a row number out of range
// does nothing.
void CPropertyList::vDeleteItem(int iRow)
{
    pTakeItem(iRow);
}

// Returns null for a row number out of range. The row is a widget of its own, so leaving the model
// does not take it off the screen; hence the hide.
CPropertyRowPtr CPropertyList::pTakeItem(int iRow)
{
    CPropertyRowPtr pclRow = m_pclModel->pTakeRow(iRow);
    if (pclRow)
        pclRow->hide();
    return pclRow;
}

// The model clamps iAt to the valid range, so a number past the end appends. A null row is
// ignored.
void CPropertyList::vInsertItem(int iAt, CPropertyRowPtr pclRow)
{
    if (pclRow)
        m_pclModel->vInsertRow(iAt, std::move(pclRow));
}

void CPropertyList::vRemoveGroupRows()
{
    // Runs from the end so that removals do not shift the rows still to be visited. Expanding a
    // collapsed header at 2 with three rows puts them at 3 to 5, and deleting the header moves
    // them to 2 to 4, behind the loop. Deleting without expanding would destroy the hidden rows
    // along with their header.
    for (int i = m_pclModel->iGetCount() - 1; i >= 0; --i) {
        CPropertyRow* pclRow = m_pclModel->pGetRow(i);
        if (!pclRow->fIsGroup())
            continue;
        if (!pclRow->fIsExpanded())
            pclRow->vToggle();
        vDeleteItem(i);
    }
}

// Puts a header before each run of rows with the same group, so the rows must already be in
// category order; a group split into two runs gets two headers. Rows at the start with an empty
// group get none.
void CPropertyList::vInsertGroupRows()
{
    QString clStrLastGroup;
    for (int i = 0; i < m_pclModel->iGetCount(); ++i) {
        const QString clStrGroup = m_pclModel->pGetRow(i)->cStrGetGroup();
        if (clStrGroup == clStrLastGroup)
            continue;
        clStrLastGroup = clStrGroup;
        auto pclHeader = std::make_unique<CPropertyGroupRow>(clStrGroup, this);
        pclHeader->vSetBkColor(m_crBackground);
        m_pclModel->vInsertRow(i, CPropertyRowPtr(pclHeader.release()));
        // Steps over the row that the header has just pushed down. With groups A, A, B, headers go
        // in at 0 and 3.
        ++i;
    }
}

// Reorders only when the mode changes or rows were added since the last sort. A reorder resets the
// model, which also clears the view's selection and current row.
void CPropertyList::vSort(bool fAlphabetical, bool)
{
    if (fAlphabetical != m_fAlphabetical || m_fDirty) {
        m_fDirty = false;
        m_fAlphabetical = fAlphabetical;
        // The numbers would point at other rows after the sort.
        m_iEditRow = m_iEditColumn = -1;
        // Headers are made anew for the rows' order, in either mode.
        vRemoveGroupRows();
        if (fAlphabetical) {
            // Ignores case, unlike the category order below. Rows with equal keys keep their
            // previous order, as the sort is stable.
            m_pclModel->vSortRows([](const CPropertyRow& cl1, const CPropertyRow& cl2) {
                return cl1.cStrGetKey().compare(cl2.cStrGetKey(), Qt::CaseInsensitive) < 0;
            });
        } else {
            m_pclModel->vSortRows([](const CPropertyRow& cl1, const CPropertyRow& cl2) {
                return cStrCategoryKey(cl1) < cStrCategoryKey(cl2);
            });
            vInsertGroupRows();
        }
    }
    // Also when nothing was reordered: the list starts at its top again.
    if (m_pclModel->iGetCount() > 0)
        scrollTo(m_pclModel->index(0, 0));
    viewport()->update();
}

// Makes sure that image size and fonts exist, then fits the columns to the rows now in the model.
// It also runs on each resize, so widths set elsewhere do not last.
void CPropertyList::vAutoSizeColumns()
{
    // Replacing the image list loses nothing here, because iAddBitmap refuses pictures while the
    // size is 0.
    if (m_iImageSize == 0)
        vSetImageSize(18);
    if (!m_fFontsMade) {
        m_clNormalFont = font();
        m_clNormalFont.setFamily(QStringLiteral("Tahoma"));
        m_clBoldFont = m_clNormalFont;
        m_clBoldFont.setBold(true);
        m_fFontsMade = true;
        setFont(m_clNormalFont);
    }
    const QFontMetrics clMetrics(m_clNormalFont);
    int iNameWidth = 0;
    int iValueWidth = 0;
    for (int i = 0; i < m_pclModel->iGetCount(); ++i) {
        const CPropertyRow* pclRow = m_pclModel->pGetRow(i);
        // A header's text runs across the whole row and must not widen the name column.
        if (pclRow->fIsGroup())
            continue;
        iNameWidth = qMax(iNameWidth, clMetrics.boundingRect(QRect(), Qt::TextExpandTabs, pclRow->cStrGetName()).width());
        iValueWidth = qMax(iValueWidth,
                           clMetrics.boundingRect(QRect(), Qt::TextExpandTabs, pclRow->clGetValue().cStrGetText()).width());
    }
    // With 19 pixel rows the name loses 13 pixels to the square on the left and 6 to its margins,
    // which leaves 9 of the 28 to spare.
    const int iColumn0 = iNameWidth + 28;
    const int iClient = viewport()->width();
    setColumnWidth(0, iColumn0);
    // The value column fills the view if both columns fit, otherwise it takes the width of its
    // longest text and the list scrolls sideways. With a name column of 100 in a view of 300,
    // values 150 wide give 198, values 220 wide give 220.
    setColumnWidth(1, iValueWidth + iColumn0 < iClient ? iClient - iColumn0 - 2 : iValueWidth);
}

bool CPropertyList::fEditCell(int iColumn, int iRow)
{
    // Ends an editor that is still open before the current row changes and the view scrolls.
    setFocus(Qt::OtherFocusReason);
    CPropertyRow* pclRow = m_pclModel->pGetRow(iRow);
    if (!pclRow)
        return false;
    const QModelIndex clIndex = m_pclModel->index(iRow, 0);
    // Happens before the column is checked, so the row becomes current, and vOnRowFocused may run,
    // even when false is returned.
    setCurrentIndex(clIndex);
    if (iColumn < 0 || iColumn >= m_pclModel->columnCount() || columnWidth(iColumn) <= 4)
        return false;
    // Must precede visualRect, whose result depends on the scroll position.
    scrollTo(m_pclModel->index(iRow, iColumn));
    const QRect clCell = visualRect(m_pclModel->index(iRow, iColumn));
    const int iLeft = clCell.left() + 4;
    // Keeps the editor inside the grid lines and the view. A cell at 100 that is 198 wide gives an
    // editor from 104 to 295, or to the view's edge if that comes first; one pixel less in height
    // leaves the bottom line visible.
    const int iRight = qMin(clCell.left() + clCell.width() - 3, viewport()->width());
    const QRect clEditor(iLeft, clCell.top(), iRight - iLeft, clCell.height() - 1);
    m_iEditRow = iRow;
    m_iEditColumn = iColumn;
    // The row's answer is not passed on: a header shows no editor, yet the call returns true.
    pclRow->fShowAt(clEditor);
    return true;
}

QString CPropertyList::cStrGetItemText(int iColumn, int iRow) const
{
    const CPropertyRow* pclRow = m_pclModel->pGetRow(iRow);
    if (!pclRow)
        return QString();
    if (iColumn == 0)
        return pclRow->cStrGetName();
    if (iColumn == 1)
        return pclRow->clGetValue().cStrGetText();
    return QString();
}

void CPropertyList::vSetItemText(int iColumn, int iRow, const QString& clStrText)
{
    CPropertyRow* pclRow = m_pclModel->pGetRow(iRow);
    if (!pclRow)
        return;
    if (iColumn == 0)
        pclRow->vSetName(clStrText);
    else if (iColumn == 1)
        pclRow->vSetValue(CIPCValue(clStrText), false);
    vRedrawRow(iRow);
}

QString CPropertyList::cStrGetToolTipText(int iRow) const
{
    const CPropertyRow* pclRow = m_pclModel->pGetRow(iRow);
    return pclRow ? pclRow->cStrGetToolTip().left(s_iMaxToolTip) : QString();
}

// Image numbers handed out before are no longer valid afterwards. The new layout is needed because
// the row height follows the image size.
void CPropertyList::vSetImageSize(int iSize)
{
    m_vecImages.clear();
    m_iImageSize = iSize;
    scheduleDelayedItemsLayout();
}

// Also returns -1 while no image size is set. The number stays valid until vSetImageSize empties
// the list.
int CPropertyList::iAddBitmap(const QString& clStrPicture, COLORREF crMask)
{
    const QImage clImage(clStrPicture);
    if (clImage.isNull() || m_iImageSize <= 0)
        return -1;
    // Only the top left square of the picture is used; it is cut, not scaled.
    QPixmap clPixmap = QPixmap::fromImage(clImage.copy(0, 0, m_iImageSize, m_iImageSize));
    clPixmap.setMask(clPixmap.createMaskFromColor(Tintkit::clColorFromRef(crMask)));
    m_vecImages.push_back(clPixmap);
    return static_cast<int>(m_vecImages.size()) - 1;
}

// Null for an unknown number. The pointer goes into the vector, so use it at once: adding a
// picture can move the images.
const QPixmap* CPropertyList::pGetImage(int iImage) const
{
    return iImage >= 0 && iImage < static_cast<int>(m_vecImages.size()) ? &m_vecImages[static_cast<size_t>(iImage)]
                                                                         : nullptr;
}

void CPropertyList::vSetBkColor(COLORREF crColor)
{
    m_crBackground = crColor;
    QPalette clPalette = palette();
    clPalette.setColor(QPalette::Base, Tintkit::clColorFromRef(crColor));
    clPalette.setColor(QPalette::Window, Tintkit::clColorFromRef(crColor));
    setPalette(clPalette);
    for (int i = 0; i < m_pclModel->iGetCount(); ++i)
        m_pclModel->pGetRow(i)->vSetBkColor(crColor);
    // Repaints the list itself, as its outer frame line has the background colour too.
    update();
}

void CPropertyList::vSetBorderColor(COLORREF crColor)
{
    m_crBorder = crColor;
    update();
}

void CPropertyList::vUpdateDependents()
{
    for (int i = 0; i < m_pclModel->iGetCount(); ++i)
        if (m_pclModel->pGetRow(i)->iGetType() == 4)
            m_pclModel->pGetRow(i)->vUpdateDependents();
}

CPropertyRow* CPropertyList::pGetRow(int iRow) const
{
    return m_pclModel->pGetRow(iRow);
}

int CPropertyList::iFindRow(const CPropertyRow* pclRow) const
{
    return m_pclModel->iFindRow(pclRow);
}

CIPCValue* CPropertyList::pGetValue(int iRow) const
{
    CPropertyRow* pclRow = pGetRow(iRow);
    return pclRow ? pclRow->pGetValue() : nullptr;
}

QString CPropertyList::cStrGetName(int iRow) const
{
    return cStrGetItemText(0, iRow);
}

// A missing row gives 0, which is also what a plain CPropertyRow returns, so 0 does not tell the
// two apart.
int CPropertyList::iGetType(int iRow) const
{
    const CPropertyRow* pclRow = pGetRow(iRow);
    return pclRow ? pclRow->iGetType() : 0;
}

bool CPropertyList::fIsGroupRow(int iRow) const
{
    const CPropertyRow* pclRow = pGetRow(iRow);
    return pclRow && pclRow->fIsGroup();
}

bool CPropertyList::fIsRowEnabled(int iRow) const
{
    const CPropertyRow* pclRow = pGetRow(iRow);
    return pclRow && pclRow->fIsEnabled();
}

int CPropertyList::iGetRowCount() const
{
    return m_pclModel->iGetCount();
}

QString CPropertyList::cStrGetProperties(int iRow) const
{
    const CPropertyRow* pclRow = pGetRow(iRow);
    return pclRow ? pclRow->cStrGetProperties() : QString();
}

QString CPropertyList::cStrGetIndexName(int iRow) const
{
    const CPropertyRow* pclRow = pGetRow(iRow);
    return pclRow ? pclRow->cStrGetIndexName() : QString();
}

int CPropertyList::iGetIndex(int iRow) const
{
    const CPropertyRow* pclRow = pGetRow(iRow);
    return pclRow ? pclRow->iGetIndex() : 0;
}

QString CPropertyList::cStrGetParameterName(int iRow) const
{
    const CPropertyRow* pclRow = pGetRow(iRow);
    return pclRow ? pclRow->cStrGetParameterName() : QString();
}

// Ignores numbers out of range, including the -1 that iFindRow returns for a row held by a
// collapsed header.
void CPropertyList::vRedrawRow(int iRow)
{
    if (iRow >= 0 && iRow < m_pclModel->iGetCount())
        viewport()->update(visualRect(m_pclModel->index(iRow, 0)).united(visualRect(m_pclModel->index(iRow, 1))));
}

// Paints the whole row without calling the base class, so the delegate serves only for the height.
void CPropertyList::drawRow(QPainter* pclPainter, const QStyleOptionViewItem& clOption, const QModelIndex& clIndex) const
{
    CPropertyRow* pclRow = m_pclModel->pGetRow(clIndex.row());
    if (!pclRow)
        return;
    QPainter& clDC = *pclPainter;
    clDC.save();
    clDC.setFont(m_fFontsMade ? m_clNormalFont : font());
    // Negative once the list is scrolled sideways, which moves everything drawn from it to the
    // left.
    const int iLeft = header()->sectionViewportPosition(0);
    const QRect clRowRect(iLeft, clOption.rect.top(), qMax(viewport()->width() - iLeft, columnWidth(0) + columnWidth(1)),
                          clOption.rect.height());
    // The strip left of the name, which holds a header's triangle: 13 pixels wide in a 19 pixel
    // row.
    const QRect clSquare(clRowRect.left(), clRowRect.top(), qMax(0, clRowRect.height() - 6), clRowRect.height());
    const bool fSelected = selectionModel()->isRowSelected(clIndex.row(), QModelIndex());
    clDC.fillRect(clRowRect, InPlaceColors::clColor(m_crBackground));
    if (pclRow->fIsGroup())
        vDrawGroupRow(clDC, *pclRow, clRowRect, clSquare, fSelected);
    else
        vDrawValueRow(clDC, *pclRow, clRowRect, clSquare, fSelected);
    clDC.restore();
}

void CPropertyList::vDrawGroupRow(QPainter& clDC, const CPropertyRow& clRow, const QRect& clRowRect,
                                  const QRect& clSquare, bool fSelected) const
{
    using namespace InPlaceColors;
    QColor clText = clColor(clRow.fIsEnabled() ? crBlack : crDisabled);
    // A selected header is filled across the full row, whereas a value row is filled only in its
    // name cell.
    if (fSelected) {
        clDC.fillRect(clRowRect, clColor(crNavy));
        clText = clColor(m_crBackground);
    }
    vDrawGlyph(clDC, clRow.fIsExpanded() ? s_abExpandedGlyph : s_abCollapsedGlyph, clSquare, clText);
    const QRect clTextRect(clSquare.right() + 1 + 4, clRowRect.top(), clRowRect.right() - clSquare.right() - 4,
                           clRowRect.height());
    clDC.setFont(m_fFontsMade ? m_clBoldFont : font());
    clDC.setPen(clText);
    clDC.drawText(clTextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                  clDC.fontMetrics().elidedText(clRow.cStrGetGroup(), Qt::ElideRight, clTextRect.width()));
    // Collapsed headers get no bottom line.
    if (clRow.fIsExpanded()) {
        clDC.setPen(clColor(crDisabled));
        clDC.drawLine(clSquare.right() + 1, clRowRect.bottom(), clRowRect.right(), clRowRect.bottom());
    }
}

void CPropertyList::vDrawValueRow(QPainter& clDC, CPropertyRow& clRow, const QRect& clRowRect, const QRect& clSquare,
                                  bool fSelected) const
{
    using namespace InPlaceColors;
    const int iColumn0Right = clRowRect.left() + columnWidth(0);
    QColor clText = clColor(clRow.fIsEnabled() ? crBlack : crDisabled);
    const QRect clNameCell(clSquare.right() + 1, clRowRect.top(), iColumn0Right - clSquare.right() - 1, clRowRect.height());
    if (fSelected) {
        clDC.fillRect(clNameCell, clColor(crNavy));
        clText = clColor(m_crBackground);
    }
    clDC.setPen(clText);
    const QRect clNameText = clNameCell.adjusted(4, 0, -2, 0);
    clDC.drawText(clNameText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                  clDC.fontMetrics().elidedText(clRow.cStrGetName(), Qt::ElideRight, qMax(0, clNameText.width())));
    // Starts 4 pixels into the column, like the editor's rectangle in fEditCell, and leaves the
    // bottom pixel to the grid line.
    const QRect clValueCell(iColumn0Right + 4, clRowRect.top(), clRowRect.right() - iColumn0Right - 4,
                            clRowRect.height() - 1);
    clRow.vDrawValue(clRow.clGetValue(), clDC, clValueCell, fSelected ? CInPlaceControl::s_uiStateSelected : 0,
                     m_crBackground);
    // The grid lines come last so that neither the selection nor the value covers them.
    clDC.setPen(clColor(crDisabled));
    clDC.drawLine(clSquare.right() + 1, clRowRect.bottom(), clRowRect.right(), clRowRect.bottom());
    clDC.drawLine(iColumn0Right, clRowRect.top(), iColumn0Right, clRowRect.bottom());
    clDC.drawLine(clSquare.right() + 1, clRowRect.top(), clSquare.right() + 1, clRowRect.bottom());
}

void CPropertyList::mousePressEvent(QMouseEvent* pclEvent)
{
    // The base class goes first: it moves the current row and the selection, and through
    // currentChanged reports the focus.
    QTreeView::mousePressEvent(pclEvent);
    const QModelIndex clIndex = indexAt(pclEvent->position().toPoint());
    if (!clIndex.isValid() || pclEvent->button() != Qt::LeftButton)
        return;
    if (clIndex.column() >= 1) {
        fEditCell(clIndex.column(), clIndex.row());
        return;
    }
    // A press on the name opens no editor. Toggling comes last because it adds or removes rows,
    // after which clIndex may no longer fit.
    m_iEditRow = m_iEditColumn = -1;
    if (CPropertyRow* pclRow = m_pclModel->pGetRow(clIndex.row()); pclRow->fIsGroup())
        pclRow->vToggle();
}

void CPropertyList::keyPressEvent(QKeyEvent* pclEvent)
{
    const int iKey = pclEvent->key();
    const bool fEnter = iKey == Qt::Key_Return || iKey == Qt::Key_Enter;
    CPropertyRow* pclRow = currentIndex().isValid() ? m_pclModel->pGetRow(currentIndex().row()) : nullptr;
    // On a header, Left collapses and Right expands, and Enter changes nothing. On a value row,
    // Enter and Right open the editor. Apart from Enter on a value row, the key then still goes to
    // the base class.
    if (pclRow && (fEnter || iKey == Qt::Key_Left || iKey == Qt::Key_Right)) {
        if (pclRow->fIsGroup()) {
            if ((iKey == Qt::Key_Left && pclRow->fIsExpanded()) || (iKey == Qt::Key_Right && !pclRow->fIsExpanded()))
                pclRow->vToggle();
        } else if (fEnter || iKey == Qt::Key_Right) {
            fEditCell(1, currentIndex().row());
            // Enter opened the editor; it must not reach the window's default button.
            if (fEnter) {
                pclEvent->accept();
                return;
            }
        }
    }
    QTreeView::keyPressEvent(pclEvent);
}

void CPropertyList::resizeEvent(QResizeEvent* pclEvent)
{
    QTreeView::resizeEvent(pclEvent);
    vAutoSizeColumns();
}

void CPropertyList::wheelEvent(QWheelEvent* pclEvent)
{
    // As with the scroll bars, an open editor is ended before the rows move.
    setFocus(Qt::OtherFocusReason);
    QTreeView::wheelEvent(pclEvent);
}

bool CPropertyList::event(QEvent* pclEvent)
{
    const bool fResult = QTreeView::event(pclEvent);
    // Paint events of the list's own surface arrive here, not those of the viewport. The viewport
    // margins of 2 leave room for exactly these two lines.
    if (pclEvent->type() == QEvent::Paint) {
        // The frame: an outer line in the background colour, an inner one in the border colour.
        QPainter clDC(this);
        clDC.setPen(InPlaceColors::clColor(m_crBackground));
        // drawRect reaches one pixel beyond the given width and height, hence the -1; without it
        // the right and bottom lines would fall outside.
        clDC.drawRect(rect().adjusted(0, 0, -1, -1));
        clDC.setPen(InPlaceColors::clColor(m_crBorder));
        clDC.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    return fResult;
}

void CPropertyList::currentChanged(const QModelIndex& clCurrent, const QModelIndex& clPrevious)
{
    QTreeView::currentChanged(clCurrent, clPrevious);
    // Moving between the columns of one row is not reported again.
    if (clCurrent.isValid() && clCurrent.row() != m_iLastFocused) {
        m_iLastFocused = clCurrent.row();
        vOnRowFocused(clCurrent.row());
    }
}

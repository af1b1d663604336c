// The report list's grid (alternating row colours, one-pixel grid lines, a
// selection bar shown only while the list has the focus, a focus frame on the
// current cell, colour cells) and its column header.
#include "Controls/Tintkit/StyleDrawing.h"

#include "Controls/Tintkit/CTintkitApp.h"
#include "Controls/Tintkit/HeaderHotColumn.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Controls/Tintkit/TintkitMarks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOption>
#include <QTableView>
#include <QTreeView>

namespace Tintkit {

namespace {

QColor clReportRowColour(int iRow)
{
    return clBkColor(TK_ReportList, iRow % 2 == 0 ? TK_EvenRow : TK_OddRow);
}

QColor clReportGridColour()
{
    return clBorderColor(TK_ReportList, TK_EvenRow);
}

bool fShowsSelection(const QWidget* pclView)
{
    return pclView && (pclView->hasFocus() || pclView->property(pszShowSelAlwaysProperty).toBool());
}

// Table views draw their grid themselves (in the grid colour of the style hint).
bool fDrawsOwnGrid(const QWidget* pclView)
{
    return !qobject_cast<const QTableView*>(pclView);
}

const QHeaderView* pclColumnHeader(const QAbstractItemView& clView)
{
    if (const QTreeView* pclTree = qobject_cast<const QTreeView*>(&clView))
        return pclTree->header();
    if (const QTableView* pclTable = qobject_cast<const QTableView*>(&clView))
        return pclTable->horizontalHeader();
    return nullptr;
}

// A cell whose text starts with 0x01 shows the colour that follows (red,
// green, blue in hexadecimal) as a swatch, then the text " (#RRGGBB)".
bool fDrawColourCell(QPainter& clPainter, const QRect& clCell, const QString& clStrText)
{
    if (!clStrText.startsWith(QChar(0x01)))
        return false;
    const QString clStrHex = clStrText.mid(1);
    bool fOk = false;
    const uint uiRgb = clStrHex.left(6).toUInt(&fOk, 16);
    const int iHeight = clCell.height() - 2;
    const QRect clSwatch(clCell.left(), clCell.top() + 1, 5 * iHeight, iHeight);
    clPainter.fillRect(clSwatch, Qt::black);
    clPainter.fillRect(clSwatch.adjusted(1, 1, -1, -1), fOk ? QColor::fromRgb(uiRgb) : QColor(Qt::black));
    clPainter.drawText(clCell.adjusted(clSwatch.width() + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       QStringLiteral(" (#%1)").arg(clStrHex));
    return true;
}

} // namespace

void vDrawListBoxItem(const QStyle& clBaseStyle, const QStyleOptionViewItem& clOption, QPainter& clPainter, const QWidget* pclView)
{
    const bool fSelected = clOption.state & QStyle::State_Selected;
    clPainter.fillRect(clOption.rect, fSelected ? QApplication::palette().color(QPalette::Active, QPalette::Highlight)
                                                : clBkColor(TK_ListBox));
    // The base style draws the check box, the picture and the text, without
    // a selection or focus look of its own.
    QStyleOptionViewItem clContents(clOption);
    clContents.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // One line, centred both ways.
    clContents.displayAlignment = Qt::AlignCenter;
    clContents.backgroundBrush = Qt::NoBrush;
    clContents.palette.setColor(QPalette::Text, fSelected ? clTextColor(TK_ListBox, TK_Selected) : clTextColor(TK_ListBox));
    if (fSelected && !clContents.text.isEmpty()) {
        // The text is written opaque, on its own box in the list's background.
        const QRect clTextArea = clBaseStyle.subElementRect(QStyle::SE_ItemViewItemText, &clContents, pclView).adjusted(2, 0, -2, 0);
        const QRect clTextBox = clContents.fontMetrics.boundingRect(
            clTextArea, int(clContents.displayAlignment) | Qt::TextSingleLine, clContents.text);
        clPainter.fillRect(clTextBox.intersected(clTextArea), clBkColor(TK_ListBox));
    }
    clBaseStyle.drawControl(QStyle::CE_ItemViewItem, &clContents, &clPainter, pclView);
    if (clOption.state & QStyle::State_HasFocus)
        vFrameRect(clPainter, clOption.rect, QColor(0xFF, 0, 0));
}

void vDrawReportCell(const QStyleOptionViewItem& clOption, QPainter& clPainter, const QWidget* pclView)
{
    const bool fSelected = (clOption.state & QStyle::State_Selected) && fShowsSelection(pclView);
    const QRect clCell = clOption.rect;
    clPainter.save();
    clPainter.fillRect(clCell, fSelected ? clBkColor(TK_ReportList, TK_Selected) : clReportRowColour(clOption.index.row()));

    QRect clTextRect = clCell.adjusted(3, 0, -3, -1);
    if (!clOption.icon.isNull()) {
        const QRect clIcon(clTextRect.left(), clCell.top() + (clCell.height() - clOption.decorationSize.height()) / 2,
                           clOption.decorationSize.width(), clOption.decorationSize.height());
        clOption.icon.paint(&clPainter, clIcon, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        clTextRect.setLeft(clIcon.right() + 3);
    }
    clPainter.setFont(clOption.font);
    const QVariant clForeground = clOption.index.data(Qt::ForegroundRole);
    QColor clText = fSelected ? clTextColor(TK_ReportList, TK_Selected) : clTextColor(TK_ReportList);
    if (clForeground.canConvert<QBrush>() && clForeground.isValid())
        clText = clForeground.value<QBrush>().color();
    clPainter.setPen(clText);
    if (!fDrawColourCell(clPainter, clTextRect, clOption.text)) {
        const QString clStrShown = clPainter.fontMetrics().elidedText(clOption.text, Qt::ElideRight, clTextRect.width());
        const int iAlign = int(clOption.displayAlignment & (Qt::AlignHorizontal_Mask)) | Qt::AlignVCenter;
        clPainter.drawText(clTextRect, iAlign | Qt::TextSingleLine, clStrShown);
    }
    if (fDrawsOwnGrid(pclView)) {
        clPainter.fillRect(QRect(clCell.right() - 1, clCell.top(), 1, clCell.height()), clReportGridColour());
        clPainter.fillRect(QRect(clCell.left(), clCell.bottom(), clCell.width(), 1), clReportGridColour());
    }
    // The current cell of a list that has the focus (a table's: a tree that
    // shows the focus on all columns frames the whole row itself).
    if (clOption.state & QStyle::State_HasFocus)
        vDrawFocusRect(clPainter, clCell.adjusted(0, 0, -1, 0), clText);
    clPainter.restore();
}

void vPaintReportBackground(QAbstractItemView& clView)
{
    QWidget* pclViewport = clView.viewport();
    const QAbstractItemModel* pclModel = clView.model();
    const int iRowCount = pclModel ? pclModel->rowCount(clView.rootIndex()) : 0;
    const QModelIndex clTop = clView.indexAt(QPoint(1, 1));
    int iRow = clTop.isValid() ? clTop.row() : iRowCount;
    int iDefaultHeight = clView.fontMetrics().height() + 4;
    int iY = 0;
    if (clTop.isValid()) {
        const QRect clTopRect = clView.visualRect(clTop);
        iY = clTopRect.top();
        iDefaultHeight = clTopRect.height();
    } else if (iRowCount > 0) {
        // Every item lies above the viewport's top: continue below the last one.
        const QRect clLast = clView.visualRect(pclModel->index(iRowCount - 1, 0, clView.rootIndex()));
        iY = clLast.bottom() + 1;
        iDefaultHeight = clLast.height();
    }
    if (iDefaultHeight <= 0)
        iDefaultHeight = clView.fontMetrics().height() + 4;

    const QHeaderView* pclHeader = pclColumnHeader(clView);
    const bool fGrid = fDrawsOwnGrid(&clView);
    QPainter clPainter(pclViewport);
    const int iWidth = pclViewport->width();
    while (iY < pclViewport->height()) {
        int iHeight = iDefaultHeight;
        if (iRow < iRowCount) {
            const int iVisual = clView.visualRect(pclModel->index(iRow, 0, clView.rootIndex())).height();
            iHeight = iVisual > 0 ? iVisual : iDefaultHeight;
        }
        clPainter.fillRect(QRect(0, iY, iWidth, iHeight), clReportRowColour(iRow));
        if (fGrid) {
            clPainter.fillRect(QRect(0, iY + iHeight - 1, iWidth, 1), clReportGridColour());
            for (int iSection = 0; pclHeader && iSection < pclHeader->count(); ++iSection) {
                const int iLogical = pclHeader->logicalIndex(iSection);
                if (pclHeader->isSectionHidden(iLogical))
                    continue;
                const int iRight = pclHeader->sectionViewportPosition(iLogical) + pclHeader->sectionSize(iLogical);
                clPainter.fillRect(QRect(iRight - 2, iY, 1, iHeight), clReportGridColour());
            }
        }
        iY += iHeight;
        ++iRow;
    }
}

void vDrawHeaderSection(const QStyleOptionHeader& clOption, QPainter& clPainter, const QWidget* pclHeader)
{
    const QRect clRect = clOption.rect;
    clPainter.fillRect(clRect, clBkColor(TK_ReportList, TK_ColumnHeader));
    clPainter.fillRect(QRect(clRect.right(), clRect.top(), 1, clRect.height()), clBorderColor(TK_ReportList));
    const bool fHot = clOption.section == iHotColumn(pclHeader);
    clPainter.setPen(clTextColor(TK_ReportList, fHot ? TK_Hot : TK_Normal));

    QRect clTextRect = clRect.adjusted(4, 0, -4, 0);
    const QHeaderView* pclView = qobject_cast<const QHeaderView*>(pclHeader);
    if (pclView && pclView->isSortIndicatorShown()) {
        if (clOption.sortIndicator != QStyleOptionHeader::None) {
            const int iImage = // The header calls ascending order SortDown.
            clOption.sortIndicator == QStyleOptionHeader::SortDown ? TK_ImgArrowUp : TK_ImgArrowDown;
            CTintkitApp::clGet().clImageList().vDraw(
                clPainter, iImage, QPoint(clTextRect.left(), clRect.top() + clRect.height() / 2 - iImageSizeY / 2));
        }
        clTextRect.setLeft(clTextRect.left() + iImageWidth);
    }
    if (clOption.state & QStyle::State_Sunken)
        clTextRect.translate(0, 1);
    const QString clStrShown = clPainter.fontMetrics().elidedText(clOption.text, Qt::ElideRight, clTextRect.width());
    const int iAlign = int(clOption.textAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    clPainter.drawText(clTextRect, iAlign | Qt::TextSingleLine, clStrShown);
}

} // namespace Tintkit

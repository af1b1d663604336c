/*
 * Lays out, paints and hit-tests a grid of cells whose colours are computed from row and column,
 * not stored. Painting and hit test share the geometry of clSwatchGridMetrics for the current
 * size, so a click finds the cell that is drawn there. A left click goes through fSelectAt, which
 * stores the colour before a signal goes out; vSetSelectedColor by itself emits none.
 */
#include "UiTools/Dialoge/CColorSwatchGrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

struct SSwatchGridMetrics {
    int iCellWidth;
    int iCellHeight;
    int iLeft;
    int iTop;
};

// Whole-pixel cells leave a remainder, which is split between both sides: a width of 200 gives
// cells of 11, 198 in all, and a left margin of 1.
SSwatchGridMetrics clSwatchGridMetrics(const QSize& clSize)
{
    const int iCellWidth = clSize.width() / CColorSwatchGrid::s_iColumns;
    const int iCellHeight = clSize.height() / CColorSwatchGrid::s_iRows;
    return {iCellWidth, iCellHeight, (clSize.width() - CColorSwatchGrid::s_iColumns * iCellWidth) / 2,
            (clSize.height() - CColorSwatchGrid::s_iRows * iCellHeight) / 2};
}

} // namespace

CColorSwatchGrid::CColorSwatchGrid(QWidget* pclParent) : QWidget(pclParent)
{
    setMinimumSize(s_iColumns * 8, s_iRows * 8);
}

QColor CColorSwatchGrid::clCellColor(int iRow, int iColumn)
{
    const int iBlock = iColumn / 6;
    const int iStep = iColumn % 6;
    // Green runs backwards in the middle block, so columns 5 and 6 both have 0xFF. Row 2, column 8
    // is block 1, step 2: red 0x66, green 0x33 * 3 = 0x99, blue 0x66.
    const int iGreen = 0x33 * (iBlock == 1 ? 5 - iStep : iStep);
    // The upper half runs from dark blue down, the lower half back up, so neighbours stay alike.
    static constexpr int s_aiUpperRed[3] = {0x33, 0x66, 0xFF};
    static constexpr int s_aiLowerRed[3] = {0x00, 0x99, 0xCC};
    if (iRow < 6)
        return QColor(s_aiUpperRed[iBlock], iGreen, 0x33 * iRow);
    return QColor(s_aiLowerRed[iBlock], iGreen, 0x33 * (11 - iRow));
}

void CColorSwatchGrid::vSetSelectedColor(const QColor& clColor)
{
    m_clSelected = clColor;
    update();
}

QRect CColorSwatchGrid::clCellRect(int iRow, int iColumn) const
{
    const SSwatchGridMetrics m = clSwatchGridMetrics(size());
    return QRect(m.iLeft + iColumn * m.iCellWidth, m.iTop + iRow * m.iCellHeight, m.iCellWidth - 2, m.iCellHeight - 2);
}

void CColorSwatchGrid::paintEvent(QPaintEvent*)
{
    QPainter clPainter(this);
    clPainter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    for (int iRow = 0; iRow < s_iRows; ++iRow) {
        for (int iColumn = 0; iColumn < s_iColumns; ++iColumn) {
            const QColor clColor = clCellColor(iRow, iColumn);
            const bool fSelected = clColor.rgb() == m_clSelected.rgb();
            const int iFrame = fSelected ? 2 : 1;
            const QRect clCell = clCellRect(iRow, iColumn);
            clPainter.fillRect(clCell, fSelected ? QColor(0, 0, 0) : QColor(0x66, 0x66, 0x66));
            clPainter.fillRect(clCell.adjusted(iFrame, iFrame, -iFrame, -iFrame), clColor);
        }
    }
}

bool CColorSwatchGrid::fSelectAt(const QPoint& clPoint)
{
    const SSwatchGridMetrics m = clSwatchGridMetrics(size());
    // A widget with fewer pixels than columns or rows has cells of size 0, by which the code below
    // would divide.
    if (m.iCellWidth <= 0 || m.iCellHeight <= 0)
        return false;
    const int iX = clPoint.x() - m.iLeft;
    const int iY = clPoint.y() - m.iTop;
    // Checked before dividing: -3 / 11 is 0 and would hit column 0. The two-pixel gap right of and
    // below a cell counts as that cell.
    if (iX < 0 || iY < 0 || iX >= s_iColumns * m.iCellWidth || iY >= s_iRows * m.iCellHeight)
        return false;
    vSetSelectedColor(clCellColor(iY / m.iCellHeight, iX / m.iCellWidth));
    return true;
}

void CColorSwatchGrid::mousePressEvent(QMouseEvent* pclEvent)
{
    if (pclEvent->button() == Qt::LeftButton && fSelectAt(pclEvent->position().toPoint()))
        emit clicked();
}

void CColorSwatchGrid::mouseDoubleClickEvent(QMouseEvent* pclEvent)
{
    if (pclEvent->button() == Qt::LeftButton && fSelectAt(pclEvent->position().toPoint())) {
        // Qt sends the second press of a double click here instead of to mousePressEvent, so it
        // has to emit clicked as well.
        emit clicked();
        emit doubleClicked();
    }
}

// Hot column tracking of the header.
#include "Controls/Tintkit/HeaderHotColumn.h"

#include <QHeaderView>
#include <QPoint>
#include <QRect>
#include <QVariant>

namespace Tintkit {

namespace {

// The hot column lives as a dynamic property on the header itself: vTrackHotColumn writes it and
// iHotColumn reads it back, so the state needs no register and ends with the header.
constexpr char s_pszHotColumnProperty[] = "tintkitHotColumn";
constexpr int iHotColumnMargin = 7;

int iColumnUnderMouse(const QHeaderView& clHeader, const QPoint& clMouse)
{
    const int iPos = clHeader.orientation() == Qt::Horizontal ? clMouse.x() : clMouse.y();
    for (int iVisual = 0; iVisual < clHeader.count(); ++iVisual) {
        const int iLogical = clHeader.logicalIndex(iVisual);
        if (clHeader.isSectionHidden(iLogical))
            continue;
        const int iStart = clHeader.sectionViewportPosition(iLogical);
        const int iEnd = iStart + clHeader.sectionSize(iLogical);
        // A section from 100 to 150 is hot for positions 107 to 142. One of 14 pixels or less is
        // never hot, as the two margins leave no position between them.
        if (iPos >= iStart + iHotColumnMargin && iPos < iEnd - iHotColumnMargin)
            return iLogical;
    }
    return -1;
}

} // namespace

void vTrackHotColumn(QHeaderView& clHeader, const QPoint* pclMouse)
{
    const int iOld = iHotColumn(&clHeader);
    const int iNew = pclMouse ? iColumnUnderMouse(clHeader, *pclMouse) : -1;
    if (iNew == iOld)
        return;
    clHeader.setProperty(s_pszHotColumnProperty, iNew);
    // Both columns need a repaint, one to lose the hot look and one to gain it; -1 stands for no
    // column on either side.
    for (int iColumn : {iOld, iNew}) {
        if (iColumn < 0)
            continue;
        const int iStart = clHeader.sectionViewportPosition(iColumn);
        const QSize clSize = clHeader.viewport()->size();
        clHeader.viewport()->update(clHeader.orientation() == Qt::Horizontal
                                        ? QRect(iStart, 0, clHeader.sectionSize(iColumn), clSize.height())
                                        : QRect(0, iStart, clSize.width(), clHeader.sectionSize(iColumn)));
    }
}

int iHotColumn(const QWidget* pclHeader)
{
    const QVariant clValue = pclHeader ? pclHeader->property(s_pszHotColumnProperty) : QVariant();
    // A header that was never tracked has no property, and toInt() on the invalid value would give
    // 0, which is a real column.
    return clValue.isValid() ? clValue.toInt() : -1;
}

} // namespace Tintkit

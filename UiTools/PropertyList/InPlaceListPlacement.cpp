/*
 * Computes the popup's rectangle from the control's place on the screen, choosing the side first
 * and then the height that fits there.
 */
#include "UiTools/PropertyList/InPlaceListPlacement.h"

#include <QtGlobal>

QRect rcPlaceInPlaceList(const QRect& rcControl, const QRect& rcAvailable, int iRowHeight, int iEntries)
{
    iRowHeight = qMax(1, iRowHeight);
    // Edges as the window system counts them: bottom and right lie outside.
    const int iAreaTop = rcAvailable.top();
    const int iAreaBottom = rcAvailable.top() + rcAvailable.height();
    const int iTop = rcControl.top();
    const int iBottom = rcControl.top() + rcControl.height();
    const int iList = iEntries > 0 ? iEntries * iRowHeight : iRowHeight;
    const bool fUpperHalf = iAreaTop + rcAvailable.height() / 2 >= rcControl.height() / 2 + iTop;
    const int iSpace = fUpperHalf ? iAreaBottom - iBottom : iTop - iAreaTop;
    const int iMost = iSpace - 2;
    // Cuts a long list to whole rows: 100 pixels of space leave 98, and rows of 16 make that 96,
    // six rows. Too little space, even a negative one, still yields one row through the qMax
    // below.
    int iHeight = iList < iMost ? iList : iMost - iMost % iRowHeight;
    iHeight = qMax(iHeight, iRowHeight) + 2;
    const int iLeft = rcControl.left() - 4;
    const int iRight = rcControl.left() + rcControl.width();
    // Also catches a control in the upper half when not even one row fits below it.
    if (iAreaBottom < iBottom + iHeight)
        return QRect(iLeft, iTop - iHeight, iRight - iLeft, iHeight);
    return QRect(iLeft, iBottom, iRight - iLeft, iHeight);
}

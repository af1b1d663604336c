#include "BasicTools/CenterRect.h"

namespace {

constexpr int s_iDesktopMargin = 8;

// Moves the span [iStart, iStart + iSize) inside [iLimitStart, iLimitEnd):
// first back from the far end, then forward to the near one, so the near
// edge wins for a span longer than the limit.
int iPushedInside(int iStart, int iSize, int iLimitStart, int iLimitEnd)
{
    if (iStart + iSize > iLimitEnd)
        iStart = iLimitEnd - iSize;
    if (iStart < iLimitStart)
        iStart = iLimitStart;
    return iStart;
}

} // namespace

void vCenterRect(QRect& clRect, const QRect& clReference, const QRect& clDesktop)
{
    // Integer halves of the differences, truncated as the original arithmetic does.
    int iLeft = clReference.x() + (clReference.width() - clRect.width()) / 2;
    int iTop = clReference.y() + (clReference.height() - clRect.height()) / 2;
    clRect.moveTo(iLeft, iTop);
    vPushRectInside(clRect, clDesktop.adjusted(s_iDesktopMargin, s_iDesktopMargin, -s_iDesktopMargin, -s_iDesktopMargin));
}

void vPushRectInside(QRect& clRect, const QRect& clLimit)
{
    clRect.moveTo(iPushedInside(clRect.x(), clRect.width(), clLimit.x(), clLimit.x() + clLimit.width()),
                  iPushedInside(clRect.y(), clRect.height(), clLimit.y(), clLimit.y() + clLimit.height()));
}

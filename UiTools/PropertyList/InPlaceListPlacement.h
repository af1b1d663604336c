// Where the popup list of an in-place control opens: below the control when
// its middle lies in the upper half of the available area of its screen,
// else above; as many whole rows as fit, at least one, plus the 2-pixel frame.
#pragma once

#include <QRect>

// rcControl and rcAvailable in screen coordinates; the popup's rectangle.
QRect rcPlaceInPlaceList(const QRect& rcControl, const QRect& rcAvailable, int iRowHeight, int iEntries);

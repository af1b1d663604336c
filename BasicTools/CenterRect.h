// Places a rectangle in the middle of another and keeps it on the desktop.
// The caller passes the screen geometry, so the core needs no window system:
// the reference is a window's rectangle (or 0,0 to the size of the work area
// when there is no window), the desktop the whole screen.
#pragma once

#include <QRect>

// Centres clRect on clReference, then pushes it back inside the desktop less
// 8 pixels on every side; the left and top edges win for a rectangle larger
// than that limit.
void vCenterRect(QRect& clRect, const QRect& clReference, const QRect& clDesktop);

// Moves clRect (its size kept) inside clLimit where it reaches past it; the
// left and top edges win for a rectangle larger than the limit.
void vPushRectInside(QRect& clRect, const QRect& clLimit);

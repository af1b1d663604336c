// Small tools for windows: centring a window over another, the width a title
// needs, widths in the application's font, the filter list of the file dialogs from a text whose last character
// separates its fields, and whether a program can show windows at all.
#pragma once

#include <QString>

class QWidget;

// Moves the window (its size and stacking kept) so that its middle lies on
// the middle of the reference window, or of the work area without one, and
// keeps it inside the screen less 8 pixels on every side.
void vCenterWindow(QWidget* pclWindow, const QWidget* pclReference);

// The width a window needs to show the whole title in its title bar: the
// title in the bold application font, with room for the bar's icon and buttons.
int iTitleBarWidth(const QString& clStrTitle);

// A width the platform's dialogs gave in pixels of their font (6 pixels an
// average character), in pixels of the application's font, so that it holds
// as many characters here; never less than the width given.
int iWidthInApplicationFont(int iPlatformPixels);

// The text's last character is its field separator: every occurrence of it
// becomes a zero character (the length stays). False for an empty text.
bool fLoadFilterString(QString& clStrFilter, const QString& clStrText);

// A display (DISPLAY or WAYLAND_DISPLAY), or a platform that needs none
// (QT_QPA_PLATFORM, offscreen for tests and batch runs), is there.
bool fCanShowWindows();

// Small tools for windows: centring a window over another, the filter list
// of the file dialogs from a text whose last character separates its fields,
// and whether a program can show windows at all.
#pragma once

#include <QString>

class QWidget;

// Moves the window (its size and stacking kept) so that its middle lies on
// the middle of the reference window, or of the work area without one, and
// keeps it inside the screen less 8 pixels on every side.
void vCenterWindow(QWidget* pclWindow, const QWidget* pclReference);

// The text's last character is its field separator: every occurrence of it
// becomes a zero character (the length stays). False for an empty text.
bool fLoadFilterString(QString& clStrFilter, const QString& clStrText);

// A display (DISPLAY or WAYLAND_DISPLAY), or a platform that needs none
// (QT_QPA_PLATFORM, offscreen for tests and batch runs), is there.
bool fCanShowWindows();

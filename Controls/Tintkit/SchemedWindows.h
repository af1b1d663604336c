// Puts a dialog into the colour scheme: the dialog and every control in it
// (down to, not into, embedded dialogs and other windows) get the scheme's
// style and the palette of their element. Controls the caller names by
// identifier (their objectName), and controls that keep a look of their own
// (pszOwnLookProperty), are left as they are. Every dialog put into the
// scheme is redrawn in the new colours when the scheme changes.
#pragma once

#include <initializer_list>

class QWidget;

void vSubclassWindow(QWidget* pclDialog, std::initializer_list<int> clSkipIds = {});

namespace Tintkit {

// Applies the scheme again to every dialog still open (after a brush rebuild).
void vRefreshSchemedWindows();
// Whether the window or embedded dialog has been put into the scheme.
bool fIsSchemedWindow(const QWidget* pclDialog);
// Gives the scheme to a control (and what it holds) that shows after its
// dialog was put into the scheme, unless the dialog leaves it out; a control
// of a dialog outside the scheme stays as it is.
void vSchemeLateControl(QWidget* pclControl);

} // namespace Tintkit

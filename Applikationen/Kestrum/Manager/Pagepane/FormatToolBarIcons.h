// The pictures of the format tool bar's buttons, painted rather than loaded,
// so that they stay sharp at any scale.
#pragma once

#include <QIcon>

namespace FormatToolBarIcons {

// The button picture of the command; an empty icon for a command without one.
QIcon clIcon(int iCommand);

} // namespace FormatToolBarIcons

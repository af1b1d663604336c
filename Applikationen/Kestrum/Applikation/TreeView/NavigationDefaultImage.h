// The pane's own picture of the navigation tree (images 0 and 1 and the
// configuration node): 20 x 20 on the transparent magenta.
#pragma once

#include <QPixmap>

QPixmap clNavigationDefaultImage();

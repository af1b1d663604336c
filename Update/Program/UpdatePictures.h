// The update program's own pictures, drawn here: the picture at the left of
// its dialog (a globe above a download arrow, 96 by 200) and its icon (the
// globe with the arrow, 32 by 32), which the window shows in its title,
// minimised and in the about box.
#pragma once

#include <QIcon>
#include <QPixmap>

QPixmap clUpdateSidePicture();
QIcon clUpdateIcon();

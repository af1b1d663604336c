// The pictures of the parameter tab's four move buttons: to the top (an
// arrow under a bar), up, down, and to the bottom (an arrow over a bar),
// drawn in the buttons' text colour so they follow the colour scheme.
#pragma once

#include <QIcon>

class QColor;

namespace MoveButtonPictures {

enum EMovePicture { ToTop, Up, Down, ToBottom };

QIcon clPicture(EMovePicture ePicture, const QColor& clColor);

} // namespace MoveButtonPictures

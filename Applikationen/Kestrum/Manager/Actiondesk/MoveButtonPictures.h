// The pictures of the move buttons of the parameter tab and the selection
// window: to the top (an arrow under a bar), up, down, and to the bottom (an
// arrow over a bar), drawn in the buttons' text colour so they follow the
// colour scheme, also one put on the buttons after they were made.
#pragma once

#include <QIcon>

class QAbstractButton;
class QColor;

namespace MoveButtonPictures {

enum EMovePicture { ToTop, Up, Down, ToBottom };

QIcon clPicture(EMovePicture ePicture, const QColor& clColor);
// Gives the button the picture in its text colour, now and whenever its palette changes.
void vSetPicture(QAbstractButton* pclButton, EMovePicture ePicture);

} // namespace MoveButtonPictures

// Where the keyboard focus goes when a pane or a view is given it as a whole:
// the first control of its Tab order, or the control of it that had the focus
// last, as a form gives it on.
#pragma once

class QWidget;

// The first visible, enabled control inside the area that Tab stops at; null when it has none.
QWidget* pclFirstTabStop(QWidget& clArea);
// The control inside the area that had the focus last, while it still takes
// the focus by Tab; else the first one; null when the area has none.
QWidget* pclLastOrFirstTabStop(QWidget& clArea);

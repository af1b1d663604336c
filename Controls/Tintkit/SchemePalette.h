// The palette a widget gets from the scheme: the colours Qt draws with
// itself (texts, item views, edit fields) follow the element of the widget.
#pragma once

#include <QPalette>

class QWidget;

namespace Tintkit {

// Whether the widget gets a palette of its own (other widgets inherit the
// palette of the control or dialog around them).
bool fHasOwnSchemePalette(const QWidget* pclWidget);
QPalette clSchemePalette(const QWidget* pclWidget);

} // namespace Tintkit

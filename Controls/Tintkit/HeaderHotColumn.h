// The column of a report list's header that is under the mouse ("hot"): the
// mouse must be more than 7 pixels inside the column's dividers, so the
// divider itself is never a column.
#pragma once

class QHeaderView;
class QPoint;
class QWidget;

namespace Tintkit {

// Follows the mouse on the header's viewport; nullptr when it has left.
void vTrackHotColumn(QHeaderView& clHeader, const QPoint* pclMouse);
// The hot column's logical index, -1 for none.
int iHotColumn(const QWidget* pclHeader);

} // namespace Tintkit

// A click on the hot column of a report list's header in the scheme: the
// list's sort style flips (descending becomes ascending, anything else
// descending, when the list has one), the clicked column becomes the sort
// column, and the column click goes to the list and its parent.
#pragma once

class QHeaderView;

namespace Tintkit {

// True when a column was hot and the click was sent.
bool fClickHotColumn(QHeaderView& clHeader);

} // namespace Tintkit

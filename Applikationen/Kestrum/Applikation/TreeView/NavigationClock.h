// The navigation pane's clock for the arrow-key delay: milliseconds of a
// monotonic clock, so that a change of the system time cannot stall it.
#pragma once

#include <QtGlobal>

namespace NavigationClock {
qint64 iNowMs();
} // namespace NavigationClock

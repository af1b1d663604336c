// The record form's moves through the records: the multi-step modes and
// their step counts, the target of a step, and the step modes the record
// count allows. Headless.
#pragma once

#include <vector>

namespace ColumnlinkSteps {

// Multi-step mode: first or last record.
inline constexpr int s_iStartEnd = 32771;
// The single-step modes.
inline constexpr int s_iStepRecords = 32779;
inline constexpr int s_iStepPages = 32780;
// Asked for by the keyboard: a field-page step, a one-record step with wrap-around.
inline constexpr int s_iKeyPageStep = 32789;
inline constexpr int s_iKeyWrapStep = 32790;

// The record count of a multi-step mode 32772 to 32778; 1 for any other id.
int iStepOf(int iMode);
// The position a step of the mode leads to from the position, with
// iDirection -1 or +1, among lCount records. Beyond the ends it stops at the
// first or last record; the keyboard's wrap step goes round to the other end.
long lTarget(long lPosition, int iDirection, int iMode, long lCount);
// A multi-step mode whose step is larger than the record count falls back to
// the largest step that fits, or to start and end.
int iFittingMode(int iMode, long lCount);
// The multi-step modes of the step menu after start and end, ascending:
// those whose step fits the record count (10 records up).
std::vector<int> aiMenuModes(long lCount);

} // namespace ColumnlinkSteps

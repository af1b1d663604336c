// The fixed colours and the marker text of the in-place editors, the popup
// list and the property list (0x00BBGGRR, red in the low byte).
#pragma once

#include "Controls/Tintkit/TintkitTypes.h"

#include <QString>

namespace InPlaceColors {

constexpr COLORREF crNavy = 0x800000;             // selected cells and rows
constexpr COLORREF crReference = 0x008000;        // a value that names a list entry
constexpr COLORREF crReferenceSelected = 0x80FF80;
constexpr COLORREF crInvalid = 0x0000FF;          // "Ungültiger Wert!"
constexpr COLORREF crDisabled = 0x808080;         // disabled rows and grid lines
constexpr COLORREF crBlack = 0x000000;
// Passed as background: draw in the control's own background colour.
constexpr COLORREF crOwnBackground = 0xFFFFFFFF;

// The shown text of a value no list entry accounts for.
inline QString cStrInvalidValue() { return QStringLiteral("Ungültiger Wert!"); }

inline QColor clColor(COLORREF cr) { return Tintkit::clColorFromRef(cr); }

} // namespace InPlaceColors

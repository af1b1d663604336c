// The value a grid cell's text stands for in its field, read by the field's
// type in the forms the grid shows and a German user types: whole numbers,
// numbers with a decimal comma or point, amounts, dates, Ja/Nein. A text
// that is none of these is refused with a German message, never stored as
// 0 or as the text itself.
#pragma once

#include "Platform/Dao/COleVariant.h"

#include <QString>

struct CDaoFieldInfo;

namespace CGridCellValue {

// The value to write for the text; lValueType is the column's FIELDBINDING
// type (0 when none). Throws a CKestrumException with the refusal.
COleVariant clValue(const CDaoFieldInfo& clField, long lValueType, const QString& clStrText, const QString& clStrCurrencyCode);

} // namespace CGridCellValue

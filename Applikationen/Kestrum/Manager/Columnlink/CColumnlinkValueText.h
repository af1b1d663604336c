// How the record form turns a typed number into a value of the data source
// and a stored number back into the text it shows. Every point typed is a
// decimal comma ("1.234" is 1,234, never 1234); the text shown for a value
// is the one that reads back as the same value, so showing and saving
// round-trip. A text that is no number is refused.
#pragma once

#include "Platform/Dao/COleCurrency.h"

#include <QString>

namespace ColumnlinkValueText {

// False, the amount untouched, for a text that is no number; amounts are
// rounded half away from zero to a ten-thousandth.
bool fReadAmount(const QString& clStrText, COleCurrency& clAmount);
bool fReadDouble(const QString& clStrText, double& dValue);
// Whole units and at least two places: "12,50", "1,2345", "-0,05".
QString cStrAmount(const COleCurrency& clAmount);
// The shortest text with a decimal comma that reads back as the same double
// (no exponent, no thousands separators): "1,5", "1234", "0,30000000000000004".
QString cStrDouble(double dValue);
// The same for a single-precision value: "1,1" for 1.1f.
QString cStrSingle(float fValue);
// "Der eingegebene Wert "<text>" ist keine gültige Zahl."
QString cStrNoNumber(const QString& clStrText);

} // namespace ColumnlinkValueText

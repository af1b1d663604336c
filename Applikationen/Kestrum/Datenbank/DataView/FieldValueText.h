// How a typed number becomes a field's value and a stored number the text
// shown for it, the one reader of the record form and the data grid. Without
// a comma every point is the decimal separator ("1.234" is 1,234, never
// 1234); with a decimal comma the points before it group the thousands, as
// in the German "1.234,56". The text shown for a value is the one that reads
// back as the same value, so showing and saving round-trip.
#pragma once

#include "Platform/Dao/COleCurrency.h"

#include <QString>

class COleVariant;

namespace FieldValueText {

// False, the value untouched, for a text that is no number; amounts are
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
// The text of a stored number of a field of the DAO type (amount, double,
// single or whole number); false for a value that is no number, and for an
// empty one (its text is empty).
bool fNumberText(const COleVariant& clValue, short nDaoType, QString& clStrText);
// "Der eingegebene Wert "<text>" ist keine gültige Zahl."
QString cStrNoNumber(const QString& clStrText);

} // namespace FieldValueText

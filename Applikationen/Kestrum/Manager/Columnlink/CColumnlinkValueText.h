// How the record form turns a typed text into a number of the data source:
// amounts and doubles through the record-set layer's one number reader
// (German first, plain C notation as the fallback), amounts rounded half
// away from zero to a ten-thousandth. A text that is no number is refused.
#pragma once

#include "Platform/Dao/COleCurrency.h"

#include <QString>

namespace ColumnlinkValueText {

// False, the amount untouched, for a text that is no number.
bool fReadAmount(const QString& clStrText, COleCurrency& clAmount);
bool fReadDouble(const QString& clStrText, double& dValue);
// "Der eingegebene Wert "<text>" ist keine gültige Zahl."
QString cStrNoNumber(const QString& clStrText);

} // namespace ColumnlinkValueText

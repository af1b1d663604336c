// The amounts of the grid: a cell shows the value, a blank and the currency
// code of the settings; what the user typed is read back into a currency
// value without regard to the process locale, and a text that is no amount
// is refused rather than written as 0.
#pragma once

#include <QString>

class COleVariant;

namespace CGridAmount {

// The cell text of an amount text: "12,5 EUR".
QString cStrCellText(const QString& clStrAmount, const QString& clStrCurrencyCode);
// The amount of a cell text: without the blank and the currency code at its end.
QString cStrWithoutCurrencyCode(const QString& clStrText, const QString& clStrCurrencyCode);
// Reads an amount as the record form does ("1.234,50", "12.5", "1.234" as
// 1,234), also followed by a blank and the currency code as the cell shows it;
// false with the refusal "Der eingegebene Wert \"%s\" ist keine gültige
// Zahl." otherwise.
bool fTextToCurrency(const QString& clStrText, const QString& clStrCurrencyCode, COleVariant& clValue, QString& clStrRefusal);

} // namespace CGridAmount

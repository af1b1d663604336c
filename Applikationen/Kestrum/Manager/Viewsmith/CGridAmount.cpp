/*
 * Adds the currency code to an amount for display and takes it off again before the text is read
 * as a number.
 */
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridAmount.h"

#include "Applikationen/Kestrum/Datenbank/DataView/FieldValueText.h"
#include "Platform/Dao/COleCurrency.h"
#include "Platform/Dao/COleVariant.h"

namespace CGridAmount {

QString cStrCellText(const QString& clStrAmount, const QString& clStrCurrencyCode)
{
    return clStrAmount + u' ' + clStrCurrencyCode;
}

QString cStrWithoutCurrencyCode(const QString& clStrText, const QString& clStrCurrencyCode)
{
    QString clStrAmount = clStrText.trimmed();
    const QString clStrSuffix = u' ' + clStrCurrencyCode;
    // With the code EUR, "12,5 eur" becomes "12,5", as case is ignored, but "12,5EUR" stays whole
    // for lack of the blank.
    if (!clStrCurrencyCode.isEmpty() && clStrAmount.endsWith(clStrSuffix, Qt::CaseInsensitive))
        clStrAmount.chop(clStrSuffix.size());
    return clStrAmount;
}

bool fTextToCurrency(const QString& clStrText, const QString& clStrCurrencyCode, COleVariant& clValue, QString& clStrRefusal)
{
    COleCurrency clAmount;
    if (!FieldValueText::fReadAmount(cStrWithoutCurrencyCode(clStrText, clStrCurrencyCode), clAmount)) {
        // The refusal quotes the text as typed, including any currency code, and clValue stays
        // untouched.
        clStrRefusal = FieldValueText::cStrNoNumber(clStrText);
        return false;
    }
    clValue = COleVariant(clAmount);
    return true;
}

} // namespace CGridAmount

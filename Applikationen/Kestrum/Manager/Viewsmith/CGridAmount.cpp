#include "Applikationen/Kestrum/Manager/Viewsmith/CGridAmount.h"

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
    if (!clStrCurrencyCode.isEmpty() && clStrAmount.endsWith(clStrSuffix, Qt::CaseInsensitive))
        clStrAmount.chop(clStrSuffix.size());
    return clStrAmount;
}

bool fTextToCurrency(const QString& clStrText, const QString& clStrCurrencyCode, COleVariant& clValue, QString& clStrRefusal)
{
    QString clStrAmount = cStrWithoutCurrencyCode(clStrText, clStrCurrencyCode);
    // A point is the decimal separator, as in the grid's other numbers
    // ("1.234" is 1,234, never 1234), unless a decimal comma follows it as
    // in the German "1.234,50".
    if (!clStrAmount.contains(u','))
        clStrAmount.replace(u'.', u',');
    COleCurrency clAmount;
    if (!clAmount.ParseCurrency(clStrAmount)) {
        clStrRefusal = QStringLiteral("Der eingegebene Wert \"%1\" ist keine gültige Zahl.").arg(clStrText);
        return false;
    }
    clValue = COleVariant(clAmount);
    return true;
}

} // namespace CGridAmount

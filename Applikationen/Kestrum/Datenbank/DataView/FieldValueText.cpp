// Numbers typed and shown in the record form and the data grid.
#include "Applikationen/Kestrum/Datenbank/DataView/FieldValueText.h"

#include "Platform/Dao/COleVariant.h"
#include "Platform/Dao/DaoConstants.h"

#include <QLocale>

#include <cmath>
#include <cstdint>

namespace {

// German with its thousands dots; Qt refuses dots that do not group three digits.
QLocale clGroupedGerman()
{
    QLocale clGerman(QLocale::German, QLocale::Germany);
    // This option affects only writing; reading still accepts the grouping dots.
    clGerman.setNumberOptions(QLocale::OmitGroupSeparator);
    return clGerman;
}

QLocale clUngroupedGerman()
{
    QLocale clGerman(QLocale::German, QLocale::Germany);
    // Rejecting separators makes any dot an error, although fReadDouble has already turned the
    // points into commas.
    clGerman.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return clGerman;
}

QString cStrWithComma(QString clStr)
{
    clStr.replace(QLatin1Char('.'), QLatin1Char(','));
    return clStr;
}

} // namespace

namespace FieldValueText {

bool fReadAmount(const QString& clStrText, COleCurrency& clAmount)
{
    double dValue = 0.0;
    if (!fReadDouble(clStrText, dValue))
        return false;
    // Amounts count ten-thousandths: "1,23456" scales to 12345.6 and is rounded to 12346, which
    // shows as "1,2346".
    const double dScaled = dValue * 10000.0;
    // The 64-bit count holds about 9.2e18 ten-thousandths.
    if (!(std::fabs(dScaled) < 9.2e18))
        return false;
    clAmount = COleCurrency(CY{std::llround(dScaled)});
    return true;
}

bool fReadDouble(const QString& clStrText, double& dValue)
{
    static const QLocale s_clGrouped = clGroupedGerman();
    static const QLocale s_clUngrouped = clUngroupedGerman();
    const QString clStr = clStrText.trimmed();
    if (clStr.isEmpty())
        return false;
    bool fOk = false;
    // The comma decides the reading: "1.234,56" gives 1234.56, whereas "1.234" becomes "1,234" and
    // gives 1.234. "1.2.3" turns into two decimal commas and fails.
    const double dRead = clStr.contains(u',') ? s_clGrouped.toDouble(clStr, &fOk) : s_clUngrouped.toDouble(cStrWithComma(clStr), &fOk);
    if (!fOk || !std::isfinite(dRead))
        return false;
    dValue = dRead;
    return true;
}

QString cStrAmount(const COleCurrency& clAmount)
{
    const int64_t lValue = clAmount.m_cur.int64;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose negation
    // would overflow as a signed one.
    const uint64_t uAbs = lValue < 0 ? 0 - static_cast<uint64_t>(lValue) : static_cast<uint64_t>(lValue);
    // Padding to four digits keeps leading zeros: -500 gives 0500, trimmed to "05". The sign is
    // added separately because the whole part, 0, cannot carry it.
    QString clStrFraction = QStringLiteral("%1").arg(uAbs % 10000, 4, 10, QLatin1Char('0'));
    while (clStrFraction.size() > 2 && clStrFraction.endsWith(QLatin1Char('0')))
        clStrFraction.chop(1);
    return QStringLiteral("%1%2,%3").arg(lValue < 0 ? QStringLiteral("-") : QString(), QString::number(uAbs / 10000), clStrFraction);
}

QString cStrDouble(double dValue)
{
    return cStrWithComma(QString::number(dValue, 'f', QLocale::FloatingPointShortest));
}

QString cStrSingle(float fValue)
{
    // The fewest significant digits that give the same float again.
    for (int iDigits = 6; iDigits < 9; ++iDigits) {
        // Widening 0.1f directly would show its binary error as extra digits; rounding to six
        // digits gives 0.1, which converts back to the same float.
        const double dRounded = QString::number(static_cast<double>(fValue), 'g', iDigits).toDouble();
        if (static_cast<float>(dRounded) == fValue)
            return cStrDouble(dRounded);
    }
    // Reached by values that need nine digits and by NaN, which never equals itself.
    return cStrDouble(static_cast<double>(fValue));
}

bool fNumberText(const COleVariant& clValue, short nDaoType, QString& clStrText)
{
    // The field's type is checked before the value's own, so a number stored in a text field is
    // refused too.
    if (nDaoType != dbCurrency && nDaoType != dbDouble && nDaoType != dbSingle && nDaoType != dbByte && nDaoType != dbInteger
        && nDaoType != dbLong)
        return false;
    switch (clValue.vt) {
    case VT_CY:
    case VT_R8:
    case VT_R4:
    case VT_I4:
    case VT_I2:
    case VT_UI1: break;
    // Null, empty and text values end here, with clStrText left unwritten.
    default: return false;
    }
    // The field's type picks the format, whatever type the value arrives in: a double 1.5 in a
    // currency field shows as "1,50".
    if (nDaoType == dbCurrency)
        clStrText = cStrAmount(clValue.vt == VT_CY ? COleCurrency(clValue.cyVal) : COleCurrency::FromDouble(clValue.dGetDouble()));
    else if (clValue.vt == VT_R4)
        clStrText = cStrSingle(clValue.fltVal);
    else
        clStrText = cStrDouble(clValue.dGetDouble());
    return true;
}

QString cStrNoNumber(const QString& clStrText)
{
    return QStringLiteral("Der eingegebene Wert \"%1\" ist keine gültige Zahl.").arg(clStrText);
}

} // namespace FieldValueText

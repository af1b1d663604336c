/*
 * Converts between typed text and numbers in German notation. Amounts are read through the double
 * reader and then scaled; singles are shortened first and then written by the double writer.
 * Output parameters are set on success alone, so a failed read keeps the caller's value.
 */
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkValueText.h"

#include <QLocale>

#include <cmath>
#include <cstdint>

namespace {

QLocale clStrictGerman()
{
    QLocale clGerman(QLocale::German, QLocale::Germany);
    clGerman.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return clGerman;
}

QString cStrWithComma(QString clStr)
{
    // Point and comma both serve as the decimal mark: "1.5" and "1,5" read alike, while "1.234,5"
    // ends up with two commas and is refused.
    clStr.replace(QLatin1Char('.'), QLatin1Char(','));
    return clStr;
}

} // namespace

namespace ColumnlinkValueText {

bool fReadAmount(const QString& clStrText, COleCurrency& clAmount)
{
    double dValue = 0.0;
    if (!fReadDouble(clStrText, dValue))
        return false;
    // The currency counts ten-thousandths: 12.345 is stored as 123450.
    const double dScaled = dValue * 10000.0;
    // The 64-bit count holds about 9.2e18 ten-thousandths.
    if (!(std::fabs(dScaled) < 9.2e18))
        return false;
    clAmount = COleCurrency(CY{std::llround(dScaled)});
    return true;
}

bool fReadDouble(const QString& clStrText, double& dValue)
{
    static const QLocale s_clGerman = clStrictGerman();
    const QString clStr = cStrWithComma(clStrText.trimmed());
    bool fOk = false;
    // An empty text leaves fOk false and so counts as no number, not as 0.
    const double dRead = clStr.isEmpty() ? 0.0 : s_clGerman.toDouble(clStr, &fOk);
    if (!fOk || !std::isfinite(dRead))
        return false;
    dValue = dRead;
    return true;
}

QString cStrAmount(const COleCurrency& clAmount)
{
    const int64_t lValue = clAmount.m_cur.int64;
    // Negated as unsigned, because the smallest 64-bit value has no positive counterpart.
    const uint64_t uAbs = lValue < 0 ? 0 - static_cast<uint64_t>(lValue) : static_cast<uint64_t>(lValue);
    QString clStrFraction = QStringLiteral("%1").arg(uAbs % 10000, 4, 10, QLatin1Char('0'));
    // At least two decimals remain: 50000 gives "5,00", -12345 gives "-1,2345".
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
        // Widened directly, 0.1f would show the digits of its binary neighbour; six digits already
        // give 0.1, which converts back to the same float.
        const double dRounded = QString::number(static_cast<double>(fValue), 'g', iDigits).toDouble();
        if (static_cast<float>(dRounded) == fValue)
            return cStrDouble(dRounded);
    }
    return cStrDouble(static_cast<double>(fValue));
}

QString cStrNoNumber(const QString& clStrText)
{
    return QStringLiteral("Der eingegebene Wert \"%1\" ist keine gültige Zahl.").arg(clStrText);
}

} // namespace ColumnlinkValueText

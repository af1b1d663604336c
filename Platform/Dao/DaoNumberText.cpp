// German and C number texts.
#include "Platform/Dao/DaoNumberText.h"

#include <QLocale>

#include <cstdint>

namespace {

// A plain whole number ("-5000", "12"), as numbers stored as text mostly
// are: read here, to the same value the locale gives it, at a fraction of
// the locale's cost. Up to 15 digits, which a double holds exactly; a
// leading zero, "-0", blanks and everything else go to the locale.
bool fPlainWhole(const QString& clStrText, double& dOut)
{
    const bool fNegative = clStrText.startsWith(QLatin1Char('-'));
    const qsizetype iFirst = fNegative ? 1 : 0;
    const qsizetype iDigits = clStrText.size() - iFirst;
    if (iDigits < 1 || iDigits > 15 || (clStrText[iFirst] == QLatin1Char('0') && (iDigits > 1 || fNegative)))
        return false;
    int64_t lValue = 0;
    for (qsizetype i = iFirst; i < clStrText.size(); ++i) {
        const char16_t c = clStrText[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        lValue = lValue * 10 + (c - u'0');
    }
    dOut = static_cast<double>(fNegative ? -lValue : lValue);
    return true;
}

} // namespace

namespace DaoNumberText {

bool fParseDouble(const QString& clStrText, double& dOut)
{
    static const QLocale s_clGerman(QLocale::German, QLocale::Germany);
    if (fPlainWhole(clStrText, dOut))
        return true;
    const QString clStr = clStrText.trimmed();
    if (clStr.isEmpty())
        return false;
    bool fOk = false;
    double dValue = s_clGerman.toDouble(clStr, &fOk);
    if (!fOk)
        dValue = QLocale::c().toDouble(clStr, &fOk);
    if (fOk)
        dOut = dValue;
    return fOk;
}

QString cStrFromDouble(double dValue)
{
    QString clStr = QString::number(dValue, 'g', 15);
    clStr.replace(QLatin1Char('.'), QLatin1Char(','));
    clStr.replace(QLatin1Char('e'), QLatin1Char('E'));
    return clStr;
}

} // namespace DaoNumberText

// Currency amounts: construction from units, doubles and German texts, and the
// German text form the system shows.
#include "Platform/Dao/COleCurrency.h"

#include "Platform/Dao/DaoNumberText.h"

#include <cmath>

// Holds an amount as a 64-bit integer in ten-thousandths, so four decimals are exact. Doubles and
// parsed texts both pass through FromDouble, which rounds and checks the range, and Format shows
// valid amounts only.
COleCurrency::COleCurrency(long lUnits, long lFractionalUnits)
{
    SetCurrency(lUnits, lFractionalUnits);
}

void COleCurrency::SetCurrency(long lUnits, long lFractionalUnits)
{
    // The fraction carries its own sign: (12, 5000) is 12.5, but (-1, 5000) is -0.5.
    m_cur.int64 = static_cast<int64_t>(lUnits) * 10000 + lFractionalUnits;
    m_status = valid;
}

COleCurrency COleCurrency::FromDouble(double dValue)
{
    COleCurrency clResult;
    const double dScaled = std::nearbyint(dValue * 10000.0);
    // The bound lies just below the int64 limit, so the cast cannot overflow.
    if (!std::isfinite(dScaled) || std::fabs(dScaled) >= 9.2e18) {
        clResult.m_status = invalid;
        return clResult;
    }
    clResult.m_cur.int64 = static_cast<int64_t>(dScaled);
    return clResult;
}

QString COleCurrency::Format() const
{
    if (m_status != valid)
        return QString();
    const int64_t lValue = m_cur.int64;
    // Negating as unsigned also works for the smallest int64.
    const uint64_t uAbs = lValue < 0 ? 0 - static_cast<uint64_t>(lValue) : static_cast<uint64_t>(lValue);
    QString clStr = lValue < 0 ? QStringLiteral("-") : QString();
    clStr += QString::number(uAbs / 10000);
    // Padding keeps leading zeros: 120500 gives "0500", trimmed to "12,05".
    QString clStrFraction = QStringLiteral("%1").arg(uAbs % 10000, 4, 10, QLatin1Char('0'));
    while (clStrFraction.endsWith(QLatin1Char('0')))
        clStrFraction.chop(1);
    if (!clStrFraction.isEmpty())
        clStr += QLatin1Char(',') + clStrFraction;
    return clStr;
}

bool COleCurrency::ParseCurrency(const QString& clStrText)
{
    double dValue = 0.0;
    if (!DaoNumberText::fParseDouble(clStrText, dValue)) {
        m_status = invalid;
        return false;
    }
    *this = FromDouble(dValue);
    return m_status == valid;
}

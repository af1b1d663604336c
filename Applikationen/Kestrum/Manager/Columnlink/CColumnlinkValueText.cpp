#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkValueText.h"

#include "Platform/Dao/DaoNumberText.h"

#include <cmath>

namespace ColumnlinkValueText {

bool fReadAmount(const QString& clStrText, COleCurrency& clAmount)
{
    double dValue = 0.0;
    if (!fReadDouble(clStrText, dValue))
        return false;
    const double dScaled = dValue * 10000.0;
    // The 64-bit count holds about 9.2e18 ten-thousandths.
    if (!(std::fabs(dScaled) < 9.2e18))
        return false;
    clAmount = COleCurrency(CY{std::llround(dScaled)});
    return true;
}

bool fReadDouble(const QString& clStrText, double& dValue)
{
    double dRead = 0.0;
    if (!DaoNumberText::fParseDouble(clStrText, dRead) || !std::isfinite(dRead))
        return false;
    dValue = dRead;
    return true;
}

QString cStrNoNumber(const QString& clStrText)
{
    return QStringLiteral("Der eingegebene Wert \"%1\" ist keine gültige Zahl.").arg(clStrText);
}

} // namespace ColumnlinkValueText

#include "Applikationen/Kestrum/Manager/Taglinker/RangeCorrection.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

namespace {

QString cStrBoundText(const QString& clStrProperties, const QString& clStrKey)
{
    const QString clStr = CDBCodingParameter::GetProperty(clStrProperties, clStrKey);
    return clStr.isEmpty() ? QStringLiteral("0") : clStr;
}

} // namespace

namespace RangeCorrection {

QString cStrClampInteger(const QString& clStrValue, const QString& clStrProperties, const QString& clStrMinKey,
                         const QString& clStrMaxKey)
{
    const long long llValue = clStrValue.trimmed().toLongLong();
    const int iMin = CDBCodingParameter::GetPropertyAsInt(clStrProperties, clStrMinKey);
    const int iMax = CDBCodingParameter::GetPropertyAsInt(clStrProperties, clStrMaxKey);
    QString clStr = clStrValue;
    if (llValue < iMin)
        clStr = QString::number(iMin);
    if (llValue > iMax)
        clStr = QString::number(iMax);
    return clStr;
}

QString cStrClampDecimal(const QString& clStrValue, const QString& clStrProperties)
{
    const QString clStrMin = cStrBoundText(clStrProperties, QStringLiteral("minvalue"));
    const QString clStrMax = cStrBoundText(clStrProperties, QStringLiteral("maxvalue"));
    const double dValue = CDBCodingParameter::GetDoubleFromString(clStrValue);
    QString clStr = clStrValue;
    if (!(dValue >= CDBCodingParameter::GetDoubleFromString(clStrMin)))
        clStr = clStrMin;
    if (dValue > CDBCodingParameter::GetDoubleFromString(clStrMax))
        clStr = clStrMax;
    return clStr;
}

} // namespace RangeCorrection

#include "Applikationen/Kestrum/Manager/Taglinker/SystemConstantEntries.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "UiTools/PropertyList/CIPCValueArray.h"

namespace {

QString cStrShown(const CDBSystem& clSystem, ESystemEntryStyle eStyle)
{
    if (eStyle == ESystemEntryStyle::Color)
        return QStringLiteral("%1 (#%2)").arg(clSystem.m_clStrName, clSystem.m_clStrValue);
    const QString clStrStart = clSystem.m_clStrValue.left(10) + (clSystem.m_clStrValue.size() >= 10 ? "..." : "");
    if (eStyle == ESystemEntryStyle::Quoted)
        return QStringLiteral("%1 (\"%2\")").arg(clSystem.m_clStrName, clStrStart);
    return QStringLiteral("%1 (%2)").arg(clSystem.m_clStrName, clStrStart);
}

} // namespace

void vAppendSystemEntries(CDBSystem* pclSystem, long lSystemType, const QString& clStrProperties, long lRowType,
                          ESystemEntryStyle eStyle, CIPCValueArray& clList)
{
    if (!pclSystem || !pclSystem->IsOpen())
        return;
    const QString clStrFilter = QStringLiteral("TYPE = %1").arg(lSystemType);
    for (bool fFound = pclSystem->FindFirst(clStrFilter); fFound; fFound = pclSystem->FindNext(clStrFilter)) {
        if (eStyle != ESystemEntryStyle::Color &&
            !CDBCodingParameter::fIsValid(pclSystem->m_clStrValue, clStrProperties, lRowType, nullptr, false, false))
            continue;
        CIPCValue clEntry(QString::number(pclSystem->m_lID));
        clEntry.vSetDisplayText(cStrShown(*pclSystem, eStyle));
        clEntry.vSetReference(true);
        clList.pAdd(clEntry);
    }
}

// The settings' registry operations on the converted value names.
#include "Applikationen/Kestrum/Applikation/Registry/CKestrumRegistry.h"

#include "Exception/CheckReport.h"
#include "Platform/System/CRegistryStore.h"
#include "Platform/System/CRegistryValue.h"

#include <QByteArray>

#include <climits>

// The conversion also leaves m_clRegistry pointing at the id's root and key. Each operation
// therefore converts first; without that it would act on the key of whichever id came before.
bool CKestrumRegistry::fConvert(ERegistryNameId eId, QString& clStrName)
{
    clStrName = cStrConvert(eId);
    return !clStrName.isEmpty();
}

// Root and key are taken from m_clRegistry as the last conversion left them, so fConvert must have
// run for the same id. The value is queried only when the key has opened.
bool CKestrumRegistry::fQueryStored(const QString& clStrName, CRegistryValue& clValue)
{
    CRegistryStore clStore(m_clRegistry.REG_hGetRoot());
    QString clStrKey;
    m_clRegistry.BuildServiceKey(QString(), clStrKey, INT_MAX);
    return clStore.lOpenKey(clStrKey) == ERROR_SUCCESS
        && clStore.lQueryValue(clStrKey, clStrName, clValue) == ERROR_SUCCESS;
}

// Only a REG_SZ value is checked for emptiness; a binary value of length 0 exists. If the second
// query fails, the answer of the first check stands and the value counts as present.
bool CKestrumRegistry::fExists(ERegistryNameId eId)
{
    QString clStrName;
    if (!fConvert(eId, clStrName) || !m_clRegistry.REG_fValueExists(nullptr, clStrName))
        return false;
    // A text is stored with its terminating zero; an empty one still counts
    // as absent, as a text written without its zero would.
    CRegistryValue clValue;
    return !(fQueryStored(clStrName, clValue) && clValue.ulGetType() == REG_SZ && clValue.cStrGetText().isEmpty());
}

void CKestrumRegistry::vCreateKey(ERegistryNameId eId)
{
    QString clStrName;
    if (fConvert(eId, clStrName))
        m_clRegistry.REG_vCreateKey(clStrName);
}

void CKestrumRegistry::vDeleteKey(ERegistryNameId eId)
{
    QString clStrName;
    if (fConvert(eId, clStrName))
        m_clRegistry.REG_vDeleteKey(clStrName);
}

// An invalid id returns before the type is looked at, so an unknown type is reported only for a
// valid id, and nothing is written in either case.
void CKestrumRegistry::vCreateValue(ERegistryNameId eId, std::uint32_t ulRegistryType)
{
    QString clStrName;
    if (!fConvert(eId, clStrName))
        return;
    switch (ulRegistryType) {
    case REG_SZ:
        m_clRegistry.REG_vSetString(clStrName, QString(), 0);
        break;
    case REG_BINARY:
        m_clRegistry.REG_vSetBinary(clStrName, nullptr, 0);
        break;
    case REG_DWORD:
        m_clRegistry.REG_vSetDWord(clStrName, 0);
        break;
    default:
        KESTRUM_UNDEFINED_STATE();
        break;
    }
}

// The entry in the cache of CDefaultSettings stays, but its reads check existence first and so
// answer as for a missing value.
void CKestrumRegistry::vDeleteValue(ERegistryNameId eId)
{
    QString clStrName;
    if (fConvert(eId, clStrName))
        m_clRegistry.REG_vDeleteValue(clStrName);
}

// A negative length becomes 0 before the cast; as a 32-bit unsigned number, -1 would otherwise ask
// for 4294967295 bytes.
void CKestrumRegistry::vWriteBinary(ERegistryNameId eId, const void* pvData, int iLength)
{
    QString clStrName;
    if (fConvert(eId, clStrName))
        m_clRegistry.REG_vSetBinary(clStrName, pvData, static_cast<unsigned long>(qMax(iLength, 0)));
}

void CKestrumRegistry::vWriteDWord(ERegistryNameId eId, std::uint32_t dwValue)
{
    QString clStrName;
    if (fConvert(eId, clStrName))
        m_clRegistry.REG_vSetDWord(clStrName, dwValue);
}

void CKestrumRegistry::vWriteString(ERegistryNameId eId, const QString& clStrText)
{
    QString clStrName;
    // The length without the terminating zero.
    if (fConvert(eId, clStrName))
        m_clRegistry.REG_vSetString(clStrName, clStrText, static_cast<unsigned long>(clStrText.size()));
}

// With a null buffer the size comes from the stored value's image. Otherwise ulSize goes in as the
// room in the buffer and comes back as the size of the value, which is the result.
int CKestrumRegistry::iReadBinary(ERegistryNameId eId, void* pvBuffer, int iLength)
{
    QString clStrName;
    if (!fConvert(eId, clStrName))
        return 0;
    if (!pvBuffer) {
        CRegistryValue clValue;
        return fQueryStored(clStrName, clValue) ? int(clValue.baGetImage().size()) : 0;
    }
    unsigned long ulSize = static_cast<unsigned long>(qMax(iLength, 0));
    m_clRegistry.REG_vQueryBinary(clStrName, pvBuffer, ulSize);
    return int(ulSize);
}

QString CKestrumRegistry::cStrReadString(ERegistryNameId eId)
{
    QString clStrName;
    QString clStrText;
    if (!fConvert(eId, clStrName))
        return clStrText;
    // Settings texts (scripts, currency lists) have no length limit.
    unsigned long ulSize = ULONG_MAX;
    m_clRegistry.REG_vQueryString(clStrName, clStrText, ulSize);
    return clStrText;
}

// The 0 can mean an invalid id, a missing value or a stored 0. A caller that wants the default has
// to ask fExists first, as CDefaultSettings does.
std::uint32_t CKestrumRegistry::dwReadDWord(ERegistryNameId eId)
{
    QString clStrName;
    return fConvert(eId, clStrName) ? m_clRegistry.REG_dwQueryDWord(clStrName) : 0;
}

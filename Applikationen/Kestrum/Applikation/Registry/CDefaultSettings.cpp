// The settings cache: when a read answers from it, from the registry or with
// the id's default, and how writes pass through it to the registry.
#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"

#include "Exception/CheckReport.h"
#include "Platform/System/CCodePage.h"

#include <cstring>

namespace {

// The four bytes keep the machine's own byte order, the same order in which dwReadDWord copies
// them back into a number.
QByteArray baDWordBytes(std::uint32_t dwValue)
{
    QByteArray baBytes(sizeof(dwValue), '\0');
    std::memcpy(baBytes.data(), &dwValue, sizeof(dwValue));
    return baBytes;
}

} // namespace

// A text entry is converted on each call, so a DWORD or binary read of a cached text works on its
// ANSI bytes and their count, not on its characters.
QByteArray CDefaultSettings::CCacheEntry::baCopySource() const
{
    return fText ? CCodePage::baToAnsi(clStrText) : baBytes;
}

// The pointer leads into the map itself. Adding other ids leaves it valid, but caching the same id
// again changes the entry it points to.
const CDefaultSettings::CCacheEntry* CDefaultSettings::pclCached(ERegistryNameId eId) const
{
    const auto it = m_mapCache.find(eId);
    return it == m_mapCache.end() ? nullptr : &it->second;
}

// An entry holds one form at a time: the other form is cleared, so the last write or read decides
// how the id is kept.
void CDefaultSettings::vCacheBytes(ERegistryNameId eId, const QByteArray& baBytes)
{
    CCacheEntry& clEntry = m_mapCache[eId];
    clEntry.fText = false;
    clEntry.baBytes = baBytes;
    clEntry.clStrText.clear();
}

void CDefaultSettings::vCacheText(ERegistryNameId eId, const QString& clStrText)
{
    CCacheEntry& clEntry = m_mapCache[eId];
    clEntry.fText = true;
    clEntry.clStrText = clStrText;
    clEntry.baBytes.clear();
}

// The bytes are copied, so the caller's buffer may go afterwards. A null pointer or a negative
// length caches an empty value; without the lower bound of 0, QByteArray would take a negative
// length as a request to search for a terminating zero.
void CDefaultSettings::vWriteBinary(ERegistryNameId eId, const void* pvData, int iLength)
{
    // The cache changes first: a failing registry write leaves it changed.
    vCacheBytes(eId, QByteArray(static_cast<const char*>(pvData), pvData ? qMax(iLength, 0) : 0));
    m_clRegistry.vWriteBinary(eId, pvData, iLength);
}

void CDefaultSettings::vWriteString(ERegistryNameId eId, const QString& clStrText)
{
    vCacheText(eId, clStrText);
    m_clRegistry.vWriteString(eId, clStrText);
}

void CDefaultSettings::vWriteDWord(ERegistryNameId eId, std::uint32_t dwValue)
{
    vCacheBytes(eId, baDWordBytes(dwValue));
    m_clRegistry.vWriteDWord(eId, dwValue);
}

// The registry is asked for existence even when the id is cached, so a value deleted there answers
// with its default and not with the old cached number.
std::uint32_t CDefaultSettings::dwReadDWord(ERegistryNameId eId)
{
    // The existence check converts the id and so sets its defaults.
    if (!m_clRegistry.fExists(eId))
        return m_clRegistry.dwGetLastDefault();
    if (const CCacheEntry* pclEntry = pclCached(eId)) {
        const QByteArray baSource = pclEntry->baCopySource();
        std::uint32_t dwAktValue = 0;
        const int iCopied = int(qMin<qsizetype>(baSource.size(), sizeof(dwAktValue)));
        // A shorter entry fills only the first bytes and the rest stays 0. The cached text "12"
        // gives the bytes 31 and 32, on a little-endian machine the number 12849, and the missing
        // two bytes are reported.
        std::memcpy(&dwAktValue, baSource.constData(), size_t(iCopied));
        if (iCopied != int(sizeof(dwAktValue)))
            vReportFailedCondition(
                "sizeof ( dwAktValue ) == iCopyMapDataToDestination ( pvDataInMap, (PVOID)&dwAktValue, sizeof ( dwAktValue ) )",
                __FILE__, __LINE__, true);
        return dwAktValue;
    }
    const std::uint32_t dwValue = m_clRegistry.dwReadDWord(eId);
    vCacheBytes(eId, baDWordBytes(dwValue));
    return dwValue;
}

QString CDefaultSettings::cStrReadString(ERegistryNameId eId)
{
    if (!m_clRegistry.fExists(eId))
        return m_clRegistry.cStrGetLastDefault();
    if (const CCacheEntry* pclEntry = pclCached(eId))
        return pclEntry->fText ? pclEntry->clStrText : CCodePage::clStrFromAnsi(pclEntry->baBytes);
    QString clStrText = m_clRegistry.cStrReadString(eId);
    // The read has converted the same id again, so the last default is still this id's. The
    // default is cached too and answers later reads as long as the value exists.
    if (clStrText.isEmpty())
        clStrText = m_clRegistry.cStrGetLastDefault();
    vCacheText(eId, clStrText);
    return clStrText;
}

int CDefaultSettings::iReadBinary(ERegistryNameId eId, void* pvBuffer, int iLength)
{
    if (!m_clRegistry.fExists(eId))
        return 0;
    if (const CCacheEntry* pclEntry = pclCached(eId)) {
        const QByteArray baSource = pclEntry->baCopySource();
        const int iCopied = int(qMin<qsizetype>(qMax(iLength, 0), baSource.size()));
        if (pvBuffer && iCopied > 0)
            std::memcpy(pvBuffer, baSource.constData(), size_t(iCopied));
        return pvBuffer ? iCopied : 0;
    }
    // A size query brings no bytes and therefore caches nothing; the next read goes to the
    // registry again.
    const int iResult = m_clRegistry.iReadBinary(eId, pvBuffer, iLength);
    // Only the value's own bytes are kept, never the rest of a larger buffer.
    if (iResult > 0 && iResult <= iLength && pvBuffer)
        vCacheBytes(eId, QByteArray(static_cast<const char*>(pvBuffer), iResult));
    return iResult;
}

// Registry access over the registry store. The store is asked afresh for every
// operation, so no key stays open between calls and a change by another
// program is seen by the next call.
#include "BasicTools/CRegistry.h"

#include "Exception/CGetLastErrorException.h"
#include "Exception/CheckReport.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CRegistryStore.h"

#include <cstring>

namespace {

// The longest text REG_cStrGetString reads, with its terminating zero.
constexpr unsigned long s_ulStringBuffer = 512;
// The room BuildConfigKey gives the service key.
constexpr int s_iServiceKeyBuffer = 260;
// How many bytes of a binary value a write error shows.
constexpr int s_iDumpBytes = 20;

// The framework's path join, with the registry's separator: "\" before the
// name unless the path already ends in a separator; an empty path gives "\name".
QString cStrAppendKeyPath(const QString& clStrPath, const QString& clStrName)
{
    // A trailing "/" counts as a separator too: "A/" and "B" give "A/B", while "A" and "B" give
    // "A\B". The separator is only looked for on the path, so a name that itself begins with "\"
    // would end up with two.
    if (!clStrPath.isEmpty() && (clStrPath.endsWith(u'\\') || clStrPath.endsWith(u'/')))
        return clStrPath + clStrName;
    return clStrPath + u'\\' + clStrName;
}

// Common exit for failures in this file. The thrown error carries the result code and the system
// text, and wraps an inner exception that holds the caller's message and position. Being noreturn,
// it lets callers go on without a return after it.
[[noreturn]] void vRaise(long lCode, const QString& clStrSystemText, const QString& clStrMessage, const CExceptionPosition& clPosition)
{
    CGetLastErrorException clError(std::make_unique<CPellmoorException>(clStrMessage, clPosition), static_cast<unsigned long>(lCode));
    // Registry result codes are not errno values: the store's text says what they mean.
    clError.vSetMessage(clStrSystemText);
    throw clError;
}

// "%02xh, '%c' " for each of the first bytes; characters below "!" as a blank.
QString cStrDump(const void* pvData, unsigned long ulByteCount)
{
    const auto* pucData = static_cast<const unsigned char*>(pvData);
    QString clStrDump;
    // Stops at whichever comes first, the end of the data or the display limit, so a null pointer
    // is never touched when the count is 0. The byte 41 hex becomes "41h, 'A' ".
    for (unsigned long i = 0; i < ulByteCount && i < static_cast<unsigned long>(s_iDumpBytes); ++i) {
        const QChar c = pucData[i] < '!' ? QChar(u' ') : CCodePage::cFromAnsi(pucData[i]);
        clStrDump += QStringLiteral("%1h, '").arg(pucData[i], 2, 16, QChar(u'0')) + c + QStringLiteral("' ");
    }
    return clStrDump;
}

} // namespace

// The base key stays empty until REG_vSetKey is called; until then a part passed to a method is
// itself the full path below HKEY_CURRENT_USER.
CRegistry::CRegistry()
    : m_hRoot(HKEY_CURRENT_USER)
{
}

// The handle is stored as given; the test for a kept root is made in REG_fSetRoot alone.
CRegistry::CRegistry(HKEY hRoot)
    : m_hRoot(hRoot)
{
}

bool CRegistry::REG_fSetRoot(HKEY hRoot)
{
    if (!CRegistryStore::fIsKeptRoot(hRoot))
        return false;
    m_hRoot = hRoot;
    return true;
}

bool CRegistry::BuildServiceKey(const QString& clStrSuffix, QString& clStrOut, int iSize) const
{
    // Reaching iSize already fails, which leaves room for a terminating zero: with iSize 260 the
    // joined text may have at most 259 characters. On failure clStrOut keeps its former content.
    if (m_clStrBaseKey.size() + clStrSuffix.size() >= iSize)
        return false;
    clStrOut = m_clStrBaseKey + clStrSuffix;
    return true;
}

bool CRegistry::BuildConfigKey(const QString& clStrSuffix, const QString& clStrName, QString& clStrOut, int iSize) const
{
    QString clStrServiceKey;
    // The 1 stands for the separator and is counted even when the service key already ends in one.
    // A service key of 10 characters and a name of 5 make 16, so iSize must be at least 17. The
    // service key must also pass its own limit first, whatever iSize is.
    if (!BuildServiceKey(clStrSuffix, clStrServiceKey, s_iServiceKeyBuffer)
        || clStrServiceKey.size() + clStrName.size() + 1 >= iSize)
        return false;
    clStrOut = cStrAppendKeyPath(clStrServiceKey, clStrName);
    return true;
}

QString CRegistry::cStrFullKey(const QString& clStrPart) const
{
    // Null and empty differ here: QString() means no part and gives the base key itself, while an
    // empty but non-null part is joined, turning "A" into "A\". The overloads without a part rely
    // on this by passing QString().
    if (clStrPart.isNull())
        return m_clStrBaseKey;
    // With an empty base key the part alone is the key (never "\part").
    return m_clStrBaseKey.isEmpty() ? clStrPart : cStrAppendKeyPath(m_clStrBaseKey, clStrPart);
}

// Takes the full path below the root; the base key is not put in front, so callers inside the
// class pass the result of cStrFullKey.
void CRegistry::REG_vCreateKey(const QString& clStrKeyPath)
{
    CRegistryStore clStore(m_hRoot);
    if (const long lResult = clStore.lCreateKey(clStrKeyPath); lResult != ERROR_SUCCESS)
        vRaise(lResult, clStore.cStrGetErrorText(), QStringLiteral("Key = %1").arg(clStrKeyPath), BORVANE_POSITION);
}

// The common path of all operations except key creation and the existence test. If the open fails,
// fnCall is not run, so whatever it captures stays unchanged. One store object serves both steps
// because the error text is read from it afterwards.
void CRegistry::vOpenAndCall(const QString& clStrKeyPath, const std::function<long(CRegistryStore&)>& fnCall,
                             bool fReportFailedCall, const QString& clStrMessage)
{
    CRegistryStore clStore(m_hRoot);
    long lResult = clStore.lOpenKey(clStrKeyPath);
    if (lResult == ERROR_SUCCESS) {
        lResult = fnCall(clStore);
        // Only a failed call is reported this way; a failed open goes straight to the exception.
        // Reads and writes pass true, deletions and subkey listings pass false.
        if (lResult != ERROR_SUCCESS && fReportFailedCall)
            PELLMOOR_UNDEFINED_STATE();
    }
    if (lResult != ERROR_SUCCESS) {
        // ERROR_MORE_DATA is found here, not by the store.
        const QString clStrText = lResult == ERROR_MORE_DATA ? CRegistryStore::cStrGetResultText(lResult) : clStore.cStrGetErrorText();
        vRaise(lResult, clStrText, clStrMessage, BORVANE_POSITION);
    }
}

// The lambda captures by reference, which is fine because vOpenAndCall runs it before returning.
void CRegistry::vDeleteKey(const QString& clStrKeyPath, const QString& clStrSubKey)
{
    vOpenAndCall(clStrKeyPath, [&](CRegistryStore& clStore) { return clStore.lDeleteKey(clStrKeyPath, clStrSubKey); }, false,
                 QStringLiteral("Key = %1\r\nSubkey = %2").arg(clStrKeyPath, clStrSubKey));
}

void CRegistry::REG_vDeleteKey(const QString& clStrSubKey)
{
    vDeleteKey(m_clStrBaseKey, clStrSubKey);
}

void CRegistry::REG_vDeleteKeyIn(const QString& clStrPart, const QString& clStrSubKey)
{
    vDeleteKey(cStrFullKey(clStrPart), clStrSubKey);
}

// There is no existence test first, unlike in the reading methods, so an error code from the store
// for the deletion reaches the caller as an exception.
void CRegistry::vDeleteValue(const QString& clStrKeyPath, const QString& clStrName)
{
    vOpenAndCall(clStrKeyPath, [&](CRegistryStore& clStore) { return clStore.lDeleteValue(clStrKeyPath, clStrName); }, false,
                 QStringLiteral("Key = %1\r\nItemname = %2").arg(clStrKeyPath, clStrName));
}

void CRegistry::REG_vDeleteValue(const QString& clStrName)
{
    vDeleteValue(m_clStrBaseKey, clStrName);
}

void CRegistry::REG_vDeleteValue(const QString& clStrPart, const QString& clStrName)
{
    vDeleteValue(cStrFullKey(clStrPart), clStrName);
}

void CRegistry::vSetValue(const QString& clStrKeyPath, const QString& clStrName, const CRegistryValue& clValue,
                          const QString& clStrMessage)
{
    // The key must exist before vOpenAndCall can open it. If creation fails, the exception names
    // only the key, not the value. If the write fails afterwards, the created key remains.
    REG_vCreateKey(clStrKeyPath);
    vOpenAndCall(clStrKeyPath, [&](CRegistryStore& clStore) { return clStore.lSetValue(clStrKeyPath, clStrName, clValue); }, true,
                 clStrMessage);
}

void CRegistry::REG_vSetString(const QString& clStrName, const QString& clStrText, unsigned long ulByteCount)
{
    REG_vSetStringIn(QString(), clStrName, clStrText, ulByteCount);
}

void CRegistry::REG_vSetStringIn(const QString& clStrPart, const QString& clStrName, const QString& clStrText, unsigned long ulByteCount)
{
    const QString clStrKey = cStrFullKey(clStrPart);
    // All texts go into one arg call, which replaces the markers in a single pass, so a "%1"
    // inside the value is shown as it is. The message holds the uncut text and the requested
    // count.
    const QString clStrMessage = QStringLiteral("Schlüssel = %1\r\nName = %2\r\nWert = %3\r\nLänge = %4")
                                     .arg(clStrKey, clStrName, clStrText, QString::number(ulByteCount));
    // The terminating zero is not part of the QString, so the count is capped at the text's
    // length: "abc" with 4 is written whole, with 2 it becomes "ab".
    const qsizetype iLength = static_cast<qsizetype>(qMin<unsigned long>(ulByteCount, static_cast<unsigned long>(clStrText.size())));
    vSetValue(clStrKey, clStrName, CRegistryValue::clString(clStrText.left(iLength)), clStrMessage);
}

void CRegistry::REG_vSetDWord(const QString& clStrName, std::uint32_t dwValue)
{
    REG_vSetDWord(QString(), clStrName, dwValue);
}

void CRegistry::REG_vSetDWord(const QString& clStrPart, const QString& clStrName, std::uint32_t dwValue)
{
    // The value 0xFFFFFFFF appears in the message as -1, but is stored unchanged as an unsigned
    // number.
    const QString clStrKey = cStrFullKey(clStrPart);
    // The number is shown as the signed value "%d" makes of it.
    const QString clStrMessage = QStringLiteral("Schlüssel = %1\r\nName = %2\r\nWert = %3")
                                     .arg(clStrKey, clStrName, QString::number(static_cast<std::int32_t>(dwValue)));
    vSetValue(clStrKey, clStrName, CRegistryValue::clDWord(dwValue), clStrMessage);
}

void CRegistry::REG_vSetBinary(const QString& clStrName, const void* pvData, unsigned long ulByteCount)
{
    REG_vSetBinary(QString(), clStrName, pvData, ulByteCount);
}

// pvData must point to at least ulByteCount readable bytes. They are copied into a QByteArray
// before the write, so the caller's buffer is not needed after the return.
void CRegistry::REG_vSetBinary(const QString& clStrPart, const QString& clStrName, const void* pvData, unsigned long ulByteCount)
{
    const QString clStrKey = cStrFullKey(clStrPart);
    const QString clStrMessage = QStringLiteral("Schlüssel = %1\r\nName = %2\r\nWert:\r\n%3\r\nLänge = %4")
                                     .arg(clStrKey, clStrName, cStrDump(pvData, ulByteCount), QString::number(ulByteCount));
    const QByteArray baData(static_cast<const char*>(pvData), static_cast<qsizetype>(ulByteCount));
    vSetValue(clStrKey, clStrName, CRegistryValue::clBinary(baData), clStrMessage);
}

bool CRegistry::REG_fValueExists(const QString* pclStrKeyPath, const QString& clStrName)
{
    const QString& clStrKey = pclStrKeyPath ? *pclStrKeyPath : m_clStrBaseKey;
    CRegistryStore clStore(m_hRoot);
    // A key that cannot be opened, for whatever reason, counts as a missing value, so the reading
    // methods then answer with 0 or nothing instead of raising.
    if (clStore.lOpenKey(clStrKey) != ERROR_SUCCESS)
        return false;
    CRegistryValue clValue;
    // A value that exists with no bytes also gives false, so the readers treat it like a missing
    // one.
    const long lResult = clStore.lQueryValue(clStrKey, clStrName, clValue);
    // A damaged value is there: reading it says what is wrong with it.
    return lResult == ERROR_BADDB || (lResult == ERROR_SUCCESS && !clValue.baGetImage().isEmpty());
}

// All or nothing: a value larger than ulRoom is not cut. The lambda turns it into ERROR_MORE_DATA,
// which vOpenAndCall raises, so 8 bytes with room for 4 give an exception and no data.
QByteArray CRegistry::baQuery(const QString& clStrKeyPath, const QString& clStrName, unsigned long ulRoom)
{
    QByteArray baImage;
    vOpenAndCall(
        clStrKeyPath,
        [&](CRegistryStore& clStore) {
            CRegistryValue clValue;
            const long lResult = clStore.lQueryValue(clStrKeyPath, clStrName, clValue);
            baImage = clValue.baGetImage();
            if (lResult == ERROR_SUCCESS && static_cast<unsigned long>(baImage.size()) > ulRoom)
                return static_cast<long>(ERROR_MORE_DATA);
            return lResult;
        },
        true, QStringLiteral("Schlüssel = %1\r\nName = %2").arg(clStrKeyPath, clStrName));
    return baImage;
}

void CRegistry::REG_vQueryString(const QString& clStrName, QString& clStrBuffer, unsigned long& ulSize)
{
    REG_vQueryString(QString(), clStrName, clStrBuffer, ulSize);
}

void CRegistry::REG_vQueryString(const QString& clStrPart, const QString& clStrName, QString& clStrBuffer, unsigned long& ulSize)
{
    const QString clStrKey = cStrFullKey(clStrPart);
    // The test and the read each open the key anew. If the value disappears in between, baQuery
    // raises instead of the size becoming 0.
    if (!REG_fValueExists(&clStrKey, clStrName)) {
        ulSize = 0;
        return;
    }
    const QByteArray baImage = baQuery(clStrKey, clStrName, ulSize);
    // The buffer holds the text up to its terminating zero, as a C string would.
    clStrBuffer = CCodePage::clStrFromAnsi(baImage.constData(), qstrnlen(baImage.constData(), baImage.size()));
    // Counts all bytes of the value, not just the text before the first zero: the bytes "ab", zero
    // give the text "ab" and the size 3.
    ulSize = static_cast<unsigned long>(baImage.size());
}

QString CRegistry::REG_cStrGetString(const QString& clStrPart, const QString& clStrName)
{
    QString clStrText;
    // On the way in this is the room, zero included; a longer value raises. For a missing value
    // clStrText is left untouched and so comes back empty.
    unsigned long ulSize = s_ulStringBuffer;
    REG_vQueryString(clStrPart, clStrName, clStrText, ulSize);
    return clStrText;
}

std::uint32_t CRegistry::REG_dwQueryDWord(const QString& clStrName)
{
    return REG_dwQueryDWord(QString(), clStrName);
}

std::uint32_t CRegistry::REG_dwQueryDWord(const QString& clStrPart, const QString& clStrName)
{
    const QString clStrKey = cStrFullKey(clStrPart);
    // A stored 0 and a missing value look the same to the caller; REG_fValueExists tells them
    // apart.
    if (!REG_fValueExists(&clStrKey, clStrName))
        return 0;
    // The room of 4 bytes also bounds the loop below, keeping the shift at 24 bits or less.
    const QByteArray baImage = baQuery(clStrKey, clStrName, sizeof(std::uint32_t));
    // A shorter value of another type fills the low bytes; the rest stays 0.
    std::uint32_t dwValue = 0;
    // The lowest byte comes first: 10 27 00 00 in hex gives 0x2710, which is 10000. The cast to
    // unsigned char keeps bytes from 80 hex upwards from being sign-extended into the higher bits.
    for (qsizetype i = 0; i < baImage.size(); ++i)
        dwValue |= static_cast<std::uint32_t>(static_cast<unsigned char>(baImage[i])) << (8 * i);
    return dwValue;
}

void CRegistry::REG_vQueryBinary(const QString& clStrName, void* pvBuffer, unsigned long& ulSize)
{
    REG_vQueryBinary(QString(), clStrName, pvBuffer, ulSize);
}

void CRegistry::REG_vQueryBinary(const QString& clStrPart, const QString& clStrName, void* pvBuffer, unsigned long& ulSize)
{
    const QString clStrKey = cStrFullKey(clStrPart);
    if (!REG_fValueExists(&clStrKey, clStrName)) {
        ulSize = 0;
        return;
    }
    // baQuery raises when the value exceeds ulSize, so the copy below fits a buffer of the size
    // the caller stated. After an exception neither the buffer nor ulSize has changed.
    const QByteArray baImage = baQuery(clStrKey, clStrName, ulSize);
    // The value may have become empty since the existence test; then nothing is copied and the
    // size becomes 0.
    if (!baImage.isEmpty())
        std::memcpy(pvBuffer, baImage.constData(), static_cast<size_t>(baImage.size()));
    ulSize = static_cast<unsigned long>(baImage.size());
}

// The list is not cleared here, so a caller who reuses one keeps its earlier entries.
void CRegistry::vQuerySubKeys(const QString& clStrKeyPath, QStringList& aclNames)
{
    vOpenAndCall(clStrKeyPath, [&](CRegistryStore& clStore) { return clStore.lQuerySubKeys(clStrKeyPath, aclNames); }, false,
                 QStringLiteral("Schlüssel = %1").arg(clStrKeyPath));
}

void CRegistry::REG_vQuerySubKeys(QStringList& aclNames)
{
    vQuerySubKeys(m_clStrBaseKey, aclNames);
}

void CRegistry::REG_vQuerySubKeys(const QString& clStrPart, QStringList& aclNames)
{
    vQuerySubKeys(cStrFullKey(clStrPart), aclNames);
}

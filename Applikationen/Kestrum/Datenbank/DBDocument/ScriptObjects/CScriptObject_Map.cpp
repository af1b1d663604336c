// The Map script object: a case-sensitive text map and its compressed text form.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Map.h"

#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/ScriptConvert.h"
#include "Platform/System/CCodePage.h"

#include <zlib.h>

#include <vector>

namespace ScriptObjects {

namespace {

// Keeps a script's key and value texts in the order they were added and can pack them all into one
// printable text. m_aclEntries holds the pairs, and m_clPositions gives the index of each key in
// it; Add, Remove and RemoveAll must change both together, since Get reads an entry through its
// stored position. Calls arrive by member id in vInvoke. AsCompressedString joins the pairs,
// compresses them and passes the bytes to cStrMapSymbols.
enum EMapMember { MapAdd, MapExists, MapAsCompressedString, MapRemove, MapRemoveAll, MapGetCount, MapGetKeyAt, MapGetValueAt, MapGet };

// Same order as EMapMember, because vInvoke casts the position of the name to that enum.
const CScriptMemberTable s_clMapMembers{"Add", "Exists", "AsCompressedString", "Remove", "RemoveAll",
                                        "GetCount", "GetKeyAt", "GetValueAt", "Get"};

// The 64 symbols of the printable form: the standard base64 alphabet.
constexpr char s_szMapSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr long s_lMapErrorCode = 65535;
const QChar s_cMapSeparator(0xA1);

// Three bytes b0, b1, b2 form v = b0 + 256 b1 + 65536 b2, written as the
// symbols of v mod 64, v / 64 mod 64, v / 4096 mod 64 and v / 262144 mod 64;
// the last group is filled up with zero bytes, no fill symbol follows.
QString cStrMapSymbols(const unsigned char* pbBytes, size_t uCount)
{
    QString clStrResult;
    clStrResult.reserve(qsizetype((uCount + 2) / 3 * 4));
    // The low bits come first, so despite the alphabet this is not standard base64: bytes 1, 2, 3
    // give v = 197121 and "BIwA", where base64 has "AQID". A single last byte 255 gives "/DAA".
    // The fill bytes do no harm to a zlib stream, which marks its own end.
    for (size_t u = 0; u < uCount; u += 3) {
        uint32_t v = pbBytes[u];
        if (u + 1 < uCount)
            v |= uint32_t(pbBytes[u + 1]) << 8;
        if (u + 2 < uCount)
            v |= uint32_t(pbBytes[u + 2]) << 16;
        for (int i = 0; i < 4; ++i, v >>= 6)
            clStrResult += QLatin1Char(s_szMapSymbols[v & 63]);
    }
    return clStrResult;
}

} // namespace

int CScriptObject_Map::iGetMemberId(const QString& clStrName)
{
    return s_clMapMembers.iFind(clStrName);
}

void CScriptObject_Map::vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    vRequireGet(eKind);
    const auto cStrArg = [&](int i) { return ScriptConvert::cStrOf(rArgument(rArgs, i)); };
    switch (EMapMember(iMemberId)) {
    case MapAdd: {
        // Read into a local so that the key is converted before the value, whatever order C++
        // picks for the arguments of Add.
        const QString clStrKey = cStrArg(0);
        rResult = CScriptValue::clBoolean(Add(clStrKey, cStrArg(1)));
        return;
    }
    case MapExists:
        rResult = CScriptValue::clBoolean(Exists(cStrArg(0)));
        return;
    case MapAsCompressedString:
        rResult = CScriptValue::clString(AsCompressedString());
        return;
    case MapRemove:
        rResult = CScriptValue::clBoolean(Remove(cStrArg(0)));
        return;
    case MapRemoveAll:
        RemoveAll();
        return;
    case MapGetCount:
        rResult = CScriptValue::clLong(int32_t(GetCount()));
        return;
    case MapGetKeyAt:
        rResult = CScriptValue::clString(GetKeyAt(ScriptConvert::lOf(rArgument(rArgs, 0))));
        return;
    case MapGetValueAt:
        rResult = CScriptValue::clString(GetValueAt(ScriptConvert::lOf(rArgument(rArgs, 0))));
        return;
    case MapGet:
        rResult = CScriptValue::clString(Get(cStrArg(0)));
        return;
    }
    CScriptObject::vInvoke(iMemberId, eKind, rArgs, rResult);
}

bool CScriptObject_Map::Add(const QString& clStrKey, const QString& clStrValue)
{
    // A key already there keeps its value and its place; the script sees False.
    if (m_clPositions.contains(clStrKey))
        return false;
    // The size before the append is the index the new entry gets, so this line must stay ahead of
    // emplace_back.
    m_clPositions.insert(clStrKey, m_aclEntries.size());
    m_aclEntries.emplace_back(clStrKey, clStrValue);
    return true;
}

bool CScriptObject_Map::Exists(const QString& clStrKey) const
{
    return m_clPositions.contains(clStrKey);
}

QString CScriptObject_Map::AsCompressedString() const
{
    // One separator leads and one follows each key and each value. With "|" for the separator, a=1
    // and b=2 give "|a|1|b|2|", and an empty map gives "|".
    QString clStrText(s_cMapSeparator);
    for (const auto& [clStrKey, clStrValue] : m_aclEntries)
        clStrText += clStrKey + s_cMapSeparator + clStrValue + s_cMapSeparator;
    const QByteArray baText = CCodePage::baToAnsi(clStrText);
    const uLong uLength = uLong(baText.size());
    // Data that cannot be compressed comes out slightly longer than it went in, so the buffer is
    // larger than the input: 5000 bytes get 5019. compress2 takes this variable as the capacity
    // and returns the used length in it, which is what gets encoded below.
    uLongf uCompressed = uLength + uLength / 1000 + 14;
    std::vector<unsigned char> abCompressed;
    try {
        abCompressed.assign(uCompressed, 0);
    } catch (const std::bad_alloc&) {
        vThrowDispatchError(s_lMapErrorCode, QStringLiteral("Fehler bei Ausführung der Map-Methode AsCompressedString()"));
    }
    if (compress2(abCompressed.data(), &uCompressed, reinterpret_cast<const Bytef*>(baText.constData()), uLength, 9) != Z_OK)
        vThrowDispatchError(s_lMapErrorCode, QStringLiteral("Fehler bei Ausführung der Map-Methode AsCompressedString()"));
    return cStrMapSymbols(abCompressed.data(), uCompressed);
}

bool CScriptObject_Map::Remove(const QString& clStrKey)
{
    const auto it = m_clPositions.constFind(clStrKey);
    if (it == m_clPositions.cend())
        return false;
    // Copied out first, as the erase invalidates the iterator.
    const size_t uPosition = it.value();
    m_clPositions.erase(it);
    m_aclEntries.erase(m_aclEntries.begin() + std::ptrdiff_t(uPosition));
    // Entries behind the gap have moved down by one. Removing position 1 of 4 turns positions 2
    // and 3 into 1 and 2, so a script that deletes while counting upwards skips entries.
    for (size_t u = uPosition; u < m_aclEntries.size(); ++u)
        m_clPositions[m_aclEntries[u].first] = u;
    return true;
}

void CScriptObject_Map::RemoveAll()
{
    m_aclEntries.clear();
    m_clPositions.clear();
}

long CScriptObject_Map::GetCount() const
{
    return long(m_aclEntries.size());
}

const std::pair<QString, QString>* CScriptObject_Map::pclAt(long lIndex) const
{
    // Indexes run from 0 to GetCount() - 1. The returned pointer goes into the vector and holds
    // only until the map is next changed.
    if (lIndex < 0 || lIndex >= GetCount())
        return nullptr;
    return &m_aclEntries[size_t(lIndex)];
}

QString CScriptObject_Map::GetKeyAt(long lIndex) const
{
    // A negative index quietly gives an empty text, while one past the end raises an error.
    // GetValueAt keeps the same rule.
    if (lIndex < 0)
        return QString();
    const auto* pclEntry = pclAt(lIndex);
    if (!pclEntry)
        vThrowDispatchError(s_lMapErrorCode, QStringLiteral("Fehler bei Ausführung der Map-Methode GetKeyAt(\"%1\")").arg(lIndex));
    return pclEntry->first;
}

QString CScriptObject_Map::GetValueAt(long lIndex) const
{
    if (lIndex < 0)
        return QString();
    const auto* pclEntry = pclAt(lIndex);
    if (!pclEntry)
        vThrowDispatchError(s_lMapErrorCode, QStringLiteral("Fehler bei Ausführung der Map-Methode GetValueAt(\"%1\")").arg(lIndex));
    return pclEntry->second;
}

QString CScriptObject_Map::Get(const QString& clStrKey) const
{
    const auto it = m_clPositions.constFind(clStrKey);
    // A missing key is an error here, not an empty text, so a script that is unsure asks Exists
    // first.
    if (it == m_clPositions.cend())
        vThrowDispatchError(s_lMapErrorCode, QStringLiteral("Fehler bei Ausführung der Map-Methode Get(\"%1\")").arg(clStrKey));
    return m_aclEntries[it.value()].second;
}

} // namespace ScriptObjects

// Members of Scripting.Dictionary.
#include "Platform/Script/CScriptDictionary.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptClass.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/ScriptConvert.h"

namespace {

// Keeps key and item pairs in a vector, which gives the insertion order, beside a hash from a text
// form of each key to its position there. A script's member name becomes one of these ids through
// iFindMember, and vInvoke carries out the member. Lookups go through cStrKeyOf, which decides
// when two keys are equal. Whatever shifts positions or changes a stored key must rebuild the
// hash, or it would point to the wrong entries.
struct EDictionaryMember {
    enum : int { Add, Exists, Items, Keys, Remove, RemoveAll, Count, Item, Key, CompareMode };
};

// The names stand in the order of the enumerators above. vInvoke switches on the id found here, so
// a new member needs the same place in both.
const CScriptMemberTable g_clDictionaryMembers = {"Add", "Exists", "Items", "Keys", "Remove", "RemoveAll", "Count", "Item", "Key", "CompareMode"};

void vArgCount(const CScriptArgs& rArgs, int iCount)
{
    if (rArgs.iCount() != iCount)
        throw CScriptError(450);
}

} // namespace

CScriptDictionary::CScriptDictionary(std::shared_ptr<CScriptEngineToken> pclToken) : m_pclToken(std::move(pclToken))
{
    // The engine walks this registry when it clears its state and calls vBreakCycles on what is
    // still alive. Sharing ownership of the token keeps the registry valid for the destructor,
    // even after the engine is gone.
    m_pclToken->m_aLive.insert(this);
}

CScriptDictionary::~CScriptDictionary()
{
    m_pclToken->m_aLive.erase(this);
}

void CScriptDictionary::vBreakCycles()
{
    // Dropping the entries releases the references they hold, so a dictionary that contains itself
    // can reach a count of zero.
    m_aEntries.clear();
    m_hIndex.clear();
}

int CScriptDictionary::iFindMember(const QString& clStrName)
{
    return g_clDictionaryMembers.iFind(clStrName);
}

const void* CScriptDictionary::pvMemberKey() const
{
    return &g_clDictionaryMembers;
}

int CScriptDictionary::iDefaultMember()
{
    return EDictionaryMember::Item;
}

// The first letter keeps the subtypes apart, so the string "1" ("s1") and the number 1 ("n1") are
// different keys. Numbers of different subtypes with the same value share one key. Seventeen
// digits tell any two doubles apart.
QString CScriptDictionary::cStrKeyOf(const CScriptValue& rKey) const
{
    switch (rKey.eType()) {
    case EScriptType::String:
        return QLatin1Char('s') + (m_iCompareMode == 0 ? rKey.cStrString() : rKey.cStrString().toLower());
    case EScriptType::Object:
        // Objects are compared by identity, so two proxies of one host object are the same key.
        // Nothing gives "o0".
        return QLatin1Char('o') + QString::number(quintptr(rKey.pclObject() ? rKey.pclObject()->pvIdentity() : nullptr), 16);
    case EScriptType::Empty:
        return QStringLiteral("e");
    case EScriptType::Null:
        return QStringLiteral("z");
    case EScriptType::Array:
        throw CScriptError(13);
    case EScriptType::Date:
        return QLatin1Char('d') + QString::number(rKey.dRaw(), 'g', 17);
    default:
        return QLatin1Char('n') + QString::number(rKey.dNumber(), 'g', 17);
    }
}

int CScriptDictionary::iIndexOf(const CScriptValue& rKey) const
{
    return m_hIndex.value(cStrKeyOf(rKey), -1);
}

void CScriptDictionary::vRehash()
{
    // Needed after a removal, which moves later entries down by one, and after a key was replaced.
    m_hIndex.clear();
    for (size_t i = 0; i < m_aEntries.size(); ++i)
        m_hIndex.insert(cStrKeyOf(m_aEntries[i].first), int(i));
}

int CScriptDictionary::iAdd(const CScriptValue& rKey, const CScriptValue& rItem)
{
    // Does not look for duplicates; callers check with iIndexOf first. The key text is made before
    // the entry is stored, so an array as key throws with nothing changed.
    m_hIndex.insert(cStrKeyOf(rKey), int(m_aEntries.size()));
    m_aEntries.emplace_back(rKey, rItem);
    return int(m_aEntries.size()) - 1;
}

void CScriptDictionary::vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    switch (iMember) {
    case EDictionaryMember::Add:
        vArgCount(rArgs, 2);
        if (iIndexOf(rArgs[0]) >= 0)
            throw CScriptError(457);
        iAdd(rArgs[0], rArgs[1]);
        return;
    case EDictionaryMember::Exists:
        vArgCount(rArgs, 1);
        rResult.vSetBoolean(iIndexOf(rArgs[0]) >= 0);
        return;
    case EDictionaryMember::Items:
    case EDictionaryMember::Keys: {
        std::vector<CScriptValue> a;
        for (const auto& r : m_aEntries)
            a.push_back(iMember == EDictionaryMember::Keys ? r.first : r.second);
        // The script receives a new array, so keys added or removed later do not alter it.
        rResult.vSetArray(new CScriptArray(std::move(a)));
        return;
    }
    case EDictionaryMember::Remove: {
        vArgCount(rArgs, 1);
        const int i = iIndexOf(rArgs[0]);
        if (i < 0)
            throw CScriptError(32811);
        m_aEntries.erase(m_aEntries.begin() + i);
        vRehash();
        return;
    }
    case EDictionaryMember::RemoveAll:
        m_aEntries.clear();
        m_hIndex.clear();
        return;
    case EDictionaryMember::Count:
        rResult = CScriptValue::clLong(int32_t(m_aEntries.size()));
        return;
    case EDictionaryMember::Item: {
        if (eKind == EScriptInvoke::Get) {
            vArgCount(rArgs, 1);
            int i = iIndexOf(rArgs[0]);
            // Reading a missing key adds it, as the original does.
            if (i < 0)
                i = iAdd(rArgs[0], CScriptValue());
            rResult = m_aEntries[size_t(i)].second;
            return;
        }
        vArgCount(rArgs, 2);
        const int i = iIndexOf(rArgs[0]);
        if (i < 0)
            iAdd(rArgs[0], rArgs[1]);
        else
            m_aEntries[size_t(i)].second = rArgs[1];
        return;
    }
    case EDictionaryMember::Key: {
        if (eKind == EScriptInvoke::Get)
            throw CScriptError(450);
        vArgCount(rArgs, 2);
        const int i = iIndexOf(rArgs[0]);
        if (i < 0)
            throw CScriptError(32811);
        // Checked before anything is changed, so a refused rename leaves the dictionary as it was.
        // A successful one keeps the item and its place in the order.
        if (iIndexOf(rArgs[1]) >= 0)
            throw CScriptError(457);
        m_aEntries[size_t(i)].first = rArgs[1];
        vRehash();
        return;
    }
    case EDictionaryMember::CompareMode:
        if (eKind == EScriptInvoke::Get) {
            rResult = CScriptValue::clLong(m_iCompareMode);
            return;
        }
        vArgCount(rArgs, 1);
        // The hash holds key texts made under the present mode, so the mode can change only while
        // there are none.
        if (!m_aEntries.empty())
            throw CScriptError(5);
        m_iCompareMode = ScriptConvert::lOf(rArgs[0]);
        return;
    default:
        throw CScriptError(438);
    }
}

bool CScriptDictionary::fEnumerate(std::vector<CScriptValue>& aOut)
{
    // For Each runs over the keys, not the items. They are collected beforehand, so the loop body
    // may add or remove entries.
    for (const auto& r : m_aEntries)
        aOut.push_back(r.first);
    return true;
}

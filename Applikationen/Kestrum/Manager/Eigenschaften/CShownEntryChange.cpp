/*
 * Decides whether pending record changes touch the node on show, so that the caller knows to ask
 * for it again. The loop hands kind, table and id of a notification to fAffects, which branches on
 * the changed table and compares the record's group, type or id with the node. New and changed
 * records are looked up in the shared record sets; deletions are matched against the ids the node
 * or its list already held. Lookup results stay in the object, so it is meant for one decision and
 * not for reuse after the records change.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CShownEntryChange.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Exception/CheckReport.h"

namespace {

// A missing or closed record set and an unknown id give the same empty result. The column is read
// from the record that the search has just made current.
std::optional<long> olFindGroup(CDB* pclSet, const char* pszGroupColumn, long lId)
{
    if (!pclSet || !pclSet->IsOpen() || !pclSet->FindFirstValue(QStringLiteral("ID"), lId))
        return std::nullopt;
    return static_cast<long>(pclSet->GetFieldValue(QString::fromLatin1(pszGroupColumn)).dGetDouble());
}

// An empty result is stored as well, so an id that was not found is not searched for a second
// time.
template <class TValue, class TFind>
const std::optional<TValue>& oclCached(QHash<long, std::optional<TValue>>& clCache, long lId, TFind&& find)
{
    auto it = clCache.find(lId);
    if (it == clCache.end())
        it = clCache.insert(lId, find(lId));
    return *it;
}

} // namespace

std::optional<CShownEntryRecords::CResourceFacts> CShownEntryRecords::oclFindResource(long lId)
{
    CDB* pclSet = m_clAll.m_clDBResource.get();
    if (!pclSet || !pclSet->IsOpen() || !pclSet->FindFirstValue(QStringLiteral("ID"), lId))
        return std::nullopt;
    return CResourceFacts{static_cast<long>(pclSet->GetFieldValue(QStringLiteral("ResourceGroupId")).dGetDouble()),
                          static_cast<long>(pclSet->GetFieldValue(QStringLiteral("Type")).dGetDouble())};
}

std::optional<long> CShownEntryRecords::olFindTemplateGroup(long lId)
{
    return olFindGroup(m_clAll.m_clDBTemplate.get(), "TemplateGroupId", lId);
}

std::optional<long> CShownEntryRecords::olFindCodingGroup(long lId)
{
    return olFindGroup(m_clAll.m_clDBCoding.get(), "CodingGroupId", lId);
}

long CShownEntryRecords::lCountResourceGroups()
{
    CAllPresentationsHandling::CIdList clIds;
    m_clAll.iGetResourceGroups(&clIds, nullptr, nullptr);
    return static_cast<long>(clIds.GetSize());
}

// The id lists are copied into sets for the membership tests, while the node and the record access
// are held by reference and must outlive this object.
CShownEntryChange::CShownEntryChange(const CShownEntry& clShown, CShownEntryRecords& clRecords)
    : m_clShown(clShown),
      m_clRecords(clRecords),
      m_clClientIds(clShown.alClientIds.cbegin(), clShown.alClientIds.cend()),
      m_clListIds(clShown.alListIds.cbegin(), clShown.alListIds.cend())
{
}

bool CShownEntryChange::fIsShownEntryChanged(const CPendingChanges& clChanges)
{
    // A resource node is compared by way of its client resources, so without client ids nothing
    // can affect it. Tables outside this list are never affected.
    switch (m_clShown.lTableId) {
    case DBD_Resource:
        if (m_clShown.alClientIds.isEmpty())
            return false;
        break;
    case DBD_ResourceGroup:
    case DBD_Coding:
    case DBD_CodingGroup:
    case DBD_Template:
    case DBD_TemplateGroup:
        break;
    default:
        return false;
    }
    // The lists are read in step up to the shortest one: sizes 3, 3 and 2 give two notifications
    // and no access past an end.
    const qsizetype iCount = std::min({clChanges.alKinds.size(), clChanges.alTables.size(), clChanges.alIds.size()});
    for (qsizetype i = 0; i < iCount; ++i)
        if (fAffects(clChanges.alKinds.at(i), clChanges.alTables.at(i), clChanges.alIds.at(i)))
            return true;
    return false;
}

bool CShownEntryChange::fIsGroupShown(long lGroupId) const
{
    // A node of all groups while there were none (record id 0, no client
    // ids) lists what any group gets.
    if (m_clShown.alClientIds.isEmpty())
        return m_clShown.lRecordId == 0 || lGroupId == m_clShown.lRecordId;
    return m_clClientIds.contains(lGroupId);
}

bool CShownEntryChange::fGroupChangeAffects(long lKind, long lId) const
{
    // A new group joins a node of all groups; a shown group that changed
    // shows its new name and description.
    if (lKind == KoC_New)
        return m_clShown.lRecordId == 0 || m_clShown.lRecordId == lId;
    return m_clShown.lRecordId == lId || m_clClientIds.contains(lId);
}

const std::optional<CShownEntryRecords::CResourceFacts>& CShownEntryChange::oclResource(long lId)
{
    return oclCached(m_clResources, lId, [this](long l) { return m_clRecords.oclFindResource(l); });
}

// Walks the client resources until one decides. A client that can no longer be found counts as a
// change, and one in another group ends the walk, which relies on the clients of a node sharing a
// group. Without several types the first client stands for the rest: with client types 1 and 3, a
// changed resource of type 3 in the same group counts just when fSeveralTypesShown is set.
bool CShownEntryChange::fResourceOfTypeAffects(const CShownEntryRecords::CResourceFacts& clChanged)
{
    for (const long lClientId : m_clShown.alClientIds) {
        const auto& oclClient = oclResource(lClientId);
        if (!oclClient)
            return true;
        if (oclClient->lGroupId != clChanged.lGroupId)
            return false;
        if (oclClient->lType == clChanged.lType)
            return true;
        if (!m_clShown.fSeveralTypesShown)
            return false;
    }
    return false;
}

bool CShownEntryChange::fAffects(long lKind, long lTable, long lId)
{
    const long lShown = m_clShown.lTableId;
    const bool fNewOrChanged = lKind == KoC_New || lKind == KoC_Modified;
    const bool fDeleted = lKind == KoC_Deleted;
    // Serves the deletions on group nodes: the group of a deleted record is not looked up, so the
    // rows on show tell whether it belonged here.
    const bool fListed = !m_clListIds.isEmpty() && m_clListIds.contains(lId);
    switch (lTable) {
    case DBD_Resource:
        if (fNewOrChanged && (lShown == DBD_ResourceGroup || lShown == DBD_Resource)) {
            const auto& oclChanged = oclResource(lId);
            // A new or changed record that cannot be found fails the check and leaves the node
            // unaffected.
            if (!KESTRUM_CHECK(oclChanged.has_value()))
                return false;
            return lShown == DBD_ResourceGroup ? fIsGroupShown(oclChanged->lGroupId) : fResourceOfTypeAffects(*oclChanged);
        }
        if (fDeleted && lShown == DBD_Resource)
            return m_clClientIds.contains(lId);
        return fDeleted && lShown == DBD_ResourceGroup && fListed;
    case DBD_Template:
        if (lShown != DBD_TemplateGroup)
            return false;
        if (fNewOrChanged) {
            const auto& olGroup = oclCached(m_clGroupsOfTemplates, lId, [this](long l) { return m_clRecords.olFindTemplateGroup(l); });
            return KESTRUM_CHECK(olGroup.has_value()) && fIsGroupShown(*olGroup);
        }
        return fDeleted && fListed;
    case DBD_Coding:
        if (lShown != DBD_CodingGroup)
            return false;
        if (fNewOrChanged) {
            const auto& olGroup = oclCached(m_clGroupsOfCodings, lId, [this](long l) { return m_clRecords.olFindCodingGroup(l); });
            return KESTRUM_CHECK(olGroup.has_value()) && fIsGroupShown(*olGroup);
        }
        return fDeleted && fListed;
    case DBD_TemplateGroup:
    case DBD_CodingGroup:
        return lShown == lTable && fGroupChangeAffects(lKind, lId);
    case DBD_ResourceGroup:
        if (lShown != DBD_ResourceGroup)
            return false;
        if (lKind == KoC_New) {
            if (m_clShown.alClientIds.isEmpty())
                return m_clShown.lRecordId == 0 || m_clShown.lRecordId == lId;
            // A group was added to a node that shows all groups.
            if (!m_olResourceGroupCount)
                m_olResourceGroupCount = m_clRecords.lCountResourceGroups();
            // The new group is already in the record count but not in the node. With 5 groups now,
            // a node of 4 client ids showed all of them before and is affected, while a node of 3
            // ids is a partial choice and is not.
            return m_clShown.alClientIds.size() + 1 == *m_olResourceGroupCount;
        }
        return (lKind == KoC_Modified || fDeleted) && m_clClientIds.contains(lId);
    default:
        return false;
    }
}

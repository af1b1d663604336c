/*
 * Chooses what stands below a resource group by the number of types present, and switches the form
 * as resources come, change or go. The number of child levels marks the form: none, one attached
 * to the group entry itself, or several, each attached to its own type entry. vAddResource handles
 * a type that appears, vCheckTypes one that runs empty; a switch between the last two forms clears
 * everything below the group and lets new levels read their resources again.
 * m_clLoAryDifferentTypes follows the types shown, and vUpdateRecordLists collects the ids from
 * the levels afterwards.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CResourceTypeTree.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTreeCtrlErrorExeption.h"
#include "Exception/CheckReport.h"

namespace {

// Indexed by the type number, so the order is fixed: 1 is the image, 5 the library.
const char* const s_apszResourceTypeTexts[] = {
    "Alle Ressourcen",        "Bild (Image)",          "Javaprogramm (Applet)",  "Sonstiges",
    "Audio-/Video (Sound/Movie)", "Bibliothek (JS, VB, CSS)", "Textbasierte Ressource",
};

} // namespace

CResourceTypeTree::CResourceTypeTree()
{
    m_clDWAryManagerTypen = {4, 25};
}

QString CResourceTypeTree::cStrTypeText(long lType)
{
    return lType >= 0 && lType < long(std::size(s_apszResourceTypeTexts))
               ? QString::fromUtf8(s_apszResourceTypeTexts[lType])
               : QString();
}

// Only the types are asked for, which is enough to tell whether the group has resources. The
// result is not kept; vFill reads it again.
bool CResourceTypeTree::fMayHaveEntries()
{
    CAllPresentationsHandling::CIdList clTypes;
    clAll().vGetResourcesOfGroup(m_lId, nullptr, nullptr, &clTypes);
    return !clTypes.isEmpty();
}

void CResourceTypeTree::vFill()
{
    m_clStrInfoPage = m_clParameters.clStrBaseName + QStringLiteral("Typ.HTM");
    m_clStrHelpTopic = QStringLiteral("archiv.chm::/hlp_extern/area_archiv/ressourcen/res_10.htm");
    CAllPresentationsHandling::CIdList clTypes;
    clAll().vGetResourcesOfGroup(m_lId, nullptr, nullptr, &clTypes);
    m_clLoAryDifferentTypes.clear();
    // The list may name a type more than once. {1, 5, 1} becomes {1, 5} and gives two type
    // entries; {1, 1} becomes {1}, and the resources stand directly below the group.
    for (long lType : std::as_const(clTypes))
        if (!m_clLoAryDifferentTypes.contains(lType))
            m_clLoAryDifferentTypes.append(lType);
    if (m_clLoAryDifferentTypes.size() == 1)
        vShowOneType(m_clLoAryDifferentTypes.first());
    else if (m_clLoAryDifferentTypes.size() > 1)
        vInsertTypeEntries(m_clLoAryDifferentTypes);
}

// The new level shares this level's parent entry, and the type travels as its second id, which
// lGetType returns. The ids are taken right after the attach, so the level has to have read its
// resources by then.
void CResourceTypeTree::vShowOneType(long lType)
{
    CResourceTree& clLevel = clCreateChild(m_clChildren);
    clLevel.vAttach(m_hParentItem, m_lId, nullptr, lType, false);
    m_clDWAryIds = clLevel.clGetShownIds();
}

void CResourceTypeTree::vInsertTypeEntries(const QList<long>& clTypes)
{
    for (long lType : clTypes) {
        const QString clStrText = cStrTypeText(lType);
        // Id 0 marks an entry that stands for no single resource, so a search for a resource by
        // its id passes it by.
        HTREEITEM hItem = hInsertEntry(TVI_SORT, clStrText, 17, 16, QString(), DBD_Resource, 0, m_clDWAryManagerTypen);
        // Thrown before a level is made, as a level needs an entry to attach to.
        if (!hItem)
            throw CTreeCtrlErrorExeption(clStrText, clTree(), m_hParentItem);
        CResourceTree& clLevel = clCreateChild(m_clChildren);
        clLevel.vAttach(hItem, m_lId, nullptr, lType, false);
        vSetRecordList(hItem, clLevel.clGetShownIds());
    }
}

void CResourceTypeTree::vClearBelowGroup()
{
    // The levels go with their entries: no level may outlive the entry it fills.
    m_clChildren.clear();
    for (HTREEITEM hItem : clTree().clGetChildren(m_hParentItem))
        vDeleteEntry(hItem);
}

// Reads the type from the record, not from lGetType, so a resource that was retyped meanwhile
// answers with its new type. A record that cannot be found gives -1 as well.
long CResourceTypeTree::lTypeOfFirstResource(const CResourceTree& clLevel)
{
    CDB* pclResources = clAll().m_clDBResource.get();
    if (clLevel.clGetShownIds().isEmpty() || !fFindId(pclResources, clLevel.clGetShownIds().first()))
        return -1;
    return lField(*pclResources, "Type");
}

// The pointer is borrowed from m_clChildren and ends with the next vClearBelowGroup.
CResourceTree* CResourceTypeTree::pclLevelOfType(long lType) const
{
    for (const auto& pclLevel : m_clChildren)
        if (pclLevel->lGetType() == lType)
            return pclLevel.get();
    return nullptr;
}

// With only type 1 shown, a resource of type 5 clears the group and builds the entries for {1, 5}.
// A further resource of type 1 changes nothing here, because the existing level inserts it in its
// own refresh. With several types shown, only a type not yet listed gets a new entry, and the
// others stay untouched.
void CResourceTypeTree::vAddResource(long lType)
{
    if (m_clChildren.empty()) {
        vShowOneType(lType);
        m_clLoAryDifferentTypes = {lType};
        return;
    }
    if (m_clChildren.size() == 1) {
        const CResourceTree& clLevel = *m_clChildren.front();
        if (clLevel.clGetShownIds().isEmpty()) {
            // The one type has no resource left: the new type takes its place.
            vClearBelowGroup();
            vShowOneType(lType);
            m_clLoAryDifferentTypes = {lType};
            return;
        }
        // Read before the clearing, which destroys the level clLevel refers to. When the type
        // cannot be told, the present form is kept.
        const long lShownType = lTypeOfFirstResource(clLevel);
        if (lShownType < 0 || lShownType == lType)
            return;
        vClearBelowGroup();
        KESTRUM_CHECK(m_clLoAryDifferentTypes.GetSize() == 1);
        m_clLoAryDifferentTypes = {lShownType, lType};
        vInsertTypeEntries(m_clLoAryDifferentTypes);
        return;
    }
    if (!m_clLoAryDifferentTypes.contains(lType)) {
        m_clLoAryDifferentTypes.append(lType);
        vInsertTypeEntries({lType});
    }
}

// With types {1, 5, 6}, losing the last resource of 5 removes that entry and leaves two. With {1,
// 5} it leaves one, and the resources of type 1 move up directly below the group.
void CResourceTypeTree::vCheckTypes()
{
    // A single level hangs on the group entry itself, so it stays even when empty: deleting its
    // parent entry would take the group away. vAddResource replaces such an empty level later.
    if (m_clChildren.size() == 1) {
        m_clDWAryIds = m_clChildren.front()->clGetShownIds();
        m_clLoAryDifferentTypes = {m_clChildren.front()->lGetType()};
        return;
    }
    if (m_clChildren.empty())
        return;
    for (auto it = m_clChildren.begin(); it != m_clChildren.end();) {
        HTREEITEM hTypeEntry = (*it)->hGetParentItem();
        if (!clTree().clGetChildren(hTypeEntry).isEmpty()) {
            ++it;
            continue;
        }
        m_clLoAryDifferentTypes.removeAll((*it)->lGetType());
        // The handle was taken above because the level is gone after this line; its entry follows
        // it. erase returns the next level, so the loop does not advance here.
        it = m_clChildren.erase(it);
        vDeleteEntry(hTypeEntry);
    }
    if (m_clChildren.empty()) {
        vClearBelowGroup();
        m_clDWAryIds.clear();
    } else if (m_clChildren.size() == 1) {
        // Back to one type: its resources stand directly below the group.
        const long lType = m_clChildren.front()->lGetType();
        vClearBelowGroup();
        vShowOneType(lType);
        m_clLoAryDifferentTypes = {lType};
    }
}

// The group's list is the sum of the lists of its levels. Type entries get their own list only
// when there are several levels, since the parent entry of a single one is the group's.
void CResourceTypeTree::vUpdateRecordLists()
{
    m_clDWAryIds.clear();
    for (const auto& pclLevel : m_clChildren)
        m_clDWAryIds += pclLevel->clGetShownIds();
    if (m_clChildren.size() > 1)
        for (const auto& pclLevel : m_clChildren)
            vSetRecordList(pclLevel->hGetParentItem(), pclLevel->clGetShownIds());
}

// Handles a resource leaving or joining the group as well as a change of type within it. If types
// 1 and 5 are shown and the only resource of type 1 becomes type 6, an entry for 6 is added first,
// and vCheckTypes then removes the entry for 1 once it is empty.
void CResourceTypeTree::vResourceChanged(long lId)
{
    CDB* pclResources = clAll().m_clDBResource.get();
    if (!fFindId(pclResources, lId))
        return;
    const bool fInGroup = lField(*pclResources, "ResourceGroupId") == m_lId;
    const long lType = lField(*pclResources, "Type");
    HTREEITEM hItem = hFindEntry(DBD_Resource, lId);
    if (hItem && !fInGroup) {
        // It moved to another group, whose level inserts it.
        HTREEITEM hLevelEntry = clTree().hGetParentItem(hItem);
        // The level that showed the resource keeps its id on a change of group, so it is told
        // here; otherwise vUpdateRecordLists would bring the id back. The level is recognised by
        // its parent entry, which is read before the resource's entry is deleted.
        for (const auto& pclLevel : m_clChildren)
            if (pclLevel->hGetParentItem() == hLevelEntry)
                pclLevel->vForgetId(lId);
        vDeleteEntry(hItem);
        vCheckTypes();
    } else if (fInGroup) {
        // With several levels, one that already has this type takes the resource in by itself.
        if (m_clChildren.size() <= 1 || !pclLevelOfType(lType))
            vAddResource(lType);
        // A type the resource left may have no resource left.
        if (m_clChildren.size() > 1)
            vCheckTypes();
    }
}

void CResourceTypeTree::vRefresh()
{
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        if (clTables[i] != DBD_Resource)
            continue;
        const long lId = clIds[i];
        if (clKinds[i] == KoC_New) {
            CDB* pclResources = clAll().m_clDBResource.get();
            if (fFindId(pclResources, lId) && lField(*pclResources, "ResourceGroupId") == m_lId)
                vAddResource(lField(*pclResources, "Type"));
        } else if (clKinds[i] == KoC_Modified) {
            vResourceChanged(lId);
        } else if (clKinds[i] == KoC_Deleted) {
            // The change carries only an id and no group, so the types are checked for every
            // deleted resource. Where no type has run empty, the entries stay as they are.
            vCheckTypes();
        }
        // Done after each resource change, because the levels also alter their id lists in their
        // own refresh.
        vUpdateRecordLists();
    }
}

// The resource link list over the link record classes and the shared lists.
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CResourceLinkList.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Exception/CheckReport.h"

CResourceLinkList::CResourceLinkList() = default;
// Defined here and not in the header, because destroying the owned link records needs the complete
// CDB type, which the header only declares.
CResourceLinkList::~CResourceLinkList() = default;

void CResourceLinkList::vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                              CAllPresentationsHandling* pclAllPresentations, En_DbDataType eLinkType, long lSourceId)
{
    m_pclDatabase = pclDatabase;
    m_pclAppInterface = pclApplicationInterface;
    m_pclAllPresentations = pclAllPresentations;
    if (eLinkType != DBD_First)
        m_eLinkType = eLinkType;
    if (lSourceId != 0)
        m_lSourceId = lSourceId;
}

void CResourceLinkList::vLoadListEntrys()
{
    // A load while vAddResources is creating links could already bring in the new rows, which that
    // method then appends itself, so they would stand in the list twice.
    if (m_fLoadLocked || !m_pclAllPresentations)
        return;
    m_pclAllPresentations->vGetLinkedResources(m_eLinkType, m_lSourceId, &m_clAryLinkIds, &m_clStrAryNames, &m_clStrArySources,
                                               nullptr, nullptr, &m_clStrAryTypeNames, &m_clStrAryGroupNames);
}

void CResourceLinkList::vDeleteAllSelected(const CIdList& clSelectedLinkIds)
{
    CIdList clRemoved;
    // Runs backwards so that taking out row i does not shift the rows still to be visited.
    for (qsizetype i = m_clAryLinkIds.size() - 1; i >= 0; --i) {
        if (!clSelectedLinkIds.contains(m_clAryLinkIds[i]))
            continue;
        // Prepending undoes the backward walk: with ids 7, 8, 9 and a selection of 9 and 7, row 9
        // is met first and 7 second, and the list reads 7, 9.
        clRemoved.prepend(m_clAryLinkIds[i]);
        for (auto* pclColumn : {&m_clStrAryNames, &m_clStrAryTypeNames, &m_clStrAryGroupNames, &m_clStrArySources})
            if (i < pclColumn->size())
                pclColumn->removeAt(i);
        m_clAryLinkIds.removeAt(i);
    }
    // Only ids found in the list reach the link table; a selected id without a row here is
    // ignored.
    if (!clRemoved.isEmpty()) {
        if (CDB* pclLinks = pclGetResourceLinkClass())
            pclLinks->vDelete(&clRemoved);
    }
    if (m_pclAppInterface)
        m_pclAppInterface->vSendChanges();
}

CResourceLinkList::CIdList CResourceLinkList::clGetLinkedResourceIds()
{
    CIdList clResourceIds;
    CDB* pclLinks = pclGetResourceLinkClass();
    if (!pclLinks)
        return clResourceIds;
    // FindFirst positions the link record object that lGetResourceIdOfLinkTable then reads, as
    // both get the same object from m_clLinkRecords. The two calls must stay together, with no
    // other move of that object between them. A link that is no longer found adds nothing to the
    // result.
    for (const long lLinkId : m_clAryLinkIds)
        if (pclLinks->FindFirst(QStringLiteral("ID = %1").arg(lLinkId)))
            clResourceIds.append(lGetResourceIdOfLinkTable());
    return clResourceIds;
}

void CResourceLinkList::vAddResources(const CIdList& clResourceIds)
{
    if (clResourceIds.isEmpty())
        return;
    m_fLoadLocked = true;
    CIdList clNewLinks;
    // A link id of 0 means that no link row was made, so that resource gets no list row either.
    for (const long lResourceId : clResourceIds)
        if (const long lLinkId = lAddResourceToLinkTable(lResourceId, m_lSourceId); lLinkId != 0)
            clNewLinks.append(lLinkId);
    m_fLoadLocked = false;
    // The texts of the new rows as the listing gives them (type and group
    // names come from the resource class), in the order the resources were chosen.
    CResourceLinkList clAll;
    // A second list with its own, unset load lock reads all links of the source. This list keeps
    // its present rows and takes over just the new ones.
    clAll.vInit(m_pclDatabase, m_pclAppInterface, m_pclAllPresentations, m_eLinkType, m_lSourceId);
    clAll.vLoadListEntrys();
    for (const long lLinkId : clNewLinks) {
        // The row number in clAll, not in this list. A new link that the listing does not return
        // is left out.
        const qsizetype i = clAll.m_clAryLinkIds.indexOf(lLinkId);
        if (i < 0)
            continue;
        m_clAryLinkIds.append(lLinkId);
        // value() gives an empty text when a column is shorter than the ids, so the five parallel
        // lists grow by one entry each and stay aligned.
        m_clStrAryNames.append(clAll.m_clStrAryNames.value(i));
        m_clStrAryTypeNames.append(clAll.m_clStrAryTypeNames.value(i));
        m_clStrAryGroupNames.append(clAll.m_clStrAryGroupNames.value(i));
        m_clStrArySources.append(clAll.m_clStrArySources.value(i));
    }
    if (m_pclAppInterface)
        m_pclAppInterface->vSendChanges();
}

void CResourceLinkList::vAddResourcesFromDlg(QObject* pclParent)
{
    CDBResource clResources(m_pclDatabase);
    clResources.vInit(m_pclDatabase, m_pclAppInterface);
    CIdList clLinked = clGetLinkedResourceIds();
    // The rows of the chosen resources, in the order the selection left them.
    m_fLoadLocked = true;
    const CIdList clChosen = clResources.lSelect(true, pclParent, &clLinked, RST_First);
    m_fLoadLocked = false;
    // The ids are taken from the rows of clResources and not from clChosen. The emptiness test
    // matters: without it, rows still in the set could be linked although nothing was chosen.
    CIdList clInOrder;
    if (!clChosen.isEmpty())
        for (clResources.MoveFirst(); !clResources.IsEOF(); clResources.MoveNext())
            clInOrder.Add(clResources.m_lID);
    vAddResources(clInOrder);
}

CDB* CResourceLinkList::pclGetResourceLinkClass()
{
    if (!CAllPresentationsHandling::pszLinkOwnerColumn(m_eLinkType)) {
        KESTRUM_UNDEFINED_STATE();
        return nullptr;
    }
    // A reference into the map, so the object made below is stored under its link type and later
    // calls return it again. The map owns it; callers get a plain pointer that they must not
    // delete.
    std::unique_ptr<CDB>& pclLinks = m_clLinkRecords[m_eLinkType];
    if (!pclLinks)
        pclLinks = CDB::GetInstanceFromId(m_eLinkType, m_pclDatabase, m_pclAppInterface);
    if (!pclLinks)
        return nullptr;
    // Bound again on each call, since vInit of this list may have brought another database or
    // interface, but opened only if it is closed.
    pclLinks->vInit(m_pclDatabase, m_pclAppInterface);
    if (!pclLinks->IsOpen())
        pclLinks->vOpen();
    return pclLinks.get();
}

long CResourceLinkList::lGetResourceIdOfLinkTable()
{
    // Does not search by itself: it relies on the caller having positioned the shared record
    // object, as clGetLinkedResourceIds does with FindFirst.
    CDB* pclLinks = pclGetResourceLinkClass();
    if (!pclLinks || !pclLinks->IsRecord())
        return 0;
    return static_cast<long>(pclLinks->GetFieldValue(QStringLiteral("ResourceId")).dGetDouble());
}

long CResourceLinkList::lAddResourceToLinkTable(long lResourceId, long lOwnerId)
{
    CDB* pclLinks = pclGetResourceLinkClass();
    if (!pclLinks)
        return 0;
    pclLinks->AddNew();
    pclLinks->SetFieldValue(QStringLiteral("ResourceId"), COleVariant(lResourceId));
    // The column name cannot be null here, because pclGetResourceLinkClass has already returned
    // null for a type without an owner column.
    pclLinks->SetFieldValue(QString::fromLatin1(CAllPresentationsHandling::pszLinkOwnerColumn(m_eLinkType)), COleVariant(lOwnerId));
    pclLinks->Update();
    // Update leaves a reporting set on the new row; one without an interface is found by its bookmark.
    pclLinks->SetBookmark(pclLinks->GetLastModifiedBookmark());
    // Must be read before Requery, which runs the query again and gives up the position on the new
    // row.
    const long lLinkId = pclLinks->GetID();
    pclLinks->Requery();
    return lLinkId;
}

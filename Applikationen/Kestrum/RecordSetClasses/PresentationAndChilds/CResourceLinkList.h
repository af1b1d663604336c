// The list of the resources linked to one object (a presentation, a data
// view, an action or a template) through the object's link table, without
// its window: the rows of the last load, adding links to chosen resources and
// deleting the links of selected rows. A row's id is the id of its link row,
// not of the resource. The list control of the user interface shows the rows
// (name, type, group, with the source as tooltip) and hands the selection in.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "BasicTools/MyCArray.h"

#include <QStringList>

#include <map>
#include <memory>

class CAllPresentationsHandling;
class CApplikationInterface;
class CDaoDatabase;
class CDB;
class QObject;

class CResourceLinkList {
public:
    using CIdList = MyCArray<long, long>;

    CResourceLinkList();
    ~CResourceLinkList();
    CResourceLinkList(const CResourceLinkList&) = delete;
    CResourceLinkList& operator=(const CResourceLinkList&) = delete;

    // The handling object lists the linked resources and belongs to the
    // caller. The link type (5, 18, 19, 20) and the source id are taken only
    // when they are not 0.
    void vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
               CAllPresentationsHandling* pclAllPresentations, En_DbDataType eLinkType, long lSourceId);
    void vSetLinkType(En_DbDataType eLinkType) { m_eLinkType = eLinkType; }
    void vSetSourceId(long lSourceId) { m_lSourceId = lSourceId; }

    // Reads the rows of the source's links; nothing while links are being added.
    void vLoadListEntrys();
    // Deletes the link rows of the selected rows (the resources stay) and
    // takes their rows out; the queued changes are sent, also when nothing
    // was selected.
    void vDeleteAllSelected(const CIdList& clSelectedLinkIds);
    // The resources linked already, which the resource selection does not offer.
    CIdList clGetLinkedResourceIds();
    // Adds a link row and a list row for each chosen resource, in the order
    // given, then sends the queued changes once.
    void vAddResources(const CIdList& clResourceIds);
    // The resource selection over the resources not linked yet; links the
    // chosen ones as vAddResources does.
    void vAddResourcesFromDlg(QObject* pclParent);

    // The link record object of the link type, bound and open; null for a
    // type without a link table (reported) or without a record class.
    CDB* pclGetResourceLinkClass();
    // The ResourceId of the link record object's current row; 0 without one.
    long lGetResourceIdOfLinkTable();
    // Appends a link row from the owner to the resource; its id, 0 when none was made.
    long lAddResourceToLinkTable(long lResourceId, long lOwnerId);

    // The rows, parallel.
    CIdList m_clAryLinkIds;
    QStringList m_clStrAryNames;
    QStringList m_clStrAryTypeNames;
    QStringList m_clStrAryGroupNames;
    QStringList m_clStrArySources;

private:
    CApplikationInterface* m_pclAppInterface = nullptr;
    CDaoDatabase* m_pclDatabase = nullptr;
    CAllPresentationsHandling* m_pclAllPresentations = nullptr;
    En_DbDataType m_eLinkType = DBD_First;
    long m_lSourceId = 0;
    bool m_fLoadLocked = false;
    // One link record object per link table, made on first use.
    std::map<int, std::unique_ptr<CDB>> m_clLinkRecords;
};

// The application's access to its plug-in lists: node handlers, managers and
// the links between them. The navigation pane loads node handlers and
// registers managers through it, the manager host reads a manager's row, and
// the node-handler plug-ins get a pointer to the one object the application
// holds. Output lists are emptied first unless a member says otherwise; a
// null output is not wanted. Ids that no row has leave outputs unchanged.
#pragma once

#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CDBGetManagerInKnotenHandler.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CDBMainKnotenHandler.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CDBManager.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CDBManagerInKnotenHandler.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CKnotenAndManagerTableAccess.h"

#include <QList>
#include <QStringList>

class CApplikationInterface;
class CDaoDatabase;

class CAllKnotenHandlerAndManagerHandling : public CKnotenAndManagerTableAccess {
public:
    using IdList = QList<long>;

    CAllKnotenHandlerAndManagerHandling();
    virtual ~CAllKnotenHandlerAndManagerHandling();

    // Binds the member sets, checks the three tables (a failing check is
    // reported and the next one runs) and opens the sets.
    void vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);

    // Node handlers with an order other than 0, by order.
    void vGetKnotenHandlers(QStringList* pclFileNames, QStringList* pclNames, IdList* pclIds, IdList* pclOrders);
    void vGetKnotenHandler(long lId, QString* pclStrName, QString* pclStrFileName, long* plOrder) override;
    void vGetKnotenHandlersById(const IdList& clIds, QStringList* pclNames, QStringList* pclFileNames, IdList* pclOrders);
    long lAddKnotenHandler(const QString& clStrFileName, const QString& clStrName, long lOrder);
    // Appends one row per index and the new ids to the (not emptied) output.
    int iAddKnotenHandlers(const QStringList& clFileNames, const QStringList& clNames, const IdList& clOrders, IdList& clNewIds);
    // Each node handler with its links, and the managers left without a link.
    void vDeleteKnotenHandlers(const IdList& clIds);
    void vSetKnotenHandlerName(long lId, const QString& clStrName);
    void vSetKnotenHandlerOrder(long lId, long lOrder);

    void vGetManager(long lId, QString* pclStrName, QString* pclStrFileName, long* plOrder);
    // The order list is appended to, not emptied.
    void vGetManagers(const IdList& clIds, QStringList* pclNames, QStringList* pclFileNames, IdList* pclOrders);
    void vGetManagerIdsOfKnotenHandler(long lKnotenHandlerId, IdList* pclManagerIds, IdList* pclLinkIds);
    // Null name or type: any.
    bool fFindManager(const QString& clStrFileName, const QString* pclStrName, const long* plType, long* plId);
    long lAddManager(const QString& clStrFileName, const QString& clStrName, long lType, long lOrder);
    long lAddLink(long lKnotenHandlerId, long lManagerId);
    // Finds or adds the manager, then links it; returns the link id.
    long lRegisterManager(long lKnotenHandlerId, const QString& clStrFileName, const QString& clStrName, long lType, long lOrder);
    void vRegisterManagerTypes(IdList& clManagerIds, long lKnotenHandlerId, const QString& clStrFileName,
                               const QString& clStrName, const IdList& clTypes, const IdList& clOrders);
    bool fIsManagerLinked(long lManagerId);
    // Deletes the links, and each manager that is left without one; returns
    // the types of the linked managers.
    IdList clDeleteLinks(const IdList& clLinkIds);
    void vDeleteManager(long lManagerId);
    void vSetManagerName(long lId, const QString& clStrName);
    void vSetManagerOrder(long lId, long lOrder);
    bool fGetLinkedManagerId(long lLinkId, long& lManagerId);
    void vFindManagersOfTypes(const IdList& clTypes, IdList& clIds);
    // Every manager, sorted by the column (null: "FileName"), each with the
    // link to this node handler, else its first link to any.
    void vGetAllManagers(long lKnotenHandlerId, IdList* pclLinkIds, QStringList* pclNames, QStringList* pclFileNames,
                         IdList* pclTypes, IdList* pclOrders, const QString* pclStrSortColumn = nullptr);
    // Requeries the sets whose table gained or lost rows in the change queue.
    void vRequeryOnChanges();

    CDBMainKnotenHandler m_clDBMainKnotenHandler;
    CDBManager m_clDBManager;
    CDBManagerInKnotenHandler m_clDBManagerInKnotenHandler;
    CDBGetManagerInKnotenHandler m_clDBGetManagerInKnotenHandler;

private:
    // Runs a multi-row change in one transaction; after a rollback the
    // member sets are requeried.
    template <class TFn>
    auto clInTransaction(TFn fnChange);
    long lFindOrAddAndLink(long lKnotenHandlerId, const QString& clStrFileName, const QString& clStrName, long lType,
                           long lOrder, long& lManagerId);
    void vCheckTables();
    void vRequeryMembers();
    long lCheckedCount(CDaoRecordset& clSet, const char* pszName);

    CDaoDatabase* m_pclDatabase = nullptr;
    CApplikationInterface* m_pclApplicationInterface = nullptr;
};

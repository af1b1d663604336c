#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/KnotenAndManagerTables.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"
#include "Platform/System/MessageBoxTypes.h"

#include <algorithm>
#include <type_traits>

namespace {

QString cStrIdCriterion(long lId)
{
    return QStringLiteral("ID = %1").arg(lId);
}

// Closes a query set however the read ends.
class CCloseQueryOnExit {
public:
    explicit CCloseQueryOnExit(CDaoRecordset& clSet) : m_clSet(clSet) {}
    ~CCloseQueryOnExit()
    {
        if (m_clSet.IsOpen())
            m_clSet.Close();
    }

private:
    CDaoRecordset& m_clSet;
};

template <class TList, class TValue>
void vAppendIfWanted(TList* pclList, const TValue& clValue)
{
    if (pclList)
        pclList->append(clValue);
}

template <class TList>
void vClearIfWanted(TList* pclList)
{
    if (pclList)
        pclList->clear();
}

} // namespace

CAllKnotenHandlerAndManagerHandling::CAllKnotenHandlerAndManagerHandling()
    : m_clDBMainKnotenHandler(nullptr), m_clDBManager(nullptr), m_clDBManagerInKnotenHandler(nullptr),
      m_clDBGetManagerInKnotenHandler(nullptr)
{
}

CAllKnotenHandlerAndManagerHandling::~CAllKnotenHandlerAndManagerHandling() = default;

template <class TFn>
auto CAllKnotenHandlerAndManagerHandling::clInTransaction(TFn fnChange)
{
    CDataModelTransaction clTransaction(m_pclDatabase, m_pclApplicationInterface);
    try {
        if constexpr (std::is_void_v<decltype(fnChange())>) {
            fnChange();
            clTransaction.vCommit();
        } else {
            auto clResult = fnChange();
            clTransaction.vCommit();
            return clResult;
        }
    } catch (...) {
        vRequeryMembers();
        throw;
    }
}

void CAllKnotenHandlerAndManagerHandling::vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    m_pclDatabase = pclDatabase;
    m_pclApplicationInterface = pclApplicationInterface;
    m_clDBMainKnotenHandler.vInit(pclDatabase, pclApplicationInterface);
    m_clDBManager.vInit(pclDatabase, pclApplicationInterface);
    m_clDBManagerInKnotenHandler.vInit(pclDatabase, pclApplicationInterface);
    vCheckTables();
    m_clDBGetManagerInKnotenHandler.vInit(pclDatabase, nullptr);
    m_clDBMainKnotenHandler.vOpen();
    m_clDBManager.vOpen(QStringLiteral("Select * from Manager ORDER BY Reihenfolge"));
    m_clDBManagerInKnotenHandler.vOpen();
}

void CAllKnotenHandlerAndManagerHandling::vCheckTables()
{
    CDBRecordSetFirstBasic* const apclSets[] = {&m_clDBManagerInKnotenHandler, &m_clDBManager, &m_clDBMainKnotenHandler};
    for (CDBRecordSetFirstBasic* pclSet : apclSets) {
        const QString clStrMessage = QStringLiteral("Fehler beim Prüfen der Datenbanktabelle %1.").arg(pclSet->GetDefaultSQL());
        try {
            if (pclSet->fCheckAndOrCreateTable())
                continue;
            CKestrumException(clStrMessage, BORVANE_POSITION).ReportError(MB_ICONEXCLAMATION | MB_OK);
        } catch (const CException& clCause) {
            // The database's own error goes with the report: it says why.
            CKestrumException clReport(clStrMessage, clCause);
            clReport.vAddPosition(QStringLiteral(__FILE__), __LINE__);
            clReport.ReportError(MB_ICONEXCLAMATION | MB_OK);
        }
    }
}

long CAllKnotenHandlerAndManagerHandling::lCheckedCount(CDaoRecordset& clSet, const char* pszName)
{
    const long lCount = clSet.GetRecordCount();
    if (lCount == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle %1").arg(QLatin1String(pszName)));
    return lCount;
}

void CAllKnotenHandlerAndManagerHandling::vGetKnotenHandlers(QStringList* pclFileNames, QStringList* pclNames,
                                                             IdList* pclIds, IdList* pclOrders)
{
    vClearIfWanted(pclFileNames);
    vClearIfWanted(pclNames);
    vClearIfWanted(pclIds);
    vClearIfWanted(pclOrders);
    CDBMainKnotenHandler clSet(m_pclDatabase);
    CCloseQueryOnExit clClose(clSet);
    // Equal orders keep the order in which the rows were stored.
    clSet.vOpen(QStringLiteral("Select * From MainKnotenHandler WHERE Reihenfolge <> 0 ORDER BY Reihenfolge, ID"));
    for (; !clSet.IsEOF(); clSet.MoveNext()) {
        vAppendIfWanted(pclFileNames, clSet.m_clStrFileName);
        vAppendIfWanted(pclNames, clSet.m_clStrBezeichnung);
        vAppendIfWanted(pclIds, clSet.m_lID);
        vAppendIfWanted(pclOrders, clSet.m_lReihenfolge);
    }
}

void CAllKnotenHandlerAndManagerHandling::vGetKnotenHandler(long lId, QString* pclStrName, QString* pclStrFileName, long* plOrder)
{
    if (!m_clDBMainKnotenHandler.FindFirst(cStrIdCriterion(lId)))
        return;
    if (pclStrName)
        *pclStrName = m_clDBMainKnotenHandler.m_clStrBezeichnung;
    if (pclStrFileName)
        *pclStrFileName = m_clDBMainKnotenHandler.m_clStrFileName;
    if (plOrder)
        *plOrder = m_clDBMainKnotenHandler.m_lReihenfolge;
}

void CAllKnotenHandlerAndManagerHandling::vGetKnotenHandlersById(const IdList& clIds, QStringList* pclNames,
                                                                 QStringList* pclFileNames, IdList* pclOrders)
{
    vClearIfWanted(pclNames);
    vClearIfWanted(pclFileNames);
    vClearIfWanted(pclOrders);
    for (const long lId : clIds) {
        if (!m_clDBMainKnotenHandler.FindFirst(cStrIdCriterion(lId)))
            continue;
        vAppendIfWanted(pclNames, m_clDBMainKnotenHandler.m_clStrBezeichnung);
        vAppendIfWanted(pclFileNames, m_clDBMainKnotenHandler.m_clStrFileName);
        vAppendIfWanted(pclOrders, m_clDBMainKnotenHandler.m_lReihenfolge);
    }
}

long CAllKnotenHandlerAndManagerHandling::lAddKnotenHandler(const QString& clStrFileName, const QString& clStrName, long lOrder)
{
    IdList clNewIds;
    iAddKnotenHandlers({clStrFileName}, {clStrName}, {lOrder}, clNewIds);
    KESTRUM_CHECK(clNewIds.size() == 1);
    return clNewIds.value(0, 0);
}

int CAllKnotenHandlerAndManagerHandling::iAddKnotenHandlers(const QStringList& clFileNames, const QStringList& clNames,
                                                           const IdList& clOrders, IdList& clNewIds)
{
    const qsizetype iCount = std::min({clFileNames.size(), clNames.size(), clOrders.size()});
    clInTransaction([&] {
        for (qsizetype i = 0; i < iCount; ++i) {
            m_clDBMainKnotenHandler.AddNew();
            m_clDBMainKnotenHandler.m_clStrFileName = clFileNames[i];
            m_clDBMainKnotenHandler.m_clStrBezeichnung = clNames[i];
            m_clDBMainKnotenHandler.m_lReihenfolge = clOrders[i];
            m_clDBMainKnotenHandler.Update();
            m_clDBMainKnotenHandler.MoveLast();
            clNewIds.append(m_clDBMainKnotenHandler.m_lID);
        }
    });
    return static_cast<int>(iCount);
}

void CAllKnotenHandlerAndManagerHandling::vDeleteKnotenHandlers(const IdList& clIds)
{
    clInTransaction([&] {
        for (const long lId : clIds) {
            if (!m_clDBMainKnotenHandler.FindFirst(cStrIdCriterion(lId)))
                continue;
            IdList clLinkIds;
            vGetManagerIdsOfKnotenHandler(lId, nullptr, &clLinkIds);
            clDeleteLinks(clLinkIds);
            if (m_clDBMainKnotenHandler.FindFirst(cStrIdCriterion(lId)))
                m_clDBMainKnotenHandler.Delete();
        }
    });
}

void CAllKnotenHandlerAndManagerHandling::vSetKnotenHandlerName(long lId, const QString& clStrName)
{
    if (!m_clDBMainKnotenHandler.FindFirst(cStrIdCriterion(lId)))
        return;
    m_clDBMainKnotenHandler.Edit();
    m_clDBMainKnotenHandler.m_clStrBezeichnung = clStrName;
    m_clDBMainKnotenHandler.Update();
}

void CAllKnotenHandlerAndManagerHandling::vSetKnotenHandlerOrder(long lId, long lOrder)
{
    if (!m_clDBMainKnotenHandler.FindFirst(cStrIdCriterion(lId)))
        return;
    m_clDBMainKnotenHandler.Edit();
    m_clDBMainKnotenHandler.m_lReihenfolge = lOrder;
    m_clDBMainKnotenHandler.Update();
}

void CAllKnotenHandlerAndManagerHandling::vGetManager(long lId, QString* pclStrName, QString* pclStrFileName, long* plOrder)
{
    if (!m_clDBManager.FindFirst(cStrIdCriterion(lId)))
        return;
    if (pclStrName)
        *pclStrName = m_clDBManager.m_clStrBezeichnung;
    if (pclStrFileName)
        *pclStrFileName = m_clDBManager.m_clStrFileName;
    if (plOrder)
        *plOrder = m_clDBManager.m_lReihenfolge;
}

void CAllKnotenHandlerAndManagerHandling::vGetManagers(const IdList& clIds, QStringList* pclNames,
                                                       QStringList* pclFileNames, IdList* pclOrders)
{
    vClearIfWanted(pclNames);
    vClearIfWanted(pclFileNames);
    for (const long lId : clIds) {
        if (!m_clDBManager.FindFirst(cStrIdCriterion(lId)))
            continue;
        vAppendIfWanted(pclNames, m_clDBManager.m_clStrBezeichnung);
        vAppendIfWanted(pclFileNames, m_clDBManager.m_clStrFileName);
        vAppendIfWanted(pclOrders, m_clDBManager.m_lReihenfolge);
    }
}

void CAllKnotenHandlerAndManagerHandling::vGetManagerIdsOfKnotenHandler(long lKnotenHandlerId, IdList* pclManagerIds,
                                                                        IdList* pclLinkIds)
{
    vClearIfWanted(pclManagerIds);
    vClearIfWanted(pclLinkIds);
    const QString clStrCriterion = QStringLiteral("KnotenHandlerId = %1").arg(lKnotenHandlerId);
    for (bool fFound = m_clDBManagerInKnotenHandler.FindFirst(clStrCriterion); fFound;
         fFound = m_clDBManagerInKnotenHandler.FindNext(clStrCriterion)) {
        vAppendIfWanted(pclManagerIds, m_clDBManagerInKnotenHandler.m_lManagerId);
        vAppendIfWanted(pclLinkIds, m_clDBManagerInKnotenHandler.m_lID);
    }
}

bool CAllKnotenHandlerAndManagerHandling::fFindManager(const QString& clStrFileName, const QString* pclStrName,
                                                       const long* plType, long* plId)
{
    QString clStrSql = QStringLiteral("SELECT * FROM Manager WHERE FileName = %1").arg(cStrSqlTextLiteral(clStrFileName));
    if (pclStrName)
        clStrSql += QStringLiteral(" AND Bezeichnung = %1").arg(cStrSqlTextLiteral(*pclStrName));
    if (plType)
        clStrSql += QStringLiteral(" AND Type = %1").arg(*plType);
    CDBManager clSet(m_pclDatabase);
    CCloseQueryOnExit clClose(clSet);
    clSet.vOpen(clStrSql);
    if (lCheckedCount(clSet, "clDBManager") == 0)
        return false;
    if (plId)
        *plId = clSet.m_lID;
    return true;
}

long CAllKnotenHandlerAndManagerHandling::lAddManager(const QString& clStrFileName, const QString& clStrName, long lType, long lOrder)
{
    m_clDBManager.AddNew();
    m_clDBManager.m_clStrFileName = clStrFileName;
    m_clDBManager.m_clStrBezeichnung = clStrName;
    m_clDBManager.m_lType = lType;
    m_clDBManager.m_lReihenfolge = lOrder;
    m_clDBManager.Update();
    // A new row stands at the end of the set, whatever its order.
    m_clDBManager.MoveLast();
    return m_clDBManager.m_lID;
}

long CAllKnotenHandlerAndManagerHandling::lAddLink(long lKnotenHandlerId, long lManagerId)
{
    m_clDBManagerInKnotenHandler.AddNew();
    m_clDBManagerInKnotenHandler.m_lKnotenHandlerId = lKnotenHandlerId;
    m_clDBManagerInKnotenHandler.m_lManagerId = lManagerId;
    m_clDBManagerInKnotenHandler.Update();
    m_clDBManagerInKnotenHandler.MoveLast();
    return m_clDBManagerInKnotenHandler.m_lID;
}

long CAllKnotenHandlerAndManagerHandling::lRegisterManager(long lKnotenHandlerId, const QString& clStrFileName,
                                                           const QString& clStrName, long lType, long lOrder)
{
    return clInTransaction([&] {
        long lManagerId = 0;
        return lFindOrAddAndLink(lKnotenHandlerId, clStrFileName, clStrName, lType, lOrder, lManagerId);
    });
}

void CAllKnotenHandlerAndManagerHandling::vRegisterManagerTypes(IdList& clManagerIds, long lKnotenHandlerId,
                                                                const QString& clStrFileName, const QString& clStrName,
                                                                const IdList& clTypes, const IdList& clOrders)
{
    clManagerIds.clear();
    clInTransaction([&] {
        for (qsizetype i = 0; i < std::min(clTypes.size(), clOrders.size()); ++i) {
            long lManagerId = 0;
            lFindOrAddAndLink(lKnotenHandlerId, clStrFileName, clStrName, clTypes[i], clOrders[i], lManagerId);
            clManagerIds.append(lManagerId);
        }
    });
}

long CAllKnotenHandlerAndManagerHandling::lFindOrAddAndLink(long lKnotenHandlerId, const QString& clStrFileName,
                                                            const QString& clStrName, long lType, long lOrder,
                                                            long& lManagerId)
{
    if (!fFindManager(clStrFileName, &clStrName, &lType, &lManagerId))
        lManagerId = lAddManager(clStrFileName, clStrName, lType, lOrder);
    return lAddLink(lKnotenHandlerId, lManagerId);
}

bool CAllKnotenHandlerAndManagerHandling::fIsManagerLinked(long lManagerId)
{
    return m_clDBManagerInKnotenHandler.FindFirst(QStringLiteral("ManagerId = %1").arg(lManagerId));
}

CAllKnotenHandlerAndManagerHandling::IdList CAllKnotenHandlerAndManagerHandling::clDeleteLinks(const IdList& clLinkIds)
{
    IdList clTypes;
    clInTransaction([&] {
        for (const long lLinkId : clLinkIds) {
            if (!m_clDBManagerInKnotenHandler.FindFirst(cStrIdCriterion(lLinkId)))
                continue;
            const long lManagerId = m_clDBManagerInKnotenHandler.m_lManagerId;
            if (m_clDBManager.FindFirst(cStrIdCriterion(lManagerId)))
                clTypes.append(m_clDBManager.m_lType);
            m_clDBManagerInKnotenHandler.Delete();
            if (!fIsManagerLinked(lManagerId))
                vDeleteManager(lManagerId);
        }
    });
    return clTypes;
}

void CAllKnotenHandlerAndManagerHandling::vDeleteManager(long lManagerId)
{
    if (m_clDBManager.FindFirst(cStrIdCriterion(lManagerId)))
        m_clDBManager.Delete();
}

void CAllKnotenHandlerAndManagerHandling::vSetManagerName(long lId, const QString& clStrName)
{
    if (!m_clDBManager.FindFirst(cStrIdCriterion(lId)))
        return;
    m_clDBManager.Edit();
    m_clDBManager.m_clStrBezeichnung = clStrName;
    m_clDBManager.Update();
}

void CAllKnotenHandlerAndManagerHandling::vSetManagerOrder(long lId, long lOrder)
{
    if (!m_clDBManager.FindFirst(cStrIdCriterion(lId)))
        return;
    m_clDBManager.Edit();
    m_clDBManager.m_lReihenfolge = lOrder;
    m_clDBManager.Update();
}

bool CAllKnotenHandlerAndManagerHandling::fGetLinkedManagerId(long lLinkId, long& lManagerId)
{
    if (!m_clDBManagerInKnotenHandler.FindFirst(cStrIdCriterion(lLinkId)))
        return false;
    lManagerId = m_clDBManagerInKnotenHandler.m_lManagerId;
    return true;
}

void CAllKnotenHandlerAndManagerHandling::vFindManagersOfTypes(const IdList& clTypes, IdList& clIds)
{
    clIds.clear();
    // No type asks for no manager (and would leave the condition empty).
    if (clTypes.isEmpty())
        return;
    QStringList clConditions;
    for (const long lType : clTypes)
        clConditions.append(QStringLiteral("Type = %1").arg(lType));
    CDBManager clSet(m_pclDatabase);
    CCloseQueryOnExit clClose(clSet);
    clSet.vOpen(QStringLiteral("SELECT * FROM Manager WHERE ") + clConditions.join(QStringLiteral(" OR ")));
    if (lCheckedCount(m_clDBManager, "clDBManager") == 0)
        return;
    for (; !clSet.IsEOF(); clSet.MoveNext())
        clIds.append(clSet.m_lID);
}

void CAllKnotenHandlerAndManagerHandling::vGetAllManagers(long lKnotenHandlerId, IdList* pclLinkIds, QStringList* pclNames,
                                                          QStringList* pclFileNames, IdList* pclTypes, IdList* pclOrders,
                                                          const QString* pclStrSortColumn)
{
    vClearIfWanted(pclLinkIds);
    vClearIfWanted(pclNames);
    vClearIfWanted(pclFileNames);
    vClearIfWanted(pclTypes);
    vClearIfWanted(pclOrders);
    // The sort column is a name, never a value: only the table's own columns.
    QString clStrSortColumn = QStringLiteral("FileName");
    if (pclStrSortColumn && KESTRUM_CHECK(m_clDBManager.m_clStrAryFieldNames.contains(*pclStrSortColumn, Qt::CaseInsensitive)))
        clStrSortColumn = *pclStrSortColumn;
    CDBGetManagerInKnotenHandler& clQuery = m_clDBGetManagerInKnotenHandler;
    if (clQuery.IsOpen())
        clQuery.Close();
    CCloseQueryOnExit clClose(clQuery);
    clQuery.vOpen(QStringLiteral("SELECT Mg.FileName, Mg.Bezeichnung, Mg.ID, Mg.Type, Mg.Reihenfolge FROM Manager Mg ORDER BY Mg.%1")
                      .arg(clStrSortColumn));
    if (lCheckedCount(m_clDBManagerInKnotenHandler, "m_clDBManagerInKnotenHandler") == 0
        || lCheckedCount(m_clDBManager, "m_clDBManager") == 0)
        return;
    for (; !clQuery.IsEOF(); clQuery.MoveNext()) {
        vAppendIfWanted(pclNames, clQuery.m_clStrBezeichnung);
        vAppendIfWanted(pclFileNames, clQuery.m_clStrFileName);
        vAppendIfWanted(pclTypes, clQuery.m_lType);
        vAppendIfWanted(pclOrders, clQuery.m_lReihenfolge);
        const bool fOwnLink = m_clDBManagerInKnotenHandler.FindFirst(
            QStringLiteral("KnotenHandlerId = %1 AND ManagerId = %2").arg(QString::number(lKnotenHandlerId), QString::number(clQuery.m_lID)));
        if (!fOwnLink)
            KESTRUM_CHECK(0 != m_clDBManagerInKnotenHandler.FindFirst(QStringLiteral("ManagerId = %1").arg(clQuery.m_lID)));
        // Without any link the current link row's id keeps the lists parallel.
        vAppendIfWanted(pclLinkIds, m_clDBManagerInKnotenHandler.m_lID);
    }
}

void CAllKnotenHandlerAndManagerHandling::vRequeryOnChanges()
{
    if (!m_pclApplicationInterface)
        return;
    bool fKnotenHandlers = false;
    bool fManagers = false;
    bool fLinks = false;
    const QList<long>& clKinds = m_pclApplicationInterface->m_clAryChangeKind;
    const QList<long>& clTables = m_pclApplicationInterface->m_clAryChangeTable;
    for (qsizetype i = 0; i < std::min(clKinds.size(), clTables.size()); ++i) {
        if (clKinds[i] != KoC_New && clKinds[i] != KoC_Deleted)
            continue;
        fKnotenHandlers |= clTables[i] == DBD_MainKnotenHandler;
        fManagers |= clTables[i] == DBD_Manager;
        fLinks |= clTables[i] == DBD_ManagerInKnotenHandler;
    }
    if (fKnotenHandlers)
        m_clDBMainKnotenHandler.Requery();
    if (fManagers)
        m_clDBManager.Requery();
    if (fLinks)
        m_clDBManagerInKnotenHandler.Requery();
}

void CAllKnotenHandlerAndManagerHandling::vRequeryMembers()
{
    // After a rollback the sets' keys may name rows that are gone again.
    CDaoRecordset* const apclSets[] = {&m_clDBMainKnotenHandler, &m_clDBManager, &m_clDBManagerInKnotenHandler};
    for (CDaoRecordset* pclSet : apclSets)
        if (pclSet->IsOpen())
            pclSet->Requery();
}

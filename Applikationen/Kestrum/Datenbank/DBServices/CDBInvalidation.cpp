// Invalidation of generated output and the pass that regenerates it.
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CWorkerThreadScope.h"

// Gathers the records whose generated output is out of date in one process-wide list and
// regenerates them table by table. The invalidating methods add to the list, with or without
// dependents, and a document first takes the data view over the documents along.
// vUpdateInvalideRecords later works the list off in a fixed order. The list refuses worker
// threads, so invalidating and updating belong on the main thread.
CMixedRecordList& CDBRecordServices::clGetInvalidRecords()
{
    // One list for the process, kept by the main thread.
    CWorkerThreadScope::vRefuseOnWorker();
    static CMixedRecordList s_clInvalidRecords;
    return s_clInvalidRecords;
}

void CDBRecordServices::vInvalidate()
{
    if (clRecord().eGetTableId() == DBD_Document)
        vInvalidateSTDocument();
    clGetInvalidRecords().vAddDBObject(&clRecord());
}

void CDBRecordServices::vInvalidateAll()
{
    if (clRecord().eGetTableId() == DBD_Document)
        vInvalidateSTDocument();
    clGetInvalidRecords().vAddDBObjects(&clRecord());
}

void CDBRecordServices::vInvalidateWithDependents()
{
    if (clRecord().eGetTableId() == DBD_Document)
        vInvalidateSTDocument();
    // Only this step needs a current record; the document step above runs without one.
    if (clRecord().IsRecord())
        clGetInvalidRecords().vAddDBObjectsAndDependents(&clRecord(), CDB::RELATION_INVALIDATE, false);
}

void CDBRecordServices::vInvalidateAllWithDependents()
{
    if (clRecord().eGetTableId() == DBD_Document)
        vInvalidateSTDocument();
    if (!clRecord().IsEmpty())
        clGetInvalidRecords().vAddDBObjectsAndDependents(&clRecord(), CDB::RELATION_INVALIDATE, true);
}

void CDBRecordServices::vInvalidateWithDependents(long lId)
{
    try {
        std::unique_ptr<CDB> pclRecord = clRecord().GetInstanceFromId(clRecord().eGetTableId());
        if (!pclRecord)
            return;
        // A separate read-only set is opened, so the caller's own set keeps its position. For an
        // id that finds no row, the empty check in vInvalidateAllWithDependents keeps the record
        // itself off the list.
        pclRecord->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(pclRecord->GetDefaultSQL(), QString::number(lId)), dbReadOnly);
        pclRecord->vInvalidateAllWithDependents();
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Invalidieren eines Datensatzes"), e);
    }
}

void CDBRecordServices::vInvalidateSTDocument()
{
    std::unique_ptr<CDB> pclDataView = clRecord().GetInstanceFromId(DBD_SourceTable);
    if (!pclDataView)
        return;
    pclDataView->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID=%2")
                                         .arg(pclDataView->GetDefaultSQL(), QString::number(lGetDocumentSourcetableId())));
    // This set belongs to the data view table, not to the documents, so the call does not come
    // back into this method.
    pclDataView->vInvalidateWithDependents();
}

void CDBRecordServices::vUpdateInvalideRecords()
{
    // Data views and actions first: pages are generated from them.
    QList<En_DbDataType> aeOrder{DBD_SourceTable, DBD_Coding};
    // A table placed in front may come up again here. Its entries are gone by then, so the second
    // turn handles only what later updates listed for it.
    for (int i = DBD_Archiv; i < DBD_Last; ++i)
        aeOrder << static_cast<En_DbDataType>(i);
    CMixedRecordList& clList = clGetInvalidRecords();
    for (const En_DbDataType eTableId : aeOrder) {
        std::unique_ptr<CDB> pclRecords = clList.pcDBObjects(eTableId, &clRecord(), dbReadOnly);
        if (!pclRecords)
            continue;
        // Removed before the update runs, so if that throws, this table's entries are already gone
        // while those of tables not yet reached stay listed.
        clList.vRemoveDBObjects(eTableId);
        pclRecords->vUpdateAll();
        // What the update listed for its own table was just regenerated with it.
        clList.vRemoveDBObjects(eTableId);
    }
}

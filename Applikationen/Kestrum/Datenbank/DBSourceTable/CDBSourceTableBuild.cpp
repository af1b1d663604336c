// A data view and the build-on-demand service: which files its clients need
// (action-label values "Java" for the SDB files, "Js" for the JavaScript
// libraries), their registration as pending, and their regeneration, which
// also removes the files of a kind no label uses any more.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ColumnValues.h"
#include "Applikationen/Kestrum/Applikation/SDB/CSDBTable.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CDataFileGeneration.h"
#include "BasicTools/CKestrumPathHandler.h"

namespace {

struct SDataViewClients {
    bool fJava = false;
    bool fJs = false;
};

SDataViewClients clDataViewClients(CDaoDatabase* pclDatabase, long lId)
{
    SDataViewClients clClients;
    CDaoRecordset clValues(pclDatabase);
    clValues.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE (SourceTableId = %1)").arg(lId), dbReadOnly);
    for (; !clValues.IsEOF(); clValues.MoveNext()) {
        const QString clStrValue = cStrColumnText(clValues.GetFieldValue(QStringLiteral("Value")));
        clClients.fJava = clClients.fJava || clStrValue == QLatin1String("Java");
        clClients.fJs = clClients.fJs || clStrValue == QLatin1String("Js");
    }
    clValues.Close();
    return clClients;
}

} // namespace

void CDBSourceTable::vUpdate(long lId)
{
    UpdateFieldBindings(lId);
    UpdateDatabaseLinks(lId);
    CBOD* pclService = pcGetBOD();
    if (!pclService)
        return;
    const SDataViewClients clClients = clDataViewClients(m_pDatabase, lId);
    if (!clClients.fJava && !clClients.fJs) {
        // Files that no label reads any more are pending: the next generation removes them.
        for (const QString& clStrName : CDataFileGeneration::clStrAryDataFiles(lId, pcGetKPH()->cStrGetSdbDirectory(), true, true))
            pclService->vDefine(clStrName, DBD_SourceTable, lId, -1);
        return;
    }
    if (clClients.fJava)
        pclService->vDefine(CSDBTable::cStrInfoFileName(lId), DBD_SourceTable, lId, -1);
    if (!clClients.fJs)
        return;
    CDaoRecordset clBindings(m_pDatabase);
    clBindings.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM FIELDBINDING WHERE (SourceTableId = %1)").arg(lId), dbReadOnly);
    for (; !clBindings.IsEOF(); clBindings.MoveNext()) {
        const long lPosition = lColumnLong(clBindings.GetFieldValue(QStringLiteral("Position")));
        pclService->vDefine(GetJsLibFileName(lId, lPosition), DBD_SourceTable, lId, -1);
    }
    clBindings.Close();
}

void CDBSourceTable::vUpdateAll()
{
    if (IsEmpty())
        return;
    QList<long> alIds;
    for (MoveFirst(); !IsEOF(); MoveNext())
        alIds << m_lID;
    for (const long lId : alIds)
        vUpdate(lId);
    MoveFirst();
}

void CDBSourceTable::vBuildOnDemand()
{
    if (IsEmpty())
        return;
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        const SDataViewClients clClients = clDataViewClients(m_pDatabase, m_lID);
        if (clClients.fJava || clClients.fJs)
            GenerateDataFiles(clClients.fJava, clClients.fJs);
        else
            CDataFileGeneration(m_lID, pcGetKPH()->cStrGetSdbDirectory()).vRemoveDataFiles();
    }
    MoveFirst();
}

// The record class of presentation-to-resource links.
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPResource.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"

static const CDBRecordClassRegistration<CDBPResource> s_clCDBPResourceRegistration(DBD_PResource);

// The class declares no table, so that the schema check leaves the links
// alone; a new project database gets the table from here.
static void vDeclarePResourceTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("ResourceId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("PresentationId"), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clPResourceTablePart(QStringLiteral("PRESOURCE"), &vDeclarePResourceTable, nullptr);

CDBPResource::CDBPResource(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_PResource;
    m_nFields = 3;
}

QString CDBPResource::GetDefaultSQL()
{
    return QStringLiteral("[PRESOURCE]");
}

void CDBPResource::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[ResourceId]", m_lResourceId);
    DFX_Long(pFX, "[PresentationId]", m_lPresentationId);
}

bool CDBPResource::CheckTableConsistency(CTextOutEdit*, QList<qint64>*, bool)
{
    return true;
}

long CDBPResource::lNew(long lResourceId, long lPresentationId)
{
    if (!IsOpen())
        vOpen();
    AddNew();
    m_lResourceId = lResourceId;
    m_lPresentationId = lPresentationId;
    Update();
    SetBookmark(GetLastModifiedBookmark());
    return m_lID;
}

long CDBPResource::lAddResource(long lPresentationId, const QString& clStrName, const QString& clStrSource)
{
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    CDBResource clResource(m_pDatabase);
    clResource.vInit(m_pDatabase, m_pclApplicationInterface);
    clResource.vOpen();
    const long lResourceId = clResource.lAddResource(clStrName, clStrSource);
    clResource.Close();
    const long lLinkId = lNew(lResourceId, lPresentationId);
    clTransaction.vCommit();
    return lLinkId;
}

void CDBPResource::vReadAllResourcenFromPresentation(long lPresentationId, MyCArray<long, long>* pclResourceIds,
                                                     MyCArray<long, long>* pclLinkIds)
{
    if (GetRecordCount() == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle CDBPResource"));
    if (IsEmpty())
        return;
    const QString clStrCriteria = QStringLiteral("PresentationId = %1").arg(lPresentationId);
    for (bool fFound = FindFirst(clStrCriteria); fFound; fFound = FindNext(clStrCriteria)) {
        if (pclResourceIds)
            pclResourceIds->Add(m_lResourceId);
        if (pclLinkIds)
            pclLinkIds->Add(m_lID);
    }
}

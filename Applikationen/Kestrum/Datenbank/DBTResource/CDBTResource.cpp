// The record class of template-to-resource links.
#include "Applikationen/Kestrum/Datenbank/DBTResource/CDBTResource.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"

static const CDBRecordClassRegistration<CDBTResource> s_clCDBTResourceRegistration(DBD_TResource);

// The record class declares no table, so that the schema check leaves the
// links alone; a new project database gets the table from here.
static void vDeclareTResourceTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("ResourceId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("TemplateId"), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clTResourceTablePart(QStringLiteral("TRESOURCE"), &vDeclareTResourceTable, nullptr);

CDBTResource::CDBTResource(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_TResource;
    m_nFields = 3;
}

QString CDBTResource::GetDefaultSQL()
{
    return QStringLiteral("[TRESOURCE]");
}

void CDBTResource::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[ResourceId]", m_lResourceId);
    DFX_Long(pFX, "[TemplateId]", m_lTemplateId);
}

bool CDBTResource::CheckTableConsistency(CTextOutEdit*, QList<qint64>*, bool)
{
    return true;
}

long CDBTResource::lNew(long lResourceId, long lTemplateId)
{
    CDBTResource clLink(m_pDatabase);
    clLink.vInit(m_pDatabase, m_pclApplicationInterface);
    clLink.vOpen();
    clLink.AddNew();
    clLink.m_lResourceId = lResourceId;
    clLink.m_lTemplateId = lTemplateId;
    clLink.Update();
    clLink.SetBookmark(clLink.GetLastModifiedBookmark());
    const long lId = clLink.m_lID;
    clLink.Close();
    if (m_pclApplicationInterface)
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return lId;
}

long CDBTResource::lAddResource(long lTemplateId, const QString& clStrName, const QString& clStrSource)
{
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    CDBResource clResource(m_pDatabase);
    clResource.vInit(m_pDatabase, m_pclApplicationInterface);
    clResource.vOpen();
    const long lResourceId = clResource.lAddResource(clStrName, clStrSource);
    clResource.Close();
    if (!IsOpen())
        vOpen();
    AddNew();
    m_lResourceId = lResourceId;
    m_lTemplateId = lTemplateId;
    Update();
    SetBookmark(GetLastModifiedBookmark());
    clTransaction.vCommit();
    return m_lID;
}

void CDBTResource::vReadAllResourcenFromTemplate(long lTemplateId, MyCArray<long, long>* pclResourceIds,
                                                 MyCArray<long, long>* pclLinkIds)
{
    if (GetRecordCount() == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle CDBTResource"));
    if (IsEmpty())
        return;
    const QString clStrCriteria = QStringLiteral("TemplateId = %1").arg(lTemplateId);
    for (bool fFound = FindFirst(clStrCriteria); fFound; fFound = FindNext(clStrCriteria)) {
        if (pclResourceIds)
            pclResourceIds->Add(m_lResourceId);
        if (pclLinkIds)
            pclLinkIds->Add(m_lID);
    }
}

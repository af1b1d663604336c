// The record class of the resources an action needs.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCResource.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/Dao/CDaoFieldExchange.h"

static const CDBRecordClassRegistration<CDBCResource> s_clCDBCResourceRegistration(DBD_CResource);

static void vDeclareCResourceTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("ResourceId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("CodingId"), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clCResourceTablePart(QStringLiteral("CRESOURCE"), &vDeclareCResourceTable, nullptr);

CDBCResource::CDBCResource(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_CResource;
    m_nFields = 3;
}

QString CDBCResource::GetDefaultSQL()
{
    return QStringLiteral("[CRESOURCE]");
}

void CDBCResource::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[ResourceId]", m_lResourceId);
    DFX_Long(pFX, "[CodingId]", m_lCodingId);
}

long CDBCResource::lNew(long lResourceId, long lCodingId)
{
    CDBCResource clLink(m_pDatabase);
    clLink.vInit(m_pDatabase, m_pclApplicationInterface);
    clLink.vOpen(QStringLiteral("SELECT * FROM CRESOURCE WHERE ID = 0"));
    clLink.AddNew();
    clLink.m_lResourceId = lResourceId;
    clLink.m_lCodingId = lCodingId;
    clLink.Update();
    clLink.SetBookmark(clLink.GetLastModifiedBookmark());
    const long lId = clLink.m_lID;
    clLink.Close();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return lId;
}

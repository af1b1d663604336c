// The record class of the resources an action needs.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCResource.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"

// Ties the table CRESOURCE to its record class: file-level constants register the class and
// declare the two link columns, while CDBResourceLink supplies the handling of the links.
static const CDBRecordClassRegistration<CDBCResource> s_clCDBCResourceRegistration(DBD_CResource);

static void vDeclareCResourceTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("ResourceId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("CodingId"), dbLong, 4, 0);
}
// The null last argument means that this part brings no rows of its own.
static const CProjectDatabasePart s_clCResourceTablePart(QStringLiteral("CRESOURCE"), &vDeclareCResourceTable, nullptr);

CDBCResource::CDBCResource(CDaoDatabase* pclDatabase) : CDBResourceLink(pclDatabase, DBD_CResource, QStringLiteral("CRESOURCE"))
{
}

long CDBCResource::lNew(long lResourceId, long lCodingId)
{
    // The base class does the appending, in a set selected by ID = 0.
    return lAppendLinkInOwnSet(lResourceId, lCodingId, QStringLiteral("SELECT * FROM CRESOURCE WHERE ID = 0"));
}

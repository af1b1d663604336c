// The record class of presentation-to-resource links.
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPResource.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"

static const CDBRecordClassRegistration<CDBPResource> s_clCDBPResourceRegistration(DBD_PResource);

// The class declares no table, so that the schema check leaves the links
// alone; a new project database gets the table from here.
static void vDeclarePResourceTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("ResourceId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("PresentationId"), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clPResourceTablePart(QStringLiteral("PRESOURCE"), &vDeclarePResourceTable, nullptr);

CDBPResource::CDBPResource(CDaoDatabase* pclDatabase) : CDBResourceLink(pclDatabase, DBD_PResource, QStringLiteral("PRESOURCE"))
{
}

long CDBPResource::lNew(long lResourceId, long lPresentationId)
{
    return lAppendLink(lResourceId, lPresentationId);
}

long CDBPResource::lAddResource(long lPresentationId, const QString& clStrName, const QString& clStrSource)
{
    return lAddResourceWithLink(lPresentationId, clStrName, clStrSource);
}

void CDBPResource::vReadAllResourcenFromPresentation(long lPresentationId, MyCArray<long, long>* pclResourceIds,
                                                     MyCArray<long, long>* pclLinkIds)
{
    vReadLinksOfOwner(lPresentationId, pclResourceIds, pclLinkIds, QStringLiteral("CDBPResource"));
}

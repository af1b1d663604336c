// The record class of template-to-resource links.
#include "Applikationen/Kestrum/Datenbank/DBTResource/CDBTResource.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"

static const CDBRecordClassRegistration<CDBTResource> s_clCDBTResourceRegistration(DBD_TResource);

// The record class declares no table, so that the schema check leaves the
// links alone; a new project database gets the table from here.
static void vDeclareTResourceTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("ResourceId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("TemplateId"), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clTResourceTablePart(QStringLiteral("TRESOURCE"), &vDeclareTResourceTable, nullptr);

CDBTResource::CDBTResource(CDaoDatabase* pclDatabase) : CDBResourceLink(pclDatabase, DBD_TResource, QStringLiteral("TRESOURCE"))
{
}

long CDBTResource::lNew(long lResourceId, long lTemplateId)
{
    return lAppendLinkInOwnSet(lResourceId, lTemplateId, QString());
}

long CDBTResource::lAddResource(long lTemplateId, const QString& clStrName, const QString& clStrSource)
{
    return lAddResourceWithLink(lTemplateId, clStrName, clStrSource);
}

void CDBTResource::vReadAllResourcenFromTemplate(long lTemplateId, MyCArray<long, long>* pclResourceIds,
                                                 MyCArray<long, long>* pclLinkIds)
{
    vReadLinksOfOwner(lTemplateId, pclResourceIds, pclLinkIds, QStringLiteral("CDBTResource"));
}

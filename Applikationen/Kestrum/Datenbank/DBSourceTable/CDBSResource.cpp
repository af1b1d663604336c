// The record class of data-view-to-resource links.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSResource.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Exception/CKestrumException.h"

// Maps the table that links data views to resources, as a thin layer over CDBResourceLink, which
// does the appending and reading. This class supplies the table, its declaration for new project
// databases and the data view as the links' owner.
static const CDBRecordClassRegistration<CDBSResource> s_clCDBSResourceRegistration(DBD_SResource);

// The class declares no table, so that the schema check leaves the links
// alone; a new project database gets the table from here.
static void vDeclareSResourceTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("ResourceId"), dbLong, 4, 0);
    // The name must stay the same as the one pszOwnerColumn returns.
    clTable.vAddField(QStringLiteral("SourceTableId"), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clSResourceTablePart(QStringLiteral("SRESOURCE"), &vDeclareSResourceTable, nullptr);

CDBSResource::CDBSResource(CDaoDatabase* pclDatabase) : CDBResourceLink(pclDatabase, DBD_SResource, QStringLiteral("SRESOURCE"))
{
}

long CDBSResource::lNew(long lResourceId, long lSourceTableId)
{
    try {
        // The resource comes first here, but lAddResource takes the data view first. Both are
        // long, so the compiler does not notice a swap.
        return lAppendLinkInOwnSet(lResourceId, lSourceTableId, QStringLiteral("SELECT * FROM [SRESOURCE] WHERE ID = 0"));
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Anlegen eines SRESOURCE-Eintrags"), e);
    }
}

long CDBSResource::lAddResource(long lSourceTableId, const QString& clStrName, const QString& clStrSource)
{
    // Errors from the base pass through as they are, without the wrapping that lNew adds.
    return lAddResourceWithLink(lSourceTableId, clStrName, clStrSource);
}

void CDBSResource::vReadAllResourcenFromSourceTable(long lSourceTableId, MyCArray<long, long>* pclResourceIds,
                                                    MyCArray<long, long>* pclLinkIds)
{
    vReadLinksOfOwner(lSourceTableId, pclResourceIds, pclLinkIds, QStringLiteral("CDBSResource"));
}

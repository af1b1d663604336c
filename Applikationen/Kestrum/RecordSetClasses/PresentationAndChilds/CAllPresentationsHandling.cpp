// The shared list questions over the open record objects of the presentation
// tree. Every list follows one pattern: empty the outputs, check the set's
// record count, then walk the whole set or the rows a criterion finds.
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CPresentationListing.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CResourceListing.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"

namespace {

// Reads a number column of the current row. NULL comes back as 0, so a caller cannot tell a
// missing reference from a stored 0. The detour over double loses nothing for whole numbers of 32
// bits.
long lColumn(CDB& clRecord, const char* pszColumn)
{
    const COleVariant clValue = clRecord.GetFieldValue(QString::fromUtf8(pszColumn));
    return clValue.IsNull() ? 0 : static_cast<long>(clValue.dGetDouble());
}

// Folds whatever non-zero value the column holds into 1, so that -1 and 1 both give 1.
// iGetSourceTables multiplies and adds these results, which works only with a clean 0 or 1.
long lFlag(CDB& clRecord, const char* pszColumn)
{
    return lColumn(clRecord, pszColumn) != 0 ? 1 : 0;
}

// NULL becomes a null QString, which still takes its place in an output list and so keeps the
// parallel lists aligned.
QString cStrColumn(CDB& clRecord, const char* pszColumn)
{
    const COleVariant clValue = clRecord.GetFieldValue(QString::fromUtf8(pszColumn));
    return clValue.IsNull() ? QString() : clValue.cStrGetText();
}

// Clears the given outputs in one fold over the comma operator and skips the null ones. The lists
// call it before anything can return early, so that a caller never sees entries of an earlier
// question.
template <class... TOutputs>
void vEmpty(TOutputs*... apclOutputs)
{
    ((apclOutputs ? apclOutputs->clear() : void()), ...);
}

// Appends to an output if the caller asked for it. The value is an ordinary argument and is worked
// out even when the output is null; values that need a call on the record class are therefore
// guarded by an if at the caller instead.
template <class TOutput, class TValue>
void vPut(TOutput* pclOutput, const TValue& value)
{
    if (pclOutput)
        pclOutput->append(value);
}

// What only the record class can tell about its row; a class that cannot is a wiring fault.
template <class TListing>
TListing& clListing(CDB& clRecord)
{
    // The cast goes across from CDB to the listing type, so it depends on the run-time class the
    // table factory made, not on the table id.
    TListing* pclListing = dynamic_cast<TListing*>(&clRecord);
    if (!pclListing)
        THROW_KESTRUM(QStringLiteral("Die Datensatzklasse von %1 liefert die Angaben der Listen nicht").arg(clRecord.GetDefaultSQL()));
    return *pclListing;
}

// The walk of every list: a set without a record count raises; an empty
// one lists nothing; without a criterion every row from the first, with one
// the rows it finds. A table without a record class has no set.
template <class FnRow>
void vList(CDB* pclSet, const char* pszMember, const QString& clStrCriterion, FnRow fnRow)
{
    // The callers have emptied their outputs by now, so a missing set ends as empty lists and not
    // as an error.
    if (!pclSet)
        return;
    const long lCount = pclSet->GetRecordCount();
    // pszMember serves only this message; it names the member whose count failed.
    if (lCount == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle ") + QLatin1String(pszMember));
    if (lCount == 0)
        return;
    // An empty criterion means the whole set. A caller that wants to filter must therefore never
    // let its criterion become empty.
    if (clStrCriterion.isEmpty()) {
        // The walk moves the set's own cursor, and the sets are shared members. fnRow may read the
        // row and move other sets, but moving this one would make the walk skip or repeat rows.
        for (pclSet->MoveFirst(); !pclSet->IsEOF(); pclSet->MoveNext())
            fnRow(*pclSet);
        return;
    }
    // FindNext continues from the current row, so it needs the same criterion as FindFirst and a
    // cursor that fnRow has left in place. The loop ends with the first search that finds nothing;
    // fnRow has no way to end it sooner.
    for (bool fFound = pclSet->FindFirst(clStrCriterion); fFound; fFound = pclSet->FindNext(clStrCriterion))
        fnRow(*pclSet);
}

// Ties the id of a link table to its name in the database and to the column holding the owner's
// id. Both names are put into the query text as they stand, so they must be plain identifiers.
struct CLinkTable {
    long lType;
    const char* pszTable;
    const char* pszOwnerColumn;
};

// The one place that knows the link tables: a row added here makes the type known to
// vGetLinkedResources and to pszLinkOwnerColumn alike. For DBD_TResource, for example, the listing
// reads TRESOURCE and filters on TemplateId.
const CLinkTable s_aclLinkTables[] = {
    {DBD_PResource, "PRESOURCE", "PresentationId"},
    {DBD_SResource, "SRESOURCE", "SourceTableId"},
    {DBD_CResource, "CRESOURCE", "CodingId"},
    {DBD_TResource, "TRESOURCE", "TemplateId"},
};

// Null for a type that is not in the table; both callers test for it before they use the result.
const CLinkTable* pclFindLinkTable(long lLinkTableType)
{
    for (const CLinkTable& clLink : s_aclLinkTables)
        if (clLink.lType == lLinkTableType)
            return &clLink;
    return nullptr;
}

} // namespace

const char* CAllPresentationsHandling::pszLinkOwnerColumn(long lLinkTableType)
{
    // The result points to a string literal, so it stays valid for the whole run and must not be
    // freed.
    const CLinkTable* pclLink = pclFindLinkTable(lLinkTableType);
    return pclLink ? pclLink->pszOwnerColumn : nullptr;
}

// The factory gets neither database nor interface here; vInit supplies both later, and until then
// no member is open. DBD_Resource is asked for twice on purpose: the link listing closes and
// reopens its object with a join, which must not disturb the set that stands on the whole resource
// table.
CAllPresentationsHandling::CAllPresentationsHandling()
    : m_clDBPresentationen(CDB::GetInstanceFromId(DBD_Presentation, nullptr, nullptr)),
      m_clDBDocument(CDB::GetInstanceFromId(DBD_Document, nullptr, nullptr)),
      m_clDBTemplate(CDB::GetInstanceFromId(DBD_Template, nullptr, nullptr)),
      m_clDBTemplateGroup(CDB::GetInstanceFromId(DBD_TemplateGroup, nullptr, nullptr)),
      m_clDBCoding(CDB::GetInstanceFromId(DBD_Coding, nullptr, nullptr)),
      m_clDBCodingGroup(CDB::GetInstanceFromId(DBD_CodingGroup, nullptr, nullptr)),
      m_clDBResource(CDB::GetInstanceFromId(DBD_Resource, nullptr, nullptr)),
      m_clResourceGroup(CDB::GetInstanceFromId(DBD_ResourceGroup, nullptr, nullptr)),
      m_clDBVariable(CDB::GetInstanceFromId(DBD_Variable, nullptr, nullptr)),
      m_clDBTVariable(CDB::GetInstanceFromId(DBD_TVariable, nullptr, nullptr)),
      m_clDBSourceTable(CDB::GetInstanceFromId(DBD_SourceTable, nullptr, nullptr)),
      m_clDBPublication(CDB::GetInstanceFromId(DBD_Publication, nullptr, nullptr)),
      m_clDBPResource(CDB::GetInstanceFromId(DBD_PResource, nullptr, nullptr)),
      m_clDBResourceInResourcLink(CDB::GetInstanceFromId(DBD_Resource, nullptr, nullptr))
{
}

CAllPresentationsHandling::~CAllPresentationsHandling() = default;

void CAllPresentationsHandling::vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    // Kept for pclGetRecordById, which binds its new records to the same database and interface,
    // and for vRequeryChangedTables, which reads the change queue from the interface.
    m_pclDatabase = pclDatabase;
    m_pclApplicationInterface = pclApplicationInterface;
    // In this order; the data views come last but one, without "Dokumente".
    for (std::unique_ptr<CDB>* ppclMember :
         {&m_clDBPresentationen, &m_clDBDocument, &m_clDBTemplate, &m_clDBTemplateGroup, &m_clDBResource, &m_clResourceGroup,
          &m_clDBVariable, &m_clDBTVariable, &m_clDBPResource, &m_clDBCoding, &m_clDBCodingGroup, &m_clDBSourceTable, &m_clDBPublication}) {
        // The factory may have answered null for a table without a record class; such a member is
        // passed over and its lists stay empty.
        CDB* pclMember = ppclMember->get();
        if (!pclMember)
            continue;
        pclMember->vInit(pclDatabase, pclApplicationInterface);
        // Closing first allows vInit to run again, for instance with another database, without
        // opening a set that is already open.
        if (pclMember->IsOpen())
            pclMember->Close();
        // Compares the address of the member, not its content, to pick out the data views. They
        // alone are opened with a statement that filters by name, which also keeps the excluded
        // view out of iGetSourceTables and out of a later Requery.
        if (ppclMember == &m_clDBSourceTable)
            pclMember->vOpen(QStringLiteral("SELECT * FROM %1 WHERE Name<>\"Dokumente\"").arg(pclMember->GetDefaultSQL()));
        else
            pclMember->vOpen();
    }
    // Bound without vOpen, as is the link listing after it: both are opened with a query that is
    // known only at the time of use.
    m_clDBGetDocumentInPresentation.vInit(pclDatabase, pclApplicationInterface);
    if (m_clDBResourceInResourcLink)
        m_clDBResourceInResourcLink->vInit(pclDatabase, pclApplicationInterface);
}

void CAllPresentationsHandling::vGetPresentations(CIdList* pclIds, QStringList* pclNames, QStringList* pclUploadDirectories,
                                                  QStringList* pclDefaultDocumentUrls, CIdList* pclPublicationIds)
{
    vEmpty(pclIds, pclNames, pclUploadDirectories, pclDefaultDocumentUrls, pclPublicationIds);
    vList(m_clDBPresentationen.get(), "m_clDBPresentationen", QString(), [&](CDB& clRow) {
        // Fetched for each row even if neither the folders nor the default addresses are wanted,
        // so a record class without CPresentationListing raises in any case once there is a row.
        CPresentationListing& clPresentation = clListing<CPresentationListing>(clRow);
        vPut(pclIds, clRow.GetID());
        vPut(pclNames, cStrColumn(clRow, "Name"));
        if (pclUploadDirectories) {
            // A folder the record refuses (one outside the document folder)
            // keeps the others listed: the refusal is said where pages are
            // written and in the presentation's properties.
            QString clStrFolder;
            // Only CKestrumException is held back; any other exception type leaves the walk and
            // the lists stay partly filled.
            try {
                clStrFolder = clPresentation.clGetUploadDirectory();
            } catch (const CKestrumException&) {
            }
            // Appended after a refusal too, then as an empty string: without the entry, the
            // folders of all later presentations would move up one index against pclIds.
            pclUploadDirectories->append(clStrFolder);
        }
        if (pclDefaultDocumentUrls)
            pclDefaultDocumentUrls->append(clPresentation.cStrDefaultDocumentUrl());
        vPut(pclPublicationIds, lColumn(clRow, "PublicationId"));
    });
}

void CAllPresentationsHandling::vGetResourcesOfType(long lType, const long* plGroupId, CIdList* pclIds, QStringList* pclNames,
                                                    QStringList* pclFirstNames)
{
    vEmpty(pclIds, pclNames, pclFirstNames);
    // The group is a pointer so that null can mean all groups; a pointer to 0 still filters on
    // group 0. Type 2 with group 7 gives "Type = 2 AND ResourceGroupId = 7", without a group only
    // "Type = 2".
    const QString clStrCriterion = plGroupId ? QStringLiteral("Type = %1 AND ResourceGroupId = %2").arg(QString::number(lType), QString::number(*plGroupId))
                                             : QStringLiteral("Type = %1").arg(lType);
    vList(m_clDBResource.get(), "m_clDBResource", clStrCriterion, [&](CDB& clRow) {
        vPut(pclIds, clRow.GetID());
        vPut(pclNames, cStrColumn(clRow, "Name"));
        // The first name comes from the record class and not from a column, so it is asked for
        // only when the caller wants it.
        if (pclFirstNames)
            pclFirstNames->append(clListing<CResourceListing>(clRow).clGetFirstResourceName());
    });
}

// Runs a join of the link table with RESOURCE on the separate record object, lists its rows and
// closes it again. The four methods for presentations, templates, codings and source tables only
// choose the link table.
void CAllPresentationsHandling::vGetLinkedResources(long lLinkTableType, long lOwnerId, CIdList* pclLinkIds, QStringList* pclNames,
                                                    QStringList* pclSources, CIdList* pclTypes, CIdList* pclGroupIds,
                                                    QStringList* pclTypeNames, QStringList* pclGroupNames)
{
    vEmpty(pclLinkIds, pclNames, pclSources, pclTypes, pclGroupIds, pclTypeNames, pclGroupNames);
    const CLinkTable* pclLink = pclFindLinkTable(lLinkTableType);
    if (!pclLink) {
        // The exception is built and reported here but not thrown: the caller goes on normally
        // with empty outputs.
        CKestrumException(QStringLiteral("Unbekannter eResourceLinkTableTypeIdIn "), BORVANE_POSITION).ReportError();
        return;
    }
    CDB* pclLinked = m_clDBResourceInResourcLink.get();
    if (!pclLinked)
        return;
    // An earlier listing that was left by an exception did not reach the Close at the end. Its set
    // is closed here, since each call opens the object with a new query.
    if (pclLinked->IsOpen())
        pclLinked->Close();
    // The only ID column is the link row's.
    pclLinked->Open(dbOpenSnapshot,
                    QStringLiteral("SELECT Resource.Name, Resource.Source ,Resource.Type ,Resource.ResourceGroupId ,Resource.Description, "
                                   "Resource.SystemVersion, Lnk.ID FROM RESOURCE Resource, %1 Lnk WHERE Lnk.%2= %3 AND Lnk.ResourceId = Resource.ID")
                        .arg(QLatin1String(pclLink->pszTable), QLatin1String(pclLink->pszOwnerColumn), QString::number(lOwnerId)));
    // The criterion is empty because the WHERE clause of the join has already restricted the rows
    // to the owner.
    vList(pclLinked, "m_clDBResourceInResourcLink", QString(), [&](CDB& clRow) {
        vPut(pclLinkIds, clRow.GetID());
        vPut(pclNames, cStrColumn(clRow, "Name"));
        vPut(pclSources, cStrColumn(clRow, "Source"));
        vPut(pclTypes, lColumn(clRow, "Type"));
        vPut(pclGroupIds, lColumn(clRow, "ResourceGroupId"));
        if (pclTypeNames)
            pclTypeNames->append(clListing<CResourceListing>(clRow).clGetResourceTypeName());
        if (pclGroupNames)
            pclGroupNames->append(clListing<CResourceListing>(clRow).clGetResourceGroupName());
    });
    // The link listing stays closed between calls, so each call reads the links afresh and this
    // object needs no requery after changes.
    pclLinked->Close();
}

void CAllPresentationsHandling::vGetPresentationResources(long lPresentationId, CIdList* pclLinkIds, QStringList* pclNames,
                                                          QStringList* pclSources, CIdList* pclTypes, CIdList* pclGroupIds,
                                                          QStringList* pclTypeNames, QStringList* pclGroupNames)
{
    vGetLinkedResources(DBD_PResource, lPresentationId, pclLinkIds, pclNames, pclSources, pclTypes, pclGroupIds, pclTypeNames, pclGroupNames);
}

void CAllPresentationsHandling::vGetTemplateResources(long lTemplateId, CIdList* pclLinkIds, QStringList* pclNames, QStringList* pclSources,
                                                      CIdList* pclTypes, CIdList* pclGroupIds, QStringList* pclTypeNames,
                                                      QStringList* pclGroupNames)
{
    vGetLinkedResources(DBD_TResource, lTemplateId, pclLinkIds, pclNames, pclSources, pclTypes, pclGroupIds, pclTypeNames, pclGroupNames);
}

void CAllPresentationsHandling::vGetCodingResources(long lCodingId, CIdList* pclLinkIds, QStringList* pclNames, QStringList* pclSources,
                                                    CIdList* pclTypes, CIdList* pclGroupIds, QStringList* pclTypeNames,
                                                    QStringList* pclGroupNames)
{
    vGetLinkedResources(DBD_CResource, lCodingId, pclLinkIds, pclNames, pclSources, pclTypes, pclGroupIds, pclTypeNames, pclGroupNames);
}

void CAllPresentationsHandling::vGetSourceTableResources(long lSourceTableId, CIdList* pclLinkIds, QStringList* pclNames,
                                                         QStringList* pclSources, CIdList* pclTypes, CIdList* pclGroupIds,
                                                         QStringList* pclTypeNames, QStringList* pclGroupNames)
{
    vGetLinkedResources(DBD_SResource, lSourceTableId, pclLinkIds, pclNames, pclSources, pclTypes, pclGroupIds, pclTypeNames, pclGroupNames);
}

void CAllPresentationsHandling::vGetLinksOfResource(long lResourceId, bool fAppend, CIdList* pclTableIds, CIdList* pclLinkIds)
{
    // When appending, the caller should pass two lists of equal length. Both grow by one entry per
    // link, so a difference from before would remain and pair table ids with the wrong links.
    if (!fAppend)
        vEmpty(pclTableIds, pclLinkIds);
    vList(m_clDBPResource.get(), "m_clDBPResource", QStringLiteral("ResourceID = %1").arg(lResourceId), [&](CDB& clRow) {
        vPut(pclTableIds, long(DBD_PResource));
        vPut(pclLinkIds, clRow.GetID());
    });
}

void CAllPresentationsHandling::vGetResourcesOfGroup(long lGroupId, CIdList* pclIds, QStringList* pclNames, CIdList* pclTypes)
{
    vEmpty(pclIds, pclNames, pclTypes);
    vList(m_clDBResource.get(), "m_clDBResource", QStringLiteral("ResourceGroupId = %1").arg(lGroupId), [&](CDB& clRow) {
        vPut(pclIds, clRow.GetID());
        vPut(pclNames, cStrColumn(clRow, "Name"));
        vPut(pclTypes, lColumn(clRow, "Type"));
    });
}

// The groups of resources, actions and templates list alike.
static int iListGroups(CDB* pclGroups, const char* pszMember, CAllPresentationsHandling::CIdList* pclIds, QStringList* pclNames,
                       QStringList* pclDescriptions)
{
    vEmpty(pclIds, pclNames, pclDescriptions);
    // Set to 1 by the first row and not counted up, so three groups also answer 1. A missing set
    // runs no row and answers 0 like an empty table.
    int iListed = 0;
    vList(pclGroups, pszMember, QString(), [&](CDB& clRow) {
        iListed = 1;
        vPut(pclIds, clRow.GetID());
        vPut(pclNames, cStrColumn(clRow, "Name"));
        vPut(pclDescriptions, cStrColumn(clRow, "Description"));
    });
    return iListed;
}

int CAllPresentationsHandling::iGetResourceGroups(CIdList* pclIds, QStringList* pclNames, QStringList* pclDescriptions)
{
    return iListGroups(m_clResourceGroup.get(), "m_clResourceGroup", pclIds, pclNames, pclDescriptions);
}

void CAllPresentationsHandling::vGetCodingsOfGroup(long lGroupId, CIdList* pclIds, QStringList* pclNames, CIdList* pclReadOnly)
{
    vEmpty(pclIds, pclNames, pclReadOnly);
    vList(m_clDBCoding.get(), "m_clDBCoding", QStringLiteral("CodingGroupId = %1").arg(lGroupId), [&](CDB& clRow) {
        vPut(pclIds, clRow.GetID());
        vPut(pclNames, cStrColumn(clRow, "Name"));
        vPut(pclReadOnly, lFlag(clRow, "IsReadOnly"));
    });
}

int CAllPresentationsHandling::iGetCodingGroups(CIdList* pclIds, QStringList* pclNames, QStringList* pclDescriptions)
{
    return iListGroups(m_clDBCodingGroup.get(), "m_clDBCodingGroup", pclIds, pclNames, pclDescriptions);
}

void CAllPresentationsHandling::vGetTemplatesOfGroup(long lGroupId, CIdList* pclIds, QStringList* pclNames, QStringList* pclSources,
                                                     QStringList* pclDescriptions, CIdList* pclHtmlConform)
{
    vEmpty(pclIds, pclNames, pclSources, pclDescriptions, pclHtmlConform);
    vList(m_clDBTemplate.get(), "m_clDBTemplate", QStringLiteral("TemplateGroupId = %1").arg(lGroupId), [&](CDB& clRow) {
        vPut(pclIds, clRow.GetID());
        vPut(pclNames, cStrColumn(clRow, "Name"));
        vPut(pclSources, cStrColumn(clRow, "Source"));
        vPut(pclDescriptions, cStrColumn(clRow, "Description"));
        if (pclHtmlConform)
            pclHtmlConform->append(clListing<CDBTemplate>(clRow).fIsHtmlConform() ? 1 : 0);
    });
}

int CAllPresentationsHandling::iGetTemplateGroups(CIdList* pclIds, QStringList* pclNames, QStringList* pclDescriptions)
{
    return iListGroups(m_clDBTemplateGroup.get(), "m_clDBTemplateGroup", pclIds, pclNames, pclDescriptions);
}

int CAllPresentationsHandling::iGetSourceTables(CIdList& clIds, QStringList* pclNames, QStringList* pclDatabasePaths, CIdList* pclValidity)
{
    // The ids come as a reference because they are required, hence the address for vEmpty, which
    // takes pointers.
    vEmpty(&clIds, pclNames, pclDatabasePaths, pclValidity);
    int iListed = 0;
    vList(m_clDBSourceTable.get(), "m_clDBSourceTable", QString(), [&](CDB& clRow) {
        iListed = 1;
        clIds.append(clRow.GetID());
        vPut(pclNames, cStrColumn(clRow, "Name"));
        vPut(pclDatabasePaths, cStrColumn(clRow, "DatabasePath"));
        // Each flag gets its own bit: a valid database with an invalid statement gives 1 + 2 * 0 =
        // 1, the reverse gives 2, both valid give 3.
        if (pclValidity)
            pclValidity->append(lFlag(clRow, "DBValid") + 2 * lFlag(clRow, "SQLValid"));
    });
    return iListed;
}

// Walks the documents of the presentation and looks each new template id up in the template set.
// The two cursors belong to different sets, so the inner search leaves the outer walk alone.
// Documents with the template ids 4, 7, 4 list template 4 and then template 7.
void CAllPresentationsHandling::vGetTemplatesOfPresentation(long lPresentationId, CIdList* pclIds, QStringList* pclNames,
                                                            QStringList* pclSources, CIdList* pclHtmlConform)
{
    vEmpty(pclIds, pclNames, pclSources, pclHtmlConform);
    CDB* pclTemplates = m_clDBTemplate.get();
    if (!pclTemplates)
        return;
    // Holds each template id met so far, including those no template row was found for, so that an
    // id is searched only once. It is kept apart from pclIds, which may be null.
    CIdList clTaken;
    bool fNoTemplates = false;
    vList(m_clDBDocument.get(), "m_clDBDocument", QStringLiteral("PresentationId = %1").arg(lPresentationId), [&](CDB& clDocument) {
        const long lTemplateId = lColumn(clDocument, "TemplateId");
        // The walk cannot be stopped from inside, so once the template table is known to be empty
        // the remaining documents just pass through here.
        if (fNoTemplates || clTaken.contains(lTemplateId))
            return;
        clTaken.append(lTemplateId);
        // True only for the first template id, so the template set's count is checked once, and
        // not at all for a presentation without documents.
        if (clTaken.size() == 1) {
            const long lCount = pclTemplates->GetRecordCount();
            if (lCount == -1)
                THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle CDBTemplate"));
            fNoTemplates = lCount == 0;
        }
        // A document whose template id has no row adds nothing to any output, which keeps the
        // lists parallel.
        if (fNoTemplates || !pclTemplates->FindFirst(QStringLiteral("ID = %1").arg(lTemplateId)))
            return;
        vPut(pclIds, lTemplateId);
        vPut(pclNames, cStrColumn(*pclTemplates, "Name"));
        vPut(pclSources, cStrColumn(*pclTemplates, "Source"));
        if (pclHtmlConform)
            pclHtmlConform->append(clListing<CDBTemplate>(*pclTemplates).fIsHtmlConform() ? 1 : 0);
    });
}

void CAllPresentationsHandling::vGetDocumentsOfTemplate(long lTemplateId, long lPresentationId, CIdList* pclIds, QStringList* pclNames,
                                                        QStringList* pclSources, CIdList* pclTemplateIds, CIdList* pclIsStartdocument)
{
    vEmpty(pclIds, pclNames, pclSources, pclTemplateIds, pclIsStartdocument);
    const QString clStrCriterion = QStringLiteral("TemplateId = %1 AND PresentationId = %2").arg(QString::number(lTemplateId), QString::number(lPresentationId));
    vList(m_clDBDocument.get(), "m_clDBDocument", clStrCriterion, [&](CDB& clRow) {
        vPut(pclIds, clRow.GetID());
        vPut(pclNames, cStrColumn(clRow, "Name"));
        vPut(pclSources, cStrColumn(clRow, "Source"));
        vPut(pclTemplateIds, lColumn(clRow, "TemplateId"));
        vPut(pclIsStartdocument, lFlag(clRow, "IsStartdocument"));
    });
}

bool CAllPresentationsHandling::fIsDocumentOfPresentation(long lPresentationId, long lDocumentId)
{
    bool fFound = false;
    // Compares the ids of all documents of the presentation. fFound keeps its value after a hit,
    // because the walk still goes on to the last row.
    vList(m_clDBDocument.get(), "m_clDBDocument", QStringLiteral("PresentationId = %1").arg(lPresentationId),
          [&](CDB& clRow) { fFound = fFound || clRow.GetID() == lDocumentId; });
    return fFound;
}

long CAllPresentationsHandling::lGetPresentationOfLink(long lLinkTableType, long lLinkId)
{
    CDB* pclLinks = m_clDBPResource.get();
    // The type is tested first, since link ids are looked up in the presentation links alone and
    // the same number could be a row of another link table. A hit moves the cursor of the shared
    // member m_clDBPResource.
    if (lLinkTableType != DBD_PResource || !pclLinks || !pclLinks->FindFirst(QStringLiteral("ID = %1").arg(lLinkId)))
        return -1;
    return lColumn(*pclLinks, "PresentationId");
}

std::unique_ptr<CDB> CAllPresentationsHandling::pclGetRecordById(En_DbDataType eTableId, long lId, const CIdList* pclIds)
{
    std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTableId, m_pclDatabase, m_pclApplicationInterface);
    // For id -1 the record goes back bound but not opened, and pclIds is ignored. The caller owns
    // the object in every case.
    if (!pclRecord || lId == -1)
        return pclRecord;
    CIdList clIds;
    // A non-zero id wins over the list, which is read for id 0 only. Id 0 with the list 3, 8 opens
    // "WHERE ID IN (3, 8)"; id 5 with the same list opens "WHERE ID IN (5)".
    if (lId != 0) {
        clIds.Add(lId);
    } else {
        if (pclIds)
            clIds = *pclIds;
        // Set for a null or empty list too, and before vOpen runs.
        pclRecord->m_fOpenedOnIdList = true;
    }
    // An IN list must not be empty in SQL. The id 0 stands in for it and keeps the statement valid
    // while matching no record.
    if (clIds.IsEmpty())
        clIds.Add(0);
    QStringList clStrAryIds;
    for (const long lListed : clIds)
        clStrAryIds << QString::number(lListed);
    // One IN list rather than a chain of ORs, which a long list would take beyond the engine's depth.
    pclRecord->vOpen(QStringLiteral("Select * From %1 WHERE ID IN (%2)").arg(pclRecord->GetDefaultSQL(), clStrAryIds.join(QStringLiteral(", "))));
    return pclRecord;
}

void CAllPresentationsHandling::vRequeryChangedTables()
{
    if (!m_pclApplicationInterface || m_pclApplicationInterface->m_clAryChangeTable.isEmpty())
        return;
    // Works on a copy, so a queue that changes during a Requery does not upset the loop. The queue
    // itself is not emptied here.
    const CIdList clQueued(m_pclApplicationInterface->m_clAryChangeTable.begin(), m_pclApplicationInterface->m_clAryChangeTable.end());
    CIdList clTables;
    // A queue of 3, 5, 3 becomes 3, 5, so a table changed several times is read again only once.
    vAddMissing(clQueued, &clTables);
    // Tables without a member here and members that are not open are passed over; Requery needs an
    // open set.
    for (const long lTableId : clTables)
        if (CDB* pclMember = pclMemberOfTable(lTableId); pclMember && pclMember->IsOpen())
            pclMember->Requery();
}

void CAllPresentationsHandling::vAddMissing(const CIdList& clSource, CIdList* pclLoArySingleEntrysOut)
{
    if (!KESTRUM_CHECK(pclLoArySingleEntrysOut))
        return;
    // The test runs against the growing target, so duplicates within the source are dropped as
    // well as values the target held before.
    for (const long lValue : clSource)
        if (!pclLoArySingleEntrysOut->contains(lValue))
            pclLoArySingleEntrysOut->Add(lValue);
}

// Used for requerying only. A new member needs a case here, or it goes on showing old rows after a
// change. DBD_Resource leads to the set on the whole table, not to the link listing made from the
// same id.
CDB* CAllPresentationsHandling::pclMemberOfTable(long lTableId) const
{
    switch (lTableId) {
    case DBD_Presentation: return m_clDBPresentationen.get();
    case DBD_Document: return m_clDBDocument.get();
    case DBD_PResource: return m_clDBPResource.get();
    case DBD_Resource: return m_clDBResource.get();
    case DBD_Variable: return m_clDBVariable.get();
    case DBD_TVariable: return m_clDBTVariable.get();
    case DBD_SourceTable: return m_clDBSourceTable.get();
    case DBD_Template: return m_clDBTemplate.get();
    case DBD_TemplateGroup: return m_clDBTemplateGroup.get();
    case DBD_Coding: return m_clDBCoding.get();
    case DBD_CodingGroup: return m_clDBCodingGroup.get();
    case DBD_ResourceGroup: return m_clResourceGroup.get();
    case DBD_Publication: return m_clDBPublication.get();
    default: return nullptr;
    }
}

/*
 * Builds the list of files to publish for one presentation from two sources: folder scans and
 * database queries. The output folder is scanned first, then the resource and data view ids are
 * gathered table by table into one set object, and finally data files and resources are added as
 * records. Later queries use ids gathered by earlier ones, so their order matters. Folder scans
 * add just what exists on disk, whereas a resource named in the database gets a record even when
 * its file is missing.
 */
#include "Applikationen/Kestrum/Manager/Upload/CPresentationFileCollector.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/ParameterTextResources.h"
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Internet/CWildcardPattern.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr long s_lResources = DBD_Resource;
constexpr long s_lDataViews = DBD_SourceTable;

// An empty column (a row written without it) names no record.
long lIdOf(const COleVariant& clValue)
{
    // The 0 returned here is the mark for "no record"; the callers skip it instead of looking it
    // up.
    return clValue.IsNull() || clValue.IsEmpty() ? 0 : static_cast<long>(clValue.dGetDouble());
}

// Makes the record for a file that may be missing: size and modification time are then 0, and the
// record still carries its name and path. The publication time starts at 0, which means never
// published.
CPubFile clFileRecord(const QString& clStrName, const QFileInfo& clInfo, bool fDataView)
{
    CPubFile clFile;
    clFile.vSetName(clStrName, fDataView);
    const bool fExists = clInfo.exists();
    clFile.vSetSize(fExists ? static_cast<std::int32_t>(clInfo.size()) : 0);
    clFile.vSetModified(fExists ? static_cast<std::uint32_t>(clInfo.lastModified().toSecsSinceEpoch()) : 0);
    clFile.vSetPublished(0);
    clFile.vSetLocalPath(clInfo.filePath());
    return clFile;
}

} // namespace

void CPresentationFileCollector::CIdSets::vAdd(long lTableId, long lId)
{
    // The set answers quickly whether an id is known, and the list keeps the ids in the order they
    // were first found. Both have to be changed together, or an id would appear twice in the
    // statement or be missing from it.
    if (m_clSeen[lTableId].contains(lId))
        return;
    m_clSeen[lTableId].insert(lId);
    m_clIds[lTableId].append(lId);
}

QString CPresentationFileCollector::CIdSets::cStrInclusion(long lTableId, const QString& clStrColumn) const
{
    // value() gives an empty list for a table without ids and, unlike operator[], adds no entry,
    // which a const method could not do.
    const QList<long> alIds = m_clIds.value(lTableId);
    // "IN (0)" would take the rows whose column is 0 (or empty): no ids match nothing.
    if (alIds.isEmpty())
        return QStringLiteral("(%1 IN (0) AND 1=0)").arg(clStrColumn);
    // The ids 3 and 17 for the column ID become "(ID IN (3,17))". The comma goes in front of each
    // id but the first, so none trails at the end.
    QString clStrList;
    clStrList.reserve(alIds.size() * 8);
    for (const long lId : alIds) {
        if (!clStrList.isEmpty())
            clStrList += QLatin1Char(',');
        clStrList += QString::number(lId);
    }
    return QStringLiteral("(%1 IN (%2))").arg(clStrColumn, clStrList);
}

CPresentationFileCollector::CPresentationFileCollector(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
    : m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface)
{
}

void CPresentationFileCollector::vSetInfoLine(const QString& clStrText) const
{
    // The collector also works without an application interface; the progress texts are then
    // dropped.
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vSetInfoText(clStrText);
}

void CPresentationFileCollector::vAddFolderFiles(const QString& clStrFolder, const QString& clStrPattern, bool fDataView,
                                                 CPubFileList& clCollection)
{
    const CWildcardPattern clPattern(clStrPattern);
    // Subfolders count as entries too and get a record of their own, but their contents are not
    // walked. Sorting by name makes the order of the records repeatable.
    const QFileInfoList aclEntries =
        QDir(clStrFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& clEntry : aclEntries) {
        const QString clStrName = clEntry.fileName();
        // The listing asks for hidden and system entries as well, so names with a leading dot and
        // the state files of the upload have to be sorted out here.
        if (clStrName.startsWith(QLatin1Char('.')) || CUploadInfoFile::fIsStateFileName(clStrName) || !clPattern.fMatches(clStrName))
            continue;
        clCollection.vAdd(clFileRecord(clStrName, clEntry, fDataView));
    }
}

// Runs one query and adds its ids to the set of the given table. The statement must deliver its
// column under the name ID, whatever the table calls it, hence the "AS ID" in the callers. Rows
// without an id are skipped, and ids found by several queries are kept once.
void CPresentationFileCollector::vGather(CIdSets& clIds, long lTableId, const QString& clStrSql) const
{
    CDaoRecordset clRows(m_pclDatabase);
    clRows.Open(dbOpenSnapshot, clStrSql);
    for (; !clRows.IsEOF(); clRows.MoveNext())
        if (const long lId = lIdOf(clRows.GetFieldValue(QStringLiteral("ID"))); lId != 0)
            clIds.vAdd(lTableId, lId);
}

void CPresentationFileCollector::vCollectPresentationFiles(long lPresentationId, const QString& clStrPresentationName,
                                                           const QString& clStrUploadFolder, CPubFileList& clCollection)
{
    // This comes before the folder is read, so that the scan finds the updated pages. It also
    // precedes the clearing of the collection: if the update throws, the caller's previous list is
    // still intact, while a later error leaves a partly filled one.
    CDB::pcGetBOD()->vEnsureUptodate(lPresentationId);
    vSetInfoLine(QStringLiteral("Erfasse alle Dokumente zur Präsentation \"%1\"").arg(clStrPresentationName));
    clCollection.vRemoveAll();
    vAddFolderFiles(clStrUploadFolder, QStringLiteral("*.*"), false, clCollection);
    vSetInfoLine(QStringLiteral("Erfasse alle Ressourcen zur Präsentation \"%1\"").arg(clStrPresentationName));

    // The documents and their action labels run into the ten thousands: their
    // conditions select them in the database rather than spelling every id
    // out in the statement. The ids of 0 a row written without its key would
    // give are left out, as for the gathered sets.
    const QString clStrDocuments = QStringLiteral("SELECT ID FROM DOCUMENT WHERE PresentationID=%1 AND ID<>0").arg(lPresentationId);
    // The conditions are nested text: the label query contains the document query, and
    // clStrOfLabels wraps both. A change to the first one therefore reaches each query below that
    // selects by label.
    const QString clStrLabels = QStringLiteral("SELECT ID FROM VARIABLE WHERE DocumentID IN (%1) AND ID<>0").arg(clStrDocuments);
    const QString clStrOfLabels = QStringLiteral("(VariableID IN (%1))").arg(clStrLabels);
    CIdSets clIds;
    vGather(clIds, s_lResources, QStringLiteral("SELECT ResourceID AS ID FROM PRESOURCE WHERE PresentationID=%1").arg(lPresentationId));
    // Resources of the templates: the inner query finds the templates the presentation's documents
    // use, the outer one their resources.
    vGather(clIds, s_lResources,
            QStringLiteral("SELECT ResourceId AS ID FROM TRESOURCE WHERE TemplateId=ANY (SELECT TemplateId FROM DOCUMENT WHERE PresentationId=%1)")
                .arg(lPresentationId));
    vGather(clIds, s_lResources,
            QStringLiteral("SELECT ResourceID AS ID FROM CRESOURCE WHERE CodingID=ANY(SELECT CodingID FROM VARIABLE WHERE ID IN (%1))").arg(clStrLabels));
    vGather(clIds, s_lResources, QStringLiteral("SELECT ResourceId AS ID FROM VARIABLEPARAMETER WHERE %1").arg(clStrOfLabels));
    // The data views have to be gathered before the next query, which builds its condition from
    // this set. Without data views that condition matches no row, so the query runs but adds
    // nothing.
    vGather(clIds, s_lDataViews, QStringLiteral("SELECT SourcetableId AS ID FROM VARIABLEPARAMETER WHERE %1").arg(clStrOfLabels));
    vGather(clIds, s_lResources,
            QStringLiteral("SELECT ResourceId AS ID FROM SRESOURCE WHERE %1").arg(clIds.cStrInclusion(s_lDataViews, QStringLiteral("SourceTableID"))));
    // A parameter can name a whole resource group; each resource in that group is then taken.
    vGather(clIds, s_lResources,
            QStringLiteral("SELECT ID FROM RESOURCE WHERE ResourceGroupID=ANY (SELECT ResourceGroupID FROM VARIABLEPARAMETER WHERE %1)")
                .arg(clStrOfLabels));

    // A picture that only a parameter's text links is on the page all the same.
    for (const long lId : alResourcesLinkedByParameterTexts(m_pclDatabase, clStrOfLabels))
        clIds.vAdd(s_lResources, lId);

    // The parameters are read again here, because the gathered data view ids don't tell whether a
    // view is used as JavaScript or as Java.
    vAddDataFiles(clStrOfLabels, clCollection);
    vAddResources(clIds, clCollection);
    // Reached just when nothing threw; after an error the last progress text remains set.
    vSetInfoLine(QString());
}

void CPresentationFileCollector::vAddDataFiles(const QString& clStrOfLabels, CPubFileList& clCollection) const
{
    QList<long> alJsViews;
    QList<long> alJavaViews;
    CDaoRecordset clParameters(m_pclDatabase);
    clParameters.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE SourceTableId <> 0 AND %1").arg(clStrOfLabels));
    for (; !clParameters.IsEOF(); clParameters.MoveNext()) {
        const QString clStrValue = clParameters.GetFieldValue(QStringLiteral("Value")).cStrGetText();
        // The parameter's value decides which list the view goes into. With any other value there
        // is no list, and the parameter brings no data file. A view used both ways lands in both
        // lists and gets both kinds of file.
        QList<long>* palViews = clStrValue == QLatin1String("Js") ? &alJsViews : clStrValue == QLatin1String("Java") ? &alJavaViews : nullptr;
        const long lView = lIdOf(clParameters.GetFieldValue(QStringLiteral("SourceTableId")));
        // Many labels can use the same view. Without the contains() test its files would be
        // scanned and added once per parameter.
        if (palViews && lView != 0 && !palViews->contains(lView))
            palViews->append(lView);
    }
    // The application's path handler; the data model's own where the application gives none.
    const CKestrumPathHandler* pclPaths =
        m_pclApplicationInterface && m_pclApplicationInterface->m_pclPathHandler ? m_pclApplicationInterface->m_pclPathHandler : CDB::pcGetKPH();
    const QString clStrDataFolder = pclPaths->cStrGetSdbDirectory();
    // The "_" that ends the id keeps data view 1 from taking the files of 10 to 19.
    for (const long lView : alJsViews)
        vAddFolderFiles(clStrDataFolder, QStringLiteral("qkDB%1_*.js").arg(lView), true, clCollection);
    for (const long lView : alJavaViews)
        vAddFolderFiles(clStrDataFolder, QStringLiteral("qkDB%1_*.sdb").arg(lView), true, clCollection);
    // The pages of JavaScript data views load the client-side database, which
    // converts amounts with the currency table of qkUtil.js: both lie in the
    // resource folder and go with the pages.
    if (!alJsViews.isEmpty()) {
        // The full file name serves as the pattern. Going through the folder scan means that a
        // missing client file adds nothing, where a direct record would list it with size 0.
        for (const char* pszClientFile : {"qkClientDB.js", "qkUtil.js"})
            vAddFolderFiles(pclPaths->cStrGetResourceDirectory(), QLatin1String(pszClientFile), false, clCollection);
    }
}

void CPresentationFileCollector::vAddResources(const CIdSets& clIds, CPubFileList& clCollection) const
{
    // Reads the gathered resources in one query and adds a record for each row. With no ids
    // gathered, the condition matches nothing and the loop does not run.
    CDBResource clResources(m_pclDatabase);
    clResources.vInit(m_pclDatabase, m_pclApplicationInterface);
    clResources.Open(dbOpenSnapshot,
                     QStringLiteral("SELECT * FROM RESOURCE WHERE %1").arg(clIds.cStrInclusion(s_lResources, QStringLiteral("ID"))));
    for (; !clResources.IsEOF(); clResources.MoveNext()) {
        // A Source that would lead out of the resource folder gets a record
        // without a local file, which the transfer refuses by its name.
        QString clStrPath;
        try {
            clStrPath = clResources.cStrSourcePath();
        } catch (const CKestrumException&) {
        }
        // The record is named by the Source text from the database, while size and time come from
        // the resolved path. If that path is empty, the file counts as missing and both become 0.
        clCollection.vAdd(clFileRecord(clResources.m_clStrSource, QFileInfo(clStrPath), false));
    }
    clResources.Close();
}

// The record class of documents: its table, where its page lies and at which
// address the preview shows it, what refers to it, its record information,
// its consistency check and its import hooks.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CImportRequests.h"
#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CPresentationListing.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CTextOutEdit.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"

#include <map>

// Ties a document row to its page file, its address and the rows that refer to it, and repairs or
// adapts rows during the check and after an import. Much of it works on the current record: path,
// address and text methods read the member variables, so the set must stand on a row before they
// are called. Folder and address depend on the presentation the row names, which is queried anew
// when needed. Rows are changed by AddNew or Edit, then the assignments, then Update; a new row
// becomes current only through its bookmark.
static const CDBRecordClassRegistration<CDBDocument> s_clCDBDocumentRegistration(DBD_Document);

namespace {

// The first column of the query's first row as text; empty without a row.
QString cStrDocumentScalar(CDaoDatabase* pclDatabase, const QString& clStrSql)
{
    CDaoRecordset clSet(pclDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    // No row and a null column both give an empty text, so callers cannot tell a missing record
    // from an empty field.
    if (clSet.IsEOF())
        return QString();
    const COleVariant clValue = clSet.GetFieldValue(0);
    return clValue.IsNull() ? QString() : clValue.cStrGetText();
}

} // namespace

CDBDocument::CDBDocument(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_Document;
    m_clStrTableName = QStringLiteral("Document");
    vAddField(QStringLiteral("TemplateId"), dbLong, 4, 0);
    vAddField(QStringLiteral("PresentationId"), dbLong, 4, 0);
    vAddField(QStringLiteral("DocumentGroupId"), dbLong, 4, 0);
    vAddField(QStringLiteral("Name"), dbText, 50, 0);
    vAddField(QStringLiteral("Source"), dbText, 50, 0);
    vAddField(QStringLiteral("IsStartdocument"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("Title"), dbText, 255, 0);
    vAddField(QStringLiteral("Description"), dbMemo, 0, 0);
    vAddField(QStringLiteral("Keywords"), dbMemo, 0, 0);
    vAddField(QStringLiteral("Language"), dbText, 2, 0);
    vAddField(QStringLiteral("Author"), dbText, 50, 0);
    vAddField(QStringLiteral("Extension"), dbText, 4, 0);
    // Existing databases have it; nothing reads or writes it.
    vAddField(QStringLiteral("Feld1"), dbBoolean, 1, 0);
    // Matches the thirteen columns in DoFieldExchange, which include ID but not Feld1. A column
    // added there needs a higher count here.
    m_nFields = 13;
}

QString CDBDocument::GetDefaultSQL()
{
    return QStringLiteral("[DOCUMENT]");
}

void CDBDocument::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // The field type must be set before the DFX calls, which refer to the columns of the result.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[PresentationId]", m_lPresentationId);
    DFX_Long(pFX, "[TemplateId]", m_lTemplateId);
    DFX_Long(pFX, "[DocumentGroupId]", m_lDocumentGroupId);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Source]", m_clStrSource);
    DFX_Text(pFX, "[Title]", m_clStrTitle);
    DFX_Text(pFX, "[Description]", m_clStrDescription);
    DFX_Text(pFX, "[Keywords]", m_clStrKeywords);
    DFX_Text(pFX, "[Language]", m_clStrLanguage);
    DFX_Text(pFX, "[Author]", m_clStrAuthor);
    DFX_Bool(pFX, "[IsStartdocument]", m_fIsStartdocument);
    DFX_Text(pFX, "[Extension]", m_clStrExtension);
}

QString CDBDocument::toString()
{
    // Without a current record the members describe no row, so a fixed text stands in for them.
    if (!IsOpen() || !IsRecord())
        return QStringLiteral("Dokument \"???\" (ungültig)\r\n");
    // All values go into one arg call, which fills the places in one pass: a "%2" inside a name
    // stays as it is.
    return QStringLiteral("Dokument \"%1\" (ID : %2 / Datei : \"%3\" / Titel : \"%4\")\r\n")
        .arg(m_clStrName, QString::number(m_lID), m_clStrSource, m_clStrTitle);
}

// Records

long CDBDocument::lNew(long lPresentationId)
{
    CInteraction::instance().vNewDocumentInPresentation(lPresentationId, nullptr, m_pDatabase, m_pclApplicationInterface);
    // The result is a constant 1 and not the ID of a new record, unlike that of lAddDocument.
    return 1;
}

long CDBDocument::lAddDocument(long lPresentationId, long lTemplateId, const QString& clStrName, const QString& clStrSource)
{
    // Every document belongs to a group: without one it has no place in its
    // presentation, and the database check finds it broken.
    const long lGroupId = lGetDefaultDocumentGroupId();
    // AddNew begins a blank row, so the members are assigned between it and Update; values set
    // earlier would not reach the row.
    AddNew();
    m_lDocumentGroupId = lGroupId;
    m_clStrName = clStrName;
    m_lPresentationId = lPresentationId;
    m_lTemplateId = lTemplateId;
    m_clStrSource = clStrSource;
    Update();
    // Update does not make the new row current. The bookmark moves to it, and only then does m_lID
    // hold the new ID.
    SetBookmark(GetLastModifiedBookmark());
    return m_lID;
}

void CDBDocument::Delete()
{
    // The path is built from members of the current record and from its presentation, so it must
    // be fetched before the row is gone. An empty path means there is no file to remove.
    const QString clStrPage = cStrSourcePath();
    CDB::Delete();
    // Files last: the row's deletion may still be rolled back, the file not.
    if (!clStrPage.isEmpty())
        CPathTools::vDeleteFile(clStrPage, nullptr, true);
}

// Removes the action labels of the listed documents, not the documents themselves. A null list
// means there is nothing to do.
void CDBDocument::vProDelete(MyCArray<long, long>* pclIds)
{
    if (!pclIds)
        return;
    CDBVariable clLabels(m_pDatabase);
    clLabels.vInit(m_pDatabase, m_pclApplicationInterface);
    clLabels.vOpen();
    for (int i = 0; i < pclIds->GetSize(); ++i) {
        // A fresh list for each document, so that vDelete gets the labels of this one and not
        // those of earlier rounds again.
        MyCArray<long, long> clLabelIds;
        clLabels.vReadAllVariablenFromDocument(pclIds->GetAt(i), &clLabelIds, nullptr, nullptr);
        clLabels.vDelete(&clLabelIds);
    }
    clLabels.Close();
}

// Fills up to four parallel lists: the same index means the same document in each, and a null
// pointer leaves that list out. The search moves this record set itself, so the caller's current
// record is not kept.
void CDBDocument::vReadAllDokumenteFromPresentation(long lPresentationId, MyCArray<long, long>* pclIds, QStringList* pclNames,
                                                    QStringList* pclSources, MyCArray<long, long>* pclTemplateIds)
{
    // The lists are emptied before the early return below, so a table without records yields empty
    // lists and not old content.
    if (pclIds)
        pclIds->RemoveAll();
    if (pclNames)
        pclNames->clear();
    if (pclSources)
        pclSources->clear();
    if (pclTemplateIds)
        pclTemplateIds->RemoveAll();
    if (GetRecordCount() == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle CDBDocument"));
    if (IsEmpty())
        return;
    const QString clStrCondition = QStringLiteral("PresentationId = %1").arg(lPresentationId);
    for (bool fFound = FindFirst(clStrCondition); fFound; fFound = FindNext(clStrCondition)) {
        if (pclIds)
            pclIds->Add(m_lID);
        if (pclNames)
            pclNames->append(m_clStrName);
        if (pclSources)
            pclSources->append(m_clStrSource);
        if (pclTemplateIds)
            pclTemplateIds->Add(m_lTemplateId);
    }
}

void CDBDocument::vUpdateAll()
{
    if (IsEmpty())
        return;
    // Runs through the open set and leaves it behind its last row; callers must position it again
    // before using a record.
    for (MoveFirst(); !IsEOF(); MoveNext())
        pcGetBOD()->vDefine(m_clStrSource, DBD_Document, m_lID, m_lPresentationId);
}

QString CDBDocument::cStrDestination()
{
    // Answers for the current record. If its presentation does not exist, the result is empty.
    return cStrDocumentScalar(m_pDatabase, QStringLiteral("SELECT Destination FROM PRESENTATION WHERE ID = %1").arg(m_lPresentationId));
}

QString CDBDocument::cStrRequestPath()
{
    // The destination "shop" and the source "index.htm" give "/shop/index.htm".
    return u'/' + cStrDestination() + u'/' + m_clStrSource;
}

void CDBDocument::vEnsureUptodate()
{
    pcGetBOD()->vEnsureUptodate(cStrRequestPath());
}

QString CDBDocument::cStrSourcePath()
{
    // Source comes from the database or an archive: a name that would lead
    // out of the output folder names no file.
    if (m_clStrSource.isEmpty() || !fIsContainedPath(m_clStrSource) || m_clStrSource.contains(u'/') || m_clStrSource.contains(u'\\'))
        return QString();
    std::unique_ptr<CDB> pclPresentation = GetInstanceFromId(DBD_Presentation);
    // The cast yields null both for a missing instance and for a class without an upload
    // directory, so one test covers both.
    auto* pclListing = dynamic_cast<CPresentationListing*>(pclPresentation.get());
    if (!pclListing)
        return QString();
    pclPresentation->vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE ID=%1").arg(m_lPresentationId));
    // A document whose presentation row is missing has no folder and therefore no path.
    if (!pclPresentation->IsRecord())
        return QString();
    QString clStrPath;
    try {
        clStrPath = pclListing->clGetUploadDirectory();
    } catch (const CException&) {
        // An output folder that is refused (outside the document folder)
        // holds no page of ours; the presentations' check reports it.
        return QString();
    }
    // The ways without a page end in an empty text, which Delete takes as "no file" and
    // vGetRecordInfo passes on as an empty path.
    if (clStrPath.isEmpty())
        return QString();
    CPathTools::vAppendPath(clStrPath, m_clStrSource);
    return clStrPath;
}

QString CDBDocument::cStrSourceUrl()
{
    // The suffix is put directly behind the host name, so it has to bring its own colon. Without
    // an application interface the address has no port.
    const QString clStrPort = m_pclApplicationInterface ? m_pclApplicationInterface->cStrGetPortSuffix('P') : QString();
    return QStringLiteral("http://localhost%1/%2/%3").arg(clStrPort, cStrDestination(), m_clStrSource);
}

bool CDBDocument::fIsHtmlConform()
{
    CDBTemplate clTemplate(m_pDatabase);
    clTemplate.vInit(m_pDatabase, m_pclApplicationInterface);
    clTemplate.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(m_lTemplateId), dbReadOnly);
    // A missing template counts as not conforming; IsRecord comes first so that the template is
    // not asked without a row.
    return clTemplate.IsRecord() && clTemplate.fIsHtmlConform();
}

// Splits a reference into the text before the separator, the text up to "#" and the text behind
// it. For "shop->page.htm#top" the separator is at 4 and the "#" at 14, which gives "shop",
// "page.htm" and "top". Parts whose pointer is null are left out.
void CDBDocument::vParseFullDocument(const QString& clStrReference, QString* pclStrPart1, QString* pclStrPart2, QString* pclStrPart3)
{
    // The arrow is looked for first, so that a point in the file name behind it is not taken as
    // the separator. Only without an arrow does the first point separate: "shop.page" gives "shop"
    // and "page".
    qsizetype iSeparator = clStrReference.indexOf(QStringLiteral("->"));
    qsizetype iSeparatorLength = 2;
    if (iSeparator < 0) {
        iSeparator = clStrReference.indexOf(u'.');
        iSeparatorLength = 1;
    }
    if (iSeparator < 0) {
        // Without a separator part 1 is empty and part 2 starts at the first character: "page#top"
        // gives "", "page" and "top".
        iSeparator = 0;
        iSeparatorLength = 0;
    }
    qsizetype iNumber = clStrReference.indexOf(u'#');
    // Without "#" the end of the text takes its place, so part 2 runs to the end and part 3 is
    // empty.
    if (iNumber < 0)
        iNumber = clStrReference.size();
    // Refuses a separator behind the "#": in "page#a.b" the point is at 6 and the "#" at 4. An
    // empty reference and one that starts with "#" fail too, as both positions are then 0.
    if (!(iSeparator < iNumber))
        THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("nDotPos < nNumberPos")));
    if (pclStrPart1)
        *pclStrPart1 = clStrReference.left(iSeparator);
    if (pclStrPart2)
        *pclStrPart2 = clStrReference.mid(iSeparator + iSeparatorLength, iNumber - iSeparator - iSeparatorLength);
    // "page#" and "page" both give an empty part 3.
    if (pclStrPart3)
        *pclStrPart3 = iNumber < clStrReference.size() ? clStrReference.mid(iNumber + 1) : QString();
}

// Usage

bool CDBDocument::fAddTableNamesWithCount(const QString& clStrSql, QString* pclStrList)
{
    CDaoRecordset clRows(m_pDatabase);
    clRows.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    if (clRows.IsEOF())
        return false;
    // Without a list the call is a mere test for existence and needs no further rows.
    if (!pclStrList)
        return true;
    // The map merges equal names and sorts them: rows B, A, B give "A" once, followed by "B" (2
    // mal).
    std::map<QString, int> clCounts;
    for (; !clRows.IsEOF(); clRows.MoveNext())
        ++clCounts[clRows.GetFieldValue(0).cStrGetText()];
    QStringList clStrAryEntries;
    for (const auto& [clStrName, iCount] : clCounts)
        clStrAryEntries << (iCount == 1 ? QStringLiteral("\"%1\"").arg(clStrName) : QStringLiteral("\"%1\" (%2 mal)").arg(clStrName, QString::number(iCount)));
    *pclStrList += clStrAryEntries.join(QStringLiteral(",   "));
    return true;
}

// Looks for the document in two places, the data views and the values of action parameters.
// Without a text pointer it stops as soon as the answer is known; with one, it gathers a
// description of the places that were found.
bool CDBDocument::fIsUsed(long lDocumentId, QString* pclStrText)
{
    if (pclStrText)
        pclStrText->clear();
    bool fUsed = false;
    // The heading stands in the list beforehand because fAddTableNamesWithCount appends; it
    // reaches the caller's text only if views were found.
    QString clStrViews = QStringLiteral("\r\nDatensicht(en) :\r\n\t");
    if (fAddTableNamesWithCount(QStringLiteral("SELECT Name FROM SOURCETABLE LEFT JOIN SDOCUMENT ON SOURCETABLE.ID = SDOCUMENT.SourceTableId "
                                               "WHERE (DocumentId=%1)")
                                    .arg(lDocumentId),
                                pclStrText ? &clStrViews : nullptr)) {
        fUsed = true;
        if (pclStrText)
            *pclStrText += clStrViews + QStringLiteral("\r\n");
    }
    CDaoRecordset clValues(m_pDatabase);
    clValues.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT CodingParameterId, VariableId FROM VARIABLEPARAMETER WHERE DocumentId=%1").arg(lDocumentId), dbReadOnly);
    // No parameter value refers to the document, so the answer rests on the data views alone.
    if (clValues.IsEOF())
        return fUsed;
    if (!pclStrText)
        return true;
    QString clStrParameters = QStringLiteral("\r\nAktionsparameter :");
    for (; !clValues.IsEOF(); clValues.MoveNext()) {
        // The indexes follow the column order of the SELECT above: 0 is the parameter, 1 the
        // label. A double holds 32-bit IDs exactly, so the cast returns the same number.
        const long lParameter = static_cast<long>(clValues.GetFieldValue(0).dGetDouble());
        const long lLabel = static_cast<long>(clValues.GetFieldValue(1).dGetDouble());
        QString clStrParameter;
        fAddTableNamesWithCount(QStringLiteral("SELECT Name FROM CODINGPARAMETER WHERE ID=%1").arg(lParameter), &clStrParameter);
        const QString clStrLabel = cStrDocumentScalar(m_pDatabase, QStringLiteral("SELECT Name FROM VARIABLE WHERE ID=%1").arg(lLabel));
        // The label leads to its document and, in the next query, to that document's presentation.
        // A missing row leaves an empty name in the text instead of ending the loop.
        const QString clStrDocument = cStrDocumentScalar(
            m_pDatabase, QStringLiteral("SELECT Name FROM DOCUMENT WHERE ID=ANY(SELECT DocumentId FROM VARIABLE WHERE ID=%1)").arg(lLabel));
        QString clStrPresentation;
        fAddTableNamesWithCount(
            QStringLiteral("SELECT Name FROM PRESENTATION WHERE ID=ANY(SELECT PresentationId FROM DOCUMENT WHERE ID=ANY(SELECT DocumentId "
                           "FROM VARIABLE WHERE ID=%1))")
                .arg(lLabel),
            &clStrPresentation);
        // The counted lists quote their names themselves.
        clStrParameters += QStringLiteral("\r\n\t%1 in Aktionsmarke \"%2\" im Dokument \"%3\" in der Präsentation %4")
                               .arg(clStrParameter, clStrLabel, clStrDocument, clStrPresentation);
    }
    *pclStrText += clStrParameters;
    return true;
}

// Narrower than fIsUsed and tied to the current record instead of an ID argument. The same ID is
// passed twice, once for each "?" in the condition.
bool CDBDocument::fIsReferred()
{
    // Values of the document's own labels do not count; NOT IN rather than
    // "<> ANY", which any label would satisfy once the document has two.
    return !IsEmptyResult(QStringLiteral("ID=? AND (ID=ANY(SELECT DocumentId FROM SDOCUMENT) OR ID=ANY(SELECT DocumentId FROM "
                                         "VARIABLEPARAMETER WHERE NOT VariableId IN (SELECT ID FROM VARIABLE WHERE DocumentId=?)))"),
                          DBD_Document, {COleVariant(m_lID), COleVariant(m_lID)});
}

// Record information

void CDBDocument::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    if (IsEmpty())
        return;
    // Describes the first record of the set and moves there, whatever record was current before.
    MoveFirst();
    // Brings the page up to date before its path and address are handed out.
    vEnsureUptodate();
    auto pclItem = std::make_unique<CRecordInfoItem>();
    pclItem->lRecordId = m_lID;
    pclItem->clStrCaption = QStringLiteral("Dokument '%1'").arg(m_clStrName);
    pclItem->clStrPath = cStrSourcePath();
    pclItem->clStrUrl = cStrSourceUrl();
    QString clStrUsage;
    // The condition runs before the chosen branch, so clStrUsage is already filled when it is
    // appended.
    pclItem->clStrText = fIsUsed(m_lID, &clStrUsage)
                             ? QStringLiteral("Das Dokument wird von folgenden Elementen referenziert:") + clStrUsage
                             : QStringLiteral("Das Dokument wird nicht referenziert.");
    pclItem->clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/dokumente/eigen_dokument_5.htm");
    // The type goes into the array ahead of its block; the item itself is then moved in, and
    // pclItem must not be used afterwards.
    pclInfo->iAddLong(RIT_DocumentInfo);
    pclAddInfoBlock(*pclInfo, std::move(pclItem));
}

// Consistency check

bool CDBDocument::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    // Starts as true and in this method is only ever set to false, so one bad record decides the
    // result for the whole table.
    bool fConsistent = true;
    // File names are unique within a presentation.
    const CSharedValues clSources(m_pDatabase, GetDefaultSQL(), QStringLiteral("Source"), QStringLiteral("PresentationId"));
    vOpen();
    for (; !IsEOF(); MoveNext()) {
        // Records listed by table and ID are passed over entirely, without report or repair.
        if (pclSkip && pclSkip->contains(Int64Key(DBD_Document, m_lID)))
            continue;
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        EnsureFileNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrSource);
        if (clSources.fMayClash(m_lID, m_lPresentationId, m_clStrSource)) {
            // fMayClash only preselects; the query behind the new name decides. "ID <> %2" leaves
            // out the record itself, which would otherwise clash with its own file name.
            const QString clStrUnique =
                cStrGenerateUniqueField(m_clStrSource, false, DBD_Document, QStringLiteral("Source"),
                                        QStringLiteral("PresentationId = %1 AND ID <> %2").arg(QString::number(m_lPresentationId), QString::number(m_lID)));
            // The same name back, apart from case, means it was free after all, and the record
            // stays as it is.
            if (clStrUnique.compare(m_clStrSource, Qt::CaseInsensitive) != 0) {
                fConsistent = false;
                if (pclProtocol)
                    pclProtocol->vAddText(toString()
                                          + QStringLiteral("Der Dateiname ist nicht eindeutig. Der Dateiname wird eindeutig gemacht\r\n\r\n"));
                // A simulation reports the clash and returns false for it, but leaves the row and
                // its page alone.
                if (!fSimulate) {
                    // Edit must come before the assignment, or Update would have no open change to
                    // write.
                    Edit();
                    m_clStrSource = clStrUnique;
                    Update();
                    // Regenerated under its new name.
                    vInvalidateWithDependents();
                }
            }
        }
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrTitle, "Der Titel");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDescription, "Die Beschreibung");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrKeywords, "Die Schlüsselwort-Angabe");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrLanguage, "Die Sprachangabe");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrAuthor, "Die Authorenangabe");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrExtension, "Die Extension");
    }
    Close();
    return fConsistent;
}

// Import

QString CDBDocument::cStrGetConflictCriteria()
{
    // Documents conflict within one presentation when either the file name or the name is equal;
    // the last condition keeps a record from conflicting with itself.
    return QStringLiteral("((Source = [SOURCE] AND PresentationId = [PresentationId] ) OR (Name = [Name] AND PresentationId = "
                          "[PresentationId])) AND ID <> [ID]");
}

// Settles a conflict by renaming this record; the existing one is only read. Name and file name
// are handled separately, as one may clash without the other.
void CDBDocument::vDecideAbout(CDB* pclExisting)
{
    auto* pclDocument = dynamic_cast<CDBDocument*>(pclExisting);
    if (!pclDocument)
        return;
    // Counts the value on until no other document of the presentation has it, not just until it
    // differs from pclExisting. Returns whether the value was changed.
    const auto vNumberOn = [&](QString& clStrValue, const char* pszColumn, bool fName) {
        bool fChanged = false;
        while (!IsEmptyResult(QStringLiteral("%1 = ? AND PresentationId = ? AND ID <> ?").arg(QLatin1String(pszColumn)), DBD_Document,
                              {COleVariant(clStrValue), COleVariant(m_lPresentationId), COleVariant(m_lID)})) {
            if (fName)
                vIncrementName(clStrValue);
            else
                vIncrementFileName(clStrValue);
            fChanged = true;
        }
        return fChanged;
    };
    if (m_clStrName.compare(pclDocument->m_clStrName, Qt::CaseInsensitive) == 0) {
        // Works on a copy, because the member may be changed only after Edit. If the value is free
        // at once, nothing is written.
        QString clStrName = m_clStrName;
        if (vNumberOn(clStrName, "Name", true)) {
            Edit();
            m_clStrName = clStrName;
            Update();
        }
    }
    if (m_clStrSource.compare(pclDocument->m_clStrSource, Qt::CaseInsensitive) == 0) {
        QString clStrSource = m_clStrSource;
        if (vNumberOn(clStrSource, "Source", false)) {
            Edit();
            m_clStrSource = clStrSource;
            Update();
        }
    }
}

// Gives imported start documents the default file name of the publication and finds a presentation
// for documents that came without one. Needs m_lFirstImportedId, since rows from that ID on count
// as imported.
void CDBDocument::vModifyImportedRecords(CQKArchive& clArchive)
{
    try {
        long lPublicationId = 0;
        QString clStrPublication;
        vGetDefaultPublication(lPublicationId, clStrPublication);
        CDB* pclPublications = clArchive.pcGetOrCreateTableRecords(DBD_Publication);
        if (!pclPublications || !pclPublications->FindFirst(QStringLiteral("ID = %1").arg(lPublicationId)))
            THROW_KESTRUM(QStringLiteral("Konnte Default-Publikation nicht finden"));
        const QString clStrStartName = pclPublications->GetFieldValue(QStringLiteral("DefaultDocument")).cStrGetText();
        const int iPresentationColumn = iGetFieldIndexFromName(QStringLiteral("PresentationId"));
        // 0 means not decided yet. The target is settled at the first document that needs it and
        // then reused, so a presentation is created or asked for at most once per call.
        long lTargetPresentation = 0;
        const QString clStrImported = QStringLiteral("ID >= %1").arg(m_lFirstImportedId);
        // The test for an empty set comes first, so that no search runs on a set without records.
        for (bool fFound = !IsEmpty() && FindFirst(clStrImported); fFound; fFound = FindNext(clStrImported)) {
            if (m_fIsStartdocument) {
                Edit();
                m_clStrSource = clStrStartName;
                Update();
            }
            // The import has already changed the PresentationId of this record, so it is left
            // alone; it also keeps its start flag, which is cleared further down for the others.
            if (clArchive.pcGetChangedFieldSet()->contains(CQKArchive::i64ChangedFieldKey(DBD_Document, m_lID, iPresentationColumn)))
                continue;
            if (lTargetPresentation == 0) {
                // The target is chosen in this order: the presentation imported into, a new one if
                // none exists, the single existing one, and otherwise the one that CImportRequests
                // returns.
                if (clArchive.eGetImportTargetType() == DBD_Presentation && clArchive.lGetImportTargetId() != 0) {
                    lTargetPresentation = clArchive.lGetImportTargetId();
                } else if (IsEmptyResult(QStringLiteral("ID <> 0"), DBD_Presentation)) {
                    std::unique_ptr<CDB> pclPresentation = GetInstanceFromId(DBD_Presentation);
                    // This set serves for adding the new row, not for reading one.
                    pclPresentation->vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE ID = 0"));
                    pclPresentation->AddNew();
                    pclPresentation->SetFieldValue(QStringLiteral("PublicationId"), COleVariant(lPublicationId));
                    pclPresentation->SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Neue Präsentation")));
                    pclPresentation->SetFieldValue(
                        QStringLiteral("Description"),
                        COleVariant(QStringLiteral("Automatisch generierte Präsentation zur Aufnahme eines kontextlos importierten Dokuments")));
                    pclPresentation->SetFieldValue(QStringLiteral("Destination"), COleVariant(QStringLiteral("Neue_Praesentation")));
                    pclPresentation->Update();
                    // The bookmark makes the new row current, so that GetID and the upload
                    // directory below refer to it.
                    pclPresentation->SetBookmark(pclPresentation->GetLastModifiedBookmark());
                    lTargetPresentation = pclPresentation->GetID();
                    if (auto* pclListing = dynamic_cast<CPresentationListing*>(pclPresentation.get()))
                        CPathTools::fCreateDirectoryTree(pclListing->clGetUploadDirectory());
                } else if (cStrDocumentScalar(m_pDatabase, QStringLiteral("SELECT COUNT(*) FROM PRESENTATION")) == QStringLiteral("1")) {
                    // A text that is no number gives 0 here and so ends in the abort below.
                    lTargetPresentation = cStrDocumentScalar(m_pDatabase, QStringLiteral("SELECT ID FROM PRESENTATION")).toLong();
                } else {
                    lTargetPresentation = CImportRequests::lSetPresentation(m_pDatabase, nullptr);
                }
                // Stops before the current document is assigned to a presentation that does not
                // exist.
                if (lTargetPresentation <= 0)
                    THROW_KESTRUM(QStringLiteral("Import abgebrochen."));
            }
            // The start name set above was written by its own Update, so this second change needs
            // its own Edit.
            Edit();
            m_lPresentationId = lTargetPresentation;
            m_fIsStartdocument = false;
            Update();
        }
    } catch (CException& e) {
        // The exception is completed before it is wrapped, since the new one is built from e.
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vCompleteDaoException(e);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Modifizieren eines importierten Dokumentdatensatzes"), e);
    }
}

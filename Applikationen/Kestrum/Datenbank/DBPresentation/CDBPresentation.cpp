// The record class of presentations: the table, the output folder, the start
// document, the record information, the check and the import hooks. The
// context menu, its commands and the rename live in CDBPresentationCommands.cpp.
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPResource.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CTextOutEdit.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// Maps presentation records to their table and to a folder below the document folder, which is
// named by Destination. That field steers most of the code: it yields path and URL, it is tested
// with fIsContainedPath before it is joined to the document folder, and it decides what a deletion
// may remove. Folders may be nested, so deletion first asks for the other presentations' folders
// and walks around them. The check and the import hooks keep Destination distinct between records.
// Methods that use the member fields work on the current record, so the set has to stand on the
// right one first.
static const CDBRecordClassRegistration<CDBPresentation> s_clCDBPresentationRegistration(DBD_Presentation);

CDBPresentation::CDBPresentation(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_Presentation;
    m_clStrTableName = QStringLiteral("Presentation");
    vAddField(QStringLiteral("PublicationId"), dbLong, 4, 0);
    vAddField(QStringLiteral("Name"), dbText, 255, 0);
    vAddField(QStringLiteral("Description"), dbText, 255, 0);
    vAddField(QStringLiteral("Destination"), dbText, 255, 0);
    vAddField(QStringLiteral("FastMode"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("RecordCountLimit"), dbLong, 4, 0);
    vAddField(QStringLiteral("LimitationType"), dbLong, 4, 0);
    // Counts the seven fields added above and the ID, and has to equal the number of DFX calls in
    // DoFieldExchange. A new column needs a change in all three places.
    m_nFields = 8;
}

QString CDBPresentation::GetDefaultSQL()
{
    return QStringLiteral("[PRESENTATION]");
}

// The same calls serve both directions, loading the members from the current record and storing
// them on Update, so each column must be paired with its own member.
void CDBPresentation::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[PublicationId]", m_lPublicationId);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Description]", m_clStrDescription);
    DFX_Text(pFX, "[Destination]", m_clStrDestination);
    DFX_Bool(pFX, "[FastMode]", m_fFastMode);
    DFX_Long(pFX, "[RecordCountLimit]", m_lRecordCountLimit);
    DFX_Long(pFX, "[LimitationType]", m_lLimitationType);
}

// ---- The output folder

QString CDBPresentation::clGetUploadDirectory()
{
    // A Destination comes from the user and from archives: it names a
    // folder below the document folder and never leads out of it, so that
    // neither writing pages nor deleting the presentation touches anything
    // else (an absolute or drive path included).
    if (!fIsContainedPath(m_clStrDestination))
        THROW_KESTRUM(QStringLiteral("Das Präsentationsverzeichnis \"%1\" liegt nicht innerhalb des Dokumentenverzeichnisses.")
                          .arg(m_clStrDestination));
    // Reached only with a contained Destination. A missing folder is created on the spot, so a
    // caller gets either a folder that exists or an exception.
    const QString clStrFolder = cStrJoinContained(pcGetKPH()->cStrGetDocumentDirectory(), m_clStrDestination);
    if (!CPathTools::fIstVerzeichnisVorhanden(clStrFolder) && !CPathTools::fCreateDirectoryTree(clStrFolder))
        throw CKestrumException(QStringLiteral("Fehler beim Anlegen des Präsentationsverzeichnisses"),
                                std::make_unique<CGetLastErrorException>(clStrFolder, nullptr, 0));
    return clStrFolder;
}

QString CDBPresentation::cStrSourcePath()
{
    // Asking for the path therefore can create the folder, and it throws when Destination leads
    // outside.
    return clGetUploadDirectory();
}

QString CDBPresentation::cStrSourceUrl()
{
    const QString clStrPort = m_pclApplicationInterface ? m_pclApplicationInterface->cStrGetPortSuffix('P') : QString();
    return QStringLiteral("http://localhost%1/%2").arg(clStrPort, m_clStrDestination);
}

void CDBPresentation::Delete()
{
    // Folder and id are copied first, because the members belong to the current record and the
    // cleanup below runs after that record has been deleted.
    const QString clStrDestination = m_clStrDestination;
    const long lId = m_lID;
    // The record goes before the files: if this throws, the folder is still untouched.
    CDB::Delete();
    // Only a folder of its own below the document folder goes with the record.
    if (!fIsContainedPath(clStrDestination))
        return;
    const QString clStrFolder = cStrJoinContained(pcGetKPH()->cStrGetDocumentDirectory(), clStrDestination);
    if (!CPathTools::fIstVerzeichnisVorhanden(clStrFolder))
        return;
    // The folder of another presentation inside ("Firma/Sub" in "Firma")
    // holds that presentation's pages: it stays, and so does the way to it.
    const bool fAllOwn = fForOwnEntries(clStrFolder, aclStrOtherFoldersInside(clStrFolder, lId), [](const QString&, const QString& clStrPath) {
        const QFileInfo clEntry(clStrPath);
        // A link to a directory takes the file branch, so the directory deletion is not started on
        // a path that leads elsewhere.
        if (clEntry.isDir() && !clEntry.isSymLink()) {
            vDeleteDirectory(clStrPath, true, "Präsentationsverzeichnis", true);
            return;
        }
        try {
            CPathTools::vDeleteFile(clStrPath, nullptr, true);
        } catch (const CException&) {
            // Shown where it happened; the other entries go on.
        }
    });
    // The folder itself goes only when no other presentation's folder was found inside. Otherwise
    // its own entries are gone and the folder stays as the way to the others.
    if (fAllOwn)
        vDeleteDirectory(clStrFolder, true, "Präsentationsverzeichnis", true);
}

// Answers the cleaned full paths of the other presentations' folders strictly below the given one.
// The record with lOwnId is left out by the query.
QStringList CDBPresentation::aclStrOtherFoldersInside(const QString& clStrFolder, long lOwnId)
{
    const QString clStrDocuments = pcGetKPH()->cStrGetDocumentDirectory();
    QStringList aclStrInside;
    CDaoRecordset clOthers(m_pDatabase);
    clOthers.Open(dbOpenSnapshot, QStringLiteral("SELECT Destination FROM PRESENTATION WHERE ID <> %1").arg(lOwnId), dbReadOnly);
    for (; !clOthers.IsEOF(); clOthers.MoveNext()) {
        const QString clStrDestination = clOthers.GetFieldValue(0).cStrGetText();
        // A Destination that leads out of the document folder cannot name a folder in here, and
        // cStrJoinContained is meant for contained paths only.
        if (!fIsContainedPath(clStrDestination))
            continue;
        // Both sides are cleaned so that they compare as plain text. The slash added in the test
        // below keeps "Firma2" from counting as a folder inside "Firma".
        const QString clStrOther = QDir::cleanPath(cStrJoinContained(clStrDocuments, clStrDestination));
        // Without regard to case: sparing a folder too many loses nothing.
        if (clStrOther.startsWith(QDir::cleanPath(clStrFolder) + u'/', Qt::CaseInsensitive))
            aclStrInside.append(clStrOther);
    }
    return aclStrInside;
}

// Calls fnEntry for the entries that belong to this presentation and answers whether that was
// everything. Say "Firma" holds a.htm, Sub and X/Y, where Sub and X/Y belong to others: a.htm is
// handed over, Sub is spared, X is entered and its entries other than Y are handed over, and the
// answer is false. clStrRelative is empty at the top and grows with each level.
bool CDBPresentation::fForOwnEntries(const QString& clStrFolder, const QStringList& aclStrOthers,
                                     const std::function<void(const QString&, const QString&)>& fnEntry, const QString& clStrRelative)
{
    const QString clStrHere = QDir::cleanPath(clStrRelative.isEmpty() ? clStrFolder : clStrFolder + u'/' + clStrRelative);
    bool fAllOwn = true;
    // Hidden and system entries are included so that they are neither left behind nor overlooked.
    // The list is complete before the loop starts, so fnEntry may delete entries while it runs.
    const QFileInfoList aclEntries = QDir(clStrHere).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& clEntry : aclEntries) {
        const QString clStrPath = clStrHere + u'/' + clEntry.fileName();
        const QString clStrEntry = clStrRelative.isEmpty() ? clEntry.fileName() : clStrRelative + u'/' + clEntry.fileName();
        const bool fOther = std::any_of(aclStrOthers.begin(), aclStrOthers.end(),
                                        [&](const QString& clStrOther) { return clStrOther.compare(clStrPath, Qt::CaseInsensitive) == 0; });
        // A real directory with another presentation's folder somewhere below it has to be entered
        // rather than handed over whole. Links are not entered.
        const bool fOnTheWay = clEntry.isDir() && !clEntry.isSymLink() &&
                               std::any_of(aclStrOthers.begin(), aclStrOthers.end(), [&](const QString& clStrOther) {
                                   return clStrOther.startsWith(clStrPath + u'/', Qt::CaseInsensitive);
                               });
        // An entry on the way already makes the answer false at this level, which is why the
        // result of the recursive call below is not needed.
        if (fOther || fOnTheWay)
            fAllOwn = false;
        if (fOnTheWay)
            fForOwnEntries(clStrFolder, aclStrOthers, fnEntry, clStrEntry);
        else if (!fOther)
            fnEntry(clStrEntry, clStrPath);
    }
    return fAllOwn;
}

// Removes what depends on the presentations, first the resource links and then the documents, for
// all ids in one transaction. The commit comes after the last id, so an exception on the way
// leaves the method without committing.
void CDBPresentation::vProDelete(MyCArray<long, long>* pclIds)
{
    if (!pclIds || pclIds->isEmpty())
        return;
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    for (const long lId : *pclIds) {
        CDBPResource clLinks(m_pDatabase);
        clLinks.vInit(m_pDatabase, m_pclApplicationInterface);
        clLinks.vOpen();
        MyCArray<long, long> clLinkIds;
        // Only the link ids are wanted: the links are deleted, while the resources they point to
        // are not touched here.
        clLinks.vReadAllResourcenFromPresentation(lId, nullptr, &clLinkIds);
        // The qualified name calls the base class's deletion directly, past any override in the
        // link classes.
        clLinks.CDB::vDelete(&clLinkIds);
        clLinks.Close();

        std::unique_ptr<CDB> pclDocuments = GetInstanceFromId(DBD_Document);
        if (!pclDocuments)
            continue;
        pclDocuments->vOpen(QStringLiteral("SELECT * FROM DOCUMENT WHERE PresentationId = %1").arg(lId));
        MyCArray<long, long> clDocumentIds;
        // The ids are gathered first and deleted afterwards, so the set is not changed while it is
        // being walked.
        for (; !pclDocuments->IsEOF(); pclDocuments->MoveNext())
            clDocumentIds.Add(pclDocuments->GetID());
        pclDocuments->vDelete(&clDocumentIds);
        pclDocuments->Close();
    }
    clTransaction.vCommit();
}

long CDBPresentation::lAddPresentation(const QString& clStrName, const QString& clStrDestination)
{
    if (!IsOpen())
        vOpen();
    AddNew();
    m_clStrName = clStrName;
    m_clStrDestination = clStrDestination;
    Update();
    // After AddNew and Update a DAO set does not stand on the new record. Without this move m_lID
    // would not be the new presentation's id.
    SetBookmark(GetLastModifiedBookmark());
    return m_lID;
}

// ---- The start document

void CDBPresentation::vGetStartDocument(CDB* pclDocument)
{
    // The caller may hand in a set that is open on another query. It is closed, bound to this
    // database and reopened read-only on the start document of the current presentation. It stays
    // open for the caller and is empty when there is no start document.
    if (pclDocument->IsOpen())
        pclDocument->Close();
    pclDocument->vInit(m_pDatabase, m_pclApplicationInterface);
    pclDocument->Open(dbOpenDynaset,
                      QStringLiteral("SELECT * FROM %1 WHERE IsStartDocument=true AND PresentationID=%2")
                          .arg(pclDocument->GetDefaultSQL(), QString::number(m_lID)),
                      dbReadOnly);
}

QString CDBPresentation::clStrGetStartDocumentUrl()
{
    std::unique_ptr<CDB> pclDocument = GetInstanceFromId(DBD_Document);
    // The query is built from m_lID, so without a current record there is nothing to look up and
    // the answer is empty.
    if (!pclDocument || !IsRecord())
        return QString();
    vGetStartDocument(pclDocument.get());
    return pclDocument->IsRecord() ? pclDocument->cStrSourceUrl() : QString();
}

QString CDBPresentation::clStrGetStartDocumentName()
{
    std::unique_ptr<CDB> pclDocument = GetInstanceFromId(DBD_Document);
    if (!pclDocument || !IsRecord())
        return QString();
    vGetStartDocument(pclDocument.get());
    return pclDocument->IsRecord() ? pclDocument->GetName() : QString();
}

QString CDBPresentation::cStrDefaultDocumentUrl()
{
    // Without a start document the address of the presentation's folder serves instead.
    const QString clStrUrl = clStrGetStartDocumentUrl();
    return clStrUrl.isEmpty() ? cStrSourceUrl() : clStrUrl;
}

bool CDBPresentation::bIsEmptyPresentation()
{
    // The presentation counts as empty when no document carries its id as PresentationId.
    return IsEmptyResult(QStringLiteral("PresentationId=?"), DBD_Document, {COleVariant(m_lID)});
}

// ---- Texts

QString CDBPresentation::toString()
{
    if (!IsRecord())
        return QStringLiteral("Präsentation \"???\" (ungültig)\r\n");
    return QStringLiteral("Präsentation \"%1\" (ID : %2)\r\n").arg(m_clStrName, QString::number(m_lID));
}

void CDBPresentation::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    if (IsEmpty())
        return;
    // The block describes the first record of the set, whichever one was current before, and the
    // set is left there.
    MoveFirst();
    QString clStrFolder;
    // A folder that cannot be named or created must not cost the user the whole block, so the
    // error message takes the place of the path.
    try {
        clStrFolder = clGetUploadDirectory();
    } catch (const CException& e) {
        clStrFolder = e.cStrGetErrorMessage();
    }
    pclInfo->iAddLong(RIT_PresentationInfo);
    auto pclItem = std::make_unique<CRecordInfoItem>();
    pclItem->clStrHelpTopic =
        QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/presentation/eigen_presentation_5.htm");
    pclItem->lRecordId = m_lID;
    pclItem->lLinkTableId = DBD_PResource;
    pclItem->clStrCaption = QStringLiteral("Präsentation '%1'").arg(m_clStrName);
    pclItem->clStrUrlLabel = QStringLiteral("Lokale &Internet-Adresse (URL) der Präsentation:");
    pclItem->clStrUrl = cStrSourceUrl();
    pclItem->clStrPathLabel = QStringLiteral("Dokumentenverzeichnis der &Präsentation:");
    pclItem->clStrPath = clStrFolder;
    pclItem->clStrText = m_clStrDescription;
    pclItem->clStrResourceListLabel = QStringLiteral("Zusatz&ressourcen der Präsentation:");
    pclAddInfoBlock(*pclInfo, std::move(pclItem));
}

// ---- Consistency check

bool CDBPresentation::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    bool fConsistent = true;
    // The shared values are collected once before the walk, so that EnsureFieldIsUnique is called
    // only for records whose value may clash.
    const CSharedValues clNames(m_pDatabase, GetDefaultSQL(), QStringLiteral("Name"));
    const CSharedValues clDestinations(m_pDatabase, GetDefaultSQL(), QStringLiteral("Destination"));
    vOpen();
    const QString clStrDocuments = pcGetKPH()->cStrGetDocumentDirectory();
    for (; !IsEOF(); MoveNext()) {
        // The key combines table and record id, so one skip list can serve several tables.
        if (pclSkip && pclSkip->contains(Int64Key(DBD_Presentation, m_lID)))
            continue;
        // Held in a variable because the calls below receive a bare pointer into it. For record 7
        // it reads "ID <> 7", so a record does not clash with itself.
        const QByteArray baIdCondition = QStringLiteral("ID <> %1").arg(m_lID).toUtf8();
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDescription, "Die Beschreibung");
        if (clNames.fMayClash(m_lID, 0, m_clStrName))
            EnsureFieldIsUnique(pclProtocol, fSimulate, fConsistent, m_clStrName, "Name", baIdCondition.constData(), "Der Name");
        // True at once when no clash is possible; otherwise the result of the full check decides.
        const bool fUnique = !clDestinations.fMayClash(m_lID, 0, m_clStrDestination)
                             || EnsureFieldIsUnique(pclProtocol, fSimulate, fConsistent, m_clStrDestination, "Destination",
                                                    baIdCondition.constData(), "Das Präsentationsverzeichnis");
        if (!fIsContainedPath(m_clStrDestination)) {
            // Nothing is created outside the document folder; the user renames the presentation.
            fConsistent = false;
            if (pclProtocol)
                pclProtocol->vAddText(toString() + QStringLiteral("Das Präsentationsverzeichnis liegt nicht innerhalb des "
                                                                  "Dokumentenverzeichnisses. Bitte benennen Sie die Präsentation um.\r\n\r\n"));
            continue;
        }
        const QString clStrFolder = cStrJoinContained(clStrDocuments, m_clStrDestination);
        if (CPathTools::fIstVerzeichnisVorhanden(clStrFolder))
            continue;
        // After a clash over the folder name the missing folder is not reported as well, but
        // outside a simulation it is still created below.
        if (fUnique) {
            fConsistent = false;
            if (pclProtocol)
                pclProtocol->vAddText(toString() + QStringLiteral("Das Präsentationsverzeichnis existiert nicht. Es wird angelegt.\r\n\r\n"));
        }
        // A simulation ends here for this record: the finding is reported, but nothing is created
        // on disk.
        if (fSimulate)
            continue;
        // The creation stands first in the condition, so it is attempted without a protocol too;
        // only the error text needs one.
        if (!CPathTools::fCreateDirectoryTree(clStrFolder) && pclProtocol) {
            const CKestrumException clError(QStringLiteral("*** AusnahmeFehler"),
                                            std::make_unique<CGetLastErrorException>(clStrFolder, nullptr, 0));
            pclProtocol->vAddText(toString() + QStringLiteral("Fehler beim Anlegen eines neuen Präsentationsverzeichnis\r\n") +
                                  clError.cStrGetFullText());
        }
        vInvalidateWithDependents();
    }
    Close();
    return fConsistent;
}

// ---- Import

QString CDBPresentation::cStrGetConflictCriteria()
{
    // A conflict is another record with the same Destination; the ID part keeps a record from
    // conflicting with itself.
    return QStringLiteral("Destination = [Destination] AND ID <> [ID]");
}

void CDBPresentation::vDecideAbout(CDB* pclExisting)
{
    // The incremented name may be taken as well, so the search is repeated after each change until
    // no other record has it.
    for (;;) {
        // The folder name goes through cStrSqlTextLiteral because it may contain a quote, which
        // would otherwise end the text in the condition early.
        const QString clStrCondition =
            QStringLiteral("Destination = %1 AND ID <> %2").arg(cStrSqlTextLiteral(m_clStrDestination), QString::number(m_lID));
        if (!pclExisting->FindFirst(clStrCondition))
            return;
        Edit();
        vIncrementFileName(m_clStrDestination);
        Update();
        SetBookmark(GetLastModifiedBookmark());
    }
}

// Puts the imported presentations under the default publication, overwriting the PublicationId
// they came with. Imported records are recognised by an ID at or above m_lFirstImportedId.
void CDBPresentation::vModifyImportedRecords(CQKArchive&)
{
    try {
        long lDefaultId = 0;
        QString clStrDefaultName;
        vGetDefaultPublication(lDefaultId, clStrDefaultName);
        const QString clStrImported = QStringLiteral("ID >= %1").arg(m_lFirstImportedId);
        for (bool fFound = FindFirst(clStrImported); fFound; fFound = FindNext(clStrImported)) {
            Edit();
            m_lPublicationId = lDefaultId;
            Update();
            // FindNext goes on from the current record, so the set has to stand on the one just
            // changed.
            SetBookmark(GetLastModifiedBookmark());
        }
    } catch (CException& e) {
        // The interface completes the exception before it is wrapped, so the added details travel
        // with the new one.
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vCompleteDaoException(e);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Modifizieren eines importierten Präsentationsdatensatzes"), e);
    }
}

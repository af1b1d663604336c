// The file names of documents' pages and the start document: a page's file
// name is legal, unique within its presentation and none of the names web
// servers serve as a folder's default page, except for the one start
// document, which carries the name its publication target gives it.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QSet>

namespace {

// Counts the whole file name with dot and extension. With the extension "html", 50 - 1 - 4 leaves
// 45 characters for the stem; the place for the dot is kept even without an extension.
constexpr qsizetype s_iMaxFileNameLength = 50;

// The mapping changes its argument in place, so it works on a copy and the caller's document name
// stays as typed.
QString cStrMappedName(const QString& clStrName)
{
    QString clStrMapped = clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrMapped);
    return clStrMapped;
}

// A name without extension gets no trailing dot.
QString cStrJoinExtension(const QString& clStrStem, const QString& clStrExtension)
{
    // The extension is expected without its dot: "index" and "html" give "index.html".
    return clStrExtension.isEmpty() ? clStrStem : clStrStem + u'.' + clStrExtension;
}

// Shared opening of three messages, each of which adds its own ending. The endings have a %1 of
// their own and are filled before the parts are joined, so a "%1" typed in a document name is not
// replaced by the file name.
const QString s_clStrReservedText = QStringLiteral("Der Dokumentenname <%1> wird als Dateiname für ein Startdokument (Defaultdokument) bei "
                                                   "verschiedenen Providern verwendet,\r\nund ist deshalb als Dateiname reserviert.\r\n");

} // namespace

// The name a page would get if no other page or reserved name stood in the way; nothing is looked
// up. fCheckAndSaveValidDocumentNameAndSource compares it with the unique name to see whether a
// substitute was needed.
QString CDBDocument::cStrPlainFileName(const QString& clStrName, const QString& clStrExtension)
{
    return cStrJoinExtension(cStrMappedName(clStrName).left(s_iMaxFileNameLength - 1 - clStrExtension.size()), clStrExtension);
}

// Collects the reserved names and the file names used in the presentation, then tries the name
// plain and with rising numbers until one is free. The name must already be mapped, since that is
// not done here. The result is only a proposal until a caller stores it.
QString CDBDocument::clStrGetUniqueFilenameForDokumentName(const QString* pclStrDocumentName, long lPresentationId,
                                                            const QString* pclStrExtension, const QStringList* pclReserved, long lLeaveOut)
{
    if (!pclStrDocumentName)
        THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("pclStrDocumentnameIn != NULL")));
    if (!pclStrExtension)
        THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("pclStrExtensionIn != NULL")));
    QStringList clStrAryDefault;
    // No list means the default documents; an empty list means that nothing is reserved. The local
    // list outlives the pointer's use.
    if (!pclReserved) {
        CDBPublication::vGetDefaultDocuments(clStrAryDefault);
        pclReserved = &clStrAryDefault;
    }
    // Names are compared in folded case, so "Index.html" and "index.html" count as the same.
    QSet<QString> clTaken;
    for (const QString& clStrReserved : *pclReserved)
        clTaken.insert(clStrReserved.toCaseFolded());
    CDaoRecordset clUsed(m_pDatabase);
    QString clStrSql = QStringLiteral("SELECT Source FROM DOCUMENT WHERE PresentationId=%1").arg(lPresentationId);
    // A document's own row is left out so that it can keep its file name; 0 leaves out none.
    if (lLeaveOut != 0)
        clStrSql += QStringLiteral(" AND ID <> %1").arg(lLeaveOut);
    clUsed.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    for (; !clUsed.IsEOF(); clUsed.MoveNext())
        clTaken.insert(clUsed.GetFieldValue(0).cStrGetText().toCaseFolded());
    const QString& clStrExtension = *pclStrExtension;
    // With "index.html" and "index1.html" taken, "index", "index1" and "index2" are tried in turn
    // and "index2.html" is returned. The taken names are finite, so the loop ends.
    for (int i = 0;; ++i) {
        const QString clStrNumber = i > 0 ? QString::number(i) : QString();
        // The number takes its place from the stem, so the total stays at 50: with "html" the stem
        // may have 45 characters at first, but 43 once the number is 10.
        const qsizetype iLimit = s_iMaxFileNameLength - 1 - clStrExtension.size() - clStrNumber.size();
        // QString::left returns the whole string for a negative length, so the limit is held at 0.
        const QString clStrCandidate = cStrJoinExtension(pclStrDocumentName->left(std::max<qsizetype>(iLimit, 0)) + clStrNumber, clStrExtension);
        if (!clTaken.contains(clStrCandidate.toCaseFolded()))
            return clStrCandidate;
    }
}

// Returns an empty string both when the presentation has no publication and when the publication
// names no default document; vSetStartDocument treats the two alike.
QString CDBDocument::cStrStartDocumentName()
{
    CDaoRecordset clPublication(m_pDatabase);
    clPublication.Open(dbOpenSnapshot,
                       QStringLiteral("SELECT DefaultDocument FROM PUBLICATION WHERE ID=ANY(SELECT PublicationId FROM PRESENTATION WHERE ID=%1)")
                           .arg(m_lPresentationId),
                       dbReadOnly);
    if (clPublication.IsEOF())
        return QString();
    const COleVariant clValue = clPublication.GetFieldValue(0);
    return clValue.IsNull() ? QString() : clValue.cStrGetText();
}

// Marks the labels with a parameter that points to this document and, if it is the start document,
// also the presentation's labels whose action body contains "_STARTDOCUMENT". The flag is read
// from the current record, so it has to be set before this runs.
void CDBDocument::vInvalidateReferringLabels()
{
    std::unique_ptr<CDB> pclLabels = GetInstanceFromId(DBD_Variable);
    if (!pclLabels)
        return;
    const auto vInvalidate = [&](const QString& clStrSql) {
        pclLabels->vOpen(clStrSql);
        for (; !pclLabels->IsEOF(); pclLabels->MoveNext())
            pclLabels->vInvalidateWithDependents();
        pclLabels->Close();
    };
    vInvalidate(QStringLiteral("SELECT * FROM VARIABLE WHERE ID=ANY(SELECT VariableId FROM VARIABLEPARAMETER WHERE DocumentId=%1)").arg(m_lID));
    if (m_fIsStartdocument)
        vInvalidate(QStringLiteral("SELECT * FROM VARIABLE WHERE (CodingId=ANY(SELECT ID FROM CODING WHERE BodyFormat LIKE "
                                   "\"*_STARTDOCUMENT*\")) AND (DocumentID=ANY(SELECT ID FROM DOCUMENT WHERE PresentationID=%1))")
                        .arg(m_lPresentationId));
}

// The argument goes in as a wish and comes back as the name stored, which may differ after mapping
// and the search for a unique one. The old path is taken before the row changes, because the
// comparison at the end decides whether a page is deleted.
void CDBDocument::vRenameSource(QString& clStrNewName)
{
    const QString clStrOldPage = cStrSourcePath();
    clStrNewName = cStrGenerateUniqueField(cStrMappedName(clStrNewName), false, DBD_Document, QStringLiteral("Source"),
                                           QStringLiteral("PresentationId=%1 AND ID <> %2").arg(QString::number(m_lPresentationId), QString::number(m_lID)));
    Edit();
    m_clStrSource = clStrNewName;
    Update();
    pcGetBOD()->vDefine(m_clStrSource, DBD_Document, m_lID, m_lPresentationId);
    vInvalidateReferringLabels();
    // The old page goes only once the new name is stored; it is generated
    // again under that name.
    const QString clStrNewPage = cStrSourcePath();
    // If the path has not changed, the file there is still this document's page and must stay.
    if (!clStrOldPage.isEmpty() && clStrOldPage != clStrNewPage)
        CPathTools::vDeleteFile(clStrOldPage, nullptr, true);
}

// Does not look for another start document: vToggleStartDocument clears that one first. The flag
// is stored before the rename, because vRenameSource goes on to vInvalidateReferringLabels, which
// reads it.
void CDBDocument::vSetStartDocument()
{
    if (m_fIsStartdocument)
        return;
    Edit();
    m_fIsStartdocument = true;
    Update();
    // Without a publication target there is no start document name: the
    // page keeps its own.
    QString clStrName = cStrStartDocumentName();
    if (clStrName.isEmpty())
        clStrName = m_clStrSource;
    vRenameSource(clStrName);
}

// Gives the page a file name made from its document name again, which frees the start document's
// name for a successor.
void CDBDocument::vClrStartDocument()
{
    if (!m_fIsStartdocument)
        return;
    Edit();
    m_fIsStartdocument = false;
    Update();
    const QString clStrMapped = cStrMappedName(m_clStrName);
    const QString clStrPlain = cStrJoinExtension(clStrMapped, m_clStrExtension);
    // The null list brings in the default documents as reserved. If "index.html" is one of them, a
    // document mapped to "index" becomes "index1.html", provided that is free.
    QString clStrNew = clStrGetUniqueFilenameForDokumentName(&clStrMapped, m_lPresentationId, &m_clStrExtension, nullptr, m_lID);
    if (clStrNew != clStrPlain)
        CInteraction::instance().iMessageBox(
            s_clStrReservedText.arg(m_clStrName)
                + QStringLiteral("\"Dieses Dokument ist kein Startdokument mehr und erhält daher den alternativen Dateinamen <%1> .")
                      .arg(clStrNew),
            MB_OK | MB_ICONASTERISK, QStringLiteral("Startdokument freigeben"));
    vRenameSource(clStrNew);
}

void CDBDocument::vToggleStartDocument()
{
    // Two pages change their names: both or neither.
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    if (m_fIsStartdocument) {
        vClrStartDocument();
        vInvalidateWithDependents();
    } else {
        // The other start document is opened in a record set of its own, so this object's cursor
        // stays on its record.
        CDBDocument clOther(m_pDatabase);
        clOther.vInit(m_pDatabase, m_pclApplicationInterface);
        clOther.vOpen(QStringLiteral("SELECT * FROM DOCUMENT WHERE IsStartDocument=true AND PresentationId=%1 AND ID<>%2")
                          .arg(QString::number(m_lPresentationId), QString::number(m_lID)));
        if (clOther.IsRecord()) {
            // The other document has to give up the start name first; while its row still held
            // that name, vRenameSource would find it taken and choose a different one here.
            clOther.vClrStartDocument();
            vSetStartDocument();
            clOther.vInvalidateWithDependents();
        } else {
            vSetStartDocument();
        }
        clOther.Close();
        vInvalidateWithDependents();
    }
    clTransaction.vCommit();
    vUpdateInvalideRecords();
}

// An object open on a record is renamed; otherwise a new row is added and the object is left
// standing on it. False means that the name is taken or the user cancelled, and in both cases
// nothing has been written. The caller sees true only after the commit.
bool CDBDocument::fCheckAndSaveValidDocumentNameAndSource(const QString* pclStrName, QObject* pclParent, long lPresentationId,
                                                          CDB* pclTemplate, long lTemplateId)
{
    if (!pclStrName)
        THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("pclStrDocNameIn")));
    Q_UNUSED(pclParent);
    const bool fRename = IsOpen() && IsRecord();
    QString clStrExtension;
    bool fStart = false;
    QString clStrCaption;
    if (fRename) {
        // When renaming, the record's own presentation and template replace the ones passed in.
        lPresentationId = m_lPresentationId;
        lTemplateId = m_lTemplateId;
        clStrExtension = m_clStrExtension;
        fStart = m_fIsStartdocument;
        clStrCaption = QStringLiteral("Dokument umbenennen");
    } else {
        // A null template, or one of another type, gives null here, and the template is then
        // loaded by its id. clTemplate is declared outside the if because pclGiven may point to it
        // afterwards.
        auto* pclGiven = dynamic_cast<CDBTemplate*>(pclTemplate);
        CDBTemplate clTemplate(m_pDatabase);
        if (!pclGiven) {
            clTemplate.vInit(m_pDatabase, m_pclApplicationInterface);
            clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(lTemplateId));
            if (clTemplate.IsEmpty())
                THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("!pclDBTemplateIn->IsEmpty ()")));
            pclGiven = &clTemplate;
        }
        clStrExtension = pclGiven->cStrExtension();
        lTemplateId = pclGiven->m_lID;
        clStrCaption = QStringLiteral("Neues Dokument");
    }

    // The name is taken when another document of the presentation has it; a
    // document may keep its own name (a change of letter case, say).
    if (!IsEmptyResult(QStringLiteral("Name = ? AND PresentationId = ? AND ID <> ?"), DBD_Document,
                       {COleVariant(*pclStrName), COleVariant(lPresentationId), COleVariant(fRename ? m_lID : 0L)})) {
        CInteraction::instance().iMessageBox(QStringLiteral("Der von Ihnen gewählte Name ist als Dokumentenname in dieser Präsentation schon "
                                                            "vergeben. Bitte wählen Sie einen anderen Namen."),
                                             MB_OK | MB_ICONHAND, clStrCaption);
        return false;
    }

    const QString clStrPlain = cStrPlainFileName(*pclStrName, clStrExtension);
    QStringList clStrAryReserved;
    CDBPublication::vGetDefaultDocuments(clStrAryReserved);
    QString clStrFileName;
    bool fBecomesStart = fStart;
    if (fStart) {
        // A start document keeps its file name whatever its new document name is. The message
        // appears only if the new name would give a reserved file name other than the one it has.
        clStrFileName = m_clStrSource;
        if (clStrAryReserved.contains(clStrPlain, Qt::CaseInsensitive) && clStrPlain.compare(m_clStrSource, Qt::CaseInsensitive) != 0)
            CInteraction::instance().iMessageBox(
                s_clStrReservedText.arg(*pclStrName)
                    + QStringLiteral("\"Dieses Dokument wird bereits als Startdokument verwendet,\r\nund behält deshalb den durch die "
                                     "Providereinstellungen vorgegebenen Dateinamen <%1> .")
                          .arg(m_clStrSource),
                MB_OK | MB_ICONEXCLAMATION, clStrCaption);
    } else {
        const QString clStrMapped = cStrMappedName(*pclStrName);
        clStrFileName = clStrGetUniqueFilenameForDokumentName(&clStrMapped, lPresentationId, &clStrExtension, &clStrAryReserved,
                                                             fRename ? m_lID : 0);
        // The names also differ when another page merely uses the plain one; then the number is
        // taken without asking. The question is for reserved names.
        if (clStrFileName != clStrPlain && clStrAryReserved.contains(clStrPlain, Qt::CaseInsensitive)) {
            const bool fOtherStart = !IsEmptyResult(QStringLiteral("PresentationId = ? AND IsStartDocument = true AND ID <> ?"), DBD_Document,
                                                    {COleVariant(lPresentationId), COleVariant(fRename ? m_lID : 0L)});
            QString clStrQuestion = s_clStrReservedText.arg(*pclStrName) + QStringLiteral("\r\n");
            if (fOtherStart)
                clStrQuestion += QStringLiteral("Es wird zur Zeit ein anderes Dokument als Startdokument verwendet.\r\n");
            clStrQuestion += QStringLiteral("Wählen Sie <Ja> wenn dieses Dokument jetzt als Startdokument eingetragen werden soll.\r\nDas "
                                            "Dokument erhält den Startdokumentnamen der aktuellen Publikation.\r\n\r\n");
            clStrQuestion += QStringLiteral("Wählen Sie <Nein> wenn das Dokument automatisch den Ersatzdateinamen <%1> erhalten "
                                            "soll.\r\n\r\nWählen Sie <Abbrechen> wenn Sie den vergebenen Dokumentennamen ändern möchten.")
                                 .arg(clStrFileName);
            const int iAnswer = CInteraction::instance().iMessageBox(clStrQuestion, MB_YESNOCANCEL | MB_ICONQUESTION, clStrCaption);
            // The transaction has not begun yet, so cancelling leaves nothing to undo.
            if (iAnswer == IDCANCEL)
                return false;
            if (iAnswer == IDYES) {
                fBecomesStart = true;
                // For a new document this is the file name first stored; vMakeStart then renames
                // it to the publication's start name, or keeps it if there is none.
                clStrFileName = clStrPlain;
            }
        }
    }

    // The row and the start document's two renames: all or nothing.
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    // Runs only once the row is stored, because it uses the current record's id and presentation.
    // If another document holds the flag, the toggle clears that one first; this document's own
    // flag is still false, so the toggle sets it.
    const auto vMakeStart = [&] {
        const bool fOtherStart = !IsEmptyResult(QStringLiteral("PresentationId = ? AND IsStartDocument = true AND ID <> ?"), DBD_Document,
                                                {COleVariant(m_lPresentationId), COleVariant(m_lID)});
        if (fOtherStart)
            vToggleStartDocument();
        else
            vSetStartDocument();
    };
    if (!fRename) {
        // The condition is meant to match no row: the set is opened just to add to.
        if (!IsOpen())
            vOpen(QStringLiteral("SELECT * FROM DOCUMENT WHERE ID = 0"));
        AddNew();
        m_clStrName = *pclStrName;
        m_clStrSource = clStrFileName;
        m_lTemplateId = lTemplateId;
        m_lDocumentGroupId = lGetDefaultDocumentGroupId();
        // Starts as false even if the document is to become the start document, because
        // vSetStartDocument returns at once when the flag is already set and the rename would not
        // happen.
        m_fIsStartdocument = false;
        m_clStrExtension = clStrExtension;
        m_lPresentationId = lPresentationId;
        Update();
        // In DAO the new row does not become the current one by itself. Without this step m_lID
        // would not be the new document's id when vMakeStart uses it.
        SetBookmark(GetLastModifiedBookmark());
        if (fBecomesStart)
            vMakeStart();
    } else {
        Edit();
        m_clStrName = *pclStrName;
        Update();
        // A changed file name goes through vRenameSource, so that the old page is removed and
        // referring labels are marked. A document that already was the start document changes only
        // its document name.
        if (fBecomesStart && !fStart)
            vMakeStart();
        else if (!fStart && clStrFileName != m_clStrSource)
            vRenameSource(clStrFileName);
    }
    clTransaction.vCommit();
    return true;
}

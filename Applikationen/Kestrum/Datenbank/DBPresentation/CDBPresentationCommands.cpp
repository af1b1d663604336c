// The presentation's context menu in the navigation tree, its commands and
// the rename with the move of the output folder.
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/MenuEntries.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Builds the context menu for the listed presentations and carries out the chosen command. Script
// commands go to CDBObjectScript together with the start document. The other commands run through
// one switch after a move to the first record, and pending changes are sent afterwards unless a
// transaction is open. The rename settles name and Destination in a dialog loop, stores them in a
// transaction, and moves the output folder after the commit. The export changes the publication
// target in the stored row for a while, so it has to put it back on success, on cancel and on an
// exception.
bool fPresentationIsObjectScriptCommand(int iCommand)
{
    // Both ends belong to the range, and it starts one below DB_PopUpId_FirstObjectScript.
    return iCommand >= static_cast<int>(DB_PopUpId_FirstObjectScript) - 1 && iCommand <= static_cast<int>(DB_PopUpId_LastObjectScript);
}

} // namespace

// ---- Menu

std::unique_ptr<CMenu> CDBPresentation::GetContextMenu(bool fProbe)
{
    auto pclMenu = std::make_unique<CMenu>();
    // A probe gets an empty menu, not a null pointer, and leaves the record set where it stands.
    if (fProbe)
        return pclMenu;
    // DAO counts only the rows visited so far, so the move to the last record comes before the
    // count. An empty set skips the move, which would fail there.
    const long lCount = IsEmpty() ? 0 : (MoveLast(), GetRecordCount());
    if (lCount > 0)
        MoveFirst();
    vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Delete, "&Löschen..."},
                                  {DB_PopUpId_Change, "&Ändern..."},
                                  {DB_PopUpId_Child_Layoutsettings, "&Grundeinstellung aller Vorlagen..."},
                                  {DB_PopUpId_Child_DataviewMapping, "Daten&basis ändern..."}});
    // The mapping check looks at the first record only. With no record the count decides alone,
    // and m_lID is not used.
    if (lCount == 0 || !CheckDataviewMapping(m_lID, 0, 0, 0))
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_DataviewMapping});
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
    vAppendMenuEntries(*pclMenu, {{DB_PopUpId_New, "&Neu..."}, {DB_PopUpId_Child_Refresh, "Alle Dokumente &aktualisieren"}});
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
    vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Export, "&Exportieren..."}});
    if (!m_fOpenedOnIdList) {
        KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_SubChild_New, "Neues D&okument..."},
                                      {DB_PopUpId_Child_Import, "Dokument i&mportieren..."}});
    }
    // Script entries depend on one start document, so they are offered for exactly one listed
    // presentation. Without a start document, or without a record class for documents, the menu
    // simply lacks them.
    if (lCount == 1) {
        if (std::unique_ptr<CDB> pclStart = GetInstanceFromId(DBD_Document)) {
            vGetStartDocument(pclStart.get());
            if (pclStart->IsRecord()) {
                CDBObjectScript clScripts(m_pDatabase);
                clScripts.vInit(m_pDatabase, m_pclApplicationInterface);
                clScripts.vAddToMenu(pclStart.get(), pclMenu.get());
            }
        }
        // Without documents there is no template to set up and nothing to refresh, so both entries
        // turn gray.
        if (bIsEmptyPresentation())
            vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_Layoutsettings, DB_PopUpId_Child_Refresh});
    }
    if (lCount == 0)
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Export, DB_PopUpId_SubChild_New, DB_PopUpId_Change,
                                    DB_PopUpId_Child_Import});
    // This also covers several presentations. With three listed, delete and export stay usable
    // while rename and new document are gray; with none listed, the block above has grayed these
    // two already.
    if (lCount != 1)
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_SubChild_New, DB_PopUpId_Change});
    return pclMenu;
}

// ---- Commands

void CDBPresentation::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    // Script commands are a range of ids, not single cases, so they are taken out before the
    // switch. This way ends without the common sending of changes at the bottom.
    if (fPresentationIsObjectScriptCommand(iCommand)) {
        std::unique_ptr<CDB> pclStart = GetInstanceFromId(DBD_Document);
        if (!pclStart || !IsRecord())
            return;
        vGetStartDocument(pclStart.get());
        CDBObjectScript clScripts(m_pDatabase);
        clScripts.vInit(m_pDatabase, m_pclApplicationInterface);
        clScripts.fExecute(pclStart.get(), iCommand, true);
        return;
    }
    if (IsOpen() && GetRecordCount() == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle DBPresentation"));
    // The commands below read m_lID and the other fields of the current record, so the first
    // listed presentation is the one they work on.
    if (!IsEmpty())
        MoveFirst();
    switch (iCommand) {
    case DB_PopUpId_Child_DataviewMapping:
        DoDataviewMapping(m_lID, 0, 0, 0, pclParent);
        break;
    case DB_PopUpId_Child_Layoutsettings: {
        CDBTemplate clTemplates(m_pDatabase);
        clTemplates.vInit(m_pDatabase, m_pclApplicationInterface);
        // Templates are reached through the documents that use them. The subselect only filters
        // the template rows, so a template shared by five documents is opened once.
        clTemplates.vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=ANY(SELECT TemplateId FROM DOCUMENT WHERE PresentationId=%2)")
                              .arg(clTemplates.GetDefaultSQL(), QString::number(m_lID)));
        clTemplates.EditPageProperties(0);
        break;
    }
    case DB_PopUpId_Child_Import:
        vChooseAndImportDocuments(pclParent);
        break;
    case DB_PopUpId_SubChild_New:
        if (IsRecord()) {
            CDBDocument clDocument(m_pDatabase);
            clDocument.vInit(m_pDatabase, m_pclApplicationInterface);
            clDocument.lNew(m_lID);
        }
        break;
    case DB_PopUpId_Child_Refresh:
        vRefreshAllDocuments();
        break;
    case DB_PopUpId_Delete:
        // A refused question leaves at once, without the sending of changes below.
        if (!fAskUserBeforeDeleteAllWithDependents())
            return;
        break;
    case DB_PopUpId_Change:
        vChange(pclParent);
        break;
    case DB_PopUpId_New:
        lNew(pclParent);
        break;
    case DB_PopUpId_Export:
        vChooseAndExport(pclParent);
        break;
    default:
        break;
    }
    // Reached by every command that leaves the switch with break, unknown ids included. Inside a
    // transaction the changes are held back.
    if (m_pclApplicationInterface)
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}

// The interaction layer runs the wizard and creates the presentation. Changes are sent whatever id
// comes back, so a result of 0 takes the same way.
long CDBPresentation::lNew(QObject* pclParent)
{
    const long lId = CInteraction::instance().lNewPresentation(pclParent, m_pDatabase, m_pclApplicationInterface);
    if (m_pclApplicationInterface)
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return lId;
}

// Lets the user pick a document archive and hands it to the import of the base class. The dialog
// starts in the folder of the last import; without a registry the folder is left empty.
void CDBPresentation::vChooseAndImportDocuments(QObject* pclParent)
{
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction::CFileChoice clChoice;
    clChoice.clStrTitle = QStringLiteral("Telluvo! Importdatei wählen :");
    clChoice.clStrFilter = QStringLiteral("Dokumente|*.qkd|Alle Dateien|*.*||");
    clChoice.clStrDefaultExtension = QStringLiteral(".qkd");
    clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ImportDirectory) : QString();
    if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
        return;
    // The folder is remembered before the import runs, so it is kept even when the import throws.
    // A cancelled dialog has returned already and leaves the stored folder alone.
    if (pclRegistry)
        pclRegistry->vSetString(DBSetting::ImportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
    CDB::vImport(clChoice.clStrChosen, false);
}

// Works in three steps whose order matters: mark the presentations and their data views invalid,
// bring the invalid records up to date, then tell the application about each listed presentation.
void CDBPresentation::vRefreshAllDocuments()
{
    vInvalidateAllWithDependents();
    if (IsRecord()) {
        std::unique_ptr<CDB> pclViews = GetInstanceFromId(DBD_SourceTable);
        if (pclViews) {
            // Finds the data views the documents use by going from DOCUMENT through VARIABLE and
            // VARIABLEPARAMETER to SOURCETABLE. Marking these views as well makes the refresh take
            // in what depends on their data, not just the presentation's own dependents.
            pclViews->vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID=ANY (SELECT SourceTableId FROM VARIABLEPARAMETER "
                                           "WHERE VariableId=ANY (SELECT ID FROM VARIABLE WHERE DocumentId=ANY (SELECT ID FROM "
                                           "DOCUMENT WHERE PresentationId = %1)))")
                                .arg(m_lID));
            pclViews->vInvalidateAllWithDependents();
            pclViews->Close();
        }
    }
    // Runs once both markings are done, so one pass covers the presentations and the data views.
    vUpdateInvalideRecords();
    if (IsRecord())
        pcGetBOD()->vEnsureUptodate(m_lID);
    if (!m_pclApplicationInterface || IsEmpty())
        return;
    // The loop moves the record set to its end. The MoveFirst after it gives the caller a current
    // record again, and the check for an empty set above keeps that move valid.
    for (MoveFirst(); !IsEOF(); MoveNext())
        m_pclApplicationInterface->vNotifyChange(DBD_Presentation, m_lID, KoC_Modified);
    MoveFirst();
}

void CDBPresentation::vChooseAndExport(QObject* pclParent)
{
    if (!IsRecord())
        return;
    // The archive carries the default target, never the real one (its
    // server and password stay at home); the own target is put back after.
    const long lOwnPublication = m_lPublicationId;
    long lDefaultId = 0;
    QString clStrDefaultName;
    vGetDefaultPublication(lDefaultId, clStrDefaultName);
    // Writes the target into the row itself, not just into the member. Setting the bookmark keeps
    // the record set on the row just written, so the second call changes the same presentation.
    auto vStorePublication = [this](long lId) {
        Edit();
        m_lPublicationId = lId;
        Update();
        SetBookmark(GetLastModifiedBookmark());
    };
    // The default target is stored before the dialog opens, so a cancelled dialog also has to pass
    // the restoring call at the end.
    vStorePublication(lDefaultId);
    try {
        CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
        CInteraction::CFileChoice clChoice;
        clChoice.fSave = true;
        clChoice.clStrTitle = QStringLiteral("Präsentation exportieren als :");
        clChoice.clStrFilter = QStringLiteral("Präsentationen|*.qkp|Alle Dateien|*.*||");
        clChoice.clStrDefaultExtension = QStringLiteral(".qkp");
        clChoice.clStrFileName = m_clStrName;
        clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ExportDirectory) : QString();
        if (CInteraction::instance().fChooseFile(clChoice, pclParent)) {
            if (pclRegistry)
                pclRegistry->vSetString(DBSetting::ExportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
            CDB::vExport(clChoice.clStrChosen, nullptr);
        }
    } catch (...) {
        // Without this an exception during the dialog or the export would leave the presentation
        // on the default target for good. It is passed on once the row is restored.
        vStorePublication(lOwnPublication);
        throw;
    }
    vStorePublication(lOwnPublication);
}

// ---- Rename

// The dialog opens without a parent window, as the navigation's own command does.
void CDBPresentation::vChange(long lId, QObject*)
{
    // A separate record set looks up the id, so the caller's own position does not move.
    CDBPresentation clPresentation(m_pDatabase);
    clPresentation.vInit(m_pDatabase, m_pclApplicationInterface);
    clPresentation.vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE (ID = %1)").arg(lId));
    if (!clPresentation.IsRecord()) {
        // The exception object only serves to show the message here; it is not thrown, and the
        // caller carries on normally.
        CKestrumException(QStringLiteral("Die Präsentation mit der ID %1 existiert nicht").arg(lId)).ReportError(MB_OK);
        return;
    }
    clPresentation.vChange(static_cast<QObject*>(nullptr));
}

// Turns the name into a web file name and tries candidates until one passes two tests: unique in
// the Destination column and not present as a folder on disk. If a stray folder "shop" exists, the
// name is counted up and goes through both tests again, since the new one may be taken in the
// table.
QString CDBPresentation::cStrNewDestination(const QString& clStrName)
{
    QString clStrCandidate = clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrCandidate);
    const QString clStrDocuments = pcGetKPH()->cStrGetDocumentDirectory();
    // Only the other presentations count (a rename of "Shop" to "shop" is no
    // clash with itself), and a folder that is not this presentation's is
    // never taken over: its files belong to nobody the project knows.
    for (;;) {
        clStrCandidate = cStrGenerateUniqueField(clStrCandidate, true, DBD_Presentation, QStringLiteral("Destination"),
                                                 QStringLiteral("ID <> %1").arg(m_lID));
        // The presentation's present Destination is accepted although its folder exists, because
        // that folder is its own. Without this a rename that maps to the same file name would move
        // the site to a counted name.
        if (clStrCandidate == m_clStrDestination || !QDir(cStrJoinContained(clStrDocuments, clStrCandidate)).exists())
            return clStrCandidate;
        vIncrementName(clStrCandidate);
    }
}

// Nothing is written until the dialog loop has ended with a valid result, so cancelling at any
// round leaves record and folder untouched. The folder moves only after the record is committed.
void CDBPresentation::vChange(QObject* pclParent)
{
    if (!IsRecord())
        return;
    CInteraction::CPresentationRename clRename;
    clRename.clStrName = m_clStrName;
    clRename.clStrDescription = m_clStrDescription;
    clRename.pclApplicationInterface = m_pclApplicationInterface;
    {
        // The names are read once, before the first round, and include the presentation's own.
        // They let the duplicate check below run without further queries.
        std::unique_ptr<CDB> pclAll = GetInstanceFromId(DBD_Presentation);
        pclAll->vOpen();
        for (; !pclAll->IsEOF(); pclAll->MoveNext())
            clRename.clStrAryNames << pclAll->GetName();
        pclAll->Close();
    }
    const QString clStrOldName = m_clStrName;
    const QString clStrOldDestination = m_clStrDestination;
    QString clStrDestination = m_clStrDestination;
    // The dialog stays open (is asked again) while the name cannot be taken.
    for (;;) {
        if (!CInteraction::instance().fRenamePresentation(clRename, pclParent)) {
            if (m_pclApplicationInterface)
                m_pclApplicationInterface->vSetInfoText(QString());
            return;
        }
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSetInfoText(QString());
        // Trimming comes before the comparisons, so "Shop " counts as the unchanged name "Shop".
        clRename.clStrName = clRename.clStrName.trimmed();
        // With the name unchanged, a new description alone is stored and the Destination stays as
        // it is. If both are unchanged, the method ends without touching the database.
        if (clRename.clStrName == clStrOldName) {
            if (clRename.clStrDescription == m_clStrDescription)
                return;
            break;
        }
        // The check works on a copy because it puts replacements for illegal characters there. The
        // typed name takes them over only on Ok; either way the dialog comes back and the name is
        // checked again.
        QString clStrChecked = clRename.clStrName;
        if (!CKestrumNameAlphabet::CheckName(clStrChecked)) {
            const int iAnswer = CInteraction::instance().iMessageBox(
                QStringLiteral("Der Präsentationsname (\"%1\")enthält ungültige Zeichen.\r\nBetätigen Sie Ok, um die ungültigen Zeichen "
                               "zu ersetzen und den Namen weiter zu bearbeiten.\r\nBetätigen Sie mit Abbrechen, um den Namen weiter zu "
                               "bearbeiten, ohne das die ungültigen Zeichen verändert werden.")
                    .arg(clRename.clStrName),
                MB_OKCANCEL | MB_ICONQUESTION);
            if (iAnswer == IDOK)
                clRename.clStrName = clStrChecked;
            continue;
        }
        if (clRename.clStrName.endsWith(u' ')) {
            CInteraction::instance().iMessageBox(QStringLiteral("Das letzte Zeichen darf kein Leerzeichen sein."), MB_OK | MB_ICONHAND);
            continue;
        }
        // The list holds the old name too, so a change of case only, "Shop" to "shop", must skip
        // the duplicate check. Renaming "Shop" to "News" is refused when "news" exists.
        if (clRename.clStrName.compare(clStrOldName, Qt::CaseInsensitive) != 0 &&
            clRename.clStrAryNames.contains(clRename.clStrName, Qt::CaseInsensitive)) {
            CInteraction::instance().iMessageBox(QStringLiteral("Der von Ihnen eingegebene Präsentationsname wird bereits verwendet. "
                                                                "Bitte wählen Sie einen anderen Namen."),
                                                 MB_OK | MB_ICONHAND);
            continue;
        }
        clStrDestination = cStrNewDestination(clRename.clStrName);
        break;
    }

    {
        // The record and what its pages depend on change together.
        CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
        Edit();
        m_clStrName = clRename.clStrName;
        m_clStrDescription = clRename.clStrDescription;
        m_clStrDestination = clStrDestination;
        Update();
        SetBookmark(GetLastModifiedBookmark());
        // Pages elsewhere depend on the Destination through parameter values and linked data
        // views. A new description, or a name that maps to the same Destination, needs none of
        // this marking.
        if (clStrDestination != clStrOldDestination) {
            if (std::unique_ptr<CDB> pclValues = GetInstanceFromId(DBD_VariableParameter)) {
                pclValues->vOpen(QStringLiteral("SELECT * FROM %1 WHERE DocumentId=ANY(SELECT ID FROM DOCUMENT WHERE PresentationId=%2)")
                                     .arg(pclValues->GetDefaultSQL(), QString::number(m_lID)));
                pclValues->vInvalidateAllWithDependents();
            }
            // Documents link data views once the link table has its record class.
            std::unique_ptr<CDB> pclViews = GetInstanceFromId(DBD_SourceTable);
            // The SDOCUMENT instance is only a test that its record class exists; it is dropped at
            // once.
            if (pclViews && GetInstanceFromId(DBD_SDocument)) {
                pclViews->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=ANY(SELECT SourceTableId FROM SDOCUMENT WHERE "
                                               "DocumentId=ANY(SELECT ID FROM DOCUMENT WHERE PresentationId=%2))")
                                    .arg(pclViews->GetDefaultSQL(), QString::number(m_lID)));
                pclViews->vInvalidateAllWithDependents();
            }
        }
        clTransaction.vCommit();
    }
    // A folder move cannot be undone by the database, so it waits for the commit. The pages are
    // updated after it, when the new folder is in place.
    vMoveOutputFolder(clStrOldDestination);
    vInvalidateAllWithDependents();
    vUpdateInvalideRecords();
}

void CDBPresentation::vMoveOutputFolder(const QString& clStrOldDestination)
{
    // The record is already stored here, so a refused Destination is only reported and no folder
    // is touched.
    if (!fIsContainedPath(m_clStrDestination)) {
        CKestrumException(QStringLiteral("Das Präsentationsverzeichnis \"%1\" liegt nicht innerhalb des Dokumentenverzeichnisses.")
                              .arg(m_clStrDestination))
            .ReportError(MB_OK);
        return;
    }
    const QString clStrDocuments = pcGetKPH()->cStrGetDocumentDirectory();
    const QString clStrNew = cStrJoinContained(clStrDocuments, m_clStrDestination);
    // An old Destination outside the document folder gives an empty path. Nothing is moved from
    // there, and only the new folder is created.
    const QString clStrOld =
        fIsContainedPath(clStrOldDestination) ? cStrJoinContained(clStrDocuments, clStrOldDestination) : QString();
    bool fDone = true;
    // Folders compare exactly: on this file system "Shop" and "shop" are two.
    if (!clStrOld.isEmpty() && clStrOld != clStrNew && QDir(clStrOld).exists() && !QDir(clStrNew).exists()) {
        // The folders of other presentations inside stay where their records
        // name them; only this presentation's own entries move.
        const QStringList aclStrOthers = aclStrOtherFoldersInside(clStrOld, m_lID);
        if (aclStrOthers.isEmpty()) {
            fDone = QDir().rename(clStrOld, clStrNew);
        } else {
            fDone = CPathTools::fCreateDirectoryTree(clStrNew);
            // Own entries keep their relative paths. Moving "shop" to "store" while another
            // presentation lives in "shop/sub/blog" takes "shop/sub/a.gif" to "store/sub/a.gif"
            // and leaves "blog" where it is.
            fForOwnEntries(clStrOld, aclStrOthers, [&](const QString& clStrEntry, const QString& clStrPath) {
                const QString clStrTarget = clStrNew + u'/' + clStrEntry;
                // A rename does not create parent folders, hence the mkpath first. After the first
                // failure no further entry is moved, while those already moved stay in the new
                // folder.
                fDone = fDone && QDir().mkpath(QFileInfo(clStrTarget).path()) && QDir().rename(clStrPath, clStrTarget);
            });
        }
    }
    // Covers the cases without a move, such as an old folder that never existed. After a failed
    // move no empty folder is made, so the failure gets reported.
    if (fDone && !QDir(clStrNew).exists())
        fDone = CPathTools::fCreateDirectoryTree(clStrNew);
    if (!fDone)
        CKestrumException(QStringLiteral("Fehler beim Ändern des Dokumentenverzeichnisses der Präsentation"),
                          std::make_unique<CGetLastErrorException>(clStrNew, nullptr, 0))
            .ReportError(MB_OK);
}

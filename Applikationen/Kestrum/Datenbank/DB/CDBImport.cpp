// The import of object archives: the driver, its two phases and the rollback.
// Phase 1 appends the archive's table blocks, rewrites the references among
// the imported records and lets the record classes decide about conflicts;
// phase 2 carries the decisions out, stages the files, journals their
// placement and commits, and only then are the files placed. One transaction
// holds all of it, so a failure or a cancel before the commit leaves the
// project as it was, and a kill after it is finished on the next open.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CImportRequests.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileTransaction.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CApplikationProgressGuard.h"
#include "BasicTools/CGZipFile.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"

namespace {

void vReportWrapped(const QString& clStrMessage, const CException& clCause, CApplikationInterface* pclApplicationInterface)
{
    CKestrumException clError(clStrMessage, clCause);
    clError.vAddPosition(QStringLiteral(__FILE__), __LINE__);
    if (pclApplicationInterface)
        pclApplicationInterface->vCompleteDaoException(clError);
    clError.ReportError(MB_OK);
}

// Runs the steps of a phase with the busy indicator on; a failure is
// reported and rolled back, and the phase answers false.
template <typename Steps>
bool fRunPhase(CDB& clRecord, CQKArchive* pclArchive, Steps&& fnSteps)
{
    CApplikationProgressGuard clBusy(&clRecord);
    clBusy.vEnter();
    try {
        try {
            fnSteps();
            return true;
        } catch (const CException&) {
            throw;
        } catch (const std::exception& e) {
            throw CStdException(e);
        }
    } catch (const CException& e) {
        clBusy.vLeaveAll();
        clRecord.vImport_Rollback(&e, pclArchive);
    }
    return false;
}

} // namespace

void CDB::vImport(const QString& clStrPath, bool fQuiet)
{
    vImportInThread(clStrPath, fQuiet);
}

void CDB::vImportInThread(const QString& clStrPath, bool fQuiet)
{
    CApplikationProgressGuard clBusy(this);
    clBusy.vEnter();
    const QString clStrFailure = QStringLiteral("Fehler beim Initiieren des Imports");
    try {
        CGZipFile clFile(clStrPath, CFile::modeRead);
        {
            CQKArchive clArchive(&clFile, true);
            if (fImport_LoadAndDecide(&clArchive))
                fImport_Insert(&clArchive, fQuiet);
            clArchive.clGetArchive().Close();
        }
        clFile.Close();
    } catch (const CException& e) {
        vReportWrapped(clStrFailure, e, nullptr);
    } catch (const std::exception& e) {
        vReportWrapped(clStrFailure, CStdException(e), nullptr);
    }
    clBusy.vLeaveAll();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}

void CDB::vImport(QObject* pclParent)
{
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction::CFileChoice clChoice;
    clChoice.clStrTitle = QStringLiteral("Telluvo! Importdatei wählen :");
    clChoice.clStrFilter = QStringLiteral(
        "Alle Telluvo! Objekte (*.qk?)|*.qkp;*.qka;*.qkd;*.qks;*.qkr;*.qkt;*.qkm|Aktionen (*.qka)|*.qka|Dokumente "
        "(*.qkd)|*.qkd|Präsentationen (*.qkp)|*.qkp|Datensichten (*.qks)|*.qks|Ressourcen (*.qkr)|*.qkr|Vorlagen "
        "(*.qkt)|*.qkt|Verschiedene Objekte (*.qkm)|*.qkm|Alle Dateien (*.*)|*.*||");
    clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ImportDirectory) : QString();
    if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
        return;
    if (pclRegistry)
        pclRegistry->vSetString(DBSetting::ImportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
    vImport(clChoice.clStrChosen, false);
}

bool CDB::fImport_LoadAndDecide(CQKArchive* pclArchive)
{
    if (!pclArchive)
        return false;
    return fRunPhase(*this, pclArchive, [&] {
        pclArchive->vBeginTransaction(m_pDatabase, m_pclApplicationInterface,
                                      CUnpackWorkspaces::cStrRoot(pclImportPaths()->cStrGetTempDirectory()));
        if (IsOpen() && IsRecord())
            pclArchive->vSetImportTarget(m_eTableId, GetID());
        vSetImportInfo(QStringLiteral("Lese Daten aus dem Archiv..."));
        vReadArchiveBody(*pclArchive);
        vSetImportInfo(QStringLiteral("Passe Referenzen an die Datenbank an..."));
        vFixImportIds(*pclArchive);
        vSetImportInfo(QStringLiteral("Modifiziere importierte Datensätze..."));
        vRunImportHooks(*pclArchive, false);
        vSetImportInfo(QStringLiteral("Untersuche importierte Objekte..."));
        vFindConflicts(*pclArchive);
    });
}

bool CDB::fImport_Insert(CQKArchive* pclArchive, bool fQuiet)
{
    // Without the first phase there is nothing to insert.
    if (!pclArchive || !pclArchive->fTransactionOpen())
        return false;
    const bool fDone = fRunPhase(*this, pclArchive, [&] {
        vSetImportInfo(QStringLiteral("Füge importierte Objekte in die Datenbankstruktur ein..."));
        vInsertObjects(*pclArchive);
        vRunImportHooks(*pclArchive, true);
        if (fHoldsImportedRecords(pclArchive->pcGetTableRecords(DBD_Presentation)))
            vCreatePresentationFolders(*pclArchive);
        vSetImportInfo(QStringLiteral("Kopiere importierte Dateien..."));
        vStageImportedFiles(*pclArchive);
        PumpWaitingMessages();
        pclArchive->vCommitTransaction();
        // A failure here puts every file back; the committed records stay.
        // A kill here leaves the journal, from which the next open of the
        // project finishes the placement.
        pclArchive->vPlaceFiles();
        if (!fQuiet) {
            vSetImportInfo(QStringLiteral("Aktualisiere Objekte..."));
            vUpdateInvalideRecords();
            pcGetBOD()->vEnsureUptodate();
        }
        vSetImportInfo(QString());
    });
    if (fDone && !fQuiet)
        CImportRequests::vShowImportCompleted(pclArchive->cStrGetReplacementReport(), m_pclApplicationInterface, nullptr);
    return fDone;
}

void CDB::vImport_Rollback(const CException* pclException, CQKArchive* pclArchive)
{
    if (pclException)
        vReportWrapped(QStringLiteral("Fehler während des Imports"), *pclException, m_pclApplicationInterface);
    if (pclArchive) {
        try {
            vDiscardFileCollections(pclArchive);
        } catch (const CException& e) {
            vReportWrapped(QStringLiteral("Fehler beim Verwerfen der Daten alle FileCollections"), e, nullptr);
        }
        // The database, the change reports queued since the import began
        // and the staged files all go back to where they were.
        pclArchive->vRollbackTransaction();
    }
    vSetImportInfo(QString());
}

void CDB::vDiscardFileCollections(CQKArchive* pclArchive)
{
    for (int iTableId = CQKArchive::s_wFirstTableId; iTableId <= CQKArchive::s_wLastTableId; ++iTableId) {
        // No row is read: after a failed commit the database has undone them.
        CDB* pclRecords = pclArchive->pcGetTableRecordsUnmoved(static_cast<En_DbDataType>(iTableId));
        if (!fHoldsImportedRecords(pclRecords) || !pclRecords->fHasFiles())
            continue;
        for (auto& [lId, pclFiles] : pclRecords->m_clImportedFiles)
            if (pclFiles)
                pclFiles->vDecideDiscard();
    }
}

void CDB::PumpWaitingMessages()
{
    if (CInteraction::instance().fCancelRequested())
        THROW_KESTRUM(QStringLiteral("Import abgebrochen"));
}

bool CDB::fHoldsImportedRecords(const CDB* pclRecords)
{
    // A set made only to reach a table starts at the largest long.
    return pclRecords && pclRecords->IsOpen() && pclRecords->m_pclImportIdMap
        && pclRecords->m_lFirstImportedId != 2147483647L;
}

void CDB::vSetImportInfo(const QString& clStrText)
{
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vSetInfoText(clStrText);
}

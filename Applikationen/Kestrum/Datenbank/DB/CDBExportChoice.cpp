// The export of a record set into a file the user chooses.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"

// Seeds a save dialog with the caller's texts and the last used export folder, then passes the
// chosen path to vExport; cancelling returns before the stored folder changes or anything is
// exported.
void CDB::vExportToChosenFile(const QString& clStrTitle, const QString& clStrFilter, const QString& clStrExtension,
                              const QString& clStrFileName, QObject* pclParent)
{
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction::CFileChoice clChoice;
    clChoice.fSave = true;
    clChoice.clStrTitle = clStrTitle;
    clChoice.clStrFilter = clStrFilter;
    clChoice.clStrDefaultExtension = clStrExtension;
    clChoice.clStrFileName = clStrFileName;
    // Without an application interface or its registry the dialog gets an empty folder, and the
    // choice is not remembered below.
    clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ExportDirectory) : QString();
    if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
        return;
    // Stored before the export runs, so the folder is kept even when vExport throws.
    if (pclRegistry)
        pclRegistry->vSetString(DBSetting::ExportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
    // The null list makes vExport collect this set's records and their RELATION_EXPORT dependents
    // itself; its exceptions reach the caller.
    vExport(clChoice.clStrChosen, nullptr);
}

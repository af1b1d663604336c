// The menu handler's dialog commands: the settings sheet, the database
// check, the object-script list and the internal user database, each with
// what the rest of the program must learn of its changes afterwards.
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuHandler.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuHandlerHost.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CVarDatumArray.h"

#include <QWidget>

namespace {

// Setting 4: the record limit of the data views is on.
constexpr int s_iSettingLimitRecords = 4;
// Request 3 of the application: the file name of the internal user database.
constexpr int s_iRequestUserDatabaseName = 3;

// Entries whose managers may hold a data view open: data views and action labels.
bool fMayShowDataView(const CDBObjectRef& clObject)
{
    return clObject.fIsType(DBD_SourceTable) || clObject.fIsType(DBD_Variable);
}

} // namespace

CDaoDatabase* CMenuHandler::pclGetDatabase() const
{
    const CDB* pclPresentations = m_pclAllPresentations->m_clDBPresentationen.get();
    return pclPresentations ? pclPresentations->m_pDatabase : nullptr;
}

void CMenuHandler::vRegenerateDataViews(const QString& clStrSql)
{
    std::unique_ptr<CDB> pclViews = m_pclAllPresentations->pclGetRecordById(DBD_SourceTable, -1, nullptr);
    if (!pclViews)
        return;
    pclViews->Open(dbOpenDynaset, clStrSql);
    if (!pclViews->IsEmpty()) {
        pclViews->vInvalidateAllWithDependents();
        pclViews->vUpdateInvalideRecords();
    }
    pclViews->Close();
}

void CMenuHandler::vRunSettingSheet()
{
    const unsigned uiChanges =
        CMenuDialogs::instance().fnSettingSheet(m_pclOwnerWnd, pclGetDatabase(), &m_pclHost->clGetApplicationInterface());
    if (uiChanges & SETTINGS_CHANGED_FOLDERS) {
        m_pclHost->vRequestAllPorts();
        m_pclHost->vUpdateServerFields();
        m_pclHost->vNotifyCurrentManager();
    }
    const bool fRecordLimit = m_pclHost->clGetSettings().dwGetDWord(s_iSettingLimitRecords) != 0;
    if ((uiChanges & SETTINGS_CHANGED_DATA_VIEWS) || ((uiChanges & SETTINGS_CHANGED_RECORD_LIMIT) && fRecordLimit)) {
        vRegenerateDataViews(QString());
        m_pclHost->vAnnounceSelection();
    }
}

void CMenuHandler::vRunDatabaseCheck()
{
    CApplikationInterface& clApplication = m_pclHost->clGetApplicationInterface();
    if (!CMenuDialogs::instance().fnShowDbauditDlg(pclGetDatabase(), &clApplication, QString(), true, true, true))
        return;
    m_pclAllPresentations->vRequeryChangedTables();
    // The navigation drops what the corrections deleted and files anew what
    // they moved, before the manager is told of the entry then current.
    clApplication.vSendChanges();
    clApplication.vRenotifyManager();
}

void CMenuHandler::vRunObjectScriptList()
{
    if (CMenuDialogs::instance().fnObjectScriptListDlg(pclGetDatabase(), &m_pclHost->clGetApplicationInterface(), m_pclOwnerWnd))
        vUpdateContextMenuInMainMenu(m_pclHost->pclGetCurrentEntry());
}

void CMenuHandler::vRunUserDbStructureDlg()
{
    const CDBObjectRef clShown = m_pclHost->clGetShownObject();
    if (fMayShowDataView(clShown) && !m_pclHost->fIsHideable(false))
        return;
    CVarDatumArray clRequest;
    clRequest.iAddInt(s_iRequestUserDatabaseName);
    clRequest.iAddText(QString());
    m_pclHost->clGetApplicationInterface().iRequest(&clRequest);
    const QString clStrUserDatabase = clRequest.GetAt(1)->cStrGetText();

    // A manager showing a data view of the user database lets go of it while
    // its structure changes.
    bool fShowAgain = false;
    CDB* pclViews = m_pclAllPresentations->m_clDBSourceTable.get();
    // A data view names the user database by its name or by its absolute path.
    const QString clStrAbsolute = CDBSourceTable::cStrAbsoluteDatabasePath(clStrUserDatabase);
    if (fMayShowDataView(clShown) && pclViews && pclViews->FindFirst(QStringLiteral("ID = %1").arg(clShown.lGetId()))) {
        const QString clStrPath = pclViews->GetFieldValue(QStringLiteral("DatabasePath")).cStrGetText();
        if (clStrPath.compare(clStrUserDatabase, Qt::CaseInsensitive) == 0 || clStrPath.compare(clStrAbsolute, Qt::CaseInsensitive) == 0) {
            m_pclHost->vHideCurrentManagerInPlace();
            fShowAgain = true;
        }
    }
    const auto vShowAgain = [&] {
        if (!fShowAgain)
            return;
        m_pclHost->vNotifyCurrentManager();
        m_pclHost->vShowCurrentManager();
    };
    try {
        if (CMenuDialogs::instance().fnShowUserDbStructureDlg(pclGetDatabase()))
            vRegenerateDataViews(QStringLiteral("SELECT * FROM SOURCETABLE WHERE (Databasepath = %1 OR Databasepath = %2)")
                                     .arg(cStrSqlTextLiteral(clStrUserDatabase), cStrSqlTextLiteral(clStrAbsolute)));
    } catch (...) {
        // The manager takes up its data view again also when the dialog failed.
        vShowAgain();
        throw;
    }
    vShowAgain();
}

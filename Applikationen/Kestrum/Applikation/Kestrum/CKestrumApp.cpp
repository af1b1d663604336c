#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/CInstallationEnd.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/CommandLineProcessing.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/ShippedPlugins.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/DbauditMenuDialog.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/RowsmithMenuDialog.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"
#include "Applikationen/Kestrum/Applikation/AboutDlg/AboutDlgRegistration.h"
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/ObjectScriptDlgRegistration.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/SettingSheetRegistration.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationViewFactory.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMoveJournal.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/DamagedDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

CKestrumApp::CKestrumApp()
{
    m_clStrTitle = QStringLiteral("Kestrum V 1.0");
    // Before the container asks for the main menu, which enables the command.
    vRegisterDbauditMenuDialog();
    vRegisterRowsmithMenuDialog(this);
    m_clManagerContainer.vSetServices(this);
    m_clManagerContainer.vSetApplikationInterface(this);
    CManagerFormView::vSetApplicationHost(&m_clManagerContainer);
    m_pclManagerViewClass = &CManagerFormView::pclCreateView;
    vRegisterSettingSheet();
    vRegisterAboutDlg();
    vRegisterObjectScriptListDlg();
    m_pclNavigationMenu = std::make_unique<CNavigationMenuHandler>(static_cast<CMenuApplicationSide&>(*this), &m_clManagerContainer);
    CNavigationViewFactory::vSetServicesSource([this] {
        CNavigationPaneServices clServices;
        clServices.pclApplikationInterface = this;
        clServices.pclDatabase = m_pclDaoDatabase.get();
        clServices.pclTableAccess = &m_clAllKnotenHandlerAndManager;
        clServices.pclPresentations = &m_clAllPresentations;
        clServices.pclSettings = &clGetSettings();
        clServices.pclPathHandler = &m_clPathHandler;
        clServices.pclManagerSide = &m_clManagerContainer;
        clServices.pclMenuSide = m_pclNavigationMenu.get();
        clServices.fSwitchK = m_fSwitchK;
        clServices.fSwitchT = m_fSwitchT;
        clServices.fnCloseSplash = [this] {
            CCoCommand clCloseSplash;
            clCloseSplash.m_iCode = 33;
            fSendContainerCommand(clCloseSplash);
        };
        // A pane that outlives the application finds it gone.
        clServices.fnRegister = [this, pclAlive = QPointer<QObject>(&m_clQueuedWork)](CKestromNav* pclPane) {
            if (pclAlive)
                m_pclNavigation = pclPane;
        };
        return clServices;
    });
    m_pclNavigationViewClass = &CNavigationViewFactory::pclCreateView;
    // The title names the selected item by its text in the tree.
    m_clManagerContainer.m_fnSelectedItemText = [this] {
        CKestromNav* pclPane = m_pclNavigation.data();
        QTreeWidgetItem* pclItem = pclPane ? pclPane->clGetTree().hGetSelectedItem() : nullptr;
        return pclItem ? pclPane->clGetTree().cStrGetItemText(pclItem) : QString();
    };
}

CKestrumApp::~CKestrumApp()
{
    CManagerFormView::vSetApplicationHost(nullptr);
    CNavigationViewFactory::vSetServicesSource(nullptr);
    m_pclNavigationMenu.reset();
    if (CDBRecordServices::pcGetApplicationInterface() == this)
        CDBRecordServices::pcGetBOD()->vRelease();
    vExitInstance();
}

bool CKestrumApp::fInitInstance()
{
    return m_pclDaoDatabase || fOpenDatabase();
}

bool CKestrumApp::fOpenDatabase()
{
    const QString clStrPath = m_clPathHandler.cStrGetDatabaseFile();
    try {
        auto pclWorkspace = std::make_unique<CDaoWorkspace>();
        pclWorkspace->Create(QStringLiteral("Pellmoor"), QStringLiteral("Admin"), QString());
        auto pclDatabase = std::make_unique<CDaoDatabase>(pclWorkspace.get());
        // A write-protected file is opened for writing: the project must be editable.
        const QFileInfo clFile(clStrPath);
        const bool fNewInstallation = !clFile.exists();
        if (clFile.exists() && !clFile.isWritable())
            QFile::setPermissions(clStrPath, clFile.permissions() | QFileDevice::WriteOwner);
        CProjectDatabase::vOpen(*pclDatabase, clStrPath, false, false, &m_clPathHandler);
        // Data views on the internal database open it from the first start.
        const QString clStrUser = QDir(m_clPathHandler.cStrGetDatabaseDirectory()).filePath(QLatin1String(s_pszUserDatabase));
        if (!QFileInfo::exists(clStrUser))
            CDaoDatabase(pclWorkspace.get()).Create(clStrUser);
        m_pclDaoWorkspace = std::move(pclWorkspace);
        m_pclDaoDatabase = std::move(pclDatabase);
        // The managers link to the node-handler rows, which come first.
        vListShippedKnotenHandlers(*m_pclDaoDatabase, m_clPathHandler, clShippedKnotenHandlers());
        vListShippedManagers(*m_pclDaoDatabase, m_clPathHandler, clShippedManagers());
        // The backup holds the project as the first start made it.
        if (fNewInstallation)
            CInstallationEnd::vFinish(m_clPathHandler);
        return true;
    } catch (const CException& clCause) {
        // A damaged file gets the words that say what can be done about it.
        QString clStrReport = QStringLiteral("Fehler bei der Initialisierung der Datenbank");
        if (fIsDamagedDatabase(clCause))
            clStrReport += QStringLiteral("\r\n\r\n") + cStrDamagedDatabaseAdvice(clStrPath);
        CKestrumException clReport(clStrReport, clCause);
        clReport.vAddPosition(QStringLiteral(__FILE__), __LINE__);
        clReport.ReportError(MB_OK);
        return false;
    }
}

void CKestrumApp::vExitInstance()
{
    if (m_pclDaoDatabase && m_pclDaoDatabase->IsOpen())
        m_pclDaoDatabase->Close();
    m_pclDaoDatabase.reset();
    if (m_pclDaoWorkspace && m_pclDaoWorkspace->IsOpen())
        m_pclDaoWorkspace->Close();
    m_pclDaoWorkspace.reset();
}

bool CKestrumApp::fSendContainerCommand(CCoCommand& clCommand)
{
    if (!m_pclContainerCommandInterface)
        return false;
    m_pclContainerCommandInterface->vCommand(&clCommand);
    return true;
}

bool CKestrumApp::vCommand(CApCommand* pclApCommandIn)
{
    CApCommand& clCommand = *pclApCommandIn;
    CVarDatumArray& clParameters = clCommand.m_clVDAryAllPara;
    switch (clCommand.m_iCode) {
    case 1:
        vInitCommand(clCommand);
        return true;
    case 3:
        vHelpCommand(clCommand);
        return true;
    case 4: {
        // The menu stays the container's until it comes back with command 19.
        clParameters.iAddPointer(pclCreateApplicationMenu().release());
        return true;
    }
    case 9: {
        const bool fMay = fMayClose(clParameters.GetSize() > 1 && clParameters.GetAt(1)->fGetBool());
        if (clParameters.GetSize() > 0)
            clParameters.GetAt(0)->AssignBool(fMay);
        else
            clParameters.iAddBool(fMay);
        return true;
    }
    case 10:
        // The menu handler runs the command or updates its item.
        if (clParameters.GetSize() > 0)
            vSendNavigationCommand(5, &clParameters);
        return true;
    case 14:
        vSendNavigationCommand(2);
        return true;
    case 15:
        vSendNavigationCommand(1);
        return true;
    case 16:
        vSendNavigationCommand(4);
        return true;
    case 17:
        vSendNavigationCommand(3);
        return true;
    case 37:
        if (m_pclNavigation)
            m_pclNavigation->vPost(CKestromNav::WM_NAV_ABOUT);
        return true;
    case 39:
        m_clManagerContainer.vSendToolbarCommand(TOOLBAR_REFRESH);
        return true;
    case 18:
        if (KESTRUM_CHECK(clParameters.GetSize() >= 1))
            CDBRecordServices::pcGetBOD()->vEnsureUptodate(clParameters.GetAt(0)->cStrGetText());
        return true;
    case 19:
        if (clParameters.GetSize() >= 1)
            delete static_cast<CMenu*>(clParameters.GetAt(0)->pvGetPointer());
        return true;
    case 29:
        if (KESTRUM_CHECK(clParameters.GetSize() >= 1))
            vCycleFocus(clParameters.GetAt(0)->iGetInt());
        return true;
    case 38: {
        // A wrong count is reported; two or more parameters are still used.
        const bool fExactCount = KESTRUM_CHECK(clParameters.GetSize() == 2);
        if (fExactCount || clParameters.GetSize() > 2)
            m_clFocusCycle.vSetPositionState(clParameters.GetAt(0)->iGetInt(), clParameters.GetAt(1)->iGetInt());
        return true;
    }
    default:
        return false;
    }
}

void CKestrumApp::vInitCommand(CApCommand& clCommand)
{
    CVarDatumArray& clParameters = clCommand.m_clVDAryAllPara;
    if (!KESTRUM_CHECK(clParameters.GetSize() > 1))
        return;
    m_pclContainerCommandInterface = static_cast<CContainerCommandInterface*>(clParameters.GetAt(0)->pvGetPointer());
    m_hMainWnd = static_cast<QObject*>(clParameters.GetAt(1)->pvGetPointer());
    m_pclPathHandler = &m_clPathHandler;
    m_pclRegistry = &m_clSettings.m_clRegistryPart;
    m_pclSettings = &m_clSettings;
    m_clCurrencies.vMergeUserCurrencies(m_clSettings.cStrGetString(RNI_UserWaehrungen));
    // A folder move the last run did not finish leaves nothing behind.
    CFolderMoveJournal::vRemoveUnfinished(m_clPathHandler);

    CDaoDatabase* pclDatabase = m_pclDaoDatabase.get();
    CDBRecordServices::pcGetBOD()->vInit(pclDatabase, this);
    m_clAllKnotenHandlerAndManager.vInit(pclDatabase, this);
    m_clAllPresentations.vInit(pclDatabase, this);

    m_fSwitchT = false;
    m_fSwitchK = false;
    if (clParameters.GetSize() > 2) {
        const SCommandLineSwitches clSwitches = clProcessCommandLine(clParameters, 2, pclDatabase, this);
        m_fSwitchK = clSwitches.fSwitchK;
        m_fSwitchT = clSwitches.fSwitchT;
        if (clSwitches.fQuit)
            return;
    }

    m_clWebServer.vInit(m_pclContainerCommandInterface, this);
    CCoCommand clStatusBar;
    clStatusBar.m_iCode = 11;
    if (fSendContainerCommand(clStatusBar) && clStatusBar.m_clVDAryAllPara.GetSize() > 0)
        m_pclInfoLine = static_cast<QObject*>(clStatusBar.m_clVDAryAllPara.GetAt(0)->pvGetPointer());
    QTimer::singleShot(0, &m_clQueuedWork, [this] { vLinkPreviewServer(); });
    vEmptyFileWorkspaces();
    // The start picture stays: the navigation pane shows its steps on it and
    // closes it once the tree is filled.
}

void CKestrumApp::vLinkPreviewServer()
{
    // Asking for the ports may start the server and wait for it. The window
    // shows and paints first, and a close asked for at once ends the program
    // without a server started: the link goes behind what the binding queued
    // (the show, such a close), then behind the paint the show queued.
    constexpr int s_iDeferrals = 2;
    if (m_iLinkDeferrals < s_iDeferrals) {
        ++m_iLinkDeferrals;
        m_clQueuedWork.vPost([this] { vLinkPreviewServer(); });
        return;
    }
    m_clWebServer.vRequestAllPorts();
    // The tree was filled before the ports were known, so its preview
    // addresses name no port: it is built again with them.
    if (m_pclNavigation && m_pclNavigation->clGetTree().pclGetCurrentEntry())
        vRebuildNavigation();
    if (auto* pclMainWindow = qobject_cast<QWidget*>(m_hMainWnd); m_fCloseAfterLink && pclMainWindow)
        QMetaObject::invokeMethod(pclMainWindow, &QWidget::close, Qt::QueuedConnection);
}

void CKestrumApp::vSendNavigationCommand(int iCode, const CVarDatumArray* pclParameters)
{
    if (!m_pclNavigation)
        return;
    CNavigationCommand clCommand;
    clCommand.m_iCommand = iCode;
    // The pane gets a copy of the first parameter.
    CVarDatum clFirst;
    if (pclParameters && pclParameters->GetSize() > 0) {
        clFirst = *pclParameters->GetAt(0);
        clCommand.m_clVDAryAllPara.iAddDatum(&clFirst);
    }
    m_pclNavigation->vNavigationCommand(clCommand);
}

bool CKestrumApp::fMayClose(bool fFlag)
{
    // The requests wait inside the event loop; the window may not go from
    // under them. They end at once and the close comes again after them.
    if (m_clWebServer.fIsBusy()) {
        m_clWebServer.vAbandon();
        m_fCloseAfterLink = true;
        return false;
    }
    // A manager with unsaved changes may keep the program open.
    return m_clManagerContainer.fIsHideable(fFlag, nullptr, nullptr);
}

void CKestrumApp::vEmptyFileWorkspaces()
{
    const QDir clWorkspaces(QDir(m_clPathHandler.cStrGetTempDirectory()).filePath(QStringLiteral("FileWorkspaces")));
    if (!clWorkspaces.exists())
        return;
    const QFileInfoList clEntries =
        clWorkspaces.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& clEntry : clEntries) {
        if (clEntry.isDir() && !clEntry.isSymLink()) {
            // A folder that cannot go stays, without a message.
            CPathTools::fDeleteDirectoryTree(clEntry.filePath(), false);
        } else {
            bool fDeleted = true;
            CPathTools::vDeleteFile(clEntry.filePath(), &fDeleted, true);
        }
    }
}

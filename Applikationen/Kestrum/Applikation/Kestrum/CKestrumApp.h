// The application object of the application library: the one object through
// which the container, the data model and every plug-in reach the running
// application. It opens the project database when the container first asks
// for it, answers the container's application commands, implements the
// services of the application interface, and links the application to the
// preview server. Parts that forward to the navigation pane or the manager
// host do nothing while those do not exist.
#pragma once

#include "Applikationen/Kestrum/Applikation/Kestrum/CApplicationSettingsAccess.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/CCurrencyTable.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/CFocusCycle.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/CLowPriorityCalls.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerHostServices.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CNavigationMenuHandler.h"
#include "Applikationen/Kestrum/Applikation/WebServerHandler/CWebServerHandler.h"
#include "Applikationen/Kestrum/Applikation/WebServerHandler/CWebServerLinkHost.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QObject>
#include <QPointer>

#include <memory>

class CDaoDatabase;
class CDaoWorkspace;
class CKestromNav;
class QTabBar;
class QTreeWidgetItem;

class CKestrumApp : public CApplikationInterface,
                    public CApplicationInterfaceForContainer,
                    public CWebServerLinkHost,
                    private CManagerHostServices,
                    private CMenuApplicationSide {
public:
    CKestrumApp();
    ~CKestrumApp() override;

    // The file name of the internal user database, in the database folder.
    static constexpr const char* s_pszUserDatabase = "User.mdb";

    // Opens the project database (creating it on first use, and the internal
    // user database beside it); false, after the report, when it cannot be opened.
    bool fInitInstance();
    // Closes the database and the workspace.
    void vExitInstance();

    // ---- Application commands of the container.
    bool vCommand(CApCommand* pclApCommandIn) override;

    // ---- Services of the application interface.
    void vCompleteDaoException(CException& clException) override;
    // The change reports, the rebuild and the renewed notice of the managers
    // go to the navigation pane and the manager host once they exist.
    void vNotifyChange(En_DbDataType eTableIdIn, long lRecordId, En_KindOfChange eKindOfChangeIn) override;
    void vSendChanges() override;
    void vDiscardChanges() override;
    void vRenotifyManager() override;
    void vRebuildNavigation() override;
    // The pane's menu handler builds the node's menu (a copy for the caller),
    // runs menu commands after the current one, and maps keys to commands.
    std::unique_ptr<CMenu> pclGetNodeMenu(CTreeViewEntry* pclNode) override;
    void vPostMenuCommand(int iCommandId) override;
    bool fHandleNodeKey(QKeyCombination clKey, CTreeViewEntry* pclNode) override;
    CDaoDatabase* pclOpenOdbcDatabase(int iExclusive, int iReadOnly) override;
    QString cStrGetPortSuffix(char cServerKind) override;
    long lGetPort(char cServerKind) override;
    void vSetSplashText(const QString& clStrText) override;
    long lAddStatusField(int iWidth, int iStyle, int iThird, void* pvAnimationOut) override;
    void vSetStatusFieldText(long lFieldId, const QString& clStrText) override;
    void vDeleteStatusField(long lFieldId) override;
    void vSetBusy(int iLevel) override;
    int iRequest(CVarDatumArray* pclRequest) override;
    void vShowToolbarButtons(int iButtonSet, int iState) override;
    int iGetToolbarButtonState(int iButtonBit) override;

    // ---- What the web-server link needs.
    CSettingsInterface& clGetSettings() override { return m_clSettings.m_clSettings; }
    QString cStrGetModulePath() override { return m_clPathHandler.cStrGetModulePath(); }
    QString cStrGetHelpDirectory() override { return m_clPathHandler.cStrGetHelpDirectory(); }
    QString cStrGetDocumentDirectory() override { return m_clPathHandler.cStrGetDocumentDirectory(); }
    QString cStrGetResourceDirectory() override { return m_clPathHandler.cStrGetResourceDirectory(); }
    QString cStrGetTemplateDirectory() override { return m_clPathHandler.cStrGetTemplateDirectory(); }
    QString cStrGetSdbDirectory() override { return m_clPathHandler.cStrGetSdbDirectory(); }
    std::uint32_t hGetMainWindow() override;
    int iAddStatusField(int iSize, int iValue1, int iValue2, void* pvData) override;
    void vSetStatusFieldText(int iFieldId, const QString& clStrText) override;
    void vRemoveStatusField(int iFieldId) override;

    // The Ctrl+Tab step from a focus position (setting 37 chooses the ring,
    // the container's Shift flag the direction).
    void vCycleFocus(int iFromPosition);

    CDaoDatabase* pclGetDatabase() const { return m_pclDaoDatabase.get(); }
    const CCurrencyTable& clGetCurrencies() const { return m_clCurrencies; }
    const CFocusCycle& clGetFocusCycle() const { return m_clFocusCycle; }
    bool fGetSwitchK() const { return m_fSwitchK; }
    bool fGetSwitchT() const { return m_fSwitchT; }
    CAllKnotenHandlerAndManagerHandling& clGetKnotenHandlerAndManager() { return m_clAllKnotenHandlerAndManager; }
    CManagerContainer& clGetManagerContainer() { return m_clManagerContainer; }
    // The navigation pane the container made; null before and after it.
    CKestromNav* pclGetNavigation() const { return m_pclNavigation.data(); }

private:
    // ---- What the manager host needs of the application.
    void vSetEntryTitle(const QString& clStrTitle) override;
    void vSetFocusPositionState(int iPosition, int iState) override;
    void vCycleFocusFrom(int iPosition) override { vCycleFocus(iPosition); }
    void vNoteFocusWindow(void* pvWindow) override;
    void vUpdateBaudRateField(int iState) override { m_clWebServer.vUpdateBaudRateField(iState); }
    void vUpdateWebRoutingField(int iState) override { m_clWebServer.vUpdateWebRoutingField(iState); }
    bool fStartWithoutLastManager() override { return m_fSwitchT; }
    bool fEnsurePreviewServer() override { return m_clWebServer.fRenewPortsOfAGoneServer(); }

    // ---- What the navigation pane's menu handler needs of the application.
    CDefaultSettingsAccess& clGetMenuSettings() override { return m_clSettings; }
    CApplikationInterface& clGetMenuApplicationInterface() override { return *this; }
    void vSendMenuContainerCommand(CCoCommand& clCommand) override { fSendContainerCommand(clCommand); }
    void vCycleMenuFocus(int iFromPosition) override { vCycleFocus(iFromPosition); }
    QString cStrGetMenuModulePath() override { return m_clPathHandler.cStrGetModulePath(); }
    QString cStrGetMenuHelpUrl(int iIndex) override { return m_clPathHandler.cStrGetHelpUrl(iIndex); }
    void vRequestMenuPorts() override { m_clWebServer.vRequestAllPorts(); }

    bool fOpenDatabase();
    // A project that does not list the node handler the installation ships
    // lists it, so the navigation shows the presentations from the first start.
    // Command 1, and the ones with more to do than one call.
    void vInitCommand(CApCommand& clCommand);
    // Command 3: the path of the main help file, or with "Context" of the
    // topic of what has the focus (the selected tree entry's, else the
    // manager's; none for the manager tabs).
    void vHelpCommand(CApCommand& clCommand);
    QString cStrContextHelpTopic();
    // Gives the focus to a position of the Ctrl+Tab cycle.
    void vFocusPosition(int iPosition);
    // Sends a container command with the values; null without a container.
    bool fSendContainerCommand(CCoCommand& clCommand);
    void vEmptyFileWorkspaces();
    // The preview server's ports are asked for once the main window shows:
    // starting the server must not hold up the window.
    void vLinkPreviewServer();
    // Command 9: whether the container may close now (the flag goes to the
    // manager's question).
    bool fMayClose(bool fFlag);
    // A navigation command to the pane (nothing without one).
    void vSendNavigationCommand(int iCode, const CVarDatumArray* pclParameters = nullptr);
    // Requests 9 (select an object in the tree) and 10 (the managers offered for it).
    void vSelectRequestedObject(CVarDatumArray& clRequest);
    void vListOfferedManagers(CVarDatumArray& clRequest);
    // The tree item of the request's object ([1] table id, [2] record id,
    // from [4] on the parent's ids); null when there is none.
    QTreeWidgetItem* pclFindRequestedItem(const CVarDatumArray& clRequest);

    // First, so that it frees the manager plug-ins after everything else went.
    CManagerContainer m_clManagerContainer;
    CAllPresentationsHandling m_clAllPresentations;
    CAllKnotenHandlerAndManagerHandling m_clAllKnotenHandlerAndManager;
    std::unique_ptr<CDaoWorkspace> m_pclDaoWorkspace;
    std::unique_ptr<CDaoDatabase> m_pclDaoDatabase;
    CContainerCommandInterface* m_pclContainerCommandInterface = nullptr;
    CApplicationSettingsAccess m_clSettings;
    CCurrencyTable m_clCurrencies;
    CFocusCycle m_clFocusCycle;
    void* m_pclBusyAnimation = nullptr;
    long m_lBusyFieldId = 0;
    int m_iBusyCount = 0;
    bool m_fSwitchT = false;
    bool m_fSwitchK = false;
    CKestrumPathHandler m_clPathHandler;
    // Late, so that it releases its ports while the rest still exists.
    CWebServerHandler m_clWebServer;
    // A close asked for while the ports were being requested runs after them.
    bool m_fCloseAfterLink = false;
    // How often the link has let queued events go first (see vLinkPreviewServer).
    int m_iLinkDeferrals = 0;
    QPointer<CKestromNav> m_pclNavigation;
    // The pane's menu handler; it goes before the database, as the record
    // behind its context menu must.
    std::unique_ptr<CNavigationMenuHandler> m_pclNavigationMenu;
    // Owns the queued link request, so that it never runs after the
    // application went; the pane's registration checks it for the same reason.
    CLowPriorityCalls m_clQueuedWork;
};

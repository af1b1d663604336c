// The navigation pane: the window around the navigation tree. It loads the
// node-handler plug-ins and lets them fill the tree, keeps the tree's
// expansion and selection across rebuilds and from one run to the next,
// decides when the managers learn of a new selection (after asking the shown
// manager whether it may be left, and after a delay while the user moves
// with the arrow keys), delivers the queued change reports, and hands keys,
// context menu and menu commands to its menu handler. The window messages of
// the pane are its queued operations (vPost with the message number).
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/CChangeDelivery.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInfo.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationCommand.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CAllKnotenHandlerAndManagerHandling;
class CAllPresentationsHandling;
class CApplikationInterface;
class CDaoDatabase;
class CException;
class CKestromNav;
class CNavigationManagerSide;
class CNavigationMenuSide;
class CPathHandler;
class CSettingsInterface;
class CTreeViewEntry;

// What the pane needs of the application; the application fills it when the
// container asks for the navigation view. Null parts are left out (a pane
// without managers or menu handler allows every selection change).
struct CNavigationPaneServices {
    CApplikationInterface* pclApplikationInterface = nullptr;
    CDaoDatabase* pclDatabase = nullptr;
    CAllKnotenHandlerAndManagerHandling* pclTableAccess = nullptr;
    CAllPresentationsHandling* pclPresentations = nullptr;
    CSettingsInterface* pclSettings = nullptr;
    const CPathHandler* pclPathHandler = nullptr;
    CNavigationManagerSide* pclManagerSide = nullptr;
    CNavigationMenuSide* pclMenuSide = nullptr;
    // The command-line switches K (scan the manager folder) and T (no stored state).
    bool fSwitchK = false;
    bool fSwitchT = false;
    // Closes the container's splash window (container command 33).
    std::function<void()> fnCloseSplash;
    // Tells the application of the pane (null when it goes), so that its
    // services reach the pane while it exists.
    std::function<void(CKestromNav*)> fnRegister;
};

class CKestromNav : public QWidget, private CChangeDeliveryTargets {
    Q_OBJECT
public:
    // Window messages of the pane.
    enum : int {
        WM_NAV_HINTTIMER = 1124,
        WM_NAV_REBUILD = 1224,
        WM_NAV_STARTFOCUS = 1226,
        WM_NAV_MENUCOMMAND = 1227,
        WM_NAV_DELIVERCHANGES = 1228,
        WM_NAV_REPAINT = 1229,
        WM_NAV_REFRESH = 1230,
        WM_NAV_ABOUT = 1231,
        WM_NAV_STARTED = 1232,
    };
    static constexpr int s_iHintTimerId = 1124;
    static constexpr int s_iSelectTimerId = 1225;

    CKestromNav(const CNavigationPaneServices& clServices, QWidget* pclParent = nullptr);
    ~CKestromNav() override;

    // The start-up: menu handler, node handlers, stored state; then 1226 is posted.
    void vInitDialog();
    // Handles a message now (wParam for 1227: the command id).
    void vHandleMessage(int iMessage, long lWParam = 0);
    // Posts a message: it is handled when the event loop next runs.
    void vPost(int iMessage, long lWParam = 0);
    // A menu command to run after the current one (message 1227).
    void vPostMenuCommand(int iCommandId) { vPost(WM_NAV_MENUCOMMAND, iCommandId); }

    void vNavigationCommand(CNavigationCommand& clCommand);
    // A command routed to the pane: the range 40000 to 40500 goes to the menu
    // handler, to run after the menu has closed; true when the pane took it.
    bool fOnCommand(int iCommandId);
    void vNotifySelection();
    bool fSelectPendingItem() override;

    // Change reports (the queue lies in the application interface).
    void vQueueChange(long eTableIdIn, long lRecordId, int eKindOfChangeIn);
    // Delivers now and returns when the delivery is over.
    void vSendDeliverChanges() { vHandleMessage(WM_NAV_DELIVERCHANGES); }
    void vDiscardChanges();

    // ---- Node handlers (CKestromNavLoading.cpp).
    void vLoadNodeHandlers();
    void vUnloadNodeHandlers();
    void vBuildConfigurationNode(const QString& clStrCaption, long lId);
    void vAddConfigurationNode(const QList<long>& clOrders);
    // Rows of equal length: file title, module name and type of every
    // manager library of the manager folder.
    void vScanManagerFolder(QStringList& clTitles, QStringList& clNames, QList<long>& clTypes);
    QString cStrGetModulBezeichnung(const QString& clStrDllPath);
    QList<long> clGetManagerTypen(const QString& clStrDllPath);

    // ---- Tree state (CKestromNavTreeState.cpp).
    void vSaveTreeState();
    void vRestoreTreeState();

    // ---- Selection (CKestromNavSelection.cpp): the tree's answer to a
    // change of its current item; true allows it.
    bool fOnSelChanging(HTREEITEM hOld, HTREEITEM hNew);
    void vOnSelChanged();
    void vOnItemCollapsing(HTREEITEM hItem, bool* pfAllow);
    // The two timers' work.
    void vOnSelectTimer();
    void vOnHintTimer();

    CTrCtrlNavigation& clGetTree() { return m_clTree; }
    const std::vector<std::unique_ptr<CKnotenHandlerInfo>>& clGetKnotenHandlers() const
    {
        return m_clAryKnotenHandlerInfo;
    }
    bool fIsSelectTimerRunning() const { return m_uiSelectTimer.isActive(); }

    CTrCtrlNavigation m_clTree;
    HTREEITEM m_hPendingItem = nullptr;
    HTREEITEM m_hNotifiedItem = nullptr;
    bool m_fSelectedEntryChanged = false;
    bool m_fIgnoreSelChange = false;
    bool m_fBulkOperation = false;

protected:
    void contextMenuEvent(QContextMenuEvent* pclEvent) override;

private:
    // ---- The delivery's parts (CChangeDeliveryTargets).
    bool fGetSelectedIds(long& lTableId, long& lRecordId) override;
    void vRequeryCollections() override;
    void vBeginDelivery(long lReselectTableId, long lReselectRecordId) override;
    void vSendToNodeHandlers() override;
    void vSendToActiveManagers() override;
    void vEndDelivery() override;

    void vDeliverChanges();
    void vRefresh();
    void vRebuild();
    void vStartFocus();
    void vStarted();
    void vRepaint();
    // The about box, when one is registered (CMenuDialogs).
    void vShowAboutBox();
    void vExecuteMenuCommand(int iCommandId);
    // Code 6 with [0] the application interface, to every node handler in load order.
    void vSendRefreshToNodeHandlers();
    // Reports an exception with the message and the exception as cause.
    void vReport(const QString& clStrMessage, const CException& clCause);
    // Calls the operation; a family exception is reported with the message.
    void vGuarded(const QString& clStrMessage, const std::function<void()>& fnOperation);
    // Whether the shown manager may be left for the entry (true without managers).
    bool fManagersMayLeave(CTreeViewEntry* pclNextEntry);
    long lGetKeySelectDelay();
    // Locks the tree against redrawing for a bulk change.
    void vLockTree(bool fLock);

    CNavigationPaneServices m_clServices;
    std::vector<std::unique_ptr<CKnotenHandlerInfo>> m_clAryKnotenHandlerInfo;
    QTimer m_uiHintTimer;
    QTimer m_uiSelectTimer;
    CChangeDelivery m_clDelivery;
    int m_iLockDepth = 0;
    // The state is stored only by a pane that started: one that never
    // built its tree would overwrite the stored state with nothing.
    bool m_fInitialised = false;
};

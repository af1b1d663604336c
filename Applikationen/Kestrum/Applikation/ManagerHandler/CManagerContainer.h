// The manager host: the one object of the application that knows every row
// of table Manager, loads a manager plug-in library the first time a
// selected navigation entry offers it, makes the plug-in's view inside the
// manager pane the first time its tab becomes active, decides per selection
// which managers become tabs and which one is shown, and sends every command
// to the managers under one re-entrance guard. It never reaches into a
// plug-in beyond CManagerInterface and the exports of CManagerInterface.h.
// The popup manager and the plug-ins reach it only as CManagerHostInterface
// (request 1 of the application); the popup manager hosts one manager
// inside a dialog, with a record of its own.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerSelection.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationManagerSide.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/PopupManager/CManagerHostInterface.h"
#include "Applikationen/Kestrum/PopupManager/CManagerInfo.h"
#include "BasicTools/CPathHandler.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CApplikationInterface;
class CManagerFormView;
class CManagerHostServices;
class QAbstractButton;
class QTabBar;
class QWidget;

class CManagerContainer : public CPathHandler, public CNavigationManagerSide, public CManagerHostInterface {
public:
    // The pane's buttons in the order of their bits 1, 2, 16, 8, 4, 64, 32.
    static constexpr std::array<int, 7> s_aiButtonBits = {1, 2, 16, 8, 4, 64, 32};

    CManagerContainer();
    ~CManagerContainer() override;
    CManagerContainer(const CManagerContainer&) = delete;
    CManagerContainer& operator=(const CManagerContainer&) = delete;

    // ---- CManagerHostInterface (a null record means the current manager).
    void vNotifyManager(CManagerInfo* pclRecord, bool fRemember, CTreeViewEntry* pclEntry) override;
    void vShowManager(CManagerInfo* pclRecord, int iUnused) override;
    bool fIsHideable(bool fParameter, CTreeViewEntry* pclEntry, CManagerInfo* pclRecord) override;
    int iGetHelpTopic(QString* pclStrTopic) override;
    int HR_SendCommand(CManagerCommand* pclCommand, CManagerInfo* pclRecord) override;
    void vLoadManager(CManagerInfo* pclRecord, QWidget* pclParent, CApplikationInterface* pclApplikationInterface) override;

    // ---- The navigation pane's side.
    void vSetApplikationInterface(CApplikationInterface* pclApplikationInterface) override;
    bool fIsHideable(bool fMenuCommand, CTreeViewEntry* pclNextEntry) override;
    void vSelectEntry(CTreeViewEntry* pclEntry, int iManagerId) override;
    void vHideCurrent() override;
    void vRemoveAll() override { vRemoveAll(true); }
    void vSendToActiveManagers() override;

    // ---- Plain operations.
    void vSetServices(CManagerHostServices* pclServices) { m_pclServices = pclServices; }
    // The pane hands over its windows; it lays its bar out again whenever
    // the switched-on buttons change.
    void vSetPaneWindows(QWidget* pclHostWnd, QWidget* pclNoManagerText);
    void vSetPaneTabs(CManagerFormView* pclPane, QTabBar* pclTabCtrl, const std::array<QAbstractButton*, 7>& aclButtons);
    void vSetRequestedManager(long lManagerId) { m_clSelection.m_lRequestedManagerId = lManagerId; }
    bool fIsManagerOffered(long lManagerId, const CTreeViewEntry* pclEntry);
    // The pane's tab change: activates the record of the selected tab.
    void vActivateSelectedTab(QTabBar* pclTabCtrl, bool fUserChoice);
    void vSendToolbarCommand(int iBit);
    void vSendToActiveManagers(CManagerCommand* pclCommand);
    void vSendColorsChanged();
    void vRemoveAll(bool fDestroyWindows);
    // Gives the focus to the current manager's view: to the control of it
    // that had the focus last, else to its first, when the view takes none itself.
    void vFocusManager();
    // Application interface operation 10: for the buttons of the bits,
    // state 0 hides a button and switches it off, 5 shows it, 2 shows it
    // enabled, 3 shows it disabled (these three switch it on); others change
    // nothing. The pane lays its bar out again in any case.
    void vShowToolbarButtons(int iButtonSet, int iState);
    // Operation 11: 0 for a bit without a button or a hidden button, 2 for a
    // shown enabled one, 3 for a shown disabled one.
    int iGetToolbarButtonState(int iButtonBit) const;
    // The bits of the buttons switched on; their count narrows the tabs.
    int iGetButtonsOn() const { return m_iButtonsOn; }

    // ---- Title and status fields.
    // Flags of CEntryCaption; a null entry means the selected one, whose item
    // text comes from the tree (the given text is used for other entries).
    QString clStrGetCapitionText(unsigned uiFlags, const CTreeViewEntry* pclEntry, const QString* pclStrItemText);
    void vUpdateTitle();
    void vClearTitle();
    void vUpdateModemField();
    void vUpdateRoutingField();
    // The text of the selected tree item, for the title.
    std::function<QString()> m_fnSelectedItemText;

    CApplikationInterface* pclGetApplikationInterface() const { return m_pclApplikationInterface; }
    CManagerHostServices* pclGetServices() const { return m_pclServices; }
    CManagerInfo* pclGetCurrentManager() const { return m_pclAktManagerInfo; }
    // The pane's tabs; null before the pane handed them over.
    QTabBar* pclGetTabCtrl() const { return m_pclTabCtrl; }
    const CTreeViewEntry& clGetAktEntry() const { return m_clAktEntry; }
    char cGetServerKind() const { return m_cServerKind; }
    QList<CManagerInfo*> clGetRecords() const;

private:
    class CSelectionHost;

    CManagerInfo* pclResolve(CManagerInfo* pclRecord) const { return pclRecord ? pclRecord : m_pclAktManagerInfo; }
    // HR_SendCommand for the host's own actions, which end where they began:
    // whatever the manager raises is reported here.
    int iSendReported(CManagerCommand* pclCommand, CManagerInfo* pclRecord);
    // The type codes of a manager for an entry (empty when it has none).
    static CManagerTypeList clTypesOf(const CTreeViewEntry* pclEntry, long lManagerId);
    // A copy with both links rewritten, the second first, once the preview server is there; the
    // first's kind goes to m_cServerKind.
    void vRewriteLinks(CTreeViewEntry& clEntry);
    void vEnsurePreviewServer();
    // Before the manager shows or reloads what it was given: the preview
    // server made sure of, and the entry told anew when its ports moved.
    void vRenewAddressesOf(CManagerInfo& clRecord);
    void vFillIdMap();
    int iRegisterManager(long lManagerId);
    bool fLoadManagerLibrary(CManagerInfo& clRecord, const CManagerTypeList& clTypes);
    // The library's path in the manager folder; throws when the stored file
    // name leads out of it (a folder part, "../", an absolute path).
    QString cStrManagerLibraryPath(const QString& clStrFileName) const;
    void vCheckVersion(CManagerInfo& clRecord);
    void vCreateManagerView(CManagerInfo& clRecord, QWidget* pclParent);
    void vInitManager(CManagerInfo& clRecord, const CTreeViewEntry* pclEntry, CApplikationInterface* pclApplikationInterface);
    void vLoadAndInitManager(CManagerInfo& clRecord);
    CManagerInfo* pclActivateManager(CManagerInfo* pclRecord);
    int iRebuildTabs(bool fFirstTime, long lManagerId);
    void vShowNoManager(bool fNoManager);
    void vReleaseRecord(CManagerInfo& clRecord, bool fDestroyWindows);
    // The interface of a record whose view still exists; null otherwise.
    static CManagerInterface* pclLiveInterface(CManagerInfo& clRecord);
    QAbstractButton* pclButtonOf(int iButtonBit) const;
    void vSetLastManagerOfSelected(long lManagerId);
    std::uint32_t dwSetting(int iSettingId) const;
    QString cStrSetting(int iSettingId) const;
    int iStatusFieldState(int iValidSetting, int iServerSetting) const;

    QPointer<CManagerFormView> m_pclPane;
    QPointer<QWidget> m_pclHostWnd;
    QPointer<QWidget> m_pclNoManagerText;
    QPointer<QTabBar> m_pclTabCtrl;
    std::array<QPointer<QAbstractButton>, 7> m_pclButton;
    // Tab pictures; 0 is the default picture.
    QList<QIcon> m_clImageList;
    std::vector<std::unique_ptr<CManagerInfo>> m_clObAryManagerInfo;
    int m_iNextViewId = 10;
    // Manager id to index in m_clObAryManagerInfo; -1: the row exists, no record yet.
    QHash<long, int> m_clMapManagerIndex;
    CManagerSelection m_clSelection;
    bool m_fBusy = false;
    char m_cServerKind = 0;
    CTreeViewEntry m_clAktEntry;
    CApplikationInterface* m_pclApplikationInterface = nullptr;
    CManagerInfo* m_pclAktManagerInfo = nullptr;
    CTreeViewEntry* m_pclAktEntry = nullptr;
    // Bits of the buttons the current manager switched on.
    int m_iButtonsOn = 0;
    CManagerHostServices* m_pclServices = nullptr;
};

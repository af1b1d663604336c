// The navigation pane's menu handler: the pane hands its keys, context menu,
// menu commands and the main menu's "&Kontext" popup to a CMenuHandler, and
// the handler's questions about the tree, the manager host and the
// application are answered from the pane's tree, the manager host and the
// application's side below.
#pragma once

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuHandler.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuHandlerHost.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationMenuSide.h"

#include <QPointer>

class CManagerContainer;
class QTreeWidgetItem;

// What the menu handler needs of the application object.
class CMenuApplicationSide {
public:
    virtual CDefaultSettingsAccess& clGetMenuSettings() = 0;
    virtual CApplikationInterface& clGetMenuApplicationInterface() = 0;
    virtual void vSendMenuContainerCommand(CCoCommand& clCommand) = 0;
    virtual void vCycleMenuFocus(int iFromPosition) = 0;
    virtual QString cStrGetMenuModulePath() = 0;
    virtual QString cStrGetMenuHelpUrl(int iIndex) = 0;
    // The web-server link asks for the ports of its server kinds again.
    virtual void vRequestMenuPorts() = 0;

protected:
    ~CMenuApplicationSide() = default;
};

class CNavigationMenuHandler : public CNavigationMenuSide, private CMenuHandlerHost {
public:
    // The manager host may be null (every manager may then be left).
    CNavigationMenuHandler(CMenuApplicationSide& clApplication, CManagerContainer* pclManagerContainer);

    // ---- The pane's side.
    void vInit(CTrCtrlNavigation* pclTree, CNavigationManagerSide* pclManagerSide,
               CAllPresentationsHandling* pclPresentations, CKestromNav* pclPane) override;
    bool fOnKeyDown(QKeyEvent* pclEvent) override { return m_clMenuHandler.fOnKeyDown(pclEvent); }
    bool fOnKeyUp(QKeyEvent* pclEvent) override { return m_clMenuHandler.fOnKeyUp(pclEvent); }
    void vPostCommand(int iCommandId) override { m_clMenuHandler.vPostCommand(unsigned(iCommandId)); }
    void vExecuteCommand(int iCommandId) override { m_clMenuHandler.vExecuteCommand(unsigned(iCommandId)); }
    void vOnContextMenu(QWidget* pclWindow, const QPoint& clPoint) override;
    void vOnMenuCommand(long lCommandId) override { m_clMenuHandler.vOnMenuCommand(unsigned(lCommandId)); }
    void vOnUpdateCommandUI(void* pclCmdUI) override;
    void vUpdateContextMenuInMainMenu(CTreeViewEntry* pclEntry) override;
    QString cStrGetHintText() override { return m_clMenuHandler.clStrGetHint(); }

    CMenuHandler& clGetMenuHandler() { return m_clMenuHandler; }

private:
    // ---- What the menu handler asks (CMenuHandlerHost).
    CTreeViewEntry* pclGetCurrentEntry() override;
    bool fGetEntryRecord(CTreeViewEntry* pclEntry, CMenuEntryRecord& clRecordOut) override;
    bool fTreeHasFocus() override;
    CTreeViewEntry* pclGetEntryForContextMenu(const QPoint& clScreenPoint, QPoint& clMenuPointOut) override;
    void vSelectEntryForContextMenu(CTreeViewEntry* pclEntry) override;
    void* pvGetTreeWindow() override;
    bool fIsHideable(bool fSilent) override;
    QString clStrGetCaptionText(CTreeViewEntry* pclEntry, const QString& clStrRecordName) override;
    void vSendColorsChanged() override;
    CDefaultSettingsAccess& clGetSettings() override { return m_clApplication.clGetMenuSettings(); }
    CApplikationInterface& clGetApplicationInterface() override { return m_clApplication.clGetMenuApplicationInterface(); }
    void vSendContainerCommand(CCoCommand& clCommand) override { m_clApplication.vSendMenuContainerCommand(clCommand); }
    void vRefreshNavigation() override;
    void vCycleFocus(int iFromPosition) override { m_clApplication.vCycleMenuFocus(iFromPosition); }
    void vShowHintLater() override;
    QString cStrGetModulePath() override { return m_clApplication.cStrGetMenuModulePath(); }
    QString cStrGetHelpUrl(int iIndex) override { return m_clApplication.cStrGetMenuHelpUrl(iIndex); }
    QString cStrGetCurrentColorFile() override;
    void vLoadColors(const QString& clStrFileName) override;
    CDBObjectRef clGetShownObject() override;
    void vRequestAllPorts() override { m_clApplication.vRequestMenuPorts(); }
    void vUpdateServerFields() override;
    void vNotifyCurrentManager() override;
    void vAnnounceSelection() override;
    void vHideCurrentManagerInPlace() override;
    void vShowCurrentManager() override;

    // The tree item that carries the entry; null when none does.
    QTreeWidgetItem* pclItemOf(const CTreeViewEntry* pclEntry);

    CMenuApplicationSide& m_clApplication;
    CManagerContainer* m_pclManagerContainer;
    QPointer<CTrCtrlNavigation> m_pclTree;
    QPointer<CKestromNav> m_pclPane;
    CMenuHandler m_clMenuHandler;
};

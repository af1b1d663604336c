// Where the application's menus come to life: the context menu of a tree
// entry (grouped from the menu its record object offers), its copy in the
// main menu's "&Kontext" popup, the tree's keyboard shortcuts, the state of
// the main menu's items and the execution of every command. A command never
// runs while a menu is open or inside another command: every path posts it,
// and a posted command that arrives while another runs waits for it to end.
#pragma once

#include "Applikationen/Kestrum/Applikation/MenuHandler/CContextMenuGrouping.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CAllPresentationsHandling;
class CDB;
class CDaoDatabase;
class CMenu;
class CMenuHandlerHost;
class CTreeViewEntry;
class QKeyEvent;
class QWidget;
struct CCmdUI;

class CMenuHandler {
public:
    CMenuHandler();
    virtual ~CMenuHandler();
    CMenuHandler(const CMenuHandler&) = delete;
    CMenuHandler& operator=(const CMenuHandler&) = delete;

    // The owner window is the parent of tracked menus and of the commands' dialogs.
    void vInit(CMenuHandlerHost* pclHost, CAllPresentationsHandling* pclAllPresentations, QWidget* pclOwnerWnd);

    // The context menu of the entry (null: the current selection), owned by
    // the handler; null when the entry has none.
    CMenu* pclGetContextMenu(CTreeViewEntry* pclEntry);
    // Right click at the screen point, (-1, -1) from the keyboard.
    void vOnContextMenu(const QPoint& clScreenPoint);
    // Puts a fresh "&Kontext" popup for the entry into the main menu.
    void vUpdateContextMenuInMainMenu(CTreeViewEntry* pclEntry);
    void vOnMenuCommand(unsigned uiId);
    void vOnUpdateCommandUI(CCmdUI* pclCmdUI);
    // Queues the command.
    void vPostCommand(unsigned uiId);
    // Runs the command now.
    void vExecuteCommand(unsigned uiId);

    // The navigation tree's keys; true when the key is consumed.
    virtual bool fOnKeyDown(QKeyEvent* pclEvent);
    virtual bool fOnKeyUp(QKeyEvent* pclEvent);
    // The command of the key, 0 for none.
    virtual unsigned uiGetCommandForKey(QKeyEvent* pclEvent);
    // Posts the command, or its fall-back, when the menu holds it enabled.
    virtual void vExecuteIfPresent(unsigned uiId, CMenu* pclMenu);
    // Null: the current context menu.
    void vDestroyMenu(CMenu* pclMenu);

    const QString& clStrGetHint() const { return m_clStrHint; }
    const QList<unsigned>& clGetEnterCommands() const { return m_clUiAryEnterCommands; }
    CMenu* pclGetContextMenuInMainMenu() const { return m_pclContextMenuInMainMenu; }
    bool fIsExecuting() const { return m_fExecuting; }

private:
    void vRunPosted(unsigned uiId);
    void vClearHint();
    void vRefuse();
    void vFillColorSchemeMenu(CMenu& clMenu);
    void vFillContextPopup(CMenu& clPopup);
    void vToggleSetting(int iSettingId);
    void vStartUpdateProgram();
    void vOpenHelpLink(unsigned uiId);
    long lNewRecord(unsigned uiId);
    CMenu* pclGetApplicationMenu();
    CDaoDatabase* pclGetDatabase() const;

    // The main menu's dialogs and what follows them (CMenuHandlerDialogs.cpp).
    void vRunSettingSheet();
    void vRunDatabaseCheck();
    void vRunObjectScriptList();
    void vRunUserDbStructureDlg();
    // Generates the data views the statement selects (empty: all of them)
    // anew, with everything that depends on them.
    void vRegenerateDataViews(const QString& clStrSql);

    const QString m_clStrHint;
    CMenuHandlerHost* m_pclHost = nullptr;
    CAllPresentationsHandling* m_pclAllPresentations = nullptr;
    QPointer<QWidget> m_pclOwnerWnd;
    std::unique_ptr<CMenu> m_pclAktContextMenu;
    // The popup that stands in the application's main menu; the menu owns it.
    CMenu* m_pclContextMenuInMainMenu = nullptr;
    std::unique_ptr<CDB> m_pclAktRecord;
    QString m_clStrKontextMenuText;
    QString m_clStrKontextMenuPos;
    bool m_fContextMenuIsCurrent = false;
    bool m_fManagerSaved = true;
    QStringList m_clStrAryColorSchemes;
    int m_iLastKeyDown = 0;
    QList<unsigned> m_clUiAryEnterCommands;
    // Posted commands are delivered through this object, so that none
    // arrives after the handler is gone.
    QObject m_clPostTarget;
    bool m_fExecuting = false;
    QList<unsigned> m_clUiAryWaiting;
};

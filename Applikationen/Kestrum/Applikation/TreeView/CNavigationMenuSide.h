// What the navigation pane hands to its menu handler: the keys of the tree,
// the context menu, the menu commands of the range 40000 to 40500, the main
// menu's mirror of the context menu and the hint text of the info line. The
// menu handler executes commands queued: it asks the pane to run one later
// through CKestromNav::vPostMenuCommand (the pane's message 1227).
#pragma once

#include <QString>

class CAllPresentationsHandling;
class CKestromNav;
class CNavigationManagerSide;
class CTrCtrlNavigation;
class CTreeViewEntry;
class QKeyEvent;
class QPoint;
class QWidget;

class CNavigationMenuSide {
public:
    virtual ~CNavigationMenuSide() = default;

    // Once, when the pane initialises.
    virtual void vInit(CTrCtrlNavigation* pclTree, CNavigationManagerSide* pclManagerSide,
                       CAllPresentationsHandling* pclPresentations, CKestromNav* pclPane) = 0;
    // True when the key was taken; the tree then does not see it.
    virtual bool fOnKeyDown(QKeyEvent* pclEvent) = 0;
    virtual bool fOnKeyUp(QKeyEvent* pclEvent) = 0;
    // A command of the range 40000 to 40500 chosen in a menu: run it after
    // the menu has closed.
    virtual void vPostCommand(int iCommandId) = 0;
    // Runs a command now (the pane's message 1227).
    virtual void vExecuteCommand(int iCommandId) = 0;
    virtual void vOnContextMenu(QWidget* pclWindow, const QPoint& clPoint) = 0;
    // A main-menu command forwarded by the container, and its update state
    // (the command target is the container's update record).
    virtual void vOnMenuCommand(long lCommandId) = 0;
    virtual void vOnUpdateCommandUI(void* pclCmdUI) = 0;
    virtual void vUpdateContextMenuInMainMenu(CTreeViewEntry* pclEntry) = 0;
    // The text the info line shows when it is empty.
    virtual QString cStrGetHintText() = 0;
};

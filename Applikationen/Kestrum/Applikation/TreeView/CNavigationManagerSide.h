// What the navigation pane asks of the manager host: whether the shown
// manager may be left, which entry is selected now, and the refresh after a
// delivery of changes. The pane works without one (tests, a start without
// managers): then every change of the selection is allowed.
#pragma once

class CApplikationInterface;
class CTreeViewEntry;

class CNavigationManagerSide {
public:
    virtual ~CNavigationManagerSide() = default;

    // The interface the host passes to every manager; given once by the pane.
    virtual void vSetApplikationInterface(CApplikationInterface* pclApplikationInterface) = 0;
    // CMD_ISHIDEABLE to the current manager: [1] the flag, [2] the entry about
    // to be selected or null. False keeps the selection where it is.
    virtual bool fIsHideable(bool fMenuCommand, CTreeViewEntry* pclNextEntry) = 0;
    // The managers follow the selection (CMD_NOTIFY); null: nothing selected.
    virtual void vSelectEntry(CTreeViewEntry* pclEntry, int iFlags) = 0;
    // Hides the current manager before the tree is rebuilt.
    virtual void vHideCurrent() = 0;
    // Releases every manager with its window before the node handlers go.
    virtual void vRemoveAll() = 0;
    // CMD_DbChanged to every manager offered for the selected entry and
    // already notified for it.
    virtual void vSendToActiveManagers() = 0;
};

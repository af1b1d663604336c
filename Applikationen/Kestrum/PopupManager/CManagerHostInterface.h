// The manager host as everything outside the application library sees it:
// the popup manager, which hosts one manager plug-in in a dialog, and any
// plug-in that asks the application for the host (request 1). The caller
// names the manager by a record of its own (CManagerInfo) for a manager the
// host loaded into another window; a null record means the manager shown in
// the manager pane. The application's manager host implements it.
#pragma once

class CApplikationInterface;
class CManagerInfo;
class CTreeViewEntry;
class QString;
class QWidget;
struct CManagerCommand;

class CManagerHostInterface {
public:
    // CMD_NOTIFY with a copy of the entry (null: the selected one); with
    // remember, the entry keeps the manager as its last one.
    virtual void vNotifyManager(CManagerInfo* pclRecord, bool fRemember, CTreeViewEntry* pclEntry) = 0;
    // CMD_SHOW, then the view shows (in the pane it fills the pane first).
    virtual void vShowManager(CManagerInfo* pclRecord, int iUnused) = 0;
    // CMD_ISHIDEABLE with [1] the flag and [2] a copy of the entry about to be
    // shown (or null). False when the manager refuses, and while another
    // command runs: the manager could not be asked. True without a manager.
    virtual bool fIsHideable(bool fParameter, CTreeViewEntry* pclEntry, CManagerInfo* pclRecord) = 0;
    // The shown manager's help topic; 0 and the string unchanged without one.
    virtual int iGetHelpTopic(QString* pclStrTopic) = 0;
    // One command under the host's guard: E_ACCESSDENIED while another
    // command (not a tool-bar command) runs; 0 for a record without a manager.
    virtual int HR_SendCommand(CManagerCommand* pclCommand, CManagerInfo* pclRecord) = 0;
    // Loads the plug-in named by the record's m_clStrFileName (a row of table
    // Manager), makes its view as a hidden child of the parent and sends
    // CMD_INIT with the interface (null: the application's). Throws when the
    // plug-in cannot be loaded; the record then stays unbound.
    virtual void vLoadManager(CManagerInfo* pclRecord, QWidget* pclParent, CApplikationInterface* pclApplikationInterface) = 0;

protected:
    // Never deleted through this interface: the application owns the host.
    ~CManagerHostInterface() = default;
};

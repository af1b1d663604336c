// What the menu handler needs of its surroundings: the navigation tree and
// its pane, the manager host and the application. The navigation pane that
// owns the handler provides it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDBObjectRef.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "BasicTools/MyCArray.h"

#include <QPoint>
#include <QString>

class CApplikationInterface;
class CDefaultSettingsAccess;
class CTreeViewEntry;
struct CCoCommand;

// The object behind a tree entry, and where the entry stands in the tree.
struct CMenuEntryRecord {
    En_DbDataType eTableId = DBD_First;
    long lId = 0;
    MyCArray<long, long> clIds;
    bool fFolder = false;
    CDBObjectRef clParentRef;
    bool fEntryOfNodeHandler = false;
};

class CMenuHandlerHost {
public:
    virtual ~CMenuHandlerHost() = default;

    // ---- The navigation tree.
    virtual CTreeViewEntry* pclGetCurrentEntry() = 0;
    virtual bool fGetEntryRecord(CTreeViewEntry* pclEntry, CMenuEntryRecord& clRecordOut) = 0;
    virtual bool fTreeHasFocus() = 0;
    // The entry for a context menu at the screen point, when the point is on
    // its icon, label or state icon; for (-1, -1) the current entry, its menu
    // placed at the centre of its item. Null when there is none.
    virtual CTreeViewEntry* pclGetEntryForContextMenu(const QPoint& clScreenPoint, QPoint& clMenuPointOut) = 0;
    // Selects the entry without asking the manager first.
    virtual void vSelectEntryForContextMenu(CTreeViewEntry* pclEntry) = 0;
    // The tree's window, as the container records where the focus is.
    virtual void* pvGetTreeWindow() = 0;

    // ---- The manager host.
    // Whether the active manager may be left; silently, or asking to save.
    virtual bool fIsHideable(bool fSilent) = 0;
    // The type name and item text of the entry: the context menu's title.
    virtual QString clStrGetCaptionText(CTreeViewEntry* pclEntry, const QString& clStrRecordName) = 0;
    virtual void vSendColorsChanged() = 0;

    // ---- The application.
    virtual CDefaultSettingsAccess& clGetSettings() = 0;
    virtual CApplikationInterface& clGetApplicationInterface() = 0;
    virtual void vSendContainerCommand(CCoCommand& clCommand) = 0;
    virtual void vRefreshNavigation() = 0;
    virtual void vCycleFocus(int iFromPosition) = 0;
    // Shows the handler's hint in the info line a little later when the line is empty.
    virtual void vShowHintLater() = 0;
    // The running program's full path.
    virtual QString cStrGetModulePath() = 0;
    virtual QString cStrGetHelpUrl(int iIndex) = 0;
    // The colour scheme of the user-interface tools: the current file ("" for
    // the internal scheme) and loading one ("" loads the internal scheme).
    virtual QString cStrGetCurrentColorFile() = 0;
    virtual void vLoadColors(const QString& clStrFileName) = 0;

    // ---- What follows the main menu's dialogs.
    // The object the managers show (the manager host's current entry); the
    // empty reference when there is none.
    virtual CDBObjectRef clGetShownObject() = 0;
    // The web-server link asks for the ports of its server kinds again.
    virtual void vRequestAllPorts() = 0;
    // The manager host brings its modem and routing status fields up to date.
    virtual void vUpdateServerFields() = 0;
    // The current manager is told its entry again.
    virtual void vNotifyCurrentManager() = 0;
    // The current selection is announced again: the managers are notified
    // and the context popup is rebuilt.
    virtual void vAnnounceSelection() = 0;
    // The current manager gets the hide command, so that it lets go of what
    // it shows, while its view stays on screen.
    virtual void vHideCurrentManagerInPlace() = 0;
    // The current manager is shown again.
    virtual void vShowCurrentManager() = 0;
};

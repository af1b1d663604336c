// The services interface through which the data model and every plug-in reach
// the running application: change notification for the navigation tree, the
// status bar and info line, the manager pane's tool-bar buttons, the local web
// servers' ports, settings, the application's folders and a generic request
// channel. The bodies here are the defaults that substitute objects rely on;
// the application overrides them. The change queue and its merging rules live
// here so that every implementation queues the same way. Plug-ins call its
// slots: adding, removing or reordering one raises both plug-in interface
// versions (CManagerInterface.h, CKnotenHandlerInterface.h).
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "BasicTools/CMenu.h"

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QString>

#include <memory>

class CDaoDatabase;
class CDefaultSettingsAccess;
class CException;
class CKestrumPathHandler;
class CKestrumRegistryAccess;
class CTreeViewEntry;
class CVarDatumArray;
class QObject;

class CApplikationInterface {
public:
    CApplikationInterface() = default;
    CApplikationInterface(const CApplikationInterface&) = delete;
    CApplikationInterface& operator=(const CApplikationInterface&) = delete;
    virtual ~CApplikationInterface() = default;

    // Completes the engine's error details of the first DAO error in the chain.
    virtual void vCompleteDaoException(CException& clException);
    // One added, changed or deleted record (the application queues it with vQueueChange).
    virtual void vNotifyChange(En_DbDataType eTableIdIn, long lRecordId, En_KindOfChange eKindOfChangeIn);
    // Delivers the queued changes now; the queue is empty afterwards.
    virtual void vSendChanges();
    // Empties the queue without delivering.
    virtual void vDiscardChanges();
    virtual void vRenotifyManager();
    // The user picks an ODBC data source; the caller owns the opened database.
    virtual CDaoDatabase* pclOpenOdbcDatabase(int iExclusive, int iReadOnly);
    // ":<port>" of the local web server of the kind ('H', 'P', 'R', 'T'); the base gives "80".
    virtual QString cStrGetPortSuffix(char cServerKind);
    virtual long lGetPort(char cServerKind);
    virtual void vRebuildNavigation();
    // Bits 1 to 64 name the seven buttons; state 0 hides them, 5 shows them, 2
    // and 3 show them enabled or disabled.
    virtual void vShowToolbarButtons(int iButtonSet, int iState);
    virtual int iGetToolbarButtonState(int iButtonBit);
    virtual void vSetSplashText(const QString& clStrText);
    virtual long lAddStatusField(int a, int b, int c, void* pvOut);
    // The info line's text (nothing while there is no info line).
    virtual void vSetInfoText(const QString& clStrText);
    virtual void vSetStatusFieldText(long lFieldId, const QString& clStrText);
    virtual void vDeleteStatusField(long lFieldId);
    // Nested busy indicator: 5 enters, 0 leaves.
    virtual void vSetBusy(int iLevel);
    virtual QString cStrGetInfoText();
    // Leaves the string as it was while there is no info line.
    virtual void vGetInfoText(QString& clStrText);
    // The navigation node's context menu; null when it has none.
    virtual std::unique_ptr<CMenu> pclGetNodeMenu(CTreeViewEntry* pclNode);
    virtual void vPostMenuCommand(int iCommandId);
    // Maps a key of a navigation node to one of its menu commands and runs it.
    virtual bool fHandleNodeKey(QKeyCombination clKey, CTreeViewEntry* pclNode);
    // Generic request: element 0 is the request code, results go into the array.
    virtual int iRequest(CVarDatumArray* pclRequest);

    // The merging queue of the application: a report for a record already
    // queued merges with its entry (a new record that is deleted again leaves
    // the queue; a later change never weakens new or deleted), any other is
    // appended. Table ids 21, 23 and 28 are accepted and dropped; a table id or
    // kind out of range is reported and changes nothing.
    void vQueueChange(En_DbDataType eTableIdIn, long lRecordId, En_KindOfChange eKindOfChangeIn);
    // Empties the three change arrays.
    void vClearChanges();
    // Removes the entries that a delivery took (the arrays as they were when it
    // began) and that stayed as they were; a report that came in meanwhile, or
    // changed a taken entry's kind, stays queued for the next delivery.
    void vRemoveDelivered(const QList<long>& clAryKind, const QList<long>& clAryTable, const QList<long>& clAryId);
    // Puts the queue back to an earlier state (a rolled-back transaction).
    void vRestoreChanges(const QList<long>& clAryKind, const QList<long>& clAryTable, const QList<long>& clAryId);

    // The change queue: entry i of the three arrays belongs together. Readers
    // may empty it; entries are changed through the members above.
    QList<long> m_clAryChangeKind;
    QList<long> m_clAryChangeTable;
    QList<long> m_clAryChangeId;
    CKestrumPathHandler* m_pclPathHandler = nullptr;
    // The main window (its "windowTitle" property gives the caption texts).
    QObject* m_hMainWnd = nullptr;
    // The navigation pane's info line (its "text" property); null until the pane sets it.
    QObject* m_pclInfoLine = nullptr;
    CKestrumRegistryAccess* m_pclRegistry = nullptr;
    CDefaultSettingsAccess* m_pclSettings = nullptr;

private:
    // The queue position of a record's entry, -1 when it has none.
    qsizetype iFindQueued(En_DbDataType eTableId, long lRecordId);
    void vRebuildQueueIndex();

    // Record (Int64Key) to queue position, so that a long queue stays quick
    // to merge; rebuilt when the arrays were emptied from outside.
    QHash<qint64, qsizetype> m_clQueueIndex;
};

// The navigation pane's window, its messages, the navigation commands and
// the change delivery's parts.
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationManagerSide.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationMenuSide.h"
#include "Applikationen/Kestrum/Applikation/TreeView/TreeStateEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

// Runs the navigation tree's window: it queues and dispatches the pane's messages, carries out
// tree commands, and serves as the target of the change delivery. A message goes from vPost
// through the event loop to vHandleMessage, which calls the matching method inside vGuarded so
// that errors are reported there. Refresh, delivery and commands share the lock depth of
// vLockTree, and refresh and delivery also share m_fBulkOperation. The destructor saves the tree
// state first, then empties the tree, then drops the plug-in records.
CKestromNav::CKestromNav(const CNavigationPaneServices& clServices, QWidget* pclParent)
    : QWidget(pclParent), m_clTree(this), m_clServices(clServices)
{
    setObjectName(QStringLiteral("129"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    pclLayout->addWidget(&m_clTree);
    // The tree asks through this function because it needs an answer before the selection moves;
    // sigSelChanged only reports a change and cannot refuse one.
    m_clTree.m_fnSelChanging = [this](HTREEITEM hOld, HTREEITEM hNew) { return fOnSelChanging(hOld, hNew); };
    connect(&m_clTree, &CTrCtrlNavigation::sigSelChanged, this, [this] { vOnSelChanged(); });
    connect(&m_clTree, &CTrCtrlNavigation::sigItemCollapsing, this, &CKestromNav::vOnItemCollapsing);
    m_uiHintTimer.setSingleShot(true);
    m_uiSelectTimer.setSingleShot(true);
    connect(&m_uiHintTimer, &QTimer::timeout, this, &CKestromNav::vOnHintTimer);
    connect(&m_uiSelectTimer, &QTimer::timeout, this, &CKestromNav::vOnSelectTimer);
    vSubclassWindow(this);
    if (m_clServices.pclManagerSide)
        m_clServices.pclManagerSide->vSetApplikationInterface(m_clServices.pclApplikationInterface);
    // Registration comes last, so whoever is told of the pane finds its signals and timers already
    // connected.
    if (m_clServices.fnRegister)
        m_clServices.fnRegister(this);
}

CKestromNav::~CKestromNav()
{
    // The state is saved while the items still exist, and vGuarded keeps a CException or
    // std::exception from leaving the destructor.
    if (m_fInitialised)
        vGuarded(QStringLiteral("Fehler Im Modul Navigator"), [this] { vSaveTreeState(); });
    // The entries name the plug-ins' objects: they go before the libraries.
    m_clTree.m_fnSelChanging = nullptr;
    // The selection question was detached just before, so deleting the items cannot call
    // fOnSelChanging during destruction.
    m_clTree.vDeleteAllItems();
    vUnloadNodeHandlers();
    if (m_clServices.fnRegister)
        m_clServices.fnRegister(nullptr);
}

void CKestromNav::vInitDialog()
{
    m_fInitialised = true;
    try {
        // The menu side receives the tree before vRestoreTreeState works on it, and a null menu
        // side is simply left out.
        if (m_clServices.pclMenuSide)
            m_clServices.pclMenuSide->vInit(&m_clTree, m_clServices.pclManagerSide, m_clServices.pclPresentations, this);
        if (m_clServices.pclApplikationInterface)
            m_clServices.pclApplikationInterface->vSetSplashText(QStringLiteral("Erstelle Navigationsfenster"));
        vRestoreTreeState();
    } catch (const CException& clError) {
        // A CException ends the start-up steps but not the pane: it is reported and the caller
        // carries on.
        vReport(QStringLiteral("Fehler bei der Initialisierung des Navigationsbaumes"), clError);
    }
}

// ---- Messages

void CKestromNav::vPost(int iMessage, long lWParam)
{
    // The QPointer turns null when the pane is destroyed, so a message still waiting in the queue
    // does nothing instead of reaching a dead object.
    QPointer<CKestromNav> pclSelf(this);
    QMetaObject::invokeMethod(
        this,
        [pclSelf, iMessage, lWParam] {
            if (pclSelf)
                pclSelf->vHandleMessage(iMessage, lWParam);
        },
        Qt::QueuedConnection);
}

void CKestromNav::vHandleMessage(int iMessage, long lWParam)
{
    // A failing operation ends only its own message, and neither the event loop nor a direct
    // caller such as vSendDeliverChanges sees a CException or std::exception from it.
    vGuarded(QStringLiteral("Fehler Im Modul Navigator"), [&] {
        switch (iMessage) {
        case WM_NAV_HINTTIMER:
            // Starting a running QTimer begins its wait again, so several of these messages less
            // than 250 ms apart lead to a single vOnHintTimer.
            m_uiHintTimer.start(250);
            break;
        case WM_NAV_REBUILD:
            vRebuild();
            break;
        case WM_NAV_STARTFOCUS:
            vStartFocus();
            break;
        case WM_NAV_MENUCOMMAND:
            vExecuteMenuCommand(static_cast<int>(lWParam));
            break;
        case WM_NAV_DELIVERCHANGES:
            vDeliverChanges();
            break;
        case WM_NAV_REPAINT:
            vRepaint();
            break;
        case WM_NAV_REFRESH:
            vRefresh();
            break;
        case WM_NAV_ABOUT:
            vShowAboutBox();
            break;
        case WM_NAV_STARTED:
            vStarted();
            break;
        default:
            break;
        }
    });
}

void CKestromNav::vReport(const QString& clStrMessage, const CException& clCause)
{
    CKestrumException clReport(clStrMessage, clCause);
    // The position is that of this function for every report; what failed has to be read from the
    // message and the cause.
    clReport.vAddPosition(QStringLiteral(__FILE__), __LINE__);
    clReport.ReportError(MB_OK);
}

void CKestromNav::vGuarded(const QString& clStrMessage, const std::function<void()>& fnOperation)
{
    try {
        fnOperation();
    } catch (const CException& clError) {
        vReport(clStrMessage, clError);
    } catch (const std::exception& clError) {
        // vReport takes a CException, so the text of a standard exception is wrapped in one first.
        // Exceptions of other types pass through to the caller.
        vReport(clStrMessage, CKestrumException(QString::fromLocal8Bit(clError.what())));
    }
}

void CKestromNav::vLockTree(bool fLock)
{
    // Locks nest, and drawing resumes only with the outermost unlock. If a navigation command runs
    // inside a refresh, the depth goes 1, 2, 1, 0, and updates stay off until the 0.
    m_iLockDepth += fLock ? 1 : -1;
    m_clTree.setUpdatesEnabled(m_iLockDepth <= 0);
    // An unlock without a lock gives -1; resetting it to 0 makes the next lock count as 1 and
    // really stop the drawing.
    if (m_iLockDepth < 0)
        m_iLockDepth = 0;
}

void CKestromNav::vStartFocus()
{
    activateWindow();
    setFocus();
    update();
    // The tree takes the focus after the window, so it is the tree that ends up with the keyboard.
    m_clTree.setFocus();
    m_clTree.update();
    // Posted rather than called, so vStarted runs only after this message has returned to the
    // event loop.
    vPost(WM_NAV_STARTED);
}

void CKestromNav::vStarted()
{
    if (m_clServices.fnCloseSplash)
        m_clServices.fnCloseSplash();
    CAllPresentationsHandling* pclPresentations = m_clServices.pclPresentations;
    // lNew runs only for a recordset that exists and has no rows; a missing collection or
    // recordset is passed over. The splash window is closed before this point.
    if (pclPresentations && pclPresentations->m_clDBPresentationen && pclPresentations->m_clDBPresentationen->IsEmpty())
        pclPresentations->m_clDBPresentationen->lNew(this);
}

void CKestromNav::vRepaint()
{
    // The loop climbs from the pane to its top-level window. repaint() draws at once, while
    // update() would wait for the event loop.
    for (QWidget* pclWindow = this; pclWindow; pclWindow = pclWindow->parentWidget())
        pclWindow->repaint();
}

void CKestromNav::vShowAboutBox()
{
    const CMenuDialogs& clDialogs = CMenuDialogs::instance();
    if (clDialogs.fnAboutDlg)
        clDialogs.fnAboutDlg(m_clServices.pclApplikationInterface, m_clServices.pclDatabase, this);
}

void CKestromNav::vExecuteMenuCommand(int iCommandId)
{
    if (!m_clServices.pclMenuSide)
        return;
    // The command may destroy the focused widget, so it is held in a QPointer; focus is given back
    // only if the widget still exists and has lost it.
    QPointer<QWidget> pclFocus = QApplication::focusWidget();
    m_clServices.pclMenuSide->vExecuteCommand(iCommandId);
    if (pclFocus && QApplication::focusWidget() != pclFocus)
        pclFocus->setFocus();
}

void CKestromNav::vOnHintTimer()
{
    // The single-shot timer has already stopped when it fires; this matters for a direct call,
    // which thereby cancels a pending timeout.
    m_uiHintTimer.stop();
    CApplikationInterface* pclInterface = m_clServices.pclApplikationInterface;
    if (!pclInterface || !m_clServices.pclMenuSide)
        return;
    QString clStrInfo;
    pclInterface->vGetInfoText(clStrInfo);
    // The hint is written only into an empty info text, so a text set by someone else stays.
    if (clStrInfo.isEmpty())
        pclInterface->vSetInfoText(m_clServices.pclMenuSide->cStrGetHintText());
}

void CKestromNav::contextMenuEvent(QContextMenuEvent* pclEvent)
{
    // From the keyboard (the Menu key, Shift+F10) the menu belongs to the
    // current entry, wherever the mouse is.
    if (m_clServices.pclMenuSide)
        m_clServices.pclMenuSide->vOnContextMenu(
            &m_clTree, pclEvent->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : pclEvent->globalPos());
    // Accepted even without a menu side, so the event does not travel on to the parent widget.
    pclEvent->accept();
}

// ---- Navigation commands

bool CKestromNav::fOnCommand(int iCommandId)
{
    // Both bounds belong to the range: 40000 and 40500 are taken, 39999 and 40501 are refused.
    // Without a menu side false is returned, so the command counts as not handled.
    if (iCommandId < 40000 || iCommandId > 40500 || !m_clServices.pclMenuSide)
        return false;
    vGuarded(QStringLiteral("Fehler Im Modul Navigator"), [&] { m_clServices.pclMenuSide->vPostCommand(iCommandId); });
    return true;
}

void CKestromNav::vNavigationCommand(CNavigationCommand& clCommand)
{
    vLockTree(true);
    try {
        switch (clCommand.m_iCommand) {
        case 1:
            m_clTree.vExpandAll();
            // Expanding moves the rows, so the selected entry is scrolled back into view.
            if (HTREEITEM hSelected = m_clTree.hGetSelectedItem())
                m_clTree.scrollToItem(hSelected);
            break;
        case 2: {
            HTREEITEM hTop = m_clTree.hGetSelectedTopItem();
            // True only when the selection lies below its top item, because collapsing then hides
            // it. With the top item itself selected nothing is hidden and no manager is asked.
            const bool fInside = hTop && hTop != m_clTree.hGetSelectedItem() && hTop->childCount() > 0;
            // A manager that refuses keeps the items open: leaving it would
            // hide the entry it still edits.
            if (fInside && !fManagersMayLeave(nullptr))
                break;
            m_clTree.vCollapseAll();
            vNotifySelection();
            break;
        }
        case 3:
            if (HTREEITEM hSelected = m_clTree.hGetSelectedItem()) {
                m_clTree.fExpandDescendants(hSelected, true);
                m_clTree.vExpandItem(hSelected, true);
                // Image 2 is set only on an entry with children, so a leaf keeps its own image.
                if (hSelected->childCount() > 0)
                    m_clTree.vSetItemImages(hSelected, 2);
                m_clTree.scrollToItem(hSelected);
            }
            break;
        case 4:
            if (HTREEITEM hSelected = m_clTree.hGetSelectedItem()) {
                m_clTree.fExpandDescendants(hSelected, false);
                m_clTree.vExpandItem(hSelected, false);
                m_clTree.vSetItemImages(hSelected, 1);
            }
            break;
        case 5:
            if (m_clServices.pclMenuSide && clCommand.m_clVDAryAllPara.GetSize() > 0) {
                CVarDatum* pclFirst = clCommand.m_clVDAryAllPara.GetAt(0);
                // The type of the first parameter picks the call: a long is a command id to run,
                // anything else is read as a pointer for the update call. An empty parameter list
                // does nothing.
                if (pclFirst->eGetType() == Dt_Long)
                    m_clServices.pclMenuSide->vOnMenuCommand(pclFirst->lGetLong());
                else
                    m_clServices.pclMenuSide->vOnUpdateCommandUI(pclFirst->pvGetPointer());
            }
            break;
        case 6:
            vNotifySelection();
            break;
        default:
            break;
        }
    } catch (...) {
        // The lock is released on this path too, otherwise the tree would stay without redrawing;
        // the exception itself goes on to the caller.
        vLockTree(false);
        throw;
    }
    vLockTree(false);
}

// ---- Change reports and their delivery

void CKestromNav::vQueueChange(long eTableIdIn, long lRecordId, int eKindOfChangeIn)
{
    if (m_clServices.pclApplikationInterface)
        m_clServices.pclApplikationInterface->vQueueChange(static_cast<En_DbDataType>(eTableIdIn), lRecordId,
                                                           static_cast<En_KindOfChange>(eKindOfChangeIn));
}

void CKestromNav::vDiscardChanges()
{
    if (m_clServices.pclApplikationInterface)
        m_clServices.pclApplikationInterface->vClearChanges();
}

void CKestromNav::vDeliverChanges()
{
    if (!m_clServices.pclApplikationInterface)
        return;
    // The pane passes itself as the delivery's target, so the private overrides below are called
    // back from here; the flag is read afterwards because it is a result of that run.
    m_clDelivery.vDeliver(*m_clServices.pclApplikationInterface, *this);
    m_fSelectedEntryChanged = m_clDelivery.fSelectedEntryChanged();
}

bool CKestromNav::fGetSelectedIds(long& lTableId, long& lRecordId)
{
    const CTreeViewEntry* pclEntry = m_clTree.pclGetCurrentEntry();
    // On false both output values are left untouched, so the caller must not read them.
    if (!pclEntry)
        return false;
    lTableId = pclEntry->m_lTableId;
    lRecordId = pclEntry->m_lRecordId;
    return true;
}

void CKestromNav::vRequeryCollections()
{
    if (m_clServices.pclPresentations)
        m_clServices.pclPresentations->vRequeryChangedTables();
    if (m_clServices.pclTableAccess)
        m_clServices.pclTableAccess->vRequeryOnChanges();
}

void CKestromNav::vBeginDelivery(long lReselectTableId, long lReselectRecordId)
{
    m_clTree.setCursor(Qt::WaitCursor);
    vLockTree(true);
    m_fBulkOperation = true;
    // The entry to select again is given by its ids, which stay meaningful when items are deleted
    // and inserted anew, unlike an item handle. vEndDelivery undoes the cursor, lock and bulk flag
    // set here, so the two must be called in pairs.
    m_clTree.m_lReselectTableId = lReselectTableId;
    m_clTree.m_lReselectRecordId = lReselectRecordId;
}

void CKestromNav::vSendRefreshToNodeHandlers()
{
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_DbChanged;
    clCommand.fHasInitPara = 0;
    clCommand.clVDAryAllPara.iAddPointer(m_clServices.pclApplikationInterface);
    for (const auto& pclInfo : m_clAryKnotenHandlerInfo)
        if (pclInfo->m_pcI_Interface)
            pclInfo->m_pcI_Interface->HR_KnotenCommand(&clCommand);
}

void CKestromNav::vSendToNodeHandlers()
{
    vSendRefreshToNodeHandlers();
}

void CKestromNav::vSendToActiveManagers()
{
    if (m_clServices.pclManagerSide)
        m_clServices.pclManagerSide->vSendToActiveManagers();
}

void CKestromNav::vEndDelivery()
{
    m_fBulkOperation = false;
    vLockTree(false);
    m_clTree.unsetCursor();
}

void CKestromNav::vRefresh()
{
    m_clTree.vSetTreeReady(false);
    m_fIgnoreSelChange = true;
    vLockTree(true);
    m_fBulkOperation = true;
    try {
        vSendRefreshToNodeHandlers();
    } catch (...) {
        // The catch repeats the resets of the normal path by hand, so a flag added before the try
        // must be cleared in both places.
        m_fIgnoreSelChange = false;
        m_clTree.vSetTreeReady(true);
        m_fBulkOperation = false;
        vLockTree(false);
        throw;
    }
    m_fIgnoreSelChange = false;
    m_clTree.vSetTreeReady(true);
    m_fBulkOperation = false;
    // A selection kept back during the refresh is not made afterwards.
    m_hPendingItem = nullptr;
    vLockTree(false);
    // Called last, when the flags and the lock set above have been lifted; after an exception it
    // is not reached.
    vNotifySelection();
}

void CKestromNav::vRebuild()
{
    if (m_clServices.pclManagerSide)
        m_clServices.pclManagerSide->vHideCurrent();
    TreeStateList clState;
    // The state must be collected before vLoadNodeHandlers, which deletes every item; it is
    // applied to the newly filled tree afterwards. When no item to select is found, the selection
    // is left alone.
    m_clTree.vCollectTreeState(clState.m_clEntries, nullptr, 0);
    vLoadNodeHandlers();
    if (HTREEITEM hSelect = m_clTree.hApplyTreeState(clState.m_clEntries, nullptr)) {
        m_clTree.scrollToItem(hSelect);
        m_clTree.fSelectItem(hSelect);
    }
}

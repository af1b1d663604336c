/*
 * Loads manager plug-ins from shared libraries, puts their views into one pane and sends them
 * commands as the navigation selection changes. A selection copies the entry, looks up its manager
 * ids, rebuilds the tabs and activates one record, which is then loaded, initialised, notified and
 * shown as far as that is still due. The id map joins the steps: it holds -1 for an id known from
 * the table but without a record, else the record's index in the list, so a record must keep its
 * place until vRemoveAll clears both. Command records reach a plug-in through HR_SendCommand,
 * whose busy flag refuses nested sends. The application interface has to be set before the first
 * selection, because the id map is filled through it.
 */
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerHostServices.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CPreviewLink.h"
#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Exception/CFileAccessException.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"
#include "Platform/System/CSharedLibrary.h"
#include "UiTools/FocusStops.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QGuiApplication>
#include <QPixmap>
#include <QTabBar>

#include <cerrno>

namespace {

// The wait cursor for the length of a call, also when it throws.
class CManagerWaitCursor {
public:
    // Qt keeps override cursors on a stack, so nested waits balance: vLoadAndInitManager pushes
    // one, the send inside it pushes a second, and each destructor takes back one.
    CManagerWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CManagerWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single push.
    CManagerWaitCursor(const CManagerWaitCursor&) = delete;
    CManagerWaitCursor& operator=(const CManagerWaitCursor&) = delete;
};

// The position added is the one inside this helper, not the caller's, so the message text has to
// say which operation failed.
void vReportManagerError(const QString& clStrMessage, const CException& clCause)
{
    CKestrumException clReport(clStrMessage, clCause);
    clReport.vAddPosition(QStringLiteral(__FILE__), __LINE__);
    clReport.ReportError(MB_OK);
}

// A failed internal check with the condition's text, reported with the position.
bool fCheckManagerCondition(bool fCondition, const char* pszCondition, int iLine)
{
    // The condition is handed back so that a caller can report and leave in one expression. Where
    // callers chain two checks with ||, the first failure ends the chain and just one message
    // appears.
    if (!fCondition)
        vReportFailedCondition(pszCondition, __FILE__, iLine, true);
    return fCondition;
}

// Quietly: a removed tab is no choice of the user's.
void vRemoveAllTabs(QTabBar& clTabs)
{
    const QSignalBlocker clBlock(&clTabs);
    while (clTabs.count() > 0)
        clTabs.removeTab(clTabs.count() - 1);
}

[[noreturn]] void vThrowUnknownManager()
{
    THROW_KESTRUM(QStringLiteral("Der angeforderte Manager ist unbekannt. Starten Sie das Programm erneut."));
}

// For exports a manager must have; an optional one, such as the tab picture, is resolved directly
// and tested for null. The cast can't check the function's real signature, so the agreement on it
// rests on the version check made when the library is loaded.
template <class TFn>
TFn fnResolveManagerExport(CSharedLibrary& clLibrary, const char* pszName, const QString& clStrFileName)
{
    auto fn = reinterpret_cast<TFn>(clLibrary.pfnResolve(pszName));
    if (!fn)
        throw CGetLastErrorException(
            clStrFileName,
            std::make_unique<CPellmoorException>(QStringLiteral("Die Funktion '%1' fehlt.").arg(QLatin1String(pszName))),
            ENOENT);
    return fn;
}

// The request array holds the code in [0] and an empty pointer in [1], into which the application
// writes its answer. The type of [1] is tested before it is read, and a request that isn't
// answered with a pointer gives null, as does a missing application. The void* carries no type, so
// each caller has to cast it to the class that belongs to its code.
void* pvRequestFromApplication(CApplikationInterface* pclApplication, int iCode)
{
    if (!pclApplication)
        return nullptr;
    CVarDatumArray clRequest;
    clRequest.iAddInt(iCode);
    clRequest.iAddPointer(nullptr);
    pclApplication->iRequest(&clRequest);
    return clRequest.GetAt(1)->eGetType() == Dt_Pointer ? clRequest.GetAt(1)->pvGetPointer() : nullptr;
}

} // namespace

// The policy's view of the host during one selection.
class CManagerContainer::CSelectionHost final : public CManagerSelectionHost {
public:
    // Both arguments are kept as references, so the object must not outlive them; vSelectEntry
    // builds it on its stack for one selection.
    CSelectionHost(CManagerContainer& clHost, const CTreeViewEntry& clEntry) : m_clHost(clHost), m_clEntry(clEntry) {}

    CManagerInfo* pclGetCurrentManager() override { return m_clHost.m_pclAktManagerInfo; }
    bool fHasRecords() override { return !m_clHost.m_clObAryManagerInfo.empty(); }
    // There are three outcomes. With a map of 12 to -1 and 15 to 0, id 15 gives true and the first
    // record, id 12 gives true and null because it has no record yet, and id 99 gives false
    // because the table doesn't know it.
    bool fFindRecord(long lManagerId, CManagerInfo*& pclRecord) override
    {
        const auto it = m_clHost.m_clMapManagerIndex.constFind(lManagerId);
        if (it == m_clHost.m_clMapManagerIndex.constEnd())
            return false;
        pclRecord = it.value() < 0 ? nullptr : m_clHost.m_clObAryManagerInfo.at(std::size_t(it.value())).get();
        return true;
    }
    bool fIsOffered(long lManagerId) override { return m_clHost.fIsManagerOffered(lManagerId, &m_clEntry); }
    // The policy gets no word of a failed load here; pclActivateManager marks such a record as not
    // available.
    void vActivate(CManagerInfo* pclRecord) override { m_clHost.pclActivateManager(pclRecord); }
    void vNotifyCurrent() override { m_clHost.vNotifyManager(nullptr, true, nullptr); }

private:
    CManagerContainer& m_clHost;
    const CTreeViewEntry& m_clEntry;
};

CManagerContainer::CManagerContainer()
{
    // The default tab picture.
    m_clImageList.append(QIcon());
}

// The views are left to their Qt parents, which delete their children themselves; only the
// records, tabs and library holds are let go here.
CManagerContainer::~CManagerContainer()
{
    vRemoveAll(false);
}

// ---------------------------------------------------------------- windows

void CManagerContainer::vSetPaneWindows(QWidget* pclHostWnd, QWidget* pclNoManagerText)
{
    m_pclHostWnd = pclHostWnd;
    m_pclNoManagerText = pclNoManagerText;
}

void CManagerContainer::vSetPaneTabs(CManagerFormView* pclPane, QTabBar* pclTabCtrl,
                                     const std::array<QAbstractButton*, 7>& aclButtons)
{
    m_pclPane = pclPane;
    m_pclTabCtrl = pclTabCtrl;
    // The position in the array is what ties a button to its bit: pclButtonOf uses the same index
    // for s_aiButtonBits, so the caller must pass the buttons in that order.
    for (std::size_t i = 0; i < aclButtons.size(); ++i)
        m_pclButton[i] = aclButtons[i];
}

void CManagerContainer::vSetApplikationInterface(CApplikationInterface* pclApplikationInterface)
{
    m_pclApplikationInterface = pclApplikationInterface;
}

// The pointers are borrowed from the record list, in order of registration, and are invalid after
// vRemoveAll.
QList<CManagerInfo*> CManagerContainer::clGetRecords() const
{
    QList<CManagerInfo*> clRecords;
    for (const auto& pclRecord : m_clObAryManagerInfo)
        clRecords.append(pclRecord.get());
    return clRecords;
}

// Without an application or its settings the answer is 0, which the callers here read as an option
// switched off or as no stored manager.
std::uint32_t CManagerContainer::dwSetting(int iSettingId) const
{
    return m_pclApplikationInterface && m_pclApplikationInterface->m_pclSettings
               ? m_pclApplikationInterface->m_pclSettings->dwGetDWord(iSettingId)
               : 0;
}

QString CManagerContainer::cStrSetting(int iSettingId) const
{
    return m_pclApplikationInterface && m_pclApplikationInterface->m_pclSettings
               ? m_pclApplikationInterface->m_pclSettings->cStrGetString(iSettingId)
               : QString();
}

// A null entry and a manager for which the entry lists no types both give an empty list, so an
// empty list doesn't tell the two apart.
CManagerTypeList CManagerContainer::clTypesOf(const CTreeViewEntry* pclEntry, long lManagerId)
{
    return pclEntry ? pclEntry->m_clMapManagerTypes.value(std::uint32_t(lManagerId)) : CManagerTypeList();
}

// Overwrites the links in place, so callers pass a copy and the tree's entry keeps its own. The
// server is ensured first because the rewritten addresses depend on its ports. The server kind
// kept is that of the page link, not of the help link.
void CManagerContainer::vRewriteLinks(CTreeViewEntry& clEntry)
{
    if (!m_pclApplikationInterface)
        return;
    vEnsurePreviewServer();
    CPreviewLink::cRewriteLink(clEntry.m_clStrHelpLink, *m_pclApplikationInterface);
    m_cServerKind = CPreviewLink::cRewriteLink(clEntry.m_clStrLink, *m_pclApplikationInterface);
}

void CManagerContainer::vEnsurePreviewServer()
{
    // Addresses handed out before a server that came back on other ports lead elsewhere.
    if (!m_pclServices || !m_pclServices->fEnsurePreviewServer())
        return;
    // A record notified since the last selection has been given addresses, which may now be
    // outdated. One that was not will get current ones with its first notify, so it needs no mark.
    for (const auto& pclRecord : m_clObAryManagerInfo)
        pclRecord->m_fPortsMoved = pclRecord->m_fNotified;
}

// The notify is sent with fRemember false: renewing an address is no choice of manager and must
// not change the entry's last manager.
void CManagerContainer::vRenewAddressesOf(CManagerInfo& clRecord)
{
    vEnsurePreviewServer();
    if (clRecord.m_fPortsMoved)
        vNotifyManager(&clRecord, false, nullptr);
}

// m_clAktEntry is a copy, so the id has to be written twice: into the tree's entry, from which the
// next selection copies it, and into the copy used until then.
void CManagerContainer::vSetLastManagerOfSelected(long lManagerId)
{
    if (m_pclAktEntry)
        m_pclAktEntry->m_lLastManagerId = lManagerId;
    m_clAktEntry.m_lLastManagerId = lManagerId;
}

// Clearing the interface has a second effect: pclActivateManager then finds the record without one
// and creates a new view, while the library already bound to the record is used again.
CManagerInterface* CManagerContainer::pclLiveInterface(CManagerInfo& clRecord)
{
    // A view that its parent window took with it leaves no interface to call.
    if (clRecord.m_pcI_Interface && !clRecord.m_pCWnd)
        clRecord.m_pcI_Interface = nullptr;
    return clRecord.m_pcI_Interface;
}

// ---------------------------------------------------------------- commands

int CManagerContainer::HR_SendCommand(CManagerCommand* pclCommand, CManagerInfo* pclRecord)
{
    // A caller can tell the two ways of not delivering apart: E_ACCESSDENIED means another command
    // is running, 0 means there is no target or no live interface, and 0 may also be a manager's
    // own answer. The busy test comes first, so it refuses tool-bar commands as well.
    if (m_fBusy)
        return E_ACCESSDENIED;
    CManagerInfo* pclTarget = pclResolve(pclRecord);
    if (!pclTarget)
        return 0;
    CManagerInterface* pclInterface = pclLiveInterface(*pclTarget);
    if (!pclInterface)
        return 0;
    // A tool-bar command does not block others: a dialog it opens may send more.
    struct CBusyMark {
        // Clears the flag only where this call set it, also when the plug-in throws. Without the
        // test of fSet, a tool-bar command's end could clear a mark that it never made.
        bool& fBusy;
        bool fSet;
        ~CBusyMark()
        {
            if (fSet)
                fBusy = false;
        }
    } clMark{m_fBusy, pclCommand->iCommand != CMD_TOOLBAR};
    if (clMark.fSet)
        m_fBusy = true;
    CManagerWaitCursor clWait;
    // A manager's own exceptions go to the caller, who reports them at the
    // user's action; anything else a plug-in raises joins the family first.
    try {
        return pclInterface->HR_ManagerCommand(pclCommand);
    } catch (const CException&) {
        // Rethrown as it is, so its real type survives and iSendReported can still tell a
        // CPellmoorException from the others.
        throw;
    } catch (const std::exception& e) {
        CKestrumException clWrapped(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul ") + pclTarget->m_clStrFileName,
                                    CStdException(e));
        clWrapped.vAddPosition(QStringLiteral(__FILE__), __LINE__);
        throw clWrapped;
    }
}

// For sends where one manager's failure must not stop the caller, such as the loops over the
// records. A CPellmoorException is shown with its own text, while another CException gets a
// heading with the module's file name. After a report the result is 0, the same as when there was
// no target.
int CManagerContainer::iSendReported(CManagerCommand* pclCommand, CManagerInfo* pclRecord)
{
    try {
        return HR_SendCommand(pclCommand, pclRecord);
    } catch (const CPellmoorException& e) {
        e.ReportError(MB_OK);
    } catch (const CException& e) {
        const CManagerInfo* pclTarget = pclResolve(pclRecord);
        vReportManagerError(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul ")
                                + (pclTarget ? pclTarget->m_clStrFileName : QString()),
                            e);
    }
    return 0;
}

void CManagerContainer::vNotifyManager(CManagerInfo* pclRecord, bool fRemember, CTreeViewEntry* pclEntry)
{
    CManagerInfo* pclTarget = pclResolve(pclRecord);
    if (!pclTarget)
        return;
    // The manager gets a copy of its own: what it does to the entry stays with the call.
    // Its links take the ports the server has open now, which a settings change may have moved.
    CTreeViewEntry clCopy = pclEntry ? *pclEntry : m_clAktEntry;
    vRewriteLinks(clCopy);
    // The types are looked up under the target's id, so one entry can give each manager a
    // different list. Both the copy and the list live on this stack; the pointers in [0] and [1]
    // are good for this call alone.
    CManagerTypeList clTypes = clTypesOf(&clCopy, pclTarget->m_lId);
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_NOTIFY;
    clCommand.clVDAryAllPara.iAddPointer(&clCopy);
    clCommand.clVDAryAllPara.iAddPointer(&clTypes);
    HR_SendCommand(&clCommand, pclTarget);
    // An exception from the send skips these marks, so they keep their former values and a later
    // activation or renewal sends the entry again.
    pclTarget->m_fNotified = true;
    pclTarget->m_fPortsMoved = false;
    if (fRemember)
        vSetLastManagerOfSelected(pclTarget->m_lId);
}

void CManagerContainer::vShowManager(CManagerInfo* pclRecord, int)
{
    const bool fRecord = pclRecord != nullptr;
    if (!fCheckManagerCondition(fRecord, "pclManagerInfoIn != NULL", __LINE__))
        return;
    CManagerInfo& clRecord = *pclRecord;
    const bool fInterface = pclLiveInterface(clRecord) != nullptr;
    const bool fWindow = !clRecord.m_pCWnd.isNull();
    if (!fCheckManagerCondition(fInterface, "pclManagerInfoIn->m_pcI_Interface != NULL", __LINE__)
        || !fCheckManagerCondition(fWindow, "pclManagerInfoIn->m_pCWnd != NULL", __LINE__))
        return;
    // A preview shown again loads its address again, with the port the
    // server gives now should it have been started again on another.
    vRenewAddressesOf(clRecord);
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_SHOW;
    HR_SendCommand(&clCommand, &clRecord);
    // The manager may have lost its window while it handled the command, so the guarded pointer is
    // tested again before it is used.
    if (!clRecord.m_pCWnd)
        return;
    // In the pane the view fills the host window; in a dialog it keeps the
    // place its host gave it.
    QWidget* pclParent = clRecord.m_pCWnd->parentWidget();
    if (pclParent && pclParent == m_pclHostWnd)
        clRecord.m_pCWnd->setGeometry(pclParent->rect());
    clRecord.m_pCWnd->show();
}

bool CManagerContainer::fIsHideable(bool fParameter, CTreeViewEntry* pclEntry, CManagerInfo* pclRecord)
{
    CManagerInfo* pclTarget = pclResolve(pclRecord);
    if (!pclTarget)
        return true;
    // The manager gets a copy of the entry that is to come next, so its changes stay out of the
    // tree. A null entry stays null in [2] and is not replaced by the selected one.
    std::unique_ptr<CTreeViewEntry> pclCopy = pclEntry ? std::make_unique<CTreeViewEntry>(*pclEntry) : nullptr;
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_ISHIDEABLE;
    // The answer slot starts as true, so silence is consent: a manager that ignores the question
    // can be left, and so can one without a live interface, for which the send returns 0. Only a
    // manager that writes false into [0], or a refused send, keeps the user on it.
    const int iAnswer = clCommand.clVDAryAllPara.iAddBool(true);
    clCommand.clVDAryAllPara.iAddBool(fParameter);
    clCommand.clVDAryAllPara.iAddPointer(pclCopy.get());
    // A question the busy host could not deliver is no consent: the manager
    // may hold unsaved changes that leaving it would drop unasked.
    if (HR_SendCommand(&clCommand, pclTarget) == E_ACCESSDENIED)
        return false;
    return clCommand.clVDAryAllPara.GetAt(iAnswer)->fGetBool();
}

bool CManagerContainer::fIsHideable(bool fMenuCommand, CTreeViewEntry* pclNextEntry)
{
    return fIsHideable(fMenuCommand, pclNextEntry, nullptr);
}

// This goes straight to the interface and not through HR_SendCommand, so it also answers while a
// command is running, and exceptions reach the caller unwrapped. If the current manager's view is
// gone, the topic comes back empty.
int CManagerContainer::iGetHelpTopic(QString* pclStrTopic)
{
    if (!m_pclAktManagerInfo)
        return 0;
    if (CManagerInterface* pclInterface = pclLiveInterface(*m_pclAktManagerInfo))
        return pclInterface->HR_GetHelpTopic(pclStrTopic);
    pclStrTopic->clear();
    return 0;
}

// The renewal before the command runs for each button, not just for the refresh. Its exceptions go
// to the caller, while those of the tool-bar command itself are reported here.
void CManagerContainer::vSendToolbarCommand(int iBit)
{
    if (!m_pclAktManagerInfo)
        return;
    const bool fInterface = pclLiveInterface(*m_pclAktManagerInfo) != nullptr;
    const bool fWindow = !m_pclAktManagerInfo->m_pCWnd.isNull();
    if (!fCheckManagerCondition(fInterface, "m_pclAktManagerInfo->m_pcI_Interface != NULL", __LINE__)
        || !fCheckManagerCondition(fWindow, "m_pclAktManagerInfo->m_pCWnd != NULL", __LINE__))
        return;
    // A reload goes to the server again, as above.
    vRenewAddressesOf(*m_pclAktManagerInfo);
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_TOOLBAR;
    clCommand.clVDAryAllPara.iAddInt(iBit);
    iSendReported(&clCommand, m_pclAktManagerInfo);
}

void CManagerContainer::vSendToActiveManagers(CManagerCommand* pclCommand)
{
    // A record takes part only if the current entry offers it and it has been handed that entry.
    // The same command object goes to one after the other, so whatever one manager writes into its
    // parameters is seen by the next.
    for (const auto& pclRecord : m_clObAryManagerInfo) {
        if (pclRecord->m_fAvailable && pclRecord->m_fNotified)
            iSendReported(pclCommand, pclRecord.get());
    }
}

void CManagerContainer::vSendToActiveManagers()
{
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_DbChanged;
    clCommand.clVDAryAllPara.iAddPointer(m_pclApplikationInterface);
    vSendToActiveManagers(&clCommand);
}

// Nothing is sent while no current view exists. Otherwise the command goes to each record with a
// live interface, including those whose view is hidden or whose manager the current entry doesn't
// offer, because their views are kept and can be shown again.
void CManagerContainer::vSendColorsChanged()
{
    if (!m_pclAktManagerInfo || !m_pclAktManagerInfo->m_pCWnd)
        return;
    for (const auto& pclRecord : m_clObAryManagerInfo) {
        if (!pclLiveInterface(*pclRecord))
            continue;
        CManagerCommand clCommand;
        clCommand.iCommand = CMD_COLORCHANGED;
        iSendReported(&clCommand, pclRecord.get());
    }
}

// The manager is told before its view disappears. If it throws, the view stays visible and
// m_pclAktManagerInfo unchanged, so pclActivateManager doesn't get as far as switching to the new
// record. The current record is not reset here; that is left to the caller.
void CManagerContainer::vHideCurrent()
{
    if (!m_pclAktManagerInfo)
        return;
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_HIDE;
    HR_SendCommand(&clCommand, m_pclAktManagerInfo);
    if (m_pclAktManagerInfo->m_pCWnd && m_pclAktManagerInfo->m_pCWnd->isVisible())
        m_pclAktManagerInfo->m_pCWnd->hide();
    // The seven button bits add up to 127, so the mask 0xFFFF covers them all, and state 0 stands
    // for hidden.
    if (m_pclButton[0] && m_pclApplikationInterface)
        m_pclApplikationInterface->vShowToolbarButtons(0xFFFF, 0);
}

void CManagerContainer::vFocusManager()
{
    if (!m_pclAktManagerInfo || !m_pclAktManagerInfo->m_pCWnd)
        return;
    QWidget* pclView = m_pclAktManagerInfo->m_pCWnd;
    // The innermost visible dialog of the view takes the focus, else the view.
    QWidget* pclTarget = pclView;
    // Only direct children are looked at, and the loop doesn't stop at a match: with two visible
    // dialogs the later one in the child list gets the focus.
    for (QObject* pclChild : pclView->children()) {
        auto* pclWidget = qobject_cast<QWidget*>(pclChild);
        if (pclWidget && pclWidget->isVisible() && pclWidget->inherits("QDialog"))
            pclTarget = pclWidget;
    }
    pclTarget->activateWindow();
    // A view that takes no focus itself gives it on to one of its controls,
    // which shows it; a view without controls keeps it.
    QWidget* pclControl = pclTarget->focusPolicy() == Qt::NoFocus && !pclTarget->focusProxy() ? pclLastOrFirstTabStop(*pclTarget) : nullptr;
    if (pclControl)
        pclControl->setFocus(Qt::TabFocusReason);
    else
        pclTarget->setFocus(Qt::OtherFocusReason);
    pclTarget->update();
}

// ---------------------------------------------------------------- buttons

QAbstractButton* CManagerContainer::pclButtonOf(int iButtonBit) const
{
    for (std::size_t i = 0; i < s_aiButtonBits.size(); ++i) {
        if (s_aiButtonBits[i] == iButtonBit)
            return m_pclButton[i];
    }
    return nullptr;
}

// State 0 hides, 2 shows enabled, 3 shows disabled, and 5 shows without touching the enabled
// state; other values change no button. For example, a set of 24 with state 3 skips 1, 2 and 4,
// shows and disables forward (8) and back (16), and skips 32 and 64.
void CManagerContainer::vShowToolbarButtons(int iButtonSet, int iState)
{
    for (int iBit = TOOLBAR_RESTORE; iBit <= TOOLBAR_REFRESH; iBit <<= 1) {
        if (!(iButtonSet & iBit))
            continue;
        QAbstractButton* pclButton = pclButtonOf(iBit);
        switch (iState) {
        case 0:
            // The bit is kept whether or not a widget exists for it, so m_iButtonsOn records what
            // was asked for even before the pane has handed over its buttons.
            m_iButtonsOn &= ~iBit;
            if (pclButton)
                pclButton->hide();
            break;
        case 2:
        case 3:
        case 5:
            m_iButtonsOn |= iBit;
            if (pclButton) {
                pclButton->show();
                if (iState != 5)
                    pclButton->setEnabled(iState == 2);
            }
            break;
        default:
            break;
        }
    }
    if (m_pclPane)
        m_pclPane->vBarChanged();
}

int CManagerContainer::iGetToolbarButtonState(int iButtonBit) const
{
    const QAbstractButton* pclButton = pclButtonOf(iButtonBit);
    // isHidden is true only for a button hidden itself, not for one whose parent is out of sight,
    // so the state stays right while the pane isn't visible.
    if (!pclButton || pclButton->isHidden())
        return 0;
    return pclButton->isEnabled() ? 2 : 3;
}

// ---------------------------------------------------------------- loading

bool CManagerContainer::fIsManagerOffered(long lManagerId, const CTreeViewEntry* pclEntry)
{
    // The copy of the selected entry holds the same type lists as the pane's record.
    const CTreeViewEntry* pclTested = pclEntry ? pclEntry : &m_clAktEntry;
    return CManagerSelection::fIsOffered(pclTested->m_lTableId, clTypesOf(pclTested, lManagerId), dwSetting(RNI_Ansicht) != 0,
                                         dwSetting(RNI_InterneHilfeAktiv) != 0);
}

// The insert would replace a record's index by -1, so this may run only on an empty map, as
// vSelectEntry ensures. An empty table or an application that doesn't answer leaves the map empty,
// and the next selection tries again.
void CManagerContainer::vFillIdMap()
{
    auto* pclTables = static_cast<CAllKnotenHandlerAndManagerHandling*>(pvRequestFromApplication(m_pclApplikationInterface, 6));
    if (!pclTables)
        return;
    CDBManager& clSet = pclTables->m_clDBManager;
    const long lCount = clSet.GetRecordCount();
    if (lCount == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle m_clDBManager"));
    if (lCount == 0)
        return;
    for (clSet.MoveFirst(); !clSet.IsEOF(); clSet.MoveNext())
        m_clMapManagerIndex.insert(clSet.m_lID, -1);
}

void CManagerContainer::vCheckVersion(CManagerInfo& clRecord)
{
    const auto fnVersion = fnResolveManagerExport<FnGetManagerInterfaceVersion>(*clRecord.m_hInstance, g_szManagerVersionExport,
                                                                               clRecord.m_clStrFileName);
    const int iVersion = fnVersion();
    // The versions must be equal; a newer manager is refused just like an older one.
    if (iVersion != g_iManagerInterfaceVersion)
        THROW_KESTRUM(QStringLiteral("Der Manager hat die Schnittstellenversion %1, erwartet wird die Version %2.")
                          .arg(QString::number(iVersion), QString::number(g_iManagerInterfaceVersion)));
}

QString CManagerContainer::cStrManagerLibraryPath(const QString& clStrFileName) const
{
    QString clStrPath = clStrFileName;
    vGetManagerFilePath(clStrPath, EXT_DLL);
    QString clStrFolder;
    vGetManagerDirectory(clStrFolder);
    // As the node-handler loader: only a file directly in the folder is loaded.
    const QString clStrFileFolder = QFileInfo(CPathTools::cStrWithSlashes(clStrPath)).absolutePath();
    // cleanPath folds the dot parts away before the comparison: a folder "Manager/../Andere"
    // becomes "Andere" and doesn't match "Manager". A file in a subfolder is refused as well,
    // because the folders have to be the same.
    if (QDir::cleanPath(clStrFileFolder) != QDir::cleanPath(QFileInfo(clStrFolder).absoluteFilePath()))
        THROW_KESTRUM(QStringLiteral("Der Dateiname %1 führt aus dem Manager-Verzeichnis %2 hinaus.").arg(clStrFileName, clStrFolder));
    return clStrPath;
}

// There are two kinds of failure. A missing file whose type list has the optional type gives
// false, which callers pass over without a message; any other missing file, a failed load or a
// wrong version throws.
bool CManagerContainer::fLoadManagerLibrary(CManagerInfo& clRecord, const CManagerTypeList& clTypes)
{
    const QString clStrPath = cStrManagerLibraryPath(clRecord.m_clStrFileName);
    if (!QFileInfo(clStrPath).isFile()) {
        if (clTypes.contains(CManagerSelection::s_dwOptionalFileType))
            return false;
        throw CFileAccessException(clStrPath, std::make_unique<CExceptionPosition>(BORVANE_POSITION));
    }
    auto pclLibrary = std::make_unique<CSharedLibrary>(clStrPath);
    if (!pclLibrary->fLoad())
        throw CGetLastErrorException(clStrPath, std::make_unique<CPellmoorException>(pclLibrary->cStrErrorString()), ENOEXEC);
    clRecord.m_hInstance = std::move(pclLibrary);
    // The library is already in the record at this point because vCheckVersion resolves the export
    // through it. On failure it is taken out again: a filled m_hInstance counts elsewhere as a
    // library that is loaded and checked, and would be used without another test.
    try {
        // The version comes before any other call into the library.
        vCheckVersion(clRecord);
    } catch (...) {
        clRecord.m_hInstance.reset();
        throw;
    }
    return true;
}

// Each -1 leaves the map entry at -1, so the next selection that names the id tries again. A
// record joins the list only once its library is bound; its view is made later, when the manager
// is first activated.
int CManagerContainer::iRegisterManager(long lManagerId)
{
    if (!fIsManagerOffered(lManagerId, &m_clAktEntry))
        return -1;
    auto pclRecord = std::make_unique<CManagerInfo>();
    pclRecord->m_lId = lManagerId;
    if (auto* pclTables = static_cast<CAllKnotenHandlerAndManagerHandling*>(pvRequestFromApplication(m_pclApplikationInterface, 6)))
        pclTables->vGetManager(lManagerId, &pclRecord->m_clStrBezeichnung, &pclRecord->m_clStrFileName,
                               &pclRecord->m_lReihenfolge);
    const CManagerTypeList clTypes = clTypesOf(&m_clAktEntry, lManagerId);
    try {
        if (!fLoadManagerLibrary(*pclRecord, clTypes))
            return -1;
    } catch (const CException& clError) {
        vReportManagerError(QStringLiteral("Fehler beim Laden des Managers ") + pclRecord->m_clStrFileName, clError);
        return -1;
    }
    // The picture is optional, so a missing export is no error. The first type in the entry's list
    // decides which picture is asked for.
    if (auto fnBitmap = reinterpret_cast<FnGetTabCtrlBitmap>(pclRecord->m_hInstance->pfnResolve(g_szTabCtrlBitmapExport))) {
        const std::uint32_t dwType = clTypes.isEmpty() ? 0 : clTypes.first();
        QImage clPicture;
        if (fnBitmap(int(dwType), &clPicture) && !clPicture.isNull()) {
            m_clImageList.append(QIcon(QPixmap::fromImage(clPicture)));
            // Index 0 is the default picture, so the first one a manager supplies gets 1, the next
            // 2.
            pclRecord->m_iImage = int(m_clImageList.size() - 1);
        }
        pclRecord->m_dwType = dwType;
    }
    m_clObAryManagerInfo.push_back(std::move(pclRecord));
    const int iIndex = int(m_clObAryManagerInfo.size() - 1);
    m_clMapManagerIndex.insert(lManagerId, iIndex);
    return iIndex;
}

void CManagerContainer::vCreateManagerView(CManagerInfo& clRecord, QWidget* pclParent)
{
    CSharedLibrary& clLibrary = *clRecord.m_hInstance;
    // Both exports are resolved before the view is made, so a library that lacks one of them fails
    // without leaving a view behind.
    const auto fnRunTimeClass = fnResolveManagerExport<FnGetRunTimeClass>(clLibrary, g_szRunTimeClassExport, clRecord.m_clStrFileName);
    const auto fnInterface = fnResolveManagerExport<FnGetManagerInterface>(clLibrary, g_szManagerInterfaceExport,
                                                                           clRecord.m_clStrFileName);
    FnCreateManagerView fnCreate = nullptr;
    fnRunTimeClass(&fnCreate);
    QWidget* pclView = nullptr;
    try {
        pclView = fnCreate ? fnCreate(pclParent) : nullptr;
    } catch (...) {
        // A factory that raises made no view; said below as for a null one.
    }
    if (!pclView)
        THROW_KESTRUM(QStringLiteral("Fehler beim Erstellen des Managers ") + clRecord.m_clStrFileName);
    // Made hidden, as a child filling the parent, named by its file.
    pclView->hide();
    // A factory may have ignored the parent it was given. The view needs it, since its geometry,
    // its showing and its end follow from that parent.
    if (pclView->parentWidget() != pclParent)
        pclView->setParent(pclParent);
    pclView->setObjectName(clRecord.m_clStrFileName);
    pclView->setProperty("managerViewId", m_iNextViewId);
    if (pclParent)
        pclView->setGeometry(pclParent->rect());
    clRecord.m_pCWnd = pclView;
    ++m_iNextViewId;
    // The pointer stays null if the export sets nothing; pclLiveInterface then gives null and
    // pclActivateManager marks the record as not available.
    CManagerInterface* pclInterface = nullptr;
    fnInterface(&pclInterface);
    clRecord.m_pcI_Interface = pclInterface;
}

void CManagerContainer::vInitManager(CManagerInfo& clRecord, const CTreeViewEntry* pclEntry,
                                     CApplikationInterface* pclApplikationInterface)
{
    CTreeViewEntry clCopy = pclEntry ? *pclEntry : m_clAktEntry;
    vRewriteLinks(clCopy);
    const CTreeViewEntry* pclUsed = &clCopy;
    CApplikationInterface* pclInterface = pclApplikationInterface ? pclApplikationInterface : m_pclApplikationInterface;
    // The entry serves only to find the types here. CMD_INIT carries no entry; the manager
    // receives that with CMD_NOTIFY.
    CManagerTypeList clTypes = clTypesOf(pclUsed, clRecord.m_lId);
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_INIT;
    clCommand.fHasInitPara = 1;
    clCommand.clVDAryAllPara.iAddPointer(pclInterface);
    clCommand.clVDAryAllPara.iAddPointer(&clTypes);
    // The manager reads these by position, so the order of the three calls is part of the
    // contract: request 4 fills [0], request 6 fills [1] and request 7 fills [2].
    clCommand.clVDAryInitPara.iAddPointer(pvRequestFromApplication(m_pclApplikationInterface, 4));
    // Plug-ins reach the plug-in lists only through the part they may call.
    auto* pclTables = static_cast<CAllKnotenHandlerAndManagerHandling*>(pvRequestFromApplication(m_pclApplikationInterface, 6));
    // The cast to the base class has to happen before the pointer becomes untyped. The plug-in
    // casts it back to the base, and a base part need not start at the address of the whole
    // object.
    clCommand.clVDAryInitPara.iAddPointer(static_cast<CKnotenAndManagerTableAccess*>(pclTables));
    clCommand.clVDAryInitPara.iAddPointer(pvRequestFromApplication(m_pclApplikationInterface, 7));
    HR_SendCommand(&clCommand, &clRecord);
}

// Failures are reported here and not passed on, so the caller learns the outcome by asking
// pclLiveInterface. A record whose view has gone still has its library, and then only the view and
// the initialisation are repeated.
void CManagerContainer::vLoadAndInitManager(CManagerInfo& clRecord)
{
    try {
        CManagerWaitCursor clWait;
        if (!clRecord.m_hInstance && !fLoadManagerLibrary(clRecord, clTypesOf(&m_clAktEntry, clRecord.m_lId)))
            return;
        vCreateManagerView(clRecord, m_pclHostWnd);
        vInitManager(clRecord, nullptr, nullptr);
    } catch (const CException& clError) {
        vReportManagerError(QStringLiteral("Fehler beim Laden oder Initialisieren des Managers ") + clRecord.m_clStrFileName,
                            clError);
    }
}

// Here, unlike in vLoadAndInitManager, exceptions go to the caller, and the parent is the caller's
// choice. The current manager is not changed.
void CManagerContainer::vLoadManager(CManagerInfo* pclRecord, QWidget* pclParent, CApplikationInterface* pclApplikationInterface)
{
    // An empty type list: a missing file is always an error here. A record
    // bound before keeps its library.
    if (!pclRecord->m_hInstance)
        fLoadManagerLibrary(*pclRecord, CManagerTypeList());
    vCreateManagerView(*pclRecord, pclParent);
    CApplikationInterface* pclInterface = pclApplikationInterface ? pclApplikationInterface : m_pclApplikationInterface;
    CTreeViewEntry clNoEntry;
    // With nothing selected an empty entry is passed instead of null, because vInitManager would
    // take null as a request for m_clAktEntry.
    vInitManager(*pclRecord, m_pclAktEntry ? &m_clAktEntry : &clNoEntry, pclInterface);
}

CManagerInfo* CManagerContainer::pclActivateManager(CManagerInfo* pclRecord)
{
    const bool fRecord = pclRecord != nullptr;
    if (!fCheckManagerCondition(fRecord, "pclNewManagerInfoIn != NULL", __LINE__))
        return nullptr;
    vHideCurrent();
    m_pclAktManagerInfo = pclRecord;
    if (!pclLiveInterface(*pclRecord))
        vLoadAndInitManager(*pclRecord);
    if (!pclLiveInterface(*pclRecord)) {
        // By now the former view is hidden and this record is the current one, although it has
        // nothing to show. The flag keeps it out of vSendToActiveManagers.
        pclRecord->m_fAvailable = false;
        return pclRecord;
    }
    // vSelectEntry clears the flag on each selection, so a manager gets the entry once per
    // selection; going back and forth between tabs doesn't send it again.
    if (!pclRecord->m_fNotified)
        vNotifyManager(pclRecord, true, nullptr);
    vSetLastManagerOfSelected(pclRecord->m_lId);
    m_pclAktManagerInfo = pclRecord;
    vShowManager(pclRecord, 1);
    return pclRecord;
}

// ---------------------------------------------------------------- selection

void CManagerContainer::vSelectEntry(CTreeViewEntry* pclEntry, int iManagerId)
{
    long lManagerId = iManagerId;
    try {
        m_pclAktEntry = pclEntry;
        // Kept with the tree's links: each hand-over to a manager fills in the ports of its moment.
        m_clAktEntry = pclEntry ? *pclEntry : CTreeViewEntry();
        CTreeViewEntry clShown = m_clAktEntry;
        vRewriteLinks(clShown);   // for the server kind of its page
        // Must be read before the ids are walked below, because registering a manager fills the
        // list. It is what lets the stored last manager count.
        const bool fFirstTime = m_clObAryManagerInfo.empty();
        for (const auto& pclRecord : m_clObAryManagerInfo) {
            pclRecord->m_fAvailable = false;
            pclRecord->m_fNotified = false;
        }
        if (m_clMapManagerIndex.isEmpty())
            vFillIdMap();
        // A manager requested beforehand takes precedence over the one in the argument.
        if (m_clSelection.m_lRequestedManagerId != 0)
            lManagerId = m_clSelection.m_lRequestedManagerId;
        CSelectionHost clPolicyHost(*this, m_clAktEntry);
        bool fChosen = false;
        try {
            // True means that the policy has settled the manager through the host, so that only
            // the title is updated further down. With false the tab chosen by iRebuildTabs is
            // activated instead.
            fChosen = pclEntry && m_clSelection.fChooseManager(clPolicyHost, m_clAktEntry.m_clDwAryManagerIds,
                                                                m_clAktEntry.m_lLastManagerId);
        } catch (...) {
            // A request holds for one selection. It is cleared on the failing path too, or it
            // would decide the next, unrelated selection.
            m_clSelection.m_lRequestedManagerId = 0;
            throw;
        }
        m_clSelection.m_lRequestedManagerId = 0;
        // With a map of 12 to -1 and 15 to 0 and an entry naming both, 12 is registered now and
        // gets index 1, while 15 keeps record 0 and is only tested for being offered. An id the
        // map lacks throws, which ends the selection before the tabs are rebuilt.
        for (const std::uint32_t dwId : m_clAktEntry.m_clDwAryManagerIds) {
            const auto it = m_clMapManagerIndex.constFind(long(dwId));
            if (it == m_clMapManagerIndex.constEnd())
                vThrowUnknownManager();
            int iIndex = it.value();
            if (iIndex == -1)
                iIndex = iRegisterManager(long(dwId));
            else if (!fIsManagerOffered(long(dwId), &m_clAktEntry))
                iIndex = -1;
            if (iIndex != -1)
                m_clObAryManagerInfo.at(std::size_t(iIndex))->m_fAvailable = true;
        }
        const int iSelected = iRebuildTabs(fFirstTime, lManagerId);
        if (iSelected < 0) {
            vHideCurrent();
            vShowNoManager(true);
            // Cleared only after vHideCurrent, which needs the current record to know what to
            // hide.
            m_pclAktManagerInfo = nullptr;
            vClearTitle();
        } else {
            vShowNoManager(false);
            if (fChosen)
                vUpdateTitle();
            else
                vActivateSelectedTab(m_pclTabCtrl, false);
        }
        if (m_pclTabCtrl)
            m_pclTabCtrl->update();
    } catch (const CException& clError) {
        vReportManagerError(QStringLiteral("Fehler beim Erstellen der Managerliste für den ausgewählten Navigationseintrag"),
                            clError);
    }
}

int CManagerContainer::iRebuildTabs(bool fFirstTime, long lManagerId)
{
    // The stored id counts only for the first selection, while there are no records yet, and not
    // if the services ask for a start without the last manager.
    long lStoredLastManagerId = 0;
    if (fFirstTime && !(m_pclServices && m_pclServices->fStartWithoutLastManager()))
        lStoredLastManagerId = long(dwSetting(RNI_LastManagerId));
    const QList<CManagerInfo*> clTabs = CManagerSelection::clOrderTabs(clGetRecords());
    const int iSelected = CManagerSelection::iChooseTab(clTabs, lManagerId, fFirstTime, lStoredLastManagerId, m_pclAktManagerInfo);
    if (!m_pclTabCtrl)
        return iSelected;
    vRemoveAllTabs(*m_pclTabCtrl);
    // QTabBar makes the first tab added to an empty bar the current one and signals that. Blocked,
    // the signal can't activate a manager before the right tab is chosen; vSelectEntry does the
    // activation itself.
    const QSignalBlocker clBlock(m_pclTabCtrl);
    for (CManagerInfo* pclRecord : clTabs) {
        const int iTab = m_pclTabCtrl->addTab(m_clImageList.value(pclRecord->m_iImage), pclRecord->m_clStrBezeichnung);
        // The tab holds a bare pointer to the record, which vActivateSelectedTab casts back. The
        // tabs must therefore go before the records do.
        m_pclTabCtrl->setTabData(iTab, QVariant::fromValue(static_cast<void*>(pclRecord)));
    }
    if (iSelected >= 0)
        m_pclTabCtrl->setCurrentIndex(iSelected);
    if (m_pclPane)
        m_pclPane->vBarChanged();
    return iSelected;
}

void CManagerContainer::vShowNoManager(bool fNoManager)
{
    // The host window and the text are switched in opposite directions, so one takes the other's
    // place.
    if (m_pclHostWnd)
        m_pclHostWnd->setVisible(!fNoManager);
    if (m_pclNoManagerText)
        m_pclNoManagerText->setVisible(fNoManager);
    if (m_pclServices) {
        const int iState = fNoManager ? 0 : 5;
        m_pclServices->vSetFocusPositionState(2, iState);
        m_pclServices->vSetFocusPositionState(1, iState);
    }
}

void CManagerContainer::vActivateSelectedTab(QTabBar* pclTabCtrl, bool fUserChoice)
{
    const int iTab = pclTabCtrl ? pclTabCtrl->currentIndex() : -1;
    CManagerInfo* pclRecord = iTab >= 0 ? static_cast<CManagerInfo*>(pclTabCtrl->tabData(iTab).value<void*>()) : nullptr;
    if (!pclRecord) {
        vHideCurrent();
        vClearTitle();
        return;
    }
    // The policy hears of the tab before the manager is activated, and fUserChoice tells it a
    // click from a tab that a selection has set.
    m_clSelection.vTabActivated(*pclRecord, fUserChoice);
    pclActivateManager(pclRecord);
    vUpdateTitle();
}

// ---------------------------------------------------------------- releasing

void CManagerContainer::vReleaseRecord(CManagerInfo& clRecord, bool fDestroyWindows)
{
    // Forgotten before the view is deleted, so nothing that runs during the deletion finds this
    // record as the current one.
    if (&clRecord == m_pclAktManagerInfo)
        m_pclAktManagerInfo = nullptr;
    if (fDestroyWindows && clRecord.m_pCWnd)
        delete clRecord.m_pCWnd.data();
    m_clMapManagerIndex.remove(clRecord.m_lId);
    // The picture is emptied but its slot stays, because other records keep indices into the list:
    // removing slot 1 would make slot 2 the wrong picture. Slot 0, the default, is left alone.
    if (clRecord.m_iImage > 0 && clRecord.m_iImage < m_clImageList.size())
        m_clImageList[clRecord.m_iImage] = QIcon();
    clRecord.m_pcI_Interface = nullptr;
    // The library's code stays mapped (a view, a registered type or a posted
    // call may still point into it); the record only lets it go.
    if (clRecord.m_hInstance)
        clRecord.m_hInstance->vRelease();
}

void CManagerContainer::vRemoveAll(bool fDestroyWindows)
{
    for (const auto& pclRecord : m_clObAryManagerInfo) {
        // Caught for each record separately, so one that fails to release doesn't keep the rest
        // from being released.
        try {
            vReleaseRecord(*pclRecord, fDestroyWindows);
        } catch (const CException& clError) {
            CKestrumException(clError).ReportError(MB_OK);
        }
    }
    m_pclAktManagerInfo = nullptr;
    // The tabs hold the records that go now.
    if (m_pclTabCtrl)
        vRemoveAllTabs(*m_pclTabCtrl);
    m_clObAryManagerInfo.clear();
    // The next selection reads the rows of table Manager again.
    m_clMapManagerIndex.clear();
    // Keeps just the default picture at index 0, as after construction, so that new pictures start
    // at 1 again.
    m_clImageList.resize(1);
}

// The menu handler of the navigation pane.
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuHandler.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuHandlerHost.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/MenuSearch.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/AlarmBeep.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CMenu.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CMenuAdapter.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QWidget>

#include <cerrno>

namespace {

// Settings of the application's settings cache that menu items toggle.
constexpr int s_iSettingExtendedView = 31;
// Any nonzero value shows the item checked, because vOnUpdateCommandUI compares the setting with
// 0, while vToggleSetting writes just 0 or 1.
constexpr int s_iSettingInternalHelp = 32;
constexpr int s_iSettingContextMenuTitle = 46;

// The help links of the "Hilfe" menu: command and link number.
struct SMenuHelpLink {
    unsigned uiId;
    int iUrl;
};
// Link numbers do not follow the order of the command ids (40529 is link 1, 40527 is link 3), so
// vOpenHelpLink searches the table instead of calculating the number from the id.
constexpr SMenuHelpLink s_aclMenuHelpLinks[] = {{40529, 1}, {40528, 2}, {40527, 3}, {40530, 4}, {40531, 5}, {40532, 6},
                                                {40533, 7}, {40534, 8}, {40535, 9}, {40515, 10}};

// The command that stands in for a missing one.
unsigned uiMenuFallback(unsigned uiId)
{
    switch (uiId) {
    case ID_DELETE_2:
        return ID_DELETE_1;
    case ID_INSERT_2:
        return ID_INSERT_1;
    case ID_DELETE_3:
        return ID_DELETE_2;
    case ID_INSERT_3:
        return ID_INSERT_2;
    default:
        return 0;
    }
}

} // namespace

CMenuHandler::CMenuHandler()
    : m_clStrHint(QStringLiteral(
          "Speichern Sie erst die Änderungen im Manager, damit die möglichen Menüfunktionen ermittelt werden können."))
{
}

// Defined here and not in the header, because the unique_ptr members need the complete types CMenu
// and CDB to delete their objects, and the header only declares these classes.
CMenuHandler::~CMenuHandler() = default;

// Must run before the other calls: they dereference the host and the presentations without a null
// check. Both stay plain pointers that the handler does not delete, so they have to outlive its
// use. The owner window sits in a QPointer, which turns null when the widget is destroyed.
void CMenuHandler::vInit(CMenuHandlerHost* pclHost, CAllPresentationsHandling* pclAllPresentations, QWidget* pclOwnerWnd)
{
    m_pclHost = pclHost;
    m_pclAllPresentations = pclAllPresentations;
    m_pclOwnerWnd = pclOwnerWnd;
}

// Besides the menu, this sets m_pclAktRecord, the record object that vExecuteCommand later hands
// the chosen command to. Menu and record therefore belong together, and a caller that wants a
// record command executed needs this call first.
CMenu* CMenuHandler::pclGetContextMenu(CTreeViewEntry* pclEntry)
{
    // The cached menu serves only the current selection. A call with an explicit entry builds
    // anew, and so does the first call after m_fContextMenuIsCurrent was cleared.
    if (pclEntry || !m_fContextMenuIsCurrent) {
        m_pclAktRecord.reset();
        CTreeViewEntry* pclTreeViewEntry = pclEntry ? pclEntry : m_pclHost->pclGetCurrentEntry();
        if (!KESTRUM_CHECK(pclTreeViewEntry != NULL)) {
            vAlarmBeep();
            return nullptr;
        }
        CMenuEntryRecord clEntry;
        m_pclHost->fGetEntryRecord(pclTreeViewEntry, clEntry);
        m_pclAktRecord = m_pclAllPresentations->pclGetRecordById(clEntry.eTableId, clEntry.lId, &clEntry.clIds);
        QString clStrLastRecordName;
        // A name is taken only when the entry stands for a single record: with lId 0 and three ids
        // in clIds the name stays empty, with lId 0 and exactly one id it is read.
        if (m_pclAktRecord && (clEntry.lId != 0 || clEntry.clIds.GetSize() == 1) && m_pclAktRecord->IsRecord())
            clStrLastRecordName = m_pclAktRecord->GetNameValue();
        // The old menu goes before the record is checked, so a failed lookup cannot leave the
        // previous entry's menu behind.
        vDestroyMenu(nullptr);
        if (!m_pclAktRecord)
            return nullptr;

        // The entry's position in the tree is handed over before GetContextMenu is asked, so it is
        // in place while the record builds its menu. It stays with the record for the command that
        // follows.
        m_pclAktRecord->m_fFolder = clEntry.fFolder;
        m_pclAktRecord->m_clParentRef = clEntry.clParentRef;
        m_pclAktRecord->m_fEntryOfNodeHandler = clEntry.fEntryOfNodeHandler;
        std::unique_ptr<CMenu> pclRecordMenu = m_pclAktRecord->GetContextMenu(false);
        // Set before the null check below, so a selection whose record offers no menu is
        // remembered as such and the next call returns null without building again. A menu built
        // for an explicit entry is not kept as current.
        m_fContextMenuIsCurrent = pclEntry == nullptr;
        if (!pclRecordMenu)
            return nullptr;
        pclRecordMenu->DeleteMenu(ID_PLACEHOLDER, MF_BYCOMMAND);
        // A record menu whose one item is a popup offers that popup's items.
        CMenu* pclItems = pclRecordMenu.get();
        if (pclRecordMenu->GetMenuItemCount() == 1 && pclRecordMenu->GetSubMenu(0))
            pclItems = pclRecordMenu->GetSubMenu(0);

        const bool fTitle = m_pclHost->clGetSettings().dwGetDWord(s_iSettingContextMenuTitle) != 0;
        const QString clStrTitle = fTitle ? m_pclHost->clStrGetCaptionText(pclTreeViewEntry, clStrLastRecordName) : QString();
        // pclItems may point into pclRecordMenu, so the record's menu has to stay alive until the
        // grouping has finished. The title is passed as a pointer, null meaning that the setting
        // is off.
        m_pclAktContextMenu = pclGroupContextMenu(*pclItems, fTitle ? &clStrTitle : nullptr);
    }
    return m_pclAktContextMenu.get();
}

void CMenuHandler::vDestroyMenu(CMenu* pclMenu)
{
    if (!pclMenu || pclMenu == m_pclAktContextMenu.get())
        m_pclAktContextMenu.reset();
}

// The order matters: the unsaved-changes check comes before the selection moves, and the menu is
// fetched after it, with null, so that it is built for the entry just selected and cached as the
// current one.
void CMenuHandler::vOnContextMenu(const QPoint& clScreenPoint)
{
    QPoint clMenuPoint = clScreenPoint;
    CTreeViewEntry* pclEntry = m_pclHost->pclGetEntryForContextMenu(clScreenPoint, clMenuPoint);
    if (!pclEntry)
        return;
    if (!m_pclHost->fIsHideable(true)) {
        vRefuse();
        return;
    }
    vClearHint();
    m_pclHost->vSelectEntryForContextMenu(pclEntry);
    CMenu* pclMenu = pclGetContextMenu(nullptr);
    if (!pclMenu) {
        vAlarmBeep();
        return;
    }
    // The popup shows the model as it is now; a chosen command is posted.
    std::unique_ptr<QMenu> pclPopup(pclCreateModelMenu(*pclMenu, QString(), m_pclOwnerWnd, [this](unsigned uiId) { vPostCommand(uiId); }));
    // exec blocks until the popup closes. The chosen command has only been queued by then, and the
    // popup is deleted when this method returns.
    pclPopup->setObjectName(QStringLiteral("ContextMenu"));
    pclPopup->exec(clMenuPoint);
}

// Removes the info text only when it is the handler's own hint, so a message that another part has
// put there survives.
void CMenuHandler::vClearHint()
{
    QString clStrInfo;
    m_pclHost->clGetApplicationInterface().vGetInfoText(clStrInfo);
    if (clStrInfo == m_clStrHint)
        m_pclHost->clGetApplicationInterface().vSetInfoText(QString());
}

void CMenuHandler::vRefuse()
{
    vAlarmBeep();
    m_pclHost->vShowHintLater();
}

// The container answers through the command object itself: it adds the menu's address as the first
// parameter. No parameter means there is no main menu. The caller gets a borrowed pointer and must
// not delete it.
CMenu* CMenuHandler::pclGetApplicationMenu()
{
    CCoCommand clCommand;
    clCommand.m_iCode = 5;
    m_pclHost->vSendContainerCommand(clCommand);
    if (clCommand.m_clVDAryAllPara.GetSize() < 1)
        return nullptr;
    return static_cast<CMenu*>(clCommand.m_clVDAryAllPara.GetAt(0)->pvGetPointer());
}

void CMenuHandler::vUpdateContextMenuInMainMenu(CTreeViewEntry* pclEntry)
{
    vClearHint();
    // Cleared before the early returns below, so even without a main menu the next
    // pclGetContextMenu(nullptr) builds for the new selection.
    m_fContextMenuIsCurrent = false;
    if (m_clStrKontextMenuText.isEmpty()) {
        m_clStrKontextMenuText = QStringLiteral("&Kontext");
        if (m_clStrKontextMenuPos.isEmpty())
            m_clStrKontextMenuPos = m_clStrKontextMenuText;
    }
    bool fHasContextMenu = false;
    CMenuEntryRecord clEntry;
    if (pclEntry && m_pclHost->fGetEntryRecord(pclEntry, clEntry)) {
        // The record is fetched with id -1 only to learn whether this kind of entry offers a menu.
        // The menu it returns is dropped at once; the real one is built when the popup opens.
        if (std::unique_ptr<CDB> pclProbe = m_pclAllPresentations->pclGetRecordById(clEntry.eTableId, -1, nullptr))
            fHasContextMenu = pclProbe->GetContextMenu(true) != nullptr;
    }
    CMenu* pclMainMenu = pclGetApplicationMenu();
    if (!pclMainMenu)
        return;
    CMenu* pclParentVonBearbeitenInHauptMenu = nullptr;
    int iBearbeitenSubMenuPos = -1;
    // The search finds both the position and the menu that directly holds the item, which need not
    // be the top level. The new popup goes back into that same place.
    if (!fFindMenuItemByText(pclMainMenu, cStrWithoutFirstAmpersand(m_clStrKontextMenuPos), pclParentVonBearbeitenInHauptMenu,
                             iBearbeitenSubMenuPos)
        || !pclParentVonBearbeitenInHauptMenu)
        return;
    // The old popup goes with its item.
    pclParentVonBearbeitenInHauptMenu->DeleteMenu(unsigned(iBearbeitenSubMenuPos), MF_BYPOSITION);
    auto pclPopup = std::make_unique<CMenu>();
    // The popup must hold one item to be recognised as unfilled: vOnUpdateCommandUI replaces a
    // lone ID_PLACEHOLDER with the real context menu.
    pclPopup->AppendMenu(MF_STRING, ID_PLACEHOLDER, QString());
    if (!fHasContextMenu)
        pclPopup->EnableMenuItem(ID_PLACEHOLDER, MF_BYCOMMAND | MF_GRAYED);
    // The address is taken before std::move gives the popup to the main menu. The pointer stays
    // valid until the next call deletes the item.
    m_pclContextMenuInMainMenu = pclPopup.get();
    // The next call looks for the item by the text it has just been given.
    m_clStrKontextMenuPos = m_clStrKontextMenuText;
    KESTRUM_CHECK(0 != pclParentVonBearbeitenInHauptMenu->InsertMenu(iBearbeitenSubMenuPos, std::move(pclPopup), m_clStrKontextMenuText));
    CCoCommand clRedraw;
    clRedraw.m_iCode = 6;
    m_pclHost->vSendContainerCommand(clRedraw);
}

void CMenuHandler::vFillContextPopup(CMenu& clPopup)
{
    CMenu* pclSubMenuForThisItem = pclGetContextMenu(nullptr);
    if (!KESTRUM_CHECK(pclSubMenuForThisItem != NULL)) {
        vAlarmBeep();
        return;
    }
    // Copied rather than moved: the cached context menu is still needed afterwards, since
    // vOnUpdateCommandUI compares the popup's items with it.
    vCopyMenu(*pclSubMenuForThisItem, clPopup);
}

// Called once per menu item. It first sets states that depend on settings or registered dialogs,
// then fills the context popup if it is still a placeholder, and finally carries the state of the
// matching context menu item over to the updated one.
void CMenuHandler::vOnUpdateCommandUI(CCmdUI* pclCmdUI)
{
    if (!pclCmdUI || !pclCmdUI->m_pMenu)
        return;
    CMenu& clMenu = *pclCmdUI->m_pMenu;
    const unsigned uiId = pclCmdUI->m_nID;
    CDefaultSettingsAccess& clSettings = m_pclHost->clGetSettings();
    // The host is asked once, at the first item, and the other items of the menu reuse the answer.
    // Items therefore have to be updated starting with index 0.
    if (pclCmdUI->m_nIndex == 0) {
        m_fManagerSaved = m_pclHost->fIsHideable(true);
        if (m_fManagerSaved)
            vClearHint();
    }
    auto vCheck = [&](int iSettingId) {
        clMenu.CheckMenuItem(uiId, MF_BYCOMMAND | (clSettings.dwGetDWord(iSettingId) != 0 ? MF_CHECKED : MF_UNCHECKED));
    };
    switch (uiId) {
    case ID_EXTENDED_VIEW:
        vCheck(s_iSettingExtendedView);
        break;
    case ID_INTERNAL_HELP:
        vCheck(s_iSettingInternalHelp);
        break;
    case ID_CONTEXT_MENU_TITLE:
        vCheck(s_iSettingContextMenuTitle);
        break;
    // Stays greyed in every state; returning here keeps the code at the end from enabling it
    // again.
    case ID_DISABLED_40522:
        clMenu.EnableMenuItem(uiId, MF_BYCOMMAND | MF_GRAYED);
        return;
    case ID_SETTINGS:
    case ID_DATABASE_CHECK:
    case ID_SCRIPTS:
    case ID_INTERNAL_DATABASE:
        // Disabled for as long as its dialog is missing; enabled once it is there.
        if (CMenuDialogs::instance().fLacksDialog(uiId)) {
            clMenu.EnableMenuItem(uiId, MF_BYCOMMAND | MF_GRAYED);
            return;
        }
        clMenu.EnableMenuItem(uiId, MF_BYCOMMAND | MF_ENABLED);
        break;
    case ID_INTERNAL_COLORS:
        if (!pclCmdUI->m_pSubMenu) {
            // Scheme items left from an earlier opening are removed by id before the list is
            // filled again, otherwise each opening would append them once more. A menu with a
            // single item holds none yet.
            if (clMenu.GetMenuItemCount() > 1)
                for (int i = 0; i < pclCmdUI->m_nIndexMax; ++i)
                    clMenu.DeleteMenu(ID_COLOR_SCHEME_FIRST + unsigned(i), MF_BYCOMMAND);
            vFillColorSchemeMenu(clMenu);
        }
        break;
    default:
        break;
    }
    // Once the placeholder is replaced, uiId no longer names an item of this menu. The first item
    // of the popup is then paired with the first item of the context menu by position.
    bool fByPosition = false;
    if (uiId == ID_PLACEHOLDER && clMenu.GetMenuItemCount() == 1) {
        if (m_fManagerSaved) {
            clMenu.DeleteMenu(ID_PLACEHOLDER, MF_BYCOMMAND);
            vFillContextPopup(clMenu);
            fByPosition = true;
        } else {
            clMenu.SetMenuItemText(ID_PLACEHOLDER, MF_BYCOMMAND, QStringLiteral("Änderungen im Manager noch nicht gespeichert."));
            clMenu.EnableMenuItem(ID_PLACEHOLDER, MF_BYCOMMAND | MF_GRAYED);
            m_pclHost->vShowHintLater();
            return;
        }
    }
    // Without a current context menu there is no state to carry over, and the items keep what was
    // set above.
    if (!m_fContextMenuIsCurrent || !m_pclAktContextMenu)
        return;
    const CMenu::CItem* pclFound = nullptr;
    if (fByPosition) {
        pclFound = m_pclAktContextMenu->pclGetItem(0);
    } else {
        pclFound = m_pclAktContextMenu->pclFindCommand(uiId);
    }
    const unsigned uiPosition = fByPosition ? 0u : unsigned(pclCmdUI->m_nIndex);
    const CMenu::CItem* pclUpdated = clMenu.pclGetItem(int(uiPosition));
    if (!pclUpdated)
        return;
    // An item that the context menu does not know is enabled, unless it has neither id nor
    // submenu, as a separator or title line has.
    if (!pclFound) {
        if (pclUpdated->uiId != 0 || pclUpdated->pclSubMenu)
            clMenu.EnableMenuItem(uiPosition, MF_BYPOSITION | MF_ENABLED);
        return;
    }
    // Reached only for items that also stand in the context menu: while the manager has unsaved
    // changes they are greyed below, and the beep and hint tell the user why.
    if (!m_fManagerSaved)
        vRefuse();
    // The title line (id 0) stays disabled.
    const bool fEnable = pclFound->fEnabled && m_fManagerSaved && !(pclUpdated->uiId == 0 && !pclUpdated->pclSubMenu);
    clMenu.EnableMenuItem(uiPosition, MF_BYPOSITION | (fEnable ? MF_ENABLED : MF_GRAYED));
    if (pclFound->fChecked)
        clMenu.CheckMenuItem(uiPosition, MF_BYPOSITION | MF_CHECKED);
}

// Appends one item per scheme file found beside the program, with ids counting up from
// ID_COLOR_SCHEME_FIRST in the same order as m_clStrAryColorSchemes. With A.col, B.col and C.col,
// C gets ID_COLOR_SCHEME_FIRST + 2 and index 2, which is how vExecuteCommand finds the file again.
// List and ids must keep this same order.
void CMenuHandler::vFillColorSchemeMenu(CMenu& clMenu)
{
    const QString clStrCurrent = QFileInfo(m_pclHost->cStrGetCurrentColorFile()).completeBaseName();
    clMenu.CheckMenuItem(ID_INTERNAL_COLORS, MF_BYCOMMAND | MF_UNCHECKED);
    const QDir clProgramFolder = QFileInfo(m_pclHost->cStrGetModulePath()).absoluteDir();
    const QFileInfoList clFiles = clProgramFolder.entryInfoList({QStringLiteral("*.col")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    bool fCurrentListed = false;
    unsigned uiNextId = ID_COLOR_SCHEME_FIRST;
    if (!clFiles.isEmpty()) {
        m_clStrAryColorSchemes.clear();
        for (const QFileInfo& clFile : clFiles) {
            // Only the scheme commands' range can be told apart.
            if (uiNextId > ID_COLOR_SCHEME_LAST)
                break;
            const QString clStrTitle = clFile.completeBaseName();
            const bool fCurrent = clStrTitle.compare(clStrCurrent, Qt::CaseInsensitive) == 0;
            fCurrentListed = fCurrentListed || fCurrent;
            m_clStrAryColorSchemes.append(clStrTitle);
            clMenu.AppendMenu(MF_STRING | (fCurrent ? MF_CHECKED : MF_UNCHECKED), uiNextId++, clStrTitle);
        }
        clMenu.SetMenuItemText(ID_INTERNAL_COLORS, MF_BYCOMMAND, QStringLiteral("internes Farbschema"));
    }
    // One item has been checked in the loop. Otherwise the scheme in use is not among the files: a
    // named one is shown checked but greyed, so it cannot be chosen, and without a name the
    // internal scheme gets the mark.
    if (fCurrentListed)
        return;
    if (!clStrCurrent.isEmpty()) {
        if (uiNextId <= ID_COLOR_SCHEME_LAST)
            clMenu.AppendMenu(MF_STRING | MF_CHECKED | MF_GRAYED, uiNextId, clStrCurrent);
    } else {
        clMenu.CheckMenuItem(ID_INTERNAL_COLORS, MF_BYCOMMAND | MF_CHECKED);
    }
}

void CMenuHandler::vOnMenuCommand(unsigned uiId)
{
    // The pane and its parents repaint before the command runs.
    if (m_pclOwnerWnd)
        m_pclOwnerWnd->window()->update();
    vPostCommand(uiId);
}

void CMenuHandler::vPostCommand(unsigned uiId)
{
    // The queued connection defers the call even within the same thread, so vRunPosted starts from
    // the event loop and not from inside the caller's menu or key handling.
    QMetaObject::invokeMethod(&m_clPostTarget, [this, uiId] { vRunPosted(uiId); }, Qt::QueuedConnection);
}

void CMenuHandler::vRunPosted(unsigned uiId)
{
    // A command posted while another runs (its dialog pumps the queue) waits
    // until that one has ended.
    if (m_fExecuting) {
        m_clUiAryWaiting.append(uiId);
        return;
    }
    // Set for the whole run, including the event loops of the command's dialogs. A CException is
    // reported below and does not leave this method, so the flag is cleared and waiting commands
    // still get their turn.
    m_fExecuting = true;
    try {
        vExecuteCommand(uiId);
    } catch (const CException& clError) {
        CInteraction::instance().iReportException(clError, MB_OK, CInteraction::ReportTitle::Kestrum);
    }
    m_fExecuting = false;
    // Only one waiting command is released, by posting it again. When it ends it releases the
    // next, so two waiting commands do not run nested in each other.
    if (!m_clUiAryWaiting.isEmpty())
        vPostCommand(m_clUiAryWaiting.takeFirst());
}

// Exactly 1 becomes 0; 0 and every other value become 1.
void CMenuHandler::vToggleSetting(int iSettingId)
{
    CDefaultSettingsAccess& clSettings = m_pclHost->clGetSettings();
    clSettings.vSetDWord(iSettingId, clSettings.dwGetDWord(iSettingId) == 1 ? 0 : 1);
}

long CMenuHandler::lNewRecord(unsigned uiId)
{
    CAllPresentationsHandling& clAll = *m_pclAllPresentations;
    CDB* pclRecord = nullptr;
    switch (uiId) {
    case ID_NEW_PRESENTATION:
        pclRecord = clAll.m_clDBPresentationen.get();
        break;
    case ID_NEW_DATAVIEW:
        pclRecord = clAll.m_clDBSourceTable.get();
        break;
    case ID_NEW_RESOURCE:
        pclRecord = clAll.m_clDBResource.get();
        break;
    case ID_NEW_TEMPLATE:
        pclRecord = clAll.m_clDBTemplate.get();
        break;
    default:
        pclRecord = clAll.m_clDBCoding.get();
        break;
    }
    // Without the record object nothing is created and the result is 0.
    return pclRecord ? pclRecord->lNew(m_pclOwnerWnd) : 0;
}

void CMenuHandler::vOpenHelpLink(unsigned uiId)
{
    // A command without a table entry opens nothing; 40530, for example, finds link 4.
    for (const SMenuHelpLink& clLink : s_aclMenuHelpLinks)
        if (clLink.uiId == uiId)
            CDBFileServices::ExecuteVerbForFile(m_pclHost->cStrGetHelpUrl(clLink.iUrl), QStringLiteral("open"));
}

void CMenuHandler::vStartUpdateProgram()
{
    // The update program stands beside the running program; it is started
    // with an argument list and not waited for (it ends this program itself).
    const QString clStrFolder = QFileInfo(m_pclHost->cStrGetModulePath()).absolutePath();
    const QString clStrProgram = QDir(clStrFolder).filePath(QStringLiteral("Update"));
    if (QProcess::startDetached(clStrProgram, {}, clStrFolder))
        return;
    const QFileInfo clProgram(clStrProgram);
    // The start call reports only success or failure, so the cause is worked out afterwards: a
    // missing file gives ENOENT, a file without execute permission EACCES, anything else 0.
    const unsigned long ulCode = !clProgram.exists() ? ENOENT : !clProgram.isExecutable() ? EACCES : 0;
    CKestrumException clError(QStringLiteral("Fehler beim Starten von \"Update.exe\""),
                              std::make_unique<CGetLastErrorException>(nullptr, ulCode));
    clError.vAddPosition(QStringLiteral(__FILE__), __LINE__);
    throw clError;
}

void CMenuHandler::vExecuteCommand(unsigned uiId)
{
    if (uiId >= ID_COLOR_SCHEME_FIRST && uiId <= ID_COLOR_SCHEME_LAST) {
        const int iIndex = int(uiId - ID_COLOR_SCHEME_FIRST);
        // An index beyond the list is ignored, so the greyed item for an unlisted scheme, whose id
        // follows the last file, has no name to load.
        if (iIndex < m_clStrAryColorSchemes.size()) {
            m_pclHost->vLoadColors(m_clStrAryColorSchemes.at(iIndex) + QStringLiteral(".col"));
            m_pclHost->vSendColorsChanged();
        }
        return;
    }
    // A dialog command stands disabled while its dialog is missing; should it come anyway, it does nothing.
    if (CMenuDialogs::instance().fLacksDialog(uiId))
        return;
    // Guarded commands run only when the active manager may be left (the user may save first).
    auto fGuard = [this] { return m_pclHost->fIsHideable(false); };
    switch (uiId) {
    case ID_NEW_PRESENTATION:
    case ID_NEW_DATAVIEW:
    case ID_NEW_RESOURCE:
    case ID_NEW_TEMPLATE:
    case ID_NEW_ACTION:
        if (fGuard())
            lNewRecord(uiId);
        return;
    case ID_IMPORT:
        if (fGuard() && m_pclAllPresentations->m_clDBPresentationen)
            m_pclAllPresentations->m_clDBPresentationen->vImport(static_cast<QObject*>(m_pclOwnerWnd.data()));
        return;
    case ID_SETTINGS:
        if (fGuard())
            vRunSettingSheet();
        return;
    case ID_DATABASE_CHECK:
        if (fGuard())
            vRunDatabaseCheck();
        return;
    case ID_SCRIPTS:
        vRunObjectScriptList();
        return;
    // No guard here: vRunUserDbStructureDlg asks the host itself, and only when the shown object
    // is a data view or an action label.
    case ID_INTERNAL_DATABASE:
        vRunUserDbStructureDlg();
        return;
    case ID_CONSTANTS:
        // pclGetDatabase takes the database from this same record object and yields null without
        // it, hence the check before CDBSystem is built.
        if (fGuard() && m_pclAllPresentations->m_clDBPresentationen) {
            CDBSystem clSystem(pclGetDatabase());
            clSystem.vShow(m_pclOwnerWnd);
        }
        return;
    case ID_ONLINE_UPDATE:
        vStartUpdateProgram();
        return;
    case ID_EXTENDED_VIEW:
    case ID_INTERNAL_HELP:
        if (!fGuard()) {
            vAlarmBeep();
            return;
        }
        vToggleSetting(uiId == ID_EXTENDED_VIEW ? s_iSettingExtendedView : s_iSettingInternalHelp);
        m_pclHost->vRefreshNavigation();
        return;
    case ID_INTERNAL_COLORS:
        m_pclHost->vLoadColors(QString());
        m_pclHost->vSendColorsChanged();
        return;
    case ID_CONTEXT_MENU_TITLE:
        vToggleSetting(s_iSettingContextMenuTitle);
        // The title is part of the cached context menu, so the cache has to be declared stale for
        // the new setting to show.
        vUpdateContextMenuInMainMenu(m_pclHost->pclGetCurrentEntry());
        return;
    default:
        break;
    }
    if (uiId == ID_HOMEPAGE || (uiId >= ID_FAQ && uiId <= ID_DOWNLOAD_RESOURCES)) {
        vOpenHelpLink(uiId);
        return;
    }
    // Whatever was not handled above belongs to the context menu and goes to the record that built
    // it. Without such a record the command has no effect.
    if (m_pclAktRecord) {
        // The command keeps its record while it runs: a menu built meanwhile
        // (its dialog may change the selection) makes a record of its own.
        std::unique_ptr<CDB> pclRecord = std::move(m_pclAktRecord);
        pclRecord->DoContextMenuFunction(int(uiId), m_pclOwnerWnd);
        // The command may have changed the record, so the next request builds the menu anew. The
        // record is put back only if no other one took its place meanwhile.
        m_fContextMenuIsCurrent = false;
        if (!m_pclAktRecord)
            m_pclAktRecord = std::move(pclRecord);
    }
}

bool CMenuHandler::fOnKeyDown(QKeyEvent* pclEvent)
{
    // Remembered so that fOnKeyUp can tell whether the key was also pressed here.
    m_iLastKeyDown = pclEvent->key();
    // Shift+Tab arrives as Backtab.
    const bool fTab = pclEvent->key() == Qt::Key_Tab || pclEvent->key() == Qt::Key_Backtab;
    if (fTab && !(pclEvent->modifiers() & Qt::AltModifier)) {
        m_pclHost->vCycleFocus(3);
        return true;
    }
    if (pclEvent->key() == Qt::Key_Control) {
        CCoCommand clFocus;
        clFocus.m_iCode = 30;
        clFocus.m_clVDAryAllPara.iAddPointer(m_pclHost->pvGetTreeWindow());
        m_pclHost->vSendContainerCommand(clFocus);
    }
    return false;
}

bool CMenuHandler::fOnKeyUp(QKeyEvent* pclEvent)
{
    if (pclEvent->key() == Qt::Key_Tab || pclEvent->key() == Qt::Key_Backtab) {
        CCoCommand clFocus;
        clFocus.m_iCode = 30;
        clFocus.m_clVDAryAllPara.iAddPointer(m_pclHost->pvGetTreeWindow());
        m_pclHost->vSendContainerCommand(clFocus);
        return false;
    }
    unsigned uiCommand = 0;
    // A command needs the press and the release of the same key while the tree has the focus, so a
    // release that follows a press elsewhere does nothing. For Ctrl+C this means C must be
    // released first: releasing Ctrl first clears m_iLastKeyDown, and the later release of C no
    // longer matches.
    if (m_pclHost->fTreeHasFocus() && pclEvent->key() == m_iLastKeyDown)
        uiCommand = uiGetCommandForKey(pclEvent);
    m_iLastKeyDown = 0;
    if (uiCommand == 0)
        return false;
    CMenu* pclMenu = pclGetContextMenu(nullptr);
    if (!pclMenu) {
        vAlarmBeep();
        return true;
    }
    // ID_ENTER is no menu command but stands for the list that uiGetCommandForKey has just filled.
    // Every command of it that the menu holds enabled is posted, in list order.
    if (uiCommand == ID_ENTER) {
        // Iterates over a copy, because uiGetCommandForKey clears the member and the calls in the
        // loop are virtual.
        const QList<unsigned> clEnterCommands = m_clUiAryEnterCommands;
        for (const unsigned uiEnter : clEnterCommands)
            vExecuteIfPresent(uiEnter, pclMenu);
    } else {
        vExecuteIfPresent(uiCommand, pclMenu);
    }
    return true;
}

unsigned CMenuHandler::uiGetCommandForKey(QKeyEvent* pclEvent)
{
    // Emptied on every call, so the list is filled only after a plain Return or Enter.
    m_clUiAryEnterCommands.clear();
    if (pclEvent->isAutoRepeat())
        return 0;
    const bool fCtrl = pclEvent->modifiers() & Qt::ControlModifier;
    const bool fShift = pclEvent->modifiers() & Qt::ShiftModifier;
    const int iKey = pclEvent->key();
    // Ctrl and Shift together match none of the branches and give no command. Insert depends on
    // the modifier: with Ctrl it copies, with Shift it pastes, alone it asks for ID_INSERT_3.
    if (fCtrl && !fShift) {
        if (iKey == Qt::Key_Insert || iKey == Qt::Key_C)
            return ID_COPY;
        if (iKey == Qt::Key_V)
            return ID_PASTE;
    } else if (fShift && !fCtrl) {
        if (iKey == Qt::Key_Insert)
            return ID_PASTE;
    } else if (!fShift && !fCtrl) {
        if (iKey == Qt::Key_Return || iKey == Qt::Key_Enter) {
            m_clUiAryEnterCommands = {ID_OPEN_LAST, ID_OPEN_LAST - 1, ID_OPEN_FIRST};
            return ID_ENTER;
        }
        if (iKey == Qt::Key_Insert)
            return ID_INSERT_3;
        if (iKey == Qt::Key_Delete)
            return ID_DELETE_3;
    }
    return 0;
}

void CMenuHandler::vExecuteIfPresent(unsigned uiId, CMenu* pclMenu)
{
    CMenu* pclFoundMenu = nullptr;
    int iPosition = -1;
    // Tries the command and then its fall-backs until the menu holds one. The first one found
    // decides: if it is disabled, the user hears a beep and no simpler command is tried.
    while (!fFindMenuItemById(pclMenu, uiId, pclFoundMenu, iPosition) || !pclFoundMenu) {
        if (!pclMenu)
            return;
        uiId = uiMenuFallback(uiId);
        if (uiId == 0)
            return;
    }
    const CMenu::CItem* pclItem = pclFoundMenu->pclGetItem(iPosition);
    if (!pclItem->fEnabled || !m_pclHost->fIsHideable(true)) {
        vAlarmBeep();
        return;
    }
    // uiId may by now be a fall-back, so the command posted is the one the menu really holds.
    vPostCommand(uiId);
}

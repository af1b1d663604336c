/*
 * Connects the navigation pane with the CMenuHandler held as a member. Calls from the pane are
 * passed down to that handler, which in turn asks its questions through the private
 * CMenuHandlerHost side of the same object. The answers come from the tree, the pane, the manager
 * container or the application side. The constructor supplies the last two, while tree and pane
 * arrive with vInit, so until then questions about the tree get null, false or empty answers and
 * posts to the pane are dropped.
 */
#include "Applikationen/Kestrum/Applikation/MenuHandler/CNavigationMenuHandler.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CEntryCaption.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationCommand.h"
#include "Controls/Tintkit/TintkitColors.h"

// Neither argument is owned: the reference and the raw pointer are kept as they are, so both
// objects must outlive this handler.
CNavigationMenuHandler::CNavigationMenuHandler(CMenuApplicationSide& clApplication, CManagerContainer* pclManagerContainer)
    : m_clApplication(clApplication), m_pclManagerContainer(pclManagerContainer)
{
}

void CNavigationMenuHandler::vInit(CTrCtrlNavigation* pclTree, CNavigationManagerSide*,
                                   CAllPresentationsHandling* pclPresentations, CKestromNav* pclPane)
{
    // Both are held as QPointer, which turns null when the widget is destroyed; this is why the
    // methods below test them at every use and not just once here.
    m_pclTree = pclTree;
    m_pclPane = pclPane;
    m_clMenuHandler.vInit(this, pclPresentations, pclPane);
}

void CNavigationMenuHandler::vOnContextMenu(QWidget*, const QPoint& clPoint)
{
    m_clMenuHandler.vOnContextMenu(clPoint);
}

void CNavigationMenuHandler::vOnUpdateCommandUI(void* pclCmdUI)
{
    // The interface carries the pointer untyped and the cast checks nothing, so the pane must pass
    // a CCmdUI here.
    m_clMenuHandler.vOnUpdateCommandUI(static_cast<CCmdUI*>(pclCmdUI));
}

void CNavigationMenuHandler::vUpdateContextMenuInMainMenu(CTreeViewEntry* pclEntry)
{
    m_clMenuHandler.vUpdateContextMenuInMainMenu(pclEntry);
}

CTreeViewEntry* CNavigationMenuHandler::pclGetCurrentEntry()
{
    return m_pclTree ? m_pclTree->pclGetCurrentEntry() : nullptr;
}

bool CNavigationMenuHandler::fGetEntryRecord(CTreeViewEntry* pclEntry, CMenuEntryRecord& clRecordOut)
{
    // Without an entry the caller's record is left as it was, so it may be read only after a true
    // result.
    if (!pclEntry)
        return false;
    clRecordOut.eTableId = static_cast<En_DbDataType>(pclEntry->m_lTableId);
    clRecordOut.lId = pclEntry->m_lRecordId;
    // Add appends, so a record that is used a second time would otherwise keep the ids of the
    // entry before.
    clRecordOut.clIds.RemoveAll();
    for (const std::uint32_t dwId : pclEntry->m_clDwAryIds)
        clRecordOut.clIds.Add(long(dwId));
    // An entry without a record stands for a folder of objects (all
    // templates, the templates of a group).
    clRecordOut.fFolder = pclEntry->m_lRecordId == 0;
    // Jump items to the managers belong to the entries a node handler made.
    clRecordOut.fEntryOfNodeHandler = pclEntry->m_pclOwner != nullptr;
    // The parent entry is that of the tree's current item.
    clRecordOut.clParentRef = CDBObjectRef();
    // The reference stays empty when no item is selected or when no entry is found for the parent
    // of the selected one.
    if (m_pclTree) {
        HTREEITEM hCurrent = m_pclTree->hGetSelectedItem();
        const CTreeViewEntry* pclParent = hCurrent ? m_pclTree->pclFindEntry(m_pclTree->hGetParentItem(hCurrent)) : nullptr;
        if (pclParent)
            clRecordOut.clParentRef = CDBObjectRef(static_cast<En_DbDataType>(pclParent->m_lTableId), pclParent->m_lRecordId);
    }
    return true;
}

bool CNavigationMenuHandler::fTreeHasFocus()
{
    return m_pclTree && m_pclTree->hasFocus();
}

QTreeWidgetItem* CNavigationMenuHandler::pclItemOf(const CTreeViewEntry* pclEntry)
{
    if (!m_pclTree || !pclEntry)
        return nullptr;
    // The lookup used here leads from item to entry, so the way back is a walk over all items.
    // Entries are compared by address: a different entry object for the same record does not
    // match.
    for (HTREEITEM hItem : m_pclTree->clGetDescendants(nullptr))
        if (m_pclTree->pclFindEntry(hItem) == pclEntry)
            return hItem;
    return nullptr;
}

CTreeViewEntry* CNavigationMenuHandler::pclGetEntryForContextMenu(const QPoint& clScreenPoint, QPoint& clMenuPointOut)
{
    if (!m_pclTree)
        return nullptr;
    QWidget* pclViewport = m_pclTree->viewport();
    HTREEITEM hItem = nullptr;
    // The two cases treat the out point differently. Here it is set only if there is a current
    // item, while a mouse click hands its own point back even when it hit nothing. Callers should
    // therefore go by the returned entry and not by the point.
    if (clScreenPoint == QPoint(-1, -1)) {
        // From the keyboard: the menu stands at the centre of the current item.
        hItem = m_pclTree->hGetSelectedItem();
        // Item rectangles are in viewport coordinates, so the viewport and not the tree widget has
        // to do the mapping; a header or frame would shift the menu otherwise.
        if (hItem)
            clMenuPointOut = pclViewport->mapToGlobal(m_pclTree->visualItemRect(hItem).center());
    } else {
        // Only a click on an item's picture or text counts, not the space beside it.
        const QPoint clLocal = pclViewport->mapFromGlobal(clScreenPoint);
        hItem = m_pclTree->itemAt(clLocal);
        if (hItem && !m_pclTree->visualItemRect(hItem).contains(clLocal))
            hItem = nullptr;
        clMenuPointOut = clScreenPoint;
    }
    return hItem ? m_pclTree->pclFindEntry(hItem) : nullptr;
}

void CNavigationMenuHandler::vSelectEntryForContextMenu(CTreeViewEntry* pclEntry)
{
    // An entry that no item carries leaves the selection unchanged. A hit also proves that the
    // tree exists, since pclItemOf gives null without one.
    if (HTREEITEM hItem = pclItemOf(pclEntry))
        m_pclTree->fSelectItem(hItem);
}

void* CNavigationMenuHandler::pvGetTreeWindow()
{
    return m_pclTree.data();
}

bool CNavigationMenuHandler::fIsHideable(bool fSilent)
{
    // With no container there is no manager that could object, so leaving is allowed.
    return !m_pclManagerContainer || m_pclManagerContainer->fIsHideable(fSilent, nullptr, nullptr);
}

QString CNavigationMenuHandler::clStrGetCaptionText(CTreeViewEntry* pclEntry, const QString& clStrRecordName)
{
    if (!m_pclManagerContainer)
        return QString();
    return m_pclManagerContainer->clStrGetCapitionText(CEntryCaption::ADD_TYPE | CEntryCaption::ADD_ITEM_TEXT, pclEntry,
                                                       &clStrRecordName);
}

void CNavigationMenuHandler::vSendColorsChanged()
{
    if (m_pclManagerContainer)
        m_pclManagerContainer->vSendColorsChanged();
}

void CNavigationMenuHandler::vRefreshNavigation()
{
    if (m_pclPane)
        m_pclPane->vPost(CKestromNav::WM_NAV_REFRESH);
}

void CNavigationMenuHandler::vShowHintLater()
{
    if (m_pclPane)
        m_pclPane->vPost(CKestromNav::WM_NAV_HINTTIMER);
}

QString CNavigationMenuHandler::cStrGetCurrentColorFile()
{
    QString clStrName;
    ::vGetAktColFileName(&clStrName);
    return clStrName;
}

// The global function of the same name does the loading. Without the leading :: the call would
// find this member again and recurse without end.
void CNavigationMenuHandler::vLoadColors(const QString& clStrFileName)
{
    ::vLoadColors(clStrFileName);
}

CDBObjectRef CNavigationMenuHandler::clGetShownObject()
{
    // Without a container the answer is the same empty reference that stands for no object.
    if (!m_pclManagerContainer)
        return CDBObjectRef();
    const CTreeViewEntry& clEntry = m_pclManagerContainer->clGetAktEntry();
    return CDBObjectRef(static_cast<En_DbDataType>(clEntry.m_lTableId), clEntry.m_lRecordId);
}

void CNavigationMenuHandler::vUpdateServerFields()
{
    if (!m_pclManagerContainer)
        return;
    m_pclManagerContainer->vUpdateModemField();
    m_pclManagerContainer->vUpdateRoutingField();
}

void CNavigationMenuHandler::vNotifyCurrentManager()
{
    if (m_pclManagerContainer)
        m_pclManagerContainer->vNotifyManager(nullptr, true, nullptr);
}

void CNavigationMenuHandler::vAnnounceSelection()
{
    if (!m_pclPane)
        return;
    // The announcement takes the pane's own command path instead of going to the manager
    // container, so it works without a container but not without a pane.
    CNavigationCommand clAnnounce;
    clAnnounce.m_iCommand = 6;
    m_pclPane->vNavigationCommand(clAnnounce);
}

void CNavigationMenuHandler::vHideCurrentManagerInPlace()
{
    if (!m_pclManagerContainer)
        return;
    // The hide has to come first: show() afterwards makes the window visible again whatever the
    // hide did to it, while in the other order the hide would have the last word.
    m_pclManagerContainer->vHideCurrent();
    // The view stays on screen behind the dialog.
    if (CManagerInfo* pclCurrent = m_pclManagerContainer->pclGetCurrentManager(); pclCurrent && pclCurrent->m_pCWnd)
        pclCurrent->m_pCWnd->show();
}

void CNavigationMenuHandler::vShowCurrentManager()
{
    // A current manager was shown, so the host's no-manager text is hidden
    // already; one that never loaded has no view to show.
    CManagerInfo* pclCurrent = m_pclManagerContainer ? m_pclManagerContainer->pclGetCurrentManager() : nullptr;
    // A current manager can only have come from the container, so this test also covers the
    // container pointer used in the call below.
    if (pclCurrent && pclCurrent->m_pcI_Interface && pclCurrent->m_pCWnd)
        m_pclManagerContainer->vShowManager(pclCurrent, 1);
}

// When the managers follow the tree's selection: a change away from the
// entry they show first asks the shown manager; while the user moves with
// the arrow keys they follow only after a delay (setting 9), and moving back
// to their entry before it ends tells them nothing new.
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"

#include "Applikationen/Kestrum/Applikation/Registry/CSettingsInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationManagerSide.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationMenuSide.h"
#include "Applikationen/Kestrum/Applikation/TreeView/NavigationClock.h"

long CKestromNav::lGetKeySelectDelay()
{
    return m_clServices.pclSettings ? static_cast<long>(m_clServices.pclSettings->dwReadDWord(RNI_TreeWaitTimeForKeySelect))
                                    : 300;
}

bool CKestromNav::fManagersMayLeave(CTreeViewEntry* pclNextEntry)
{
    return !m_clServices.pclManagerSide || m_clServices.pclManagerSide->fIsHideable(false, pclNextEntry);
}

bool CKestromNav::fOnSelChanging(HTREEITEM hOld, HTREEITEM hNew)
{
    m_fIgnoreSelChange = false;
    if (hOld == hNew)
        return true;
    if (m_fBulkOperation) {
        m_hPendingItem = hNew;
        return true;
    }
    m_clTree.m_hNewItem = hNew;
    bool fAllow = true;
    bool fAsk = true;
    if (m_clTree.m_fKeySelect) {
        m_clTree.m_fKeySelect = false;
        const qint64 iEnd = m_clTree.m_dwKeyTime + lGetKeySelectDelay();
        const qint64 iNow = NavigationClock::iNowMs();
        if (iNow < iEnd) {
            fAsk = false;
            if (m_clTree.m_hActiveItem) {
                if (!fManagersMayLeave(m_clTree.pclFindEntry(hNew)) || m_clTree.m_hNewItem == HTREEITEM_DELETED)
                    fAllow = false;
                else
                    m_clTree.m_hActiveItem = nullptr;
            }
            if (fAllow && iEnd - iNow > 5) {
                m_hPendingItem = hNew;
                m_uiSelectTimer.start(static_cast<int>(iEnd - iNow));
                m_fIgnoreSelChange = true;
            }
        }
        // A key that comes after the delay is a change like any other: the
        // shown manager is asked before it is left.
    }
    if (fAsk && m_clTree.m_hActiveItem) {
        if (!fManagersMayLeave(m_clTree.pclFindEntry(hNew)) || m_clTree.m_hNewItem == HTREEITEM_DELETED)
            fAllow = false;
        else
            m_clTree.m_hActiveItem = nullptr;
    }
    m_clTree.m_hNewItem = nullptr;
    return fAllow;
}

void CKestromNav::vOnSelChanged()
{
    // The tree also moves its selection by itself when the selected item is
    // deleted: during a bulk operation that item waits like any other.
    if (m_fBulkOperation) {
        m_hPendingItem = m_clTree.hGetSelectedItem();
        return;
    }
    if (m_fIgnoreSelChange)
        return;
    m_clTree.m_hActiveItem = m_clTree.hGetSelectedItem();
    vNotifySelection();
    m_clTree.setFocus();
}

void CKestromNav::vOnSelectTimer()
{
    m_uiSelectTimer.stop();
    fSelectPendingItem();
}

bool CKestromNav::fSelectPendingItem()
{
    m_fBulkOperation = false;
    if (!m_hPendingItem)
        return false;
    m_fIgnoreSelChange = false;
    HTREEITEM hPending = m_hPendingItem;
    m_hPendingItem = nullptr;
    // An item deleted while its selection waited is not selected.
    if (!m_clTree.pclFindEntry(hPending))
        return false;
    if (hPending == m_hNotifiedItem) {
        // Back on the entry the managers show: it is theirs again, so that
        // leaving it asks them once more.
        m_clTree.m_hActiveItem = hPending;
        return true;
    }
    m_clTree.fSelectItem(hPending);
    m_clTree.m_hActiveItem = hPending;
    m_clTree.scrollToItem(hPending);
    vNotifySelection();
    m_clTree.setFocus();
    return true;
}

void CKestromNav::vNotifySelection()
{
    HTREEITEM hSelected = m_clTree.hGetSelectedItem();
    if (!m_clTree.m_fTreeReady || !hSelected)
        return;
    m_hNotifiedItem = hSelected;
    m_fSelectedEntryChanged = true;
    CTreeViewEntry* pclEntry = m_clTree.pclFindEntry(hSelected);
    if (m_clServices.pclManagerSide)
        m_clServices.pclManagerSide->vSelectEntry(pclEntry, 0);
    if (m_clServices.pclMenuSide)
        m_clServices.pclMenuSide->vUpdateContextMenuInMainMenu(pclEntry);
}

void CKestromNav::vOnItemCollapsing(HTREEITEM hItem, bool* pfAllow)
{
    if (!m_clTree.fIsSelectionBelow(hItem))
        return;
    if (!fManagersMayLeave(nullptr)) {
        *pfAllow = false;
        return;
    }
    m_clTree.m_hActiveItem = nullptr;
    // The selection may not stay hidden: it moves to the collapsed item,
    // whose entry the managers then show.
    m_clTree.fSelectItem(hItem);
}

// The navigation tree's part of the stored state: which items are expanded
// and which is selected, recognised again by caption, level by level.
#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"
#include "Applikationen/Kestrum/Applikation/TreeView/TreeStateEntry.h"

#include "Platform/System/CCodePage.h"

// Walks depth first. An item neither selected nor expanded is skipped with its whole subtree, so a
// selection beneath a collapsed parent is not recorded. The raw entries appended to the list pass
// to the caller.
void CTrCtrlNavigation::vCollectTreeState(QList<TreeStateEntry*>& clList, HTREEITEM hParent, std::uint16_t uiLevel)
{
    for (HTREEITEM hItem : clGetChildren(hParent)) {
        const bool fSelected = hItem == currentItem();
        // An item can keep its expanded flag without having children, hence the count check.
        const bool fExpanded = hItem->isExpanded() && hItem->childCount() > 0;
        if (!fSelected && !fExpanded)
            continue;
        auto pclEntry = std::make_unique<TreeStateEntry>();
        pclEntry->level = uiLevel;
        pclEntry->fSelected = fSelected ? 1 : 0;
        pclEntry->text = CCodePage::baToAnsi(hItem->text(0));
        if (fExpanded) {
            pclEntry->fExpanded = 1;
            vCollectTreeState(pclEntry->children, hItem, static_cast<std::uint16_t>(uiLevel + 1));
        }
        clList.append(pclEntry.release());
    }
}

// Selects nothing itself: it returns the item to select, or null when no stored selection matches.
HTREEITEM CTrCtrlNavigation::hApplyTreeState(const QList<TreeStateEntry*>& clList, HTREEITEM hParent)
{
    HTREEITEM hResult = nullptr;
    const QList<HTREEITEM> clItems = clGetChildren(hParent);
    QList<QByteArray> clTexts;
    clTexts.reserve(clItems.size());
    for (HTREEITEM hItem : clItems)
        clTexts.append(CCodePage::baToAnsi(hItem->text(0)));
    for (const TreeStateEntry* pclEntry : clList) {
        // The scan goes on after a match, so siblings sharing a caption all receive the entry's
        // state; with two matches for a selected entry, the second is returned.
        for (qsizetype i = 0; i < clItems.size(); ++i) {
            if (clTexts[i] != pclEntry->text)
                continue;
            HTREEITEM hItem = clItems[i];
            if (pclEntry->fExpanded) {
                vSetItemImages(hItem, 2);
                // Must precede the recursion, which reads the children at once, while lazy ones
                // appear only on expansion.
                vExpandItem(hItem, true);
                if (HTREEITEM hBelow = hApplyTreeState(pclEntry->children, hItem))
                    hResult = hBelow;
            }
            if (pclEntry->fSelected)
                hResult = hItem;
        }
    }
    return hResult;
}

/*
 * Searches a menu tree by one recursive walk that gets its test as a function, so the searches by
 * id and by text differ only in that test. A true result ends the walk on every level at once,
 * which is also how a missing menu or unreadable item stops it.
 */
#include "Applikationen/Kestrum/Applikation/MenuHandler/MenuSearch.h"

#include "BasicTools/CMenu.h"

#include <functional>

namespace {

using FMatches = std::function<bool(CMenu&, int)>;

bool fFindMenuItem(CMenu* pclMenu, const FMatches& fnMatches, CMenu*& pclFoundMenu, int& iFoundPosition)
{
    auto fNone = [&] {
        pclFoundMenu = nullptr;
        iFoundPosition = -1;
        return true;
    };
    if (!pclMenu)
        return fNone();
    for (int i = pclMenu->GetMenuItemCount() - 1; i >= 0; --i) {
        const CMenu::CItem* pclItem = pclMenu->pclGetItem(i);
        if (!pclItem)
            return fNone();
        if (fnMatches(*pclMenu, i)) {
            pclFoundMenu = pclMenu;
            iFoundPosition = i;
            return true;
        }
        // A popup is tested itself before its own items are, so a popup whose text matches wins
        // over an equal text inside it.
        if (pclItem->pclSubMenu && fFindMenuItem(pclItem->pclSubMenu.get(), fnMatches, pclFoundMenu, iFoundPosition))
            return true;
    }
    return false;
}

} // namespace

bool fFindMenuItemById(CMenu* pclMenu, unsigned uiId, CMenu*& pclFoundMenu, int& iFoundPosition)
{
    return fFindMenuItem(
        pclMenu,
        [uiId](CMenu& clMenu, int i) {
            const CMenu::CItem* pclItem = clMenu.pclGetItem(i);
            // Separators and popups are left out, so a search for 0 or -1 does not stop at them.
            return !pclItem->fSeparator && !pclItem->pclSubMenu && pclItem->uiId == uiId;
        },
        pclFoundMenu, iFoundPosition);
}

bool fFindMenuItemByText(CMenu* pclMenu, const QString& clStrText, CMenu*& pclFoundMenu, int& iFoundPosition)
{
    return fFindMenuItem(
        pclMenu,
        [&clStrText](CMenu& clMenu, int i) {
            QString clStrItemText;
            iGetMenuString(clMenu, static_cast<unsigned>(i), clStrItemText, MF_BYPOSITION);
            // Only the item's side is stripped, so the caller's text must come without its first
            // ampersand already. "Suchen && &Ersetzen" is compared as "Suchen & &Ersetzen".
            return cStrWithoutFirstAmpersand(clStrItemText) == clStrText;
        },
        pclFoundMenu, iFoundPosition);
}

QString cStrWithoutFirstAmpersand(QString clStrText)
{
    const qsizetype iAmpersand = clStrText.indexOf(u'&');
    if (iAmpersand >= 0)
        clStrText.remove(iAmpersand, 1);
    return clStrText;
}

int iGetMenuString(CMenu& clMenu, unsigned uiItem, QString& clStrText, unsigned uiFlags)
{
    const CMenu::CItem* pclItem = (uiFlags & MF_BYPOSITION) ? clMenu.pclGetItem(static_cast<int>(uiItem)) : clMenu.pclFindCommand(uiItem);
    // A missing item and a separator both count as length 0, and the caller's string is then
    // emptied, not left as it was.
    const int iLength = pclItem && !pclItem->fSeparator ? static_cast<int>(pclItem->clStrText.size()) : 0;
    clStrText = iLength > 0 ? pclItem->clStrText : QString();
    return iLength;
}

/*
 * Keeps a menu as a tree in which each menu owns its items and an item may own a sub-menu. Changes
 * first look up an item, either by command id, depth first through the sub-menus, or by position
 * in this menu alone, and then alter it in place. Pointers to items point into the vector, so
 * adding or deleting items makes them invalid.
 */
#include "BasicTools/CMenu.h"

#include <algorithm>
#include <cstddef>

bool CMenu::AppendMenu(unsigned uiFlags, unsigned uiId, const QString& clStrText)
{
    CItem clItem;
    // A separator ignores id, text and the other flags and keeps the defaults of CItem.
    if (uiFlags & MF_SEPARATOR) {
        clItem.fSeparator = true;
    } else {
        clItem.uiId = uiId;
        clItem.clStrText = clStrText;
        // MF_ENABLED is 0 and cannot be tested, so an item is enabled when neither of the two
        // other bits is set.
        clItem.fEnabled = !(uiFlags & (MF_GRAYED | MF_DISABLED));
        clItem.fChecked = (uiFlags & MF_CHECKED) != 0;
    }
    m_aclItems.push_back(std::move(clItem));
    return true;
}

bool CMenu::AppendMenu(std::unique_ptr<CMenu> pclSubMenu, const QString& clStrText)
{
    CItem clItem;
    clItem.clStrText = clStrText;
    // The item keeps id 0; from here on the pointer alone marks it as a sub-menu.
    clItem.pclSubMenu = std::move(pclSubMenu);
    m_aclItems.push_back(std::move(clItem));
    return true;
}

CMenu::CItem* CMenu::pclFindCommand(unsigned uiId)
{
    for (CItem& clItem : m_aclItems) {
        // A sub-menu item is searched inside but never matched itself, so its title can only be
        // reached by position.
        if (clItem.pclSubMenu) {
            if (CItem* pclFound = clItem.pclSubMenu->pclFindCommand(uiId))
                return pclFound;
        } else if (!clItem.fSeparator && clItem.uiId == uiId) {
            return &clItem;
        }
    }
    return nullptr;
}

CMenu::CItem* CMenu::pclFind(unsigned uiIdOrPosition, unsigned uiFlags)
{
    // MF_BYCOMMAND is 0, so the missing MF_BYPOSITION bit selects the search by id.
    if (!(uiFlags & MF_BYPOSITION))
        return pclFindCommand(uiIdOrPosition);
    return uiIdOrPosition < m_aclItems.size() ? &m_aclItems[uiIdOrPosition] : nullptr;
}

int CMenu::EnableMenuItem(unsigned uiIdOrPosition, unsigned uiFlags)
{
    CItem* pclItem = pclFind(uiIdOrPosition, uiFlags);
    if (!pclItem)
        return -1;
    // Only one flag is kept, so an item switched off with MF_DISABLED is also reported as
    // MF_GRAYED.
    const int iPrevious = pclItem->fEnabled ? MF_ENABLED : MF_GRAYED;
    pclItem->fEnabled = !(uiFlags & (MF_GRAYED | MF_DISABLED));
    return iPrevious;
}

int CMenu::CheckMenuItem(unsigned uiIdOrPosition, unsigned uiFlags)
{
    CItem* pclItem = pclFind(uiIdOrPosition, uiFlags);
    if (!pclItem)
        return -1;
    const int iPrevious = pclItem->fChecked ? MF_CHECKED : MF_UNCHECKED;
    pclItem->fChecked = (uiFlags & MF_CHECKED) != 0;
    return iPrevious;
}

int CMenu::GetMenuItemID(int iPosition) const
{
    const CItem* pclItem = pclGetItem(iPosition);
    // A separator passes this test and returns its id 0.
    if (!pclItem || pclItem->pclSubMenu)
        return -1;
    return static_cast<int>(pclItem->uiId);
}

CMenu* CMenu::GetSubMenu(int iPosition) const
{
    const CItem* pclItem = pclGetItem(iPosition);
    return pclItem ? pclItem->pclSubMenu.get() : nullptr;
}

const CMenu::CItem* CMenu::pclGetItem(int iPosition) const
{
    if (iPosition < 0 || iPosition >= GetMenuItemCount())
        return nullptr;
    return &m_aclItems[static_cast<size_t>(iPosition)];
}

bool CMenu::DeleteMenu(unsigned uiIdOrPosition, unsigned uiFlags)
{
    if (uiFlags & MF_BYPOSITION) {
        if (uiIdOrPosition >= m_aclItems.size())
            return false;
        // Erasing the item destroys its sub-menu too, as the item owns it.
        m_aclItems.erase(m_aclItems.begin() + static_cast<std::ptrdiff_t>(uiIdOrPosition));
        return true;
    }
    for (auto it = m_aclItems.begin(); it != m_aclItems.end(); ++it) {
        if (it->pclSubMenu) {
            if (it->pclSubMenu->DeleteMenu(uiIdOrPosition, uiFlags))
                return true;
        } else if (!it->fSeparator && it->uiId == uiIdOrPosition) {
            // The iterator is invalid after erase, so the loop must end here.
            m_aclItems.erase(it);
            return true;
        }
    }
    return false;
}

bool CMenu::InsertMenu(int iPosition, std::unique_ptr<CMenu> pclSubMenu, const QString& clStrText)
{
    CItem clItem;
    clItem.clStrText = clStrText;
    clItem.pclSubMenu = std::move(pclSubMenu);
    // With three items, position 9 becomes 3, the end, and -1 becomes 0.
    const auto uiAt = static_cast<size_t>(std::clamp(iPosition, 0, GetMenuItemCount()));
    m_aclItems.insert(m_aclItems.begin() + static_cast<std::ptrdiff_t>(uiAt), std::move(clItem));
    return true;
}

bool CMenu::SetMenuItemText(unsigned uiIdOrPosition, unsigned uiFlags, const QString& clStrText)
{
    CItem* pclItem = pclFind(uiIdOrPosition, uiFlags);
    if (!pclItem)
        return false;
    pclItem->clStrText = clStrText;
    return true;
}

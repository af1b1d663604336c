// The menu model of the core: context menus are built here as items (command
// id, text, enabled, checked, status prompt, sub-menu) and the user-interface library turns
// them into real menus. The flags and member names are the ones the record
// classes' menu code uses.
#pragma once

#include <QString>

#include <memory>
#include <vector>

enum : unsigned {
    MF_STRING = 0x0,
    MF_ENABLED = 0x0,
    MF_UNCHECKED = 0x0,
    MF_BYCOMMAND = 0x0,
    MF_GRAYED = 0x1,
    MF_DISABLED = 0x2,
    MF_CHECKED = 0x8,
    MF_POPUP = 0x10,
    MF_BYPOSITION = 0x400,
    MF_SEPARATOR = 0x800
};

class CMenu {
public:
    struct CItem {
        unsigned uiId = 0;            // command id; 0 for separators and sub-menus
        QString clStrText;
        bool fEnabled = true;
        bool fChecked = false;
        bool fSeparator = false;
        // Shown in the status bar while the item is highlighted; may be empty.
        QString clStrPrompt;
        std::unique_ptr<CMenu> pclSubMenu;
    };

    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // A command item (MF_STRING, with MF_GRAYED/MF_DISABLED and MF_CHECKED) or
    // a separator (MF_SEPARATOR). True, as appending cannot fail here.
    bool AppendMenu(unsigned uiFlags, unsigned uiId = 0, const QString& clStrText = QString());
    // A sub-menu item; the menu takes the sub-menu.
    bool AppendMenu(std::unique_ptr<CMenu> pclSubMenu, const QString& clStrText);

    // MF_BYCOMMAND (searched through the sub-menus) or MF_BYPOSITION, with
    // MF_GRAYED/MF_DISABLED or MF_ENABLED. The previous state (MF_GRAYED or
    // MF_ENABLED), -1 when there is no such item.
    int EnableMenuItem(unsigned uiIdOrPosition, unsigned uiFlags);
    // MF_CHECKED or MF_UNCHECKED; the previous state, -1 when there is no such item.
    int CheckMenuItem(unsigned uiIdOrPosition, unsigned uiFlags);
    // Removes the item (MF_BYCOMMAND: the first one found, sub-menus
    // searched; MF_BYPOSITION), a sub-menu with it; false when absent.
    bool DeleteMenu(unsigned uiIdOrPosition, unsigned uiFlags);
    // A sub-menu item at the position (appended beyond the end).
    bool InsertMenu(int iPosition, std::unique_ptr<CMenu> pclSubMenu, const QString& clStrText);
    // The item's text; false when there is no such item.
    bool SetMenuItemText(unsigned uiIdOrPosition, unsigned uiFlags, const QString& clStrText);

    int GetMenuItemCount() const { return static_cast<int>(m_aclItems.size()); }
    // The command id at the position; -1 for a sub-menu or a position outside the menu.
    int GetMenuItemID(int iPosition) const;
    // The sub-menu at the position; null when the item has none.
    CMenu* GetSubMenu(int iPosition) const;
    // The item at the position (null outside the menu).
    const CItem* pclGetItem(int iPosition) const;
    // The item with the command id, in this menu or its sub-menus; null when absent.
    CItem* pclFindCommand(unsigned uiId);

private:
    CItem* pclFind(unsigned uiIdOrPosition, unsigned uiFlags);

    std::vector<CItem> m_aclItems;
};

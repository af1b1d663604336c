// The context menu of a navigation entry as the user sees it, made from the
// flat menu its record object offers: the ids sorted in descending order,
// grouped by their ranges with separators between groups, the captioned
// groups ("&Datei", "S&kripte", "Ge&he zu") in sub-menus when a higher group
// precedes them, scripts numbered in the order of the script list, and the
// key of each shortcut slot shown behind its command.
#pragma once

#include <QString>

#include <array>
#include <memory>

class CMenu;

// Command ids of the context menus and the main menu.
enum : unsigned {
    ID_GROUP_GOTO = 40142,
    ID_GROUP_SCRIPTS = 40193,
    ID_GROUP_FILE = 40244,
    ID_GROUP_LAST = 40448,
    ID_SCRIPT_FIRST = 40194,
    ID_SCRIPT_LAST = 40242,
    ID_DELETE_1 = 40341,
    ID_DELETE_2 = 40342,
    ID_DELETE_3 = 40437,
    ID_INSERT_1 = 40392,
    ID_INSERT_2 = 40393,
    ID_INSERT_3 = 40493,
    ID_PASTE = 40491,
    ID_COPY = 40492,
    ID_OPEN_FIRST = 40444,
    ID_OPEN_LAST = 40446,
    ID_ENTER = 40499,
    ID_PLACEHOLDER = 40500,
    ID_CONTEXT_LAST = 40500
};

struct SContextMenuShortcuts {
    enum ESlot { Delete, Insert, Paste, Copy, Open, Count };
    std::array<unsigned, Count> auiCommands{};
};

// The group an id belongs to by the ranges; 0 outside them.
unsigned uiGetMenuGroup(unsigned uiId);
// A deep copy of every item of the source appended to the target.
void vCopyMenu(const CMenu& clSource, CMenu& clTarget);
// The grouped menu; with a title, a disabled title line (id 0) and a separator
// stand first. The slots say which command got each shortcut.
std::unique_ptr<CMenu> pclGroupContextMenu(CMenu& clRecordMenu, const QString* pclStrTitle,
                                           SContextMenuShortcuts* pclShortcuts = nullptr);

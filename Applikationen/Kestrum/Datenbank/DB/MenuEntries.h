// The context menus of the record classes written as tables: runs of command
// items with their texts appended in one call, and items greyed by their ids.
#pragma once

#include "BasicTools/CMenu.h"
#include "Exception/CheckReport.h"

#include <initializer_list>

struct CMenuEntry {
    unsigned uiId;
    const char* pszText;   // UTF-8
};

inline void vAppendMenuEntries(CMenu& clMenu, std::initializer_list<CMenuEntry> aclEntries)
{
    for (const CMenuEntry& clEntry : aclEntries)
        KESTRUM_CHECK(clMenu.AppendMenu(MF_STRING, clEntry.uiId, QString::fromUtf8(clEntry.pszText)));
}

inline void vGrayMenuEntries(CMenu& clMenu, std::initializer_list<unsigned> auiIds)
{
    for (const unsigned uiId : auiIds)
        clMenu.EnableMenuItem(uiId, MF_BYCOMMAND | MF_GRAYED);
}

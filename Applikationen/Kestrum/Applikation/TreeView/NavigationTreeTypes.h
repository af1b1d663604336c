// The handle and value types the navigation tree shares with the node-handler
// plug-ins. An item handle is opaque to a plug-in; the fixed insert positions
// and the root are handles no item ever has.
#pragma once

#include <QList>
#include <QMap>

#include <cstdint>

class QTreeWidgetItem;

using HTREEITEM = QTreeWidgetItem*;
using DWordArray = QList<std::uint32_t>;
// For each offered manager, the entry's type codes that it serves.
using ManagerTypeMap = QMap<std::uint32_t, DWordArray>;

namespace NavigationTreeHandles {
inline HTREEITEM hFixed(std::uintptr_t uiValue) { return reinterpret_cast<HTREEITEM>(uiValue); }
} // namespace NavigationTreeHandles

// The top level as a parent.
inline const HTREEITEM TVI_ROOT = NavigationTreeHandles::hFixed(~std::uintptr_t(0xFFFF));
// Insert positions: first, last, or alphabetically by caption.
inline const HTREEITEM TVI_FIRST = NavigationTreeHandles::hFixed(~std::uintptr_t(0xFFFE));
inline const HTREEITEM TVI_LAST = NavigationTreeHandles::hFixed(~std::uintptr_t(0xFFFD));
inline const HTREEITEM TVI_SORT = NavigationTreeHandles::hFixed(~std::uintptr_t(0xFFFC));
// The value of the item a selection change heads for once it was deleted.
inline const HTREEITEM HTREEITEM_DELETED = NavigationTreeHandles::hFixed(~std::uintptr_t(0));

// Type codes the tree itself gives meaning to.
enum : std::uint32_t { NAV_TYPE_CONFIGURATION = 1, NAV_TYPE_HELP = 4 };

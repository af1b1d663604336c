// A node handler that fills an item's children only when the user first
// opens it. The item shows an expander until then.
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/NavigationTreeTypes.h"

class CTreeCtrlNavigationInterface;

class CLazyChildrenSource {
public:
    // Inserts the children of the item; called once, on its first expansion.
    virtual void vFillChildren(CTreeCtrlNavigationInterface& clTree, HTREEITEM hItem) = 0;

protected:
    ~CLazyChildrenSource() = default;
};

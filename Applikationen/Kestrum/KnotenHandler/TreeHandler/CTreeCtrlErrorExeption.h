// The error a tree handler throws when the navigation tree refuses to insert
// an entry: its message names the entry and where in the tree it was to go.
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/NavigationTreeTypes.h"
#include "Exception/CPellmoorException.h"

class CTreeCtrlNavigationInterface;

class CTreeCtrlErrorExeption : public CPellmoorException {
public:
    CTreeCtrlErrorExeption(const QString& clStrEntry, CTreeCtrlNavigationInterface& clTree, HTREEITEM hParentItem);
    BORVANE_EXCEPTION_CLASS(CTreeCtrlErrorExeption)
};

// Finding an item in a menu tree by its command id or by its text, and
// reading an item's text. Both searches go from the last item to the first,
// depth-first, so of two equal items the one nearest the end of the tree wins.
#pragma once

#include <QString>

class CMenu;

// True with the menu and position of the item. A missing menu, or an item
// that cannot be read, also gives true, with no menu and -1: callers test the
// out menu. False when the tree has no such item; the out values stay.
bool fFindMenuItemById(CMenu* pclMenu, unsigned uiId, CMenu*& pclFoundMenu, int& iFoundPosition);
// The same by text: the item's first "&" is dropped (later ones stay), then
// the text must be equal, letter case included.
bool fFindMenuItemByText(CMenu* pclMenu, const QString& clStrText, CMenu*& pclFoundMenu, int& iFoundPosition);
// The text as the text search compares an item's text.
QString cStrWithoutFirstAmpersand(QString clStrText);
// The item's text (MF_BYPOSITION or MF_BYCOMMAND); its length, 0 for none.
int iGetMenuString(CMenu& clMenu, unsigned uiItem, QString& clStrText, unsigned uiFlags);

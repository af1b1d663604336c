// Turns a menu model into a QMenu. Before a menu shows, each of its items may
// have its state brought up to date in the model (the update record below),
// and the menu is filled anew from the model, so enabled, checked and text
// states are the model's at that moment; an item's prompt is its status tip,
// which a main window shows in its status bar. A chosen command is queued: it runs
// after the menu has closed, never inside the menu loop. An item with id 0
// that is not a separator is a title line: shown bold and disabled.
#pragma once

#include <functional>

class CMenu;
class QAction;
class QMenu;
class QObject;
class QString;
class QWidget;

// One item of a menu about to show: its id, its position, the menu that holds
// it and, for a sub-menu item, the sub-menu; the number of items.
struct CCmdUI {
    unsigned m_nID = 0;
    int m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    int m_nIndexMax = 0;
};

using FnMenuCommand = std::function<void(unsigned)>;
using FnMenuUpdate = std::function<void(CCmdUI&)>;
// Runs after each filling of one menu: for items a menu adds beside its model.
using FnMenuFilled = std::function<void(QMenu&)>;

// A popup over the model (which must outlive it); its sub-menus are filled
// the same way when they show.
QMenu* pclCreateModelMenu(CMenu& clModel, const QString& clStrTitle, QWidget* pclParent, const FnMenuCommand& fnCommand,
                          const FnMenuUpdate& fnUpdate = {}, const FnMenuFilled& fnFilled = {});
// Fills the menu from the model now, without update records.
void vFillFromModel(QMenu& clTarget, CMenu& clModel, const FnMenuCommand& fnCommand, const FnMenuUpdate& fnUpdate = {});
// One command item; the command is queued when triggered.
QAction* pclCreateCommandAction(QObject* pclParent, unsigned uiId, const QString& clStrText, bool fEnabled, bool fChecked,
                                const FnMenuCommand& fnCommand);
// The update records of the model's items, in order; the model may change
// (items removed or added) while they run.
void vUpdateModel(CMenu& clModel, const FnMenuUpdate& fnUpdate);

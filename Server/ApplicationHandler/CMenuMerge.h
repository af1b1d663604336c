// The main menu: the application's menu model with the container's "Datei"
// and "Hilfe" merged in, turned into the main window's menu bar. The
// application's model stays as it came; the merge happens in the bar. Every
// command of the bar goes to one handler, queued, after the menu has closed.
#pragma once

#include "UiTools/CMenuAdapter.h"

#include <QString>

#include <memory>

class CMenu;
class QMenuBar;

// Commands of the container's own menu and keys (F1 is ID_HELP, F6 and
// Shift+F6 the next and the previous pane).
enum : unsigned {
    ID_APP_EXIT = 57665,
    ID_VIEW_STATUS_BAR = 59393,
    ID_HELP_GENERAL = 32805,
    ID_HELP = 57670,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_APP_ABOUT = 2221
};

// The container's menu: "&Datei" with "&Beenden"; "&Ansicht" with
// "&Statuszeile"; "&Hilfe" with "&Allgemeine Hilfe...", a separator and
// "&Über Pellmoor...".
std::unique_ptr<CMenu> pclCreateContainerMenu();

// The position of the top-level item whose text, without its "&" markers,
// is the text; -1 when there is none.
int iFindMenuItemByText(const CMenu& clMenu, const QString& clStrText);

// Fills the bar anew. The application's "Datei" gets a separator and
// "&Beenden" at its end, its "Hilfe" "&Allgemeine Hilfe..." before the item
// 57670; where the application has no such popup, the container's is put
// first ("Datei") or last ("Hilfe"). Without an application menu the bar
// holds the container's whole menu. Before one of the application's popups
// (or, without them, the container's) shows, each of its items gets its
// update record (fnUpdate).
void vBuildMainMenu(QMenuBar& clBar, CMenu* pclApplicationMenu, CMenu& clContainerMenu, const FnMenuCommand& fnCommand,
                    const FnMenuUpdate& fnUpdate = {});

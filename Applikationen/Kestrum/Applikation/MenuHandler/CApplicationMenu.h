// The application's main menu (handed to the container, which merges its own
// "Datei" and "Hilfe" into it): "&Datei", "&Kontext" (a grayed placeholder
// until the menu handler puts the context popup there), "&Ansicht",
// "&Extras" and "&Hilfe".
#pragma once

#include <memory>

class CMenu;

// Commands of the application's main menu.
enum : unsigned {
    ID_NEW_PRESENTATION = 40501,
    ID_NEW_DATAVIEW = 40502,
    ID_NEW_RESOURCE = 40503,
    ID_NEW_TEMPLATE = 40504,
    ID_NEW_ACTION = 40505,
    ID_SETTINGS = 40506,
    ID_IMPORT = 40507,
    ID_DATABASE_CHECK = 40509,
    ID_SCRIPTS = 40510,
    ID_INTERNAL_DATABASE = 40511,
    ID_CONSTANTS = 40512,
    ID_HOMEPAGE = 40515,
    ID_ONLINE_UPDATE = 40517,
    ID_EXTENDED_VIEW = 40518,
    ID_INTERNAL_COLORS = 40519,
    ID_INTERNAL_HELP = 40521,
    ID_DISABLED_40522 = 40522,
    ID_FAQ = 40527,
    ID_DOWNLOAD_RESOURCES = 40535,
    ID_CONTEXT_MENU_TITLE = 40536,
    ID_COLOR_SCHEME_FIRST = 40700,
    ID_COLOR_SCHEME_LAST = 40730,
    ID_ABOUT = 2221,
    ID_KONTEXT_PLACEHOLDER = 65535
};

// The commands whose dialog is not registered (CMenuDialogs) stand disabled.
std::unique_ptr<CMenu> pclCreateApplicationMenu();

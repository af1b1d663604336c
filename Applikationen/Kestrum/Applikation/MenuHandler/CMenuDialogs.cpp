// The table of the main menu's dialogs.
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"

bool CMenuDialogs::fLacksDialog(unsigned uiCommandId) const
{
    switch (uiCommandId) {
    case ID_SETTINGS:
        return !fnSettingSheet;
    case ID_DATABASE_CHECK:
        return !fnShowDbauditDlg;
    case ID_SCRIPTS:
        return !fnObjectScriptListDlg;
    case ID_INTERNAL_DATABASE:
        return !fnShowUserDbStructureDlg;
    case ID_ABOUT:
        return !fnAboutDlg;
    default:
        return false;
    }
}

CMenuDialogs& CMenuDialogs::instance()
{
    // It goes with the application library, and with it what was registered.
    static CMenuDialogs s_clMenuDialogs;
    return s_clMenuDialogs;
}

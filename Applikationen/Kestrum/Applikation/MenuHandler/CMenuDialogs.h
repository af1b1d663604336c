// The dialogs of the main menu that other parts of the program bring along:
// the settings sheet "Grundeinstellungen", the consistency check of the
// database, the list of object scripts, the structure of the internal user
// database and the about box. Whoever provides one registers it here, at
// start-up, before the container asks for the main menu (application command
// 4): the menu handler and the navigation pane know only these calls. While a
// dialog is missing its command stands disabled in the menu and does nothing.
// A library loaded by name is registered by the code that resolves its export.
#pragma once

#include <QString>

#include <functional>

class CApplikationInterface;
class CDaoDatabase;
class QWidget;

// What the settings sheet's result says the user changed.
enum : unsigned {
    // The folders and their contents moved: every server kind needs its port again.
    SETTINGS_CHANGED_FOLDERS = 0x0F00,
    // The data views must be generated anew.
    SETTINGS_CHANGED_DATA_VIEWS = 0x1000,
    // The same, but only while the record limit (setting 4) is on.
    SETTINGS_CHANGED_RECORD_LIMIT = 0x2000
};

class CMenuDialogs {
public:
    // Modal over the parent; the change bits above (0: nothing changed).
    std::function<unsigned(QWidget* pclParent, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface)>
        fnSettingSheet;
    // With an empty path the check's dialog runs modally, with a path the
    // check runs at once; then three options. True when the database changed.
    std::function<bool(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface, const QString& clStrPath,
                       bool fOption1, bool fOption2, bool fOption3)>
        fnShowDbauditDlg;
    // Modal over the parent; true on OK (the scripts may have changed).
    std::function<bool(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface, QWidget* pclParent)>
        fnObjectScriptListDlg;
    // Modal; true when the structure of the internal user database changed.
    std::function<bool(CDaoDatabase* pclDatabase)> fnShowUserDbStructureDlg;
    // Modal over the parent.
    std::function<void(CApplikationInterface* pclApplikationInterface, CDaoDatabase* pclDatabase, QWidget* pclParent)> fnAboutDlg;

    // True for a command of one of these dialogs (40506, 40509, 40510, 40511
    // and the about box's 2221) while its dialog is not registered.
    bool fLacksDialog(unsigned uiCommandId) const;

    // The program's one table.
    static CMenuDialogs& instance();
};

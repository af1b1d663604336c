// The application's main menu.
#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "BasicTools/CMenu.h"

#include <initializer_list>
#include <utility>

namespace {

using SApplicationMenuItem = std::pair<unsigned, const char*>;

// Items of one popup; id 0 is a separator.
std::unique_ptr<CMenu> pclApplicationPopup(std::initializer_list<SApplicationMenuItem> aclItems)
{
    // The caller owns the finished popup and passes it on by moving it into a parent menu.
    auto pclMenu = std::make_unique<CMenu>();
    // Because id 0 selects a separator, no command in these lists may have that id. The texts are
    // read as UTF-8, which the umlauts need.
    for (const SApplicationMenuItem& clItem : aclItems)
        pclMenu->AppendMenu(clItem.first ? MF_STRING : MF_SEPARATOR, clItem.first, QString::fromUtf8(clItem.second));
    return pclMenu;
}

} // namespace

// Builds the menu from the inside out: each popup is filled first and then moved into its parent,
// which leaves the local pointer empty. The items carry their ids as plain numbers, while the
// lookups at the end use the enumerators of the header, so a changed id must be changed in both
// places.
std::unique_ptr<CMenu> pclCreateApplicationMenu()
{
    auto pclMenu = std::make_unique<CMenu>();

    auto pclFile = std::make_unique<CMenu>();
    pclFile->AppendMenu(pclApplicationPopup({{40501, "&Präsentation..."},
                                              {40502, "&Datensicht..."},
                                              {40503, "&Ressource..."},
                                              {40504, "&Vorlage..."},
                                              {40505, "&Aktion..."}}),
                        QStringLiteral("&Neu"));
    pclFile->AppendMenu(MF_STRING, 40507, QStringLiteral("&Import..."));
    pclFile->AppendMenu(MF_SEPARATOR);
    pclFile->AppendMenu(MF_STRING, 40506, QStringLiteral("&Grundeinstellungen..."));
    // pclFile is null after this move, so further items of the popup must be appended before it.
    pclMenu->AppendMenu(std::move(pclFile), QStringLiteral("&Datei"));

    auto pclContext = std::make_unique<CMenu>();
    // This grayed item without text is all the popup holds at first. Its id, 65535, differs from
    // every other id used in this menu.
    pclContext->AppendMenu(MF_STRING | MF_GRAYED, ID_KONTEXT_PLACEHOLDER, QString());
    pclMenu->AppendMenu(std::move(pclContext), QStringLiteral("&Kontext"));

    // The separator at the end of the list divides these commands from the colour scheme popup,
    // which is appended next and so must come after it.
    auto pclView = pclApplicationPopup({{40518, "erweiterte &Ansicht"},
                                        {40521, "interne &Hilfe"},
                                        {40536, "&Kontextmenü-Titel"},
                                        {59393, "&Statuszeile"},
                                        {0, ""}});
    // The popup starts with the internal scheme alone; this function appends nothing from the
    // range that begins at ID_COLOR_SCHEME_FIRST.
    pclView->AppendMenu(pclApplicationPopup({{40519, "&internes Farbschema"}}), QStringLiteral("&Farbschema"));
    pclMenu->AppendMenu(std::move(pclView), QStringLiteral("&Ansicht"));

    pclMenu->AppendMenu(pclApplicationPopup({{40510, "&Skripte..."},
                                             {40511, "&Interne Datenbank..."},
                                             {40512, "&Konstanten..."},
                                             {0, ""},
                                             {40509, "&Datenbankprüfung..."},
                                             {0, ""},
                                             {40517, "&Online-Update"}}),
                        QStringLiteral("&Extras"));

    // As in the view menu, the closing separator stands before the two popups appended below.
    auto pclInternet = pclApplicationPopup({{40515, "&Homepage"}, {0, ""}});
    pclInternet->AppendMenu(pclApplicationPopup({{40532, "&Präsentationen"}, {40533, "&Aktionen"}, {40534, "&Vorlagen"}, {40535, "&Ressourcen"}}),
                            QStringLiteral("Telluvo! - &Downloads"));
    // A doubled ampersand shows as a single one, so the third text reads "Tips & Tricks" with its
    // mnemonic on the i.
    pclInternet->AppendMenu(pclApplicationPopup({{40527, "&FAQ"}, {40528, "&Tutorials"}, {40529, "T&ips && Tricks"}, {40531, "&Shows"}, {40530, "&Forum"}}),
                            QStringLiteral("Telluvo! - Erweiterte &Infos"));
    auto pclHelp = std::make_unique<CMenu>();
    pclHelp->AppendMenu(std::move(pclInternet), QStringLiteral("Borvane im &Internet"));
    pclHelp->AppendMenu(MF_SEPARATOR);
    pclHelp->AppendMenu(MF_STRING, 57670, QStringLiteral("Hilfe zum aktiven &Manager..."));
    pclHelp->AppendMenu(MF_SEPARATOR);
    pclHelp->AppendMenu(MF_STRING, ID_ABOUT, QStringLiteral("&Über Telluvo!..."));
    pclMenu->AppendMenu(std::move(pclHelp), QStringLiteral("&Hilfe"));

    // The result is used without a null test, so the item with id 40509 must already be in the
    // menu. It sits in the "&Extras" popup, which has to be attached before this lookup from the
    // top menu.
    pclMenu->pclFindCommand(ID_DATABASE_CHECK)->clStrPrompt =
        QStringLiteral("Prüft alle Einträge der Datenbank auf fehlerhafte Verknüpfungen");

    // The about box's item keeps this state: its updates stay with the container.
    for (const unsigned uiId : {ID_SETTINGS, ID_DATABASE_CHECK, ID_SCRIPTS, ID_INTERNAL_DATABASE, ID_ABOUT})
        if (CMenuDialogs::instance().fLacksDialog(uiId))
            pclMenu->EnableMenuItem(uiId, MF_BYCOMMAND | MF_GRAYED);
    return pclMenu;
}

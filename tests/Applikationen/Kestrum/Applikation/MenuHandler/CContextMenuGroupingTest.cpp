// The grouped context menu: ids sorted once each in descending order, groups
// flat or in sub-menus, scripts numbered in the order of their ids (the
// script list's), the shortcut keys shown.
#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CContextMenuGrouping.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuIdSortStruktur.h"

#include "BasicTools/CMenu.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// "id text" per item, "-" for a separator, "caption{...}" for a sub-menu, "!" before a grayed item.
QString cStrRenderGroupedMenu(const CMenu& clMenu)
{
    QStringList clStrAryItems;
    for (int i = 0; i < clMenu.GetMenuItemCount(); ++i) {
        const CMenu::CItem& clItem = *clMenu.pclGetItem(i);
        if (clItem.fSeparator)
            clStrAryItems << QStringLiteral("-");
        else if (clItem.pclSubMenu)
            clStrAryItems << clItem.clStrText + u'{' + cStrRenderGroupedMenu(*clItem.pclSubMenu) + u'}';
        else
            clStrAryItems << (clItem.fEnabled ? QString() : QStringLiteral("!")) + QString::number(clItem.uiId) + u' ' + clItem.clStrText;
    }
    return clStrAryItems.join(u'|');
}

std::unique_ptr<CMenu> pclRecordMenuOf(const std::vector<std::pair<unsigned, const char*>>& aclItems)
{
    auto pclMenu = std::make_unique<CMenu>();
    for (const auto& [uiId, pszText] : aclItems)
        pclMenu->AppendMenu(uiId ? MF_STRING : MF_SEPARATOR, uiId, QString::fromUtf8(pszText));
    return pclMenu;
}

} // namespace

TEST(CMenuIdSortStrukturTest, EveryIdOnceInDescendingSignedOrder)
{
    const struct {
        std::vector<unsigned> auiIds;
        QList<std::uint32_t> clExpected;
    } aclCases[] = {
        {{40250, 40100, 40400, 40300, 40200}, {40400, 40300, 40250, 40200, 40100}},
        {{5, 1, 3, 2, 4}, {5, 4, 3, 2, 1}},
        {{40400, 40400, 40100, 40400}, {40400, 40100}},
        {{}, {}},
    };
    for (const auto& clCase : aclCases) {
        CMenu clMenu;
        for (const unsigned uiId : clCase.auiIds)
            clMenu.AppendMenu(MF_STRING, uiId, QStringLiteral("x"));
        CMenuIdSortStruktur clSort;
        EXPECT_EQ(clSort.clGetSortedMenuIds(clMenu), clCase.clExpected);
    }
    // Separators give 0, sub-menus -1 (below every id): each enters once.
    CMenu clMixed;
    clMixed.AppendMenu(MF_SEPARATOR);
    clMixed.AppendMenu(MF_STRING, 40300, QStringLiteral("a"));
    clMixed.AppendMenu(std::make_unique<CMenu>(), QStringLiteral("sub"));
    clMixed.AppendMenu(MF_SEPARATOR);
    clMixed.AppendMenu(std::make_unique<CMenu>(), QStringLiteral("sub2"));
    CMenuIdSortStruktur clSort;
    EXPECT_EQ(clSort.clGetSortedMenuIds(clMixed), QList<std::uint32_t>({40300, 0, 0xFFFFFFFFu}));
}

TEST(ContextMenuGroupingTest, GroupsStandFlatOrInSubMenusByTheirOrder)
{
    const struct {
        const char* pszCase;
        std::vector<std::pair<unsigned, const char*>> aclItems;
        const char* pszExpected;
    } aclCases[] = {
        {"only Datei items stand flat", {{40250, "A"}, {40251, "B"}}, "40251 B|40250 A"},
        {"Datei after a higher group is a sub-menu", {{40250, "A"}, {40400, "X"}, {40251, "B"}},
         "40400 X|-|&Datei{40251 B|40250 A}"},
        {"a single script after another group stands flat, numbered", {{40400, "X"}, {40200, "Skript"}}, "40400 X|-|40200 &1. Skript"},
        {"three scripts in their sub-menu, a text with & kept", {{40400, "X"}, {40200, "a"}, {40201, "b"}, {40202, "&c"}},
         "40400 X|-|S&kripte{40200 &1. a|40201 &2. b|40202 &c}"},
        {"scripts as the first group stand flat from 1, in the order of their ids", {{40200, "a"}, {40201, "b"}}, "40200 &1. a|40201 &2. b"},
        {"a single jump keeps its sub-menu", {{40400, "X"}, {40150, "G"}}, "40400 X|-|Ge&he zu{40150 G}"},
        {"a duplicate id appears once", {{40400, "X"}, {40400, "Y"}}, "40400 X"},
        {"separators of the record menu are dropped", {{40400, "X"}, {0, ""}, {40401, "Y"}}, "40401 Y|40400 X"},
        {"delete goes to the highest present", {{40341, "a"}, {40342, "b"}}, "40342 b\tEntf.|40341 a"},
        {"insert alone", {{40392, "i"}}, "40392 i\tEinf."},
        {"a text with a tab is left alone", {{40437, "Weg\tX"}}, "40437 Weg\tX"},
        {"open goes to the lowest present", {{40444, "o1"}, {40446, "o3"}}, "40446 o3|40444 o1\tEingabe"},
        {"copy and paste", {{40491, "p"}, {40492, "c"}}, "40492 c\tStrg+C|40491 p\tStrg+V"},
    };
    for (const auto& clCase : aclCases) {
        const std::unique_ptr<CMenu> pclRecordMenu = pclRecordMenuOf(clCase.aclItems);
        const std::unique_ptr<CMenu> pclGrouped = pclGroupContextMenu(*pclRecordMenu, nullptr);
        EXPECT_EQ(cStrRenderGroupedMenu(*pclGrouped), QString::fromUtf8(clCase.pszExpected)) << clCase.pszCase;
    }
}

TEST(ContextMenuGroupingTest, ATitleStandsFirstAndStatesAreKept)
{
    CMenu clRecordMenu;
    clRecordMenu.AppendMenu(MF_STRING | MF_GRAYED, 40400, QStringLiteral("X"));
    clRecordMenu.AppendMenu(MF_STRING | MF_CHECKED, 40401, QStringLiteral("Y"));
    const QString clStrTitle = QStringLiteral("Vorlage: Start");
    SContextMenuShortcuts clSlots;
    const std::unique_ptr<CMenu> pclGrouped = pclGroupContextMenu(clRecordMenu, &clStrTitle, &clSlots);
    EXPECT_EQ(cStrRenderGroupedMenu(*pclGrouped), QStringLiteral("!0 Vorlage: Start|-|40401 Y|!40400 X"));
    EXPECT_TRUE(pclGrouped->pclFindCommand(40401)->fChecked);
    EXPECT_EQ(clSlots.auiCommands, (std::array<unsigned, SContextMenuShortcuts::Count>{}));
}

TEST(ApplicationMenuTest, ThePopupsStandInOrderWithTheGrayedKontextPlaceholder)
{
    const std::unique_ptr<CMenu> pclMenu = pclCreateApplicationMenu();
    QStringList clStrAryPopups;
    for (int i = 0; i < pclMenu->GetMenuItemCount(); ++i)
        clStrAryPopups << pclMenu->pclGetItem(i)->clStrText;
    EXPECT_EQ(clStrAryPopups, QStringList({"&Datei", "&Kontext", "&Ansicht", "&Extras", "&Hilfe"}));
    const CMenu::CItem* pclPlaceholder = pclMenu->GetSubMenu(1)->pclGetItem(0);
    EXPECT_EQ(pclPlaceholder->uiId, 65535u);
    EXPECT_FALSE(pclPlaceholder->fEnabled);
    // Every command id once, sub-menus searched.
    for (const unsigned uiId : {40501u, 40505u, 40507u, 40506u, 40518u, 40519u, 40536u, 59393u, 40509u, 40517u, 40515u, 40535u, 40530u, 57670u, 2221u})
        EXPECT_NE(pclMenu->pclFindCommand(uiId), nullptr) << uiId;
    EXPECT_EQ(pclMenu->pclFindCommand(40529)->clStrText, QStringLiteral("T&ips && Tricks"));
}

/*
 * Checks a menu kept as plain data, with the calls and flags of the Windows menu functions. Items
 * are addressed by position or by command number; a search by command also goes into sub-menus,
 * while a position counts only in the menu itself. Changes of state answer the state before, or -1
 * if there is no such item, and the other changes answer whether they succeeded.
 */
#include "BasicTools/CMenu.h"

#include <gtest/gtest.h>

TEST(CMenu, ItemsKeepIdTextAndStateAndCommandsAreFoundInSubMenus)
{
    CMenu clMenu;
    clMenu.AppendMenu(MF_STRING, 40437, QStringLiteral("&Löschen..."));
    clMenu.AppendMenu(MF_SEPARATOR);
    // The menu takes over ownership with std::move, so pclSub is empty afterwards and the sub-menu
    // is reached through GetSubMenu or pclFindCommand.
    auto pclSub = std::make_unique<CMenu>();
    pclSub->AppendMenu(MF_STRING | MF_GRAYED | MF_CHECKED, 40187, QStringLiteral("&Entwurf"));
    clMenu.AppendMenu(std::move(pclSub), QStringLiteral("&Gehe zu"));

    ASSERT_EQ(clMenu.GetMenuItemCount(), 3);
    EXPECT_EQ(clMenu.GetMenuItemID(0), 40437);
    EXPECT_EQ(clMenu.GetMenuItemID(1), 0) << "a separator";
    EXPECT_EQ(clMenu.GetMenuItemID(2), -1) << "a sub-menu";
    EXPECT_EQ(clMenu.GetMenuItemID(3), -1);
    EXPECT_TRUE(clMenu.pclGetItem(1)->fSeparator);
    ASSERT_NE(clMenu.GetSubMenu(2), nullptr);
    EXPECT_EQ(clMenu.GetSubMenu(0), nullptr);

    const CMenu::CItem* pclDesign = clMenu.pclFindCommand(40187);
    ASSERT_NE(pclDesign, nullptr);
    EXPECT_EQ(pclDesign->clStrText, QStringLiteral("&Entwurf"));
    EXPECT_FALSE(pclDesign->fEnabled);
    EXPECT_TRUE(pclDesign->fChecked);
    EXPECT_EQ(clMenu.pclFindCommand(1), nullptr);
}

TEST(CMenu, EnableAndCheckByCommandOrPositionAnswerThePreviousState)
{
    CMenu clMenu;
    clMenu.AppendMenu(MF_STRING, 40493, QStringLiteral("&Neu..."));
    clMenu.AppendMenu(MF_STRING, 40496, QStringLiteral("&Exportieren..."));

    EXPECT_EQ(clMenu.EnableMenuItem(40496, MF_BYCOMMAND | MF_GRAYED), int(MF_ENABLED));
    EXPECT_FALSE(clMenu.pclGetItem(1)->fEnabled);
    EXPECT_EQ(clMenu.EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED), int(MF_GRAYED));
    EXPECT_TRUE(clMenu.pclGetItem(1)->fEnabled);
    EXPECT_EQ(clMenu.CheckMenuItem(0, MF_BYPOSITION | MF_CHECKED), int(MF_UNCHECKED));
    // Without MF_BYPOSITION the number is taken as a command. The answer MF_CHECKED comes from the
    // call before, which reached the same item by its position.
    EXPECT_EQ(clMenu.CheckMenuItem(40493, MF_UNCHECKED), int(MF_CHECKED));
    EXPECT_EQ(clMenu.EnableMenuItem(99999, MF_GRAYED), -1);
    EXPECT_EQ(clMenu.CheckMenuItem(5, MF_BYPOSITION | MF_CHECKED), -1);
}

TEST(CMenu, ItemsAreDeletedInsertedAndRenamedByCommandOrPosition)
{
    CMenu clMenu;
    clMenu.AppendMenu(MF_STRING, 40500, QString());
    auto pclSub = std::make_unique<CMenu>();
    pclSub->AppendMenu(MF_STRING, 40700, QStringLiteral("Schema"));
    clMenu.AppendMenu(std::move(pclSub), QStringLiteral("&Farbschema"));

    EXPECT_TRUE(clMenu.SetMenuItemText(40700, MF_BYCOMMAND, QStringLiteral("Blau")));
    EXPECT_EQ(clMenu.pclFindCommand(40700)->clStrText, QStringLiteral("Blau"));
    // Only the entry inside the sub-menu goes; the sub-menu stays as an empty item, so position 1
    // is still valid below.
    EXPECT_TRUE(clMenu.DeleteMenu(40700, MF_BYCOMMAND)) << "found in the sub-menu";
    EXPECT_EQ(clMenu.GetSubMenu(1)->GetMenuItemCount(), 0);
    EXPECT_FALSE(clMenu.DeleteMenu(40700, MF_BYCOMMAND));
    EXPECT_TRUE(clMenu.DeleteMenu(1, MF_BYPOSITION));
    // One item is left, so position 1 now lies behind the end.
    EXPECT_FALSE(clMenu.DeleteMenu(1, MF_BYPOSITION));
    EXPECT_FALSE(clMenu.SetMenuItemText(3, MF_BYPOSITION, QStringLiteral("x")));

    EXPECT_TRUE(clMenu.InsertMenu(0, std::make_unique<CMenu>(), QStringLiteral("&Kontext")));
    // A position behind the end appends: 99 puts the sub-menu at position 2.
    EXPECT_TRUE(clMenu.InsertMenu(99, std::make_unique<CMenu>(), QStringLiteral("&Ende")));
    ASSERT_EQ(clMenu.GetMenuItemCount(), 3);
    EXPECT_EQ(clMenu.pclGetItem(0)->clStrText, QStringLiteral("&Kontext"));
    EXPECT_EQ(clMenu.GetMenuItemID(1), 40500);
    EXPECT_EQ(clMenu.pclGetItem(2)->clStrText, QStringLiteral("&Ende"));
}

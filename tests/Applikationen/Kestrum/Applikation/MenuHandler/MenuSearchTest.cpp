/*
 * Checks the menu searches by command and by text, and the reading of an item's text, on one small
 * nested menu. Both tests build it with the same helper, which also hands out the innermost
 * sub-menu so that results can be compared by address. A search reports the menu that holds the
 * item and the position in it; hits, misses and a null menu are covered.
 */
#include "Applikationen/Kestrum/Applikation/MenuHandler/MenuSearch.h"

#include "BasicTools/CMenu.h"

#include <gtest/gtest.h>

namespace {

// "&Datei" (40501, a sub-menu "Da&tei&" with 40501 and 40502), a separator, "E&xtras" (40503).
std::unique_ptr<CMenu> pclMenuModel(CMenu*& pclInner)
{
    auto pclMenu = std::make_unique<CMenu>();
    auto pclFile = std::make_unique<CMenu>();
    pclFile->AppendMenu(MF_STRING, 40501, "&Neu");
    auto pclSub = std::make_unique<CMenu>();
    pclSub->AppendMenu(MF_STRING, 40501, "&Neu");
    pclSub->AppendMenu(MF_STRING, 40502, "&Import && Export");
    // Taken before the move below empties pclSub. The pointer stays valid as long as the returned
    // menu, which then owns the sub-menu.
    pclInner = pclSub.get();
    pclFile->AppendMenu(std::move(pclSub), "Da&tei&");
    pclMenu->AppendMenu(std::move(pclFile), "&Datei");
    pclMenu->AppendMenu(MF_SEPARATOR);
    pclMenu->AppendMenu(MF_STRING, 40503, "E&xtras");
    return pclMenu;
}

} // namespace

// For 40501 the walk passes 40503 and the separator, enters the file menu and tries its last item
// first. That is the inner sub-menu, so its entry at 0 wins over the one at 0 in the file menu.
TEST(MenuSearch, FindsFromTheLastItemDepthFirst)
{
    CMenu* pclInner = nullptr;
    const std::unique_ptr<CMenu> pclMenu = pclMenuModel(pclInner);
    CMenu* pclFile = pclMenu->GetSubMenu(0);
    struct Case {
        unsigned uiId;
        CMenu* pclMenu;
        int iPosition;
    };
    // The command that is there twice is found nearest the end of the tree.
    const Case aCases[] = {{40501, pclInner, 0}, {40502, pclInner, 1}, {40503, pclMenu.get(), 2}};
    for (const Case& c : aCases) {
        CMenu* pclFound = nullptr;
        // A position no item can have, so a search that forgets to set it is noticed.
        int iPosition = -7;
        EXPECT_TRUE(fFindMenuItemById(pclMenu.get(), c.uiId, pclFound, iPosition)) << c.uiId;
        EXPECT_EQ(pclFound, c.pclMenu) << c.uiId;
        EXPECT_EQ(iPosition, c.iPosition) << c.uiId;
    }
    CMenu* pclFound = pclFile;
    int iPosition = 5;
    EXPECT_FALSE(fFindMenuItemById(pclMenu.get(), 40999, pclFound, iPosition));
    EXPECT_EQ(pclFound, pclFile) << "a miss leaves the out values";
    EXPECT_EQ(iPosition, 5);
    // The result alone does not prove a hit: a caller also has to check the menu pointer, which is
    // null here.
    EXPECT_TRUE(fFindMenuItemById(nullptr, 40501, pclFound, iPosition)) << "no menu: true, but no menu found";
    EXPECT_EQ(pclFound, nullptr);
    EXPECT_EQ(iPosition, -1);
}

TEST(MenuSearch, ByTextOnlyTheFirstAmpersandGoes)
{
    CMenu* pclInner = nullptr;
    const std::unique_ptr<CMenu> pclMenu = pclMenuModel(pclInner);
    struct Case {
        const char* pszText;
        bool fFound;
        CMenu* pclMenu;
        int iPosition;
    };
    // The item's text loses its first ampersand and is then compared exactly, including case.
    // "Da&tei&" becomes "Datei&", so "Datei" finds the top-level item instead, and the doubled
    // ampersand in "Import && Export" remains.
    const Case aCases[] = {
        {"Datei", true, pclMenu.get(), 0}, {"Datei&", true, pclMenu->GetSubMenu(0), 1}, {"Extras", true, pclMenu.get(), 2},
        {"Import && Export", true, pclInner, 1}, {"Neu", true, pclInner, 0}, {"extras", false, nullptr, 0},
        {"&Datei", false, nullptr, 0}, {"Import & Export", false, nullptr, 0},
    };
    for (const Case& c : aCases) {
        CMenu* pclFound = nullptr;
        int iPosition = -7;
        EXPECT_EQ(fFindMenuItemByText(pclMenu.get(), c.pszText, pclFound, iPosition), c.fFound) << c.pszText;
        if (c.fFound) {
            EXPECT_EQ(pclFound, c.pclMenu) << c.pszText;
            EXPECT_EQ(iPosition, c.iPosition) << c.pszText;
        }
    }
    CMenu* pclFound = pclInner;
    int iPosition = 0;
    EXPECT_TRUE(fFindMenuItemByText(nullptr, "Datei", pclFound, iPosition));
    EXPECT_EQ(pclFound, nullptr);

    QString clStrText = "alt";
    // Lengths count the ampersands: "E&xtras" has 7 characters and "&Import && Export" has 17.
    EXPECT_EQ(iGetMenuString(*pclMenu, 2, clStrText, MF_BYPOSITION), 7);
    EXPECT_EQ(clStrText, "E&xtras");
    EXPECT_EQ(iGetMenuString(*pclMenu, 40502, clStrText, MF_BYCOMMAND), 17);
    EXPECT_EQ(iGetMenuString(*pclMenu, 1, clStrText, MF_BYPOSITION), 0) << "a separator has no text";
    EXPECT_EQ(clStrText, QString());
    // Position 9 is past the three top-level items and gives 0, just as a separator does.
    EXPECT_EQ(iGetMenuString(*pclMenu, 9, clStrText, MF_BYPOSITION), 0);
}

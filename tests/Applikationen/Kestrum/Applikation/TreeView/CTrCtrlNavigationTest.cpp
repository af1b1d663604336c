// The navigation tree control on its own, filled in-process the way a node
// handler fills it: the managers an item offers from the real plug-in
// tables, help links, pictures, sorting, finding, moving, deleting and
// children filled on first expansion.
#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CLazyChildrenSource.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <QPixmap>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Node handler reduced to its id. The tree uses the id to find the linked managers of an item, so
// the test needs no plug-in.
class CTreeTestOwner : public CKnotenHandlerInterface {
public:
    explicit CTreeTestOwner(long lId) { m_lKnotenHandlerId = lId; }
    ~CTreeTestOwner() override = default;
    int HR_KnotenCommand(CManagerCommand*) override { return 0; }
};

// Adds one child, 3/99, through the interface a node handler would use, and counts its calls so
// that a second filling would be noticed.
class CTreeTestLazySource : public CLazyChildrenSource {
public:
    void vFillChildren(CTreeCtrlNavigationInterface& clTree, HTREEITEM hItem) override
    {
        ++m_iCalls;
        clTree.hInsertItemType(hItem, TVI_LAST, QStringLiteral("spät"), 0, 0, QString(), QString(), QString(), 3, 99,
                               nullptr, 3);
    }
    int m_iCalls = 0;
};

// Holds the tree with real handler and manager tables but without a pane. Items made by hItem
// belong to m_clOwner, whose id stays 0 until vSetOwner; tests that check the offered managers
// must call that first.
class TrCtrlNavigationTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_clTables.vInit(&m_clDatabase, &m_clInterface);
        m_lHandler = m_clTables.lAddKnotenHandler(QStringLiteral("Presentation"), QStringLiteral("Präsentationen"), 1);
        // One manager row per plug-in and type, linked in this order; the
        // last one serves type 2 but is not linked to the node handler.
        m_lManager1 = lAddLinkedManager(QStringLiteral("Eigenschaften"), 2);
        m_lManager2 = lAddLinkedManager(QStringLiteral("Eigenschaften"), 3);
        m_lManager3 = lAddLinkedManager(QStringLiteral("Vorschau"), 3);
        m_lHelpManager = lAddLinkedManager(QStringLiteral("PreView"), NAV_TYPE_HELP);
        m_clTables.lAddManager(QStringLiteral("Upload"), QStringLiteral("Upload"), 2, 3);
        // The ending is in capitals on purpose; the help test also asks for the file in small
        // letters.
        writeFile(QStringLiteral("Hilfe/PresentationDocument.HTM"), "<html></html>");
        m_clTree.vSetHelpDirectory(path(QStringLiteral("Hilfe")));
        m_clTree.vInit(&m_clTables, nullptr);
        // A strip of 60 by 20 pixels gives three pictures, so the valid image numbers are 0 to 2.
        QPixmap clStrip(60, 20);
        clStrip.fill(Qt::magenta);
        ASSERT_EQ(m_clTree.iAddBitmap(clStrip), 0);
    }
    void TearDown() override
    {
        if (m_clDatabase.IsOpen())
            m_clDatabase.Close();
    }

    // Registering returns the id of the link between handler and manager, not of the manager; the
    // second lookup turns it into the manager id that entries hold.
    long lAddLinkedManager(const QString& clStrFile, long lType)
    {
        const long lLink = m_clTables.lRegisterManager(m_lHandler, clStrFile, clStrFile, lType, 1);
        long lManager = 0;
        m_clTables.fGetLinkedManagerId(lLink, lManager);
        return lManager;
    }

    // Short form for the tests: picture 0 closed and 1 open, no help path, type 3 and the last
    // position unless stated otherwise.
    HTREEITEM hItem(HTREEITEM hParent, const char* pszText, long lTable, long lId, DWordArray clTypes = {3},
                    HTREEITEM hAfter = TVI_LAST)
    {
        return m_clTree.hInsertItem(hParent, hAfter, QString::fromUtf8(pszText), 0, 1, QString(), QString(), QString(),
                                    lTable, lId, &m_clOwner, clTypes);
    }

    // One level only, from top to bottom; null gives the top level.
    QStringList clTexts(HTREEITEM hParent)
    {
        QStringList clOut;
        for (HTREEITEM h : m_clTree.clGetChildren(hParent))
            clOut.append(h->text(0));
        return clOut;
    }

    CScriptedInteraction m_clInteraction;
    CApplikationInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clTables;
    long m_lHandler = 0;
    long m_lManager1 = 0;
    long m_lManager2 = 0;
    long m_lManager3 = 0;
    long m_lHelpManager = 0;
    // Starts with 0 because the handler's row, and with it the real id, comes into being only in
    // SetUp.
    CTreeTestOwner m_clOwner{0};
    // Declared after the owner and the tables, so it is destroyed before them and its entries
    // never point to something already gone.
    CTrCtrlNavigation m_clTree;

    void vSetOwner() { m_clOwner.m_lKnotenHandlerId = m_lHandler; }
};

} // namespace

TEST_F(TrCtrlNavigationTest, AnItemOffersTheLinkedManagersOfItsTypesInTypeOrder)
{
    vSetOwner();
    const auto u = [](long l) { return static_cast<std::uint32_t>(l); };
    // The map lists for each manager the types it serves for this item. "Upload" serves type 2 but
    // appears in no row, because being registered is not enough without a link. Type 7 and an
    // empty type list give an item without managers, which is valid.
    const struct {
        DWordArray clTypes;
        DWordArray clManagers;
        ManagerTypeMap clMap;
    } aclCases[] = {
        {{2}, {u(m_lManager1)}, {{u(m_lManager1), {2}}}},
        {{3}, {u(m_lManager2), u(m_lManager3)}, {{u(m_lManager2), {3}}, {u(m_lManager3), {3}}}},
        // Type order first, then link order.
        {{3, 2},
         {u(m_lManager2), u(m_lManager3), u(m_lManager1)},
         {{u(m_lManager1), {2}}, {u(m_lManager2), {3}}, {u(m_lManager3), {3}}}},
        {{7}, {}, {}},
        {{}, {}, {}},
    };
    for (const auto& clCase : aclCases) {
        HTREEITEM h = hItem(nullptr, "Eintrag", 2, 1, clCase.clTypes);
        const CTreeViewEntry* pclEntry = m_clTree.pclFindEntry(h);
        ASSERT_NE(pclEntry, nullptr);
        EXPECT_EQ(pclEntry->m_clDwAryManagerIds, clCase.clManagers);
        EXPECT_EQ(pclEntry->m_clMapManagerTypes, clCase.clMap);
        EXPECT_EQ(pclEntry->m_pclOwner, &m_clOwner);
        // A new entry has no manager shown last; 0 stands for none.
        EXPECT_EQ(pclEntry->m_lLastManagerId, 0);
    }
    // Inserting an item makes its owner's id the tree's current handler id.
    EXPECT_EQ(m_clTree.m_lCurrentKnotenHandlerId, m_lHandler);
}

TEST_F(TrCtrlNavigationTest, TheHelpLinkAndHelpTypeFollowTheHelpFile)
{
    vSetOwner();
    const QString clStrAbsolute = path(QStringLiteral("Hilfe/PresentationDocument.HTM"));
    // A path counts if its file is found in the help directory, whatever the case of its letters,
    // and the link keeps the spelling that was passed in. An absolute path works too and is put
    // whole behind the prefix. A missing file, an empty path and "ab" give no link and also cost
    // the item its help type.
    const struct {
        QString clStrHelpPath;
        QString clStrLink;
        bool fHelpType;
    } aclCases[] = {
        {QStringLiteral("PresentationDocument.HTM"), QStringLiteral("//localhostH/PresentationDocument.HTM"), true},
        {QStringLiteral("presentationdocument.htm"), QStringLiteral("//localhostH/presentationdocument.htm"), true},
        {QStringLiteral("Fehlt.HTM"), QString(), false},
        {QString(), QString(), false},
        {QStringLiteral("ab"), QString(), false},
        {clStrAbsolute, QStringLiteral("//localhostH/") + clStrAbsolute, true},
    };
    for (const auto& clCase : aclCases) {
        // Type 3 is always passed along with the help type, so the check can tell the loss of the
        // one type from the loss of all.
        HTREEITEM h = m_clTree.hInsertItem(nullptr, TVI_LAST, QStringLiteral("x"), 0, 0, clCase.clStrHelpPath, QString(),
                                           QString(), 3, 1, &m_clOwner, {NAV_TYPE_HELP, 3});
        const CTreeViewEntry* pclEntry = m_clTree.pclFindEntry(h);
        EXPECT_EQ(pclEntry->m_clStrHelpLink, clCase.clStrLink) << clCase.clStrHelpPath.toStdString();
        // Type 4 only with the help file: manager 1 and 2 serve type 3 only.
        EXPECT_EQ(pclEntry->m_clMapManagerTypes.value(static_cast<std::uint32_t>(m_lManager2)), DWordArray{3});
        EXPECT_EQ(pclEntry->m_clMapManagerTypes.contains(static_cast<std::uint32_t>(m_lHelpManager)), clCase.fHelpType)
            << clCase.clStrHelpPath.toStdString();
    }
}

TEST_F(TrCtrlNavigationTest, ImagesOutsideTheListShowAsImageZero)
{
    ASSERT_EQ(m_clTree.iGetImageCount(), 3);
    // With three pictures 2 is the last valid number; 3 is the first beyond the end, and negative
    // numbers are caught as well.
    const struct {
        int iImage;
        int iShown;
    } aclCases[] = {{0, 0}, {2, 2}, {3, 0}, {-5, 0}, {300, 0}};
    for (const auto& clCase : aclCases) {
        HTREEITEM h = m_clTree.hInsertItemImg(nullptr, TVI_LAST, QStringLiteral("x"), clCase.iImage, QString(),
                                              QString(), QString(), 3, 1, nullptr, {});
        EXPECT_EQ(m_clTree.pclFindEntry(h)->m_iImage, clCase.iShown) << clCase.iImage;
        // hInsertItemImg takes one number for both states, so the open picture has to be corrected
        // together with the closed one.
        EXPECT_EQ(m_clTree.pclFindEntry(h)->m_iOpenImage, clCase.iShown) << clCase.iImage;
    }
}

TEST_F(TrCtrlNavigationTest, InsertPositionsFirstLastSortedAndAfterAnItem)
{
    HTREEITEM hParent = hItem(nullptr, "P", 2, 1);
    // Sorting ignores case: the four inserts give alpha, Beta, delta, Gamma, whereas a comparison
    // by character code would put Beta and Gamma in front. The sorted items come first here,
    // because the other three are then placed at fixed positions around them.
    hItem(hParent, "delta", 3, 4, {3}, TVI_SORT);
    HTREEITEM hBeta = hItem(hParent, "Beta", 3, 2, {3}, TVI_SORT);
    hItem(hParent, "alpha", 3, 1, {3}, TVI_SORT);
    hItem(hParent, "Gamma", 3, 3, {3}, TVI_SORT);
    hItem(hParent, "zuerst", 3, 5, {3}, TVI_FIRST);
    hItem(hParent, "nach Beta", 3, 6, {3}, hBeta);
    hItem(hParent, "zuletzt", 3, 7, {3}, TVI_LAST);
    EXPECT_EQ(clTexts(hParent), (QStringList{"zuerst", "alpha", "Beta", "nach Beta", "delta", "Gamma", "zuletzt"}));
}

TEST_F(TrCtrlNavigationTest, ADeepEntryInANarrowTreeShowsItsWholeTextAndTheTreeScrollsSideways)
{
    HTREEITEM hDeep = hItem(hItem(hItem(nullptr, "Präsentationen", 2, 1), "Firmenauftritt", 2, 2), "Kontaktformular mit Anfahrt", 3, 1);
    m_clTree.expandAll();
    m_clTree.resize(150, 200);
    m_clTree.show();
    // Row widths and the scroll range are settled only once the window is really shown, so the
    // measuring has to wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_clTree));
    const int iTextWidth = m_clTree.fontMetrics().horizontalAdvance(hDeep->text(0));
    // The row must be as wide as picture and text together, even though the window is only 150
    // pixels wide; a column fitted to the window would cut the text.
    EXPECT_GE(m_clTree.visualItemRect(hDeep).width(), m_clTree.iconSize().width() + iTextWidth);
    EXPECT_GT(m_clTree.horizontalScrollBar()->maximum(), 0);
}

TEST_F(TrCtrlNavigationTest, FindingSearchesTheDeepestItemsOfTheFirstChildFirst)
{
    HTREEITEM hA = hItem(nullptr, "A", 2, 1);
    HTREEITEM hA1 = hItem(hA, "A1", 3, 7);
    HTREEITEM hA1x = hItem(hA1, "A1x", 3, 7);
    HTREEITEM hB = hItem(nullptr, "B", 2, 2);
    HTREEITEM hB1 = hItem(hB, "B1", 3, 7);
    // Three items carry 3/7. The deepest one below the first child wins, so A1x is found before
    // its parent A1.
    EXPECT_EQ(m_clTree.hFindChildItem(nullptr, 3, 7), hA1x);
    EXPECT_EQ(m_clTree.hFindChildItem(hB, 3, 7), hB1);
    EXPECT_EQ(m_clTree.hFindChildItem(nullptr, 3, 8), nullptr);
    // At each level the search first goes down into all siblings and only then lists the siblings
    // themselves. So B1 comes before A: first A1x and A1 from below A, then B1 from below B, and
    // last A and B.
    EXPECT_EQ(m_clTree.clGetDescendants(nullptr), (QList<HTREEITEM>{hA1x, hA1, hB1, hA, hB}));
    // The last two numbers restrict the parent's table and record, with 0 meaning no restriction.
    // Table 2 drops A1x, whose parent A1 is of table 3; parent record 2 leaves only B1.
    EXPECT_EQ(m_clTree.clFindItems(nullptr, 3, 7, 2, 0), (QList<HTREEITEM>{hA1, hB1}));
    EXPECT_EQ(m_clTree.clFindItems(nullptr, 3, 7, 0, 2), (QList<HTREEITEM>{hB1}));
    EXPECT_TRUE(m_clTree.fIsBelow(hA1x, hA));
    // An item does not count as below itself.
    EXPECT_FALSE(m_clTree.fIsBelow(hA, hA));
    EXPECT_FALSE(m_clTree.fIsBelow(hB1, hA));
}

TEST_F(TrCtrlNavigationTest, MovingAnItemKeepsItsEntrySubtreeAndExpansionAndSelectsIt)
{
    HTREEITEM hParent = hItem(nullptr, "P", 2, 1);
    HTREEITEM hFirst = hItem(hParent, "eins", 3, 1);
    hItem(hParent, "zwei", 3, 2);
    HTREEITEM hThird = hItem(hParent, "drei", 3, 3);
    HTREEITEM hChild = hItem(hThird, "Kind", 7, 9);
    hItem(hChild, "Enkel", 8, 10);
    hParent->setExpanded(true);
    hThird->setExpanded(true);
    // Taking an item out of a QTreeWidget loses its expansion and that of its children. Two nested
    // levels are opened so that the test notices if the move restores only the upper one.
    hChild->setExpanded(true);
    // A mark in the entry: if the move built a new entry instead of keeping the old one, the 42
    // and the pointer compared below would be lost.
    m_clTree.pclFindEntry(hThird)->m_lLastManagerId = 42;
    CTreeViewEntry* pclEntry = m_clTree.pclFindEntry(hThird);

    // Null pointers and -1 leave a property as it is, so this call changes the position alone.
    // With 1 "drei" lands behind "eins", with 0 it becomes the first child.
    m_clTree.vModifyItem(hThird, nullptr, nullptr, nullptr, nullptr, nullptr, 1, -1, -1);
    EXPECT_EQ(clTexts(hParent), (QStringList{"eins", "drei", "zwei"}));
    EXPECT_EQ(m_clTree.pclFindEntry(hThird), pclEntry);
    EXPECT_EQ(pclEntry->m_lLastManagerId, 42);
    EXPECT_TRUE(hThird->isExpanded());
    EXPECT_TRUE(hChild->isExpanded());
    EXPECT_EQ(hChild->childCount(), 1);
    EXPECT_EQ(m_clTree.hGetSelectedItem(), hThird);

    // Already after that sibling, or already first: nothing moves.
    m_clTree.vModifyItem(hThird, nullptr, nullptr, nullptr, nullptr, nullptr, 1, -1, -1);
    m_clTree.vModifyItem(hFirst, nullptr, nullptr, nullptr, nullptr, nullptr, 0, -1, -1);
    EXPECT_EQ(clTexts(hParent), (QStringList{"eins", "drei", "zwei"}));
    m_clTree.vModifyItem(hThird, nullptr, nullptr, nullptr, nullptr, nullptr, 0, -1, -1);
    EXPECT_EQ(clTexts(hParent), (QStringList{"drei", "eins", "zwei"}));

    const QString clStrCaption = QStringLiteral("neu");
    const DWordArray clIds{5, 6};
    // The position is -1 here, so caption, ids and picture change while the item stays where it
    // is.
    m_clTree.vModifyItem(hThird, &clStrCaption, nullptr, nullptr, nullptr, &clIds, -1, 2, -1);
    EXPECT_EQ(hThird->text(0), clStrCaption);
    EXPECT_EQ(pclEntry->m_clDwAryIds, clIds);
    EXPECT_EQ(pclEntry->m_iImage, 2);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    // A null item must end in one report that names the violated condition, not in a crash.
    m_clTree.vModifyItem(nullptr, &clStrCaption, nullptr, nullptr, nullptr, nullptr, -1, -1, -1);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.contains(QStringLiteral("hItemIdIn != NULL")));
}

TEST_F(TrCtrlNavigationTest, DeletingAnItemForgetsTheEntriesOfItsSubtree)
{
    HTREEITEM hParent = hItem(nullptr, "P", 2, 1);
    HTREEITEM hChild = hItem(hParent, "K", 3, 1);
    HTREEITEM hGrandChild = hItem(hChild, "E", 3, 2);
    // The tree remembers this item, so deleting the branch above it has to replace the pointer by
    // the marker HTREEITEM_DELETED; otherwise it would point to freed memory.
    m_clTree.m_hNewItem = hGrandChild;
    m_clTree.vDeleteItem(hChild);
    // The old pointers serve only as keys for the lookup from here on and must not be
    // dereferenced.
    EXPECT_EQ(m_clTree.pclFindEntry(hChild), nullptr);
    EXPECT_EQ(m_clTree.pclFindEntry(hGrandChild), nullptr);
    EXPECT_EQ(m_clTree.m_hNewItem, HTREEITEM_DELETED);
    EXPECT_EQ(hParent->childCount(), 0);
    // A deleted parent takes no more children.
    HTREEITEM hOther = hItem(hParent, "L", 3, 3);
    m_clTree.vDeleteItem(hParent);
    // The parent passed in went away together with hParent. The tree has to notice this by its own
    // bookkeeping and return null without touching the item.
    EXPECT_EQ(m_clTree.hInsertItem(hOther, TVI_LAST, QStringLiteral("x"), 0, 0, QString(), QString(), QString(), 3, 4,
                                   nullptr, {}),
              nullptr);
    // The tree is already empty at this point, so this also checks that clearing an empty tree
    // does no harm.
    m_clTree.vDeleteAllItems();
    EXPECT_EQ(m_clTree.topLevelItemCount(), 0);
}

TEST_F(TrCtrlNavigationTest, LazyChildrenAreFilledOnceOnTheFirstExpansion)
{
    CTreeTestLazySource clSource;
    HTREEITEM hParent = hItem(nullptr, "P", 2, 1);
    m_clTree.vSetLazyChildren(hParent, &clSource);
    // The item has no children yet, so without the forced indicator there would be nothing to
    // click for opening it.
    EXPECT_EQ(hParent->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(hParent->childCount(), 0);
    m_clTree.vExpandItem(hParent, true);
    EXPECT_EQ(clSource.m_iCalls, 1);
    EXPECT_EQ(clTexts(hParent), QStringList{QStringLiteral("spät")});
    m_clTree.vExpandItem(hParent, false);
    m_clTree.vExpandItem(hParent, true);
    // Still 1 after closing and opening again; a second filling would add "spät" twice.
    EXPECT_EQ(clSource.m_iCalls, 1);
    // An item inserted with the ids to reselect becomes selected.
    m_clTree.m_lReselectTableId = 3;
    m_clTree.m_lReselectRecordId = 55;
    HTREEITEM hReselected = hItem(hParent, "wieder", 3, 55);
    EXPECT_EQ(m_clTree.hGetSelectedItem(), hReselected);
}

// The navigation pane with a real node-handler plug-in staged into a
// temporary installation: loading and its failures, the configuration row,
// selection by mouse and keyboard with the managers' consent and the arrow
// key delay, children filled on expansion, the stored tree state across a
// restart, and the delivery of change reports.
#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"

#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CBinData.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationManagerSide.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationMenuSide.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "BasicTools/CPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/RegistryDirFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Plays the managers for the pane: calls are written as short words into one list, so a test can
// compare which calls came and in what order. fIsHideable answers with m_fAnswer, which lets a
// test refuse to leave the current entry; the hand-over of the interface is not recorded.
class CNavRecordingManagerSide : public CNavigationManagerSide {
public:
    void vSetApplikationInterface(CApplikationInterface*) override {}
    bool fIsHideable(bool, CTreeViewEntry*) override
    {
        m_clCalls.append(QStringLiteral("ask"));
        return m_fAnswer;
    }
    // The word carries table and record id, so Dokument 11 reads "select 3/11" and Präsentation B
    // "select 2/2". A null entry becomes "select none" and is not dereferenced.
    void vSelectEntry(CTreeViewEntry* pclEntry, int) override
    {
        m_clCalls.append(pclEntry ? QStringLiteral("select %1/%2").arg(QString::number(pclEntry->m_lTableId),
                                                                       QString::number(pclEntry->m_lRecordId))
                                  : QStringLiteral("select none"));
    }
    void vHideCurrent() override { m_clCalls.append(QStringLiteral("hide")); }
    void vRemoveAll() override { m_clCalls.append(QStringLiteral("removeAll")); }
    void vSendToActiveManagers() override { m_clCalls.append(QStringLiteral("managers")); }

    QStringList m_clCalls;
    // Consent is the default; a test that sets this to false must expect "ask" without a following
    // "select".
    bool m_fAnswer = true;
};

// Plays the menu handler in the same way. The word before the number tells by which route a
// command arrived: "post", "execute" and "menu" come from three different calls, so a mix-up of
// the routes shows in the list.
class CNavRecordingMenuSide : public CNavigationMenuSide {
public:
    void vInit(CTrCtrlNavigation*, CNavigationManagerSide*, CAllPresentationsHandling*, CKestromNav*) override
    {
        m_clCalls.append(QStringLiteral("init"));
    }
    // F2 alone counts as taken here. The other keys, the arrows among them, are turned down and so
    // stay with the tree, which the selection tests rely on.
    bool fOnKeyDown(QKeyEvent* pclEvent) override { return pclEvent->key() == Qt::Key_F2; }
    bool fOnKeyUp(QKeyEvent*) override { return false; }
    void vPostCommand(int iCommandId) override { m_clCalls.append(QStringLiteral("post %1").arg(iCommandId)); }
    void vExecuteCommand(int iCommandId) override { m_clCalls.append(QStringLiteral("execute %1").arg(iCommandId)); }
    // The keyboard's request names no point: the menu is the current entry's.
    void vOnContextMenu(QWidget*, const QPoint& clPoint) override
    {
        m_clCalls.append(clPoint == QPoint(-1, -1) ? QStringLiteral("context of the current entry") : QStringLiteral("context"));
    }
    void vOnMenuCommand(long lCommandId) override { m_clCalls.append(QStringLiteral("menu %1").arg(lCommandId)); }
    void vOnUpdateCommandUI(void*) override { m_clCalls.append(QStringLiteral("update")); }
    void vUpdateContextMenuInMainMenu(CTreeViewEntry*) override {}
    QString cStrGetHintText() override { return QStringLiteral("Hinweis"); }

    QStringList m_clCalls;
};

// Builds a small installation in a temporary folder: the folders, a project database, a settings
// store and the two recording sides. A test stages plug-ins, adds their rows, then calls
// clStartPane; rows and files must be there before the start because the pane loads its node
// handlers while it starts.
class KestromNavTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        for (const char* pszFolder : {"Container", "Applikationen/KnotenHandler", "Applikationen/Manager", "Hilfe"})
            ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(pszFolder))));
        // Only this path tells the pane where the installation lies; the plug-in folders stand
        // beside the Container folder. No file of this name is created, the path alone is enough.
        m_clPathHandler.vSetModulePath(path(QStringLiteral("Container/Pellmoor")));
        // The database has to be open before the tables get it, since the tests add their rows
        // through m_clTables straight after the set-up.
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_clTables.vInit(&m_clDatabase, &m_clInterface);
    }
    void TearDown() override
    {
        // The pane goes first: it was given pointers to the database and the settings and stores
        // the tree state when it is destroyed, so both must still be usable then.
        m_pclPane.reset();
        if (m_clDatabase.IsOpen())
            m_clDatabase.Close();
        RegistryDirFixture::TearDown();
    }

    // Copies a test plug-in into a folder of the installation under its name.
    void vStage(const char* pszPlugin, const char* pszFolder = "Applikationen/KnotenHandler")
    {
        const QString clStrTarget = path(QStringLiteral("%1/%2.so").arg(QLatin1String(pszFolder), QLatin1String(pszPlugin)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_KNOTENHANDLER_DIR "/%1.so").arg(QLatin1String(pszPlugin)), clStrTarget));
    }

    // Starts a pane as the program would, with a settings store of its own
    // (a fresh one is a restart).
    CKestromNav& clStartPane(bool fSwitchT = false, bool fSwitchK = false)
    {
        // The old pane must be gone before the next line replaces the settings it points to. Its
        // destruction also writes the tree state, which the new pane then reads; in the other
        // order the old pane would write through a dangling pointer.
        m_pclPane.reset();
        m_pclSettings = std::make_unique<CDefaultSettings>();
        // Written before the pane exists, so a test that wants another delay sets m_dwKeyDelay
        // before it calls clStartPane.
        m_pclSettings->vWriteDWord(RNI_TreeWaitTimeForKeySelect, m_dwKeyDelay);
        CNavigationPaneServices clServices;
        clServices.pclApplikationInterface = &m_clInterface;
        clServices.pclDatabase = &m_clDatabase;
        clServices.pclTableAccess = &m_clTables;
        clServices.pclSettings = m_pclSettings.get();
        clServices.pclPathHandler = &m_clPathHandler;
        clServices.pclManagerSide = &m_clManagers;
        clServices.pclMenuSide = &m_clMenu;
        clServices.fSwitchT = fSwitchT;
        clServices.fSwitchK = fSwitchK;
        m_pclPane = std::make_unique<CKestromNav>(clServices);
        m_pclPane->resize(300, 400);
        m_pclPane->show();
        m_pclPane->vInitDialog();
        // Events still waiting from showing and starting are handled here, so that the calls they
        // cause fall before the list is cleared and not into the test's first comparison.
        QApplication::processEvents();
        // Drops the calls that the start itself caused, such as the selection of the first item.
        // The menu side's list is not cleared here; a test that compares it clears it on its own.
        m_clManagers.m_clCalls.clear();
        return *m_pclPane;
    }

    // Gives the first item with this text, or null. Children that are filled on expansion are not
    // found before their parent was opened: "Dokument 21" exists only once Präsentation B has been
    // expanded.
    HTREEITEM hFind(const char* pszText)
    {
        for (HTREEITEM hItem : m_pclPane->clGetTree().clGetDescendants(nullptr))
            if (hItem->text(0) == QString::fromUtf8(pszText))
                return hItem;
        return nullptr;
    }

    // Clicks the middle of the item's row, in the coordinates of the viewport that visualItemRect
    // uses. The item must be in view: below a collapsed parent its rectangle is empty and the
    // click would land elsewhere.
    void vClick(const char* pszText)
    {
        CTrCtrlNavigation& clTree = m_pclPane->clGetTree();
        HTREEITEM hItem = hFind(pszText);
        ASSERT_NE(hItem, nullptr) << pszText;
        QTest::mouseClick(clTree.viewport(), Qt::LeftButton, Qt::NoModifier, clTree.visualItemRect(hItem).center());
    }

    // The key is sent to the tree itself, so a test need not give it the focus first.
    void vKey(Qt::Key eKey) { QTest::keyClick(&m_pclPane->clGetTree(), eKey); }

    // No selection gives an empty string, so a comparison fails with a readable text instead of a
    // crash.
    QString cStrSelected()
    {
        HTREEITEM hItem = m_pclPane->clGetTree().hGetSelectedItem();
        return hItem ? hItem->text(0) : QString();
    }

    // Counts by file name alone, whatever order the row has, so a hidden row with order 0 is
    // counted as well. Count(*) yields one record even when nothing matches, so the field can be
    // read without a check.
    long lConfigurationRows()
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot,
                   QStringLiteral("SELECT Count(*) FROM MainKnotenHandler WHERE FileName = \"KestrumKonfiguration\""));
        return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
    }

    // Reads through a settings store of its own, so it sees what was really stored and not what
    // the pane's store may hold in memory. The first call, without a buffer, asks for the length;
    // the second fills the array of that size.
    QByteArray baStoredState()
    {
        CDefaultSettings clSettings;
        const int iLength = clSettings.iReadBinary(RNI_NavigationStatus, nullptr, 0);
        QByteArray baValue(iLength, '\0');
        clSettings.iReadBinary(RNI_NavigationStatus, baValue.data(), iLength);
        return baValue;
    }

    // The texts stand in the order in which they were reported and add up over all panes of a
    // test, so an empty list at the end speaks for every start in it.
    QStringList clReports()
    {
        QStringList clTexts;
        for (const auto& clReport : m_clInteraction.m_aclReports)
            clTexts.append(clReport.clStrText);
        return clTexts;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // pane goes before the settings, the recording sides, the tables and the database to which it
    // was given pointers.
    CScriptedInteraction m_clInteraction;
    CApplikationInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    // Built with the address of the workspace, which therefore has to be declared before it.
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clTables;
    CPathHandler m_clPathHandler;
    CNavRecordingManagerSide m_clManagers;
    CNavRecordingMenuSide m_clMenu;
    // With 0 the managers follow an arrow key at once, so tests can compare the calls right after
    // vKey.
    std::uint32_t m_dwKeyDelay = 0;
    std::unique_ptr<CDefaultSettings> m_pclSettings;
    std::unique_ptr<CKestromNav> m_pclPane;
};

// Looks at the top level only, where a null parent stands for the root. Comparing the whole list
// checks number, order and texts together.
QStringList clNavTopTexts(CTrCtrlNavigation& clTree)
{
    QStringList clTexts;
    for (HTREEITEM hItem : clTree.clGetChildren(nullptr))
        clTexts.append(hItem->text(0));
    return clTexts;
}

} // namespace

TEST_F(KestromNavTest, TheStagedNodeHandlerFillsTheTreeAndTheConfigurationRowIsAddedOnce)
{
    vStage("TestKnotenHandler");
    // The row names the plug-in without folder and without ".so"; the second text is the handler's
    // caption, which the loaded handler shows again below.
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    CKestromNav& clPane = clStartPane();
    EXPECT_EQ(clNavTopTexts(clPane.clGetTree()), (QStringList{"Präsentation A", "Präsentation B"}));
    EXPECT_EQ(hFind("Präsentation A")->childCount(), 3);
    // Two rows stand in the table by now, the test's and the configuration row, but only the
    // plug-in counts as a loaded node handler.
    ASSERT_EQ(clPane.clGetKnotenHandlers().size(), 1u);
    EXPECT_EQ(clPane.clGetKnotenHandlers()[0]->m_clStrBezeichnung, QStringLiteral("Test"));
    // The test never added this row, so it comes from the start of the pane.
    EXPECT_EQ(lConfigurationRows(), 1);
    // A rebuild and a restart load again without adding another row.
    clPane.vHandleMessage(CKestromNav::WM_NAV_REBUILD);
    EXPECT_EQ(clNavTopTexts(clPane.clGetTree()), (QStringList{"Präsentation A", "Präsentation B"}));
    clStartPane();
    EXPECT_EQ(lConfigurationRows(), 1);
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(KestromNavTest, AnEmptyListGainsOneConfigurationRowAndAHiddenOneStaysHidden)
{
    // Without configuration managers the row gets no item.
    clStartPane();
    // The second start is the real check: it finds the row of the first and must not add another.
    clStartPane();
    EXPECT_EQ(lConfigurationRows(), 1);
    EXPECT_EQ(m_pclPane->clGetTree().topLevelItemCount(), 0);

    // The user set the row's order to 0: the node stays away and no second row comes.
    m_pclPane.reset();
    CDaoRecordset clSet(&m_clDatabase);
    // No handler was added in this test, so the configuration row is the only one and the first
    // record is the right one.
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM MainKnotenHandler"));
    m_clTables.vSetKnotenHandlerOrder(static_cast<long>(clSet.GetFieldValue(0).dGetDouble()), 0);
    clStartPane();
    // Started twice again, because a start that looked only for visible rows would add one each
    // time, and the count would reach 3.
    clStartPane();
    EXPECT_EQ(lConfigurationRows(), 1);
}

TEST_F(KestromNavTest, TheConfigurationNodeRegistersTheConfigurationManagerOnce)
{
    // The library is staged under the name TreeViewEntry, and the manager row is later looked up
    // by exactly that name.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_MANAGER_LIBRARY), path(QStringLiteral("Applikationen/Manager/TreeViewEntry.so"))));
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    // Counts the row by file name, type and caption together. The caption "Testmanager" is not
    // written by this test, so it must have come from the library.
    const auto lManagerRows = [this] {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot,
                   QStringLiteral("SELECT Count(*) FROM Manager WHERE FileName = \"TreeViewEntry\" AND Type = 1 "
                                  "AND Bezeichnung = \"Testmanager\""));
        return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
    };
    // The first pass registers the manager and the second finds it registered; the count has to be
    // 1 both times.
    for (int iStart = 0; iStart < 2; ++iStart) {
        CKestromNav& clPane = clStartPane();
        EXPECT_EQ(clNavTopTexts(clPane.clGetTree()),
                  (QStringList{"Präsentation A", "Präsentation B", "KestrumKonfiguration"}));
        const CTreeViewEntry* pclEntry = clPane.clGetTree().pclFindEntry(hFind("KestrumKonfiguration"));
        ASSERT_NE(pclEntry, nullptr);
        EXPECT_EQ(pclEntry->m_lTableId, 10);
        EXPECT_EQ(pclEntry->m_clDwAryManagerIds.size(), 1);
        // The configuration node belongs to no node-handler plug-in, so whoever uses an entry's
        // owner has to expect null.
        EXPECT_EQ(pclEntry->m_pclOwner, nullptr);
        EXPECT_EQ(lManagerRows(), 1);
    }
    // With switch K the folder's declared types count: this library declares
    // no configuration type, so the node goes.
    CKestromNav& clPane = clStartPane(false, true);
    EXPECT_EQ(clNavTopTexts(clPane.clGetTree()), (QStringList{"Präsentation A", "Präsentation B"}));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(KestromNavTest, LibrariesThatCannotBeUsedAreReportedAndSkipped)
{
    vStage("TestKnotenHandlerWithoutExport");
    vStage("TestKnotenHandlerWrongVersion");
    // A usable plug-in is put into the wrong folder on purpose: the row that points there with
    // "../Manager/" must fail because of the folder, not because the file is absent.
    vStage("TestKnotenHandler", "Applikationen/Manager");
    vStage("TestKnotenHandler");
    const struct {
        const char* pszFile;
        QString clStrReport;
    } aclRows[] = {
        {"Fehlt", QStringLiteral("Fehlt")},
        {"TestKnotenHandlerWithoutExport", QStringLiteral("vGetKnotenHandlerInterface")},
        {"TestKnotenHandlerWrongVersion", QStringLiteral("Schnittstellenversion %1, erwartet wird %2")
                                              .arg(g_iKnotenHandlerInterfaceVersion + 1)
                                              .arg(g_iKnotenHandlerInterfaceVersion)},
        // Only the installation's node-handler folder is searched.
        {"../Manager/TestKnotenHandler", QStringLiteral("TestKnotenHandler")},
    };
    // Rising order numbers make the pane load the rows in this sequence, so report i belongs to
    // aclRows[i] in the comparison below.
    long lOrder = 1;
    for (const auto& clRow : aclRows)
        m_clTables.lAddKnotenHandler(QString::fromLatin1(clRow.pszFile), QString::fromLatin1(clRow.pszFile), lOrder++);
    // The usable plug-in comes last, which shows that four failures before it do not stop the
    // loading.
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), lOrder++);
    CKestromNav& clPane = clStartPane();
    const QStringList clTexts = clReports();
    // ASSERT and not EXPECT, because the loop after it reads the indices 0 to 3.
    ASSERT_EQ(clTexts.size(), 4) << clTexts.join(u'\n').toStdString();
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_TRUE(clTexts[i].contains(aclRows[i].clStrReport)) << clTexts[i].toStdString();
    // One handler, although two rows name a TestKnotenHandler: the one reached through
    // "../Manager/" was not loaded.
    ASSERT_EQ(clPane.clGetKnotenHandlers().size(), 1u);
    EXPECT_EQ(clNavTopTexts(clPane.clGetTree()), (QStringList{"Präsentation A", "Präsentation B"}));
}

TEST_F(KestromNavTest, MouseAndKeysSelectAndTheManagersFollowWithTheirConsent)
{
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    clStartPane();
    // The tree took the focus at the start and with it selected its first item.
    EXPECT_EQ(cStrSelected(), QStringLiteral("Präsentation A"));
    vClick("Präsentation B");
    // The question comes before the selection; the managers get the new entry only after they
    // agreed to leave the old one.
    EXPECT_EQ(m_clManagers.m_clCalls, (QStringList{"ask", "select 2/2"}));
    vClick("Präsentation A");
    // Right opens Präsentation A, so that the following Down reaches its first child instead of
    // Präsentation B.
    vKey(Qt::Key_Right);
    m_clManagers.m_clCalls.clear();
    vKey(Qt::Key_Down);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 11"));
    EXPECT_EQ(m_clManagers.m_clCalls, (QStringList{"ask", "select 3/11"}));

    // A manager that may not be left keeps the selection, for keys and mouse.
    m_clManagers.m_fAnswer = false;
    m_clManagers.m_clCalls.clear();
    vKey(Qt::Key_Down);
    vClick("Präsentation B");
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 11"));
    // One question for the key and one for the click. No "select" follows, since the selection
    // never moved.
    EXPECT_EQ(m_clManagers.m_clCalls, (QStringList{"ask", "ask"}));
    // Nor may its entry be hidden by collapsing its parent, one by one or all.
    hFind("Präsentation A")->setExpanded(false);
    EXPECT_TRUE(hFind("Präsentation A")->isExpanded());
    CNavigationCommand clCollapseAll;
    clCollapseAll.m_iCommand = 2;
    m_pclPane->vNavigationCommand(clCollapseAll);
    EXPECT_TRUE(hFind("Präsentation A")->isExpanded());
    // Four questions in all: the key, the click, the single collapse and the collapse of all.
    // Collapsing everything asks once, not once for each parent.
    EXPECT_EQ(m_clManagers.m_clCalls, (QStringList{"ask", "ask", "ask", "ask"}));

    m_clManagers.m_fAnswer = true;
    m_clManagers.m_clCalls.clear();
    hFind("Präsentation A")->setExpanded(false);
    EXPECT_FALSE(hFind("Präsentation A")->isExpanded());
    // The selected child disappears with the collapse, so the selection passes to its parent and
    // the managers follow to 2/1.
    EXPECT_EQ(cStrSelected(), QStringLiteral("Präsentation A"));
    EXPECT_EQ(m_clManagers.m_clCalls, (QStringList{"ask", "select 2/1"}));
}

TEST_F(KestromNavTest, WhileArrowKeysMoveWithinTheDelayTheManagersWait)
{
    // Large enough not to run out during the test; the end of the delay is played by calling
    // vOnSelectTimer, which keeps the test free of waiting.
    m_dwKeyDelay = 600000;
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    CKestromNav& clPane = clStartPane();
    vClick("Präsentation A");
    hFind("Präsentation A")->setExpanded(true);
    m_clManagers.m_clCalls.clear();
    vKey(Qt::Key_Down);
    vKey(Qt::Key_Down);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 12"));
    EXPECT_TRUE(clPane.fIsSelectTimerRunning());
    // Only the first Down asks, because it leaves the entry the managers show. The second moves on
    // within the delay, and Dokument 11, passed on the way, is never sent to them.
    EXPECT_EQ(m_clManagers.m_clCalls, QStringList{"ask"});
    clPane.vOnSelectTimer();
    EXPECT_EQ(m_clManagers.m_clCalls, (QStringList{"ask", "select 3/12"}));

    // Back to the entry the managers show before the delay ends: nothing new
    // for them, and leaving it afterwards asks them again.
    m_clManagers.m_clCalls.clear();
    vKey(Qt::Key_Down);
    vKey(Qt::Key_Up);
    clPane.vOnSelectTimer();
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 12"));
    // The one question stems from the Down. After the Up the tree again stands on 3/12, which the
    // managers already show, so the end of the delay sends no "select".
    EXPECT_EQ(m_clManagers.m_clCalls, QStringList{"ask"});
    m_clManagers.m_fAnswer = false;
    vClick("Präsentation B");
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 12"));
    // The second question proves that the pane no longer regards the managers as left; had it kept
    // the earlier consent, the click would have gone through without asking.
    EXPECT_EQ(m_clManagers.m_clCalls, (QStringList{"ask", "ask"}));
}

TEST_F(KestromNavTest, ChildrenFilledOnExpansionAreSelectableByKey)
{
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    clStartPane();
    vClick("Präsentation B");
    // Präsentation A has its children from the start, Präsentation B gets them on expansion, so
    // the test plug-in covers both ways.
    EXPECT_EQ(hFind("Präsentation B")->childCount(), 0);
    vKey(Qt::Key_Right);
    EXPECT_EQ(hFind("Präsentation B")->childCount(), 2);
    vKey(Qt::Key_Down);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 21"));
    // Only the last call is compared, since the click on Präsentation B left its own calls in the
    // list.
    EXPECT_EQ(m_clManagers.m_clCalls.last(), QStringLiteral("select 3/21"));
}

TEST_F(KestromNavTest, TheTreeStateSurvivesARestartByteForByte)
{
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    clStartPane();
    hFind("Präsentation A")->setExpanded(true);
    hFind("Präsentation B")->setExpanded(true);
    vClick("Dokument 12");
    m_pclPane.reset();

    // The length is given by hand because the text contains zero bytes, at which a plain C string
    // would end. Each entry is 4 bytes, the caption and a zero: 4 + 14 + 1 = 19 and 4 + 11 + 1 =
    // 16. The "ä" is the single byte E4, not the two of UTF-8. The literals are split so that a
    // following letter such as "D" is not read as part of the hex escape.
    const QByteArray baStream("\x00\x00\x00\x01" "Pr\xe4sentation A\0"
                              "\x01\x00\x01\x00" "Dokument 12\0"
                              "\x00\x00\x00\x01" "Pr\xe4sentation B\0",
                              19 + 16 + 19);
    QByteArray baCompressed(200, '\0');
    // Goes in as the room in the buffer and comes out as the compressed size, which is why the
    // result is cut with left() afterwards.
    uLongf ulSize = 200;
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(baCompressed.data()), &ulSize,
                        reinterpret_cast<const Bytef*>(baStream.constData()), static_cast<uLong>(baStream.size()), 9),
              Z_OK);
    // The stored value starts with the uncompressed length as four little-endian bytes, here 54,
    // hence 36 00 00 00; the zlib data follows. Compression level 9 is part of the expectation,
    // since another level may yield other bytes for the same tree.
    QByteArray baExpected(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(baStream.size()), baExpected.data());
    baExpected += baCompressed.left(static_cast<qsizetype>(ulSize));
    EXPECT_EQ(baStoredState().toHex(), baExpected.toHex());

    CKestromNav& clPane = clStartPane();
    EXPECT_TRUE(hFind("Präsentation A")->isExpanded());
    EXPECT_TRUE(hFind("Präsentation B")->isExpanded());
    // Präsentation B has children right after the start only because restoring its expansion
    // filled them.
    EXPECT_EQ(hFind("Präsentation B")->childCount(), 2);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 12"));
    clPane.vHandleMessage(CKestromNav::WM_NAV_REBUILD);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 12"));
    m_pclPane.reset();
    // Loading and closing without a change has to give back the same bytes, so the state does not
    // drift from one start to the next.
    EXPECT_EQ(baStoredState().toHex(), baExpected.toHex());

    // Switch T starts without the state; closing stores the tree as it is
    // then: only the first item, selected when the tree took the focus.
    clStartPane(true);
    EXPECT_FALSE(hFind("Präsentation A")->isExpanded());
    m_pclPane.reset();
    QByteArray baAfterT;
    ASSERT_TRUE(NavigationTreeState::fUncompress(baStoredState(), baAfterT));
    EXPECT_EQ(baAfterT, QByteArray("\x00\x00\x01\x00" "Pr\xe4sentation A\0", 19));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(KestromNavTest, ADamagedStoredStateIsIgnoredWithAReport)
{
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    const char acDamaged[] = "\x40\x00\x00\x00" "x\x9c\xff\xff garbage";
    // Takes off the zero that the compiler appends to the literal, so the stored value ends with
    // the text. Its first four bytes announce 64 bytes of content, and what follows does not
    // unpack.
    const QByteArray baDamaged(acDamaged, sizeof acDamaged - 1);
    {
        CDefaultSettings clSettings;
        clSettings.vWriteBinary(RNI_NavigationStatus, baDamaged.constData(), static_cast<int>(baDamaged.size()));
    }
    {
        // A pane that never started stores nothing over the value.
        CDefaultSettings clSettings;
        CNavigationPaneServices clServices;
        clServices.pclSettings = &clSettings;
        // Destroyed at the end of this block without vInitDialog. If the destructor stored its
        // empty tree all the same, the user's state would be lost.
        CKestromNav clNeverStarted(clServices);
    }
    EXPECT_EQ(baStoredState(), baDamaged);
    CKestromNav& clPane = clStartPane();
    ASSERT_EQ(clReports().size(), 1);
    EXPECT_TRUE(clReports()[0].contains(QStringLiteral("beschädigt")));
    EXPECT_EQ(clNavTopTexts(clPane.clGetTree()), (QStringList{"Präsentation A", "Präsentation B"}));
    EXPECT_FALSE(hFind("Präsentation A")->isExpanded());
    EXPECT_EQ(cStrSelected(), QStringLiteral("Präsentation A"));
    // Präsentation A with its three documents and Präsentation B make 5; Präsentation B was not
    // opened, so its children are not there yet.
    EXPECT_EQ(clPane.clGetTree().clGetDescendants(nullptr).size(), 5);
}

TEST_F(KestromNavTest, DeliveredChangesReachTheNodeHandlerAndTheActiveManagers)
{
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    CKestromNav& clPane = clStartPane();
    hFind("Präsentation A")->setExpanded(true);
    vClick("Dokument 11");
    m_clManagers.m_clCalls.clear();
    clPane.vQueueChange(3, 77, KoC_New);
    clPane.vQueueChange(21, 5, KoC_Modified);
    clPane.vSendDeliverChanges();
    EXPECT_NE(hFind("Dokument 77"), nullptr);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 11"));
    // Two changes in one delivery give a single message to the active managers, and neither of
    // them touches the selected record 3/11, so nothing is selected anew.
    EXPECT_EQ(m_clManagers.m_clCalls, QStringList{"managers"});
    // The pane queues into the application interface's list, and a successful delivery empties it.
    EXPECT_TRUE(m_clInterface.m_clAryChangeId.isEmpty());

    // The selected record itself changed: its managers hear of it again.
    m_clManagers.m_clCalls.clear();
    clPane.vQueueChange(3, 11, KoC_Modified);
    clPane.vSendDeliverChanges();
    // For the selected record the new "select" takes the place of "managers"; the list holds
    // nothing else.
    EXPECT_EQ(m_clManagers.m_clCalls, QStringList{"select 3/11"});

    // The selected record was deleted: the selection moves on, and the
    // managers follow it there.
    m_clManagers.m_clCalls.clear();
    clPane.vQueueChange(3, 11, KoC_Deleted);
    clPane.vSendDeliverChanges();
    EXPECT_EQ(hFind("Dokument 11"), nullptr);
    // No "ask" precedes the selection: the record is gone, so the managers cannot refuse to leave
    // it. The new record id is read from the tree, which leaves open to which neighbour the
    // selection moves.
    ASSERT_EQ(m_clManagers.m_clCalls.size(), 1);
    EXPECT_EQ(m_clManagers.m_clCalls[0], QStringLiteral("select 3/%1").arg(
                                             clPane.clGetTree().pclGetCurrentEntry()->m_lRecordId));

    // A node handler's failure is reported; the queue waits for the next delivery.
    clPane.vQueueChange(29, 1, KoC_Modified);
    clPane.vSendDeliverChanges();
    ASSERT_EQ(clReports().size(), 1);
    EXPECT_TRUE(clReports()[0].contains(QStringLiteral("Fehler Im Modul Navigator")));
    EXPECT_TRUE(clReports()[0].contains(QStringLiteral("Testfehler beim Aktualisieren")));
    EXPECT_EQ(m_clInterface.m_clAryChangeId.size(), 1);
    // Drawing must be switched on again on the failure path too, or the tree would stay frozen
    // after the report.
    EXPECT_TRUE(clPane.clGetTree().updatesEnabled());
}

TEST_F(KestromNavTest, CommandsKeysAndHintsGoToTheMenuHandler)
{
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    CKestromNav& clPane = clStartPane();
    m_clMenu.m_clCalls.clear();
    const struct {
        int iCommand;
        bool fTaken;
    } aclCases[] = {{39999, false}, {40000, true}, {40500, true}, {40501, false}};
    for (const auto& clCase : aclCases)
        EXPECT_EQ(clPane.fOnCommand(clCase.iCommand), clCase.fTaken) << clCase.iCommand;
    clPane.vHandleMessage(CKestromNav::WM_NAV_MENUCOMMAND, 40007);
    CNavigationCommand clMenuCommand;
    clMenuCommand.m_iCommand = 5;
    clMenuCommand.m_clVDAryAllPara.iAddLong(40008);
    clPane.vNavigationCommand(clMenuCommand);
    CNavigationCommand clUpdate;
    clUpdate.m_iCommand = 5;
    // For command 5 the kind of the parameter decides: a long is a menu command, a pointer a
    // request to update the menu. The recording side never looks at the pointer, so any address
    // will do.
    clUpdate.m_clVDAryAllPara.iAddPointer(&clUpdate);
    clPane.vNavigationCommand(clUpdate);
    EXPECT_EQ(m_clMenu.m_clCalls, (QStringList{"post 40000", "post 40500", "execute 40007", "menu 40008", "update"}));

    // A key the menu handler takes never moves the selection.
    vKey(Qt::Key_F2);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Präsentation A"));

    // The hint goes into an empty info line only.
    QLabel clInfoLine;
    m_clInterface.m_pclInfoLine = &clInfoLine;
    clPane.vOnHintTimer();
    EXPECT_EQ(clInfoLine.text(), QStringLiteral("Hinweis"));
    clInfoLine.setText(QStringLiteral("Eigener Text"));
    clPane.vOnHintTimer();
    EXPECT_EQ(clInfoLine.text(), QStringLiteral("Eigener Text"));
    // The label lives only until the end of this test while the interface outlives it, so the
    // pointer has to be taken back before.
    m_clInterface.m_pclInfoLine = nullptr;
}

TEST_F(KestromNavTest, NavigationCommandsExpandAndCollapse)
{
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    CKestromNav& clPane = clStartPane();
    const auto vCommand = [&clPane](int iCode) {
        CNavigationCommand clCommand;
        clCommand.m_iCommand = iCode;
        clPane.vNavigationCommand(clCommand);
    };
    // Collects in the order of clGetDescendants; only the two presentations have children here, so
    // no other item can appear.
    const auto clExpanded = [this] {
        QStringList clTexts;
        for (HTREEITEM hItem : m_pclPane->clGetTree().clGetDescendants(nullptr))
            if (hItem->isExpanded())
                clTexts.append(hItem->text(0));
        return clTexts;
    };
    vCommand(1);
    EXPECT_EQ(clExpanded(), (QStringList{"Präsentation A", "Präsentation B"}));
    // Expanding everything also fills children that did not exist yet.
    EXPECT_EQ(hFind("Präsentation B")->childCount(), 2);
    vCommand(4);
    // Commands 4 and 3 work on the current item alone, here Präsentation A, which has been
    // selected since the start; Präsentation B keeps its state.
    EXPECT_EQ(clExpanded(), QStringList{"Präsentation B"});
    vCommand(3);
    EXPECT_EQ(clExpanded(), (QStringList{"Präsentation A", "Präsentation B"}));
    vClick("Dokument 12");
    m_clManagers.m_clCalls.clear();
    vCommand(2);
    EXPECT_TRUE(clExpanded().isEmpty());
    // The selected Dokument 12 would be hidden, so the managers are asked before anything
    // collapses.
    EXPECT_EQ(m_clManagers.m_clCalls.first(), QStringLiteral("ask"));
    EXPECT_TRUE(clPane.clGetTree().updatesEnabled());
}

TEST_F(KestromNavTest, TheTreeIsDrawnAsTheMarkedTree)
{
    vSetDefaultColors();
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    CTrCtrlNavigation& clTree = clStartPane().clGetTree();
    const QRect clRow = clTree.visualItemRect(hFind("Präsentation A"));
    const QImage clImage = m_pclPane->grab().toImage();
    // The picture shows the whole pane, so a point of the viewport has to be converted into the
    // pane's coordinates before its pixel is read.
    auto clAt = [&](const QPoint& clPoint) { return clImage.pixelColor(clTree.viewport()->mapTo(m_pclPane.get(), clPoint)); };

    // The marked tree's background (D0D0D0), not the tree's (C0C0C0).
    EXPECT_EQ(clAt(QPoint(clTree.viewport()->width() - 3, clRow.center().y())), QColor(0xD0, 0xD0, 0xD0));
    // Near the lower right corner, below the last row: the empty area needs the same background as
    // the rows. Both points keep 3 pixels away from the edge.
    EXPECT_EQ(clAt(QPoint(clTree.viewport()->width() - 3, clTree.viewport()->height() - 3)), QColor(0xD0, 0xD0, 0xD0));
}

TEST_F(KestromNavTest, ShiftF10AndTheMenuKeyOpenTheCurrentEntrysMenu)
{
    vStage("TestKnotenHandler");
    m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    clStartPane();
    CTrCtrlNavigation& clTree = m_pclPane->clGetTree();
    clTree.setFocus();
    ASSERT_EQ(cStrSelected(), QStringLiteral("Präsentation A"));
    const QPoint clCentre = clTree.rect().center();
    // Both ways to ask run through the same check, since each must lead to the same single call.
    const std::function<void()> afnAsk[] = {
        [&clTree] { QTest::keyClick(&clTree, Qt::Key_F10, Qt::ShiftModifier); },
        // What the platform sends for the Menu key: a request from the keyboard to the focused widget.
        [&clTree, clCentre] {
            // The event carries the centre of the tree, yet the menu side must receive (-1, -1):
            // for a request from the keyboard the tree drops the point and means the current
            // entry.
            QContextMenuEvent clMenu(QContextMenuEvent::Keyboard, clCentre, clTree.mapToGlobal(clCentre));
            QCoreApplication::sendEvent(&clTree, &clMenu);
        },
    };
    for (const auto& fnAsk : afnAsk) {
        m_clMenu.m_clCalls.clear();
        fnAsk();
        // Comparing the whole list also shows that one key press does not open the menu twice.
        EXPECT_EQ(m_clMenu.m_clCalls, (QStringList{"context of the current entry"}));
    }
    // F10 alone is no request for the menu.
    m_clMenu.m_clCalls.clear();
    QTest::keyClick(&clTree, Qt::Key_F10);
    EXPECT_FALSE(m_clMenu.m_clCalls.contains(QStringLiteral("context of the current entry")));
}

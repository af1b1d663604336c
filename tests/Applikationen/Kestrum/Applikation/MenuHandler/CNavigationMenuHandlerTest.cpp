// The navigation pane's menu handler between the real manager host, with a
// staged manager plug-in that records its commands, and the real navigation
// pane filled by a staged node handler: what follows the settings sheet and
// the internal database's dialog reaches the shown manager, the status
// fields, the preview server's link and the pane's context popup.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CNavigationMenuHandler.h"
#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CPathHandler.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The application's interface as the menu handler uses it: request 3 names
// the internal user database.
class CNavigationMenuTestInterface : public CApplikationInterface {
public:
    // Replies come back through the array the caller passes in: for request 3 the second element
    // is overwritten with the name, while other requests leave the array as it was. The result is
    // 0 in both cases.
    int iRequest(CVarDatumArray* pclRequest) override
    {
        // The size is tested first, because both elements 0 and 1 are used below.
        if (pclRequest->GetSize() >= 2 && pclRequest->GetAt(0)->iGetInt() == 3)
            pclRequest->GetAt(1)->AssignString(QStringLiteral("User.mdb"));
        return 0;
    }
};

// The application as the menu handler sees it: the port requests counted,
// the container's commands recorded (command 5 answers the main menu).
class CNavigationMenuTestSide : public CMenuApplicationSide {
public:
    explicit CNavigationMenuTestSide(CMemorySettings& clSettings) : m_clSettings(clSettings) {}
    CDefaultSettingsAccess& clGetMenuSettings() override { return m_clSettings; }
    CApplikationInterface& clGetMenuApplicationInterface() override { return m_clInterface; }
    // Command 5 is answered before its code is recorded. The menu goes out as a plain pointer, so
    // the side keeps ownership and the pointer is good for as long as this object lives.
    void vSendMenuContainerCommand(CCoCommand& clCommand) override
    {
        if (clCommand.m_iCode == 5)
            clCommand.m_clVDAryAllPara.iAddPointer(m_pclMainMenu.get());
        m_aiContainerCommands.append(clCommand.m_iCode);
    }
    void vCycleMenuFocus(int) override {}
    QString cStrGetMenuModulePath() override { return QString(); }
    QString cStrGetMenuHelpUrl(int) override { return QString(); }
    void vRequestMenuPorts() override { ++m_iPortRequests; }

    // Held by reference: the fixture passes in its application's settings, which have to outlive
    // this object.
    CMemorySettings& m_clSettings;
    CNavigationMenuTestInterface m_clInterface;
    std::unique_ptr<CMenu> m_pclMainMenu = pclCreateApplicationMenu();
    QList<int> m_aiContainerCommands;
    int m_iPortRequests = 0;
};

class NavigationMenuHandlerTest : public ManagerHostFixture {
protected:
    // The order matters: the manager is registered before the pane exists, and the menu handler is
    // created before the services that point to it. Selecting a presentation at the end brings the
    // manager's view up, so each test starts with a shown manager.
    void SetUp() override
    {
        ManagerHostFixture::SetUp();
        const QDir clFolder(qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Applikationen/KnotenHandler"));
        ASSERT_TRUE(clFolder.mkpath(QStringLiteral(".")));
        // QFile::copy does not overwrite and returns false if the target exists, so without this
        // check a second set-up in the same install root would fail.
        if (!QFile::exists(clFolder.filePath(QStringLiteral("TestKnotenHandler.so")))) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_KNOTENHANDLER_DIR "/TestKnotenHandler.so"),
                                    clFolder.filePath(QStringLiteral("TestKnotenHandler.so"))));
        }
        // Presentations (type 2) offer the manager.
        const long lHandler = m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
        m_lManager = m_clTables.lRegisterManager(lHandler, QStringLiteral("Eigenschaften"), QStringLiteral("Eigenschaften"), 2, 1);
        vMakePane();
        // No data view to generate: the empty table is left alone.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM SOURCETABLE"));
        m_clPresentations.vInit(&m_clDatabase, &m_clApplication);
        m_pclMenu = std::make_unique<CNavigationMenuHandler>(m_clSide, m_pclHost.get());

        // The services hold plain pointers to fixture members and to the menu handler, so those
        // have to stay alive as long as the pane built from them.
        CNavigationPaneServices clServices;
        clServices.pclApplikationInterface = &m_clApplication;
        clServices.pclDatabase = &m_clDatabase;
        clServices.pclTableAccess = &m_clTables;
        clServices.pclPresentations = &m_clPresentations;
        clServices.pclSettings = &m_clNavigationSettings;
        clServices.pclPathHandler = &m_clPathHandler;
        clServices.pclManagerSide = m_pclHost.get();
        clServices.pclMenuSide = m_pclMenu.get();
        clServices.fSwitchT = true;
        m_pclNavigation = std::make_unique<CKestromNav>(clServices);
        m_pclNavigation->vInitDialog();
        QApplication::processEvents();
        CTrCtrlNavigation& clTree = m_pclNavigation->clGetTree();
        // The node is found by its visible text. With no such node nothing gets selected here, and
        // the check for the view below is what would report it.
        for (HTREEITEM hItem : clTree.clGetDescendants(nullptr))
            if (hItem->text(0) == QStringLiteral("Präsentation A"))
                clTree.fSelectItem(hItem);
        QApplication::processEvents();
        ASSERT_NE(pclView(QStringLiteral("Eigenschaften")), nullptr);
    }
    void TearDown() override
    {
        // The dialog table is shared by the whole process and holds lambdas that capture a test's
        // locals by reference. Putting back a default one keeps a later test from calling into a
        // finished one.
        CMenuDialogs::instance() = CMenuDialogs();
        // The pane goes first because it was given the menu handler, and the handler goes before
        // the host it was built with.
        m_pclNavigation.reset();
        m_pclMenu.reset();
        ManagerHostFixture::TearDown();
    }

    // The commands the manager received since the last call.
    QList<int> clNewCommands()
    {
        // The log only grows, so the new part is its tail: with 3 commands seen and 5 logged, the
        // last two are returned and the mark moves to 5. Calling this and dropping the result
        // simply sets the mark.
        const QList<int> clAll = clCommands(QStringLiteral("Eigenschaften"));
        const QList<int> clNew = clAll.mid(m_iCommandsSeen);
        m_iCommandsSeen = int(clAll.size());
        return clNew;
    }

    long m_lManager = 0;
    int m_iCommandsSeen = 0;
    CAllPresentationsHandling m_clPresentations;
    CDefaultSettings m_clNavigationSettings;
    CPathHandler m_clPathHandler;
    CNavigationMenuTestSide m_clSide{m_clApplication.m_clSettings};
    std::unique_ptr<CNavigationMenuHandler> m_pclMenu;
    std::unique_ptr<CKestromNav> m_pclNavigation;
};

} // namespace

// The settings sheet is replaced by a function that returns change flags, so the test sees only
// what the menu handler does with them. It runs the same command twice with different flags.
TEST_F(NavigationMenuHandlerTest, TheSettingSheetsChangesReachTheServerLinkTheManagerAndThePane)
{
    // Captured by reference below, so assigning a new value later changes the sheet's answer
    // without installing another function.
    unsigned uiChanges = SETTINGS_CHANGED_FOLDERS;
    CMenuDialogs::instance().fnSettingSheet = [&](QWidget* pclParent, CDaoDatabase* pclDatabase, CApplikationInterface*) {
        EXPECT_EQ(pclParent, m_pclNavigation.get());
        EXPECT_EQ(pclDatabase, &m_clDatabase);
        return uiChanges;
    };
    // Drops the commands that the set-up's selection caused.
    clNewCommands();
    // The set-up may have updated these fields already, so the checks compare growth and not
    // absolute sizes.
    const qsizetype iFieldUpdates = m_clApplication.m_aiBaudRateStates.size();
    const qsizetype iRoutingUpdates = m_clApplication.m_aiRoutingStates.size();

    // Moved folders: the ports again, the status fields and the manager told again.
    m_pclMenu->vExecuteCommand(ID_SETTINGS);
    EXPECT_EQ(m_clSide.m_iPortRequests, 1);
    EXPECT_EQ(m_clApplication.m_aiBaudRateStates.size(), iFieldUpdates + 1);
    EXPECT_EQ(m_clApplication.m_aiRoutingStates.size(), iRoutingUpdates + 1);
    // List equality covers order and completeness: the manager is asked whether it can be hidden,
    // then notified, and gets no hide or show command.
    EXPECT_EQ(clNewCommands(), (QList<int>{CMD_ISHIDEABLE, CMD_NOTIFY}));

    // New data views: the selection is announced again, its context popup rebuilt.
    uiChanges = SETTINGS_CHANGED_DATA_VIEWS;
    m_clSide.m_aiContainerCommands.clear();
    m_pclMenu->vExecuteCommand(ID_SETTINGS);
    // Still 1 from the first run: changed data views alone do not ask for the ports again.
    EXPECT_EQ(m_clSide.m_iPortRequests, 1);
    EXPECT_EQ(clNewCommands(), (QList<int>{CMD_ISHIDEABLE, CMD_NOTIFY}));
    // Code 5 is the request for the main menu that the side answers; code 6 has to come after it.
    EXPECT_EQ(m_clSide.m_aiContainerCommands, (QList<int>{5, 6}));
}

// Each pass stores a data view on the user database, selects it, and opens the internal database's
// dialog. The replaced dialog function samples the state in the middle of the command, which
// separates what happens before the dialog from what happens after it.
TEST_F(NavigationMenuHandlerTest, AManagerShowingAUserDatabaseViewIsHiddenForTheDialogAndShownAgainWithItsViewOnScreen)
{
    // The view names the user database by its name or by its absolute path.
    const QStringList clPaths{QStringLiteral("User.mdb"), CDBSourceTable::cStrAbsoluteDatabasePath(QStringLiteral("User.mdb"))};
    for (const QString& clStrPath : clPaths) {
        SCOPED_TRACE(clStrPath.toStdString());
        // Leaves one row named Kunden per pass, so the lookup by name below finds the row of this
        // pass and not that of the previous one.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM SOURCETABLE WHERE Name = \"Kunden\""));
        m_clDatabase.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name, DatabasePath) VALUES (\"Kunden\", %1)").arg(cStrSqlTextLiteral(clStrPath)));
        CDaoRecordset clRow(&m_clDatabase);
        clRow.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM SOURCETABLE WHERE Name = \"Kunden\""));
        const long lCustomers = long(clRow.GetFieldValue(QStringLiteral("ID")).dGetDouble());
        // Reloads the presentations' own recordset, so that it contains the row just inserted
        // through the database.
        m_clPresentations.m_clDBSourceTable->Requery();
        // A local passed on by address; it stays alive until the pass ends, past the dialog
        // command that relies on the selection.
        CTreeViewEntry clDataView = clEntry(14, lCustomers, {{m_lManager, {2}}});
        m_pclHost->vSelectEntry(&clDataView, 0);
        // The local variable hides the fixture's method of the same name even in its own
        // initializer, so the call needs this->.
        QWidget* pclView = this->pclView(QStringLiteral("Eigenschaften"));
        ASSERT_TRUE(pclView && pclView->isVisible());
        clNewCommands();

        QList<int> clCommandsAtDialog;
        bool fVisibleAtDialog = false;
        // Taking the new commands here moves the mark, so the call after the dialog returns only
        // what came later. The answer is false, and the manager is still shown again afterwards.
        CMenuDialogs::instance().fnShowUserDbStructureDlg = [&](CDaoDatabase*) {
            clCommandsAtDialog = clNewCommands();
            fVisibleAtDialog = pclView->isVisible();
            return false;
        };
        m_pclMenu->vExecuteCommand(ID_INTERNAL_DATABASE);
        EXPECT_EQ(clCommandsAtDialog, (QList<int>{CMD_ISHIDEABLE, CMD_HIDE}));
        // The hide command reaches the manager, but its widget stays visible while the dialog is
        // open.
        EXPECT_TRUE(fVisibleAtDialog);
        EXPECT_EQ(clNewCommands(), (QList<int>{CMD_NOTIFY, CMD_SHOW}));
        EXPECT_TRUE(pclView->isVisible());
    }
}

// The application object as the container sees it: made through the
// library's export or directly, bound with command 1 by a container that
// records the container commands it gets, in a temporary installation.
#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Exception/CKestrumException.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

// The tests drive a CKestrumApp through the same numbered commands and requests a container uses,
// and check both the answers and the container commands that come back. Most of them call
// fInitInstance, then bind the application to a CRecordingContainer with fInit, and only then send
// further commands. Parameters travel in one CVarDatumArray that also carries the answers, either
// written into an existing slot or appended behind the last one, so slot positions are part of
// what is tested. The recording container keeps the codes and values it received, and the tests
// read those lists after each step.
extern "C" CApplicationInterfaceForContainer* pclGetApplicationInterfaceForContainer();

namespace {

// Plays the container for the application: it answers the few commands whose results are needed
// and logs the rest by code alone. Tests that look at one step clear the relevant list first,
// because binding sends commands of its own.
class CRecordingContainer : public CContainerCommandInterface {
public:
    // The code is logged before the switch, so commands without a case still show up in m_aiCodes.
    // Answers go back through the parameter array; the return value is false for every code.
    bool vCommand(CCoCommand* pclCoCommandIn) override
    {
        m_aiCodes.append(pclCoCommandIn->m_iCode);
        CVarDatumArray& clParameters = pclCoCommandIn->m_clVDAryAllPara;
        switch (pclCoCommandIn->m_iCode) {
        case 11:
            // Appended, not assigned: the sender finds the pointer behind whatever parameters it
            // passed.
            clParameters.iAddPointer(&m_clStatusBar);
            break;
        case 20:
            m_aclStatusFieldRequests.append({clParameters.GetAt(0)->iGetInt(), clParameters.GetAt(1)->iGetInt()});
            // The new field's id goes into slot 3, which the sender must have supplied. Ids count
            // up from 1, so a later command 32 can be matched to the field it deletes.
            clParameters.GetAt(3)->AssignInt(++m_iLastFieldId);
            break;
        case 27:
            // Tells the application whether Shift is held; tests set m_fShift instead of pressing
            // a key.
            clParameters.iAddBool(m_fShift);
            break;
        case 32:
            m_aiDeletedFields.append(clParameters.GetAt(0)->iGetInt());
            break;
        }
        return false;
    }

    QList<int> m_aiCodes;
    QList<QPair<int, int>> m_aclStatusFieldRequests;
    QList<int> m_aiDeletedFields;
    // Plain QObjects are enough here, since the tests compare only the addresses of the status bar
    // and the main window.
    QObject m_clStatusBar;
    QObject m_clMainWindow;
    int m_iLastFieldId = 0;
    bool m_fShift = false;
};

// Tests create their CKestrumApp as a local variable, so it is destroyed before these fixture
// members. That order matters because a bound application holds pointers to the container and to
// objects inside it.
class KestrumAppTest : public ::testing::Test {
protected:
    // Command 1 as the container sends it: interface, main window, the
    // command-line items, the answer flag last.
    bool fInit(CKestrumApp& clApp, std::initializer_list<const char*> aszItems)
    {
        CApCommand clCommand;
        clCommand.m_iCode = 1;
        // The pointer is cast to the interface before it goes into the untyped slot, so that the
        // receiver gets the right address when it reads it back as that interface.
        clCommand.m_clVDAryAllPara.iAddPointer(static_cast<CContainerCommandInterface*>(&m_clContainer));
        clCommand.m_clVDAryAllPara.iAddPointer(&m_clContainer.m_clMainWindow);
        for (const char* pszItem : aszItems)
            clCommand.m_clVDAryAllPara.iAddText(QString::fromLatin1(pszItem));
        // The flag starts as true and its index is kept, because it depends on the number of
        // items: with "K" and "q" the slots are 0 interface, 1 window, 2 and 3 the items, 4 the
        // flag.
        const int iAnswer = clCommand.m_clVDAryAllPara.iAddBool(true);
        EXPECT_TRUE(clApp.vCommand(&clCommand));
        return clCommand.m_clVDAryAllPara.GetAt(iAnswer)->fGetBool();
    }

    static QStringList clTableNames(CDaoDatabase& clDatabase)
    {
        CDaoRecordset clSet(&clDatabase);
        // sqlite_master is SQLite's own catalogue, so the names come from the database file itself
        // and not from anything the application remembers.
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        QStringList clNames;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clNames.append(clSet.GetFieldValue(0).cStrGetText());
        return clNames;
    }

    CScriptedInteraction m_clInteraction;
    CRecordingContainer m_clContainer;
};

} // namespace

TEST_F(KestrumAppTest, TheExportOpensANewProjectDatabaseAndNamesTheApplication)
{
    CApplicationInterfaceForContainer* pclRecord = pclGetApplicationInterfaceForContainer();
    ASSERT_NE(pclRecord, nullptr);
    EXPECT_EQ(pclRecord->m_clStrTitle, QStringLiteral("Kestrum V 1.0"));
    // A second call must give the same object, not a second application.
    EXPECT_EQ(pclGetApplicationInterfaceForContainer(), pclRecord);
    auto* pclApp = static_cast<CKestrumApp*>(pclRecord);
    ASSERT_NE(pclApp->pclGetDatabase(), nullptr);
    EXPECT_TRUE(QFile::exists(pclApp->pclGetDatabase()->GetName()));
    const QStringList clTables = clTableNames(*pclApp->pclGetDatabase());
    // Compared without regard to case, since the spelling of a table name in the catalogue is not
    // what matters here.
    for (const char* pszTable : {"MainKnotenHandler", "Manager", "ManagerInKnotenHandler", "TEMPLATE"})
        EXPECT_TRUE(clTables.contains(QString::fromLatin1(pszTable), Qt::CaseInsensitive)) << pszTable;
}

// A data view on the internal database ("Interne Datenbank") finds it from
// the first start; one that exists keeps its tables.
TEST_F(KestrumAppTest, TheInternalUserDatabaseIsThereFromTheFirstStartAndAnExistingOneIsKept)
{
    const QString clStrUser = QDir(CKestrumPathHandler().cStrGetDatabaseDirectory()).filePath(QStringLiteral("User.mdb"));
    // A file left from an earlier run would hide a first start that creates nothing.
    QFile::remove(clStrUser);
    // The first pass opens the new file and adds the table Kunden; the second starts a fresh
    // application and finds Kunden only if the existing file was kept.
    for (int iStart = 0; iStart < 2; ++iStart) {
        CKestrumApp clApp;
        ASSERT_TRUE(clApp.fInitInstance());
        // Opened in the application's workspace, and declared after clApp so that it is closed
        // before the application goes.
        CDaoDatabase clUser(clApp.pclGetDatabase()->m_pWorkspace);
        clUser.Open(clStrUser, false, false, QString());
        if (iStart == 0)
            clUser.Execute(QStringLiteral("CREATE TABLE Kunden (ID INTEGER PRIMARY KEY)"));
        else
            EXPECT_TRUE(clTableNames(clUser).contains(QStringLiteral("Kunden")));
    }
    QFile::remove(clStrUser);
}

TEST_F(KestrumAppTest, AQuitRequestAnswersFalseAndLeavesTheServerLinkUnbound)
{
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    const QString clStrWorkspaces = qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Temp/FileWorkspaces/alt");
    QDir().mkpath(clStrWorkspaces);
    EXPECT_FALSE(fInit(clApp, {"K", "q"}));
    EXPECT_TRUE(clApp.fGetSwitchK());
    // Code 11 is the request for the status bar that a normal binding sends; its absence shows
    // that binding stopped early.
    EXPECT_FALSE(m_clContainer.m_aiCodes.contains(11));
    // The old workspace folder survives, whereas a normal start would empty its parent directory.
    EXPECT_TRUE(QFileInfo::exists(clStrWorkspaces));
}

// The build-on-demand service outlives the application: once the
// application is gone it reaches neither it nor its database, keeps what is
// pending, and a request builds nothing.
TEST_F(KestrumAppTest, AnApplicationThatGoesLeavesTheBuildServiceUnboundWithItsPendingList)
{
    // The service is fetched before any application exists here and is used again after the inner
    // block has destroyed one.
    CBOD* pclService = CDBRecordServices::pcGetBOD();
    CBODStatusFile::Map clPending;
    {
        CKestrumApp clApp;
        ASSERT_TRUE(clApp.fInitInstance());
        fInit(clApp, {"K", "q"});
        ASSERT_EQ(CDBRecordServices::pcGetApplicationInterface(), &clApp);
        pclService->vDefine(QStringLiteral("alt.htm"), DBD_Document, 4711, -1);
        // A copy taken while the application lives, to compare with the list after it has gone.
        clPending = pclService->clGetPending();
        ASSERT_FALSE(clPending.isEmpty());
    }
    EXPECT_EQ(CDBRecordServices::pcGetApplicationInterface(), nullptr);
    EXPECT_FALSE(CDBRecordServices::pcGetKPH()->cStrGetDatabaseDirectory().isEmpty());
    // Both forms are tried, the one for a single object and the one for everything pending.
    // Neither may touch the destroyed application or remove the entry for document 4711.
    pclService->vEnsureUptodate(DBD_Document, 4711);
    pclService->vEnsureUptodate();
    EXPECT_EQ(pclService->clGetPending(), clPending);
}

TEST_F(KestrumAppTest, BindingAsksForTheStatusBarAndEmptiesTheFileWorkspaces)
{
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    const QString clStrWorkspaces = qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Temp/FileWorkspaces");
    // A nested folder and a loose file together check that emptying goes into subdirectories and
    // also removes files at the top level.
    QDir().mkpath(clStrWorkspaces + QStringLiteral("/alt/tief"));
    QFile clFile(clStrWorkspaces + QStringLiteral("/rest.tmp"));
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.close();
    EXPECT_TRUE(fInit(clApp, {"T"}));
    EXPECT_TRUE(clApp.fGetSwitchT());
    EXPECT_TRUE(m_clContainer.m_aiCodes.contains(11));
    EXPECT_EQ(clApp.m_pclInfoLine, &m_clContainer.m_clStatusBar);
    EXPECT_EQ(clApp.m_hMainWnd, &m_clContainer.m_clMainWindow);
    // Hidden entries are included in the check, so a leftover dot file would also fail it. The
    // FileWorkspaces directory itself may stay.
    EXPECT_TRUE(QDir(clStrWorkspaces).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // The built-in currencies and the default user currency.
    EXPECT_EQ(clApp.clGetCurrencies().m_clStrAryIsoCode.value(12), QStringLiteral("CHF"));
}

TEST_F(KestrumAppTest, CommandsAnswerForTheCodesTheyKnowOnly)
{
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    fInit(clApp, {});
    // Each of these codes must be refused with the parameter array left at its one entry, so a
    // container can tell an unknown command from an answered one.
    for (const int iCode : {2, 5, 40, 0}) {
        CApCommand clCommand;
        clCommand.m_iCode = iCode;
        clCommand.m_clVDAryAllPara.iAddInt(7);
        EXPECT_FALSE(clApp.vCommand(&clCommand)) << iCode;
        EXPECT_EQ(clCommand.m_clVDAryAllPara.GetSize(), 1);
    }

    CApCommand clHelp;
    clHelp.m_iCode = 3;
    ASSERT_TRUE(clApp.vCommand(&clHelp));
    EXPECT_TRUE(clHelp.m_clVDAryAllPara.GetAt(0)->cStrGetText().endsWith(QStringLiteral("Hilfe/Quillon.chm")));
    // Slot 0 now serves as input: the word for the context help is recognised in any mix of case,
    // and the answer is the help directory in place of the .chm file.
    clHelp.m_clVDAryAllPara.GetAt(0)->AssignString(QStringLiteral("cOnTeXt"));
    ASSERT_TRUE(clApp.vCommand(&clHelp));
    EXPECT_TRUE(clHelp.m_clVDAryAllPara.GetAt(0)->cStrGetText().endsWith(QStringLiteral("Hilfe/")));

    CApCommand clMayClose;
    clMayClose.m_iCode = 9;
    ASSERT_TRUE(clApp.vCommand(&clMayClose));
    // Sent without parameters, command 9 appends its answer, so it is found in slot 0.
    EXPECT_TRUE(clMayClose.m_clVDAryAllPara.GetAt(0)->fGetBool());

    CApCommand clMenu;
    clMenu.m_iCode = 4;
    ASSERT_TRUE(clApp.vCommand(&clMenu));
    CApCommand clRelease;
    clRelease.m_iCode = 19;
    // The menu pointer answered by command 4 goes back to the application with command 19. The
    // same command must also accept a null pointer.
    clRelease.m_clVDAryAllPara.iAddPointer(clMenu.m_clVDAryAllPara.GetAt(0)->pvGetPointer());
    EXPECT_TRUE(clApp.vCommand(&clRelease));
    clRelease.m_clVDAryAllPara.GetAt(0)->AssignPointer(nullptr);
    EXPECT_TRUE(clApp.vCommand(&clRelease));
}

TEST_F(KestrumAppTest, TheContainerMakesTheManagerPaneOfTheApplicationsManagerHost)
{
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    fInit(clApp, {});
    ASSERT_NE(clApp.m_pclManagerViewClass, nullptr);
    // Declared after clApp, so the frame and the pane it owns are destroyed while the application
    // and its manager host still exist.
    QWidget clFrame;
    QWidget* pclPane = clApp.m_pclManagerViewClass(&clFrame);
    ASSERT_NE(pclPane, nullptr);
    EXPECT_EQ(pclPane->parentWidget(), &clFrame);
    EXPECT_NE(pclPane->findChild<QWidget*>(QStringLiteral("ManagerCwnd")), nullptr);
    // The host's windows are the pane's: an entry without managers shows its text.
    CTreeViewEntry clNoManager;
    clApp.clGetManagerContainer().vSelectEntry(&clNoManager, 0);
    // isHidden is asked instead of isVisible because the frame is not shown, and a child of an
    // unshown window does not count as visible.
    EXPECT_FALSE(pclPane->findChild<QWidget*>(QStringLiteral("1082"))->isHidden());
    // F5 without a current manager sends nothing and stays quiet.
    CApCommand clRefresh;
    clRefresh.m_iCode = 39;
    EXPECT_TRUE(clApp.vCommand(&clRefresh));
}

TEST_F(KestrumAppTest, AManagerWithUnsavedChangesMayKeepTheProgramOpen)
{
    // Answers are queued on, and reports read from, this local object, not the fixture's
    // m_clInteraction.
    CScriptedInteraction clInteraction;
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    fInit(clApp, {});
    // The plug-in library has to be in place before the entry is selected, as selecting it loads
    // the manager.
    vStageManagerPlugin(QStringLiteral(TEST_MANAGER_LIBRARY), QStringLiteral("Vorschau.so"));
    const long lManager = clApp.clGetKnotenHandlerAndManager().lAddManager(QStringLiteral("Vorschau"), QStringLiteral("Vorschau"), 3, 1);
    QWidget clFrame;
    QWidget* pclPane = clApp.m_pclManagerViewClass(&clFrame);
    ASSERT_NE(pclPane, nullptr);
    CTreeViewEntry clEntry;
    clEntry.m_lTableId = 2;
    clEntry.m_lRecordId = 1;
    clEntry.m_clDwAryManagerIds = {std::uint32_t(lManager)};
    // The entry names the manager twice under the same id: in the list of ids and as the key for
    // its types.
    clEntry.m_clMapManagerTypes.insert(std::uint32_t(lManager), {3});
    clApp.clGetManagerContainer().vSelectEntry(&clEntry, 0);
    ASSERT_NE(clApp.clGetManagerContainer().pclGetCurrentManager(), nullptr);
    clApp.clGetManagerContainer().pclGetCurrentManager()->m_pCWnd->setProperty("dirty", true);

    const struct {
        int iAnswer;
        bool fMayClose;
    } aclCases[] = {{IDCANCEL, false}, {IDYES, true}};
    // Cancel comes first: it leaves the manager with its unsaved changes, so the second round has
    // to ask again.
    for (const auto& clCase : aclCases) {
        clInteraction.vQueueAnswer(clCase.iAnswer);
        CApCommand clMayClose;
        clMayClose.m_iCode = 9;
        // Here slot 0 is already filled with true, and the answer overwrites it: false after
        // IDCANCEL, true after IDYES.
        clMayClose.m_clVDAryAllPara.iAddBool(true);
        ASSERT_TRUE(clApp.vCommand(&clMayClose));
        EXPECT_EQ(clMayClose.m_clVDAryAllPara.GetAt(0)->fGetBool(), clCase.fMayClose) << clCase.iAnswer;
    }
    // One question for each attempt to close, two in all.
    EXPECT_EQ(clInteraction.m_aclReports.size(), 2);
}

TEST_F(KestrumAppTest, CtrlTabToTheNavigationBarAsksTheContainerToFocusIt)
{
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    fInit(clApp, {});
    // Sends command 29 with the position the focus leaves and reports whether the application
    // answered with container command 28. The log is cleared first so that only this step counts.
    const auto fnCycle = [&](int iFrom) {
        m_clContainer.m_aiCodes.clear();
        CApCommand clCommand;
        clCommand.m_iCode = 29;
        clCommand.m_clVDAryAllPara.iAddInt(iFrom);
        clApp.vCommand(&clCommand);
        return m_clContainer.m_aiCodes.contains(28);
    };
    // Forward from 3 leads to the navigation bar at position 4, while leaving 4 does not. With
    // Shift the order runs backwards, and from 1 it wraps round to 4.
    EXPECT_TRUE(fnCycle(3));
    EXPECT_FALSE(fnCycle(4));
    m_clContainer.m_fShift = true;
    EXPECT_TRUE(fnCycle(1));

    // Command 38 hides the bar's position: the step from 3 passes it.
    CApCommand clHide;
    clHide.m_iCode = 38;
    clHide.m_clVDAryAllPara.iAddInt(4);
    // The pair is position and visibility: 4 with 0 takes the navigation bar out of the cycle.
    clHide.m_clVDAryAllPara.iAddInt(0);
    clApp.vCommand(&clHide);
    // Without this reset the step from 3 would run backwards and miss position 4 anyway, so the
    // last check would prove nothing.
    m_clContainer.m_fShift = false;
    EXPECT_FALSE(fnCycle(3));
}

TEST_F(KestrumAppTest, TheBusyIndicatorNestsAndItsFieldGoesWithTheLastLeave)
{
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    fInit(clApp, {});
    // Drops the field requests made during binding, so the count below covers the busy indicator
    // alone.
    m_clContainer.m_aclStatusFieldRequests.clear();
    // Two enters and one leave bring the depth from 2 to 1: a single field was requested and it
    // still stands. The second leave reaches 0 and deletes it.
    clApp.vSetBusy(5);
    clApp.vSetBusy(5);
    clApp.vSetBusy(0);
    EXPECT_EQ(m_clContainer.m_aclStatusFieldRequests.size(), 1);
    EXPECT_EQ(m_clContainer.m_aclStatusFieldRequests.value(0), qMakePair(0, 100));
    EXPECT_TRUE(m_clContainer.m_aiDeletedFields.isEmpty());
    clApp.vSetBusy(0);
    // Compared with the last id handed out, not a fixed number, because binding may already have
    // used some ids.
    EXPECT_EQ(m_clContainer.m_aiDeletedFields, QList<int>({m_clContainer.m_iLastFieldId}));
    // A leave too many is ignored: no second deletion is sent.
    clApp.vSetBusy(0);
    EXPECT_EQ(m_clContainer.m_aiDeletedFields.size(), 1);
}

TEST_F(KestrumAppTest, RequestsAnswerTheApplicationsObjects)
{
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    fInit(clApp, {});
    // The request number is in slot 0, and the answers replace the values in the slots after it.
    CVarDatumArray clUserDatabase;
    clUserDatabase.iAddInt(3);
    clUserDatabase.iAddText(QString());
    EXPECT_EQ(clApp.iRequest(&clUserDatabase), 0);
    EXPECT_EQ(clUserDatabase.GetAt(1)->cStrGetText(), QStringLiteral("User.mdb"));

    CVarDatumArray clCurrencies;
    clCurrencies.iAddInt(8);
    clCurrencies.iAddPointer(nullptr);
    clCurrencies.iAddPointer(nullptr);
    clApp.iRequest(&clCurrencies);
    // The address must be that of the application's own list, so the caller sees the live
    // currencies and not a copy. The array keeps its three entries.
    EXPECT_EQ(clCurrencies.GetAt(1)->pvGetPointer(), &clApp.clGetCurrencies().m_clStrAryIsoCode);
    EXPECT_EQ(clCurrencies.GetSize(), 3);

    const long lHandler = clApp.clGetKnotenHandlerAndManager().lAddKnotenHandler(QStringLiteral("P.so"), QStringLiteral("P"), 1);
    clApp.clGetKnotenHandlerAndManager().lRegisterManager(lHandler, QStringLiteral("Raster.so"), QStringLiteral("Datenraster"), 1, 1);
    CVarDatumArray clManagerName;
    clManagerName.iAddInt(2);
    // The lookup ignores case: "raster.so" finds the manager registered as "Raster.so", and its
    // name "Datenraster" replaces "alt" in slot 2.
    clManagerName.iAddText(QStringLiteral("raster.so"));
    clManagerName.iAddText(QStringLiteral("alt"));
    clApp.iRequest(&clManagerName);
    EXPECT_EQ(clManagerName.GetAt(2)->cStrGetText(), QStringLiteral("Datenraster"));

    CVarDatumArray clManagerHost;
    clManagerHost.iAddInt(1);
    clManagerHost.iAddPointer(nullptr);
    // This request returns 1, unlike the others here, which return 0.
    EXPECT_EQ(clApp.iRequest(&clManagerHost), 1);
    // The abstract host, as a plug-in or the popup manager reads the pointer.
    EXPECT_EQ(static_cast<CManagerHostInterface*>(clManagerHost.GetAt(1)->pvGetPointer()),
              static_cast<CManagerHostInterface*>(&clApp.clGetManagerContainer()));

    CVarDatumArray clUnknown;
    clUnknown.iAddInt(11);
    clUnknown.iAddInt(5);
    // An unknown request gives 0 as well, so the return value does not reveal it; the untouched 5
    // in slot 1 does.
    EXPECT_EQ(clApp.iRequest(&clUnknown), 0);
    EXPECT_EQ(clUnknown.GetAt(1)->iGetInt(), 5);
}

TEST_F(KestrumAppTest, TheDaoErrorsOfAReportAreCollectedOnce)
{
    // No fInitInstance here: completing a report has to work on an application that has opened no
    // database.
    CKestrumApp clApp;
    CKestrumException clReport(QStringLiteral("Fehler"), CDaoException(3022, QStringLiteral("ID")));
    clApp.vCompleteDaoException(clReport);
    // The second call must add nothing, which the single "Beschreibung : " below confirms.
    clApp.vCompleteDaoException(clReport);
    // The DAO error is the cause inside the report, so its description is completed there and not
    // in the outer exception.
    const auto* pclDao = dynamic_cast<const CDaoException*>(clReport.pclGetCause());
    ASSERT_NE(pclDao, nullptr);
    const QString clStrDescription = pclDao->m_pErrorInfo->m_strDescription;
    EXPECT_TRUE(clStrDescription.startsWith(QStringLiteral("Quelle : "))) << qPrintable(clStrDescription);
    EXPECT_EQ(clStrDescription.count(QStringLiteral("Beschreibung : ")), 1);
    EXPECT_TRUE(clStrDescription.contains(QStringLiteral("(Errorcode 3022)")));

    // A plain framework exception is left alone.
    CFileException clPlain(CFileException::fileNotFound);
    // There is nothing to compare; the call only has to return without throwing.
    clApp.vCompleteDaoException(clPlain);
}

TEST_F(KestrumAppTest, TheShippedNodeHandlerIsListedOnceWhenTheInstallationHoldsIt)
{
    // Counts the rows instead of asking whether one exists, so a double entry is noticed. The
    // handler is listed without its .so ending.
    const auto lListed = [](CKestrumApp& clApp) {
        CDaoRecordset clRows(clApp.pclGetDatabase());
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM MainKnotenHandler WHERE FileName = 'Presentation'"));
        long lCount = 0;
        for (; !clRows.IsEOF(); clRows.MoveNext())
            ++lCount;
        return lCount;
    };
    {
        CKestrumApp clWithout;
        ASSERT_TRUE(clWithout.fInitInstance());
        EXPECT_EQ(lListed(clWithout), 0) << "nothing is listed that the installation lacks";
    }
    const QString clStrFolder = qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Applikationen/KnotenHandler");
    QDir().mkpath(clStrFolder);
    // An empty file is enough, because listing depends on the library being present and not on its
    // content.
    QFile clLibrary(clStrFolder + QStringLiteral("/Presentation.so"));
    ASSERT_TRUE(clLibrary.open(QIODevice::WriteOnly));
    clLibrary.close();
    // Starting twice shows that a further start does not add the handler again.
    for (int iStart = 0; iStart < 2; ++iStart) {
        CKestrumApp clApp;
        ASSERT_TRUE(clApp.fInitInstance());
        EXPECT_EQ(lListed(clApp), 1) << "start " << iStart;
    }
    // The other tests' installations hold no node handler.
    QFile::remove(clLibrary.fileName());
}

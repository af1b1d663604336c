// The staged container on a fresh installation that holds the node handlers
// and the test manager: its first start lists the manager for its type code
// under both node handlers, so the navigation offers it where that code
// applies; a second start adds nothing.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerSelection.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Server/support/ContainerInstallation.h"
#include "Server/support/DatabaseRows.h"
#include "support/RegistryDirFixture.h"

#include <QDir>
#include <QFile>
#include "Platform/System/CSharedLibrary.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// Runs the container as a separate process on an installation built in a temporary directory, then
// reads which managers the start linked to which node handler in the project database. Every test
// goes the same way: vStage links the libraries into place, fRun starts the program with the
// arguments S and Q, and the joined link rows are compared with the expected text. Staging has to
// come before the first start, as the start lists what it finds in the folders. One test also
// loads the staged managers into the test process and asks the selection code in which view they
// are offered.
class ShippedManagerProcessTest : public RegistryDirFixture {
protected:
    // A fresh installation with the application, both node handlers and the
    // managers (built file, staged file name).
    void vStage(ContainerInstallation& clInstallation, std::initializer_list<std::pair<const char*, const char*>> aclManagers)
    {
        // Set before any start, so that the registry directory is already this installation's when
        // the program runs.
        qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(clInstallation.cStrGetRegistryDir()));
        clInstallation.vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
        const QDir clRoot(clInstallation.cStrGetInstallRoot());
        // QFile::link makes no folders, so without this one the two links below would fail.
        ASSERT_TRUE(clRoot.mkpath(QStringLiteral("Applikationen/KnotenHandler")));
        // The staged name matters beyond the disk: the database shows it without its suffix, so
        // Presentation.so is expected as "Presentation" in the rows.
        ASSERT_TRUE(QFile::link(QStringLiteral(PRESENTATION_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Presentation.so"))));
        ASSERT_TRUE(QFile::link(QStringLiteral(ARCHIV_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Archiv.so"))));
        // The first of the pair is the path of the built library, the second the name it gets
        // here; TestManager.so later appears as FileName "TestManager".
        for (const auto& [pszBuilt, pszFileName] : aclManagers)
            ASSERT_TRUE(QFile::link(QString::fromUtf8(pszBuilt), clRoot.filePath(QStringLiteral("Applikationen/Manager/") + pszFileName)));
    }
};

TEST_F(ShippedManagerProcessTest, AFreshInstallationOffersTheTestManagerUnderBothNodeHandlersForItsType)
{
    ContainerInstallation clInstallation(path(QStringLiteral("Run")));
    // A failed ASSERT inside vStage only leaves vStage. The wrapper ends the test too, which would
    // otherwise start a half-staged installation.
    ASSERT_NO_FATAL_FAILURE(vStage(clInstallation, {{TEST_MANAGER_PLUGIN, "TestManager.so"}}));

    // One row per link between a manager and a node handler, in the order the links got their ids.
    // The inner joins drop a link whose handler or manager row is absent, so such a link shows up
    // as a missing line.
    const char* pszLinks = "SELECT k.FileName, m.FileName, m.Bezeichnung, m.Type FROM ManagerInKnotenHandler l "
                           "JOIN MainKnotenHandler k ON l.KnotenHandlerId = k.ID JOIN Manager m ON l.ManagerId = m.ID ORDER BY l.ID";
    // Both starts use the same database. Had the second one listed the manager again, the query
    // would return more than the two expected rows.
    for (int iStart = 0; iStart < 2; ++iStart) {
        ASSERT_TRUE(clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")}));
        EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
        // The selected columns are joined by slashes: handler file, manager file, label, type
        // code. The row for "Presentation" comes first because its link has the lower id.
        EXPECT_EQ(clStrAryRowsOf(clInstallation.cStrGetDatabaseFile(), pszLinks),
                  (QStringList{"Presentation/TestManager/Testmanager/3", "Archiv/TestManager/Testmanager/3"}))
            << "start " << iStart << ' ' << clInstallation.baGetStandardError().constData();
        // Nothing was reported on the way.
        EXPECT_FALSE(clInstallation.baGetStandardError().contains("Fehler")) << clInstallation.baGetStandardError().constData();
    }
}

TEST_F(ShippedManagerProcessTest, AFreshInstallationOffersTheShippedPropertiesAndSourceManagersOnTheirTypes)
{
    ContainerInstallation clInstallation(path(QStringLiteral("Run")));
    ASSERT_NO_FATAL_FAILURE(vStage(clInstallation, {{EIGENSCHAFTEN_PLUGIN, "Eigenschaften.so"}, {MARKUPDESK_PLUGIN, "Markupdesk.so"}}));

    ASSERT_TRUE(clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")}));
    EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
    // Reihenfolge is selected as well, so each expected row ends with the manager's position after
    // its type.
    const char* pszLinks = "SELECT k.FileName, m.FileName, m.Bezeichnung, m.Type, m.Reihenfolge FROM ManagerInKnotenHandler l "
                           "JOIN MainKnotenHandler k ON l.KnotenHandlerId = k.ID JOIN Manager m ON l.ManagerId = m.ID ORDER BY l.ID";
    // The rows run manager by manager in the order staged above, each under both handlers. They
    // are not sorted by Reihenfolge: 90 stands before 30.
    EXPECT_EQ(clStrAryRowsOf(clInstallation.cStrGetDatabaseFile(), pszLinks),
              (QStringList{"Presentation/Eigenschaften/Eigenschaften-Manager/25/90", "Archiv/Eigenschaften/Eigenschaften-Manager/25/90",
                           "Presentation/Markupdesk/Markupdesk/26/30", "Archiv/Markupdesk/Markupdesk/26/30"}));
    EXPECT_FALSE(clInstallation.baGetStandardError().contains("Fehler")) << clInstallation.baGetStandardError().constData();
}

TEST_F(ShippedManagerProcessTest, AFreshInstallationOffersTheActionDeskForActions)
{
    ContainerInstallation clInstallation(path(QStringLiteral("Run")));
    ASSERT_NO_FATAL_FAILURE(vStage(clInstallation, {{ACTIONDESK_PLUGIN, "Actiondesk.so"}}));

    ASSERT_TRUE(clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")}));
    EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
    const char* pszLinks = "SELECT k.FileName, m.FileName, m.Bezeichnung, m.Type FROM ManagerInKnotenHandler l "
                           "JOIN MainKnotenHandler k ON l.KnotenHandlerId = k.ID JOIN Manager m ON l.ManagerId = m.ID ORDER BY l.ID";
    // A single manager yields two rows, one per handler, both with type 21.
    EXPECT_EQ(clStrAryRowsOf(clInstallation.cStrGetDatabaseFile(), pszLinks),
              (QStringList{"Presentation/Actiondesk/Action-Desk/21", "Archiv/Actiondesk/Action-Desk/21"}));
    EXPECT_FALSE(clInstallation.baGetStandardError().contains("Fehler")) << clInstallation.baGetStandardError().constData();
}

// The record form serves data-view entries (type 18), which only the archive
// tree holds: its tab is listed under "Archiv" alone, one after the grid's tab.
TEST_F(ShippedManagerProcessTest, AFreshInstallationOffersTheRecordFormForDataViewsInTheArchive)
{
    ContainerInstallation clInstallation(path(QStringLiteral("Run")));
    ASSERT_NO_FATAL_FAILURE(vStage(clInstallation, {{COLUMNLINK_PLUGIN, "Columnlink.so"}}));

    const char* pszLinks = "SELECT k.FileName, m.FileName, m.Bezeichnung, m.Type, m.Reihenfolge FROM ManagerInKnotenHandler l "
                           "JOIN MainKnotenHandler k ON l.KnotenHandlerId = k.ID JOIN Manager m ON l.ManagerId = m.ID ORDER BY l.ID";
    // The second start must leave the one row alone; a repeated listing would make it two.
    for (int iStart = 0; iStart < 2; ++iStart) {
        ASSERT_TRUE(clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")}));
        EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
        // Both node handlers are staged, so the lack of a "Presentation" row shows the manager was
        // not linked there, not that the handler was absent.
        EXPECT_EQ(clStrAryRowsOf(clInstallation.cStrGetDatabaseFile(), pszLinks), (QStringList{"Archiv/Columnlink/Datensatz/18/21"}))
            << "start " << iStart << ' ' << clInstallation.baGetStandardError().constData();
        EXPECT_FALSE(clInstallation.baGetStandardError().contains("Fehler")) << clInstallation.baGetStandardError().constData();
    }
}

// The grid and the definition form serve data-view entries, which only the
// archive tree holds: the grid by type 18, the definition form by its main
// type 6 alone, so the host offers the form once and only in the extended view.
TEST_F(ShippedManagerProcessTest, AFreshInstallationOffersTheGridAndTheDefinitionFormForDataViews)
{
    ContainerInstallation clInstallation(path(QStringLiteral("Run")));
    ASSERT_NO_FATAL_FAILURE(vStage(clInstallation, {{VIEWSMITH_PLUGIN, "Viewsmith.so"}, {LEER_PLUGIN, "Leer.so"}}));

    ASSERT_TRUE(clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")}));
    EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
    const char* pszLinks = "SELECT k.FileName, m.FileName, m.Bezeichnung, m.Type, m.Reihenfolge FROM ManagerInKnotenHandler l "
                           "JOIN MainKnotenHandler k ON l.KnotenHandlerId = k.ID JOIN Manager m ON l.ManagerId = m.ID ORDER BY l.ID";
    // Positions 20 and 22 leave 21 between them, which is the one the record form has in the test
    // before.
    EXPECT_EQ(clStrAryRowsOf(clInstallation.cStrGetDatabaseFile(), pszLinks),
              (QStringList{"Archiv/Viewsmith/Datenblatt/18/20", "Archiv/Leer/DatensichtManager/6/22"}));
    EXPECT_FALSE(clInstallation.baGetStandardError().contains("Fehler")) << clInstallation.baGetStandardError().constData();

    const QDir clManagers(QDir(clInstallation.cStrGetInstallRoot()).filePath(QStringLiteral("Applikationen/Manager")));
    // The flag is the expected answer for the normal view; the extended view must offer both.
    for (const auto& [pszFile, fInNormalView] : {std::pair{"Viewsmith.so", true}, std::pair{"Leer.so", false}}) {
        CSharedLibrary clLibrary(clManagers.filePath(QString::fromLatin1(pszFile)));
        ASSERT_TRUE(clLibrary.fLoad()) << clLibrary.cStrErrorString().toStdString();
        const auto pfnTypes = reinterpret_cast<FnGetManagerTypen>(clLibrary.pfnResolve(g_szManagerTypenExport));
        // Resolving gives an untyped address that is cast to the function type, so a missing
        // export has to stop the test here, before the call through the pointer.
        ASSERT_NE(pfnTypes, nullptr) << pszFile;
        // Made anew for each library, so the types of the first cannot make the second look
        // offered.
        CManagerTypeList clTypes;
        pfnTypes(&clTypes);
        // The third argument selects the extended view. With it false, type 18 gets the grid
        // offered, while the definition form's main type 6 is not enough.
        EXPECT_EQ(CManagerSelection::fIsOffered(DBD_SourceTable, clTypes, false, false), fInNormalView) << pszFile;
        // With the extended view on, the definition form is offered too, which shows that the
        // refusal above came from the view and not from an empty type list.
        EXPECT_TRUE(CManagerSelection::fIsOffered(DBD_SourceTable, clTypes, true, false)) << pszFile;
    }
}

// The visual editor serves templates (type 27) in both trees.
TEST_F(ShippedManagerProcessTest, AFreshInstallationOffersTheVisualEditorForTemplates)
{
    ContainerInstallation clInstallation(path(QStringLiteral("Run")));
    ASSERT_NO_FATAL_FAILURE(vStage(clInstallation, {{PAGEPANE_PLUGIN, "Pagepane.so"}}));

    ASSERT_TRUE(clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")}));
    EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
    const char* pszLinks = "SELECT k.FileName, m.FileName, m.Bezeichnung, m.Type, m.Reihenfolge FROM ManagerInKnotenHandler l "
                           "JOIN MainKnotenHandler k ON l.KnotenHandlerId = k.ID JOIN Manager m ON l.ManagerId = m.ID ORDER BY l.ID";
    // Position 20 is also the grid's, but the two belong to different types, 27 here and 18 there.
    EXPECT_EQ(clStrAryRowsOf(clInstallation.cStrGetDatabaseFile(), pszLinks),
              (QStringList{"Presentation/Pagepane/Entwurf/27/20", "Archiv/Pagepane/Entwurf/27/20"}));
    // An exit code of 0 does not rule out a reported problem, so the error output is searched as
    // well.
    EXPECT_FALSE(clInstallation.baGetStandardError().contains("Fehler")) << clInstallation.baGetStandardError().constData();
}

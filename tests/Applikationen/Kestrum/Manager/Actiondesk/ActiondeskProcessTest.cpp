// The staged container on a fresh installation with the node handlers and
// Actiondesk: its first start lists "Action-Desk" for the actions (type 21)
// under both node handlers, read from the plug-in's own exports, with
// nothing reported on the way.
#include "Server/support/ContainerInstallation.h"
#include "Server/support/DatabaseRows.h"
#include "support/RegistryDirFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Gives one row per link, in the order of the link ids. The inner joins drop a link whose node
// handler or manager is absent, so such a link would show up as a missing row in the comparison.
const char s_szManagerLinks[] = "SELECT k.FileName, m.FileName, m.Bezeichnung, m.Type FROM ManagerInKnotenHandler l "
                                "JOIN MainKnotenHandler k ON l.KnotenHandlerId = k.ID JOIN Manager m ON l.ManagerId = m.ID ORDER BY l.ID";

} // namespace

class ActiondeskProcessTest : public RegistryDirFixture {};

TEST_F(ActiondeskProcessTest, AFreshInstallationListsTheActionDeskForActionsUnderBothNodeHandlers)
{
    ContainerInstallation clInstallation(path(QStringLiteral("Run")));
    qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(clInstallation.cStrGetRegistryDir()));
    clInstallation.vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    const QDir clRoot(clInstallation.cStrGetInstallRoot());
    ASSERT_TRUE(clRoot.mkpath(QStringLiteral("Applikationen/KnotenHandler")));
    ASSERT_TRUE(clRoot.mkpath(QStringLiteral("Applikationen/Manager")));
    // The folders have to exist already, because QFile::link does not create them. It also fails
    // if the name is taken, which a fresh installation rules out.
    ASSERT_TRUE(QFile::link(QStringLiteral(PRESENTATION_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Presentation.so"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(ARCHIV_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Archiv.so"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(ACTIONDESK_PLUGIN_PATH), clRoot.filePath(QStringLiteral("Applikationen/Manager/Actiondesk.so"))));

    ASSERT_TRUE(clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")})) << clInstallation.baGetStandardError().constData();
    EXPECT_FALSE(clInstallation.fCrashed());
    EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
    // Each row is compared as its four columns joined by slashes: node handler, manager, caption
    // and type. The test itself supplies neither the caption nor the type, so both must come from
    // the installation's first start. The order matters too: the link for Presentation has the
    // lower id.
    EXPECT_EQ(clStrAryRowsOf(clInstallation.cStrGetDatabaseFile(), s_szManagerLinks),
              (QStringList{"Presentation/Actiondesk/Action-Desk/21", "Archiv/Actiondesk/Action-Desk/21"}))
        << clInstallation.baGetStandardError().constData();
    // A report on standard error need not change the exit code, so the output is searched for the
    // word as well.
    EXPECT_FALSE(clInstallation.baGetStandardError().contains("Fehler")) << clInstallation.baGetStandardError().constData();
}

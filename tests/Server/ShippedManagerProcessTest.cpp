// The staged container on a fresh installation that holds the node handlers
// and the test manager: its first start lists the manager for its type code
// under both node handlers, so the navigation offers it where that code
// applies; a second start adds nothing.
#include "Server/support/ContainerInstallation.h"
#include "support/RegistryDirFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QStringList clStrAryRowsOf(const QString& clStrDatabase, const char* pszSelect)
{
    QStringList clStrAryRows;
    sqlite3* pDatabase = nullptr;
    if (sqlite3_open_v2(clStrDatabase.toUtf8().constData(), &pDatabase, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* pStatement = nullptr;
        sqlite3_prepare_v2(pDatabase, pszSelect, -1, &pStatement, nullptr);
        while (pStatement && sqlite3_step(pStatement) == SQLITE_ROW) {
            QStringList clStrAryFields;
            for (int i = 0; i < sqlite3_column_count(pStatement); ++i)
                clStrAryFields.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pStatement, i))));
            clStrAryRows.append(clStrAryFields.join(u'/'));
        }
        sqlite3_finalize(pStatement);
    }
    sqlite3_close(pDatabase);
    return clStrAryRows;
}

} // namespace

class ShippedManagerProcessTest : public RegistryDirFixture {};

TEST_F(ShippedManagerProcessTest, AFreshInstallationOffersTheTestManagerUnderBothNodeHandlersForItsType)
{
    ContainerInstallation clInstallation(path(QStringLiteral("Run")));
    qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(clInstallation.cStrGetRegistryDir()));
    clInstallation.vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    const QDir clRoot(clInstallation.cStrGetInstallRoot());
    ASSERT_TRUE(clRoot.mkpath(QStringLiteral("Applikationen/KnotenHandler")));
    ASSERT_TRUE(QFile::link(QStringLiteral(PRESENTATION_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Presentation.so"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(ARCHIV_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Archiv.so"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(TEST_MANAGER_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/Manager/TestManager.so"))));

    const char* pszLinks = "SELECT k.FileName, m.FileName, m.Bezeichnung, m.Type FROM ManagerInKnotenHandler l "
                           "JOIN MainKnotenHandler k ON l.KnotenHandlerId = k.ID JOIN Manager m ON l.ManagerId = m.ID ORDER BY l.ID";
    for (int iStart = 0; iStart < 2; ++iStart) {
        ASSERT_TRUE(clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")}));
        EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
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
    qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(clInstallation.cStrGetRegistryDir()));
    clInstallation.vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    const QDir clRoot(clInstallation.cStrGetInstallRoot());
    ASSERT_TRUE(clRoot.mkpath(QStringLiteral("Applikationen/KnotenHandler")));
    ASSERT_TRUE(QFile::link(QStringLiteral(PRESENTATION_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Presentation.so"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(ARCHIV_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Archiv.so"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(EIGENSCHAFTEN_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/Manager/Eigenschaften.so"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(MARKUPDESK_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/Manager/Markupdesk.so"))));

    ASSERT_TRUE(clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")}));
    EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
    const char* pszLinks = "SELECT k.FileName, m.FileName, m.Bezeichnung, m.Type, m.Reihenfolge FROM ManagerInKnotenHandler l "
                           "JOIN MainKnotenHandler k ON l.KnotenHandlerId = k.ID JOIN Manager m ON l.ManagerId = m.ID ORDER BY l.ID";
    EXPECT_EQ(clStrAryRowsOf(clInstallation.cStrGetDatabaseFile(), pszLinks),
              (QStringList{"Presentation/Eigenschaften/Eigenschaften-Manager/25/90", "Archiv/Eigenschaften/Eigenschaften-Manager/25/90",
                           "Presentation/Markupdesk/Markupdesk/26/30", "Archiv/Markupdesk/Markupdesk/26/30"}));
    EXPECT_FALSE(clInstallation.baGetStandardError().contains("Fehler")) << clInstallation.baGetStandardError().constData();
}

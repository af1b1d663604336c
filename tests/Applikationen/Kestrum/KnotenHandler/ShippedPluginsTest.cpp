// The program lists the plug-ins the installation ships in a project that
// does not list them yet: the node handlers Presentation and Archiv, then
// each manager whose library is present, one Manager row per type code,
// linked to both node handlers; each once, however often the program starts,
// and a row the user changed stays as it is.
#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/ShippedPlugins.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Flattens a result set into one string per row, its fields joined by a slash, so a whole table
// compares with a single QStringList. A row with the fields TestManager, Testmanager, 3 and 11
// becomes "TestManager/Testmanager/3/11", and an empty set gives an empty list. The comparison
// depends on row order, so a select that can yield several rows needs an ORDER BY.
QStringList clRows(CDaoDatabase* pclDatabase, const QString& clStrSelect)
{
    CDaoRecordset clSet(pclDatabase);
    clSet.Open(dbOpenSnapshot, clStrSelect);
    QStringList clStrAryRows;
    for (; !clSet.IsEOF(); clSet.MoveNext()) {
        QStringList clStrAryFields;
        for (short i = 0; i < clSet.GetFieldCount(); ++i)
            clStrAryFields.append(clSet.GetFieldValue(i).cStrGetText());
        clStrAryRows.append(clStrAryFields.join(u'/'));
    }
    return clStrAryRows;
}

// Sorting by ID rather than by Reihenfolge keeps the expected order steady when a test changes the
// Reihenfolge of a row.
const QString s_clStrManagers = QStringLiteral("SELECT FileName, Bezeichnung, Type, Reihenfolge FROM Manager ORDER BY ID");
// The joins show a link only while both its node handler and its manager row exist; a link left
// behind by a deleted manager does not appear here and has to be counted separately.
const QString s_clStrLinks = QStringLiteral(
    "SELECT k.FileName, m.FileName, m.Type FROM ManagerInKnotenHandler l, MainKnotenHandler k, Manager m "
    "WHERE l.KnotenHandlerId = k.ID AND l.ManagerId = m.ID ORDER BY l.ID");

class ShippedPluginsTest : public ::testing::Test {
protected:
    // The libraries must lie in their folders before a test body calls fInitInstance, because a
    // manager is listed only when its library is found there.
    void SetUp() override
    {
        const QString clStrRoot = qEnvironmentVariable("BORVANE_INSTALL_ROOT");
        m_clKnotenHandlers.setPath(clStrRoot + QStringLiteral("/Applikationen/KnotenHandler"));
        m_clManagers.setPath(clStrRoot + QStringLiteral("/Applikationen/Manager"));
        ASSERT_TRUE(m_clKnotenHandlers.mkpath(QStringLiteral(".")) && m_clManagers.mkpath(QStringLiteral(".")));
        vStage(PRESENTATION_PLUGIN_PATH, m_clKnotenHandlers, "Presentation.so");
        vStage(ARCHIV_PLUGIN_PATH, m_clKnotenHandlers, "Archiv.so");
        vStage(TEST_MANAGER_LIBRARY, m_clManagers, "TestManager.so");
    }
    // The other tests stage their plug-ins in installations of their own;
    // the project goes too, so the next test starts from a new one.
    void TearDown() override
    {
        // googletest runs TearDown even when SetUp failed, so the list may hold fewer than three
        // files; only those really copied are removed.
        for (const QString& clStrFile : m_clStrAryStaged)
            QFile::remove(clStrFile);
        // Each CKestrumApp is local to a test body and is therefore destroyed before the project
        // file is deleted here.
        QFile::remove(CKestrumPathHandler().cStrGetDatabaseFile());
    }

    void vStage(const char* pszLibrary, const QDir& clFolder, const char* pszName)
    {
        const QString clStrTarget = clFolder.filePath(QLatin1String(pszName));
        // QFile::copy does not overwrite, so a library already lying under the target name fails
        // the assertion. The assertion returns from this helper only; SetUp goes on, but
        // googletest then skips the test body.
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(pszLibrary), clStrTarget));
        m_clStrAryStaged.append(clStrTarget);
    }

    QDir m_clKnotenHandlers;
    QDir m_clManagers;
    QStringList m_clStrAryStaged;
};

} // namespace

TEST_F(ShippedPluginsTest, EachShippedPluginPresentIsListedOnceAndAChangedRowIsKept)
{
    // Start 0 lists the plug-ins in a new project and then changes the manager row. Starts 1 and 2
    // must both find that change: the expected row goes from "TestManager/Testmanager/3/11" to
    // "TestManager/Mein Manager/3/4", while the node handlers and links stay the same.
    for (int iStart = 0; iStart < 3; ++iStart) {
        // The application is built anew in each pass while the project file remains until
        // TearDown, which makes every pass a real restart on the same data.
        CKestrumApp clApp;
        ASSERT_TRUE(clApp.fInitInstance());
        CDaoDatabase* pclDatabase = clApp.pclGetDatabase();
        EXPECT_EQ(clRows(pclDatabase, QStringLiteral("SELECT FileName, Bezeichnung, Reihenfolge FROM MainKnotenHandler ORDER BY ID")),
                  (QStringList{"Presentation/Präsentationen/1", "Archiv/Archiv/2"}))
            << "start " << iStart;
        // Of the shipped managers only the one whose library lies in the folder.
        const QString clStrTabText = iStart == 0 ? QStringLiteral("Testmanager") : QStringLiteral("Mein Manager");
        EXPECT_EQ(clRows(pclDatabase, s_clStrManagers), QStringList{"TestManager/" + clStrTabText + "/3/" + (iStart == 0 ? "11" : "4")})
            << "start " << iStart;
        EXPECT_EQ(clRows(pclDatabase, s_clStrLinks), (QStringList{"Presentation/TestManager/3", "Archiv/TestManager/3"}))
            << "start " << iStart;
        if (iStart == 0) {
            CDaoRecordset clManager(pclDatabase);
            // The select needs no WHERE because the check above has just expected exactly one
            // manager row, which is the current record after opening.
            clManager.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Manager"));
            clManager.Edit();
            clManager.SetFieldValue(QStringLiteral("Bezeichnung"), COleVariant(QStringLiteral("Mein Manager")));
            clManager.SetFieldValue(QStringLiteral("Reihenfolge"), COleVariant(4L));
            clManager.Update();
        }
    }
}

TEST_F(ShippedPluginsTest, AManagerOfSeveralTypesGetsOneRowPerTypeAndOnlyLinksToNodeHandlersThatExist)
{
    // The start creates the node-handler rows and the TestManager row of type 3 that the explicit
    // listing below builds on.
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    CDaoDatabase* pclDatabase = clApp.pclGetDatabase();
    CPathHandler clPaths;
    static constexpr std::uint32_t s_adwTypes[] = {2, 7};
    static constexpr const char* s_apszKnotenHandlers[] = {"Archiv", "Fehlt"};
    // TestManager has a library, so types 2 and 7 give two new rows with Reihenfolge 5 next to the
    // existing row of type 3. Each is linked to Archiv alone, as no node handler Fehlt is listed.
    // Nirgends has no library in the folder and yields neither rows nor links.
    const CShippedManager aclShipped[] = {
        {"TestManager", "Zwei Typen", s_adwTypes, 5, s_apszKnotenHandlers},
        {"Nirgends", "Ohne Bibliothek", s_adwTypes, 6, s_apszKnotenHandlers},
    };
    vListShippedManagers(*pclDatabase, clPaths, aclShipped);
    EXPECT_EQ(clRows(pclDatabase, s_clStrManagers),
              (QStringList{"TestManager/Testmanager/3/11", "TestManager/Zwei Typen/2/5", "TestManager/Zwei Typen/7/5"}));
    EXPECT_EQ(clRows(pclDatabase, s_clStrLinks), (QStringList{"Presentation/TestManager/3", "Archiv/TestManager/3",
                                                             "Archiv/TestManager/2", "Archiv/TestManager/7"}));
}

// An earlier installation gave the definition form a second row, for type 18;
// the next listing removes that row and its link and keeps the rest.
TEST_F(ShippedPluginsTest, ARowAnEarlierInstallationShippedAndThatNoLongerBelongsGoesWithItsLinks)
{
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    CDaoDatabase* pclDatabase = clApp.pclGetDatabase();
    // The two rows differ only in their type, so the test shows that removal goes by type and not
    // by file name: 6 stays and 18 goes.
    for (const char* pszType : {"6", "18"}) {
        pclDatabase->Execute(QStringLiteral("INSERT INTO Manager (Bezeichnung, FileName, Type, Reihenfolge) "
                                            "VALUES ('DatensichtManager', 'Leer', %1, 22)").arg(QLatin1String(pszType)));
        // MAX(m.ID) picks the manager row inserted just before, so each pass links its own new row
        // to Archiv; the two inserts must stay in this order.
        pclDatabase->Execute(QStringLiteral("INSERT INTO ManagerInKnotenHandler (KnotenHandlerId, ManagerId) "
                                            "SELECT k.ID, MAX(m.ID) FROM MainKnotenHandler k, Manager m WHERE k.FileName = 'Archiv'"));
    }
    CPathHandler clPaths;
    // With an empty list nothing can be added, so any difference comes from the removal.
    // TestManager stays although the list does not name it: missing from the list is not a reason
    // to remove a row.
    vListShippedManagers(*pclDatabase, clPaths, {});
    EXPECT_EQ(clRows(pclDatabase, s_clStrManagers), (QStringList{"TestManager/Testmanager/3/11", "Leer/DatensichtManager/6/22"}));
    EXPECT_EQ(clRows(pclDatabase, s_clStrLinks),
              (QStringList{"Presentation/TestManager/3", "Archiv/TestManager/3", "Archiv/Leer/6"}));
    // Counts in the link table itself, since the join of s_clStrLinks would hide a link whose
    // manager row is gone.
    EXPECT_EQ(clRows(pclDatabase, QStringLiteral("SELECT COUNT(*) FROM ManagerInKnotenHandler WHERE ManagerId NOT IN (SELECT ID FROM Manager)")),
              QStringList{"0"});
}

// The plug-in lists of the application shell on a real, fresh project
// database: what a new database holds, the order of node handlers, manager
// registration and the deletion of links, and the requery after reported
// changes.
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/KnotenAndManagerTables.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs CAllKnotenHandlerAndManagerHandling against a project database that the fixture creates in
// a temporary directory for each test. SetUp opens the database first and then binds the lists to
// it and to this interface, so a test starts with open but empty lists. Tests write through the
// lists, then check the result either through their read methods or past them, with a direct SQL
// count. Change reports end up in the interface's queue, from which vRequeryOnChanges later works
// out which sets to refresh.
class CQueueingInterface : public CApplikationInterface {
public:
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override
    {
        vQueueChange(eTableId, lRecordId, eKind);
    }
};

class KnotenAndManagerTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        // Must come before vInit, which works on the open database: it also checks the tables
        // there and adds columns that are missing.
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_clLists.vInit(&m_clDatabase, &m_clInterface);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp failed, so the database may never have been
        // opened.
        if (m_clDatabase.IsOpen())
            m_clDatabase.Close();
    }

    // Reads the first field of the first row, so the query must yield at least one row; Count(*)
    // does so even for an empty table. The count comes straight from the database and does not
    // depend on what the sets inside m_clLists currently see.
    long lCount(const QString& clStrSql)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
    }

    // Member order matters here: the database takes the workspace's address, and m_clLists,
    // declared last, is destroyed first, while the database and the interface it was given still
    // exist. The interaction exists before SetUp runs, so it also collects reports raised while
    // the database is being created.
    CScriptedInteraction m_clInteraction;
    CQueueingInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clLists;
};

} // namespace

TEST_F(KnotenAndManagerTest, ANewProjectDatabaseHoldsTheThreeEmptyListsWithEveryDeclaredColumn)
{
    const struct {
        const char* pszTable;
        QStringList clColumns;
    } aclTables[] = {
        {"MainKnotenHandler", {"ID", "Bezeichnung", "FileName", "Reihenfolge"}},
        {"Manager", {"ID", "Bezeichnung", "Name", "FileName", "Type", "Reihenfolge"}},
        {"ManagerInKnotenHandler", {"ID", "KnotenHandlerId", "ManagerId"}},
    };
    for (const auto& clTable : aclTables) {
        CDaoRecordset clSet(&m_clDatabase);
        // SELECT * delivers the fields in table order, so the comparison below fails on an extra
        // or a moved column as well as on a missing one.
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(clTable.pszTable)));
        QStringList clColumns;
        for (short i = 0; i < clSet.GetFieldCount(); ++i) {
            CDaoFieldInfo clInfo;
            clSet.GetFieldInfo(i, clInfo);
            clColumns.append(clInfo.m_strName);
        }
        EXPECT_EQ(clColumns, clTable.clColumns) << clTable.pszTable;
        // A freshly opened set that already stands at its end has no rows.
        EXPECT_TRUE(clSet.IsEOF()) << clTable.pszTable;
    }
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(KnotenAndManagerTest, NodeHandlersWithOrderZeroAreNotListedAndEqualOrdersKeepTheirStoredOrder)
{
    CAllKnotenHandlerAndManagerHandling::IdList clIds;
    // The file with order 0 is stored and gets an id like the others, hence four ids. Listing then
    // drops it and sorts the rest: a.so with 1 comes first, and b.so and c.so, both with 2, stay
    // in the order in which they were added.
    m_clLists.iAddKnotenHandlers({"b.so", "off.so", "a.so", "c.so"}, {"B", "Aus", "A", "C"}, {2, 0, 1, 2}, clIds);
    ASSERT_EQ(clIds.size(), 4);
    QStringList clFiles, clNames;
    CAllKnotenHandlerAndManagerHandling::IdList clListedIds, clOrders;
    m_clLists.vGetKnotenHandlers(&clFiles, &clNames, &clListedIds, &clOrders);
    EXPECT_EQ(clFiles, QStringList({"a.so", "b.so", "c.so"}));
    EXPECT_EQ(clNames, QStringList({"A", "B", "C"}));
    EXPECT_EQ(clListedIds, CAllKnotenHandlerAndManagerHandling::IdList({clIds[2], clIds[0], clIds[3]}));
    EXPECT_EQ(clOrders, CAllKnotenHandlerAndManagerHandling::IdList({1, 2, 2}));

    QString clStrName = QStringLiteral("unverändert");
    // No row has this id, so the output keeps the text it had; the outputs passed as null are
    // skipped.
    m_clLists.vGetKnotenHandler(clIds[3] + 100, &clStrName, nullptr, nullptr);
    EXPECT_EQ(clStrName, QStringLiteral("unverändert"));
    m_clLists.vSetKnotenHandlerName(clIds[3], QStringLiteral("Präsentationen"));
    m_clLists.vGetKnotenHandler(clIds[3], &clStrName, nullptr, nullptr);
    EXPECT_EQ(clStrName, QStringLiteral("Präsentationen"));
}

TEST_F(KnotenAndManagerTest, RegisteringAManagerTwiceAddsOneManagerAndTwoLinks)
{
    const long lHandler = m_clLists.lAddKnotenHandler(QStringLiteral("Presentation.so"), QStringLiteral("Präsentationen"), 1);
    const QString clStrQuoted = QStringLiteral("Der \"Editor\"");
    // The result is the id of the link, not of the manager. The second call finds file, name and
    // type already registered and adds just another link, and the quotation marks in the name must
    // not disturb that search.
    const long lFirstLink = m_clLists.lRegisterManager(lHandler, QStringLiteral("Editor.so"), clStrQuoted, 5, 1);
    const long lSecondLink = m_clLists.lRegisterManager(lHandler, QStringLiteral("Editor.so"), clStrQuoted, 5, 1);
    EXPECT_NE(lFirstLink, lSecondLink);
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM Manager")), 1);
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM ManagerInKnotenHandler")), 2);

    long lManager = 0;
    // A null criterion is left out of the search: here the type, further down the name. The last
    // search fails because the manager was registered with type 5, not 6.
    EXPECT_TRUE(m_clLists.fFindManager(QStringLiteral("Editor.so"), &clStrQuoted, nullptr, &lManager));
    long lLinked = 0;
    ASSERT_TRUE(m_clLists.fGetLinkedManagerId(lFirstLink, lLinked));
    EXPECT_EQ(lLinked, lManager);
    const long lOtherType = 6;
    EXPECT_FALSE(m_clLists.fFindManager(QStringLiteral("Editor.so"), nullptr, &lOtherType, nullptr));
}

TEST_F(KnotenAndManagerTest, AManagerIsDeletedWithItsLastLinkOnly)
{
    const long lFirst = m_clLists.lAddKnotenHandler(QStringLiteral("Presentation.so"), QStringLiteral("P"), 1);
    const long lSecond = m_clLists.lAddKnotenHandler(QStringLiteral("Archiv.so"), QStringLiteral("A"), 2);
    CAllKnotenHandlerAndManagerHandling::IdList clManagers;
    // One call registers Grid.so twice, as type 3 with order 1 and as type 4 with order 2. The
    // next call uses the same file, name and type 3 for the other handler, so it reuses that
    // manager: two managers, three links.
    m_clLists.vRegisterManagerTypes(clManagers, lFirst, QStringLiteral("Grid.so"), QStringLiteral("Raster"), {3, 4}, {1, 2});
    const long lShared = m_clLists.lRegisterManager(lSecond, QStringLiteral("Grid.so"), QStringLiteral("Raster"), 3, 1);
    ASSERT_EQ(clManagers.size(), 2);

    // The first handler's links go; the type-3 manager stays linked to the second.
    m_clLists.vDeleteKnotenHandlers({lFirst});
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM MainKnotenHandler")), 1);
    EXPECT_TRUE(m_clLists.fIsManagerLinked(clManagers[0]));
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM Manager WHERE Type = 4")), 0);

    // This was the last link of the type-3 manager, so the manager goes with it and the table is
    // empty.
    EXPECT_EQ(m_clLists.clDeleteLinks({lShared}), CAllKnotenHandlerAndManagerHandling::IdList({3}));
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM Manager")), 0);
}

TEST_F(KnotenAndManagerTest, AllManagersComeWithTheLinkToTheHandlerElseTheirFirstLink)
{
    const long lFirst = m_clLists.lAddKnotenHandler(QStringLiteral("Presentation.so"), QStringLiteral("P"), 1);
    const long lSecond = m_clLists.lAddKnotenHandler(QStringLiteral("Archiv.so"), QStringLiteral("A"), 2);
    const long lOwn = m_clLists.lRegisterManager(lFirst, QStringLiteral("b.so"), QStringLiteral("B"), 1, 2);
    const long lForeign = m_clLists.lRegisterManager(lSecond, QStringLiteral("a.so"), QStringLiteral("A"), 2, 1);

    CAllKnotenHandlerAndManagerHandling::IdList clLinks, clTypes;
    QStringList clFiles;
    // b.so is linked to the handler asked for and a.so only to the other one, yet both are listed,
    // a.so with its foreign link. a.so was registered second but has order 1, so the list does not
    // follow the order of registration.
    m_clLists.vGetAllManagers(lFirst, &clLinks, nullptr, &clFiles, &clTypes, nullptr);
    EXPECT_EQ(clFiles, QStringList({"a.so", "b.so"}));
    EXPECT_EQ(clLinks, CAllKnotenHandlerAndManagerHandling::IdList({lForeign, lOwn}));
    EXPECT_EQ(clTypes, CAllKnotenHandlerAndManagerHandling::IdList({2, 1}));

    // A sort column that is not one of the table's is refused, not run.
    const QString clStrSort = QStringLiteral("FileName; DROP TABLE Manager");
    // The refused column costs one report, but the list is still filled. The call after it shows
    // that the table is still there.
    m_clLists.vGetAllManagers(lFirst, nullptr, nullptr, &clFiles, nullptr, nullptr, &clStrSort);
    EXPECT_EQ(clFiles, QStringList({"a.so", "b.so"}));
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1);
    const QString clStrOrder = QStringLiteral("Reihenfolge");
    m_clLists.vGetAllManagers(lFirst, nullptr, nullptr, &clFiles, nullptr, nullptr, &clStrOrder);
    EXPECT_EQ(clFiles, QStringList({"a.so", "b.so"}));

    CAllKnotenHandlerAndManagerHandling::IdList clOfTypes;
    m_clLists.vFindManagersOfTypes({1, 2}, clOfTypes);
    EXPECT_EQ(clOfTypes.size(), 2);
    // An empty list of types matches nothing, and the two ids from the call before are removed.
    m_clLists.vFindManagersOfTypes({}, clOfTypes);
    EXPECT_TRUE(clOfTypes.isEmpty());
}

TEST_F(KnotenAndManagerTest, OnlyReportedNewOrDeletedRowsRequeryTheirSet)
{
    // A row stored by someone else is unseen until its report arrives.
    CDBManager clOther(&m_clDatabase);
    clOther.vOpen();
    clOther.AddNew();
    clOther.m_clStrFileName = QStringLiteral("x.so");
    clOther.m_clStrBezeichnung = QStringLiteral("X");
    clOther.Update();
    // In DAO, Update after AddNew does not move to the new record, so the set has to be placed on
    // it before its id can be read. MoveLast finds it because it is the table's single row.
    clOther.MoveLast();
    const long lId = clOther.m_lID;

    // The order of the cases matters: once KoC_New has caused a requery, the row stays visible,
    // and KoC_Modified could no longer be shown to leave the set alone.
    const struct {
        En_KindOfChange eKind;
        bool fSeen;
    } aclCases[] = {{KoC_Modified, false}, {KoC_New, true}};
    for (const auto& clCase : aclCases) {
        // Drops the report of the previous case, so that each pass is decided by its own kind of
        // change.
        m_clInterface.vClearChanges();
        m_clInterface.vQueueChange(DBD_Manager, lId, clCase.eKind);
        m_clLists.vRequeryOnChanges();
        QString clStrFile;
        m_clLists.vGetManager(lId, nullptr, &clStrFile, nullptr);
        EXPECT_EQ(clStrFile == QStringLiteral("x.so"), clCase.fSeen) << clCase.eKind;
    }
}

TEST_F(KnotenAndManagerTest, TheTableCheckAddsAMissingColumnToAnOlderDatabase)
{
    // SetUp has already completed the table, so the column is removed afterwards and a second
    // instance has to run the check again.
    m_clDatabase.Execute(QStringLiteral("ALTER TABLE Manager DROP COLUMN Name"));
    CAllKnotenHandlerAndManagerHandling clLists;
    clLists.vInit(&m_clDatabase, &m_clInterface);
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM Manager"));
    EXPECT_TRUE(clSet.IsOpen());
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

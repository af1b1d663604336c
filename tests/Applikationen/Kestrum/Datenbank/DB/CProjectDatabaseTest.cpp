// The project database: created on first open with every declared table, the
// shipped tables and rows of the registered parts and the lookup indexes,
// whole or not at all; and the check of every declared table at once.
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationIndexes.h"
#include "Applikationen/Kestrum/Datenbank/support/CTestRecord.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/CSqliteEngine.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

void vDeclareManager(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("FileName"), dbText, 255, 0);
    clTable.vAddField(QStringLiteral("Reihenfolge"), dbLong, 4, 0);
}

// Needs the Manager table, so it can run only after the table declared by vDeclareManager has been
// made.
void vAddManagers(CDaoDatabase& clDatabase)
{
    clDatabase.Execute(QStringLiteral("INSERT INTO Manager (FileName, Reihenfolge) VALUES ('eigenschaften', 1)"));
}

void vAddDefaultPublication(CDaoDatabase& clDatabase)
{
    clDatabase.Execute(QStringLiteral("INSERT INTO PUBLICATION (Name, Protocol) VALUES ('Lokal', 0)"));
}

// The table does not exist, so Execute throws. This makes the creation fail at the stage of adding
// rows, when tables have been made already.
void vFailAddingRows(CDaoDatabase& clDatabase)
{
    clDatabase.Execute(QStringLiteral("INSERT INTO GIBTESNICHT (Name) VALUES ('x')"));
}

} // namespace

class CProjectDatabaseTest : public TempDirFixture {
protected:
    // Meant for Count(*) queries: these always return exactly one row, so the value is read
    // without a check for the end of the set.
    long lCount(const QString& clStrSql)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
    }

    CTestRecordClasses m_clClasses;
    CDaoWorkspace m_clWorkspace;
    // Holds a pointer to the workspace, which must therefore be declared first: members are
    // destroyed in reverse order, and the database has to go before its workspace.
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

TEST_F(CProjectDatabaseTest, TheFirstOpenCreatesTheDatabaseOnceWithTablesRowsAndIndexes)
{
    // Constructing a part is what registers it; vOpen is not told about it. Both parts live to the
    // end of the test, so the second vOpen below would find them again.
    const CProjectDatabasePart clManager(QStringLiteral("Manager"), &vDeclareManager, &vAddManagers);
    // Without a table name and a declaration the part just adds rows, here to PUBLICATION, which
    // the database has anyway.
    const CProjectDatabasePart clPublication(QString(), nullptr, &vAddDefaultPublication);
    const QString clStrPath = path(QStringLiteral("Kestrum.mdb"));

    CProjectDatabase::vOpen(m_clDatabase, clStrPath);
    ASSERT_TRUE(m_clDatabase.IsOpen());
    // GetTableDefInfo throws for a table that is missing. Manager is in the list to show that a
    // part's table is made along with the declared ones.
    for (const char* pszTable : {"PRESENTATION", "DOCUMENT", "VARIABLE", "VARIABLEPARAMETER", "PRESOURCE", "TEMPLATE", "Manager"}) {
        CDaoTableDefInfo clInfo;
        EXPECT_NO_THROW(m_clDatabase.GetTableDefInfo(QString::fromUtf8(pszTable), clInfo)) << pszTable;
    }
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM Manager WHERE FileName = 'eigenschaften'")), 1);
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM PUBLICATION WHERE Protocol = 0")), 1);
    // The columns the relations look records up by carry indexes, and so do
    // the names, which new and imported records are checked against.
    for (const auto& [pszTable, pszColumn] : {std::pair{"DOCUMENT", "PresentationId"}, std::pair{"VARIABLE", "DocumentId"},
                                              std::pair{"VARIABLEPARAMETER", "VariableId"}, std::pair{"PRESOURCE", "PresentationId"},
                                              std::pair{"TEMPLATEGROUP", "Name"}, std::pair{"DOCUMENTGROUP", "Name"},
                                              std::pair{"PRESENTATION", "Name"}})
        EXPECT_TRUE(CRelationIndexes::fDrop(m_clDatabase, QString::fromUtf8(pszTable), QString::fromUtf8(pszColumn)))
            << pszTable << "." << pszColumn;
    // fDrop returns true only if there was an index to remove, so it serves as the probe here and
    // in the loop above. False for a column that has none shows that the probe can tell the
    // difference.
    EXPECT_FALSE(CRelationIndexes::fDrop(m_clDatabase, QStringLiteral("PRESOURCE"), QStringLiteral("Name"))) << "a table without names";

    // The rows are counted after reopening because a second run of vAddManagers would raise the
    // count to 2.
    m_clDatabase.Close();
    CProjectDatabase::vOpen(m_clDatabase, clStrPath);
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM Manager")), 1) << "an existing database is only opened";
    // The trailing asterisk also matches files whose names continue after ".neu", such as a log
    // beside the building file.
    EXPECT_TRUE(QDir(path()).entryList({QStringLiteral("*.neu*")}, QDir::Files).isEmpty()) << "no building file left";
}

TEST_F(CProjectDatabaseTest, ANewDatabaseIsOpenedWithCommitsSyncedAgain)
{
    // Built without syncing its commits, it is used with the engine's durable default.
    CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
    auto* pclEngine = dynamic_cast<CSqliteEngine*>(m_clDatabase.pclEngine());
    ASSERT_NE(pclEngine, nullptr);
    // SQLite keeps this setting per connection, so it must be asked through the connection the
    // opened database itself uses; a new one would answer with its own default.
    CSqliteStatement clMode = pclEngine->clConnection().clPrepare(QStringLiteral("PRAGMA synchronous"));
    ASSERT_TRUE(clMode.fStep());
    EXPECT_EQ(clMode.lColumnInt(0), 2) << "FULL";
}

TEST_F(CProjectDatabaseTest, AFailedCreationLeavesNoDatabaseBehind)
{
    const CProjectDatabasePart clBroken(QString(), nullptr, &vFailAddingRows);
    const QString clStrPath = path(QStringLiteral("Kestrum.mdb"));
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well. It has
    // to name the path the caller asked for, not that of a building file.
    try {
        CProjectDatabase::vOpen(m_clDatabase, clStrPath);
        FAIL() << "no exception";
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler beim Anlegen der Projektdatenbank %1").arg(clStrPath));
    }
    EXPECT_FALSE(m_clDatabase.IsOpen());
    // Covers the database, a building file and their logs at once: the directory must hold no file
    // at all, so that the next open starts from nothing.
    EXPECT_TRUE(QDir(path()).entryList(QDir::Files).isEmpty());
}

TEST_F(CProjectDatabaseTest, ALogLeftWithoutItsDatabaseNeverReachesTheNewOne)
{
    // The log and index a killed program left of a database that was then
    // deleted: committed pages of another file.
    const QString clStrOther = path(QStringLiteral("Alt/Kestrum.mdb"));
    QDir().mkpath(path(QStringLiteral("Alt")));
    CProjectDatabase::vOpen(m_clDatabase, clStrOther);
    m_clDatabase.Close();
    m_clDatabase.Open(clStrOther);
    // 200 rows with 200 characters of text apiece fill several pages, so the log holds real
    // content that could do damage if it were applied to another file.
    for (int i = 0; i < 200; ++i)
        m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination) VALUES ('Alt %1', '%2')").arg(QString::number(i), QString(200, u'a')));
    const QString clStrPath = path(QStringLiteral("Kestrum.mdb"));
    ASSERT_GT(QFileInfo(clStrOther + QStringLiteral("-wal")).size(), 0);
    // The copies are made while the other database is still open: when its last connection closes,
    // SQLite writes the log back and deletes both files. They land beside a Kestrum.mdb that does
    // not exist yet.
    for (const char* pszSuffix : {"-wal", "-shm"})
        ASSERT_TRUE(QFile::copy(clStrOther + QLatin1String(pszSuffix), clStrPath + QLatin1String(pszSuffix)));
    m_clDatabase.Close();

    CProjectDatabase::vOpen(m_clDatabase, clStrPath);
    // A row count above 0 would mean that the old log had been applied to the new database. The
    // integrity check covers the other outcome, pages of two files mixed into one; for a sound
    // file it returns the single row "ok".
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM PRESENTATION")), 0);
    CSqliteStatement clCheck =
        dynamic_cast<CSqliteEngine*>(m_clDatabase.pclEngine())->clConnection().clPrepare(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(clCheck.fStep());
    EXPECT_EQ(clCheck.cStrColumnText(0), QStringLiteral("ok"));
}

TEST_F(CProjectDatabaseTest, ReadOnlyOpenOfAMissingDatabaseCreatesItFirst)
{
    const QString clStrPath = path(QStringLiteral("Kestrum.mdb"));
    // The last argument asks for read-only. Creating needs writing, so the file is built first and
    // then opened without the right to change it, as CanUpdate shows.
    CProjectDatabase::vOpen(m_clDatabase, clStrPath, false, true);
    EXPECT_TRUE(m_clDatabase.IsOpen());
    EXPECT_FALSE(m_clDatabase.CanUpdate());
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM DOCUMENT")), 0);
}

TEST_F(CProjectDatabaseTest, CheckingAllTablesReportsAFailureAndGoesOn)
{
    // Created directly and not through CProjectDatabase, so none of the declared tables exists and
    // the check has to make them.
    m_clDatabase.Create(path(QStringLiteral("Kestrum.mdb")));
    // An older TEMPLATE whose group column holds text that is no number.
    CDaoTableDef clTemplate(&m_clDatabase);
    clTemplate.Create(QStringLiteral("TEMPLATE"));
    clTemplate.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    clTemplate.CreateField(QStringLiteral("TemplateGroupId"), dbText, 10);
    clTemplate.Append();
    clTemplate.Close();
    // "keine" cannot be turned into the number the declared column takes, so upgrading TEMPLATE
    // must fail on this row.
    m_clDatabase.Execute(QStringLiteral("INSERT INTO TEMPLATE (TemplateGroupId) VALUES ('keine')"));

    // Has to exist before the check runs, since it collects the reports the check makes.
    CScriptedInteraction clAnswers;
    CDB::vCheckAllTableDefinitions(&m_clDatabase);
    // Exactly one report: the exception from TEMPLATE is caught inside the check and does not
    // reach the caller, and no other table fails because of it.
    ASSERT_EQ(clAnswers.m_aclReports.size(), 1);
    EXPECT_EQ(clAnswers.m_aclReports[0].uiType, unsigned(MB_ICONEXCLAMATION));
    EXPECT_TRUE(clAnswers.m_aclReports[0].fException);
    // The tables after TEMPLATE in the check's order were still made.
    for (const char* pszTable : {"DOCUMENT", "VARIABLE", "PUBLICATION"}) {
        CDaoTableDefInfo clInfo;
        EXPECT_NO_THROW(m_clDatabase.GetTableDefInfo(QString::fromUtf8(pszTable), clInfo)) << pszTable;
    }
    // The failed upgrade must also leave the old value in its text column.
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM TEMPLATE WHERE TemplateGroupId = 'keine'")), 1);
}

// Workspace transactions over every database of the workspace: data and
// table definitions commit together and a rollback leaves no trace.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoReadSnapshot.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <QFile>

#include <gtest/gtest.h>

class CDaoWorkspaceTest : public DaoFixture {
protected:
    long lCount(CDaoDatabase& clDatabase, const QString& clStrSql)
    {
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        return clSet.GetFieldValue(0).lVal;
    }
};

TEST_F(CDaoWorkspaceTest, ARollbackLeavesNoTraceOfDataOrTableDefinitions)
{
    CDaoDatabase clUser(&m_clWorkspace);
    clUser.Create(path(QStringLiteral("User.mdb")));
    vCreateKunden(clUser);

    m_clWorkspace.BeginTrans();
    CKundeSet clSet(&m_clDatabase);
    clSet.Open();
    clSet.Edit();
    clSet.m_clStrName = QStringLiteral("Geändert");
    clSet.Update();
    m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE WHERE ID = 3"));
    clUser.Execute(QStringLiteral("DELETE FROM KUNDE"));
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Open(QStringLiteral("KUNDE"));
    clTable.CreateField(QStringLiteral("Neu"), dbText, 10);
    clTable.Close();
    CDaoTableDef clNewTable(&m_clDatabase);
    clNewTable.Create(QStringLiteral("LEER"));
    clNewTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    clNewTable.Append();
    m_clWorkspace.Rollback();

    EXPECT_EQ(lCount(m_clDatabase, QStringLiteral("SELECT Count(*) FROM KUNDE WHERE Name IN ('Meier', 'Schulz')")), 2);
    EXPECT_EQ(lCount(clUser, QStringLiteral("SELECT Count(*) FROM KUNDE")), 3);
    CDaoTableDef clCheck(&m_clDatabase);
    clCheck.Open(QStringLiteral("KUNDE"));
    EXPECT_EQ(clCheck.GetFieldCount(), 8);
    CDaoTableDefInfo clInfo;
    EXPECT_THROW(m_clDatabase.GetTableDefInfo(QStringLiteral("LEER"), clInfo), CDaoException);
}

TEST_F(CDaoWorkspaceTest, CommittedWorkStaysAndADatabaseOpenedLaterJoinsTheTransaction)
{
    m_clWorkspace.BeginTrans();
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = 0"));
    CDaoDatabase clUser(&m_clWorkspace);
    clUser.Create(path(QStringLiteral("User.mdb")));
    vCreateKunden(clUser);
    m_clWorkspace.Rollback();
    EXPECT_EQ(lCount(m_clDatabase, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), 60);
    CDaoTableDefInfo clInfo;
    EXPECT_THROW(clUser.GetTableDefInfo(QStringLiteral("KUNDE"), clInfo), CDaoException);

    m_clWorkspace.BeginTrans();
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = 1"));
    m_clWorkspace.CommitTrans();
    m_clDatabase.Close();
    m_clDatabase.Open(m_clStrPath);
    EXPECT_EQ(lCount(m_clDatabase, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), 3);
}

TEST_F(CDaoWorkspaceTest, TransactionsNest)
{
    m_clWorkspace.BeginTrans();
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = 1 WHERE ID = 1"));
    m_clWorkspace.BeginTrans();
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = 1 WHERE ID = 2"));
    EXPECT_EQ(m_clWorkspace.iGetTransactionDepth(), 2);
    m_clWorkspace.Rollback();
    m_clWorkspace.CommitTrans();
    EXPECT_EQ(lCount(m_clDatabase, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), 51);
    try {
        m_clWorkspace.CommitTrans();
        FAIL() << "commit without transaction";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3034);
    }
    EXPECT_THROW(m_clWorkspace.Rollback(), CDaoException);
}

TEST_F(CDaoWorkspaceTest, RecordSetsSeeTheRolledBackState)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    m_clWorkspace.BeginTrans();
    clSet.Edit();
    clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Zwischen")));
    clSet.Update();
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Zwischen"));
    m_clWorkspace.Rollback();
    clSet.MoveFirst();
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Meier"));
}

TEST_F(CDaoWorkspaceTest, ClosingTheWorkspaceRollsBackAndClosesItsDatabases)
{
    m_clWorkspace.BeginTrans();
    m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE"));
    m_clWorkspace.Close();
    EXPECT_FALSE(m_clDatabase.IsOpen());
    m_clDatabase.Open(m_clStrPath);
    EXPECT_EQ(lCount(m_clDatabase, QStringLiteral("SELECT Count(*) FROM KUNDE")), 3);
}

// Two databases of one workspace on one file (a grid and a definition form
// on the same data view): the transaction begins, whether the second
// was open before it began or opened while it ran, the second sees what the
// first wrote in it, and that commits or rolls back with the others.
TEST_F(CDaoWorkspaceTest, TwoDatabasesOnOneFileShareTheTransactionOfTheFirst)
{
    CDaoDatabase clUser(&m_clWorkspace);
    clUser.Create(path(QStringLiteral("User.mdb")));
    vCreateKunden(clUser);
    for (const bool fOpenedBefore : {true, false}) {
        SCOPED_TRACE(fOpenedBefore);
        CDaoDatabase clSecond(&m_clWorkspace);
        if (fOpenedBefore)
            clSecond.Open(path(QStringLiteral("User.mdb")));
        m_clWorkspace.BeginTrans();
        if (!fOpenedBefore)
            clSecond.Open(path(QStringLiteral("User.mdb")));
        m_clWorkspace.BeginTrans();
        clUser.Execute(QStringLiteral("DELETE FROM KUNDE WHERE ID = 3"));
        m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = 0"));
        m_clWorkspace.CommitTrans();
        EXPECT_EQ(lCount(clSecond, QStringLiteral("SELECT Count(*) FROM KUNDE")), 2);
        m_clWorkspace.Rollback();
        EXPECT_EQ(lCount(clUser, QStringLiteral("SELECT Count(*) FROM KUNDE")), 3);
        EXPECT_EQ(lCount(m_clDatabase, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), 60);
    }
    m_clWorkspace.BeginTrans();
    clUser.Execute(QStringLiteral("DELETE FROM KUNDE WHERE ID = 3"));
    m_clWorkspace.CommitTrans();
    EXPECT_EQ(lCount(clUser, QStringLiteral("SELECT Count(*) FROM KUNDE")), 2);
}

// A workspace's databases on one file (the record form holding a new record,
// the structure dialog creating a table through a database of its own, by
// another spelling of the path): what any of them does in the transaction is
// done at once, seen by the others and committed or rolled back with theirs;
// another workspace sees only what was committed. Closing one leaves the
// others their connection.
TEST_F(CDaoWorkspaceTest, DatabasesOfOneWorkspaceOnOneFileWorkInOneTransaction)
{
    ASSERT_TRUE(QFile::link(m_clStrPath, path(QStringLiteral("Verweis.mdb"))));
    CDaoWorkspace clOtherWorkspace;
    CDaoDatabase clOther(&clOtherWorkspace);
    clOther.Open(m_clStrPath);
    const auto fnHasTable = [](CDaoDatabase& clDatabase, const QString& clStrTable) {
        CDaoTableDefInfo clInfo;
        return lErrorOf([&] { clDatabase.GetTableDefInfo(clStrTable, clInfo); }) == 0;
    };
    CDaoDatabase clBefore(&m_clWorkspace);
    clBefore.Open(path(QStringLiteral("Verweis.mdb")));
    CDaoDatabase clDuring(&m_clWorkspace);
    struct Case {
        bool fCommit;
        CDaoDatabase* pclSecond;
        const char* pszTable;
    };
    for (const Case& clCase : {Case{false, &clBefore, "NEU"}, Case{true, &clDuring, "NEU"}, Case{true, &clBefore, "ZWEI"}}) {
        const QString clStrTable = QString::fromLatin1(clCase.pszTable);
        CDaoDatabase& clSecond = *clCase.pclSecond;
        SCOPED_TRACE(clCase.fCommit ? "commit" : "rollback");
        SCOPED_TRACE(&clSecond == &clBefore ? "opened before" : "opened during the transaction");
        m_clWorkspace.BeginTrans();
        m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = Punkte - 1 WHERE ID = 1"));
        if (!clSecond.IsOpen())
            clSecond.Open(path(QStringLiteral("Verweis.mdb")));
        CDaoTableDef clTable(&clSecond);
        clTable.Create(clStrTable);
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.CreateField(QStringLiteral("Name"), dbText, 20);
        ASSERT_EQ(lErrorOf([&] { clTable.Append(); }), 0) << "the second waits on nobody";
        clTable.Close();
        clSecond.Execute(QStringLiteral("INSERT INTO %1 (Name) VALUES (\"Neu\")").arg(clStrTable));
        clSecond.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = Punkte + 100 WHERE ID = 2"));
        const long lPoints = lCount(clOther, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE"));
        EXPECT_EQ(lCount(clSecond, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), lPoints + 99);
        EXPECT_EQ(lCount(m_clDatabase, QStringLiteral("SELECT Count(*) FROM %1").arg(clStrTable)), 1);
        EXPECT_FALSE(fnHasTable(clOther, clStrTable)) << "another workspace's connection";
        if (clCase.fCommit)
            m_clWorkspace.CommitTrans();
        else
            m_clWorkspace.Rollback();
        EXPECT_EQ(m_clWorkspace.iGetTransactionDepth(), 0);
        EXPECT_EQ(lCount(clOther, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), clCase.fCommit ? lPoints + 99 : lPoints);
        EXPECT_EQ(fnHasTable(clOther, clStrTable), clCase.fCommit);
        EXPECT_EQ(fnHasTable(m_clDatabase, clStrTable), clCase.fCommit);
    }

    // Read snapshots of two of them nest on their one connection.
    {
        const CDaoReadSnapshot clFirst(m_clDatabase);
        const CDaoReadSnapshot clSecond(clBefore);
        EXPECT_EQ(lCount(clBefore, QStringLiteral("SELECT Count(*) FROM ZWEI")), 1);
    }
    CKundeSet clSet(&clBefore);
    clSet.Open();
    m_clDatabase.Close();
    clDuring.Close();
    m_clWorkspace.BeginTrans();
    clSet.Edit();
    clSet.m_clStrName = QStringLiteral("Geschlossen");
    clSet.Update();
    clBefore.Execute(QStringLiteral("DELETE FROM NEU"));
    m_clWorkspace.CommitTrans();
    EXPECT_EQ(lCount(clOther, QStringLiteral("SELECT Count(*) FROM KUNDE WHERE Name = 'Geschlossen'")), 1);
    EXPECT_EQ(lCount(clOther, QStringLiteral("SELECT Count(*) FROM NEU")), 0);
    clSet.Close();
    clBefore.Close();
    // The last one closed, the file is free for a database that holds it alone.
    clOther.Close();
    CDaoDatabase clAlone(&clOtherWorkspace);
    EXPECT_EQ(lErrorOf([&] { clAlone.Open(m_clStrPath, true); }), 0);
}

// A read-only database of the workspace on the file has a connection of its
// own, which never takes the file's write lock: the one that writes carries
// its part of the transaction, even when the reader was opened first, so a
// rollback undoes what it wrote; the reader sees what was committed.
TEST_F(CDaoWorkspaceTest, AReadOnlyDatabaseOnTheFileLeavesTheTransactionToTheWriter)
{
    m_clDatabase.Close();
    CDaoDatabase clReader(&m_clWorkspace);
    clReader.Open(m_clStrPath, false, true);
    m_clDatabase.Open(m_clStrPath);
    m_clWorkspace.BeginTrans();
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = 0"));
    EXPECT_EQ(lCount(clReader, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), 60);
    EXPECT_FALSE(clReader.CanUpdate());
    m_clWorkspace.Rollback();
    EXPECT_EQ(lCount(m_clDatabase, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), 60);
    EXPECT_EQ(lCount(clReader, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), 60);
}

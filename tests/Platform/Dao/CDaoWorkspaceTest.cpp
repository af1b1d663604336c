// Workspace transactions over every database of the workspace: data and
// table definitions commit together and a rollback leaves no trace.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"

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
// was open before it began or opened while it ran, and what the first writes
// commits or rolls back with the others.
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
        EXPECT_EQ(lCount(clSecond, QStringLiteral("SELECT Count(*) FROM KUNDE")), 3);
        m_clWorkspace.Rollback();
        EXPECT_EQ(lCount(clUser, QStringLiteral("SELECT Count(*) FROM KUNDE")), 3);
        EXPECT_EQ(lCount(m_clDatabase, QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), 60);
    }
    m_clWorkspace.BeginTrans();
    clUser.Execute(QStringLiteral("DELETE FROM KUNDE WHERE ID = 3"));
    m_clWorkspace.CommitTrans();
    EXPECT_EQ(lCount(clUser, QStringLiteral("SELECT Count(*) FROM KUNDE")), 2);
}

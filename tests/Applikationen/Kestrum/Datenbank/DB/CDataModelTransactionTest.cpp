// The data model's transaction: the flag, nesting, and a rollback that takes
// back the changes and their reports.
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"

#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include <gtest/gtest.h>

// The transaction flag is global and outlives a test, so the tests also check that it is false
// again at the end.
class CDataModelTransactionTest : public ProjectFixture {};

TEST_F(CDataModelTransactionTest, TheFlagHoldsBackDeliveryWhileATransactionIsOpen)
{
    EXPECT_FALSE(g_bTransactionOpen);
    {
        // The braces matter: leaving the block destroys the transaction object, and the checks
        // after it look at the state left behind.
        CDataModelTransaction clOuter(&m_clDatabase, &m_clInterface);
        EXPECT_TRUE(g_bTransactionOpen);
        vSendChangesUnlessInTransaction(&m_clInterface);
        EXPECT_EQ(m_clInterface.m_iSends, 0);
        {
            CDataModelTransaction clInner(&m_clDatabase, &m_clInterface);
            EXPECT_EQ(m_clWorkspace.iGetTransactionDepth(), 2);
            // Committing the inner transaction must not clear the flag, or changes would be
            // delivered that the outer one could still take back.
            clInner.vCommit();
        }
        EXPECT_TRUE(g_bTransactionOpen) << "the outer one is still open";
        clOuter.vCommit();
    }
    EXPECT_FALSE(g_bTransactionOpen);
    vSendChangesUnlessInTransaction(&m_clInterface);
    EXPECT_EQ(m_clInterface.m_iSends, 1);
    // A null interface is allowed and simply sends nothing.
    vSendChangesUnlessInTransaction(nullptr);
}

TEST_F(CDataModelTransactionTest, ARollbackTakesBackRowsAndTheirReports)
{
    // Queued before the transaction begins, so the rollback has to bring back exactly this entry.
    m_clInterface.vQueueChange(DBD_Template, 5, KoC_New);
    {
        CDataModelTransaction clTransaction(&m_clDatabase, &m_clInterface);
        // Declared after the transaction and so destroyed before it: the record set is gone when
        // the rollback runs.
        auto pclTemplates = pclOpen(DBD_Template);
        pclTemplates->AddNew();
        pclTemplates->Update();
        m_clInterface.vQueueChange(DBD_Template, 5, KoC_Deleted);
        // The new row brings the queue to two entries; deleting record 5 then cancels its queued
        // KoC_New, which leaves one.
        EXPECT_EQ(m_clInterface.m_clAryChangeId.size(), 1);
    }
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM TEMPLATE")), 0);
    // Leaving the block without vCommit rolled back. The cancelled entry for record 5 is restored
    // and the one for the new row is gone.
    EXPECT_EQ(m_clInterface.m_clAryChangeKind, QList<long>{KoC_New});
    EXPECT_EQ(m_clInterface.m_clAryChangeId, QList<long>{5});
    EXPECT_FALSE(g_bTransactionOpen);

    {
        CDataModelTransaction clCommitted(&m_clDatabase, &m_clInterface);
        auto pclTemplates = pclOpen(DBD_Template);
        pclTemplates->AddNew();
        pclTemplates->Update();
        clCommitted.vCommit();
    }
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM TEMPLATE")), 1);
    // One entry from before the first transaction and one for the committed row.
    EXPECT_EQ(m_clInterface.m_clAryChangeId.size(), 2);
}

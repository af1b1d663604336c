// Statements of the SQLite connection: a value the engine refuses to bind
// raises the DAO error instead of being stored as NULL.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CSqliteConnection.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

class CSqliteConnectionTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        m_pclConnection = std::make_unique<CSqliteConnection>(path(QStringLiteral("Werte.db")), CSqliteConnection::Mode::Create);
        m_pclConnection->vExec(QStringLiteral("CREATE TABLE WERT (Inhalt)"));
        // The engine's longest value, made small enough to reach in a test.
        sqlite3_limit(m_pclConnection->pDb(), SQLITE_LIMIT_LENGTH, s_iLimit);
    }

    qint64 rowCount()
    {
        CSqliteStatement clCount = m_pclConnection->clPrepare(QStringLiteral("SELECT count(*) FROM WERT"));
        return clCount.fStep() ? clCount.lColumnInt(0) : -1;
    }

    static constexpr int s_iLimit = 100;
    std::unique_ptr<CSqliteConnection> m_pclConnection;
};

TEST_F(CSqliteConnectionTest, AValueTooLargeForTheEngineRaisesTheDaoErrorAndStoresNothing)
{
    const QByteArray baTooLong(s_iLimit + 1, 'x');
    const QList<std::function<void(CSqliteStatement&)>> aclBinds{
        [&](CSqliteStatement& clInsert) { clInsert.vBindText(1, QString::fromLatin1(baTooLong)); },
        [&](CSqliteStatement& clInsert) { clInsert.vBindText(1, baTooLong.constData(), static_cast<int>(baTooLong.size())); },
        [&](CSqliteStatement& clInsert) { clInsert.vBindBlob(1, baTooLong.constData(), static_cast<int>(baTooLong.size())); },
    };
    for (qsizetype i = 0; i < aclBinds.size(); ++i) {
        CSqliteStatement clInsert = m_pclConnection->clPrepare(QStringLiteral("INSERT INTO WERT VALUES (?1)"));
        long lError = 0;
        try {
            aclBinds[i](clInsert);
            clInsert.fStep();
        } catch (const CDaoException& e) {
            lError = e.lGetErrorCode();
            EXPECT_TRUE(e.cStrGetErrorMessage().startsWith(QStringLiteral("Das Feld ist zu klein für die Datenmenge, die Sie hinzufügen wollten.")))
                << "bind " << i << ": " << e.cStrGetErrorMessage().toStdString();
        }
        EXPECT_EQ(lError, 3163) << "bind " << i;
    }
    EXPECT_EQ(rowCount(), 0) << "no NULL row stands in for a refused value";
}

TEST_F(CSqliteConnectionTest, ABindToAParameterTheStatementLacksRaises)
{
    CSqliteStatement clInsert = m_pclConnection->clPrepare(QStringLiteral("INSERT INTO WERT VALUES (?1)"));
    EXPECT_EQ(lErrorOf([&] { clInsert.vBindInt(2, 7); }), 3001);
    clInsert.vBindText(1, QString(s_iLimit / 2, QLatin1Char('x')));
    EXPECT_FALSE(clInsert.fStep());
    EXPECT_EQ(rowCount(), 1) << "a value within the limit is stored";
}

} // namespace

TEST_F(CSqliteConnectionTest, OnlyAFileBeingBuiltCommitsWithoutSyncing)
{
    // synchronous: 0 OFF, 2 FULL (the engine's default, also for a new file).
    for (const auto& [eMode, lSynchronous] : {std::pair{CSqliteConnection::Mode::Build, 0}, std::pair{CSqliteConnection::Mode::Create, 2}}) {
        const QString clStrFile = path(QStringLiteral("Neu%1.db").arg(int(eMode)));
        CSqliteConnection clNew(clStrFile, eMode);
        CSqliteStatement clMode = clNew.clPrepare(QStringLiteral("PRAGMA synchronous"));
        ASSERT_TRUE(clMode.fStep());
        EXPECT_EQ(clMode.lColumnInt(0), lSynchronous) << int(eMode);
        CSqliteStatement clJournal = clNew.clPrepare(QStringLiteral("PRAGMA journal_mode"));
        ASSERT_TRUE(clJournal.fStep());
        EXPECT_EQ(clJournal.cStrColumnText(0), QStringLiteral("wal")) << int(eMode);
    }
    EXPECT_THROW(CSqliteConnection(path(QStringLiteral("Werte.db")), CSqliteConnection::Mode::Build), CDaoException)
        << "a file that exists is not built over";
}

// A statement after which the library rolls the whole transaction back
// itself, as it may after a full disk or an I/O error: the rollbacks that
// follow find nothing to undo and report nothing, and the next transaction
// takes the write lock at once again.
TEST_F(CSqliteConnectionTest, ATransactionTheLibraryRolledBackEndsQuietlyAndTheNextTakesTheWriteLockAtOnce)
{
    sqlite3_limit(m_pclConnection->pDb(), SQLITE_LIMIT_LENGTH, 1 << 20);
    m_pclConnection->vExec(QStringLiteral("CREATE UNIQUE INDEX WERT_EINMAL ON WERT (Inhalt)"));
    for (const int iDepth : {1, 2}) {
        SCOPED_TRACE(iDepth);
        for (int i = 0; i < iDepth; ++i)
            m_pclConnection->vBegin();
        m_pclConnection->vExec(QStringLiteral("INSERT INTO WERT VALUES (1)"));
        EXPECT_THROW(m_pclConnection->vExec(QStringLiteral("INSERT OR ROLLBACK INTO WERT VALUES (1)")), CDaoException);
        ASSERT_FALSE(m_pclConnection->fInTransaction());
        for (int i = 0; i < iDepth; ++i)
            EXPECT_NO_THROW(m_pclConnection->vRollback());
        EXPECT_EQ(rowCount(), 0);
    }
    m_pclConnection->vBegin();
    EXPECT_EQ(sqlite3_txn_state(m_pclConnection->pDb(), "main"), SQLITE_TXN_WRITE);
    m_pclConnection->vRollback();
}

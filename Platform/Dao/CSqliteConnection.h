// One open SQLite database file: the connection with our collation and Jet
// functions, WAL mode, a cache of prepared statements, the transaction levels
// of the workspace (BEGIN, then savepoints) and a generation counter that
// every write and rollback moves on, so record sets know when the rows they
// hold may be out of date.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
struct CDaoCell;
class CSqliteConnection;

// A prepared statement borrowed from the connection's cache; it goes back
// (reset, bindings cleared) when the handle is destroyed.
class CSqliteStatement {
public:
    CSqliteStatement() = default;
    CSqliteStatement(CSqliteConnection* pclConnection, sqlite3_stmt* pStatement, QString clStrKey, QString clStrJetSql);
    CSqliteStatement(CSqliteStatement&& other) noexcept;
    CSqliteStatement& operator=(CSqliteStatement&& other) noexcept;
    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;
    ~CSqliteStatement();

    bool fIsValid() const { return m_pStatement != nullptr; }
    sqlite3_stmt* pStatement() const { return m_pStatement; }

    // True for a row, false at the end; throws the DAO form of an error.
    bool fStep();
    void vReset();

    // Every bind throws the DAO form of the engine's refusal (a value too
    // large for it raises 3163), so no value is silently left NULL.
    void vBindInt(int iIndex, int64_t lValue);
    void vBindDouble(int iIndex, double dValue);
    void vBindText(int iIndex, const char* pcText, int iLength);  // copied
    void vBindText(int iIndex, const QString& clStrText);
    void vBindBlob(int iIndex, const void* pData, int iLength);  // copied
    void vBindNull(int iIndex);
    // A value of another statement's row.
    void vBindValue(int iIndex, const sqlite3_value* pValue);
    // The list dao_key(?, key) appends the keys of a query to.
    void vBindKeyList(int iIndex, std::vector<int64_t>& clKeys);
    // An object of ours for a function of the statement (pszType names its kind).
    void vBindPointer(int iIndex, void* pObject, const char* pszType);
    // A cell of a row buffer or write set (its bytes in pcBytes).
    void vBindCell(int iIndex, const CDaoCell& clCell, const char* pcBytes);

    int iColumnCount() const;
    int64_t lColumnInt(int iColumn) const;
    QString cStrColumnText(int iColumn) const;

    // The Jet statement this one was made from (for error messages).
    const QString& cStrJetSql() const { return m_clStrJetSql; }

private:
    void vRelease();
    void vCheckBind(int iCode) const;
    int iCheckedLength(qint64 lLength) const;

    CSqliteConnection* m_pclConnection = nullptr;
    sqlite3_stmt* m_pStatement = nullptr;
    QString m_clStrKey;
    QString m_clStrJetSql;
};

class CSqliteConnection {
public:
    // Memory: a private in-memory database (criteria over rows of other engines).
    // Build: Create for a file that takes its place by a rename once complete;
    // until then nothing of it is to survive a crash, so neither its creation
    // nor its commits are synced to the disk (its builder syncs it once).
    enum class Mode { Shared, Exclusive, ReadOnly, Create, Build, Memory };

    // Opens (or, with Create and Build, creates) the file; throws CDaoException:
    // 3024 when it does not exist, 3343 when it is no database, 3045 when
    // another holds it exclusively, 3204 when Create or Build finds it present.
    CSqliteConnection(const QString& clStrPath, Mode eMode);
    ~CSqliteConnection();
    CSqliteConnection(const CSqliteConnection&) = delete;
    CSqliteConnection& operator=(const CSqliteConnection&) = delete;

    sqlite3* pDb() const { return m_pDb; }
    const QString& cStrPath() const { return m_clStrPath; }
    bool fReadOnly() const { return m_fReadOnly; }

    // A statement of SQLite SQL; clStrJetSql names it in errors.
    CSqliteStatement clPrepare(const QString& clStrSql, const QString& clStrJetSql = QString());
    // Runs SQL without rows (PRAGMA, DDL of our own); throws on error.
    void vExec(const QString& clStrSql, const QString& clStrJetSql = QString());

    // A number for the schema as this connection sees it: it moves on when
    // the file's schema version changed since the last call (the cached
    // statements go then, their column lists may be out of date) and after a
    // rollback, which may have undone a change, so that what is cached under
    // one number always belongs to one schema.
    qint64 lCheckSchema();

    // Moves on with every write and rollback.
    uint64_t uGeneration() const { return m_uGeneration; }
    void vNoteWrite() { ++m_uGeneration; }

    // Workspace transactions: the first level is BEGIN IMMEDIATE, deeper levels savepoints.
    void vBegin();
    void vCommit();
    void vRollback();
    int iTransactionDepth() const { return m_iDepth; }
    // Whether a transaction of any kind is open (the workspace's, or a read snapshot).
    bool fInTransaction() const;

    [[noreturn]] void vThrowLastError(int iCode, const QString& clStrStatement) const;

private:
    friend class CSqliteStatement;
    void vReturn(const QString& clStrKey, sqlite3_stmt* pStatement);
    // A worker thread of a parallel run may only read.
    static void vRefuseWriteOnWorker(sqlite3_stmt* pStatement);

    sqlite3* m_pDb = nullptr;
    QString m_clStrPath;
    bool m_fReadOnly = false;
    uint64_t m_uGeneration = 1;
    int m_iDepth = 0;
    qint64 m_lSchemaVersion = -1;
    qint64 m_lSchemaEpoch = 0;
    QHash<QString, sqlite3_stmt*> m_clIdle;
};

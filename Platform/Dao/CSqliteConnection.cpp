// The SQLite connection under a database: opening with the checks that keep a
// foreign or damaged file untouched, the statement cache and the transaction
// levels.
#include "Platform/Dao/CSqliteConnection.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/CDaoValueConversion.h"
#include "Platform/Dao/DaoSqlFunctions.h"
#include "Platform/Dao/DaoSqliteErrors.h"
#include "Platform/System/CWorkerThreadScope.h"

#include <QFileInfo>

#include <limits>

#include <sqlite3.h>

namespace {

// SQLite keeps retrying a locked database for up to this long before a call fails as busy.
constexpr int s_iBusyTimeoutMs = 3000;

// dao_key(list, key): appends the key to the list bound as a pointer and is
// true, so a WHERE clause collects the keys of the rows it passes.
void vCollectKey(sqlite3_context* pContext, int, sqlite3_value** ppArgs)
{
    // The list is the same for every row of one run; SQLite keeps it for us.
    auto* pclKeys = static_cast<std::vector<int64_t>*>(sqlite3_get_auxdata(pContext, 0));
    if (!pclKeys) {
        // SQLite hands the pointer out only if the type name equals the one used when binding, so
        // "dao_keys" must stay the same here and in vBindKeyList.
        pclKeys = static_cast<std::vector<int64_t>*>(sqlite3_value_pointer(ppArgs[0], "dao_keys"));
        // No destructor is passed: the list belongs to whoever bound it, and SQLite must not free
        // it.
        if (pclKeys)
            sqlite3_set_auxdata(pContext, 0, pclKeys, nullptr);
    }
    if (!pclKeys) {
        sqlite3_result_error(pContext, "dao_key without a key list", -1);
        return;
    }
    // The caller is SQLite's C code, which an exception must not cross, so running out of memory
    // is reported as an SQL error.
    try {
        pclKeys->push_back(sqlite3_value_int64(ppArgs[1]));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(pContext);
        return;
    }
    sqlite3_result_int(pContext, 1);
}
// Counts the idle statements in the cache; those handed out at the moment are not in it.
constexpr qsizetype s_iMaxIdleStatements = 128;

} // namespace

CSqliteStatement::CSqliteStatement(CSqliteConnection* pclConnection, sqlite3_stmt* pStatement, QString clStrKey, QString clStrJetSql)
    : m_pclConnection(pclConnection), m_pStatement(pStatement), m_clStrKey(std::move(clStrKey)), m_clStrJetSql(std::move(clStrJetSql))
{
}

// The source gives up its pointer, as otherwise both objects would return the same statement to
// the cache.
CSqliteStatement::CSqliteStatement(CSqliteStatement&& other) noexcept
    : m_pclConnection(other.m_pclConnection), m_pStatement(other.m_pStatement), m_clStrKey(std::move(other.m_clStrKey)),
      m_clStrJetSql(std::move(other.m_clStrJetSql))
{
    other.m_pStatement = nullptr;
    other.m_pclConnection = nullptr;
}

CSqliteStatement& CSqliteStatement::operator=(CSqliteStatement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far goes back first, under its own key, before that key is
        // overwritten.
        vRelease();
        m_pclConnection = other.m_pclConnection;
        m_pStatement = other.m_pStatement;
        m_clStrKey = std::move(other.m_clStrKey);
        m_clStrJetSql = std::move(other.m_clStrJetSql);
        other.m_pStatement = nullptr;
        other.m_pclConnection = nullptr;
    }
    return *this;
}

CSqliteStatement::~CSqliteStatement()
{
    vRelease();
}

// Hands the statement back to the connection's cache instead of destroying it. The connection is
// held as a plain pointer, so it has to outlive its statements.
void CSqliteStatement::vRelease()
{
    if (m_pStatement && m_pclConnection)
        m_pclConnection->vReturn(m_clStrKey, m_pStatement);
    else if (m_pStatement)
        sqlite3_finalize(m_pStatement);
    // Makes a second call do nothing.
    m_pStatement = nullptr;
}

bool CSqliteStatement::fStep()
{
    const int iCode = sqlite3_step(m_pStatement);
    if (iCode == SQLITE_ROW)
        return true;
    if (iCode == SQLITE_DONE) {
        // Reported on completion, not per row, so a writing statement that is abandoned before its
        // last step goes unnoticed here.
        if (!sqlite3_stmt_readonly(m_pStatement))
            m_pclConnection->vNoteWrite();
        return false;
    }
    // Code and message belong to the connection and can be replaced by the next call on it, so
    // both are read before the reset.
    const int iExtended = sqlite3_extended_errcode(m_pclConnection->pDb());
    const QString clStrMessage = QString::fromUtf8(sqlite3_errmsg(m_pclConnection->pDb()));
    sqlite3_reset(m_pStatement);
    // The error quotes the Jet text when there is one, and otherwise the SQL that SQLite was
    // given.
    throw DaoSqliteErrors::clError(iExtended, clStrMessage,
                                   m_clStrJetSql.isEmpty() ? QString::fromUtf8(sqlite3_sql(m_pStatement)) : m_clStrJetSql);
}

// Needed before a second run with new values, because SQLite refuses to bind while a statement is
// in progress. The old bindings stay until they are replaced.
void CSqliteStatement::vReset()
{
    sqlite3_reset(m_pStatement);
}

void CSqliteStatement::vCheckBind(int iCode) const
{
    // A value the engine refuses would otherwise stay NULL and be stored as such.
    if (iCode != SQLITE_OK)
        throw DaoSqliteErrors::clError(iCode, QString::fromUtf8(sqlite3_errstr(iCode)),
                                       m_clStrJetSql.isEmpty() ? QString::fromUtf8(sqlite3_sql(m_pStatement)) : m_clStrJetSql);
}

int CSqliteStatement::iCheckedLength(qint64 lLength) const
{
    // The engine counts bytes in int; a negative count would read up to a NUL.
    if (lLength > std::numeric_limits<int>::max())
        vCheckBind(SQLITE_TOOBIG);
    return static_cast<int>(lLength);
}

void CSqliteStatement::vBindInt(int iIndex, int64_t lValue)
{
    vCheckBind(sqlite3_bind_int64(m_pStatement, iIndex, lValue));
}

void CSqliteStatement::vBindDouble(int iIndex, double dValue)
{
    vCheckBind(sqlite3_bind_double(m_pStatement, iIndex, dValue));
}

void CSqliteStatement::vBindText(int iIndex, const char* pcText, int iLength)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may change or vanish
    // straight after the call.
    vCheckBind(sqlite3_bind_text(m_pStatement, iIndex, pcText, iLength, SQLITE_TRANSIENT));
}

void CSqliteStatement::vBindText(int iIndex, const QString& clStrText)
{
    // The UTF-8 bytes live only until this method returns, which is why the binding has to copy
    // them.
    const QByteArray baText = clStrText.toUtf8();
    vCheckBind(sqlite3_bind_text(m_pStatement, iIndex, baText.constData(), iCheckedLength(baText.size()), SQLITE_TRANSIENT));
}

void CSqliteStatement::vBindBlob(int iIndex, const void* pData, int iLength)
{
    vCheckBind(sqlite3_bind_blob(m_pStatement, iIndex, pData, iLength, SQLITE_TRANSIENT));
}

void CSqliteStatement::vBindNull(int iIndex)
{
    vCheckBind(sqlite3_bind_null(m_pStatement, iIndex));
}

void CSqliteStatement::vBindValue(int iIndex, const sqlite3_value* pValue)
{
    vCheckBind(sqlite3_bind_value(m_pStatement, iIndex, pValue));
}

// Binds the address of the vector, not its content: the list must stay alive while the statement
// runs, and dao_key appends to it directly.
void CSqliteStatement::vBindKeyList(int iIndex, std::vector<int64_t>& clKeys)
{
    vCheckBind(sqlite3_bind_pointer(m_pStatement, iIndex, &clKeys, "dao_keys", nullptr));
}

void CSqliteStatement::vBindPointer(int iIndex, void* pObject, const char* pszType)
{
    vCheckBind(sqlite3_bind_pointer(m_pStatement, iIndex, pObject, pszType, nullptr));
}

// Text and blob cells hold an offset and a length into pcBytes, so that buffer must be the one the
// cell was filled from. Cell types not named here are bound as NULL.
void CSqliteStatement::vBindCell(int iIndex, const CDaoCell& clCell, const char* pcBytes)
{
    switch (clCell.m_eType) {
    case CDaoCell::Integer: vBindInt(iIndex, clCell.m_lInt); break;
    case CDaoCell::Real: vBindDouble(iIndex, clCell.m_dReal); break;
    case CDaoCell::Text: vBindText(iIndex, pcBytes + clCell.m_uOffset, iCheckedLength(clCell.m_uLength)); break;
    case CDaoCell::Blob: vBindBlob(iIndex, pcBytes + clCell.m_uOffset, iCheckedLength(clCell.m_uLength)); break;
    default: vBindNull(iIndex); break;
    }
}

int CSqliteStatement::iColumnCount() const
{
    return sqlite3_column_count(m_pStatement);
}

// Columns count from 0, whereas the binding indexes count from 1. A NULL reads as 0.
int64_t CSqliteStatement::lColumnInt(int iColumn) const
{
    return sqlite3_column_int64(m_pStatement, iColumn);
}

QString CSqliteStatement::cStrColumnText(int iColumn) const
{
    // The byte count is passed along, so a text with an embedded NUL is read in full.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_pStatement, iColumn)), sqlite3_column_bytes(m_pStatement, iColumn));
}

namespace {

// Before the first connection of the process: SQLite keeps no count of its
// memory, which would take one lock for the whole process on every
// allocation and make the connections of parallel threads wait for each other.
void vConfigureSqliteOnce()
{
    // A static local is initialised exactly once even when several threads get here together; the
    // others wait until it is done.
    static const bool s_fConfigured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)s_fConfigured;
}

} // namespace

CSqliteConnection::CSqliteConnection(const QString& clStrPath, Mode eMode) : m_clStrPath(clStrPath), m_fReadOnly(eMode == Mode::ReadOnly)
{
    // Has to come before the open call, which initialises the library; SQLite refuses this setting
    // afterwards.
    vConfigureSqliteOnce();
    const QFileInfo clInfo(clStrPath);
    // SQLite leaves out its own lock on the connection, so two threads must not use it at the same
    // time.
    int iFlags = SQLITE_OPEN_NOMUTEX;
    if (eMode == Mode::Memory) {
        iFlags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY;
    } else if (eMode == Mode::Create || eMode == Mode::Build) {
        // Creating never takes over an existing file.
        if (clInfo.exists())
            vThrowDao(3204, clStrPath);
        iFlags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else {
        if (!clInfo.exists())
            vThrowDao(3024, clStrPath);
        // An empty file would silently become a new database; it is none yet.
        if (clInfo.isFile() && clInfo.size() == 0)
            vThrowDao(3343, clStrPath);
        if (!clInfo.isFile())
            vThrowDao(3044, clStrPath);
        // No create flag here: should the file vanish after the checks above, opening fails
        // instead of producing an empty one.
        iFlags |= m_fReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    }
    const int iCode = sqlite3_open_v2(clStrPath.toUtf8().constData(), &m_pDb, iFlags, nullptr);
    if (iCode != SQLITE_OK) {
        const int iExtended = m_pDb ? sqlite3_extended_errcode(m_pDb) : iCode;
        // SQLite usually supplies a handle even when opening fails, and it has to be closed all
        // the same; closing a null handle does nothing.
        sqlite3_close_v2(m_pDb);
        m_pDb = nullptr;
        // The low byte of an extended code is the primary code, so every variant of "cannot open"
        // is caught.
        vThrowDao((iExtended & 0xFF) == SQLITE_CANTOPEN ? 3051 : 3043, clStrPath);
    }
    try {
        sqlite3_extended_result_codes(m_pDb, 1);
        sqlite3_busy_timeout(m_pDb, s_iBusyTimeoutMs);
        // Double quotes name things; text literals have single quotes only.
        sqlite3_db_config(m_pDb, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_pDb, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        DaoSqlFunctions::vRegister(m_pDb);
        // SQLITE_DIRECTONLY bars dao_key from triggers, views and other parts of the schema, so
        // only statements run directly can call it.
        sqlite3_create_function_v2(m_pDb, "dao_key", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, vCollectKey, nullptr, nullptr, nullptr);
        CDaoValueConversion::vRegister(m_pDb);
        // Record sets read their tables in several passes (keys, then rows by
        // window); a page cache of 16 MB keeps a project database in memory.
        vExec(QStringLiteral("PRAGMA cache_size=-16384"));
        if (eMode == Mode::Exclusive)
            vExec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        // Reading the schema is the first access to the file: it tells a
        // database from anything else before a single byte is written.
        vExec(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        // Writes no longer wait for the disk, so a power failure during a build can leave a
        // damaged file.
        if (eMode == Mode::Build)
            vExec(QStringLiteral("PRAGMA synchronous=OFF"));
        // Switching the journal mode writes to the file, which a read-only connection cannot do,
        // and a database in memory has no write-ahead log.
        if (!m_fReadOnly && eMode != Mode::Memory)
            vExec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // The locking mode alone takes no lock until the file is used. This empty transaction
        // takes it now, and the mode keeps it after the COMMIT, so another user of the file shows
        // up at opening and not at the first write.
        if (eMode == Mode::Exclusive) {
            vExec(QStringLiteral("BEGIN EXCLUSIVE"));
            vExec(QStringLiteral("COMMIT"));
        }
    } catch (const CDaoException& e) {
        // The destructor does not run for a constructor that throws, so the handle is closed here.
        sqlite3_close_v2(m_pDb);
        m_pDb = nullptr;
        // Errors that concern the file as a whole are thrown again with its path, and the lock
        // errors 3211 and 3218 become 3045; others pass unchanged.
        switch (e.lGetErrorCode()) {
        case 3343: vThrowDao(3343, clStrPath, QString(), e.cStrGetEngineMessage());
        case 3049: vThrowDao(3049, clStrPath, QString(), e.cStrGetEngineMessage());
        case 3211:
        case 3218: vThrowDao(3045, clStrPath, QString(), e.cStrGetEngineMessage());
        default: throw;
        }
    }
}

CSqliteConnection::~CSqliteConnection()
{
    for (sqlite3_stmt* pStatement : std::as_const(m_clIdle))
        sqlite3_finalize(pStatement);
    m_clIdle.clear();
    if (m_pDb) {
        // Uses sqlite3_exec and ignores the result, because vExec could throw and a destructor
        // must not.
        if (m_iDepth > 0)
            sqlite3_exec(m_pDb, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_pDb);
    }
}

// A cached statement leaves the cache while it is in use. A nested request for the same SQL
// therefore compiles a second one and does not disturb the first.
CSqliteStatement CSqliteConnection::clPrepare(const QString& clStrSql, const QString& clStrJetSql)
{
    const auto it = m_clIdle.find(clStrSql);
    if (it != m_clIdle.end()) {
        sqlite3_stmt* pStatement = it.value();
        // Checked before the erase: if this throws, the statement is still in the cache and is not
        // lost.
        vRefuseWriteOnWorker(pStatement);
        m_clIdle.erase(it);
        return CSqliteStatement(this, pStatement, clStrSql, clStrJetSql);
    }
    const QByteArray baSql = clStrSql.toUtf8();
    sqlite3_stmt* pStatement = nullptr;
    const char* pcTail = nullptr;
    const int iCode = sqlite3_prepare_v3(m_pDb, baSql.constData(), static_cast<int>(baSql.size()), SQLITE_PREPARE_PERSISTENT, &pStatement, &pcTail);
    if (iCode != SQLITE_OK)
        vThrowLastError(iCode, clStrJetSql.isEmpty() ? clStrSql : clStrJetSql);
    // SQLite compiles only the first statement of a text. For "SELECT 1; SELECT 2" the rest would
    // silently never run, so anything but blanks after the first is refused.
    if (pcTail && QByteArray(pcTail).trimmed().size() > 0) {
        sqlite3_finalize(pStatement);
        vThrowDao(3142, QString(), clStrJetSql.isEmpty() ? clStrSql : clStrJetSql);
    }
    // Text that is empty or holds only a comment compiles without error but gives no statement.
    if (!pStatement)
        vThrowDao(3075, QString(), clStrJetSql.isEmpty() ? clStrSql : clStrJetSql);
    // Wrapped before the worker check, so that a refusal returns the statement through the
    // destructor instead of leaking it.
    CSqliteStatement clStatement(this, pStatement, clStrSql, clStrJetSql);
    vRefuseWriteOnWorker(pStatement);
    return clStatement;
}

// Asks SQLite for its schema version and returns a counter of the changes noticed so far. Callers
// can keep that number and compare it later to see whether what they derived from the schema still
// holds.
qint64 CSqliteConnection::lCheckSchema()
{
    qint64 lVersion = 0;
    {
        CSqliteStatement clStatement = clPrepare(QStringLiteral("PRAGMA schema_version"));
        if (clStatement.fStep())
            lVersion = clStatement.lColumnInt(0);
    }
    if (lVersion != m_lSchemaVersion) {
        for (auto it = m_clIdle.begin(); it != m_clIdle.end();) {
            // The version query itself is kept, as it is needed again on the next call.
            if (it.key() == QLatin1String("PRAGMA schema_version")) {
                ++it;
                continue;
            }
            sqlite3_finalize(it.value());
            it = m_clIdle.erase(it);
        }
        m_lSchemaVersion = lVersion;
        // The counter only grows, whereas the version number can return to an earlier value after
        // a rollback.
        ++m_lSchemaEpoch;
    }
    return m_lSchemaEpoch;
}

void CSqliteConnection::vReturn(const QString& clStrKey, sqlite3_stmt* pStatement)
{
    // The result is ignored: it repeats the error of the last step, which fStep has already
    // thrown.
    sqlite3_reset(pStatement);
    sqlite3_clear_bindings(pStatement);
    // Happens when two statements with the same SQL were out together; the cache keeps one per
    // text.
    if (m_clIdle.contains(clStrKey)) {
        sqlite3_finalize(pStatement);
        return;
    }
    if (m_clIdle.size() >= s_iMaxIdleStatements) {
        // Drops whichever entry the container lists first; how recently it was used plays no part.
        const auto it = m_clIdle.begin();
        sqlite3_finalize(it.value());
        m_clIdle.erase(it);
    }
    m_clIdle.insert(clStrKey, pStatement);
}

void CSqliteConnection::vExec(const QString& clStrSql, const QString& clStrJetSql)
{
    CSqliteStatement clStatement = clPrepare(clStrSql, clStrJetSql);
    while (clStatement.fStep()) {
    }
}

void CSqliteConnection::vThrowLastError(int iCode, const QString& clStrStatement) const
{
    const int iExtended = m_pDb ? sqlite3_extended_errcode(m_pDb) : iCode;
    const QString clStrMessage = m_pDb ? QString::fromUtf8(sqlite3_errmsg(m_pDb)) : QString::fromUtf8(sqlite3_errstr(iCode));
    throw DaoSqliteErrors::clError(iExtended, clStrMessage, clStrStatement);
}

void CSqliteConnection::vRefuseWriteOnWorker(sqlite3_stmt* pStatement)
{
    if (CWorkerThreadScope::fActive() && !sqlite3_stmt_readonly(pStatement))
        CWorkerThreadScope::vRefuseOnWorker();
}

bool CSqliteConnection::fInTransaction() const
{
    // Asks SQLite itself, as m_iDepth can still be above 0 after the library has rolled back on
    // its own.
    return sqlite3_get_autocommit(m_pDb) == 0;
}

void CSqliteConnection::vBegin()
{
    // A transaction here takes the write lock at once.
    CWorkerThreadScope::vRefuseOnWorker();
    // The outermost level is a real transaction and deeper ones are savepoints: three calls in a
    // row run BEGIN IMMEDIATE, SAVEPOINT dao_1 and SAVEPOINT dao_2.
    vExec(m_iDepth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT dao_%1").arg(m_iDepth));
    // Counted only after success, so a failed begin needs no rollback.
    ++m_iDepth;
}

void CSqliteConnection::vCommit()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    // The level being closed is one below the depth: at depth 2 this is level 1, the savepoint
    // dao_1. Its changes become permanent only with the COMMIT of level 0.
    const int iLevel = m_iDepth - 1;
    vExec(iLevel == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE dao_%1").arg(iLevel));
    // If the commit throws, the depth is unchanged and the caller can still call vRollback for
    // this level.
    m_iDepth = iLevel;
}

void CSqliteConnection::vRollback()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    const int iLevel = m_iDepth - 1;
    // After a failed statement or commit (a full disk, an I/O error) the
    // library may have rolled the whole transaction back itself: nothing is
    // left to undo, and the levels only count down to the next BEGIN.
    if (!fInTransaction()) {
    } else if (iLevel == 0) {
        vExec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after it
        // removes it, so that the name is free for the next vBegin at this depth.
        vExec(QStringLiteral("ROLLBACK TO dao_%1").arg(iLevel));
        vExec(QStringLiteral("RELEASE dao_%1").arg(iLevel));
    }
    m_iDepth = iLevel;
    // SQLite classes ROLLBACK as read-only, so fStep does not report it although the data has
    // changed.
    vNoteWrite();
    // The version may now be one seen before, with another schema behind it.
    m_lSchemaVersion = -1;
}

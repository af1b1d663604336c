// ODBC sources through unixODBC (wide-character calls; unixODBC's SQLWCHAR
// is UTF-16, as QString is).
#include "Platform/Dao/COdbcEngine.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoMaterializedCursor.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoOdbcTypes.h"
#include "Platform/Dao/COdbcDynasetCursor.h"
#include "Platform/Dao/COdbcStatement.h"
#include "Platform/Dao/OdbcWideText.h"

#include <QFile>
#include <QRegularExpression>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

namespace {

// The connect text as it may be shown: without the password, also one in
// braces, which may hold ";" and "}}".
QString cStrShown(const QString& clStrConnect)
{
    // The braces alternative must stand first: the plain one would stop at the first semicolon
    // inside the braces and leave the rest visible. For example, PWD={a;b}}c};UID=u becomes
    // PWD=***;UID=u. A brace that is never closed masks everything up to the end of the text.
    static const QRegularExpression s_clPassword(QStringLiteral("(PWD|PASSWORD)\\s*=\\s*(\\{(?:[^}]|\\}\\})*\\}?|[^;]*)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QString clStr = clStrConnect;
    clStr.replace(s_clPassword, QStringLiteral("\\1=***"));
    return clStr;
}

QString cStrDiagnostics(SQLSMALLINT nType, SQLHANDLE hHandle)
{
    return COdbcStatement::cStrDiagnostics(nType, hHandle);
}

} // namespace

// Strips the DAO prefix, connects without a dialog and asks the driver for its quote character and
// transaction support. ODBC;DSN=Orders, for instance, reaches the driver manager as DSN=Orders.
// Cursors opened later use this connection and m_clEvaluation by reference, so the engine must
// outlive them.
COdbcEngine::COdbcEngine(const QString& clStrConnect, bool fReadOnly)
    : m_fReadOnly(fReadOnly), m_clEvaluation(QStringLiteral(":memory:"), CSqliteConnection::Mode::Memory)
{
    QString clStrDriverConnect = clStrConnect.trimmed();
    if (clStrDriverConnect.startsWith(QLatin1String("ODBC"), Qt::CaseInsensitive))
        clStrDriverConnect = clStrDriverConnect.mid(4);
    if (clStrDriverConnect.startsWith(QLatin1Char(';')))
        clStrDriverConnect = clStrDriverConnect.mid(1);
    // Without a source there would have to be a dialog asking for one.
    if (clStrDriverConnect.trimmed().isEmpty())
        vThrowDao(3151, QStringLiteral("ODBC"));
    m_strConnect = clStrDriverConnect;

    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnvironment);
    // The ODBC version has to be set on the environment before a connection handle can be
    // allocated from it.
    SQLSetEnvAttr(m_hEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, m_hEnvironment, &m_hConnection);
    // The login timeout, in seconds, takes effect only when set before connecting.
    SQLSetConnectAttr(m_hConnection, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
    if (fReadOnly)
        SQLSetConnectAttr(m_hConnection, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    SQLWCHAR aOut[1024];
    SQLSMALLINT nOut = 0;
    const SQLRETURN nResult = SQLDriverConnectW(m_hConnection, nullptr, pOdbcWide(clStrDriverConnect), SQL_NTS, aOut, 1024, &nOut, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(nResult)) {
        // The message must be fetched while the connection handle still exists. The handles are
        // freed here because the destructor does not run when a constructor throws.
        const QString clStrMessage = cStrDiagnostics(SQL_HANDLE_DBC, m_hConnection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hConnection);
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnvironment);
        m_hConnection = m_hEnvironment = nullptr;
        vThrowDao(3151, cStrShown(clStrDriverConnect), QString(), clStrMessage);
    }
    SQLWCHAR aQuote[8] = {0};
    SQLSMALLINT nQuote = 0;
    // The length comes back in bytes, so 2 means one UTF-16 unit. A driver without quoted
    // identifiers reports a blank; m_cQuote then keeps its initial value.
    if (SQL_SUCCEEDED(SQLGetInfoW(m_hConnection, SQL_IDENTIFIER_QUOTE_CHAR, aQuote, sizeof(aQuote), &nQuote)) && nQuote >= 2 && aQuote[0] != ' ')
        m_cQuote = QChar(static_cast<char16_t>(aQuote[0]));
    SQLUSMALLINT nTransactions = SQL_TC_NONE;
    if (SQL_SUCCEEDED(SQLGetInfoW(m_hConnection, SQL_TXN_CAPABLE, &nTransactions, sizeof(nTransactions), nullptr)))
        m_fCanTransact = nTransactions != SQL_TC_NONE;
}

COdbcEngine::~COdbcEngine()
{
    if (!m_hConnection)
        return;
    // An open transaction would make SQLDisconnect fail, so unfinished work is rolled back first.
    // The connection handle is then freed before the environment it belongs to.
    if (m_iDepth > 0)
        SQLEndTran(SQL_HANDLE_DBC, m_hConnection, SQL_ROLLBACK);
    SQLDisconnect(m_hConnection);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hConnection);
    SQLFreeHandle(SQL_HANDLE_ENV, m_hEnvironment);
}

// Looks for the format name in the 15 bytes after the first 4. A file that cannot be opened, or is
// too short to hold the name, gives false.
bool COdbcEngine::fIsJetFile(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray baHead = clFile.read(32);
    return baHead.mid(4, 15) == "Standard Jet DB" || baHead.mid(4, 15) == "Standard ACE DB";
}

// Opened read-only, so pclOpen does not try a dynaset for such a file and hands out a materialized
// cursor.
std::unique_ptr<CDaoEngine> COdbcEngine::pclOpenJetFile(const QString& clStrPath)
{
    return std::make_unique<COdbcEngine>(QStringLiteral("ODBC;DRIVER={MDBTools};DBQ=%1;").arg(clStrPath), true);
}

// Passes the driver's own quote character on, so names in translated statements are quoted as
// cStrQuoted does it. Text that Jet SQL cannot contain throws 3075 from the translator.
QString COdbcEngine::cStrTranslated(const QString& clStrJetSql) const
{
    CJetSqlOptions clOptions;
    clOptions.m_eDialect = CJetSqlOptions::Dialect::Odbc;
    clOptions.m_cOdbcQuote = m_cQuote;
    return CJetSqlTranslator::cStrTranslate(clStrJetSql, clOptions);
}

// A quote character inside the name is doubled: with " as the quote, a"b becomes "a""b".
QString COdbcEngine::cStrQuoted(const QString& clStrName) const
{
    const QString clStrQuote(m_cQuote);
    return clStrQuote + QString(clStrName).replace(clStrQuote, clStrQuote + clStrQuote) + clStrQuote;
}

namespace {

// Runs the statement with its ?-parameters bound in order to the cells of the values.
void vExecuteBound(COdbcStatement& clStatement, const QString& clStrSql, const CDaoWriteSet& clValues)
{
    std::vector<CDaoCell> clCells;
    for (size_t i = 0; i < clValues.iSize(); ++i)
        clCells.push_back(clValues.clCell(i));
    // The list of columns must be as long as the list of cells; null entries stand for parameters
    // that belong to no column.
    clStatement.vExecute(clStrSql, std::vector<const CDaoColumn*>(clCells.size(), nullptr), clCells, clValues.pcBytes());
}

} // namespace

// Returns the number of affected rows. The options argument is ignored.
long COdbcEngine::lExecute(const QString& clStrJetSql, const CDaoWriteSet& clValues, int)
{
    COdbcStatement clStatement(m_hConnection, clStrJetSql);
    if (clValues.fIsEmpty())
        clStatement.vExecute(cStrTranslated(clStrJetSql));
    else
        vExecuteBound(clStatement, cStrTranslated(clStrJetSql), clValues);
    // Result columns are known once the statement has run, so a SELECT is refused with 3065 after
    // execution.
    if (clStatement.iColumnCount() > 0)
        vThrowDao(3065, QString(), clStrJetSql);
    return clStatement.lRowCount();
}

bool COdbcEngine::fHasRows(const QString& clStrJetSelect, const CDaoWriteSet& clValues)
{
    COdbcStatement clStatement(m_hConnection, clStrJetSelect);
    vExecuteBound(clStatement, cStrTranslated(clStrJetSelect), clValues);
    // The reverse of the check in lExecute: a statement without result columns cannot answer the
    // question and gives 3219.
    if (clStatement.iColumnCount() == 0)
        vThrowDao(3219, QString(), clStrJetSelect);
    std::vector<int> clSqlTypes;
    // clDescribe also fills clSqlTypes, which fFetchRow needs, so it must come first. One fetched
    // row is enough for the answer.
    CDaoRowBuffer clRow(static_cast<int>(clStatement.clDescribe(clSqlTypes).size()));
    return clStatement.fFetchRow(clRow, clSqlTypes);
}

// Tries an updatable dynaset first when the request allows writing, and otherwise, or when
// pclDynaset returns null, runs the statement for a materialized cursor. A request for a dynaset
// can therefore end in a set that is not a COdbcDynasetCursor.
std::unique_ptr<CDaoCursor> COdbcEngine::pclOpen(const CDaoOpenRequest& clRequest)
{
    CDaoOpenRequest clEffective = clRequest;
    // A table is opened whole, so bound columns, filter and sort of the request are dropped before
    // the SELECT is composed.
    if (clRequest.m_nOpenType == dbOpenTable) {
        clEffective.m_fTableSource = true;
        clEffective.m_clBoundColumns.clear();
        clEffective.m_strFilter.clear();
        clEffective.m_strSort.clear();
    }
    CJetSqlOptions clOptions;
    clOptions.m_eDialect = CJetSqlOptions::Dialect::Odbc;
    clOptions.m_cOdbcQuote = m_cQuote;
    QString clStrJetSql;
    QString clStrSql;
    const CJetSelect clSelect = clComposeSelect(clEffective, clOptions, clStrJetSql, clStrSql);
    // Three conditions must hold together: a writable engine, no dbReadOnly option, and a dynaset
    // or table open.
    const bool fWritable = !m_fReadOnly && !(clRequest.m_nOptions & dbReadOnly) &&
                           (clRequest.m_nOpenType == dbOpenDynaset || clRequest.m_nOpenType == dbOpenTable);
    if (fWritable) {
        if (std::unique_ptr<CDaoCursor> pclCursor = pclDynaset(clSelect, clStrJetSql, clStrSql))
            return pclCursor;
    }

    // Statement, types and flag are shared with the loader, which outlives this call inside the
    // cursor.
    auto pclStatement = std::make_shared<COdbcStatement>(m_hConnection, clStrJetSql);
    pclStatement->vExecute(clStrSql);
    auto pclTypes = std::make_shared<std::vector<int>>();
    std::vector<CDaoColumn> clColumns = pclStatement->clDescribe(*pclTypes);
    auto pfFresh = std::make_shared<bool>(true);
    auto fnLoader = [pclStatement, pclTypes, pfFresh, clStrSql, lRowLimit = clRequest.m_lRowLimit](CDaoRowBuffer& clRows) {
        // The first load reads the result of the open; a requery runs the statement again.
        if (!*pfFresh) {
            // The old result must be closed first, because ODBC refuses to execute on a statement
            // whose cursor is still open.
            pclStatement->vClose();
            pclStatement->vExecute(clStrSql);
        }
        *pfFresh = false;
        // The flag is already cleared here, so if this fetch throws, the next load runs the
        // statement again instead of reading on in a half-read result. The row limit holds for
        // requeries too.
        pclStatement->vFetchAll(clRows, *pclTypes, lRowLimit);
    };
    return std::make_unique<CDaoMaterializedCursor>(std::move(clColumns), fnLoader, m_clEvaluation);
}

// Gives the name of a key made of exactly one column. A failed catalog call, no key, or a key over
// several columns, such as (OrderNo, Line), gives an empty text, because the dynaset finds a row
// by a single value.
QString COdbcEngine::cStrPrimaryKey(const QString& clStrTable)
{
    COdbcStatement clKeys(m_hConnection, clStrTable);
    if (!SQL_SUCCEEDED(SQLPrimaryKeysW(clKeys.hStatement(), nullptr, 0, nullptr, 0, pOdbcWide(clStrTable), SQL_NTS)))
        return QString();
    QStringList clColumns;
    while (SQL_SUCCEEDED(SQLFetch(clKeys.hStatement()))) {
        bool fNull = false;
        // Column 4 of the SQLPrimaryKeys result is the column name.
        const QString clStrColumn = clKeys.cStrText(4, fNull);
        if (!fNull)
            clColumns << clStrColumn;
    }
    return clColumns.size() == 1 ? clColumns.front() : QString();
}

// Returns null wherever the statement cannot be written back by key, and pclOpen then falls back
// to a materialized cursor. The checks on the parsed SELECT come first since they need no call to
// the source.
std::unique_ptr<CDaoCursor> COdbcEngine::pclDynaset(const CJetSelect& clSelect, const QString& clStrJetSql, const QString& clStrSql)
{
    // One table, its columns or all of them, and a key to write by.
    if (clSelect.m_fUnion || clSelect.m_fDistinct || clSelect.m_fJoinSyntax || clSelect.m_clFromItems.size() != 1 ||
        !clSelect.m_strGroupBy.isEmpty() || !clSelect.m_strHaving.isEmpty() || clSelect.fHasAggregate())
        return nullptr;
    const CJetFromItem& clFrom = clSelect.m_clFromItems.front();
    const QString& clStrQualifier = clFrom.m_strAlias.isEmpty() ? clFrom.m_strTable : clFrom.m_strAlias;
    QStringList clItems;
    for (const CJetSelectItem& clItem : clSelect.m_clItems) {
        // An expression has no column to write to, and a qualifier that names something other than
        // the one table cannot be resolved; either one rules out the dynaset.
        if ((!clItem.m_fAllColumns && clItem.m_strColumn.isEmpty()) ||
            (!clItem.m_strQualifier.isEmpty() && clItem.m_strQualifier.compare(clStrQualifier, Qt::CaseInsensitive) != 0))
            return nullptr;
        clItems << clItem.m_strSql;
    }
    CDaoTableDefInfo clTable;
    // Names that clTableNames does not list, such as views, end here. From this point
    // clTable.m_strName is used, the name as the catalog spells it. The record count is skipped to
    // save a query.
    if (!fTableInfo(clFrom.m_strTable, clTable, false))
        return nullptr;
    QStringList clFieldNames;
    for (const CDaoFieldInfo& clField : clFields(clTable.m_strName))
        clFieldNames << clField.m_strName.toLower();
    QString clStrKey = cStrPrimaryKey(clTable.m_strName);
    if (clStrKey.isEmpty() && clFieldNames.contains(QStringLiteral("id")))
        clStrKey = QStringLiteral("ID");
    // Without a key, an update or delete could not single out its row.
    if (clStrKey.isEmpty())
        return nullptr;

    COdbcDynasetCursor::Source clSource;
    clSource.hConnection = m_hConnection;
    clSource.strJetSql = clStrJetSql;
    clSource.strSelect = clStrSql;
    clSource.strTable = cStrQuoted(clTable.m_strName);
    clSource.strItems = clItems.join(QStringLiteral(", "));
    clSource.strKey = cStrQuoted(clStrKey);
    clSource.cQuote = m_cQuote;
    // The columns, from a result without rows.
    COdbcStatement clDescribe(m_hConnection, clStrJetSql);
    // The condition 1 = 0 makes the source describe the columns without sending rows.
    clDescribe.vExecute(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(clSource.strItems, clSource.strTable));
    std::vector<int> clTypes;
    std::vector<CDaoColumn> clColumns = clDescribe.clDescribe(clTypes);
    for (size_t i = 0; i < clColumns.size(); ++i) {
        CDaoFieldInfo& clInfo = clColumns[i].m_clInfo;
        // A column is writable when the table has a field of that name and the driver reports this
        // table, or none, as its origin. The test must precede the next statement, which
        // overwrites the reported origin.
        clColumns[i].m_fWritable = clFieldNames.contains(clInfo.m_strName.toLower()) &&
                                   (clInfo.m_strSourceTable.isEmpty() || clInfo.m_strSourceTable.compare(clTable.m_strName, Qt::CaseInsensitive) == 0);
        clInfo.m_strSourceTable = clTable.m_strName;
        if (clInfo.m_strName.compare(clStrKey, Qt::CaseInsensitive) == 0)
            clSource.iKeyColumn = static_cast<int>(i);
    }
    // The key must be among the selected columns, since the cursor takes its value from the row in
    // memory. SELECT Name FROM a table with key ID leaves the index at -1 and gives null here.
    if (clSource.iKeyColumn < 0)
        return nullptr;
    return std::make_unique<COdbcDynasetCursor>(std::move(clSource), std::move(clColumns), std::move(clTypes), m_clEvaluation);
}

// Asks the catalog for type TABLE, so views and system tables are left out, and sorts the names
// without regard to case.
QStringList COdbcEngine::clTableNames()
{
    COdbcStatement clStatement(m_hConnection, QString());
    if (!SQL_SUCCEEDED(SQLTablesW(clStatement.hStatement(), nullptr, 0, nullptr, 0, nullptr, 0, pOdbcWide(QStringLiteral("TABLE")), SQL_NTS)))
        vThrowDao(3146, QString(), QString(), cStrDiagnostics(SQL_HANDLE_STMT, clStatement.hStatement()));
    QStringList clNames;
    while (SQL_SUCCEEDED(SQLFetch(clStatement.hStatement()))) {
        bool fNull = false;
        // Column 3 of the SQLTables result is the table name.
        const QString clStrName = clStatement.cStrText(3, fNull);
        if (!fNull)
            clNames << clStrName;
    }
    std::sort(clNames.begin(), clNames.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return clNames;
}

// Reads the table list anew on each call and compares without regard to case, handing back the
// catalog's spelling. When no table matches, it returns false and leaves clInfoOut unchanged.
bool COdbcEngine::fTableInfo(const QString& clStrTable, CDaoTableDefInfo& clInfoOut, bool fWithRecordCount)
{
    for (const QString& clStrName : clTableNames()) {
        if (clStrName.compare(clStrTable, Qt::CaseInsensitive) != 0)
            continue;
        CDaoTableDefInfo clInfo;
        clInfo.m_strName = clStrName;
        clInfo.m_bUpdatable = !m_fReadOnly;
        // The connect text given out has its password masked, so it cannot be used to connect
        // again where one is required.
        clInfo.m_strConnect = QStringLiteral("ODBC;") + cStrShown(m_strConnect);
        if (fWithRecordCount) {
            COdbcStatement clCount(m_hConnection, clStrName);
            clCount.vExecute(QStringLiteral("SELECT COUNT(*) FROM ") + cStrQuoted(clStrName));
            // The count stays 0 when the fetch fails.
            SQLBIGINT lCount = 0;
            SQLLEN lIndicator = 0;
            if (SQL_SUCCEEDED(SQLFetch(clCount.hStatement())))
                SQLGetData(clCount.hStatement(), 1, SQL_C_SBIGINT, &lCount, 0, &lIndicator);
            clInfo.m_lRecordCount = static_cast<long>(lCount);
        }
        clInfoOut = clInfo;
        return true;
    }
    return false;
}

// Throws 3265 for an unknown table. The source table is filled in from the catalog name, whatever
// the driver reported.
std::vector<CDaoFieldInfo> COdbcEngine::clFields(const QString& clStrTable)
{
    CDaoTableDefInfo clInfo;
    if (!fTableInfo(clStrTable, clInfo, false))
        vThrowDao(3265, clStrTable);
    // The columns as a result without rows describes them: the same types a record set sees.
    COdbcStatement clStatement(m_hConnection, clInfo.m_strName);
    clStatement.vExecute(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(cStrQuoted(clInfo.m_strName)));
    std::vector<int> clTypes;
    std::vector<CDaoFieldInfo> clFields;
    for (CDaoColumn& clColumn : clStatement.clDescribe(clTypes)) {
        clColumn.m_clInfo.m_strSourceTable = clInfo.m_strName;
        clFields.push_back(clColumn.m_clInfo);
    }
    return clFields;
}

// Turning autocommit off starts the transaction at the outermost level; deeper levels are merely
// counted.
void COdbcEngine::vBegin()
{
    if (m_iDepth == 0)
        SQLSetConnectAttr(m_hConnection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    ++m_iDepth;
}

// Two calls of vBegin need two of vCommit: the first lowers the depth from 2 to 1 and sends
// nothing, the second reaches 0 and commits. A call without a matching vBegin gives 3034.
void COdbcEngine::vCommit()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    // ODBC has no nested transactions: inner levels end with the outer one.
    if (--m_iDepth == 0) {
        const SQLRETURN nResult = SQLEndTran(SQL_HANDLE_DBC, m_hConnection, SQL_COMMIT);
        SQLSetConnectAttr(m_hConnection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        if (!SQL_SUCCEEDED(nResult))
            vThrowDao(3146, QString(), QString(), cStrDiagnostics(SQL_HANDLE_DBC, m_hConnection));
    }
}

// Counts levels as vCommit does, so the call that brings the depth to 0 decides whether the whole
// transaction is kept or undone.
void COdbcEngine::vRollback()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    if (--m_iDepth == 0) {
        const SQLRETURN nResult = SQLEndTran(SQL_HANDLE_DBC, m_hConnection, SQL_ROLLBACK);
        SQLSetConnectAttr(m_hConnection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        if (!SQL_SUCCEEDED(nResult))
            vThrowDao(3146, QString(), QString(), cStrDiagnostics(SQL_HANDLE_DBC, m_hConnection));
    }
}

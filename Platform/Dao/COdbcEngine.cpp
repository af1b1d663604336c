// ODBC sources through unixODBC (wide-character calls; unixODBC's SQLWCHAR
// is UTF-16, as QString is).
#include "Platform/Dao/COdbcEngine.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoMaterializedCursor.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoOdbcTypes.h"

#include <QFile>
#include <QRegularExpression>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

namespace {

SQLWCHAR* pWide(const QString& clStr)
{
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(clStr.utf16()));
}

QString cStrDiagnostics(SQLSMALLINT nType, SQLHANDLE hHandle)
{
    QStringList clMessages;
    SQLWCHAR aState[6];
    SQLWCHAR aMessage[1024];
    SQLINTEGER lNative = 0;
    SQLSMALLINT nLength = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRecW(nType, hHandle, i, aState, &lNative, aMessage, 1024, &nLength) == SQL_SUCCESS; ++i)
        clMessages << QStringLiteral("[%1] %2").arg(QString::fromUtf16(reinterpret_cast<const char16_t*>(aState), 5),
                                                     QString::fromUtf16(reinterpret_cast<const char16_t*>(aMessage), std::min<int>(nLength, 1023)));
    return clMessages.join(QStringLiteral("; "));
}

// The connect text as it may be shown: without the password.
QString cStrShown(const QString& clStrConnect)
{
    QString clStr = clStrConnect;
    clStr.replace(QRegularExpression(QStringLiteral("(PWD|PASSWORD)=[^;]*"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("\\1=***"));
    return clStr;
}

} // namespace

// A statement handle of the connection, freed with the object.
class COdbcEngine::CStatement {
public:
    CStatement(COdbcEngine& clEngine, QString clStrJetSql) : m_clStrJetSql(std::move(clStrJetSql))
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, clEngine.m_hConnection, &m_hStatement)))
            vThrowDao(3146, QString(), m_clStrJetSql, cStrDiagnostics(SQL_HANDLE_DBC, clEngine.m_hConnection));
    }
    ~CStatement() { SQLFreeHandle(SQL_HANDLE_STMT, m_hStatement); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    void vCheck(SQLRETURN nResult) const
    {
        if (!SQL_SUCCEEDED(nResult) && nResult != SQL_NO_DATA)
            vThrowDao(3146, QString(), m_clStrJetSql, cStrDiagnostics(SQL_HANDLE_STMT, m_hStatement));
    }
    void vExecute(const QString& clStrSql) { vCheck(SQLExecDirectW(m_hStatement, pWide(clStrSql), SQL_NTS)); }
    int iColumnCount() const
    {
        SQLSMALLINT nColumns = 0;
        SQLNumResultCols(m_hStatement, &nColumns);
        return nColumns;
    }
    // The result's columns, with the ODBC type of each.
    std::vector<CDaoColumn> clDescribe(std::vector<int>& clSqlTypes) const;
    void vFetchAll(CDaoRowBuffer& clRows, const std::vector<int>& clSqlTypes);
    QString cStrText(SQLUSMALLINT nColumn, bool& fNull);

    SQLHSTMT m_hStatement = SQL_NULL_HSTMT;
    QString m_clStrJetSql;
};

std::vector<CDaoColumn> COdbcEngine::CStatement::clDescribe(std::vector<int>& clSqlTypes) const
{
    std::vector<CDaoColumn> clColumns;
    clSqlTypes.clear();
    const int iCount = iColumnCount();
    for (SQLUSMALLINT i = 1; i <= iCount; ++i) {
        SQLWCHAR aName[256];
        SQLSMALLINT nNameLength = 0, nType = 0, nDigits = 0, nNullable = SQL_NULLABLE_UNKNOWN;
        SQLULEN uSize = 0;
        vCheck(SQLDescribeColW(m_hStatement, i, aName, 256, &nNameLength, &nType, &uSize, &nDigits, &nNullable));
        const QString clStrName = QString::fromUtf16(reinterpret_cast<const char16_t*>(aName), std::min<int>(nNameLength, 255));
        CDaoColumn clColumn;
        clColumn.m_clInfo = DaoOdbcTypes::clField(clStrName, nType, static_cast<qint64>(uSize), nNullable != SQL_NO_NULLS);
        clColumn.m_clInfo.m_nOrdinalPosition = static_cast<short>(i - 1);
        SQLWCHAR aTable[256];
        SQLSMALLINT nTableLength = 0;
        if (SQL_SUCCEEDED(SQLColAttributeW(m_hStatement, i, SQL_DESC_BASE_TABLE_NAME, aTable, sizeof(aTable), &nTableLength, nullptr)))
            clColumn.m_clInfo.m_strSourceTable =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(aTable), std::min<int>(nTableLength / 2, 255));
        clColumns.push_back(clColumn);
        clSqlTypes.push_back(nType);
    }
    return clColumns;
}

QString COdbcEngine::CStatement::cStrText(SQLUSMALLINT nColumn, bool& fNull)
{
    QString clStrText;
    SQLWCHAR aBuffer[2048];
    SQLLEN lIndicator = 0;
    fNull = false;
    for (;;) {
        const SQLRETURN nResult = SQLGetData(m_hStatement, nColumn, SQL_C_WCHAR, aBuffer, sizeof(aBuffer), &lIndicator);
        if (nResult == SQL_NO_DATA)
            break;
        vCheck(nResult);
        if (lIndicator == SQL_NULL_DATA) {
            fNull = true;
            return QString();
        }
        // A long text comes in pieces; all but the last fill the buffer.
        const qsizetype iChars = (lIndicator == SQL_NO_TOTAL || lIndicator >= static_cast<SQLLEN>(sizeof(aBuffer))) ? 2047 : lIndicator / 2;
        clStrText += QString::fromUtf16(reinterpret_cast<const char16_t*>(aBuffer), iChars);
        if (nResult == SQL_SUCCESS)
            break;
    }
    return clStrText;
}

void COdbcEngine::CStatement::vFetchAll(CDaoRowBuffer& clRows, const std::vector<int>& clSqlTypes)
{
    for (;;) {
        const SQLRETURN nFetch = SQLFetch(m_hStatement);
        if (nFetch == SQL_NO_DATA)
            break;
        vCheck(nFetch);
        CDaoCell* pclRow = clRows.pclAppendRow();
        for (size_t i = 0; i < clSqlTypes.size(); ++i) {
            const SQLUSMALLINT nColumn = static_cast<SQLUSMALLINT>(i + 1);
            CDaoCell& clCell = pclRow[i];
            SQLLEN lIndicator = 0;
            switch (DaoOdbcTypes::eFetch(clSqlTypes[i])) {
            case DaoOdbcTypes::Fetch::Integer: {
                SQLBIGINT lValue = 0;
                vCheck(SQLGetData(m_hStatement, nColumn, SQL_C_SBIGINT, &lValue, 0, &lIndicator));
                if (lIndicator != SQL_NULL_DATA) {
                    clCell.m_eType = CDaoCell::Integer;
                    // A true bit is -1 here, as in every boolean field, so criteria with True find it.
                    clCell.m_lInt = clSqlTypes[i] == SQL_BIT && lValue != 0 ? -1 : lValue;
                }
                break;
            }
            case DaoOdbcTypes::Fetch::Real: {
                double dValue = 0.0;
                vCheck(SQLGetData(m_hStatement, nColumn, SQL_C_DOUBLE, &dValue, 0, &lIndicator));
                if (lIndicator != SQL_NULL_DATA) {
                    clCell.m_eType = CDaoCell::Real;
                    clCell.m_dReal = dValue;
                }
                break;
            }
            case DaoOdbcTypes::Fetch::Timestamp: {
                SQL_TIMESTAMP_STRUCT clStamp{};
                vCheck(SQLGetData(m_hStatement, nColumn, SQL_C_TYPE_TIMESTAMP, &clStamp, sizeof(clStamp), &lIndicator));
                DATE dtValue = 0.0;
                if (lIndicator != SQL_NULL_DATA && COleDateTime::fToSerial(clStamp.year, clStamp.month, clStamp.day, clStamp.hour,
                                                                           clStamp.minute, clStamp.second, dtValue)) {
                    clCell.m_eType = CDaoCell::Real;
                    clCell.m_dReal = dtValue;
                }
                break;
            }
            case DaoOdbcTypes::Fetch::Text: {
                bool fNull = false;
                const QByteArray baText = cStrText(nColumn, fNull).toUtf8();
                if (!fNull)
                    clRows.vSetBytes(clCell, CDaoCell::Text, baText.constData(), static_cast<size_t>(baText.size()));
                break;
            }
            case DaoOdbcTypes::Fetch::Binary: {
                QByteArray baData;
                char aBuffer[4096];
                for (;;) {
                    const SQLRETURN nResult = SQLGetData(m_hStatement, nColumn, SQL_C_BINARY, aBuffer, sizeof(aBuffer), &lIndicator);
                    if (nResult == SQL_NO_DATA || lIndicator == SQL_NULL_DATA)
                        break;
                    vCheck(nResult);
                    const qsizetype iBytes = (lIndicator == SQL_NO_TOTAL || lIndicator > static_cast<SQLLEN>(sizeof(aBuffer)))
                                                 ? static_cast<qsizetype>(sizeof(aBuffer))
                                                 : lIndicator;
                    baData.append(aBuffer, iBytes);
                    if (nResult == SQL_SUCCESS)
                        break;
                }
                if (lIndicator != SQL_NULL_DATA)
                    clRows.vSetBytes(clCell, CDaoCell::Blob, baData.constData(), static_cast<size_t>(baData.size()));
                break;
            }
            }
        }
    }
}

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
    SQLSetEnvAttr(m_hEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, m_hEnvironment, &m_hConnection);
    SQLSetConnectAttr(m_hConnection, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
    if (fReadOnly)
        SQLSetConnectAttr(m_hConnection, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    SQLWCHAR aOut[1024];
    SQLSMALLINT nOut = 0;
    const SQLRETURN nResult = SQLDriverConnectW(m_hConnection, nullptr, pWide(clStrDriverConnect), SQL_NTS, aOut, 1024, &nOut, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(nResult)) {
        const QString clStrMessage = cStrDiagnostics(SQL_HANDLE_DBC, m_hConnection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hConnection);
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnvironment);
        m_hConnection = m_hEnvironment = nullptr;
        vThrowDao(3151, cStrShown(clStrDriverConnect), QString(), clStrMessage);
    }
    SQLWCHAR aQuote[8] = {0};
    SQLSMALLINT nQuote = 0;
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
    if (m_iDepth > 0)
        SQLEndTran(SQL_HANDLE_DBC, m_hConnection, SQL_ROLLBACK);
    SQLDisconnect(m_hConnection);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hConnection);
    SQLFreeHandle(SQL_HANDLE_ENV, m_hEnvironment);
}

bool COdbcEngine::fIsJetFile(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray baHead = clFile.read(32);
    return baHead.mid(4, 15) == "Standard Jet DB" || baHead.mid(4, 15) == "Standard ACE DB";
}

std::unique_ptr<CDaoEngine> COdbcEngine::pclOpenJetFile(const QString& clStrPath)
{
    return std::make_unique<COdbcEngine>(QStringLiteral("ODBC;DRIVER={MDBTools};DBQ=%1;").arg(clStrPath), true);
}

QString COdbcEngine::cStrTranslated(const QString& clStrJetSql) const
{
    CJetSqlOptions clOptions;
    clOptions.m_eDialect = CJetSqlOptions::Dialect::Odbc;
    clOptions.m_cOdbcQuote = m_cQuote;
    return CJetSqlTranslator::cStrTranslate(clStrJetSql, clOptions);
}

QString COdbcEngine::cStrQuoted(const QString& clStrName) const
{
    const QString clStrQuote(m_cQuote);
    return clStrQuote + QString(clStrName).replace(clStrQuote, clStrQuote + clStrQuote) + clStrQuote;
}

long COdbcEngine::lExecute(const QString& clStrJetSql, int)
{
    CStatement clStatement(*this, clStrJetSql);
    clStatement.vExecute(cStrTranslated(clStrJetSql));
    if (clStatement.iColumnCount() > 0)
        vThrowDao(3065, QString(), clStrJetSql);
    SQLLEN lRows = 0;
    SQLRowCount(clStatement.m_hStatement, &lRows);
    return static_cast<long>(lRows);
}

std::unique_ptr<CDaoCursor> COdbcEngine::pclOpen(const CDaoOpenRequest& clRequest)
{
    CDaoOpenRequest clEffective = clRequest;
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
    clComposeSelect(clEffective, clOptions, clStrJetSql, clStrSql);

    auto pclStatement = std::make_shared<CStatement>(*this, clStrJetSql);
    pclStatement->vExecute(clStrSql);
    auto pclTypes = std::make_shared<std::vector<int>>();
    std::vector<CDaoColumn> clColumns = pclStatement->clDescribe(*pclTypes);
    auto pfFresh = std::make_shared<bool>(true);
    auto fnLoader = [pclStatement, pclTypes, pfFresh, clStrSql](CDaoRowBuffer& clRows) {
        // The first load reads the result of the open; a requery runs the statement again.
        if (!*pfFresh) {
            SQLFreeStmt(pclStatement->m_hStatement, SQL_CLOSE);
            pclStatement->vExecute(clStrSql);
        }
        *pfFresh = false;
        pclStatement->vFetchAll(clRows, *pclTypes);
    };
    return std::make_unique<CDaoMaterializedCursor>(std::move(clColumns), fnLoader, m_clEvaluation);
}

QStringList COdbcEngine::clTableNames()
{
    CStatement clStatement(*this, QString());
    clStatement.vCheck(SQLTablesW(clStatement.m_hStatement, nullptr, 0, nullptr, 0, nullptr, 0, pWide(QStringLiteral("TABLE")), SQL_NTS));
    QStringList clNames;
    while (SQL_SUCCEEDED(SQLFetch(clStatement.m_hStatement))) {
        bool fNull = false;
        const QString clStrName = clStatement.cStrText(3, fNull);
        if (!fNull)
            clNames << clStrName;
    }
    std::sort(clNames.begin(), clNames.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return clNames;
}

bool COdbcEngine::fTableInfo(const QString& clStrTable, CDaoTableDefInfo& clInfoOut, bool fWithRecordCount)
{
    for (const QString& clStrName : clTableNames()) {
        if (clStrName.compare(clStrTable, Qt::CaseInsensitive) != 0)
            continue;
        CDaoTableDefInfo clInfo;
        clInfo.m_strName = clStrName;
        clInfo.m_bUpdatable = !m_fReadOnly;
        clInfo.m_strConnect = QStringLiteral("ODBC;") + cStrShown(m_strConnect);
        if (fWithRecordCount) {
            CStatement clCount(*this, clStrName);
            clCount.vExecute(QStringLiteral("SELECT COUNT(*) FROM ") + cStrQuoted(clStrName));
            SQLBIGINT lCount = 0;
            SQLLEN lIndicator = 0;
            if (SQL_SUCCEEDED(SQLFetch(clCount.m_hStatement)))
                SQLGetData(clCount.m_hStatement, 1, SQL_C_SBIGINT, &lCount, 0, &lIndicator);
            clInfo.m_lRecordCount = static_cast<long>(lCount);
        }
        clInfoOut = clInfo;
        return true;
    }
    return false;
}

std::vector<CDaoFieldInfo> COdbcEngine::clFields(const QString& clStrTable)
{
    CDaoTableDefInfo clInfo;
    if (!fTableInfo(clStrTable, clInfo, false))
        vThrowDao(3265, clStrTable);
    // The columns as a result without rows describes them: the same types a record set sees.
    CStatement clStatement(*this, clInfo.m_strName);
    clStatement.vExecute(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(cStrQuoted(clInfo.m_strName)));
    std::vector<int> clTypes;
    std::vector<CDaoFieldInfo> clFields;
    for (CDaoColumn& clColumn : clStatement.clDescribe(clTypes)) {
        clColumn.m_clInfo.m_strSourceTable = clInfo.m_strName;
        clFields.push_back(clColumn.m_clInfo);
    }
    return clFields;
}

void COdbcEngine::vBegin()
{
    if (m_iDepth == 0)
        SQLSetConnectAttr(m_hConnection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    ++m_iDepth;
}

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

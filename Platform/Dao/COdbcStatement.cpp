// ODBC statement handles.
#include "Platform/Dao/COdbcStatement.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoOdbcTypes.h"
#include "Platform/Dao/OdbcWideText.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

// Runs SQL on one ODBC statement handle and converts between the driver's values and DAO cells. An
// execution binds cells as parameters from buffers the object owns, clDescribe yields the SQL
// types of the result, and fFetchRow needs those same types to pick how each column is read. Codes
// passed to vCheck raise error 3146 on failure, with the Jet text and the text built here. That
// text joins the diagnostic records, numbered from 1, up to the first call that does not return
// plain success.
QString COdbcStatement::cStrDiagnostics(short nHandleType, void* hHandle)
{
    QStringList clMessages;
    SQLWCHAR aState[6];
    SQLWCHAR aMessage[1024];
    SQLINTEGER lNative = 0;
    SQLSMALLINT nLength = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRecW(nHandleType, hHandle, i, aState, &lNative, aMessage, 1024, &nLength) == SQL_SUCCESS; ++i)
        clMessages << QStringLiteral("[%1] %2").arg(QString::fromUtf16(reinterpret_cast<const char16_t*>(aState), 5),
                                                     QString::fromUtf16(reinterpret_cast<const char16_t*>(aMessage), std::min<int>(nLength, 1023)));
    return clMessages.join(QStringLiteral("; "));
}

COdbcStatement::COdbcStatement(void* hConnection, QString clStrJetSql) : m_clStrJetSql(std::move(clStrJetSql))
{
    // Without a statement handle the driver's reasons hang on the connection, so the diagnostics
    // are read from there.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hConnection, &m_hStatement)))
        vThrowDao(3146, QString(), m_clStrJetSql, cStrDiagnostics(SQL_HANDLE_DBC, hConnection));
}

COdbcStatement::~COdbcStatement()
{
    SQLFreeHandle(SQL_HANDLE_STMT, m_hStatement);
}

void COdbcStatement::vCheck(short nResult) const
{
    // SQL_NO_DATA is no failure: an UPDATE or DELETE that matches no row may return it.
    if (!SQL_SUCCEEDED(nResult) && nResult != SQL_NO_DATA)
        vThrowDao(3146, QString(), m_clStrJetSql, cStrDiagnostics(SQL_HANDLE_STMT, m_hStatement));
}

void COdbcStatement::vExecute(const QString& clStrSql)
{
    vCheck(SQLExecDirectW(m_hStatement, pOdbcWide(clStrSql), SQL_NTS));
}

void COdbcStatement::vExecute(const QString& clStrSql, const std::vector<const CDaoColumn*>& clColumns, const std::vector<CDaoCell>& clCells,
                              const char* pcBytes)
{
    // A cursor still open from the last result would make the driver refuse a new execution on
    // this handle.
    vClose();
    // Drops the old bindings before the vectors they point into are reassigned, and with them
    // parameters the new statement no longer has.
    SQLFreeStmt(m_hStatement, SQL_RESET_PARAMS);
    const size_t iCount = clCells.size();
    // The vectors get their full size before the loop because the driver keeps the addresses of
    // their elements until execution; growing them later would move the elements.
    m_clTexts.assign(iCount, std::u16string());
    m_clBlobs.assign(iCount, QByteArray());
    m_clIndicators.assign(iCount, 0);
    m_clIntegers.assign(iCount, 0);
    m_clBits.assign(iCount, 0);
    m_clReals.assign(iCount, 0.0);
    // Raw bytes keep the ODBC struct out of the header. The zero fill also leaves the fraction of
    // each timestamp at 0.
    m_clStamps.assign(iCount * sizeof(SQL_TIMESTAMP_STRUCT), 0);
    for (size_t i = 0; i < iCount; ++i) {
        const CDaoCell& clCell = clCells[i];
        // Cells beyond the column list, or with a null column, get type 0 and are bound by their
        // stored type alone. With 3 columns and 4 cells, the fourth goes this way, so a date there
        // is sent as a plain double.
        const short nType = i < clColumns.size() && clColumns[i] ? clColumns[i]->m_clInfo.m_nType : 0;
        const SQLUSMALLINT nParameter = static_cast<SQLUSMALLINT>(i + 1);
        SQLLEN* pIndicator = reinterpret_cast<SQLLEN*>(&m_clIndicators[i]);
        SQLRETURN nResult = SQL_SUCCESS;
        // Null is tested first, so the branches below can read the cell's value whatever the
        // column's type.
        if (clCell.m_eType == CDaoCell::Null) {
            *pIndicator = SQL_NULL_DATA;
            nResult = SQLBindParameter(m_hStatement, nParameter, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, pIndicator);
        } else if (nType == dbDate && clCell.m_eType == CDaoCell::Real) {
            // A real cell in a date column holds a date serial, which is split into calendar parts
            // for the driver.
            const COleDateTime clDate(clCell.m_dReal);
            auto* pStamp = reinterpret_cast<SQL_TIMESTAMP_STRUCT*>(m_clStamps.data()) + i;
            pStamp->year = static_cast<SQLSMALLINT>(clDate.GetYear());
            pStamp->month = static_cast<SQLUSMALLINT>(clDate.GetMonth());
            pStamp->day = static_cast<SQLUSMALLINT>(clDate.GetDay());
            pStamp->hour = static_cast<SQLUSMALLINT>(clDate.GetHour());
            pStamp->minute = static_cast<SQLUSMALLINT>(clDate.GetMinute());
            pStamp->second = static_cast<SQLUSMALLINT>(clDate.GetSecond());
            *pIndicator = sizeof(SQL_TIMESTAMP_STRUCT);
            // 19 is the length of yyyy-mm-dd hh:mm:ss, a timestamp without fractional seconds.
            nResult = SQLBindParameter(m_hStatement, nParameter, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, pStamp, 0, pIndicator);
        } else if (clCell.m_eType == CDaoCell::Integer && nType == dbBoolean) {
            // A true boolean is -1 here and 1 in the source's bit; it goes out
            // as a bit, since a server with a truth type takes no number for it.
            m_clBits[i] = clCell.m_lInt != 0 ? 1 : 0;
            nResult = SQLBindParameter(m_hStatement, nParameter, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &m_clBits[i], 0, nullptr);
        } else if (clCell.m_eType == CDaoCell::Integer) {
            m_clIntegers[i] = clCell.m_lInt;
            // Fixed-size values need no indicator; a null pointer there tells the driver the value
            // is not null.
            nResult = SQLBindParameter(m_hStatement, nParameter, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &m_clIntegers[i], 0, nullptr);
        } else if (clCell.m_eType == CDaoCell::Real) {
            m_clReals[i] = clCell.m_dReal;
            nResult = SQLBindParameter(m_hStatement, nParameter, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &m_clReals[i], 0, nullptr);
        } else if (clCell.m_eType == CDaoCell::Text) {
            // Offset and length address UTF-8 bytes in pcBytes, while the driver takes UTF-16.
            // "Köln" is 5 bytes there, becomes 4 units, and is bound with size 4 and an indicator
            // of 8 bytes.
            m_clTexts[i] = QString::fromUtf8(pcBytes + clCell.m_uOffset, clCell.m_uLength).toStdU16String();
            *pIndicator = static_cast<SQLLEN>(m_clTexts[i].size() * sizeof(char16_t));
            // The size is at least 1 because drivers may reject a zero size; the indicator of 0
            // still sends an empty text.
            nResult = SQLBindParameter(m_hStatement, nParameter, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                       std::max<SQLULEN>(m_clTexts[i].size(), 1), 0, m_clTexts[i].data(), *pIndicator, pIndicator);
        } else {
            m_clBlobs[i] = QByteArray(pcBytes + clCell.m_uOffset, clCell.m_uLength);
            *pIndicator = m_clBlobs[i].size();
            nResult = SQLBindParameter(m_hStatement, nParameter, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                       std::max<SQLULEN>(static_cast<SQLULEN>(m_clBlobs[i].size()), 1), 0, m_clBlobs[i].data(), *pIndicator, pIndicator);
        }
        // Checked per parameter, so a refused binding stops the loop before the statement runs.
        vCheck(nResult);
    }
    vCheck(SQLExecDirectW(m_hStatement, pOdbcWide(clStrSql), SQL_NTS));
}

void COdbcStatement::vClose()
{
    // Discards pending rows but keeps the handle and its parameter bindings; without an open
    // cursor it does nothing.
    SQLFreeStmt(m_hStatement, SQL_CLOSE);
}

int COdbcStatement::iColumnCount() const
{
    // Stays 0 for a statement that yields no result set, such as an UPDATE.
    SQLSMALLINT nColumns = 0;
    SQLNumResultCols(m_hStatement, &nColumns);
    return nColumns;
}

long COdbcStatement::lRowCount() const
{
    // Meant for data changes; for a SELECT the driver decides what it reports, often -1.
    SQLLEN lRows = 0;
    SQLRowCount(m_hStatement, &lRows);
    return static_cast<long>(lRows);
}

std::vector<CDaoColumn> COdbcStatement::clDescribe(std::vector<int>& clSqlTypes) const
{
    std::vector<CDaoColumn> clColumns;
    clSqlTypes.clear();
    const int iCount = iColumnCount();
    for (SQLUSMALLINT i = 1; i <= iCount; ++i) {
        SQLWCHAR aName[256];
        SQLSMALLINT nNameLength = 0, nType = 0, nDigits = 0, nNullable = SQL_NULLABLE_UNKNOWN;
        SQLULEN uSize = 0;
        vCheck(SQLDescribeColW(m_hStatement, i, aName, 256, &nNameLength, &nType, &uSize, &nDigits, &nNullable));
        // The driver reports the full length even when it cut the name, so the length is capped at
        // the 255 units that fit before the terminator.
        const QString clStrName = QString::fromUtf16(reinterpret_cast<const char16_t*>(aName), std::min<int>(nNameLength, 255));
        CDaoColumn clColumn;
        // Unknown nullability counts as nullable; only an explicit SQL_NO_NULLS makes the column
        // required.
        clColumn.m_clInfo = DaoOdbcTypes::clField(clStrName, nType, static_cast<qint64>(uSize), nNullable != SQL_NO_NULLS);
        clColumn.m_clInfo.m_nOrdinalPosition = static_cast<short>(i - 1);
        SQLWCHAR aTable[256];
        SQLSMALLINT nTableLength = 0;
        // A driver that cannot name the base table leaves the source table unset without an error.
        // The length comes in bytes, hence the halving: 12 bytes are 6 characters.
        if (SQL_SUCCEEDED(SQLColAttributeW(m_hStatement, i, SQL_DESC_BASE_TABLE_NAME, aTable, sizeof(aTable), &nTableLength, nullptr)))
            clColumn.m_clInfo.m_strSourceTable =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(aTable), std::min<int>(nTableLength / 2, 255));
        SQLLEN lAutoIncrement = SQL_FALSE;
        // The source assigns such values itself, so the field loses its updatable flag.
        if (SQL_SUCCEEDED(SQLColAttributeW(m_hStatement, i, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &lAutoIncrement)) &&
            lAutoIncrement == SQL_TRUE)
            clColumn.m_clInfo.m_lAttributes = (clColumn.m_clInfo.m_lAttributes & ~dbUpdatableField) | dbAutoIncrField;
        clColumns.push_back(clColumn);
        clSqlTypes.push_back(nType);
    }
    return clColumns;
}

QString COdbcStatement::cStrText(unsigned short nColumn, bool& fNull)
{
    QString clStrText;
    SQLWCHAR aBuffer[2048];
    SQLLEN lIndicator = 0;
    fNull = false;
    for (;;) {
        // Each call continues where the previous one stopped in the same column.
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
        // The last buffer unit is the terminator, so a full piece has 2047 characters. For 3000
        // characters the first indicator is 6000 bytes, giving 2047; the second is 1906, giving
        // the remaining 953.
        clStrText += QString::fromUtf16(reinterpret_cast<const char16_t*>(aBuffer), iChars);
        if (nResult == SQL_SUCCESS)
            break;
    }
    return clStrText;
}

bool COdbcStatement::fFetchRow(CDaoRowBuffer& clRows, const std::vector<int>& clSqlTypes)
{
    {
        const SQLRETURN nFetch = SQLFetch(m_hStatement);
        if (nFetch == SQL_NO_DATA)
            return false;
        vCheck(nFetch);
        // Appended only after a successful fetch, so the end of the result adds no empty row.
        CDaoCell* pclRow = clRows.pclAppendRow();
        for (size_t i = 0; i < clSqlTypes.size(); ++i) {
            // Columns are read in ascending order, which many drivers demand of SQLGetData.
            const SQLUSMALLINT nColumn = static_cast<SQLUSMALLINT>(i + 1);
            CDaoCell& clCell = pclRow[i];
            SQLLEN lIndicator = 0;
            switch (DaoOdbcTypes::eFetch(clSqlTypes[i])) {
            case DaoOdbcTypes::Fetch::Integer: {
                SQLBIGINT lValue = 0;
                vCheck(SQLGetData(m_hStatement, nColumn, SQL_C_SBIGINT, &lValue, 0, &lIndicator));
                // For a null the driver sets just the indicator, and the cell stays as
                // pclAppendRow left it.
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
                // Dates are held as serials in real cells, the form vExecute expects for date
                // columns. Parts that give no serial leave the cell untouched, like a null.
                if (lIndicator != SQL_NULL_DATA && COleDateTime::fToSerial(clStamp.year, clStamp.month, clStamp.day, clStamp.hour,
                                                                           clStamp.minute, clStamp.second, dtValue)) {
                    clCell.m_eType = CDaoCell::Real;
                    clCell.m_dReal = dtValue;
                }
                break;
            }
            case DaoOdbcTypes::Fetch::Text: {
                bool fNull = false;
                // Converted to UTF-8, the encoding vExecute decodes when it binds text cells. An
                // empty text is still stored as text, distinct from null.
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
                    // Binary pieces carry no terminator, so the whole buffer counts: 5000 bytes
                    // arrive as 4096 and then 904.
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
    return true;
}

void COdbcStatement::vFetchAll(CDaoRowBuffer& clRows, const std::vector<int>& clSqlTypes, long lRowLimit)
{
    // The limit counts rows already in the buffer: with 30 held and a limit of 100, at most 70 are
    // added. It is tested before fetching, so no row is taken from the cursor and lost.
    while ((lRowLimit <= 0 || clRows.iRows() < static_cast<size_t>(lRowLimit)) && fFetchRow(clRows, clSqlTypes)) {
    }
}

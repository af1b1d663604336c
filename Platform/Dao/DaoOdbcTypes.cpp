// The ODBC to DAO type table.
#include "Platform/Dao/DaoOdbcTypes.h"

#include "Platform/Dao/DaoColumnDefinition.h"
#include "Platform/Dao/DaoConstants.h"

#include <sql.h>
#include <sqlext.h>

namespace DaoOdbcTypes {

// Turns a driver's description of a column into a DAO field record and picks the way its values
// are fetched. clField chooses the type and size from the SQL type code and column size, then
// passes the record through DaoColumnDefinition. eFetch switches over the same codes, so a type
// added to one switch needs its place in the other. Neither keeps any state.
CDaoFieldInfo clField(const QString& clStrName, int iSqlType, qint64 lColumnSize, bool fNullable)
{
    CDaoFieldInfo clInfo;
    clInfo.m_strName = clStrName;
    clInfo.m_strSourceField = clStrName;
    clInfo.m_bRequired = !fNullable;
    clInfo.m_bAllowZeroLength = true;
    switch (iSqlType) {
    case SQL_BIT: clInfo.m_nType = dbBoolean; break;
    case SQL_TINYINT: clInfo.m_nType = dbByte; break;
    case SQL_SMALLINT: clInfo.m_nType = dbInteger; break;
    case SQL_INTEGER:
    case SQL_BIGINT: clInfo.m_nType = dbLong; break;
    case SQL_REAL: clInfo.m_nType = dbSingle; break;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_FLOAT:
    case SQL_DOUBLE: clInfo.m_nType = dbDouble; break;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP: clInfo.m_nType = dbDate; break;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        // Sizes 1 to 255 give Text; 0 and 256 upward give Memo, so a column without a usable
        // length is not forced into a short field.
        clInfo.m_nType = lColumnSize > 0 && lColumnSize <= 255 ? dbText : dbMemo;
        clInfo.m_lSize = static_cast<long>(lColumnSize);
        break;
    case SQL_BINARY:
    case SQL_VARBINARY:
        clInfo.m_nType = lColumnSize > 0 && lColumnSize <= 255 ? dbBinary : dbLongBinary;
        clInfo.m_lSize = static_cast<long>(lColumnSize);
        break;
    case SQL_LONGVARBINARY: clInfo.m_nType = dbLongBinary; break;
    case SQL_GUID:
        clInfo.m_nType = dbText;
        clInfo.m_lSize = 38;
        break;
    default: clInfo.m_nType = dbMemo; break;
    }
    // Normalising comes before the BIGINT size is set, so the 8 reaches the caller whatever this
    // step does with the size of a Long.
    CDaoFieldInfo clNormalized = DaoColumnDefinition::clNormalized(clInfo);
    // A 64-bit whole number is written digit for digit, as a double would round it.
    if (iSqlType == SQL_BIGINT)
        clNormalized.m_lSize = 8;
    return clNormalized;
}

// GUID and the long character types fall to the default and are fetched as text, in line with the
// Text and Memo types clField gives them.
Fetch eFetch(int iSqlType)
{
    switch (iSqlType) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: return Fetch::Integer;
    case SQL_REAL:
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_FLOAT:
    case SQL_DOUBLE: return Fetch::Real;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP: return Fetch::Timestamp;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return Fetch::Binary;
    default: return Fetch::Text;
    }
}

} // namespace DaoOdbcTypes

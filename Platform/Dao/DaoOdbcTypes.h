// ODBC column types as DAO field types:
//   BIT -> Boolean, TINYINT -> Byte, SMALLINT -> Integer, INTEGER -> Long,
//   BIGINT -> Long of 8 bytes (whole numbers to 64 bits, as a SQLite file's),
//   DECIMAL, NUMERIC, FLOAT, DOUBLE -> Double, REAL -> Single,
//   CHAR/VARCHAR (and the wide forms) up to 255 -> Text n, longer -> Memo,
//   DATE, TIME, TIMESTAMP -> Date/Time, BINARY/VARBINARY up to 255 -> Binary,
//   longer -> Long Binary, GUID -> Text 38, anything else -> Memo.
#pragma once

#include "Platform/Dao/DaoInfo.h"

namespace DaoOdbcTypes {

CDaoFieldInfo clField(const QString& clStrName, int iSqlType, qint64 lColumnSize, bool fNullable);

// How a column of that ODBC type is fetched.
enum class Fetch { Integer, Real, Timestamp, Text, Binary };
Fetch eFetch(int iSqlType);

} // namespace DaoOdbcTypes

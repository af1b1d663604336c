// The columns of an SQLite result as record-set columns: a column that comes
// straight from a table gets that field's DAO properties from the catalogue;
// a computed column gets its type from its values.
#pragma once

#include "Platform/Dao/CDaoWriteSet.h"

#include <QString>

#include <vector>

struct sqlite3_stmt;
class CDaoCatalog;

namespace DaoSqliteColumns {

// Columns iFirst... of the prepared statement. Those of clStrWritableTable
// (may be empty) are marked writable.
std::vector<CDaoColumn> clColumns(sqlite3_stmt* pStatement, int iFirstColumn, CDaoCatalog& clCatalog, const QString& clStrWritableTable);

} // namespace DaoSqliteColumns

// How a DAO field becomes an SQLite column and back. Columns are declared in
// STRICT tables, so the engine itself refuses a word in a number field:
//   Boolean, Byte, Integer, Long -> INTEGER (Boolean -1/0; Byte, Integer and
//                                   Long checked against their ranges)
//   Long with dbAutoIncrField   -> INTEGER PRIMARY KEY AUTOINCREMENT (IDs only grow)
//   Currency, Single, Double, Date/Time -> REAL (dates as days since 1899-12-30)
//   Text n, Memo                -> TEXT COLLATE DAOTEXT (Text: at most n characters)
//   Binary n, Long Binary       -> BLOB
// Required fields and fields that refuse empty texts get CHECK constraints
// named dao_required and dao_zero; the sizes and ranges dao_size and dao_range.
#pragma once

#include "Platform/Dao/DaoInfo.h"

#include <QString>

namespace DaoColumnDefinition {

// The column definition for CREATE TABLE or ALTER TABLE ADD COLUMN; throws
// 3259 for a type DAO does not know, 3125 for a name Jet refuses.
QString cStrColumnSql(const CDaoFieldInfo& clField, bool fForAddColumn);

// The field as the catalogue keeps it: fixed sizes for fixed types (Long 4,
// Date 8, ...), text without a size gets 255, memo 0; attributes with
// dbFixedField or dbVariableField and, except for auto-increment, dbUpdatableField.
CDaoFieldInfo clNormalized(const CDaoFieldInfo& clField);

// A field for a column the catalogue does not describe, from its declared type.
CDaoFieldInfo clInferred(const QString& clStrName, const QString& clStrDeclaredType, bool fNotNull, bool fPrimaryKey);

// Throws 3125 unless the name is one Jet accepts: 1 to 64 characters, no
// leading blank, none of . ! ` [ ] and no control characters.
void vCheckName(const QString& clStrName);

} // namespace DaoColumnDefinition

// The type change of copied values inside one SQL statement: a rebuild whose
// fields change their types copies its rows with INSERT ... SELECT, and each
// value of such a field passes dao_convert(conversion, column, value), which
// stores it as the row-by-row copy would (read by the old field's type, then
// checked and converted for the new field as SetFieldValue does). A value the
// new field refuses ends the statement; its error is kept here, so the caller
// can go row by row and ask for a replacement.
#pragma once

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoWriteSet.h"

#include <optional>
#include <string>
#include <vector>

class CSqliteStatement;
struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

class CDaoValueConversion {
public:
    // A converted column: the SQL that gives the value of clStrSource (an SQL
    // expression of the old field, of type nOldType) as the new field stores it.
    QString cStrAddColumn(short nOldType, const CDaoFieldInfo& clNewField, const QString& clStrSource, int iParameter);
    bool fIsEmpty() const { return m_clColumns.empty(); }
    // Binds this conversion to the statement's parameter of cStrAddColumn.
    void vBind(CSqliteStatement& clStatement, int iParameter);

    // The error of the value that ended the statement, if one did.
    const std::optional<CDaoException>& clValueError() const { return m_clValueError; }

    // Makes dao_convert known to the connection.
    static void vRegister(sqlite3* pDb);

private:
    struct Column {
        short m_nOldType;
        CDaoColumn m_clColumn;
    };
    static void vConvert(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs);
    void vConvertInto(sqlite3_context* pContext, size_t iColumn, sqlite3_value* pValue);

    std::vector<Column> m_clColumns;
    std::string m_clBytes;
    std::optional<CDaoException> m_clValueError;
};

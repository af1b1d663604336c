// A Jet criteria ("Name = 'Meier' AND ID > 5") compiled for testing rows a
// record set already holds: the translator replaces every field by a bound
// parameter, SQLite evaluates the expression with our functions and text
// comparison. Find uses it wherever the rows cannot be searched in SQL.
#pragma once

#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/CSqliteConnection.h"

#include <QString>

#include <vector>

struct CDaoCell;
struct CDaoColumn;

class CDaoCriteria {
public:
    // Throws CDaoException 3070 for a field the record set does not have,
    // 3077 for an expression that is not one.
    CDaoCriteria(CSqliteConnection& clConnection, const QString& clStrCriteria, const std::vector<CDaoColumn>& clColumns);

    // The column a field reference of a criteria names; -1 for none.
    static int iFindColumn(const std::vector<CDaoColumn>& clColumns, const QStringList& clParts);
    // Which field references of a criteria name Boolean columns; the columns
    // must outlive the test.
    static CJetSqlOptions::BooleanTest fnBooleanColumns(const std::vector<CDaoColumn>& clColumns);

    const QString& cStrCriteria() const { return m_clStrCriteria; }
    bool fMatch(const CDaoCell* pclRow, const char* pcBytes);

private:
    QString m_clStrCriteria;
    CSqliteStatement m_clStatement;
    std::vector<int> m_clParameterColumns;  // parameter i + 1 takes this column
};

// The find criteria of the record search: a LIKE comparison of the search
// text with every searched field. The text's own wildcards are matched as
// they stand, and a field name goes in only through the quoting helper; a
// name that cannot be quoted is left out of the criteria.
#pragma once

#include <QString>
#include <QList>

namespace ColumnlinkSearchCriteria {

// The comparisons of the search dialog.
inline constexpr int s_iPart = 1018;
inline constexpr int s_iWhole = 1019;
inline constexpr int s_iStart = 1020;
inline constexpr int s_iEnd = 1023;

struct CSearchField {
    QString clStrName;
    bool fYesNo = false;
};

// The criteria over the fields; empty when no field name could be quoted.
// Yes/no fields are asked for their value, and only for "JA" and "NEIN",
// so that no data source compares a truth value with a text.
QString cStrCriteria(const QList<CSearchField>& aclFields, const QString& clStrText, int iComparison);
// Where the n-th occurrence (from 1) of the upper-case text starts in the
// upper-case value, or -1.
qsizetype iOccurrence(const QString& clStrValue, const QString& clStrText, int iComparison, int iNumber);

} // namespace ColumnlinkSearchCriteria

// Turns the Jet SQL the record classes write into the SQL of the engine that
// runs it, token by token:
//   "text" and 'text'      -> 'text'
//   [name], bare names     -> "name" (keywords and function names stay bare)
//   Table!Field            -> "Table"."Field"
//   True / False           -> -1 / 0 (ODBC: 1 / 0)
//   #12/31/2024 10:30#     -> the serial date (ODBC: {ts '2024-12-31 10:30:00'})
//   a & b                  -> a || b
//   x = ANY (SELECT ...)   -> x IN (SELECT ...); other comparisons with ANY, SOME
//                             and ALL become EXISTS over the subquery
//   DISTINCTROW            -> (dropped)
//   TOP n                  -> LIMIT n at the end of its SELECT
//   Mod                    -> %
//   DROP INDEX x ON t      -> DROP INDEX "x" (SQLite: index names are per database)
//   LIKE patterns          -> unchanged for SQLite, whose like() is ours and knows
//                             *, ?, # and [lists]; for ODBC * and ? become % and _
// A trailing ";" is dropped; anything after it is refused (3142-like 3075).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One item of a SELECT list.
struct CJetSelectItem {
    QString m_strSql;        // translated
    QString m_strQualifier;  // table or alias before the column, unquoted ("" when none)
    QString m_strColumn;     // column of a plain column reference, unquoted ("" for expressions)
    bool m_fAllColumns = false;  // * or X.*
    bool m_fAggregate = false;   // uses Count, Sum, Avg, Min, Max, First, Last, StDev or Var
};

// One table of a plain FROM list.
struct CJetFromItem {
    QString m_strTable;  // unquoted
    QString m_strAlias;  // unquoted, "" when none
};

// A SELECT statement split at its top-level clauses, each part translated.
struct CJetSelect {
    bool m_fDistinct = false;
    bool m_fUnion = false;
    bool m_fJoinSyntax = false;   // JOIN ... ON or a subquery in the FROM clause
    QString m_strLimit;           // from TOP n
    std::vector<CJetSelectItem> m_clItems;
    QString m_strFrom;
    std::vector<CJetFromItem> m_clFromItems;  // empty with join syntax
    QString m_strWhere;
    // The WHERE holds a subquery or a long IN list, which SQLite builds anew
    // on every run of a statement.
    bool m_fWhereHoldsValueSets = false;
    QString m_strGroupBy;
    QString m_strHaving;
    QString m_strOrderBy;

    bool fHasAggregate() const;
    // The statement put together again from its parts.
    QString cStrSql() const;
};

// How a statement is translated.
struct CJetSqlOptions {
    enum class Dialect { SQLite, Odbc };
    // Replaces a field reference of an expression (the parts of T.Field or
    // Field); throws CDaoException 3070 for an unknown field.
    using FieldResolver = std::function<QString(const QStringList& clParts)>;
    // Whether a field reference (the parts of T.Field or Field) names a
    // Boolean field.
    using BooleanTest = std::function<bool(const QStringList& clParts)>;

    Dialect m_eDialect = Dialect::SQLite;
    QChar m_cOdbcQuote = QLatin1Char('"');  // the ODBC driver's identifier quote
    FieldResolver m_fnResolver;             // expressions only
    bool m_fExpression = false;             // a criteria or filter, not a statement
    // A text or number compared with a Boolean field (Aktiv = "1", Aktiv = 'nein')
    // becomes the truth value as the field stores it, so 1, "ja" and True
    // all find a stored -1.
    BooleanTest m_fnIsBoolean;
};

class CJetSqlTranslator {
public:
    using Dialect = CJetSqlOptions::Dialect;
    using FieldResolver = CJetSqlOptions::FieldResolver;
    using Options = CJetSqlOptions;

    // The whole statement or expression. Throws CDaoException 3075 (statement)
    // or 3077 (expression) for text Jet SQL cannot contain.
    static QString cStrTranslate(const QString& clStrJetSql, const Options& clOptions);
    static QString cStrTranslate(const QString& clStrJetSql);

    // Splits a SELECT; false when the statement is not one.
    static bool fSplitSelect(const QString& clStrJetSql, CJetSelect& clSelectOut, const Options& clOptions = Options());

    // Whether a criteria or filter holds a subquery or a long IN list (as
    // CJetSelect::m_fWhereHoldsValueSets); throws as cStrTranslate does.
    static bool fHoldsValueSets(const QString& clStrJetExpression);

    // Quotes a name for SQLite: "name" with inner quotes doubled.
    static QString cStrQuoteName(const QString& clStrName);
    // Quotes a text literal: 'text' with inner quotes doubled.
    static QString cStrQuoteText(const QString& clStrText);
};

// Text columns of an ORDER BY sorted by the text collation DAOTEXT, also
// where a file of SQLite's own declares them without it.
#pragma once

#include <QString>

#include <functional>

namespace DaoTextOrder {

// Whether the column (its qualifier empty when none) holds text.
using FnIsText = std::function<bool(const QString& clStrQualifier, const QString& clStrColumn)>;

// The translated ORDER BY body with " COLLATE DAOTEXT" after every term that
// is a plain column name of a text column; other terms (numbers, places,
// expressions, terms with a collation) stay as they are, so that an order by
// the ID or a number column keeps its index.
QString cStrCollated(const QString& clStrOrderBy, const FnIsText& fnIsText);

} // namespace DaoTextOrder

// The data views of the project that may depend on a table of the user
// database, or on one of its fields: those reading the user database (named
// "User.mdb" in any case, or by its absolute path) whose table is the table,
// or whose own SQL command (table "???") holds the looked-for name as plain
// text. Nothing of the names enters a statement: the rows are compared here.
#pragma once

#include <QString>
#include <QStringList>

class CDaoDatabase;

namespace DependentDataViews {

// The data views' names, in name order.
QStringList clFind(CDaoDatabase& clProjectDatabase, const QString& clStrUserDatabase, const QString& clStrTable, const QString& clStrLookFor);

} // namespace DependentDataViews

// The columns of the project database that hold secrets: the passwords of
// publication targets and the connect strings of data views. A data view
// over the project database never publishes them.
#pragma once

#include <QString>

// Whether a field of a query over the project database shows a secret: its
// source column is one, or its source is unknown (an expression) and the
// query names a secret column.
bool fIsProjectDatabaseSecret(const QString& clStrSourceTable, const QString& clStrSourceField, const QString& clStrFieldName,
                              const QString& clStrSql);

// The rows of a query on a database file the staged programs wrote, read
// straight through SQLite: each row its fields joined by "/"; and a
// statement run on such a file.
#pragma once

#include <QString>
#include <QStringList>

#include <sqlite3.h>

inline QStringList clStrAryRowsOf(const QString& clStrDatabase, const char* pszSelect)
{
    QStringList clStrAryRows;
    sqlite3* pDatabase = nullptr;
    if (sqlite3_open_v2(clStrDatabase.toUtf8().constData(), &pDatabase, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* pStatement = nullptr;
        sqlite3_prepare_v2(pDatabase, pszSelect, -1, &pStatement, nullptr);
        while (pStatement && sqlite3_step(pStatement) == SQLITE_ROW) {
            QStringList clStrAryFields;
            for (int i = 0; i < sqlite3_column_count(pStatement); ++i)
                clStrAryFields.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pStatement, i))));
            clStrAryRows.append(clStrAryFields.join(u'/'));
        }
        sqlite3_finalize(pStatement);
    }
    sqlite3_close(pDatabase);
    return clStrAryRows;
}

inline bool fExecuteSql(const QString& clStrDatabase, const char* pszSql)
{
    sqlite3* pDatabase = nullptr;
    const bool fOk = sqlite3_open(clStrDatabase.toUtf8().constData(), &pDatabase) == SQLITE_OK
                     && sqlite3_exec(pDatabase, pszSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(pDatabase);
    return fOk;
}

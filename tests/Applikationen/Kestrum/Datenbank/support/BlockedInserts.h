// Makes every insert into one table of a project database fail, through a
// second connection to the file, so that a test can see a multi-record
// change stop half way and what it leaves behind.
#pragma once

#include <QString>

#include <sqlite3.h>

// True when the block is in place; the project's own connection sees it at
// its next statement.
inline bool fBlockInserts(const QString& clStrDatabase, const char* pszTable)
{
    sqlite3* pDatabase = nullptr;
    const QByteArray baSql = QStringLiteral("CREATE TRIGGER blocked_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;")
                                 .arg(QString::fromLatin1(pszTable))
                                 .toUtf8();
    const bool fDone = sqlite3_open_v2(clStrDatabase.toUtf8().constData(), &pDatabase, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                       && sqlite3_exec(pDatabase, baSql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(pDatabase);
    return fDone;
}

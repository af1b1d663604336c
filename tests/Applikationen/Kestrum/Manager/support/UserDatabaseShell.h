// A user database written and read by the sqlite3 program, as another
// program than ours leaves it: plain SQLite types, no catalogue of ours.
#pragma once

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

inline void vRunUserSql(const QString& clStrDatabase, const QString& clStrSql)
{
    QProcess clShell;
    clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrDatabase, clStrSql});
    ASSERT_TRUE(clShell.waitForFinished());
    ASSERT_EQ(clShell.exitCode(), 0) << clShell.readAllStandardError().toStdString();
}

// The query's output, rows on lines, fields separated by "|".
inline QString cStrUserQuery(const QString& clStrDatabase, const QString& clStrSql)
{
    QProcess clShell;
    clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrDatabase, clStrSql});
    clShell.waitForFinished();
    return QString::fromUtf8(clShell.readAllStandardOutput()).trimmed();
}

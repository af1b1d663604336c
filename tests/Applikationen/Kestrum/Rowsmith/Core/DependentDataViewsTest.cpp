// The data views that may depend on a table or a field: by the user
// database's name in any case or its absolute path, by table, or by the
// looked-for name inside their own SQL command, matched as plain text.
#include "Applikationen/Kestrum/Rowsmith/Core/DependentDataViews.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DependentDataViewsTest, ByDatabaseTableOrPlainTextInTheirCommand)
{
    QTemporaryDir clDir;
    CDaoWorkspace clWorkspace;
    CDaoDatabase clProject(&clWorkspace);
    clProject.Create(clDir.filePath(QStringLiteral("Kestrum.mdb")));
    CDaoTableDef clTable(&clProject);
    clTable.Create(QStringLiteral("SOURCETABLE"));
    clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    for (const char* psz : {"Name", "DatabasePath", "TableName"})
        clTable.CreateField(QString::fromLatin1(psz), dbText, 255);
    clTable.CreateField(QStringLiteral("SqlCommand"), dbMemo, 0);
    clTable.Append();
    const QString clStrAbsolute = CDBSourceTable::cStrAbsoluteDatabasePath(QStringLiteral("User.mdb"));
    const QStringList clRows[] = {
        {"A Kunden", "User.mdb", "Kunden", "-"},
        {"B gross", "USER.MDB", "KUNDEN", "-"},
        {"C absolut", clStrAbsolute, "Kunden", "-"},
        {"D fremd", "Andere.mdb", "Kunden", "-"},
        {"E Befehl", "User.mdb", "???", "SELECT * FROM [Kunden] WHERE Ort = 'x'"},
        {"F Muster", "User.mdb", "???", "SELECT * FROM Kun*en"},
        {"G andere Tabelle", "User.mdb", "Artikel", "-"},
    };
    for (const QStringList& clRow : clRows)
        clProject.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name, DatabasePath, TableName, SqlCommand) VALUES (%1, %2, %3, %4)")
                              .arg(cStrSqlTextLiteral(clRow[0]), cStrSqlTextLiteral(clRow[1]), cStrSqlTextLiteral(clRow[2]), cStrSqlTextLiteral(clRow[3])));
    EXPECT_EQ(DependentDataViews::clFind(clProject, QStringLiteral("User.mdb"), QStringLiteral("Kunden"), QStringLiteral("Kunden")),
              (QStringList{QStringLiteral("A Kunden"), QStringLiteral("B gross"), QStringLiteral("C absolut"), QStringLiteral("E Befehl")}));
    // Pattern characters in the looked-for name count as themselves.
    EXPECT_EQ(DependentDataViews::clFind(clProject, QStringLiteral("User.mdb"), QStringLiteral("Keine"), QStringLiteral("Kun*en")),
              QStringList{QStringLiteral("F Muster")});
    EXPECT_EQ(DependentDataViews::clFind(clProject, QStringLiteral("User.mdb"), QStringLiteral("Keine"), QStringLiteral("Ort")),
              QStringList{QStringLiteral("E Befehl")});
}

// Compaction of the user database: a copy left over from an earlier run
// blocks nothing, the file keeps every row and shrinks, nothing is left
// beside it; a file that is no database is refused and left as it was.
#include "Applikationen/Kestrum/Rowsmith/Core/UserDbCompaction.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

class UserDbCompactionTest : public TempDirFixture {};

TEST_F(UserDbCompactionTest, ALeftOverCopyBlocksNothingAndEveryRowStays)
{
    const QString clStrPath = path(QStringLiteral("User.mdb"));
    {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Create(clStrPath);
        CDaoTableDef clTable(&clDatabase);
        clTable.Create(QStringLiteral("T"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.CreateField(QStringLiteral("Text"), dbMemo, 0);
        clTable.Append();
        clWorkspace.BeginTrans();
        for (int i = 0; i < 2000; ++i)
            clDatabase.Execute(QStringLiteral("INSERT INTO T (Text) VALUES ('%1')").arg(QString(500, QLatin1Char('a' + i % 26))));
        clWorkspace.CommitTrans();
        clDatabase.Execute(QStringLiteral("DELETE FROM T WHERE ID > 10"));
    }
    const QByteArray baLeftOver("von einem früheren Lauf");
    writeFile(QStringLiteral("User.mdb.bak"), baLeftOver);
    const qint64 lSizeBefore = QFileInfo(clStrPath).size();
    UserDbCompaction::vCompact(clStrPath);
    EXPECT_LT(QFileInfo(clStrPath).size(), lSizeBefore);
    EXPECT_EQ(readFile(path(QStringLiteral("User.mdb.bak"))), baLeftOver);
    QStringList clLeft = QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    clLeft.removeAll(QStringLiteral("User.mdb-wal"));
    clLeft.removeAll(QStringLiteral("User.mdb-shm"));
    EXPECT_EQ(clLeft, (QStringList{QStringLiteral("User.mdb"), QStringLiteral("User.mdb.bak")}));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(clStrPath);
    CDaoRecordset clSet(&clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*), Max(ID) FROM T"));
    EXPECT_EQ(clSet.GetFieldValue(0).lVal, 10);
    EXPECT_EQ(clSet.GetFieldValue(1).lVal, 10);
}

TEST_F(UserDbCompactionTest, AFileThatIsNoDatabaseIsRefusedAndLeftAlone)
{
    const QByteArray baNoDatabase("Das ist keine Datenbank, sondern Text.");
    const QString clStrPath = writeFile(QStringLiteral("User.mdb"), baNoDatabase);
    QString clStrText;
    try {
        UserDbCompaction::vCompact(clStrPath);
    } catch (const CPellmoorException& e) {
        clStrText = e.cStrGetFullText();
    }
    EXPECT_TRUE(clStrText.startsWith(QStringLiteral("Fehler während des Komprimiervorgangs"))) << clStrText.toStdString();
    EXPECT_TRUE(clStrText.contains(QStringLiteral("Fehler beim Komprimieren der Datenbank")));
    EXPECT_EQ(readFile(clStrPath), baNoDatabase);
    EXPECT_EQ(QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("User.mdb")});
}

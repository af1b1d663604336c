// Compaction of the user database: a copy left over from an earlier run
// blocks nothing, the file keeps every row and shrinks, nothing is left
// beside it; a file that is no database is refused and left as it was; a
// process killed while it compacts leaves the file whole with every row.
#include "Applikationen/Kestrum/Rowsmith/Core/UserDbCompaction.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr int s_iRows = 3000;

// T with the rows 1 to iRows, each with a text of iTextLength letters.
void vCreateRows(const QString& clStrPath, int iRows, int iTextLength)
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
    for (int i = 0; i < iRows; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO T (Text) VALUES ('%1')").arg(QString(iTextLength, QLatin1Char('a' + i % 26))));
    clWorkspace.CommitTrans();
}

// "Count|Max(ID)|characters" of T.
QString cStrRowSummary(const QString& clStrPath)
{
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(clStrPath);
    CDaoRecordset clSet(&clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*), Max(ID), Sum(Len(Text)) FROM T"));
    return QStringLiteral("%1|%2|%3").arg(clSet.GetFieldValue(0).cStrGetText(), clSet.GetFieldValue(1).cStrGetText(), clSet.GetFieldValue(2).cStrGetText());
}

} // namespace

class UserDbCompactionTest : public TempDirFixture {};

// The child of the kill test: compacts the file named in the environment
// again and again, telling the parent before each run.
TEST(UserDbCompactionChild, CompactsUntilKilled)
{
    const QString clStrPath = qEnvironmentVariable("BORVANE_COMPACT_FILE");
    if (clStrPath.isEmpty())
        GTEST_SKIP() << "only as the child of KilledWhileCompactingTheFileStaysWhole";
    for (int i = 0; i < 1000; ++i) {
        printf("run %d\n", i);
        fflush(stdout);
        UserDbCompaction::vCompact(clStrPath);
    }
}

TEST_F(UserDbCompactionTest, KilledWhileCompactingTheFileStaysWhole)
{
    const QString clStrPath = path(QStringLiteral("User.mdb"));
    // Texts long enough that a compaction takes a while.
    vCreateRows(clStrPath, s_iRows, 2000);
    const QString clStrBefore = cStrRowSummary(clStrPath);
    ASSERT_EQ(clStrBefore, QStringLiteral("%1|%1|%2").arg(QString::number(s_iRows), QString::number(s_iRows * 2000)));
    // Killed at a later run each time, so that the kill falls into different steps.
    for (int iKillAt = 1; iKillAt <= 4; ++iKillAt) {
        SCOPED_TRACE(iKillAt);
        QProcess clChild;
        QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
        clEnvironment.insert(QStringLiteral("BORVANE_COMPACT_FILE"), clStrPath);
        clChild.setProcessEnvironment(clEnvironment);
        clChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=UserDbCompactionChild.CompactsUntilKilled")});
        ASSERT_TRUE(clChild.waitForStarted());
        const QByteArray baKillLine = QStringLiteral("run %1\n").arg(iKillAt).toLatin1();
        QByteArray baOutput;
        while (!baOutput.contains(baKillLine) && clChild.waitForReadyRead(60000))
            baOutput += clChild.readAllStandardOutput();
        ASSERT_TRUE(baOutput.contains(baKillLine)) << baOutput.toStdString();
        clChild.kill();
        ASSERT_TRUE(clChild.waitForFinished());
        EXPECT_EQ(cStrRowSummary(clStrPath), clStrBefore);
    }
    // What the killed runs left beside the file blocks no further run.
    UserDbCompaction::vCompact(clStrPath);
    EXPECT_EQ(cStrRowSummary(clStrPath), clStrBefore);
}

TEST_F(UserDbCompactionTest, ALeftOverCopyBlocksNothingAndEveryRowStays)
{
    const QString clStrPath = path(QStringLiteral("User.mdb"));
    vCreateRows(clStrPath, 2000, 500);
    {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(clStrPath);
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

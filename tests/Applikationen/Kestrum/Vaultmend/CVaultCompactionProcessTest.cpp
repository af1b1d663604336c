// "Datenbank komprimieren" in the staged repair program, on a database that a
// crashed program left with committed pages in its log, killed at each step
// of its work: the database always holds every committed row and passes the
// integrity check, the copy of the run before stays until the new one is
// complete, and the next run ends with no file left beside them.
#include "Applikationen/Kestrum/Vaultmend/CVaultCompaction.h"
#include "Applikationen/Kestrum/Vaultmend/support/VaultTestData.h"
#include "Applikationen/Kestrum/Vaultmend/support/VaultmendProcess.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/DaoFileMaintenance.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString s_clStrSuccess = QStringLiteral("Datenbankreparatur und -komprimierung erfolgreich abgeschlossen.");
const QString s_clStrFailure = QStringLiteral("Fehler bei der Datenbankreparatur/-komprimierung");
constexpr int s_iRows = 400;

class CVaultCompactionProcessTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        m_clPaths = clVaultPathsBelow(path());
        QDir().mkpath(m_clPaths.clStrDatabaseFolder);
        vWriteVaultmendIni(path(), m_clPaths);
    }

    QString cStrCopy() const { return cStrCompactCopyName(m_clPaths.clStrDatabaseFile); }

    // A database as a program that was killed leaves it: half of the rows
    // in the file, the other half (and the removal of every third) committed
    // into the log only, the log and its index beside the file.
    void vMakeCrashedDatabase()
    {
        const QString clStrLive = path(QStringLiteral("live/Kestrum.mdb"));
        QDir().mkpath(QFileInfo(clStrLive).path());
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Create(clStrLive);
        clDatabase.Execute(QStringLiteral("CREATE TABLE Probe (ID COUNTER, Nummer LONG, Text MEMO)"));
        clDatabase.Execute(QStringLiteral("CREATE INDEX Nummer ON Probe (Nummer)"));
        const auto vAddRows = [&](int iFrom, int iTo) {
            clWorkspace.BeginTrans();
            for (int i = iFrom; i < iTo; ++i)
                clDatabase.Execute(QStringLiteral("INSERT INTO Probe (Nummer, Text) VALUES (%1, '%2')").arg(QString::number(i), QString(700, QLatin1Char('a' + i % 26))));
            clWorkspace.CommitTrans();
        };
        vAddRows(0, s_iRows / 2);
        clDatabase.Close();
        // Opened again and kept open while its files are taken: what is on
        // the disk then is what a kill leaves.
        clDatabase.Open(clStrLive);
        vAddRows(s_iRows / 2, s_iRows);
        QStringList clStrAryThirds;
        for (int i = 0; i < s_iRows; i += 3)
            clStrAryThirds << QString::number(i);
        clDatabase.Execute(QStringLiteral("DELETE FROM Probe WHERE Nummer IN (%1)").arg(clStrAryThirds.join(u',')));
        ASSERT_GT(QFileInfo(clStrLive + QStringLiteral("-wal")).size(), 0);
        for (const QString& clStrSuffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            ASSERT_TRUE(QFile::copy(clStrLive + clStrSuffix, m_clPaths.clStrDatabaseFile + clStrSuffix));
        clDatabase.Close();
    }

    QStringList clFilesBeside() const { return QDir(m_clPaths.clStrDatabaseFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    SVaultmendRun clCompact(const QStringList& clStrAryLauncher = {}) const
    {
        return clRunVaultmend(path(), {}, {QStringLiteral("1000"), QStringLiteral("2")}, clStrAryLauncher);
    }

    CVaultPaths m_clPaths;
};

TEST_F(CVaultCompactionProcessTest, ACompactionKilledAtAnyStepLeavesTheCommittedDataAndThePreviousCopy)
{
    if (!fCanKillAtCalls())
        GTEST_SKIP() << "strace cannot trace programs here";
    // The calls that change files, each killed at every time it is made,
    // and the writing of pages at a few points.
    struct SCase {
        const char* pszCall;
        QList<int> aiNth;   // empty: 1, 2, … until a run is no longer killed
    };
    const SCase aclCases[] = {{"rename", {}}, {"unlink", {}}, {"fsync", {}}, {"fdatasync", {}}, {"pwrite64", {1, 3, 40, 150}}};
    for (const SCase& clCase : aclCases) {
        const bool fEvery = clCase.aiNth.isEmpty();
        for (int iStep = 0; fEvery || iStep < clCase.aiNth.size(); ++iStep) {
            const SVaultmendKill clKill{QString::fromLatin1(clCase.pszCall), fEvery ? iStep + 1 : clCase.aiNth[iStep]};
            const std::string strCase = QStringLiteral("%1 #%2").arg(clKill.clStrCall, QString::number(clKill.iNth)).toStdString();
            QDir(m_clPaths.clStrDatabaseFolder).removeRecursively();
            QDir().mkpath(m_clPaths.clStrDatabaseFolder);
            QDir(path(QStringLiteral("live"))).removeRecursively();
            ASSERT_NO_FATAL_FAILURE(vMakeCrashedDatabase());
            const QByteArray baPreviousCopy("Kopie des letzten Laufs");
            writeFile(QStringLiteral("Datenbank/Kopie von Kestrum.mdb"), baPreviousCopy);

            const SVaultmendRun clRun = clCompact(clStrAryKillingLauncher(clKill));
            EXPECT_FALSE(clRun.clStrErrors.contains(s_clStrFailure)) << strCase << clRun.clStrErrors.toStdString();
            EXPECT_EQ(cStrIntegrityAsOpened(m_clPaths.clStrDatabaseFile), QStringLiteral("ok")) << strCase;
            EXPECT_EQ(clStoredNumbers(m_clPaths.clStrDatabaseFile), clNumbersWithoutEveryThird(s_iRows)) << strCase;
            // The copy is the one of the run before until the new one stands whole.
            const QByteArray baCopy = readFile(cStrCopy());
            if (baCopy != baPreviousCopy) {
                EXPECT_EQ(clStoredNumbers(cStrCopy()), clNumbersWithoutEveryThird(s_iRows)) << strCase;
            }

            // The next run finishes and leaves nothing of the killed one.
            const SVaultmendRun clAgain = clCompact();
            EXPECT_EQ(clAgain.iExitCode, 0) << strCase;
            EXPECT_TRUE(clAgain.clStrErrors.contains(s_clStrSuccess)) << strCase << clAgain.clStrErrors.toStdString();
            EXPECT_EQ(clFilesBeside(), QStringList({QStringLiteral("Kestrum.mdb"), QStringLiteral("Kopie von Kestrum.mdb")})) << strCase;
            EXPECT_EQ(clStoredNumbers(m_clPaths.clStrDatabaseFile), clNumbersWithoutEveryThird(s_iRows)) << strCase;
            EXPECT_EQ(clStoredNumbers(cStrCopy()), clNumbersWithoutEveryThird(s_iRows)) << strCase;
            EXPECT_EQ(cStrIntegrityAsOpened(m_clPaths.clStrDatabaseFile), QStringLiteral("ok")) << strCase;
            if (!clRun.fKilled) {
                // Past the last such call: the run itself got through.
                EXPECT_TRUE(clRun.clStrErrors.contains(s_clStrSuccess)) << strCase << clRun.clStrErrors.toStdString();
                break;
            }
            ASSERT_LT(iStep, 200) << strCase;
        }
    }
}

TEST_F(CVaultCompactionProcessTest, AFailedRenameLeavesTheDatabaseOrTheCopyAsItWasAndSaysWhich)
{
    if (!fCanKillAtCalls())
        GTEST_SKIP() << "strace cannot trace programs here";
    // The run's renames: the database's replacement first, then the copy's.
    struct SCase {
        int iRename;
        bool fDatabaseCompacted;
        const char* pszState;   // %1 the copy
    };
    const SCase aclCases[] = {
        {1, false, "Die Datenbank und ihre Kopie \"%1\" wurden nicht verändert."},
        {2, true, "Die Datenbank wurde repariert und komprimiert; die Kopie \"%1\" ist noch die vorige."},
    };
    for (const SCase& clCase : aclCases) {
        SCOPED_TRACE(clCase.iRename);
        QDir(m_clPaths.clStrDatabaseFolder).removeRecursively();
        QDir().mkpath(m_clPaths.clStrDatabaseFolder);
        QDir(path(QStringLiteral("live"))).removeRecursively();
        ASSERT_NO_FATAL_FAILURE(vMakeCrashedDatabase());
        ASSERT_TRUE(clCompact().clStrErrors.contains(s_clStrSuccess));
        const QByteArray baCopy = readFile(cStrCopy());
        // A change since that copy, its log joined into the file as the run's first step does.
        {
            CDaoWorkspace clWorkspace;
            CDaoDatabase clDatabase(&clWorkspace);
            clDatabase.Open(m_clPaths.clStrDatabaseFile);
            clDatabase.Execute(QStringLiteral("DELETE FROM Probe WHERE Nummer < 100"));
            clDatabase.Close();
        }
        DaoFileMaintenance::vJoinLog(m_clPaths.clStrDatabaseFile);
        const QByteArray baDatabase = readFile(m_clPaths.clStrDatabaseFile);
        QList<int> clKept = clNumbersWithoutEveryThird(s_iRows);
        clKept.removeIf([](int i) { return i < 100; });

        const SVaultmendRun clRun = clCompact(clStrAryFailingLauncher({QStringLiteral("rename"), clCase.iRename}, QStringLiteral("EIO")));
        EXPECT_TRUE(clRun.clStrErrors.contains(s_clStrFailure)) << clRun.clStrErrors.toStdString();
        EXPECT_TRUE(clRun.clStrErrors.contains(QString::fromUtf8(clCase.pszState).arg(cStrCopy()))) << clRun.clStrErrors.toStdString();
        EXPECT_TRUE(readFile(cStrCopy()) == baCopy);
        EXPECT_EQ(clFilesBeside(), QStringList({QStringLiteral("Kestrum.mdb"), QStringLiteral("Kopie von Kestrum.mdb")}));
        if (clCase.fDatabaseCompacted) {
            EXPECT_LT(QFileInfo(m_clPaths.clStrDatabaseFile).size(), baDatabase.size());
        } else {
            EXPECT_TRUE(readFile(m_clPaths.clStrDatabaseFile) == baDatabase);
        }
        EXPECT_EQ(cStrIntegrityAsOpened(m_clPaths.clStrDatabaseFile), QStringLiteral("ok"));
        EXPECT_EQ(clStoredNumbers(m_clPaths.clStrDatabaseFile), clKept);
    }
}

TEST_F(CVaultCompactionProcessTest, AFailedRepairLeavesTheDatabaseAndThePreviousCopyAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(vMakeCrashedDatabase());
    const SVaultmendRun clFirst = clCompact();
    ASSERT_TRUE(clFirst.clStrErrors.contains(s_clStrSuccess)) << clFirst.clStrErrors.toStdString();
    ASSERT_EQ(clStoredNumbers(cStrCopy()), clNumbersWithoutEveryThird(s_iRows));
    const QByteArray baGoodCopy = readFile(cStrCopy());

    // Pages in the middle of the database overwritten.
    QFile clDatabase(m_clPaths.clStrDatabaseFile);
    ASSERT_TRUE(clDatabase.open(QIODevice::ReadWrite));
    ASSERT_GT(clDatabase.size(), 40960);
    clDatabase.seek(4096 * 3);
    clDatabase.write(QByteArray(4096 * 6, '\x5a'));
    clDatabase.close();
    const QByteArray baDamaged = readFile(m_clPaths.clStrDatabaseFile);

    const SVaultmendRun clRun = clCompact();
    EXPECT_EQ(clRun.iExitCode, 0);
    EXPECT_TRUE(clRun.clStrErrors.contains(s_clStrFailure)) << clRun.clStrErrors.toStdString();
    EXPECT_FALSE(clRun.clStrErrors.contains(s_clStrSuccess)) << clRun.clStrErrors.toStdString();
    EXPECT_EQ(readFile(m_clPaths.clStrDatabaseFile), baDamaged);
    EXPECT_EQ(readFile(cStrCopy()), baGoodCopy);
    for (const QString& clStrName : clFilesBeside())
        EXPECT_TRUE(clStrName == QLatin1String("Kestrum.mdb") || clStrName == QLatin1String("Kopie von Kestrum.mdb")
                    || clStrName.startsWith(QLatin1String("Kestrum.mdb.wiederhergestellt")))
            << clStrName.toStdString();
}

TEST_F(CVaultCompactionProcessTest, InAReadOnlyFolderTheCompactionSaysSoOnceAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(vMakeCrashedDatabase());
    const QStringList clStrAryBefore = clFilesBeside();
    const QByteArray baDatabase = readFile(m_clPaths.clStrDatabaseFile);
    const QByteArray baLog = readFile(m_clPaths.clStrDatabaseFile + QStringLiteral("-wal"));
    SVaultmendRun clRun;
    {
        const CReadOnlyFolder clReadOnly(m_clPaths.clStrDatabaseFolder);
        if (!clReadOnly.fAvailable())
            GTEST_SKIP() << "no folder can be made read-only here";
        clRun = clCompact(clReadOnly.clStrAryLauncher());
    }
    const QString clStrSaid = QStringLiteral("In das Verzeichnis \"%1\" kann nicht geschrieben werden").arg(m_clPaths.clStrDatabaseFolder);
    EXPECT_EQ(clRun.clStrErrors.count(clStrSaid), 1) << clRun.clStrErrors.toStdString();
    EXPECT_EQ(clRun.clStrErrors.count(s_clStrFailure), 1) << clRun.clStrErrors.toStdString();
    EXPECT_FALSE(clRun.clStrErrors.contains(QStringLiteral("VACUUM"))) << clRun.clStrErrors.toStdString();
    EXPECT_EQ(clFilesBeside(), clStrAryBefore);
    EXPECT_EQ(readFile(m_clPaths.clStrDatabaseFile), baDatabase);
    EXPECT_EQ(readFile(m_clPaths.clStrDatabaseFile + QStringLiteral("-wal")), baLog);
}

} // namespace

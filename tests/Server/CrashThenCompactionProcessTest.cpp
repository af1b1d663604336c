// The staged container killed with SIGKILL while its project database holds
// committed pages in its log, then "Datenbank komprimieren" in the staged
// repair program, ten times over: each time the database passes the
// integrity check, holds every change committed before the kill, and the
// next start of the container works on it.
#include "Applikationen/Kestrum/Vaultmend/support/VaultmendProcess.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Server/support/ContainerInstallation.h"
#include "Server/support/DatabaseRows.h"
#include "support/RegistryDirFixture.h"
#include "support/ShippedDatabaseFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int s_iRounds = 10;

// True while the process has the file open.
bool fHolds(qint64 iProcessId, const QString& clStrFile)
{
    const QString clStrWanted = QFileInfo(clStrFile).canonicalFilePath();
    const QDir clDescriptors(QStringLiteral("/proc/%1/fd").arg(iProcessId));
    const QFileInfoList clEntries = clDescriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(clEntries.cbegin(), clEntries.cend(),
                       [&](const QFileInfo& clEntry) { return clEntry.symLinkTarget() == clStrWanted; });
}

class CrashThenCompactionProcessTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(m_clInstallation.cStrGetRegistryDir()));
        m_clInstallation.vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
        ASSERT_TRUE(fCopyShippedFiles(QStringLiteral(STAGE_DIR), m_clInstallation.cStrGetInstallRoot()));
    }

    ContainerInstallation m_clInstallation{path(QStringLiteral("Run"))};
};

TEST_F(CrashThenCompactionProcessTest, EveryCommittedChangeSurvivesAKillAndTheCompactionAfterIt)
{
    const QString clStrDatabase = m_clInstallation.cStrGetDatabaseFile();
    const QString clStrLog = clStrDatabase + QStringLiteral("-wal");
    int iIntact = 0;
    QStringList clStrAryExpected;
    for (int iRound = 1; iRound <= s_iRounds; ++iRound) {
        m_clInstallation.vStart({});
        ASSERT_NE(ContainerInstallation::hWaitForWindowContaining(QStringLiteral("BORVANE Telluvo!")), 0u)
            << iRound << m_clInstallation.baGetStandardError().constData();
        // The program has the database open once its process holds the log
        // (a log index may be left from a check that opened it before, and
        // the database file itself is read for the start's backup too).
        ASSERT_TRUE(QTest::qWaitFor([&] { return fHolds(m_clInstallation.iProcessId(), clStrLog); }, 60000)) << iRound;
        // Changes committed while it runs: new presentations, and the one of
        // the round before renamed, spread over many pages.
        {
            CDaoWorkspace clWorkspace;
            CDaoDatabase clProject(&clWorkspace);
            clProject.Open(clStrDatabase);
            for (int i = 0; i < 40; ++i) {
                const QString clStrName = QStringLiteral("Runde %1.%2").arg(QString::number(iRound), QString::number(i));
                clProject.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination) VALUES ('%1', '%1/%2')").arg(clStrName, QString(200, u'x')));
                clStrAryExpected << clStrName;
            }
            clProject.Execute(QStringLiteral("UPDATE PRESENTATION SET Destination = 'umbenannt %1' WHERE Name LIKE 'Runde *'").arg(iRound));
            clProject.Close();
        }
        ASSERT_GT(QFileInfo(clStrLog).size(), 0) << iRound;

        m_clInstallation.vKill();
        ASSERT_TRUE(m_clInstallation.fCrashed()) << iRound;
        ASSERT_GT(QFileInfo(clStrLog).size(), 0) << iRound << ": the kill left no committed pages in the log";

        const SVaultmendRun clRun = clRunVaultmend(m_clInstallation.cStrGetInstallRoot(), {}, {QStringLiteral("1000"), QStringLiteral("2")});
        EXPECT_EQ(clRun.iExitCode, 0) << iRound;
        EXPECT_TRUE(clRun.clStrErrors.contains(QStringLiteral("Datenbankreparatur und -komprimierung erfolgreich abgeschlossen.")))
            << iRound << clRun.clStrErrors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(clStrLog)) << iRound;
        EXPECT_FALSE(QFileInfo::exists(clStrDatabase + QStringLiteral("-shm"))) << iRound;

        // As the program opens it next: for writing, with whatever lies beside it
        // (the raw reads compare with LIKE, which needs none of the program's collations).
        const QString clStrIntegrity = cStrIntegrityAsOpened(clStrDatabase);
        const QStringList clStrAryNames = clStrAryRowsOf(clStrDatabase, "SELECT Name FROM PRESENTATION WHERE Name LIKE 'Runde %' ORDER BY ID");
        const QStringList clStrAryRenamed = clStrAryRowsOf(
            clStrDatabase, QStringLiteral("SELECT Name FROM PRESENTATION WHERE Destination LIKE 'umbenannt %1'").arg(iRound).toUtf8().constData());
        EXPECT_EQ(clStrIntegrity, QStringLiteral("ok")) << iRound;
        EXPECT_EQ(clStrAryNames, clStrAryExpected) << iRound;
        EXPECT_EQ(clStrAryRenamed.size(), clStrAryExpected.size()) << iRound;
        if (clStrIntegrity == QLatin1String("ok") && clStrAryNames == clStrAryExpected && clStrAryRenamed.size() == clStrAryExpected.size())
            ++iIntact;
        else
            break;
    }
    std::printf("kill -9 then compaction: %d of %d rounds intact\n", iIntact, s_iRounds);
    EXPECT_EQ(iIntact, s_iRounds);

    // And the program works on the result.
    m_clInstallation.vStart({});
    const quint32 hWnd = ContainerInstallation::hWaitForWindowContaining(QStringLiteral("BORVANE Telluvo!"));
    ASSERT_NE(hWnd, 0u) << m_clInstallation.baGetStandardError().constData();
    ASSERT_TRUE(ContainerInstallation::fCloseWindow(hWnd));
    ASSERT_TRUE(m_clInstallation.fWaitForExit());
    EXPECT_EQ(m_clInstallation.iExitCode(), 0) << m_clInstallation.baGetStandardError().constData();
    EXPECT_EQ(cStrIntegrityAsOpened(clStrDatabase), QStringLiteral("ok"));
}

} // namespace

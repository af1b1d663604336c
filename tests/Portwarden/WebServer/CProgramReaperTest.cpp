// The guardian's keeping role: what the server opens for the user stays
// with its keeper, however it leaves its session, and the keeper ends only
// when the last of it has ended.
#include "Portwarden/WebServer/CProgramReaper.h"
#include "Portwarden/support/HttpClient.h"
#include "support/ProcessProbe.h"
#include "support/TempDirFixture.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

qint64 iParentOf(qint64 iPid)
{
    QFile clStat(QStringLiteral("/proc/%1/stat").arg(iPid));
    if (!clStat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray baStat = clStat.readAll();
    return baStat.mid(baStat.lastIndexOf(')') + 4).split(' ').value(0).toLongLong();
}

} // namespace

class CProgramReaperTest : public TempDirFixture {};

TEST_F(CProgramReaperTest, AKeeperHoldsWhatItsViewerLeavesAndEndsWithTheLast)
{
    const QString clStrPidFile = path("kept");
    QProcess clKeeper;
    clKeeper.start(CProgramReaper::cStrGuardProgram(),
                   {"--behalten", "/bin/sh", "-c",
                    QStringLiteral("( setsid /bin/sh -c 'echo $$ > %1; exec /bin/sleep 10011' & )").arg(clStrPidFile)});
    ASSERT_TRUE(clKeeper.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return readFile(clStrPidFile).endsWith('\n'); }));
    const qint64 iKept = readFile(clStrPidFile).trimmed().toLongLong();
    ASSERT_GT(iKept, 0);

    // Its starter is gone; the kept process is the keeper's, and the keeper waits for it.
    EXPECT_TRUE(waitFor([&] { return iParentOf(iKept) == clKeeper.processId(); }));
    EXPECT_EQ(clKeeper.state(), QProcess::Running);
    ::kill(pid_t(iKept), SIGTERM);
    ASSERT_TRUE(clKeeper.waitForFinished(30000));
    EXPECT_EQ(clKeeper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clKeeper.exitCode(), 0);
    EXPECT_FALSE(fProcessAlive(iKept));
}

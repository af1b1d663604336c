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
#include <sys/wait.h>
#include <unistd.h>

namespace {

qint64 iParentOf(qint64 iPid)
{
    QFile clStat(QStringLiteral("/proc/%1/stat").arg(iPid));
    if (!clStat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray baStat = clStat.readAll();
    return baStat.mid(baStat.lastIndexOf(')') + 4).split(' ').value(0).toLongLong();
}

// As the server: a child of its own session, and one a program left in a
// session of its own, adopted when its parent ended. 0 when the leftover
// went and the own child stayed.
int iEndLeftoversAsTheServer()
{
    CProgramReaper::vBecomeReaper();
    const pid_t iOwn = ::fork();
    if (iOwn == 0) {
        ::pause();
        ::_exit(0);
    }
    int aiPipe[2];
    if (::pipe(aiPipe) != 0)
        return 2;
    const pid_t iStarter = ::fork();
    if (iStarter == 0) {
        if (::fork() == 0) {
            ::setsid();
            const pid_t iSelf = ::getpid();
            (void)!::write(aiPipe[1], &iSelf, sizeof iSelf);
            ::pause();
        }
        ::_exit(0);
    }
    ::close(aiPipe[1]);
    pid_t iLeftover = 0;
    if (::read(aiPipe[0], &iLeftover, sizeof iLeftover) != sizeof iLeftover || ::waitpid(iStarter, nullptr, 0) != iStarter)
        return 2;
    CProgramReaper::vEndLeftovers();
    const bool fOwnStayed = ::kill(iOwn, 0) == 0;
    const bool fLeftoverWent = ::kill(iLeftover, 0) != 0;
    ::kill(iOwn, SIGKILL);
    ::kill(iLeftover, SIGKILL);
    return fOwnStayed && fLeftoverWent ? 0 : 1;
}

} // namespace

TEST(CProgramReaperDeathTest, AnAdoptedChildOfAnotherSessionEndsAndTheServersOwnStays)
{
    // In a process of its own: being the reaper cannot be undone.
    EXPECT_EXIT(::_exit(iEndLeftoversAsTheServer()), ::testing::ExitedWithCode(0), "");
}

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

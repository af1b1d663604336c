// The children of the server are found in /proc. Each guardian starts a
// session of its own, and nothing can join another session again: a child
// in another session than the server's that is neither a guardian nor a
// keeper came from a program whose guardian was killed, however it changed
// its environment, session or group. Children in the server's own session
// (the help window's web engine processes) are the server's.
#include "Portwarden/WebServer/CProgramReaper.h"

#include "Portwarden/ProgramGuard/CProcessTable.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <csignal>
#include <dlfcn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first round kills every leftover with all below it; each round reaps the generation the one
// before left to the server. The zombies of a deeper chain wait for the next run's end.
constexpr int s_iMaxRounds = 32;

bool s_fReaper = false;
QSet<qint64>& clPrograms()
{
    static QSet<qint64> s_clPrograms;
    return s_clPrograms;
}
// The keepers of what was opened for the user: adopted children of the server, reaped here as they end.
QSet<qint64>& clKeepers()
{
    static QSet<qint64> s_clKeepers;
    return s_clKeepers;
}

// The children that killed guardians left, as the table shows them; keepers
// that have ended are reaped on the way.
QList<qint64> aiLeftovers(const CProcessTable& clTable)
{
    QList<qint64> aiFound;
    const pid_t iSelf = ::getpid();
    const pid_t iOwnSession = ::getsid(0);
    for (const SProcessEntry& clEntry : clTable.aclGetEntries()) {
        if (clEntry.iParent != iSelf || clEntry.iSession == iOwnSession || clPrograms().contains(clEntry.iPid))
            continue;
        if (!clKeepers().contains(clEntry.iPid))
            aiFound.append(clEntry.iPid);
        else if (clEntry.cState == 'Z' && ::waitpid(clEntry.iPid, nullptr, WNOHANG) == clEntry.iPid)
            clKeepers().remove(clEntry.iPid);
    }
    return aiFound;
}

} // namespace

void CProgramReaper::vBecomeReaper()
{
    s_fReaper = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

QString CProgramReaper::cStrGuardProgram()
{
    Dl_info clInfo {};
    if (::dladdr(reinterpret_cast<void*>(&CProgramReaper::cStrGuardProgram), &clInfo) == 0 || !clInfo.dli_fname)
        return QString();
    // The library's real folder: an installation may reach it through a link.
    const QDir clLibraryFolder(QFileInfo(QString::fromLocal8Bit(clInfo.dli_fname)).canonicalPath());
    return QDir::cleanPath(clLibraryFolder.filePath(QStringLiteral(PORTWARDEN_GUARD_FROM_SHARED)));
}

void CProgramReaper::vPrepareGuardProcess(qint64 iServerPid)
{
    // Only calls that are safe between fork and exec. A session of its own keeps
    // the guardian from the signals of the server's terminal and marks all it
    // starts as not the server's; it takes the server's end in turn and ends
    // everything of its program before it goes. The server's end comes as a
    // continue, which wakes a guardian its program stopped; blocked from here
    // on, it waits for the guardian to take it.
    ::setsid();
    sigset_t clDeath;
    sigemptyset(&clDeath);
    sigaddset(&clDeath, SIGCONT);
    ::sigprocmask(SIG_BLOCK, &clDeath, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGCONT);
    // The server may have ended before the signal was asked for.
    if (::getppid() != pid_t(iServerPid))
        ::_exit(127);
}

void CProgramReaper::vAddProgram(qint64 iPid)
{
    clPrograms().insert(iPid);
}

void CProgramReaper::vRemoveProgram(qint64 iPid)
{
    clPrograms().remove(iPid);
}

void CProgramReaper::vEndLeftovers()
{
    if (!s_fReaper)
        return;
    for (int iRound = 0; iRound < s_iMaxRounds; ++iRound) {
        const CProcessTable clTable = CProcessTable::clScan();
        const QList<qint64> aiFound = aiLeftovers(clTable);
        if (aiFound.isEmpty())
            return;
        // Each with all below it: a deep tree takes one round to kill and one per generation to reap.
        for (const qint64 iPid : aiFound) {
            clTable.vKillDescendants(pid_t(iPid));
            ::kill(pid_t(iPid), SIGKILL);
        }
        // They are children of the server: reaped here, they leave no zombie.
        for (const qint64 iPid : aiFound)
            ::waitpid(pid_t(iPid), nullptr, 0);
    }
}

void CProgramReaper::vKillProgram(qint64 iGuard)
{
    if (iGuard <= 0)
        return;
    // Stopped or not, the guardian and all below it go at once; what was
    // below it comes to the server as it ends, and vEndLeftovers reaps it.
    CProcessTable::clScan().vKillDescendants(pid_t(iGuard));
    ::kill(pid_t(iGuard), SIGKILL);
}

void CProgramReaper::vOpenForUser(const QString& clStrFile)
{
    const QString clStrOpener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    qint64 iKeeper = 0;
    if (clStrOpener.isEmpty()
        || !QProcess::startDetached(cStrGuardProgram(), {QStringLiteral("--behalten"), clStrOpener, clStrFile}, QString(), &iKeeper))
        return;
    // A detached start hands its process to the reaper as soon as it runs.
    if (s_fReaper)
        clKeepers().insert(iKeeper);
}

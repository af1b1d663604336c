// The children of the server are found in /proc. Each guardian starts a
// session of its own, and nothing can join another session again: a child
// in another session than the server's that is neither a guardian nor a
// keeper came from a program whose guardian was killed, however it changed
// its environment, session or group. Children in the server's own session
// (the help window's web engine processes) are the server's.
#include "Portwarden/WebServer/CProgramReaper.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <csignal>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each round ends the children that the ones before left; a chain longer than this is cut.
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

QByteArray baReadProcFile(const QByteArray& baPath)
{
    QByteArray baContent;
    const int iFile = ::open(baPath.constData(), O_RDONLY | O_CLOEXEC);
    if (iFile < 0)
        return baContent;
    char aBuffer[4096];
    for (ssize_t iRead; (iRead = ::read(iFile, aBuffer, sizeof aBuffer)) > 0;)
        baContent.append(aBuffer, iRead);
    ::close(iFile);
    return baContent;
}

// State, parent and session from "pid (name) state ppid pgrp session ...": the name may hold blanks and parentheses.
struct SProcessStat {
    char cState = 0;
    qint64 iParent = -1;
    qint64 iSession = -1;
};

SProcessStat clStatOf(qint64 iPid)
{
    const QByteArray baStat = baReadProcFile("/proc/" + QByteArray::number(iPid) + "/stat");
    const qsizetype iClose = baStat.lastIndexOf(')');
    if (iClose < 0)
        return {};
    const QList<QByteArray> abaFields = baStat.mid(iClose + 2).split(' ');
    if (abaFields.size() < 4 || abaFields[0].isEmpty())
        return {};
    return {abaFields[0][0], abaFields[1].toLongLong(), abaFields[3].toLongLong()};
}

QList<qint64> aiLeftovers()
{
    QList<qint64> aiFound;
    const qint64 iSelf = ::getpid();
    const qint64 iOwnSession = ::getsid(0);
    DIR* pclProc = ::opendir("/proc");
    if (!pclProc)
        return aiFound;
    while (const dirent* pclEntry = ::readdir(pclProc)) {
        bool fNumber = false;
        const qint64 iPid = QByteArray(pclEntry->d_name).toLongLong(&fNumber);
        if (!fNumber || clPrograms().contains(iPid))
            continue;
        const SProcessStat clStat = clStatOf(iPid);
        if (clStat.iParent != iSelf || clStat.iSession == iOwnSession)
            continue;
        if (!clKeepers().contains(iPid))
            aiFound.append(iPid);
        else if (clStat.cState == 'Z' && ::waitpid(pid_t(iPid), nullptr, WNOHANG) == pid_t(iPid))
            clKeepers().remove(iPid);
    }
    ::closedir(pclProc);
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
    // everything of its program before it goes.
    ::setsid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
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
        const QList<qint64> aiFound = aiLeftovers();
        if (aiFound.isEmpty())
            return;
        for (const qint64 iPid : aiFound)
            ::kill(pid_t(iPid), SIGKILL);
        // They are children of the server: reaped here, they leave no zombie.
        for (const qint64 iPid : aiFound)
            ::waitpid(pid_t(iPid), nullptr, 0);
    }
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

// The leftovers of programs whose guardian was killed are told by the
// variable every program environment holds; the children of the server are
// found in /proc.
#include "Portwarden/WebServer/CProgramReaper.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include <csignal>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char s_szProgramMark[] = "GATEWAY_INTERFACE=CGI/1.1";
// Each round ends the children that the ones before left; a chain longer than this is cut.
constexpr int s_iMaxRounds = 32;

bool s_fReaper = false;
QSet<qint64>& clPrograms()
{
    static QSet<qint64> s_clPrograms;
    return s_clPrograms;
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

// The parent's id from "pid (name) state ppid ...": the name may hold blanks and parentheses.
qint64 iParentOf(const QByteArray& baStat)
{
    const qsizetype iClose = baStat.lastIndexOf(')');
    if (iClose < 0)
        return -1;
    const QList<QByteArray> abaFields = baStat.mid(iClose + 2).split(' ');
    return abaFields.size() > 1 ? abaFields[1].toLongLong() : -1;
}

bool fCarriesProgramMark(qint64 iPid)
{
    const QByteArray baEnvironment = baReadProcFile("/proc/" + QByteArray::number(iPid) + "/environ");
    // A process in the middle of exec, or already ended, shows no environment at all. Only
    // programs start children here, so such a child is a program's leftover too.
    if (baEnvironment.isEmpty())
        return true;
    for (const QByteArray& baEntry : baEnvironment.split('\0')) {
        if (baEntry == s_szProgramMark)
            return true;
    }
    return false;
}

QList<qint64> aiLeftovers()
{
    QList<qint64> aiFound;
    const qint64 iSelf = ::getpid();
    DIR* pclProc = ::opendir("/proc");
    if (!pclProc)
        return aiFound;
    while (const dirent* pclEntry = ::readdir(pclProc)) {
        bool fNumber = false;
        const qint64 iPid = QByteArray(pclEntry->d_name).toLongLong(&fNumber);
        if (!fNumber || clPrograms().contains(iPid))
            continue;
        if (iParentOf(baReadProcFile("/proc/" + QByteArray::number(iPid) + "/stat")) == iSelf && fCarriesProgramMark(iPid))
            aiFound.append(iPid);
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
    // Only calls that are safe between fork and exec. A group of its own keeps
    // the guardian from the signals of the server's terminal; it takes the
    // server's end in turn and ends everything of its program before it goes.
    ::setpgid(0, 0);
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

// PortwardenGuard: the preview server runs each of its programs through this
// guardian, which ends with the program everything the program started. The
// guardian is the reaper of the program's descendants, so whatever the
// program leaves running, in a session or group of its own, with any
// environment, comes back to it; when the program ends, or the server asks
// (SIGTERM) or dies (the death signal the server set before this started),
// it ends and reaps every child it has, and then ends as the program did.
//   PortwardenGuard <program> [argument...]
// What the server opens for the user (a document in its viewer) must outlive
// the server and must not come back to it as an orphan, where it would count
// as a program's leftover. In its keeping role the guardian is the reaper of
// such a start and ends when the last of it has ended, ending nothing:
//   PortwardenGuard --behalten <program> [argument...]
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The parent's id from "pid (name) state ppid ...": the name may hold blanks and parentheses.
pid_t iParentOf(const std::string& clStat)
{
    const std::size_t iClose = clStat.rfind(')');
    if (iClose == std::string::npos || iClose + 4 >= clStat.size())
        return -1;
    return pid_t(std::strtol(clStat.c_str() + iClose + 4, nullptr, 10));
}

std::string clReadStat(const char* pszPid)
{
    const std::string clPath = std::string("/proc/") + pszPid + "/stat";
    std::string clStat;
    const int iFile = ::open(clPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (iFile < 0)
        return clStat;
    char aBuffer[512];
    for (ssize_t iRead; (iRead = ::read(iFile, aBuffer, sizeof aBuffer)) > 0;)
        clStat.append(aBuffer, std::size_t(iRead));
    ::close(iFile);
    return clStat;
}

std::vector<pid_t> aiChildren()
{
    std::vector<pid_t> aiFound;
    const pid_t iSelf = ::getpid();
    DIR* pclProc = ::opendir("/proc");
    if (!pclProc)
        return aiFound;
    while (const dirent* pclEntry = ::readdir(pclProc)) {
        if (pclEntry->d_name[0] < '1' || pclEntry->d_name[0] > '9')
            continue;
        if (iParentOf(clReadStat(pclEntry->d_name)) == iSelf)
            aiFound.push_back(pid_t(std::atoi(pclEntry->d_name)));
    }
    ::closedir(pclProc);
    return aiFound;
}

// Kills every child until none is left. A killed child's own children
// become this process's children as it ends, before it can be reaped, so
// the next round finds them.
void vEndAll(pid_t iProgram)
{
    ::kill(-iProgram, SIGKILL);
    for (;;) {
        const std::vector<pid_t> aiFound = aiChildren();
        for (const pid_t iChild : aiFound)
            ::kill(iChild, SIGKILL);
        if (!aiFound.empty()) {
            ::waitpid(-1, nullptr, 0);
            continue;
        }
        if (::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD)
            return;
    }
}

[[noreturn]] void vEndBySignal(int iSignal)
{
    // The program's signal, not a dump of this process.
    ::prctl(PR_SET_DUMPABLE, 0);
    ::signal(iSignal, SIG_DFL);
    sigset_t clSignals;
    sigemptyset(&clSignals);
    sigaddset(&clSignals, iSignal);
    ::sigprocmask(SIG_UNBLOCK, &clSignals, nullptr);
    ::raise(iSignal);
    ::_exit(128 + iSignal);
}

// Ends as the program ended: with its exit code, or by its signal.
[[noreturn]] void vEndAs(int iStatus)
{
    if (WIFSIGNALED(iStatus))
        vEndBySignal(WTERMSIG(iStatus));
    ::_exit(WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 127);
}

// Standard input and output belong to the program alone: the server sees
// their end when the program closes them.
void vLeaveStandardStreams()
{
    const int iNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (iNull < 0)
        return;
    ::dup2(iNull, STDIN_FILENO);
    ::dup2(iNull, STDOUT_FILENO);
    ::close(iNull);
}

// The keeping role: starts the program and reaps it and all it leaves until none is left.
int iKeep(char** argvProgram)
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t iProgram = ::fork();
    if (iProgram < 0)
        return 127;
    if (iProgram == 0) {
        ::execv(argvProgram[0], argvProgram);
        std::fprintf(stderr, "kann nicht gestartet werden: %s\n", std::strerror(errno));
        ::_exit(127);
    }
    int iExit = 0;
    for (;;) {
        int iStatus = 0;
        const pid_t iEnded = ::waitpid(-1, &iStatus, 0);
        if (iEnded < 0 && errno == ECHILD)
            return iExit;
        if (iEnded == iProgram)
            iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 127;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool fKeep = argc > 1 && std::strcmp(argv[1], "--behalten") == 0;
    if (argc < (fKeep ? 3 : 2)) {
        std::fputs("PortwardenGuard: kein Programm angegeben\n", stderr);
        return 127;
    }
    if (fKeep)
        return iKeep(argv + 2);
    // Both signals are taken in order below; none arrives as a handler.
    sigset_t clWaited;
    sigset_t clBefore;
    sigemptyset(&clWaited);
    sigaddset(&clWaited, SIGTERM);
    sigaddset(&clWaited, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &clWaited, &clBefore);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);

    // The program's exec error comes back through a pipe that its exec closes.
    int aiExecPipe[2];
    if (::pipe2(aiExecPipe, O_CLOEXEC) != 0)
        return 127;
    const pid_t iProgram = ::fork();
    if (iProgram < 0)
        return 127;
    if (iProgram == 0) {
        // A group of its own: the program's "kill 0" does not reach its guardian.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::sigprocmask(SIG_SETMASK, &clBefore, nullptr);
        ::execv(argv[1], argv + 1);
        const int iError = errno;
        (void)!::write(aiExecPipe[1], &iError, sizeof iError);
        ::_exit(127);
    }
    ::setpgid(iProgram, iProgram);
    ::close(aiExecPipe[1]);
    vLeaveStandardStreams();
    int iExecError = 0;
    ssize_t iRead;
    while ((iRead = ::read(aiExecPipe[0], &iExecError, sizeof iExecError)) < 0 && errno == EINTR) {
    }
    ::close(aiExecPipe[0]);
    if (iRead == sizeof iExecError)
        std::fprintf(stderr, "kann nicht gestartet werden: %s\n", std::strerror(iExecError));

    for (;;) {
        siginfo_t clInfo;
        if (::sigwaitinfo(&clWaited, &clInfo) < 0)
            continue;
        if (clInfo.si_signo == SIGTERM) {
            vEndAll(iProgram);
            vEndBySignal(SIGKILL);
        }
        int iStatus = 0;
        for (pid_t iEnded; (iEnded = ::waitpid(-1, &iStatus, WNOHANG)) > 0;) {
            if (iEnded == iProgram) {
                vEndAll(iProgram);
                vEndAs(iStatus);
            }
        }
    }
}

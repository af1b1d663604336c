// PortwardenGuard: the preview server runs each of its programs through this
// guardian, which ends with the program everything the program started. The
// guardian is the reaper of the program's descendants, so whatever the
// program leaves running, in a session or group of its own, with any
// environment, comes back to it; when the program ends, or the server asks
// (SIGTERM) or dies, it ends and reaps every child it has, and then ends as
// the program did. The server's death reaches it as SIGCONT (the death
// signal the server set before this started), which continues it even when
// its program stopped it; a server that finds it stopped kills it and
// everything below it itself.
//   PortwardenGuard <program> [argument...]
// What the server opens for the user (a document in its viewer) must outlive
// the server and must not come back to it as an orphan, where it would count
// as a program's leftover. In its keeping role the guardian is the reaper of
// such a start and ends when the last of it has ended, ending nothing:
//   PortwardenGuard --behalten <program> [argument...]
#include "Exception/SystemErrorTexts.h"
#include "Portwarden/ProgramGuard/CProcessTable.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

// Kills everything below this process and reaps it. One look at /proc finds
// the whole tree, however many the program left; each pass reaps the
// children it found, and what the killed ones leave comes to this process as
// they end, so the next pass finds it: as many passes as the tree is deep.
void vEndAll(pid_t iProgram)
{
    const pid_t iSelf = ::getpid();
    ::kill(-iProgram, SIGKILL);
    for (;;) {
        const CProcessTable clTable = CProcessTable::clScan();
        clTable.vKillDescendants(iSelf);
        const std::vector<pid_t> aiChildren = clTable.aiGetChildren(iSelf);
        for (const pid_t iChild : aiChildren)
            ::waitpid(iChild, nullptr, 0);
        // What was started while the table was read is found by the next pass.
        if (aiChildren.empty() && ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD)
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

// Why the program could not be started, in German as the server's log shows it.
void vReportStartFailure(int iError)
{
    if (const char* pszText = pszSystemErrorText(iError))
        std::fprintf(stderr, "kann nicht gestartet werden: %s\n", pszText);
    else
        std::fprintf(stderr, "kann nicht gestartet werden: Fehlernummer %d\n", iError);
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
        vReportStartFailure(errno);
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
    // The signals are taken in order below; none arrives as a handler. The
    // server blocked the death signal before it asked for it, so one sent
    // before this point waits here too.
    sigset_t clWaited;
    sigset_t clBefore;
    sigemptyset(&clWaited);
    sigaddset(&clWaited, SIGTERM);
    sigaddset(&clWaited, SIGCHLD);
    sigaddset(&clWaited, SIGCONT);
    ::sigprocmask(SIG_BLOCK, &clWaited, &clBefore);
    for (const int iSignal : {SIGTERM, SIGCHLD, SIGCONT})
        sigdelset(&clBefore, iSignal);
    const pid_t iServer = ::getppid();
    sigset_t clPending;
    if (::sigpending(&clPending) == 0 && sigismember(&clPending, SIGCONT))
        return 127;   // the server ended as this started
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
        vReportStartFailure(iExecError);

    for (;;) {
        siginfo_t clInfo;
        if (::sigwaitinfo(&clWaited, &clInfo) < 0)
            continue;
        // A continue from anyone else (the program that stopped this) changes nothing.
        const bool fServerGone = clInfo.si_signo == SIGCONT && ::getppid() != iServer;
        if (clInfo.si_signo == SIGTERM || fServerGone) {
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

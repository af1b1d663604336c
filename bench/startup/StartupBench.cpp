// Start-up of the container program Pellmoor on the offscreen platform: the
// time from the process start until its main window has shown, measured as
// the time until the program, asked to close as soon as its window is
// registered (it closes only once the window has shown), has ended. Cold is
// the first start on a fresh installation and registry (the project database
// is created); warm the starts after it. The peer is a minimal Qt Widgets
// program that shows a main window with a tree view and ends at once. Both
// run in turns, several rounds after a warm-up; the median counts. Pellmoor starts the
// preview server on its own, detached, and ends it again; the bench adopts
// whatever a start leaves running (it would outlive the run and hold its
// output open), says so, and ends it.
#include "Platform/System/CMessageChannel.h"
#include "bench/support/AlternatingRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr int s_iColdRounds = 5;
constexpr int s_iWarmRounds = 10;

QProcessEnvironment clEnvironment(const QString& clStrRoot)
{
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
    clEnvironment.insert("HOME", clStrRoot + "/Home");
    clEnvironment.insert("BORVANE_INSTALL_ROOT", clStrRoot + "/Installation");
    clEnvironment.insert("BORVANE_REGISTRY_DIR", clStrRoot + "/Registry");
    return clEnvironment;
}

// A fresh installation: the staged program's libraries and server, the
// application library, the shipped node handlers and a manager, in a root of
// its own.
QString clStrMakeInstallation(const QTemporaryDir& clBase, int iIndex)
{
    const QString clStrRoot = clBase.filePath(QString::number(iIndex));
    QDir clDir(clStrRoot);
    for (const char* pszFolder : {"Installation/Container", "Installation/Applikationen/KnotenHandler",
                                  "Installation/Applikationen/Manager", "Registry", "Home"})
        clDir.mkpath(pszFolder);
    QFile::link(STAGED_SHARED_DLL, clStrRoot + "/Installation/SharedDll");
    QFile::link(PORTWARDEN_EXE, clStrRoot + "/Installation/Container/Portwarden");
    QFile::link(KESTRUM_LIBRARY, clStrRoot + "/Installation/Applikationen/Kestrum.so");
    QFile::link(PRESENTATION_PLUGIN, clStrRoot + "/Installation/Applikationen/KnotenHandler/Presentation.so");
    QFile::link(ARCHIV_PLUGIN, clStrRoot + "/Installation/Applikationen/KnotenHandler/Archiv.so");
    QFile::link(TEST_MANAGER_PLUGIN, clStrRoot + "/Installation/Applikationen/Manager/TestManager.so");
    return clStrRoot;
}

// Milliseconds until Pellmoor's window has shown; 0 on failure.
double dPellmoorStart(const QString& clStrRoot)
{
    QProcess clProcess;
    clProcess.setProcessEnvironment(clEnvironment(clStrRoot));
    clProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clTimer;
    clTimer.start();
    clProcess.start(PELLMOOR_EXE, {});
    quint32 hWnd = 0;
    while (!hWnd && clTimer.elapsed() < 60000 && clProcess.state() != QProcess::NotRunning) {
        hWnd = CMessageChannel::hFindWindowContaining("BORVANE Telluvo!");
        if (!hWnd)
            QThread::usleep(200);
    }
    CChannelMessage clClose;
    clClose.uiMessage = 0x0010;
    if (!hWnd || !CMessageChannel::fPostMessage(hWnd, clClose) || !clProcess.waitForFinished(60000)
        || clProcess.exitStatus() != QProcess::NormalExit || clProcess.exitCode() != 0) {
        clProcess.kill();
        clProcess.waitForFinished();
        return 0;
    }
    return double(clTimer.nsecsElapsed()) / 1e6;
}

double dPeerStart(const QString& clStrRoot)
{
    QProcess clProcess;
    clProcess.setProcessEnvironment(clEnvironment(clStrRoot));
    QElapsedTimer clTimer;
    clTimer.start();
    clProcess.start(PEER_EXE, {});
    if (!clProcess.waitForFinished(60000) || clProcess.exitCode() != 0)
        return 0;
    return double(clTimer.nsecsElapsed()) / 1e6;
}

// The processes whose parent is this one once every started program has
// ended: those the programs left behind, adopted as their subreaper. Those
// that have ended already are reaped on the way.
QList<pid_t> clAdoptedProcesses()
{
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    QList<pid_t> clProcesses;
    const QByteArray baSelf = QByteArray::number(::getpid());
    for (const QString& clStrEntry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool fNumber = false;
        const pid_t iPid = pid_t(clStrEntry.toInt(&fNumber));
        QFile clStat(QStringLiteral("/proc/%1/stat").arg(clStrEntry));
        if (!fNumber || !clStat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QByteArray baStat = clStat.readAll();
        const QList<QByteArray> aclFields = baStat.mid(baStat.lastIndexOf(')') + 2).split(' ');
        if (aclFields.size() > 1 && aclFields[1] == baSelf)
            clProcesses.append(iPid);
    }
    return clProcesses;
}

// After each start: a preview server that ends with its last port gets a
// moment to do so; what is still running then was left behind, is ended,
// and counted. Outside the timed part, so that no round inherits a server.
int iEndLeftBehind()
{
    QElapsedTimer clWait;
    clWait.start();
    QList<pid_t> clLeft = clAdoptedProcesses();
    while (!clLeft.isEmpty() && clWait.elapsed() < 3000) {
        QThread::msleep(20);
        clLeft = clAdoptedProcesses();
    }
    for (pid_t iPid : clLeft) {
        ::kill(iPid, SIGTERM);
        ::waitpid(iPid, nullptr, 0);
    }
    return int(clLeft.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    QTemporaryDir clBase(QDir::tempPath() + "/borvane-startup-XXXXXX");
    // The message channel of these runs is private to them.
    const QString clStrRuntime = clBase.filePath("Runtime");
    QDir().mkpath(clStrRuntime);
    QFile::setPermissions(clStrRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(clStrRuntime));

    int iLeftBehind = 0;
    // A run's seconds, or -1 when the program did not start; what it left running is ended outside the time.
    const auto dSeconds = [&](double dMs, bool fOurs) {
        if (fOurs)
            iLeftBehind += iEndLeftBehind();
        return dMs > 0 ? dMs / 1000 : -1;
    };
    // Each cold start of ours gets a fresh installation; the peer starts in the last one made.
    int iInstallations = 0;
    QString clStrColdRoot;
    const BenchRuns::SComparison clCold = BenchRuns::clAlternate(
        s_iColdRounds,
        [&] {
            clStrColdRoot = clStrMakeInstallation(clBase, iInstallations++);
            return dSeconds(dPellmoorStart(clStrColdRoot), true);
        },
        [&] { return dSeconds(dPeerStart(clStrColdRoot), false); });
    // The warm starts go into the first installation.
    const QString clStrWarmRoot = clBase.filePath("0");
    const BenchRuns::SComparison clWarm =
        BenchRuns::clAlternate(s_iWarmRounds, [&] { return dSeconds(dPellmoorStart(clStrWarmRoot), true); },
                               [&] { return dSeconds(dPeerStart(clStrWarmRoot), false); });
    if (iLeftBehind > 0)
        std::printf("Pellmoor left %d process(es) running after it ended; the bench ended them\n", iLeftBehind);
    for (const auto& [pszWhat, clComparison] : {std::pair {"cold", clCold}, std::pair {"warm", clWarm}})
        BenchRuns::vPrintRatio(std::string(pszWhat) + " start-up Pellmoor/Qt main window time", clComparison, BenchRuns::ERatio::Time,
                               "Pellmoor", "peer", "(target <= 2)");
    return 0;
}

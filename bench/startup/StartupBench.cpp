// Start-up of the container program Pellmoor on the offscreen platform: the
// time from the process start until its main window has shown and painted,
// against a minimal Qt Widgets program that shows a main window with a tree
// view. Both sides end at the same mark: the first flush of their main
// window's painted contents to the screen, which Qt's painting log reports
// on standard error ("Flushing ... of CMainFrame(...)"); what a program does
// after it (closing, ending the preview server) is outside the time. Cold is
// the first start on a fresh installation and registry (the project database
// is created); warm the starts after it. Both run in turns after a warm-up;
// the median counts. Pellmoor starts the preview server on its own, detached,
// and ends it again; the bench adopts whatever a start leaves running (it
// would outlive the run and hold its output open), says so, and ends it.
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

constexpr int s_iColdRounds = 7;
constexpr int s_iWarmRounds = 10;

QProcessEnvironment clEnvironment(const QString& clStrRoot)
{
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
    clEnvironment.insert("HOME", clStrRoot + "/Home");
    clEnvironment.insert("BORVANE_INSTALL_ROOT", clStrRoot + "/Installation");
    clEnvironment.insert("BORVANE_REGISTRY_DIR", clStrRoot + "/Registry");
    // The mark both sides end at: Qt logs each flush of a window's contents.
    clEnvironment.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    clEnvironment.insert("QT_FORCE_STDERR_LOGGING", "1");
    clEnvironment.remove("QT_MESSAGE_PATTERN");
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

constexpr int s_iWaitMs = 60000;
const QByteArray s_baPaintingLog = "qt.widgets.painting: ";

// Passes on what the program wrote to standard error besides the painting log.
void vForwardMessages(QProcess& clProcess, bool fToTheEnd)
{
    while (clProcess.canReadLine() || (fToTheEnd && clProcess.bytesAvailable() > 0)) {
        const QByteArray baLine = clProcess.readLine();
        if (!baLine.startsWith(s_baPaintingLog))
            std::fputs(baLine.constData(), stderr);
    }
}

// Starts the program and answers the milliseconds until it first flushed its
// main window (of the class) to the screen; the program runs on. 0 when it
// ended or did not paint within a minute.
double dMsUntilPainted(QProcess& clProcess, const char* pszProgram, const QString& clStrRoot, const QByteArray& baWindowClass)
{
    clProcess.setProcessEnvironment(clEnvironment(clStrRoot));
    clProcess.setReadChannel(QProcess::StandardError);
    const QByteArray baMark = " of " + baWindowClass + '(';
    QElapsedTimer clTimer;
    clTimer.start();
    clProcess.start(pszProgram, {});
    while (clTimer.elapsed() < s_iWaitMs) {
        while (clProcess.canReadLine()) {
            const QByteArray baLine = clProcess.readLine();
            if (baLine.startsWith(s_baPaintingLog + "Flushing ") && baLine.contains(baMark))
                return double(clTimer.nsecsElapsed()) / 1e6;
            if (!baLine.startsWith(s_baPaintingLog))
                std::fputs(baLine.constData(), stderr);
        }
        if (!clProcess.waitForReadyRead(1000) && clProcess.state() == QProcess::NotRunning)
            break;
    }
    return 0;
}

// Whether the program ended normally and successfully: waited for when it
// painted and was told to end (or ends by itself), else ended at once.
bool fEndedWell(QProcess& clProcess, bool fWaitForEnd)
{
    const bool fEnded = fWaitForEnd ? clProcess.waitForFinished(s_iWaitMs) : clProcess.state() == QProcess::NotRunning;
    if (!fEnded) {
        clProcess.kill();
        clProcess.waitForFinished();
    }
    vForwardMessages(clProcess, true);
    if (fEnded && clProcess.exitStatus() == QProcess::NormalExit && clProcess.exitCode() == 0)
        return true;
    std::fprintf(stderr, "%s did not %s\n", qPrintable(clProcess.program()),
                 fEnded ? qPrintable(QStringLiteral("end well (exit code %1)").arg(clProcess.exitCode())) : "paint or end");
    return false;
}

// Milliseconds until Pellmoor's main window has painted; 0 on failure. It is
// then asked to close, as the user would, outside the time.
double dPellmoorStart(const QString& clStrRoot)
{
    QProcess clProcess;
    const double dMs = dMsUntilPainted(clProcess, PELLMOOR_EXE, clStrRoot, "CMainFrame");
    CChannelMessage clClose;
    clClose.uiMessage = 0x0010;
    const quint32 hWnd = dMs > 0 ? CMessageChannel::hFindWindowContaining("BORVANE Telluvo!") : 0;
    return fEndedWell(clProcess, hWnd && CMessageChannel::fPostMessage(hWnd, clClose)) && hWnd ? dMs : 0;
}

// Milliseconds until the peer's main window has painted; 0 on failure. The
// peer ends by itself once it has painted.
double dPeerStart(const QString& clStrRoot)
{
    QProcess clProcess;
    const double dMs = dMsUntilPainted(clProcess, PEER_EXE, clStrRoot, "QMainWindow");
    return fEndedWell(clProcess, dMs > 0) && dMs > 0 ? dMs : 0;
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
                               "Pellmoor", "peer", "(target <= 2.5)");
    return clCold.fFailed || clWarm.fFailed ? 1 : 0;
}

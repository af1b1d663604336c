// Start-up of the container program Pellmoor on the offscreen platform: the
// time from the process start until its main window has shown, measured as
// the time until the program, asked to close as soon as its window is
// registered (it closes only once the window has shown), has ended. Cold is
// the first start on a fresh installation and registry (the project database
// is created); warm the starts after it. The peer is a minimal Qt Widgets
// program that shows a main window with a tree view and ends at once. Both
// run in turns, several rounds; the median counts.
#include "Platform/System/CMessageChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int s_iColdRounds = 5;
constexpr int s_iWarmRounds = 10;

double dMedian(std::vector<double> adValues)
{
    if (adValues.empty())
        return 0;
    std::sort(adValues.begin(), adValues.end());
    return adValues[adValues.size() / 2];
}

QProcessEnvironment clEnvironment(const QString& clStrRoot)
{
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
    clEnvironment.insert("HOME", clStrRoot + "/Home");
    clEnvironment.insert("BORVANE_INSTALL_ROOT", clStrRoot + "/Installation");
    clEnvironment.insert("BORVANE_REGISTRY_DIR", clStrRoot + "/Registry");
    return clEnvironment;
}

// A fresh installation: the staged program's libraries and server, and the
// application library, in a root of its own.
QString clStrMakeInstallation(const QTemporaryDir& clBase, int iIndex)
{
    const QString clStrRoot = clBase.filePath(QString::number(iIndex));
    QDir clDir(clStrRoot);
    for (const char* pszFolder : {"Installation/Container", "Installation/Applikationen", "Registry", "Home"})
        clDir.mkpath(pszFolder);
    QFile::link(STAGED_SHARED_DLL, clStrRoot + "/Installation/SharedDll");
    QFile::link(PORTWARDEN_EXE, clStrRoot + "/Installation/Container/Portwarden");
    QFile::link(KESTRUM_LIBRARY, clStrRoot + "/Installation/Applikationen/Kestrum.so");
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

void vPrintRatio(const char* pszWhat, double dOurs, double dPeer)
{
    std::printf("%s: Pellmoor %.1f ms, peer %.1f ms\n", pszWhat, dOurs, dPeer);
    std::printf("ratio %s start-up Pellmoor/Qt main window time: %.2f (target <= 3)\n", pszWhat,
                dPeer > 0 && dOurs > 0 ? dOurs / dPeer : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    QTemporaryDir clBase(QDir::tempPath() + "/borvane-startup-XXXXXX");
    // The message channel of these runs is private to them.
    const QString clStrRuntime = clBase.filePath("Runtime");
    QDir().mkpath(clStrRuntime);
    QFile::setPermissions(clStrRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(clStrRuntime));

    std::vector<double> adColdOurs, adColdPeer, adWarmOurs, adWarmPeer;
    for (int i = 0; i < s_iColdRounds; ++i) {
        const QString clStrRoot = clStrMakeInstallation(clBase, i);
        adColdPeer.push_back(dPeerStart(clStrRoot));
        adColdOurs.push_back(dPellmoorStart(clStrRoot));
        // Each cold round leaves an installation for the warm rounds to start in.
    }
    const QString clStrWarmRoot = clBase.filePath("0");
    for (int i = 0; i < s_iWarmRounds; ++i) {
        adWarmPeer.push_back(dPeerStart(clStrWarmRoot));
        adWarmOurs.push_back(dPellmoorStart(clStrWarmRoot));
    }
    if (std::count(adColdOurs.begin(), adColdOurs.end(), 0.0) + std::count(adWarmOurs.begin(), adWarmOurs.end(), 0.0) > 0)
        std::printf("Pellmoor did not start every time\n");
    vPrintRatio("cold", dMedian(adColdOurs), dMedian(adColdPeer));
    vPrintRatio("warm", dMedian(adWarmOurs), dMedian(adWarmPeer));
    return 0;
}

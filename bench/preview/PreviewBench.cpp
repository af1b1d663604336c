// The preview's browser against headless Chromium: from the start of the
// program to the first page loaded from the staged preview server (Pagepeek
// reloads a new page once it has loaded it, so the reload's request marks the
// end of the first load; Chromium's --dump-dom ends once the page has
// loaded), median of several rounds taken in turns; and 1,000 navigations in
// a row against 100 in one Pagepeek, each to a new address and waited for
// until its reload has gone out (a browser that leaks or slows grows faster
// than ten times).
#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"
#include "support/CBrowserOwner.h"
#include "support/CPreviewServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int s_iRounds = 5;

double dMedian(std::vector<double> adValues)
{
    if (adValues.empty())
        return 0;
    std::sort(adValues.begin(), adValues.end());
    return adValues[adValues.size() / 2];
}

// Milliseconds from Pagepeek's start to the reload of its first page; 0 when it failed.
double dPagepeekFirstPage(CPreviewServer& clServer)
{
    const int iBefore = clServer.iRequests(QStringLiteral("a.htm"));
    QElapsedTimer clTimer;
    clTimer.start();
    CBrowserOwner clOwner;
    if (!clOwner.fStartBrowser() || !clOwner.fNavigate(clServer.cStrAddress(QStringLiteral("a.htm")))
        || !clServer.fWaitForRequests(QStringLiteral("a.htm"), iBefore + 2))
        return 0;
    const double dMs = double(clTimer.nsecsElapsed()) / 1e6;
    clOwner.fSend(BrowserProtocol::WCP_CLOSE);
    clOwner.fWaitForEnd();
    return dMs;
}

double dChromiumFirstPage(const QString& clStrChromium, const QString& clStrAddress)
{
    QTemporaryDir clProfile;
    QProcess clBrowser;
    QElapsedTimer clTimer;
    clTimer.start();
    clBrowser.start(clStrChromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                                    "--disable-component-update", "--disable-sync", "--no-first-run",
                                    "--user-data-dir=" + clProfile.path(), "--dump-dom", clStrAddress});
    if (!clBrowser.waitForFinished(s_iPreviewSafetyMs) || clBrowser.exitCode() != 0)
        return 0;
    return double(clTimer.nsecsElapsed()) / 1e6;
}

// Milliseconds for that many navigations, each to the other of two pages.
double dNavigations(CBrowserOwner& clOwner, CPreviewServer& clServer, int iCount)
{
    const QString aclStrPages[] = {QStringLiteral("b.htm"), QStringLiteral("c.htm")};
    int aiSeen[] = {clServer.iRequests(aclStrPages[0]), clServer.iRequests(aclStrPages[1])};
    QElapsedTimer clTimer;
    clTimer.start();
    for (int i = 0; i < iCount; ++i) {
        const int iPage = i % 2;
        aiSeen[iPage] += 2;
        if (!clOwner.fNavigate(clServer.cStrAddress(aclStrPages[iPage])) || !clServer.fWaitForRequests(aclStrPages[iPage], aiSeen[iPage]))
            return 0;
    }
    return double(clTimer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication clApp(argc, argv);
    // The message channel of these runs is private to them.
    QTemporaryDir clBase(QDir::tempPath() + "/borvane-preview-XXXXXX");
    const QString clStrRuntime = clBase.filePath("Runtime");
    QDir().mkpath(clStrRuntime);
    QFile::setPermissions(clStrRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(clStrRuntime));
    const QString clStrChromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (clStrChromium.isEmpty()) {
        std::printf("chromium is not installed (scripts/setup installs it)\n");
        return 1;
    }
    CPreviewServer clServer;
    if (!clServer.fStart()) {
        std::printf("the preview server gave no port\n");
        return 1;
    }

    std::vector<double> adOurs, adPeer;
    for (int i = 0; i < s_iRounds; ++i) {
        adPeer.push_back(dChromiumFirstPage(clStrChromium, clServer.cStrAddress(QStringLiteral("a.htm"))));
        adOurs.push_back(dPagepeekFirstPage(clServer));
    }
    const double dOurs = dMedian(adOurs);
    const double dPeer = dMedian(adPeer);
    std::printf("first page: Pagepeek %.1f ms, chromium --headless --dump-dom %.1f ms\n", dOurs, dPeer);
    std::printf("ratio first page Pagepeek/chromium time: %.2f (goal <= 1.5)\n", dOurs > 0 && dPeer > 0 ? dOurs / dPeer : 0.0);

    CBrowserOwner clOwner;
    if (!clOwner.fStartBrowser()) {
        std::printf("Pagepeek did not start\n");
        return 1;
    }
    const double dHundred = dNavigations(clOwner, clServer, 100);
    const double dThousand = dNavigations(clOwner, clServer, 1000);
    std::printf("navigations: 100 in %.1f ms, 1000 in %.1f ms\n", dHundred, dThousand);
    std::printf("ratio navigations 1000/100 time: %.2f (goal <= 12)\n", dHundred > 0 && dThousand > 0 ? dThousand / dHundred : 0.0);
    clOwner.fSend(BrowserProtocol::WCP_CLOSE);
    clOwner.fWaitForEnd();
    return 0;
}

// The preview's browser against headless Chromium: from the start of the
// program to the end of the first page's load, marked for both alike by the
// request the page's load handler sends to the staged preview server; the
// two take turns. Then 1,000 navigations in a row against 100 in one
// Pagepeek, in turns, each to a new address and waited for until its reload
// has gone out (Pagepeek reloads a new page once it has loaded it; a browser
// that leaks or slows grows faster than ten times).
#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"
#include "bench/support/AlternatingRuns.h"
#include "support/CBrowserOwner.h"
#include "support/CPreviewServer.h"
#include "support/HeadlessChromium.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int s_iRounds = 7;
const QString s_clStrStartPage = QStringLiteral("start.htm");
const QString s_clStrLoadedMark = QStringLiteral("geladen.htm");

// The first page: its load handler asks the server for the mark.
bool fWriteStartPage(const CPreviewServer& clServer)
{
    QFile clPage(QDir(clServer.cStrRoot()).filePath(s_clStrStartPage));
    QFile clMark(QDir(clServer.cStrRoot()).filePath(s_clStrLoadedMark));
    return clPage.open(QIODevice::WriteOnly)
           && clPage.write("<html><head><title>Start</title></head><body onload=\"fetch('geladen.htm')\"><p>Start</p></body></html>") > 0
           && clMark.open(QIODevice::WriteOnly) && clMark.write("1") > 0;
}

// Seconds from Pagepeek's start to the mark of its first page's load; -1 when it failed.
double dPagepeekFirstPage(CPreviewServer& clServer)
{
    const int iBefore = clServer.iRequests(s_clStrLoadedMark);
    CBrowserOwner clOwner;
    bool fMarked = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        fMarked = clOwner.fStartBrowser() && clOwner.fNavigate(clServer.cStrAddress(s_clStrStartPage))
                  && clServer.fWaitForRequests(s_clStrLoadedMark, iBefore + 1);
    });
    clOwner.fSend(BrowserProtocol::WCP_CLOSE);
    clOwner.fWaitForEnd();
    return fMarked ? dSeconds : -1;
}

// The same for headless Chromium, ended once the mark came.
double dChromiumFirstPage(const QString& clStrChromium, CPreviewServer& clServer)
{
    const int iBefore = clServer.iRequests(s_clStrLoadedMark);
    QTemporaryDir clProfile;
    QProcess clBrowser;
    clBrowser.setStandardOutputFile(QProcess::nullDevice());
    clBrowser.setStandardErrorFile(QProcess::nullDevice());
    bool fMarked = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        clBrowser.start(clStrChromium, clStrAryHeadlessChromium(clProfile.path()) << clServer.cStrAddress(s_clStrStartPage));
        fMarked = clServer.fWaitForRequests(s_clStrLoadedMark, iBefore + 1);
    });
    clBrowser.terminate();
    if (!clBrowser.waitForFinished(s_iPreviewSafetyMs))
        clBrowser.kill();
    return fMarked ? dSeconds : -1;
}

// Seconds for that many navigations, each to the other of two pages; -1 when one failed.
double dNavigations(CBrowserOwner& clOwner, CPreviewServer& clServer, int iCount)
{
    const QString aclStrPages[] = {QStringLiteral("b.htm"), QStringLiteral("c.htm")};
    int aiSeen[] = {clServer.iRequests(aclStrPages[0]), clServer.iRequests(aclStrPages[1])};
    bool fDone = true;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        for (int i = 0; i < iCount && fDone; ++i) {
            const int iPage = i % 2;
            aiSeen[iPage] += 2;
            fDone = clOwner.fNavigate(clServer.cStrAddress(aclStrPages[iPage])) && clServer.fWaitForRequests(aclStrPages[iPage], aiSeen[iPage]);
        }
    });
    return fDone ? dSeconds : -1;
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
    CPreviewServer clServer;
    if (!clServer.fStart() || !fWriteStartPage(clServer)) {
        BenchRuns::vPrintNotMeasured("first page Pagepeek/chromium time", "the preview server gave no port or its page");
        return BenchRuns::iExitCode();
    }
    const QString clStrChromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (clStrChromium.isEmpty())
        BenchRuns::vPrintNotMeasured("first page Pagepeek/chromium time", "chromium is not installed (scripts/setup installs it)");
    else
        BenchRuns::vPrintRatio("first page Pagepeek/chromium time",
                               BenchRuns::clAlternate(s_iRounds, [&] { return dPagepeekFirstPage(clServer); },
                                                      [&] { return dChromiumFirstPage(clStrChromium, clServer); }),
                               BenchRuns::ERatio::Time, "Pagepeek", "chromium --headless", "(goal <= 1.5)");

    CBrowserOwner clOwner;
    if (!clOwner.fStartBrowser()) {
        BenchRuns::vPrintNotMeasured("navigations 1000/100 time", "Pagepeek did not start");
        return BenchRuns::iExitCode();
    }
    BenchRuns::vPrintRatio("navigations 1000/100 time",
                           BenchRuns::clAlternate(s_iRounds, [&] { return dNavigations(clOwner, clServer, 1000); },
                                                  [&] { return dNavigations(clOwner, clServer, 100); }),
                           BenchRuns::ERatio::Time, "1000", "100", "(goal <= 12)");
    clOwner.fSend(BrowserProtocol::WCP_CLOSE);
    clOwner.fWaitForEnd();
    return BenchRuns::iExitCode();
}

// Uploads and downloads of a site over FTP against curl and lftp: 1,000 files
// (8 KB pages, every 50th of 200 KB) go to pyftpdlib on loopback over one
// connection and come back into an empty folder, in passive and in active
// mode. The peers do the same in the same run: curl over one connection
// ("-T {…}" up, one list of URLs down), lftp with "mirror -R" and "mirror".
// Each run starts with an empty target folder; the connect counts; the runs
// take turns in a random order. Prints the median ratios, ours / peer.
// libcurl 7.88 at times is not woken by the server's reply to its EPSV (or
// PASV) and waits a full second for many files in passive mode, whatever
// its options; so passive mode compares with lftp only, active mode with
// both.
#include "CFtpServerProcess.h"
#include "bench/support/RequiredTools.h"
#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"

#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CInternetSession.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Names run from 0000 to 0999, and fComplete expects exactly this many entries in the target
// folder after a run.
constexpr int s_iFiles = 1000;
constexpr int s_iPageSize = 8 * 1024;
constexpr int s_iLargeSize = 200 * 1024;
// Counting starts at 0, so files 0, 50, up to 950 are large: 20 files of 200 KB and 980 of 8 KB,
// 11,840 KB in each direction.
constexpr int s_iLargeEvery = 50;
constexpr int s_iRepetitions = 8;

// The folders and the server that all benchmarks share. Members are destroyed in reverse order, so
// the server process goes before the folder it serves is removed.
struct Site {
    QTemporaryDir clDir;
    QStringList clStrNames;
    std::unique_ptr<CFtpServerProcess> pclServer;

    QString cStrLocal(const char* pszFolder) const { return clDir.filePath(QString::fromLatin1(pszFolder)); }
    // The server's root is the subfolder "server". What a client calls "ziel" is therefore
    // server/ziel on disk, and the benchmarks can empty and count it there directly.
    QString cStrServer(const char* pszFolder) const { return clDir.filePath(QStringLiteral("server/") + QString::fromLatin1(pszFolder)); }
    // Needs pclServer to be set, since the port comes from it. The closing slash matters for curl
    // uploads: curl then appends each local file name to the URL.
    QByteArray baUrl(const char* pszFolder) const
    {
        return "ftp://127.0.0.1:" + QByteArray::number(pclServer->usPort()) + "/" + pszFolder + "/";
    }
};

// Built by the first call of clSite and released by main, so all repetitions work on the same
// files and the same server.
std::unique_ptr<Site> s_pclSite;

// The pages to upload ("hoch") and the same on the server to download ("quelle").
Site& clSite()
{
    if (!s_pclSite) {
        s_pclSite = std::make_unique<Site>();
        Site* pclSite = s_pclSite.get();
        QDir().mkpath(pclSite->cStrLocal("hoch"));
        QDir().mkpath(pclSite->cStrServer("quelle"));
        for (int i = 0; i < s_iFiles; ++i) {
            // The number is padded to four digits, so file 7 becomes seite0007.html.
            const QString clStrName = QStringLiteral("seite%1.html").arg(i, 4, 10, QLatin1Char('0'));
            // Each file repeats one letter chosen by its number: file 27 holds 8 KB of "b" (27 %
            // 26 = 1), file 50 holds 200 KB of "y" (50 % 26 = 24).
            const QByteArray baData(i % s_iLargeEvery == 0 ? s_iLargeSize : s_iPageSize, char('a' + i % 26));
            for (const QString& clStrPath : {pclSite->cStrLocal("hoch") + "/" + clStrName, pclSite->cStrServer("quelle") + "/" + clStrName}) {
                QFile clFile(clStrPath);
                clFile.open(QIODevice::WriteOnly);
                clFile.write(baData);
            }
            pclSite->clStrNames.append(clStrName);
        }
        // Started last, when its root folder exists and the pages to download lie in it.
        pclSite->pclServer = std::make_unique<CFtpServerProcess>(pclSite->clDir.filePath(QStringLiteral("server")));
    }
    return *s_pclSite;
}

// An empty folder for a run to fill.
void vEmpty(const QString& clStrFolder)
{
    // The folder itself goes too, with whatever an earlier run left in it, and is made anew. On
    // the first run there is nothing to remove and only the second step counts.
    QDir(clStrFolder).removeRecursively();
    QDir().mkpath(clStrFolder);
}

bool fComplete(const QString& clStrFolder)
{
    return QDir(clStrFolder).entryList(QDir::Files).size() == s_iFiles;
}

// Runs a peer to its end and is true only for a normal exit with code 0. A program that doesn't
// start, crashes or needs more than ten minutes gives false. Relative paths in the arguments refer
// to clStrFolder; error output stays visible while normal output is dropped.
bool fRun(const QString& clStrProgram, const QStringList& clStrArguments, const QString& clStrFolder)
{
    QProcess clProcess;
    clProcess.setWorkingDirectory(clStrFolder);
    clProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clProcess.setStandardOutputFile(QProcess::nullDevice());
    clProcess.start(clStrProgram, clStrArguments);
    return clProcess.waitForFinished(600000) && clProcess.exitStatus() == QProcess::NormalExit && clProcess.exitCode() == 0;
}

QStringList clStrCurlCredentials(bool fPassive)
{
    QStringList clStrArguments = {QStringLiteral("-sS"), QStringLiteral("--user"),
                                  QStringLiteral("%1:%2").arg(CFtpServerProcess::s_pszUser, CFtpServerProcess::s_pszPassword)};
    // Passive mode is curl's default and needs no option. "-P" switches to active mode, and "-"
    // has curl offer the server the address its control connection already uses.
    if (!fPassive)
        clStrArguments << QStringLiteral("-P") << QStringLiteral("-");
    return clStrArguments;
}

QStringList clStrLftp(bool fPassive, const QString& clStrMirror)
{
    // All commands go into one "-c" argument. With cmd:fail-exit a failed open or mirror ends lftp
    // with an error code, which fRun needs to notice it. The five values are filled in by one arg
    // call, so a percent sign inside one of them is not taken for a placeholder.
    return {QStringLiteral("-c"),
            QStringLiteral("set ftp:passive-mode %1; set net:max-retries 1; set cmd:fail-exit yes; "
                           "open -u %2,%3 ftp://127.0.0.1:%4; %5")
                .arg(fPassive ? "on" : "off", CFtpServerProcess::s_pszUser, CFtpServerProcess::s_pszPassword,
                     QString::number(clSite().pclServer->usPort()), clStrMirror)};
}

// Runs fnRun once per iteration on an emptied target folder; fails the benchmark unless every file arrived.
template <typename Run>
void vMeasure(benchmark::State& state, const QString& clStrTarget, Run fnRun)
{
    if (!clSite().pclServer->fRunning()) {
        state.SkipWithError("pyftpdlib did not start");
        return;
    }
    bool fRight = true;
    for (auto _ : state) {
        // Emptying the folder is kept out of the time. The count of the files after the run is
        // inside it, for ours and the peers alike.
        state.PauseTiming();
        vEmpty(clStrTarget);
        state.ResumeTiming();
        // The call stands left of fRight so that it runs in every iteration, even after an earlier
        // one failed; the other way round, && would skip it.
        fRight = fnRun() && fRight;
        fRight = fComplete(clStrTarget) && fRight;
    }
    if (!fRight)
        state.SkipWithError("not every file arrived");
}

// Our connection, in the server's folder; none when either fails.
std::unique_ptr<CFtpConnection> pclConnectInto(CInternetSession& clSession, bool fPassive, const QString& clStrFolder)
{
    std::unique_ptr<CFtpConnection> pclFtp = clSession.pclGetFtpConnection(
        QStringLiteral("127.0.0.1"), QString::fromLatin1(CFtpServerProcess::s_pszUser),
        QString::fromLatin1(CFtpServerProcess::s_pszPassword), clSite().pclServer->usPort(), fPassive);
    // The move must be written out: inside a conditional expression the pointer is not moved by
    // itself, and a unique_ptr can't be copied.
    return pclFtp->fSetCurrentDirectory(clStrFolder) ? std::move(pclFtp) : nullptr;
}

void BM_OursUpload(benchmark::State& state)
{
    const bool fPassive = state.range(0) != 0;
    // The same folder under two names: vMeasure gets the path on disk to empty and count, the
    // connection gets the name as the server knows it. The run connects only after the folder was
    // made anew, so it changes into the new one.
    vMeasure(state, clSite().cStrServer("ziel"), [&] {
        CInternetSession clSession(QStringLiteral("Benchmark"), EInternetAccess::eDirect);
        std::unique_ptr<CFtpConnection> pclFtp = pclConnectInto(clSession, fPassive, QStringLiteral("ziel"));
        // Without a connection fDone starts as false, and the && in the loop then keeps the null
        // pointer from being used. After a failed file the remaining ones are skipped the same
        // way.
        bool fDone = pclFtp != nullptr;
        const QString clStrFrom = clSite().cStrLocal("hoch") + "/";
        for (const QString& clStrName : clSite().clStrNames)
            fDone = fDone && pclFtp->fPutFile(clStrFrom + clStrName, clStrName);
        return fDone;
    });
}

void BM_OursDownload(benchmark::State& state)
{
    const bool fPassive = state.range(0) != 0;
    vMeasure(state, clSite().cStrLocal("runter"), [&] {
        // Declared before the connection and so destroyed after it. Both end inside the timed run,
        // so closing counts as it does for the peers, whose whole process is timed.
        CInternetSession clSession(QStringLiteral("Benchmark"), EInternetAccess::eDirect);
        std::unique_ptr<CFtpConnection> pclFtp = pclConnectInto(clSession, fPassive, QStringLiteral("quelle"));
        bool fDone = pclFtp != nullptr;
        const QString clStrTo = clSite().cStrLocal("runter") + "/";
        for (const QString& clStrName : clSite().clStrNames)
            fDone = fDone && pclFtp->fGetFile(clStrName, clStrTo + clStrName);
        return fDone;
    });
}

void BM_CurlUpload(benchmark::State& state)
{
    const bool fPassive = state.range(0) != 0;
    vMeasure(state, clSite().cStrServer("ziel"), [&] {
        // The braces make one argument of all names, 15,001 characters long, which curl expands
        // itself into single uploads over one connection. The names are relative, hence "hoch" as
        // the working folder.
        return fRun(QStringLiteral("curl"),
                    clStrCurlCredentials(fPassive) << QStringLiteral("-T") << "{" + clSite().clStrNames.join(',') + "}"
                                                   << QString::fromLatin1(clSite().baUrl("ziel")),
                    clSite().cStrLocal("hoch"));
    });
}

void BM_CurlDownload(benchmark::State& state)
{
    const bool fPassive = state.range(0) != 0;
    // One list of URLs and the files they go to.
    const QString clStrList = clSite().cStrLocal("urls.txt");
    // Written before vMeasure, so making the list is not timed. It lies beside "runter", not in
    // it, so emptying the folder doesn't delete it and fComplete doesn't count it.
    QFile clList(clStrList);
    clList.open(QIODevice::WriteOnly);
    for (const QString& clStrName : clSite().clStrNames)
        clList.write("url = \"" + clSite().baUrl("quelle") + clStrName.toLatin1() + "\"\noutput = \"" + clStrName.toLatin1() + "\"\n");
    // Closing writes out the buffered rest; curl is another process and reads the file while
    // clList still exists.
    clList.close();
    vMeasure(state, clSite().cStrLocal("runter"), [&] {
        return fRun(QStringLiteral("curl"), clStrCurlCredentials(fPassive) << QStringLiteral("-K") << clStrList,
                    clSite().cStrLocal("runter"));
    });
}

void BM_LftpUpload(benchmark::State& state)
{
    const bool fPassive = state.range(0) != 0;
    vMeasure(state, clSite().cStrServer("ziel"), [&] {
        // With -R the local folder comes first and the remote one second. lftp runs in the site's
        // folder, where "hoch" lies; "ziel" is looked up on the server.
        return fRun(QStringLiteral("lftp"), clStrLftp(fPassive, QStringLiteral("mirror -R hoch ziel")), clSite().clDir.path());
    });
}

void BM_LftpDownload(benchmark::State& state)
{
    const bool fPassive = state.range(0) != 0;
    vMeasure(state, clSite().cStrLocal("runter"), [&] {
        // Without -R the order turns: "quelle" is on the server, "runter" is local.
        return fRun(QStringLiteral("lftp"), clStrLftp(fPassive, QStringLiteral("mirror quelle runter")), clSite().clDir.path());
    });
}

// One iteration is one whole transfer of the site, and the repetitions supply the values for the
// median. The argument name becomes part of the benchmark's name, "/passive:1", which vPrintRatio
// builds again to find the results.
#define BORVANE_FTP_BENCHMARK(function, passive)                                                                    \
    BENCHMARK(function)->ArgName("passive")->Arg(passive)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(s_iRepetitions)

BORVANE_FTP_BENCHMARK(BM_OursUpload, 1);
BORVANE_FTP_BENCHMARK(BM_OursUpload, 0);
BORVANE_FTP_BENCHMARK(BM_CurlUpload, 0);
BORVANE_FTP_BENCHMARK(BM_LftpUpload, 1);
BORVANE_FTP_BENCHMARK(BM_LftpUpload, 0);
BORVANE_FTP_BENCHMARK(BM_OursDownload, 1);
BORVANE_FTP_BENCHMARK(BM_OursDownload, 0);
BORVANE_FTP_BENCHMARK(BM_CurlDownload, 0);
BORVANE_FTP_BENCHMARK(BM_LftpDownload, 1);
BORVANE_FTP_BENCHMARK(BM_LftpDownload, 0);

void vPrintRatio(const CRatioReporter& clReporter, const char* pszWhat, const char* pszOurs, const char* pszPeer, const char* pszPeerName,
                 int iPassive, const char* pszTarget)
{
    // For passive mode this turns "BM_OursUpload" into "BM_OursUpload/passive:1". It must match
    // the name and argument given in BORVANE_FTP_BENCHMARK.
    const std::string strArgument = "/passive:" + std::to_string(iPassive);
    BenchRuns::vPrintRatio(std::string(pszWhat) + ", " + (iPassive ? "passive" : "active") + " mode, ours / " + pszPeerName + " time",
                           clReporter.clCompare(pszOurs + strArgument, pszPeer + strArgument), BenchRuns::ERatio::Time, "ours", pszPeerName,
                           pszTarget);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    if (!BenchRuns::fToolsInstalled("internet", {{"curl", "curl"}, {"lftp", "lftp"}, {"pyftpdlib", "python3-pyftpdlib"}}))
        return 1;
    BenchRuns::vInitializeInterleaved(argc, argv);
    std::printf("internet: %d files (every %dth of %d KB, the others %d KB) over FTP on loopback\n", s_iFiles, s_iLargeEvery,
                s_iLargeSize / 1024, s_iPageSize / 1024);
    CRatioReporter clReporter;
    // The ratios below compare what the reporter collected here, so they can only be printed
    // afterwards.
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatio(clReporter, "upload", "BM_OursUpload", "BM_CurlUpload", "curl", 0, "(target <= 1.1)");
    vPrintRatio(clReporter, "download", "BM_OursDownload", "BM_CurlDownload", "curl", 0, "(target <= 1.1)");
    for (const int iPassive : {1, 0}) {
        vPrintRatio(clReporter, "upload", "BM_OursUpload", "BM_LftpUpload", "lftp mirror -R", iPassive, "");
        vPrintRatio(clReporter, "download", "BM_OursDownload", "BM_LftpDownload", "lftp mirror", iPassive, "");
    }
    // Ends the server and removes the folders while clApp still exists. Left to the static
    // pointer, this would happen after main has returned and the application object is gone.
    s_pclSite.reset();
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}

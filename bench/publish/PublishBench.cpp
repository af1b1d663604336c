// Publication over FTP against curl and lftp: a presentation of 1,000 files
// (8 KB pages, every 50th of 200 KB) goes to pyftpdlib on loopback in active
// mode, all marked, through the publication transfer, and curl sends the
// same files over one connection ("-T {…}"). Then one page changes: the
// files "Neue ma&rkieren" marks are published again from the state records
// of the last publication, against two peers: a script that keeps its own
// state too, the time of its last publication in a stamp file ("find
// -newer" names what changed since, curl sends it, then the stamp is
// touched), and lftp's "mirror -R --only-newer" of the same folder, which
// compares with the server's listing instead. Active mode, because curl
// waits a second for many passive data connections (see bench/internet).
// Prints the median ratios, ours / peer, the cost of the check of each
// stored file's size (the same publication of all files to a server that
// offers SIZE and to one that does not, in turns), and the growth of the
// presentation file collection from 1,000 to 10,000 documents (linear growth
// gives 10).
#include "CFtpServerProcess.h"
#include "bench/support/RequiredTools.h"
#include "bench/support/AlternatingRuns.h"
#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"
#include "bench/support/RunFolders.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "Applikationen/Kestrum/Manager/Upload/CPresentationFileCollector.h"
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/Upload/CTransferHost.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadTransfer.h"
#include "Applikationen/Kestrum/Manager/Upload/UploadInfoMarks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int s_iFiles = 1000;
constexpr int s_iPageSize = 8 * 1024;
constexpr int s_iLargeSize = 200 * 1024;
constexpr int s_iLargeEvery = 50;
constexpr int s_iRepetitions = 8;
constexpr int s_iSizeCheckPairs = 9;
const char* const s_pszChanged = "seite0500.html";

class CSilentHost : public CTransferHost {
public:
    void vStartProtocol() override {}
    void vLog(const QString&) override {}
    bool fRetryAfterError(const QString&, bool&) override { return false; }
    void vFinished() override {}
};

struct Site {
    QTemporaryDir clDir;
    QStringList clStrNames;
    CPubFileList clCollection;
    // The state records after everything was published to "geaendert".
    CPubFileList clPublished;
    std::unique_ptr<CFtpServerProcess> pclServer;

    QString cStrLocal() const { return clDir.filePath(QStringLiteral("hoch")); }
    // The stamp of the script's last publication, beside the presentation's folder.
    QString cStrStamp() const { return clDir.filePath(QStringLiteral("veroeffentlicht.stand")); }
    QString cStrServer(const char* pszFolder) const { return clDir.filePath(QStringLiteral("server/") + QString::fromLatin1(pszFolder)); }
};

std::unique_ptr<Site> s_pclSite;

CLocationValues clLocation(const CFtpServerProcess& clServer, const char* pszFolder)
{
    CLocationValues clLocation;
    clLocation.lProtocol = CLocationValues::Protocol_Ftp;
    clLocation.clStrServerAddress = QStringLiteral("127.0.0.1");
    clLocation.lServerPort = clServer.usPort();
    clLocation.clStrUserName = QString::fromLatin1(CFtpServerProcess::s_pszUser);
    clLocation.clStrUserPassword = QString::fromLatin1(CFtpServerProcess::s_pszPassword);
    clLocation.clStrServerLocalPath = QString::fromLatin1(pszFolder);
    return clLocation;
}

int iPublish(const CFtpServerProcess& clServer, const char* pszFolder, const QStringList& clStrAryMarked, CPubFileList& clState)
{
    CSilentHost clHost;
    CUploadTransfer clTransfer(clLocation(clServer, pszFolder), s_pclSite->clCollection, clStrAryMarked, clState, QString(), clHost);
    clTransfer.vRunStates();
    return clTransfer.iTransferred();
}

void vWrite(const QString& clStrPath, const QByteArray& baData)
{
    QFile clFile(clStrPath);
    clFile.open(QIODevice::WriteOnly);
    clFile.write(baData);
}

// The presentation, the server, and "geaendert" published whole once by both
// (ours first for its state records), then one page changed.
Site& clSite()
{
    if (s_pclSite)
        return *s_pclSite;
    s_pclSite = std::make_unique<Site>();
    Site& clNew = *s_pclSite;
    QDir().mkpath(clNew.cStrLocal());
    for (int i = 0; i < s_iFiles; ++i) {
        const QString clStrName = QStringLiteral("seite%1.html").arg(i, 4, 10, QLatin1Char('0'));
        vWrite(QDir(clNew.cStrLocal()).filePath(clStrName), QByteArray(i % s_iLargeEvery == 0 ? s_iLargeSize : s_iPageSize, char('a' + i % 26)));
        clNew.clStrNames.append(clStrName);
    }
    for (const char* pszFolder : {"ziel", "geaendert"})
        QDir().mkpath(clNew.cStrServer(pszFolder));
    clNew.pclServer = std::make_unique<CFtpServerProcess>(clNew.clDir.filePath(QStringLiteral("server")));
    CPresentationFileCollector::vAddFolderFiles(clNew.cStrLocal(), QStringLiteral("*.*"), false, clNew.clCollection);
    if (clNew.pclServer->fRunning())
        iPublish(*clNew.pclServer, "geaendert", clNew.clStrNames, clNew.clPublished);
    vWrite(clNew.cStrStamp(), QByteArray());
    vWrite(QDir(clNew.cStrLocal()).filePath(QString::fromLatin1(s_pszChanged)), QByteArray(s_iPageSize + 1, 'z'));
    clNew.clCollection.vRemove(QString::fromLatin1(s_pszChanged));
    CPresentationFileCollector::vAddFolderFiles(clNew.cStrLocal(), QString::fromLatin1(s_pszChanged), false, clNew.clCollection);
    return clNew;
}

bool fRun(const QString& clStrProgram, const QStringList& clStrArguments)
{
    QProcess clProcess;
    clProcess.setWorkingDirectory(clSite().cStrLocal());
    clProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clProcess.setStandardOutputFile(QProcess::nullDevice());
    clProcess.start(clStrProgram, clStrArguments);
    return clProcess.waitForFinished(600000) && clProcess.exitStatus() == QProcess::NormalExit && clProcess.exitCode() == 0;
}

int iFilesIn(const QString& clStrFolder)
{
    return static_cast<int>(QDir(clStrFolder).entryList(QDir::Files).size());
}

void vEmpty(const QString& clStrFolder)
{
    QDir(clStrFolder).removeRecursively();
    QDir().mkpath(clStrFolder);
}

template <typename Run>
void vMeasureAll(benchmark::State& state, Run fnRun)
{
    if (!clSite().pclServer->fRunning()) {
        state.SkipWithError("pyftpdlib did not start");
        return;
    }
    bool fRight = true;
    for (auto _ : state) {
        state.PauseTiming();
        vEmpty(clSite().cStrServer("ziel"));
        state.ResumeTiming();
        fRight = fnRun() && fRight;
        fRight = iFilesIn(clSite().cStrServer("ziel")) == s_iFiles && fRight;
    }
    if (!fRight)
        state.SkipWithError("not every file arrived");
}

void BM_OursPublishAll(benchmark::State& state)
{
    vMeasureAll(state, [] {
        CPubFileList clState;
        return iPublish(*clSite().pclServer, "ziel", clSite().clStrNames, clState) == s_iFiles;
    });
}

void BM_CurlPublishAll(benchmark::State& state)
{
    vMeasureAll(state, [] {
        return fRun(QStringLiteral("curl"),
                    {QStringLiteral("-sS"), QStringLiteral("-P"), QStringLiteral("-"), QStringLiteral("--user"),
                     QStringLiteral("%1:%2").arg(CFtpServerProcess::s_pszUser, CFtpServerProcess::s_pszPassword), QStringLiteral("-T"),
                     "{" + clSite().clStrNames.join(',') + "}",
                     QStringLiteral("ftp://127.0.0.1:%1/ziel/").arg(clSite().pclServer->usPort())});
    });
}

// Both sides of the size check's cost, filled by BM_OursPublishAllSizeCheck.
BenchRuns::SComparison s_clSizeCheck;

// The seconds of one publication of every file to the folder of the server's
// root; negative unless all of them arrived.
double dPublishAllTo(const CFtpServerProcess& clServer, const char* pszFolder)
{
    vEmpty(clSite().cStrServer(pszFolder));
    int iTransferred = 0;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        CPubFileList clState;
        iTransferred = iPublish(clServer, pszFolder, clSite().clStrNames, clState);
    });
    return iTransferred == s_iFiles && iFilesIn(clSite().cStrServer(pszFolder)) == s_iFiles ? dSeconds : -1;
}

// Two servers of the same script, which differ only in whether FEAT offers
// SIZE (the connection asks for the stored size only then), take the same
// publication in turns; one iteration holds all the pairs.
void BM_OursPublishAllSizeCheck(benchmark::State& state)
{
    const QString clStrRoot = clSite().clDir.filePath(QStringLiteral("server"));
    QDir().mkpath(clSite().cStrServer("geprueft"));
    QDir().mkpath(clSite().cStrServer("ungeprueft"));
    const CFtpServerProcess clWithSize(clStrRoot, "none");
    const CFtpServerProcess clWithoutSize(clStrRoot, "no-size");
    if (!clWithSize.fRunning() || !clWithoutSize.fRunning()) {
        state.SkipWithError("a pyftpdlib server did not start");
        return;
    }
    for (auto _ : state)
        s_clSizeCheck = BenchRuns::clAlternate(s_iSizeCheckPairs, [&] { return dPublishAllTo(clWithSize, "geprueft"); },
                                               [&] { return dPublishAllTo(clWithoutSize, "ungeprueft"); });
    if (s_clSizeCheck.fFailed)
        state.SkipWithError("not every file arrived");
}

// The changed page is newer than its copy on the server again before each run.
void vTouchChanged(int iRun)
{
    QFile clFile(QDir(clSite().cStrLocal()).filePath(QString::fromLatin1(s_pszChanged)));
    clFile.open(QIODevice::ReadWrite);
    clFile.setFileTime(QDateTime::currentDateTimeUtc().addSecs(3600 + iRun * 60), QFileDevice::FileModificationTime);
}

void BM_OursPublishChanged(benchmark::State& state)
{
    bool fRight = clSite().pclServer->fRunning();
    int iRun = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vTouchChanged(++iRun);
        CPubFileList clState = clSite().clPublished;
        CPubFileList& clCollection = clSite().clCollection;
        clCollection.vRemove(QString::fromLatin1(s_pszChanged));
        CPresentationFileCollector::vAddFolderFiles(clSite().cStrLocal(), QString::fromLatin1(s_pszChanged), false, clCollection);
        state.ResumeTiming();
        vApplyUploadInfo(clCollection, clState);
        QStringList clStrAryMarked;
        for (const CPubFile& clFile : clCollection)
            if (fIsNewOrChanged(clFile))
                clStrAryMarked.append(clFile.cStrName());
        fRight = clStrAryMarked.size() == 1 && iPublish(*clSite().pclServer, "geaendert", clStrAryMarked, clState) == 1 && fRight;
    }
    if (!fRight)
        state.SkipWithError("not exactly the changed file went");
}

// Runs a peer once per iteration, the changed page newer again before each; fails the benchmark when the peer failed.
void vMeasureChangedPeer(benchmark::State& state, const QString& clStrProgram, const QStringList& clStrAryArguments, const char* pszFailure)
{
    bool fRight = clSite().pclServer->fRunning();
    int iRun = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vTouchChanged(++iRun);
        state.ResumeTiming();
        fRight = fRun(clStrProgram, clStrAryArguments) && fRight;
    }
    if (!fRight)
        state.SkipWithError(pszFailure);
}

void BM_LftpMirrorChanged(benchmark::State& state)
{
    vMeasureChangedPeer(state, QStringLiteral("lftp"),
                        {QStringLiteral("-c"), QStringLiteral("set ftp:passive-mode off; set net:max-retries 1; set cmd:fail-exit yes; "
                                                              "open -u %1,%2 ftp://127.0.0.1:%3; mirror -R --only-newer . geaendert")
                                                   .arg(CFtpServerProcess::s_pszUser, CFtpServerProcess::s_pszPassword,
                                                        QString::number(clSite().pclServer->usPort()))},
                        "lftp failed");
}

// The files changed since the stamp, sent over one connection; fails unless exactly the changed page went.
void BM_StampCurlChanged(benchmark::State& state)
{
    const QString clStrScript = QStringLiteral(
        "set -e; files=$(find . -type f -newer \"$1\" -printf '%P,'); [ \"$files\" = \"$2,\" ]; "
        "curl -sS -P - --user \"$3\" -T \"{${files%,}}\" \"$4\"; touch \"$1\"");
    vMeasureChangedPeer(state, QStringLiteral("sh"),
                        {QStringLiteral("-c"), clStrScript, QStringLiteral("sh"), clSite().cStrStamp(), QString::fromLatin1(s_pszChanged),
                         QStringLiteral("%1:%2").arg(CFtpServerProcess::s_pszUser, CFtpServerProcess::s_pszPassword),
                         QStringLiteral("ftp://127.0.0.1:%1/geaendert/").arg(clSite().pclServer->usPort())},
                        "not exactly the changed file went");
}

// N documents with two action labels each, whose parameters choose 100
// resources, and the N pages of the output folder.
void vFillCollectProject(CDaoDatabase& clDatabase, CDaoWorkspace& clWorkspace, int iDocuments, const QString& clStrOutput)
{
    const QString clStrResources = CDB::pcGetKPH()->cStrGetResourceDirectory();
    clWorkspace.BeginTrans();
    clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination) VALUES (77, 'Firma', 'firma')"));
    for (int i = 1; i <= 100; ++i) {
        clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (ID, Name, Type, Source) VALUES (%1, 'Bild %2', 1, 'bild%2.gif')")
                               .arg(QString::number(5000 + i), QString::number(i)));
        vWrite(QDir(clStrResources).filePath(QStringLiteral("bild%1.gif").arg(i)), QByteArray(2000, 'g'));
    }
    for (int i = 1; i <= iDocuments; ++i) {
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (ID, Name, Source, PresentationId, TemplateId) VALUES (%1, 'Seite %2', 'seite%2.htm', 77, 1)")
                               .arg(QString::number(100000 + i), QString::number(i)));
        vWrite(QDir(clStrOutput).filePath(QStringLiteral("seite%1.htm").arg(i)), QByteArray(s_iPageSize, 'p'));
    }
    for (int i = 0; i < 2; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLE (Name, DocumentId, CodingId) SELECT 'Marke %1', ID, 1 FROM DOCUMENT WHERE PresentationId = 77").arg(i));
    clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, ResourceId, [Value]) SELECT ID, (ID MOD 100) + 5001, 'x' FROM VARIABLE WHERE DocumentId > 100000"));
    clWorkspace.CommitTrans();
}

// The collection of that presentation, in a project database of the run made once per N.
void vCollect(benchmark::State& state, int iDocuments)
{
    const QString clStrFolder = clSite().clDir.filePath(QStringLiteral("sammlung%1").arg(iDocuments));
    const QString clStrOutput = QDir(clStrFolder).filePath(QStringLiteral("ausgabe"));
    const QString clStrDatabase = QDir(clStrFolder).filePath(QStringLiteral("Kestrum.mdb"));
    const bool fMade = QFile::exists(clStrDatabase);
    QDir().mkpath(clStrOutput);
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrDatabase);
    CApplikationInterface clInterface;
    clInterface.m_pclPathHandler = CDB::pcGetKPH();
    // Bound before the rows exist, so that none of them waits to be generated.
    CDB::pcGetBOD()->vInit(&clDatabase, &clInterface);
    if (!fMade)
        vFillCollectProject(clDatabase, clWorkspace, iDocuments, clStrOutput);
    bool fRight = true;
    for (auto _ : state) {
        CPubFileList clCollection;
        CPresentationFileCollector(&clDatabase, &clInterface).vCollectPresentationFiles(77, QStringLiteral("Firma"), clStrOutput, clCollection);
        fRight = clCollection.iGetCount() == iDocuments + 100 && fRight;
    }
    CDB::pcGetBOD()->vInit(nullptr, nullptr);
    clDatabase.Close();
    if (!fRight)
        state.SkipWithError("the collection is not complete");
}

void BM_Collect1000(benchmark::State& state)
{
    vCollect(state, 1000);
}

void BM_Collect10000(benchmark::State& state)
{
    vCollect(state, 10000);
}

#define BORVANE_PUBLISH_BENCHMARK(function) \
    BENCHMARK(function)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(s_iRepetitions)

BORVANE_PUBLISH_BENCHMARK(BM_OursPublishAll);
BORVANE_PUBLISH_BENCHMARK(BM_CurlPublishAll);
BENCHMARK(BM_OursPublishAllSizeCheck)->Unit(benchmark::kMillisecond)->Iterations(1);
BORVANE_PUBLISH_BENCHMARK(BM_OursPublishChanged);
BORVANE_PUBLISH_BENCHMARK(BM_StampCurlChanged);
BORVANE_PUBLISH_BENCHMARK(BM_LftpMirrorChanged);
BORVANE_PUBLISH_BENCHMARK(BM_Collect1000);
BORVANE_PUBLISH_BENCHMARK(BM_Collect10000);

void vPrintRatio(const CRatioReporter& clReporter, const char* pszWhat, const char* pszOne, const char* pszOther, const char* pszTarget)
{
    BenchRuns::vPrintRatio(std::string(pszWhat) + " time", clReporter.clCompare(pszOne, pszOther), BenchRuns::ERatio::Time, pszOne, pszOther,
                           pszTarget);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    if (!BenchRuns::fToolsInstalled("publish", {{"curl", "curl"}, {"lftp", "lftp"}, {"pyftpdlib", "python3-pyftpdlib"}}))
        return 1;
    QTemporaryDir clRunFolder;
    BenchRuns::vPointRunFoldersInto(clRunFolder.path());
    BenchRuns::vInitializeInterleaved(argc, argv);
    std::printf("publish: %d files (every %dth of %d KB, the others %d KB) over FTP on loopback, active mode\n", s_iFiles, s_iLargeEvery,
                s_iLargeSize / 1024, s_iPageSize / 1024);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatio(clReporter, "publish 1,000 marked files, ours / curl -T {...}", "BM_OursPublishAll", "BM_CurlPublishAll", "(target <= 1.1)");
    BenchRuns::vPrintRatio("full publication with the size check / without", s_clSizeCheck, BenchRuns::ERatio::Time, "with SIZE", "without",
                           "");
    vPrintRatio(clReporter, "publish after one change, ours / stamp file + find -newer + curl -T", "BM_OursPublishChanged", "BM_StampCurlChanged",
                "(target <= 1.2)");
    vPrintRatio(clReporter, "publish after one change, ours / lftp mirror -R --only-newer", "BM_OursPublishChanged", "BM_LftpMirrorChanged", "");
    vPrintRatio(clReporter, "collection, 10,000 / 1,000 documents", "BM_Collect10000", "BM_Collect1000", "(target <= 12)");
    s_pclSite.reset();
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}

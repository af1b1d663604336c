// An online update of 1,000 files of 30 KB each (30 MB compressed) from
// pyftpdlib on loopback in active mode: the check (signed checksum list and
// update list), the download, the check of every file and the install into
// an installation that does not have them yet, with backups and the journal.
// The peer does the same work by hand in the same run: curl fetches the
// files and the lists over one connection, sha256sum -c checks them and
// gzip -d unpacks them. Prints the median ratio ours / peer.
#include "Platform/Internet/CFtpServerProcess.h"
#include "Controls/Shuttler/GzipTestData.h"
#include "bench/support/RequiredTools.h"
#include "bench/support/OffscreenRatioMain.h"
#include "bench/support/RunFolders.h"

#include "Platform/Internet/CFtpConnection.h"
#include "Exception/CPellmoorException.h"
#include "Platform/Internet/CInternetSession.h"
#include "Update/Core/CUpdateHooks.h"
#include "Update/Core/CUpdateInstaller.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

// This count goes into the update list and the curl configuration, and BM_Update compares the
// installed files against it, so the three stay in step when it changes.
constexpr int s_iFiles = 1000;
// The size has to stay a multiple of 4, because clSetup fills the data in 32-bit words: 30 * 1024
// = 30720 bytes are 7680 words.
constexpr int s_iFileSize = 30 * 1024;

// Hooks that only agree: the update library's conversion is not what is measured.
class CAgreeingHooks : public CUpdateHooks {
public:
    void vLoad() override {}
    void vFree() noexcept override {}
    int iCall(const char*, void*) override { return 1; }
};

// Members are destroyed in reverse order, so the server goes before the temporary folder it serves
// from is deleted.
struct SSetup {
    QTemporaryDir clDir;
    std::unique_ptr<CFtpServerProcess> pclServer;
    QString cStrPath(const QString& clStrName) const { return clDir.filePath(clStrName); }
};

// Creates missing parent folders first, so callers can name a file in a tree that does not exist
// yet. The file is closed on return, and later steps such as the signing tool and the server find
// its whole content.
void vWrite(const QString& clStrFile, const QByteArray& baData)
{
    QDir().mkpath(QFileInfo(clStrFile).absolutePath());
    QFile clFile(clStrFile);
    clFile.open(QIODevice::WriteOnly);
    clFile.write(baData);
}

// Builds the server's tree, the keys and the running server on the first call and hands out the
// same object afterwards. Both benchmarks call it ahead of their timing loop, so the preparation
// is never on the clock, and both work on the same packed files.
SSetup& clSetup()
{
    static std::unique_ptr<SSetup> s_pclSetup;
    if (s_pclSetup)
        return *s_pclSetup;
    s_pclSetup = std::make_unique<SSetup>();
    SSetup& clSetup = *s_pclSetup;
    BenchRuns::vPointRunFoldersInto(clSetup.cStrPath(QStringLiteral("lauf")));
    const QString clStrFolder = clSetup.cStrPath(QStringLiteral("server/Telluvo/upd1"));
    vWrite(clSetup.cStrPath(QStringLiteral("server/Telluvo/current_update.txt")), "upd1");
    QByteArray baList = "[UpdateInfo]\r\nVersion=1\r\nDateiAnzahl=" + QByteArray::number(s_iFiles) + "\r\nDatum=20261201120000\r\n";
    // The fixed seed gives the same bytes in every program run. Random data hardly compresses,
    // which keeps each packed file at about 30 KB and the whole download at about 30 MB.
    QRandomGenerator clRandom(49);
    for (int i = 0; i < s_iFiles; ++i) {
        QByteArray baData(s_iFileSize, '\0');
        clRandom.fillRange(reinterpret_cast<quint32*>(baData.data()), s_iFileSize / 4);
        const QByteArray baPacked = baGzip(baData);
        const QByteArray baName = "datei" + QByteArray::number(i) + ".bin";
        vWrite(clStrFolder + u'/' + QString::fromLatin1(baName) + QStringLiteral(".gz"), baPacked);
        // Name is the unpacked name, while the file on the server carries .gz as well: datei0.bin
        // is stored as datei0.bin.gz. Groesse is the size before packing, 30720, and ComprGroesse
        // the size of the .gz file. Pfad leads to the Hilfe folder, where BM_Update counts the
        // results.
        baList += "[FileInfo" + QByteArray::number(i) + "]\r\nPfad=..\\Hilfe\r\nName=" + baName
                  + "\r\nVersion=!unknown!\r\nDatum=20261130100000\r\nGroesse=" + QByteArray::number(baData.size())
                  + "\r\nComprGroesse=" + QByteArray::number(baPacked.size()) + "\r\n";
    }
    vWrite(clStrFolder + QStringLiteral("/_update.inf"), baList);
    const QString clStrKey = clSetup.cStrPath(QStringLiteral("schluessel"));
    // The key pair must exist before signing. The public half is later copied into each
    // installation; the private one lies outside the server's folder.
    QProcess::execute(QStringLiteral(UPDATE_SIGN_EXE), {QStringLiteral("keygen"), clStrKey, clSetup.cStrPath(QStringLiteral("UpdateKey.pub"))});
    // Signing comes after all packed files and _update.inf are written, since it works on the
    // finished folder. A file changed after this line would no longer match its checksum.
    QProcess::execute(QStringLiteral(UPDATE_SIGN_EXE), {QStringLiteral("sign"), clStrKey, clStrFolder});
    // Started last, on a complete tree. The port is passed as 0, so the benchmarks ask usPort()
    // for the one in use.
    clSetup.pclServer = std::make_unique<CFtpServerProcess>(clSetup.cStrPath(QStringLiteral("server")), 0,
                                                           CFtpServerProcess::ELogin::eAnonymous);
    return clSetup;
}

// An installation without the update's files: the key, an empty project database, the folders.
QString cStrFreshInstallation(int iRun)
{
    // The run number gives each run its own root, such as installation1, so no file of an earlier
    // run can be taken for an installed one.
    SSetup& clRun = clSetup();
    const QString clStrRoot = clRun.cStrPath(QStringLiteral("installation%1").arg(iRun));
    QDir().mkpath(clStrRoot + QStringLiteral("/Container"));
    QDir().mkpath(clStrRoot + QStringLiteral("/Hilfe"));
    QDir().mkpath(clStrRoot + QStringLiteral("/Temp"));
    QFile::copy(clRun.cStrPath(QStringLiteral("UpdateKey.pub")), clStrRoot + QStringLiteral("/Container/UpdateKey.pub"));
    sqlite3* pDatabase = nullptr;
    sqlite3_open(QFile::encodeName(clStrRoot + QStringLiteral("/Kestrum.mdb")).constData(), &pDatabase);
    // SQLite writes a new database file only when something is stored in it, so a table is created
    // to get a real file on disk.
    sqlite3_exec(pDatabase, "CREATE TABLE Probe (Name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(pDatabase);
    return clStrRoot;
}

// Times connecting, checking and installing; making and removing the installation happens while
// the clock is paused.
void BM_Update(benchmark::State& state)
{
    SSetup& clRun = clSetup();
    // Static because the benchmark library calls this function anew for each repetition, and a
    // local counter would reuse installation1 every time.
    static int s_iRun = 0;
    CInternetSession clSession(QStringLiteral("Telluvo! Online-Update"), EInternetAccess::eDirect);
    for (auto _ : state) {
        state.PauseTiming();
        const QString clStrRoot = cStrFreshInstallation(++s_iRun);
        state.ResumeTiming();
        CAgreeingHooks clHooks;
        CUpdateInstaller clInstaller(SUpdateLayout(clStrRoot), clHooks, nullptr);
        try {
            // The connection is opened on the clock, as curl's is in the peer. The final false
            // selects active mode.
            auto pclConnection = clSession.pclGetFtpConnection(QStringLiteral("127.0.0.1"), QString(), QString(), clRun.pclServer->usPort(), false);
            clInstaller.vCheck(*pclConnection, QStringLiteral("/Telluvo/"), 0);
            clInstaller.eRunUpdate(*pclConnection, clStrRoot + QStringLiteral("/Kestrum.mdb"), 0, QDateTime::currentDateTime());
        } catch (const CPellmoorException& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.cStrGetFullText()));
            // The loop must be left after SkipWithError. The folder of the failed run stays until
            // the temporary folder goes.
            state.SkipWithError("the update failed");
            break;
        }
        state.PauseTiming();
        // Counted before the folder is removed, and reported only after the clock runs again, so
        // that each pause has its resume.
        const bool fAll = QDir(clStrRoot + QStringLiteral("/Hilfe")).entryList(QDir::Files).size() == s_iFiles;
        QDir(clStrRoot).removeRecursively();
        state.ResumeTiming();
        if (!fAll) {
            state.SkipWithError("not every file was installed");
            break;
        }
    }
}

// Downloads, checks and unpacks the same files with command line tools. Only the two processes are
// timed, not writing the configuration or cleaning up.
void BM_CurlSha256sumGzip(benchmark::State& state)
{
    SSetup& clRun = clSetup();
    static int s_iRun = 0;
    const QByteArray baBase = "ftp://127.0.0.1:" + QByteArray::number(clRun.pclServer->usPort()) + "/Telluvo/upd1/";
    for (auto _ : state) {
        state.PauseTiming();
        const QString clStrTarget = clRun.cStrPath(QStringLiteral("peer%1").arg(++s_iRun));
        QDir().mkpath(clStrTarget);
        // Each url line is paired with the output line after it. One configuration for all 1003
        // downloads (three lists and 1000 files) lets a single curl process reuse its connection.
        QByteArray baConfig = "url = \"" + baBase + "_update.sha256\"\noutput = \"" + QFile::encodeName(clStrTarget) + "/_update.sha256\"\n";
        for (const char* pszList : {"_update.sha256.sig", "_update.inf"})
            baConfig += "url = \"" + baBase + pszList + "\"\noutput = \"" + QFile::encodeName(clStrTarget) + '/' + pszList + "\"\n";
        for (int i = 0; i < s_iFiles; ++i) {
            const QByteArray baName = "datei" + QByteArray::number(i) + ".bin.gz";
            baConfig += "url = \"" + baBase + baName + "\"\noutput = \"" + QFile::encodeName(clStrTarget) + '/' + baName + "\"\n";
        }
        // The configuration lies beside the target folder, as peer1.curl next to peer1, and
        // therefore needs its own removal below.
        vWrite(clStrTarget + QStringLiteral(".curl"), baConfig);
        state.ResumeTiming();
        // The shell starts only if curl returned 0. The second "sh" becomes $0 and the folder $1,
        // so the path needs no quoting of its own. The checksums are verified before gzip -d,
        // which replaces the .gz files by the unpacked ones.
        const bool fOk = QProcess::execute(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-P"), QStringLiteral("127.0.0.1"),
                                                                   QStringLiteral("-K"), clStrTarget + QStringLiteral(".curl")}) == 0
                         && QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cd \"$1\" && sha256sum -c --quiet _update.sha256 && gzip -d *.gz"),
                                                                    QStringLiteral("sh"), clStrTarget}) == 0;
        state.PauseTiming();
        QDir(clStrTarget).removeRecursively();
        QFile::remove(clStrTarget + QStringLiteral(".curl"));
        state.ResumeTiming();
        if (!fOk) {
            state.SkipWithError("the peer failed");
            break;
        }
    }
}

// One iteration is a whole update of 1000 files; the eight repetitions supply the values for the
// median. The function names are repeated as strings in main, so renaming one means changing both
// places.
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(8);
BENCHMARK(BM_CurlSha256sumGzip)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(8);

} // namespace

int main(int argc, char** argv)
{
    // Without one of the tools there is no peer to compare with, so the program ends with 1 before
    // any setup.
    if (!BenchRuns::fToolsInstalled("update", {{"curl", "curl"}, {"sha256sum", "coreutils"}, {"gzip", "gzip"}, {"pyftpdlib", "python3-pyftpdlib"}}))
        return 1;
    return iRunOffscreenRatioBenchmarks(argc, argv,
                                        "update: 1,000 files (30 MB compressed) from loopback FTP, against curl, sha256sum -c and gzip -d",
                                        {{"1,000 files, 30 MB", "BM_Update", "BM_CurlSha256sumGzip"}}, "Update / peer time", false,
                                        "<= 1.3");
}

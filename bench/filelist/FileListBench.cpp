// An installation of N small files in the nine program folders: one
// iteration collects its update list (with three exclusion wildcards) and
// compares it with the list of the installed files, which removes every
// entry. The time for 10,000 files against the time for 1,000 says whether
// the work grows with the count (10) or faster.
#include "BasicTools/CFileInfoList.h"

#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const char* const s_apszFolders[] = {"Container", "Hilfe", "SharedDll", "Applikationen/KnotenHandler", "Applikationen",
                                     "Applikationen/Manager", "Hilfe/BrowserFileListIcons", "Hilfe/image", "Temp"};

// One installation per file count, made once.
QString clStrInstallation(int iFiles)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> s_clRoots;
    std::unique_ptr<QTemporaryDir>& pclRoot = s_clRoots[iFiles];
    if (!pclRoot) {
        pclRoot = std::make_unique<QTemporaryDir>();
        for (const char* pszFolder : s_apszFolders)
            QDir(pclRoot->path()).mkpath(QLatin1String(pszFolder));
        const char* const apszExtensions[] = {".dll", ".htm", ".gif", ".so", ".js.gz", ".tmp"};
        for (int i = 0; i < iFiles; ++i) {
            QFile clFile(QStringLiteral("%1/%2/Datei%3%4")
                             .arg(pclRoot->path(), QLatin1String(s_apszFolders[i % 9]), QString::number(i),
                                  QLatin1String(apszExtensions[i % 6])));
            clFile.open(QIODevice::WriteOnly);
            clFile.write(QByteArray(100 + i % 50, 'x'));
        }
    }
    return pclRoot->path();
}

void BM_CollectAndCompare(benchmark::State& state)
{
    const QString clStrBase = clStrInstallation(static_cast<int>(state.range(0))) + QStringLiteral("/Container");
    const QStringList clExclusions = {QStringLiteral("*.TMP"), QStringLiteral("~*"), QStringLiteral("THUMBS.DB")};
    CFileInfoList clInstalled;
    clInstalled.vSetProgramFolders();
    clInstalled.vCollectFiles(clStrBase, &clExclusions);
    for (auto _ : state) {
        CFileInfoList clList;
        clList.vSetProgramFolders();
        clList.vCollectFiles(clStrBase, &clExclusions);
        clList.vCompareWith(clInstalled);
        if (clList.iGetCount() != 0)
            state.SkipWithError("the comparison left entries");
    }
    state.counters["files"] = static_cast<double>(clInstalled.iGetCount());
}

BENCHMARK(BM_CollectAndCompare)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace

int main(int argc, char** argv)
{
    BenchRuns::vInitializeInterleaved(argc, argv);
    std::printf("filelist: collecting and comparing the update list of 1,000 and of 10,000 files, runs interleaved\n");
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    BenchRuns::vPrintRatio("10,000 / 1,000 files time", clReporter.clCompare("BM_CollectAndCompare/10000", "BM_CollectAndCompare/1000"),
                           BenchRuns::ERatio::Time, "10,000", "1,000", "(target <= 12)");
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}

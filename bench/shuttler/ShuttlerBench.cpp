// One copier run over a folder of 2,000 files of 10 KB and over a folder of
// one file of 256 MiB (the list collected beforehand, the dialog and its
// worker on the offscreen platform), against cp -r copying the same folder.
// Each iteration copies into a fresh destination folder.
#include "BasicTools/CFileInfoList.h"
#include "Controls/Shuttler/CFileToShuttler.h"

#include "bench/support/OffscreenRatioMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QTemporaryDir& clRoot()
{
    static QTemporaryDir s_clRoot;
    return s_clRoot;
}

// The source folder of a workload, made once.
QString clStrSource(bool fLarge)
{
    const QString clStrFolder = clRoot().filePath(fLarge ? QStringLiteral("gross") : QStringLiteral("klein"));
    if (QDir(clStrFolder).exists())
        return clStrFolder;
    QDir().mkpath(clStrFolder);
    if (fLarge) {
        QFile clFile(clStrFolder + QStringLiteral("/Archiv.bin"));
        clFile.open(QIODevice::WriteOnly);
        const QByteArray baBlock(1024 * 1024, 'a');
        for (int i = 0; i < 256; ++i)
            clFile.write(baBlock);
    } else {
        const QByteArray baContent(10 * 1024, 'k');
        for (int i = 0; i < 2000; ++i) {
            QFile clFile(clStrFolder + QStringLiteral("/Datei%1.htm").arg(i));
            clFile.open(QIODevice::WriteOnly);
            clFile.write(baContent);
        }
    }
    return clStrFolder;
}

QString clStrFreshTarget()
{
    static int s_iRun = 0;
    const QString clStrTarget = clRoot().filePath(QStringLiteral("ziel%1").arg(++s_iRun));
    QDir().mkpath(clStrTarget);
    return clStrTarget;
}

void vRemove(const QString& clStrFolder)
{
    QDir(clStrFolder).removeRecursively();
}

void vRunShuttler(benchmark::State& state, bool fLarge)
{
    const QString clStrFrom = clStrSource(fLarge);
    CFileInfoList clList;
    clList.vSetFolders({QStringLiteral(".\\")});
    clList.vCollectFiles(clStrFrom);
    CFileToShuttler clCopier(&clList);
    clCopier.vSetSrcPath(clStrFrom, true);
    for (auto _ : state) {
        state.PauseTiming();
        const QString clStrTarget = clStrFreshTarget();
        clCopier.vSetDestPath(clStrTarget, true);
        state.ResumeTiming();
        if (!clCopier.fStartCopying(QStringLiteral("Übertrage Dateien"), nullptr, -1, -1))
            state.SkipWithError("the copy failed");
        state.PauseTiming();
        vRemove(clStrTarget);
        state.ResumeTiming();
    }
}

void vRunCp(benchmark::State& state, bool fLarge)
{
    const QString clStrFrom = clStrSource(fLarge);
    for (auto _ : state) {
        state.PauseTiming();
        const QString clStrTarget = clStrFreshTarget() + QStringLiteral("/kopie");
        state.ResumeTiming();
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), clStrFrom, clStrTarget}) != 0)
            state.SkipWithError("cp -r failed");
        state.PauseTiming();
        vRemove(clStrTarget);
        state.ResumeTiming();
    }
}

void BM_ShuttlerSmallFiles(benchmark::State& state) { vRunShuttler(state, false); }
void BM_CpSmallFiles(benchmark::State& state) { vRunCp(state, false); }
void BM_ShuttlerLargeFile(benchmark::State& state) { vRunShuttler(state, true); }
void BM_CpLargeFile(benchmark::State& state) { vRunCp(state, true); }

BENCHMARK(BM_ShuttlerSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CpSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShuttlerLargeFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CpLargeFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return iRunOffscreenRatioBenchmarks(argc, argv, "shuttler: 2,000 files of 10 KB and one file of 256 MiB, against cp -r",
                                        {
                                            {"2,000 files of 10 KB", "BM_ShuttlerSmallFiles", "BM_CpSmallFiles"},
                                            {"one file of 256 MiB", "BM_ShuttlerLargeFile", "BM_CpLargeFile"},
                                        },
                                        "Shuttler / cp -r time", false, "<= 2");
}

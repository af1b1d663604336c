// CSortStruktur, which orders the entries of the resource type window and
// the presentation trees, on 1,000 and 10,000 resource names (one in ten a
// duplicate in other case), in order and shuffled. The peer is
// std::stable_sort of the indexes by the case-folded names with the later
// duplicates dropped, which gives the same result. Prints the growth ratio
// from 1,000 to 10,000 names of each order and the ratio to the peer.
#include "BasicTools/CSortStruktur.h"

#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace {

QStringList clStrAryNames(int iCount, bool fShuffled)
{
    QStringList clStrAryResult;
    clStrAryResult.reserve(iCount);
    for (int i = 0; i < iCount; ++i) {
        const QString clStrName = QStringLiteral("Bild Übersicht %1").arg(i - i % 10 + (i % 10 == 9 ? 0 : i % 10), 6, 10, QLatin1Char('0'));
        clStrAryResult.append(i % 10 == 9 ? clStrName.toUpper() : clStrName);
    }
    if (fShuffled) {
        std::mt19937 clRandom(4711);
        std::shuffle(clStrAryResult.begin(), clStrAryResult.end(), clRandom);
    }
    return clStrAryResult;
}

QList<int> clPeerSort(const QStringList& clStrAryNames)
{
    QStringList clStrAryFolded;
    clStrAryFolded.reserve(clStrAryNames.size());
    for (const QString& clStrName : clStrAryNames)
        clStrAryFolded.append(clStrName.toCaseFolded());
    QList<int> aiOrder(clStrAryNames.size());
    for (qsizetype i = 0; i < aiOrder.size(); ++i)
        aiOrder[i] = int(i);
    std::stable_sort(aiOrder.begin(), aiOrder.end(),
                     [&](int iLeft, int iRight) { return clStrAryFolded[iLeft] < clStrAryFolded[iRight]; });
    aiOrder.erase(std::unique(aiOrder.begin(), aiOrder.end(),
                              [&](int iLeft, int iRight) { return clStrAryFolded[iLeft] == clStrAryFolded[iRight]; }),
                  aiOrder.end());
    return aiOrder;
}

void BM_SortStruktur(benchmark::State& clState)
{
    const QStringList clStrAryInput = clStrAryNames(int(clState.range(0)), clState.range(1) != 0);
    for (auto _ : clState) {
        CSortStruktur clSort;
        benchmark::DoNotOptimize(clSort.clSortStrings(&clStrAryInput));
    }
}

void BM_StableSortPeer(benchmark::State& clState)
{
    const QStringList clStrAryInput = clStrAryNames(int(clState.range(0)), clState.range(1) != 0);
    for (auto _ : clState)
        benchmark::DoNotOptimize(clPeerSort(clStrAryInput));
}

BENCHMARK(BM_SortStruktur)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond)->Repetitions(8);
BENCHMARK(BM_StableSortPeer)->ArgsProduct({{10000}, {0, 1}})->Unit(benchmark::kMicrosecond)->Repetitions(8);

std::string strRun(const char* pszName, int iCount, int iShuffled)
{
    return std::string(pszName) + '/' + std::to_string(iCount) + '/' + std::to_string(iShuffled);
}

} // namespace

int main(int argc, char** argv)
{
    // Both give the same order, or the comparison means nothing.
    for (const bool fShuffled : {false, true}) {
        const QStringList clStrAryInput = clStrAryNames(10000, fShuffled);
        CSortStruktur clSort;
        if (clSort.clSortStrings(&clStrAryInput) != clPeerSort(clStrAryInput)) {
            std::fprintf(stderr, "CSortStruktur and the peer disagree\n");
            return 1;
        }
    }
    BenchRuns::vInitializeInterleaved(argc, argv);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    for (const int iShuffled : {0, 1}) {
        const std::string strOrder = iShuffled ? "shuffled" : "in order";
        const std::string strLarge = strRun("BM_SortStruktur", 10000, iShuffled);
        BenchRuns::vPrintRatio("growth 1,000 -> 10,000 names, " + strOrder,
                               clReporter.clCompare(strLarge, strRun("BM_SortStruktur", 1000, iShuffled)), BenchRuns::ERatio::Time, "10,000",
                               "1,000", "(at most 12)");
        BenchRuns::vPrintRatio("CSortStruktur / std::stable_sort, 10,000 names " + strOrder,
                               clReporter.clCompare(strLarge, strRun("BM_StableSortPeer", 10000, iShuffled)), BenchRuns::ERatio::Time,
                               "CSortStruktur", "std::stable_sort", "");
    }
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}

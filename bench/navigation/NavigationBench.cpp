// The navigation tree filled with 1,000 and with 10,000 document entries,
// 100 under each presentation, inserted sorted by caption with their
// managers computed, as a node handler fills it, and drawn; then the
// selection moved through 100 entries by the arrow key, the managers told of
// every step (no delay). Prints the time ratio of 10,000 to 1,000 entries
// (linear growth gives 10) and the median time of one selection change
// (goal: under one frame, 16 ms), here and in the application with a
// manager shown.
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationManagerSide.h"

#include "bench/navigation/CBenchSettings.h"
#include "bench/navigation/KnotenHandlerPluginBench.h"
#include "bench/navigation/ManagerSelectionBench.h"
#include "bench/navigation/NavigationBenchTiming.h"
#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Managers that always let go and read the entry they are told of.
class CBenchManagers : public CNavigationManagerSide {
public:
    void vSetApplikationInterface(CApplikationInterface*) override {}
    bool fIsHideable(bool, CTreeViewEntry*) override { return true; }
    void vSelectEntry(CTreeViewEntry* pclEntry, int) override { m_lLast = pclEntry ? pclEntry->m_lRecordId : 0; }
    void vHideCurrent() override {}
    void vRemoveAll() override {}
    void vSendToActiveManagers() override {}
    long m_lLast = 0;
};

struct SBenchPane {
    CBenchSettings clSettings;
    CBenchManagers clManagers;
    std::unique_ptr<CKestromNav> pclPane;

    SBenchPane()
    {
        CNavigationPaneServices clServices;
        clServices.pclSettings = &clSettings;
        clServices.pclManagerSide = &clManagers;
        pclPane = std::make_unique<CKestromNav>(clServices);
        pclPane->resize(320, 800);
        pclPane->show();
        pclPane->vInitDialog();
        QApplication::processEvents();
    }

    CTrCtrlNavigation& clTree() { return pclPane->clGetTree(); }

    void vDrawNow() { clTree().viewport()->repaint(); }

    // Presentations of 100 documents each, the documents inserted sorted.
    void vFill(int iDocuments)
    {
        CTrCtrlNavigation& clTreeCtrl = clTree();
        const int iPresentations = (iDocuments + 99) / 100;
        int iId = 1;
        for (int p = 0; p < iPresentations; ++p) {
            HTREEITEM hPresentation = clTreeCtrl.hInsertItemType(
                nullptr, TVI_LAST, QStringLiteral("Präsentation %1").arg(p + 1), 0, 1, QString(), QString(),
                QStringLiteral("localhostP/p%1").arg(p + 1), 2, p + 1, nullptr, 2);
            for (int d = 0; d < 100 && iId <= iDocuments; ++d, ++iId)
                clTreeCtrl.hInsertItemType(hPresentation, TVI_SORT, QStringLiteral("Dokument %1").arg((iId * 7919) % 100003),
                                           0, 0, QStringLiteral("PresentationDocument.HTM"), QString(), QString(), 3,
                                           iId, nullptr, 3);
        }
        // The first presentation open, as a user works in it.
        clTreeCtrl.vExpandItem(clTreeCtrl.topLevelItem(0), true);
        QApplication::processEvents();
        vDrawNow();
    }
};

void BM_Fill(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto pclBench = std::make_unique<SBenchPane>();
        state.ResumeTiming();
        pclBench->vFill(static_cast<int>(state.range(0)));
        state.PauseTiming();
        pclBench.reset();
        state.ResumeTiming();
    }
}

BenchRuns::CSample& clSelectionTimes()
{
    static BenchRuns::CSample s_clTimes;
    return s_clTimes;
}

void BM_SelectionChange(benchmark::State& state)
{
    SBenchPane clBench;
    clBench.vFill(10000);
    CTrCtrlNavigation& clTree = clBench.clTree();
    clTree.setFocus();
    clTree.fSelectItem(clTree.topLevelItem(0)->child(0));
    QApplication::processEvents();
    for (auto _ : state)
        clSelectionTimes().vAdd(dTimedDownStep(clTree));
    if (clBench.clManagers.m_lLast == 0)
        state.SkipWithError("the managers never followed the selection");
}

BENCHMARK(BM_Fill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(8);
BENCHMARK(BM_SelectionChange)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vIsolateKnotenHandlerPluginFolders();
    QApplication clApp(argc, argv);
    BenchRuns::vInitializeInterleaved(argc, argv);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    BenchRuns::vPrintRatio("Fill 10000/1000 entries time", clReporter.clCompare("BM_Fill/10000", "BM_Fill/1000"), BenchRuns::ERatio::Time,
                           "10000", "1000", "(at most 12)");
    vPrintKnotenHandlerPluginRatios(clReporter);
    BenchRuns::vPrintMedian("selection change", clReporter.fMeasured("BM_SelectionChange") ? clSelectionTimes() : BenchRuns::CSample(),
                            "(goal: under 16 ms)");
    benchmark::ClearRegisteredBenchmarks();
    vRegisterManagerSelectionBench();
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintManagerSelectionMedian(clReporter);
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}

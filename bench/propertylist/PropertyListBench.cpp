// The property list in a window of 400 x 300 pixels: one full paint of a
// list of 100 and of 10,000 rows under ten category headers, and opening
// and closing a row's popup list of 50 and of 5,000 entries (filled, placed,
// drawn). Prints how the times grow with the rows and the entries; the goals
// are at most 2 for painting and at most 12 for the popup.
#include "UiTools/PropertyList/CIPCListBox.h"
#include "UiTools/PropertyList/CIPCListBoxDlg.h"
#include "UiTools/PropertyList/CPropertyList.h"

#include "bench/support/CRatioReporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// A window with a property list of the given rows, shown.
struct SBenchList {
    QWidget clWindow;
    CPropertyList* pclList = nullptr;
    CPropertyRow* pclFirst = nullptr;

    explicit SBenchList(int iRows)
    {
        auto* pclLayout = new QVBoxLayout(&clWindow);
        pclList = new CPropertyList(&clWindow);
        pclLayout->addWidget(pclList);
        clWindow.resize(400, 300);
        for (int i = 0; i < iRows; ++i) {
            CIPCValue clValue(QStringLiteral("Wert %1").arg(i));
            if (i % 3 == 0) {
                clValue.vSetReference(true);
                clValue.vSetDisplayText(QStringLiteral("Systemtext %1 (\"Inhalt\")").arg(i));
            }
            pclList->AddItem(std::make_unique<CPropertyRow>(QStringLiteral("Parameter %1").arg(i, 5, 10, QLatin1Char('0')),
                                                            QStringLiteral("Gruppe %1").arg(i % 10), QStringLiteral("Tipp"),
                                                            clValue, CInPlaceControl::IPC_BUTTON | CInPlaceControl::IPC_LIST | CInPlaceControl::IPC_EDIT,
                                                            i % 10, pclList));
        }
        pclList->vSort(false, true);
        clWindow.show();
        QApplication::processEvents();
        pclFirst = pclList->pGetRow(1);
    }
};

// The lists are made once per size and go before the application does.
std::map<int, std::unique_ptr<SBenchList>> s_mapBenchLists;

SBenchList& clBenchList(int iRows)
{
    auto& pcl = s_mapBenchLists[iRows];
    if (!pcl)
        pcl = std::make_unique<SBenchList>(iRows);
    return *pcl;
}

void vBenchPaint(benchmark::State& state, int iRows)
{
    SBenchList& cl = clBenchList(iRows);
    for (auto _ : state)
        cl.pclList->viewport()->repaint();
}

void vBenchPopup(benchmark::State& state, int iEntries)
{
    SBenchList& cl = clBenchList(10);
    CPropertyRow* pclRow = cl.pclFirst;
    pclRow->vClearList();
    for (int i = 0; i < iEntries; ++i)
        pclRow->clGetValueList().pAdd(CIPCValue(QStringLiteral("Eintrag %1").arg(i)));
    cl.pclList->fEditCell(1, 1);
    for (auto _ : state) {
        // Inside the popup's loop: it is drawn once, then Escape closes it.
        QTimer::singleShot(0, pclRow, [pclRow] {
            CIPCListBoxDlg* pclPopup = pclRow->pclGetListBoxDlg();
            pclPopup->repaint();
            QKeyEvent clEscape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(pclPopup->pclGetListBox(), &clEscape);
        });
        pclRow->OnEllipsis();
    }
}

void BM_PaintList100(benchmark::State& state) { vBenchPaint(state, 100); }
void BM_PaintList10000(benchmark::State& state) { vBenchPaint(state, 10000); }
void BM_OpenPopup50(benchmark::State& state) { vBenchPopup(state, 50); }
void BM_OpenPopup5000(benchmark::State& state) { vBenchPopup(state, 5000); }

// Medians of five runs each: the machine is shared.
BENCHMARK(BM_PaintList100)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintList10000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenPopup50)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenPopup5000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void vPrintRatio(const CRatioReporter& clReporter, const char* pszWhat, const char* pszLarge, const char* pszSmall,
                 double dGoal)
{
    const double dLarge = clReporter.dMedian(pszLarge);
    const double dSmall = clReporter.dMedian(pszSmall);
    if (dLarge > 0 && dSmall > 0)
        std::printf("ratio %s time: %.2f (goal at most %.0f)\n", pszWhat, dLarge / dSmall, dGoal);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication clApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatio(clReporter, "paint 10000/100 rows", "BM_PaintList10000", "BM_PaintList100", 2);
    vPrintRatio(clReporter, "popup 5000/50 entries", "BM_OpenPopup5000", "BM_OpenPopup50", 12);
    s_mapBenchLists.clear();
    benchmark::Shutdown();
    return 0;
}

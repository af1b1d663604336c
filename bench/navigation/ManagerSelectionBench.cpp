// A selection change with a manager shown, in the application itself: the
// application object bound as the container binds it, in an installation of
// its own with the node handlers Presentation and Archiv and the test
// manager (which a fresh project lists for documents), over a project of
// 1,000 documents; its navigation pane and manager pane side by side in a
// main window. The Down key moves the selection through 100 documents of an
// opened presentation with the key delay set to 0, so that the test manager
// is shown for each of them. The median time of one change has the goal of
// one frame, 16 ms.
#include "bench/navigation/ManagerSelectionBench.h"

#include "bench/navigation/NavigationBenchProject.h"
#include "bench/navigation/NavigationBenchTiming.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"
#include "Applikationen/Kestrum/Applikation/Module/KestrumModule.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/PopupManager/CManagerInfo.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int s_iManagerBenchDocuments = 1000;
// 200 documents under the first presentation's template: every step lands on a document.
constexpr int s_iManagerBenchPresentations = 5;
constexpr int s_iManagerBenchSteps = 100;

// The container as far as the application asks it while the selection
// moves: its menu (command 5, the one the application gave it) and its
// status bar (command 11).
class CManagerBenchContainer : public CContainerCommandInterface {
public:
    bool vCommand(CCoCommand* pclCoCommandIn) override
    {
        CVarDatumArray& clParameters = pclCoCommandIn->m_clVDAryAllPara;
        if (pclCoCommandIn->m_iCode == 5)
            clParameters.iAddPointer(m_pclMenu);
        else if (pclCoCommandIn->m_iCode == 11)
            clParameters.iAddPointer(static_cast<QObject*>(m_clMainWindow.statusBar()));
        return false;
    }

    QMainWindow m_clMainWindow;
    CMenu* m_pclMenu = nullptr;
};

// The installation: the node handlers and the test manager in their folders,
// and the project database where the application looks for it.
void vMakeManagerBenchInstallation(const QString& clStrRoot)
{
    for (const char* pszFolder : {"Container", "Applikationen/KnotenHandler", "Applikationen/Manager", "Hilfe", "Temp"})
        QDir().mkpath(clStrRoot + u'/' + QLatin1String(pszFolder));
    QFile::copy(QStringLiteral(PRESENTATION_PLUGIN_PATH), clStrRoot + QStringLiteral("/Applikationen/KnotenHandler/Presentation.so"));
    QFile::copy(QStringLiteral(ARCHIV_PLUGIN_PATH), clStrRoot + QStringLiteral("/Applikationen/KnotenHandler/Archiv.so"));
    QFile::copy(QStringLiteral(TEST_MANAGER_PLUGIN_PATH), clStrRoot + QStringLiteral("/Applikationen/Manager/TestManager.so"));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, CKestrumPathHandler().cStrGetDatabaseFile());
    vFillNavigationBenchProject(clDatabase, s_iManagerBenchDocuments, s_iManagerBenchPresentations);
    clDatabase.Close();
}

// The application bound to the container and its two panes shown, in the
// installation of the run; the previous installation root comes back after it.
struct SManagerBenchApplication {
    QTemporaryDir clFolder;
    QByteArray baPreviousRoot = qgetenv("BORVANE_INSTALL_ROOT");
    CScriptedInteraction clInteraction;
    CManagerBenchContainer clContainer;
    std::unique_ptr<CKestrumApp> pclApp;
    QWidget* pclManagerView = nullptr;
    QWidget* pclNavigationView = nullptr;

    SManagerBenchApplication()
    {
        qputenv("BORVANE_INSTALL_ROOT", QFile::encodeName(clFolder.path()));
        vMakeManagerBenchInstallation(clFolder.path());
        pclApp = std::make_unique<CKestrumApp>();
        if (!pclApp->fInitInstance())
            return;
        CApCommand clInit;
        clInit.m_iCode = 1;
        clInit.m_clVDAryAllPara.iAddPointer(static_cast<CContainerCommandInterface*>(&clContainer));
        clInit.m_clVDAryAllPara.iAddPointer(static_cast<QObject*>(&clContainer.m_clMainWindow));
        clInit.m_clVDAryAllPara.iAddBool(true);
        pclApp->vCommand(&clInit);
        CApCommand clMenu;
        clMenu.m_iCode = 4;
        pclApp->vCommand(&clMenu);
        if (clMenu.m_clVDAryAllPara.GetSize() > 0)
            clContainer.m_pclMenu = static_cast<CMenu*>(clMenu.m_clVDAryAllPara.GetAt(0)->pvGetPointer());
        // The managers follow every step of the arrow keys at once.
        pclApp->clGetSettings().vWriteDWord(RNI_TreeWaitTimeForKeySelect, 0);

        // As the container makes them: the manager pane first, then the navigation.
        auto* pclPanes = new QWidget(&clContainer.m_clMainWindow);
        auto* pclLayout = new QHBoxLayout(pclPanes);
        pclManagerView = pclApp->m_pclManagerViewClass(pclPanes);
        pclApp->m_pclManagerView = pclManagerView;
        pclNavigationView = pclApp->m_pclNavigationViewClass(pclPanes);
        pclApp->m_pclNavigationView = pclNavigationView;
        if (!pclManagerView || !pclNavigationView)
            return;
        pclLayout->addWidget(pclNavigationView);
        pclLayout->addWidget(pclManagerView, 1);
        clContainer.m_clMainWindow.setCentralWidget(pclPanes);
        clContainer.m_clMainWindow.resize(1200, 800);
        clContainer.m_clMainWindow.show();
        QApplication::processEvents();
    }

    ~SManagerBenchApplication()
    {
        delete pclManagerView;
        delete pclNavigationView;
        vExitKestrumModule();
        pclApp.reset();
        qputenv("BORVANE_INSTALL_ROOT", baPreviousRoot);
    }

    CKestromNav* pclNavigation() const { return pclApp ? pclApp->pclGetNavigation() : nullptr; }

    // The document the selection is on, when the test manager shows it.
    bool fManagerShowsSelection()
    {
        CTrCtrlNavigation& clTree = pclNavigation()->clGetTree();
        HTREEITEM hSelected = clTree.hGetSelectedItem();
        const CTreeViewEntry* pclEntry = hSelected ? clTree.pclFindEntry(hSelected) : nullptr;
        const CManagerInfo* pclShown = pclApp->clGetManagerContainer().pclGetCurrentManager();
        return pclEntry && pclEntry->m_lTableId == DBD_Document && pclShown && pclShown->m_pCWnd
            && pclShown->m_pCWnd->property("recordId").toLongLong() == pclEntry->m_lRecordId;
    }
};

BenchRuns::CSample& clManagerSelectionTimes()
{
    static BenchRuns::CSample s_clTimes;
    return s_clTimes;
}

void BM_ManagerSelectionChange(benchmark::State& state)
{
    SManagerBenchApplication clBench;
    CKestromNav* pclNavigation = clBench.pclNavigation();
    if (!pclNavigation) {
        state.SkipWithError("the application did not make its navigation");
        return;
    }
    CTrCtrlNavigation& clTree = pclNavigation->clGetTree();
    // The first presentation and its template open, the first document selected.
    HTREEITEM hPresentation = clTree.hFindChildItem(nullptr, DBD_Presentation, 1);
    if (!hPresentation) {
        state.SkipWithError("the presentations are not shown");
        return;
    }
    hPresentation->setExpanded(true);
    QApplication::processEvents();
    HTREEITEM hTemplate = hPresentation->child(0);
    hTemplate->setExpanded(true);
    QApplication::processEvents();
    clTree.setFocus();
    clTree.fSelectItem(hTemplate->child(0));
    QApplication::processEvents();
    bool fShownEachTime = clBench.fManagerShowsSelection();
    for (auto _ : state) {
        clManagerSelectionTimes().vAdd(dTimedDownStep(clTree));
        fShownEachTime = fShownEachTime && clBench.fManagerShowsSelection();
    }
    if (!fShownEachTime)
        state.SkipWithError("the test manager did not show every document the selection moved to");
}

} // namespace

void vRegisterManagerSelectionBench()
{
    benchmark::RegisterBenchmark("BM_ManagerSelectionChange", &BM_ManagerSelectionChange)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(s_iManagerBenchSteps);
}

void vPrintManagerSelectionMedian(const CRatioReporter& clReporter)
{
    BenchRuns::vPrintMedian("selection change with the test manager shown (application, " + std::to_string(s_iManagerBenchDocuments)
                                + " documents)",
                            clReporter.fMeasured("BM_ManagerSelectionChange") ? clManagerSelectionTimes() : BenchRuns::CSample(),
                            "(goal: under 16 ms)");
}

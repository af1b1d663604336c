// The node handlers Presentation and Archiv over projects of 1,000 and
// 10,000 documents in 100 presentations, with one resource for every ten
// documents in 10 resource groups: the navigation pane opening the project
// (both plug-ins loaded from the installation, their first levels filled),
// one renamed document of an opened presentation and one renamed resource of
// an opened group brought into the tree. Linear growth gives a ratio of 10;
// the first levels do not grow with the documents.
#include "bench/navigation/KnotenHandlerPluginBench.h"

#include "bench/navigation/CBenchSettings.h"
#include "bench/navigation/NavigationBenchProject.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "bench/support/RunFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// The same for both project sizes, so a presentation has 10 documents on average in the small
// project and 100 in the large one, while the tree's first level keeps its length.
constexpr int s_iPluginBenchPresentations = 100;

class CPluginBenchInterface : public CApplikationInterface {
public:
    // A change reported by the application's parts only joins the queue. The benches put their own
    // changes there too and then let the pane deliver them, which is the step they time.
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override
    {
        vQueueChange(eTableId, lRecordId, eKind);
    }
};

QTemporaryDir& clPluginBenchFolder()
{
    // Made on first use and removed with its contents when the program ends. The installation and
    // the project files both lie in it, so they last over all repetitions.
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// The installation of the run: its node-handler folder holds the plug-ins.
QString cStrPluginBenchInstallation()
{
    static QString s_clStrRoot;
    // The folders and copies are made once per process; later calls only return the path.
    if (!s_clStrRoot.isEmpty())
        return s_clStrRoot;
    s_clStrRoot = clPluginBenchFolder().filePath(QStringLiteral("Installation"));
    for (const char* pszFolder : {"Container", "Applikationen/KnotenHandler", "Applikationen/Manager", "Hilfe"})
        QDir().mkpath(s_clStrRoot + u'/' + QLatin1String(pszFolder));
    // The target folder must exist by now, as QFile::copy doesn't create it. The base names
    // Presentation and Archiv are the same as the FileName values that cStrPluginBenchProject
    // writes to MainKnotenHandler.
    QFile::copy(QStringLiteral(PRESENTATION_PLUGIN_PATH), s_clStrRoot + QStringLiteral("/Applikationen/KnotenHandler/Presentation.so"));
    QFile::copy(QStringLiteral(ARCHIV_PLUGIN_PATH), s_clStrRoot + QStringLiteral("/Applikationen/KnotenHandler/Archiv.so"));
    return s_clStrRoot;
}

// The project of N documents, one template and N / 10 resources, made once per N.
QString cStrPluginBenchProject(int iDocuments)
{
    static std::map<int, QString> s_clPaths;
    // A project is reused by every later repetition, including the names that earlier ones changed
    // in it.
    if (const auto it = s_clPaths.find(iDocuments); it != s_clPaths.end())
        return it->second;
    const QString clStrPath = clPluginBenchFolder().filePath(QStringLiteral("Navigation%1.mdb").arg(iDocuments));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrPath);
    // The node handlers' rows, as the application lists them in a fresh project.
    clDatabase.Execute(QStringLiteral("INSERT INTO MainKnotenHandler (FileName, Bezeichnung, Reihenfolge) VALUES ('Presentation', 'Präsentationen', 1)"));
    clDatabase.Execute(QStringLiteral("INSERT INTO MainKnotenHandler (FileName, Bezeichnung, Reihenfolge) VALUES ('Archiv', 'Archiv', 2)"));
    vFillNavigationBenchProject(clDatabase, iDocuments, s_iPluginBenchPresentations);
    clDatabase.Close();
    // Noted only after the project is filled and closed, so a path found in the map stands for a
    // finished file.
    s_clPaths[iDocuments] = clStrPath;
    return clStrPath;
}

// The application's parts around one pane over one project.
struct SPluginBenchProject {
    CBenchSettings clSettings;
    CPluginBenchInterface clInterface;
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase{&clWorkspace};
    CAllKnotenHandlerAndManagerHandling clTables;
    CAllPresentationsHandling clAll;
    CKestrumPathHandler clPaths;
    std::unique_ptr<CKestromNav> pclPane;

    explicit SPluginBenchProject(int iDocuments)
    {
        // Only the path counts: the Container folder exists in the run's installation, but no file
        // Pellmoor is put there.
        clPaths.vSetModulePath(cStrPluginBenchInstallation() + QStringLiteral("/Container/Pellmoor"));
        CProjectDatabase::vOpen(clDatabase, cStrPluginBenchProject(iDocuments));
        // Both table objects get the address of this struct's database, which was opened just
        // before, and report to the same interface as the pane.
        clTables.vInit(&clDatabase, &clInterface);
        clAll.vInit(&clDatabase, &clInterface);
    }
    ~SPluginBenchProject()
    {
        // The pane holds pointers to the database and the tables, so it has to go before the
        // database is closed.
        pclPane.reset();
        clDatabase.Close();
    }

    // Builds a new pane from the parts of this struct, which must outlive it. The database stays
    // open between calls, so a repeated call measures the pane and its plug-ins, not the opening
    // of the file.
    void vOpen()
    {
        CNavigationPaneServices clServices;
        clServices.pclApplikationInterface = &clInterface;
        clServices.pclDatabase = &clDatabase;
        clServices.pclTableAccess = &clTables;
        clServices.pclPresentations = &clAll;
        clServices.pclSettings = &clSettings;
        clServices.pclPathHandler = &clPaths;
        clServices.fSwitchT = true;
        pclPane = std::make_unique<CKestromNav>(clServices);
        pclPane->resize(320, 800);
        pclPane->show();
        pclPane->vInitDialog();
        // Handles the events that showing and filling the pane left waiting, so that their work
        // falls into the measured time.
        QApplication::processEvents();
    }
};

void BM_KnotenHandlerPluginsOpen(benchmark::State& state)
{
    SPluginBenchProject clProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The first level must have 101 entries at either size, 100 presentations and one archive;
        // any other number marks the benchmark as failed.
        clProject.vOpen();
        // The presentations and the archive.
        if (clProject.pclPane->clGetTree().topLevelItemCount() != s_iPluginBenchPresentations + 1)
            state.SkipWithError("the presentations and the archive are not shown");
        // Taking the pane down is not timed, and the next iteration starts without one.
        state.PauseTiming();
        clProject.pclPane.reset();
        state.ResumeTiming();
    }
}

void BM_PresentationPluginChange(benchmark::State& state)
{
    SPluginBenchProject clProject(static_cast<int>(state.range(0)));
    clProject.vOpen();
    CTrCtrlNavigation& clTree = clProject.pclPane->clGetTree();
    // The first presentation open with its template.
    HTREEITEM hPresentation = clTree.hFindChildItem(nullptr, DBD_Presentation, 1);
    // The document to be renamed hangs below this presentation's template, so both levels are
    // opened before the timing starts.
    hPresentation->setExpanded(true);
    hPresentation->child(0)->setExpanded(true);
    int iRename = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The counter gives every iteration a new name, so there is always a real change to show.
        // Even when the project still holds "Umbenannt 10" from the last repetition, the first
        // name now is "Umbenannt 1".
        clProject.clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET Name = 'Umbenannt %1' WHERE ID = 1").arg(++iRename));
        // The SQL statement goes past the application's own classes, so the change has to be
        // queued by hand, and after the update, so that the new name can be read on delivery.
        clProject.clInterface.vQueueChange(DBD_Document, 1, KoC_Modified);
        state.ResumeTiming();
        clProject.pclPane->vSendDeliverChanges();
    }
    // The tree must show the name of the last iteration, "Umbenannt 10" after ten; this proves
    // that the timed call really brought the change into the tree.
    if (clTree.hFindChildItem(nullptr, DBD_Document, 1)->text(0) != QStringLiteral("Umbenannt %1").arg(iRename))
        state.SkipWithError("the renamed document is not shown");
}

void BM_ArchivPluginChange(benchmark::State& state)
{
    SPluginBenchProject clProject(static_cast<int>(state.range(0)));
    clProject.vOpen();
    CTrCtrlNavigation& clTree = clProject.pclPane->clGetTree();
    // The first resource group open.
    HTREEITEM hGroup = clTree.hFindChildItem(nullptr, DBD_ResourceGroup, 1);
    hGroup->setExpanded(true);
    int iRename = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // As with the documents, a new name each time, written first and then queued; only the
        // delivery is timed.
        clProject.clDatabase.Execute(QStringLiteral("UPDATE RESOURCE SET Name = 'umbenannt%1.png' WHERE ID = 1").arg(++iRename));
        clProject.clInterface.vQueueChange(DBD_Resource, 1, KoC_Modified);
        state.ResumeTiming();
        clProject.pclPane->vSendDeliverChanges();
    }
    // Searched below the opened group only. hGroup was fetched before the loop, so the group's
    // item has to survive the deliveries.
    if (clTree.hFindChildItem(hGroup, DBD_Resource, 1)->text(0) != QStringLiteral("umbenannt%1.png").arg(iRename))
        state.SkipWithError("the renamed resource is not shown");
}

// Opening is repeated 3 times per repetition, a single change 10 times. The arguments become part
// of the names, as in "BM_KnotenHandlerPluginsOpen/1000", by which vPrintKnotenHandlerPluginRatios
// finds the results.
BENCHMARK(BM_KnotenHandlerPluginsOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(8);
BENCHMARK(BM_PresentationPluginChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(8);
BENCHMARK(BM_ArchivPluginChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(8);

} // namespace

void vPrintKnotenHandlerPluginRatios(const CRatioReporter& clReporter)
{
    const struct {
        const char* pszSmall;
        const char* pszLarge;
        const char* pszText;
    } aclRatios[] = {
        {"BM_KnotenHandlerPluginsOpen/1000", "BM_KnotenHandlerPluginsOpen/10000", "Presentation and Archiv plug-ins open project"},
        {"BM_PresentationPluginChange/1000", "BM_PresentationPluginChange/10000", "Presentation plug-in one document changed"},
        {"BM_ArchivPluginChange/1000", "BM_ArchivPluginChange/10000", "Archiv plug-in one resource changed"},
    };
    // The large project is given first, so the ratio is its time over the small one's: 50 ms
    // against 5 ms would print 10, still within the limit of 12.
    for (const auto& clRatio : aclRatios)
        BenchRuns::vPrintRatio(std::string(clRatio.pszText) + " 10000/1000 documents time", clReporter.clCompare(clRatio.pszLarge, clRatio.pszSmall),
                               BenchRuns::ERatio::Time, "10000", "1000", "(at most 12)");
}

void vIsolateKnotenHandlerPluginFolders()
{
    // Hands over the same folder that holds the installation and the projects, and creates it if
    // no bench has asked for it yet.
    BenchRuns::vPointRunFoldersInto(clPluginBenchFolder().path());
}

// The properties manager on a project with one resource group of N resources
// whose files lie in the resource folder, for N = 1000 and N = 10000:
// - the group list page's work: the group's record information and the
//   file list filled into the page's list control;
// - the decision whether N pending notifications (changes of resources of
//   another group) affect the shown group, each changed record looked up once.
// Prints both time ratios (10000 / 1000); linear growth gives 10, the goal
// is at most 12.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlFiles.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CShownEntryChange.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CVarDatum.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "UiTools/CListCtrlManager.h"

#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"
#include "bench/support/RunFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// The shown group is the first, the changed resources lie in the second.
constexpr long s_lShownGroup = 1;

QTemporaryDir& clBenchFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// The project with N resources in the shown group and N in another, made once per N.
QString cStrProject(int iResources)
{
    static std::map<int, QString> s_clPaths;
    if (const auto it = s_clPaths.find(iResources); it != s_clPaths.end())
        return it->second;
    const QString clStrPath = clBenchFolder().filePath(QStringLiteral("Projekt%1.mdb").arg(iResources));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrPath);
    clWorkspace.BeginTrans();
    clDatabase.Execute(QStringLiteral("DELETE FROM RESOURCEGROUP"));
    clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCEGROUP (ID, Name) VALUES (1, 'Gezeigt')"));
    clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCEGROUP (ID, Name) VALUES (2, 'Andere')"));
    const QDir clResources(CDB::pcGetKPH()->cStrGetResourceDirectory());
    clResources.mkpath(QStringLiteral("."));
    for (int iGroup = 1; iGroup <= 2; ++iGroup)
        for (int i = 0; i < iResources; ++i) {
            const QString clStrFile = QStringLiteral("r%1_%2_%3.gif").arg(iResources).arg(iGroup).arg(i);
            QFile clFile(clResources.filePath(clStrFile));
            if (clFile.open(QIODevice::WriteOnly))
                clFile.write(QByteArray(100 + i % 1000, 'x'));
            clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (Name, Source, Type, ResourceGroupId) VALUES ('Bild %1', '%2', %3, %4)")
                                   .arg(QString::number(i), clStrFile, QString::number(1 + i % 2), QString::number(iGroup)));
        }
    clWorkspace.CommitTrans();
    clDatabase.Close();
    s_clPaths[iResources] = clStrPath;
    return clStrPath;
}

struct CProject {
    explicit CProject(int iResources)
    {
        clDatabase.Open(cStrProject(iResources));
        clAll.vInit(&clDatabase, &clInterface);
    }
    ~CProject() { clDatabase.Close(); }
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase{&clWorkspace};
    CApplikationInterface clInterface;
    CAllPresentationsHandling clAll;
};

void BM_GroupListPage(benchmark::State& state)
{
    CProject clProject(static_cast<int>(state.range(0)));
    CListCtrlManager clList;
    clList.vSetSortable(true);
    clList.vSetAutoColumnWidth(true);
    CFillListCtrlFiles clFiller;
    for (auto _ : state) {
        std::unique_ptr<CDB> pclGroup = clProject.clAll.pclGetRecordById(DBD_ResourceGroup, s_lShownGroup, nullptr);
        CVarDatumArray clInfo;
        pclGroup->vGetRecordInfo(&clInfo);
        std::unique_ptr<CRecordListInfo> pclList(static_cast<CRecordListInfo*>(clInfo.GetAt(1)->pvGetPointer()));
        clFiller.vFillList(clList, pclList.get());
        if (clList.topLevelItemCount() != state.range(0))
            state.SkipWithError("the list does not show the group's resources");
    }
}

void BM_ShownEntryChanged(benchmark::State& state)
{
    const int iChanges = static_cast<int>(state.range(0));
    CProject clProject(iChanges);
    QList<long> alKinds, alTables, alIds;
    CDaoRecordset clOthers(&clProject.clDatabase);
    clOthers.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM RESOURCE WHERE ResourceGroupId = 2"));
    for (; !clOthers.IsEOF(); clOthers.MoveNext()) {
        alKinds.append(KoC_Modified);
        alTables.append(DBD_Resource);
        alIds.append(static_cast<long>(clOthers.GetFieldValue(0).dGetDouble()));
    }
    const CShownEntry clShown{DBD_ResourceGroup, s_lShownGroup, {}, {}, false};
    for (auto _ : state) {
        CShownEntryRecords clRecords(clProject.clAll);
        if (CShownEntryChange(clShown, clRecords).fIsShownEntryChanged({alKinds, alTables, alIds}))
            state.SkipWithError("a change of another group affected the shown one");
    }
}

BENCHMARK(BM_GroupListPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(8);
BENCHMARK(BM_ShownEntryChanged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(8);

void vPrintRatio(const CRatioReporter& clReporter, const char* pszName, const char* pszText)
{
    BenchRuns::vPrintRatio(std::string(pszText) + " 10000/1000 time",
                           clReporter.clCompare(std::string(pszName) + "/10000", std::string(pszName) + "/1000"), BenchRuns::ERatio::Time,
                           "10000", "1000", "(goal <= 12)");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchRuns::vPointRunFoldersInto(clBenchFolder().path());
    QApplication clApp(argc, argv);
    BenchRuns::vInitializeInterleaved(argc, argv);
    std::printf("properties: a resource group of N resources with files; N pending changes of another group's resources\n");
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatio(clReporter, "BM_GroupListPage", "group list page");
    vPrintRatio(clReporter, "BM_ShownEntryChanged", "shown entry changed");
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}

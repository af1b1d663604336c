// A presentation with N documents, 20 action labels per document and 10
// values per label, in a project database made for the run; measured for
// N = 100 and N = 1000: the deletion of the presentation with all its
// dependents (one transaction, every deletion reported to a queueing
// application interface) and the walk that lists what the deletion would
// remove. Prints the time ratio (1000 / 100) of each; linear growth gives
// about 10, the target is at most 12.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/support/CTestRecord.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int s_iLabelsPerDocument = 20;
constexpr int s_iValuesPerLabel = 10;

// Queues and merges the reports as the application does.
class CQueueingInterface : public CApplikationInterface {
public:
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override
    {
        vQueueChange(eTableId, lRecordId, eKind);
    }
};

const CTestRecordClasses& clClasses()
{
    static const CTestRecordClasses s_clClasses;
    return s_clClasses;
}

QTemporaryDir& clFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// The database of the tree with N documents, made once per N.
QString cStrTreeDatabase(int iDocuments)
{
    static std::map<int, QString> s_clPaths;
    auto it = s_clPaths.find(iDocuments);
    if (it != s_clPaths.end())
        return it->second;
    clClasses();
    const QString clStrPath = clFolder().filePath(QStringLiteral("Baum%1.mdb").arg(iDocuments));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrPath);
    clWorkspace.BeginTrans();
    clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name) VALUES ('Firma')"));
    clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name) VALUES ('Verein')"));
    for (int i = 0; i < iDocuments; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (Name, Source, PresentationId) VALUES ('Seite %1', 'seite%1.htm', 1)").arg(i));
    for (int i = 0; i < s_iLabelsPerDocument; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLE (Name, DocumentId) SELECT 'Marke %1', ID FROM DOCUMENT").arg(i));
    for (int i = 0; i < s_iValuesPerLabel; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, DocumentId, [Value]) SELECT ID, DocumentId, 'Wert %1' FROM VARIABLE").arg(i));
    clDatabase.Execute(QStringLiteral("INSERT INTO PRESOURCE (PresentationId, ResourceId) VALUES (1, 1)"));
    // A second presentation with a few documents that must stay.
    for (int i = 0; i < 5; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (Name, Source, PresentationId) VALUES ('Fremd %1', 'fremd%1.htm', 2)").arg(i));
    clWorkspace.CommitTrans();
    clDatabase.Close();
    s_clPaths[iDocuments] = clStrPath;
    return clStrPath;
}

std::unique_ptr<CDB> pclPresentation(CDaoDatabase& clDatabase, CApplikationInterface& clInterface)
{
    std::unique_ptr<CDB> pclPresentation = CDB::GetInstanceFromId(DBD_Presentation, &clDatabase, &clInterface);
    pclPresentation->vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE Name = 'Firma'"));
    return pclPresentation;
}

void BM_CascadedDeletion(benchmark::State& state)
{
    const int iDocuments = static_cast<int>(state.range(0));
    const QString clStrTree = cStrTreeDatabase(iDocuments);
    const QString clStrCopy = clFolder().filePath(QStringLiteral("Kopie.mdb"));
    const long lExpected = 1 + 1 + iDocuments * (1L + s_iLabelsPerDocument * (1L + s_iValuesPerLabel));
    bool fRight = true;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(clStrCopy);
        QFile::copy(clStrTree, clStrCopy);
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(clStrCopy);
        CQueueingInterface clInterface;
        state.ResumeTiming();

        pclPresentation(clDatabase, clInterface)->vDeleteWithDependents();

        state.PauseTiming();
        // Label values are not queued for the navigation.
        fRight = fRight && clInterface.m_clAryChangeId.size() == lExpected - iDocuments * s_iLabelsPerDocument * s_iValuesPerLabel;
        clDatabase.Close();
        state.ResumeTiming();
    }
    if (!fRight)
        state.SkipWithError("wrong number of deletions");
    state.SetItemsProcessed(state.iterations() * lExpected);
}

void BM_DependentWalk(benchmark::State& state)
{
    const int iDocuments = static_cast<int>(state.range(0));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(cStrTreeDatabase(iDocuments));
    CQueueingInterface clInterface;
    const long lExpected = 1 + iDocuments * (1L + s_iLabelsPerDocument * (1L + s_iValuesPerLabel)) + 1;
    qsizetype iLines = 0;
    for (auto _ : state) {
        QString clStrTree;
        pclPresentation(clDatabase, clInterface)->vGetDeleteRelatingObjects(clStrTree, 0);
        iLines = clStrTree.count(u'\n');
    }
    if (iLines != lExpected)
        state.SkipWithError("wrong number of lines");
    state.SetItemsProcessed(state.iterations() * lExpected);
}

BENCHMARK(BM_CascadedDeletion)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(8);
BENCHMARK(BM_DependentWalk)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(8);

void vPrintRatio(const CRatioReporter& clReporter, const char* pszWhat, const std::string& strName)
{
    BenchRuns::vPrintRatio(std::string(pszWhat) + " 1000/100 documents time", clReporter.clCompare(strName + "/1000", strName + "/100"),
                           BenchRuns::ERatio::Time, "1000", "100", "(target <= 12)");
}

} // namespace

int main(int argc, char** argv)
{
    BenchRuns::vInitializeInterleaved(argc, argv);
    std::printf("datamodel: one presentation, N documents, %d action labels each, %d values per label\n",
                s_iLabelsPerDocument, s_iValuesPerLabel);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatio(clReporter, "cascaded deletion", "BM_CascadedDeletion");
    vPrintRatio(clReporter, "dependent walk", "BM_DependentWalk");
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}

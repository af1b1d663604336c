// Loading an action label with a document parameter in the tag link
// manager, for projects of N = 1000 and N = 10000 documents with 5 named
// anchors each: the document choices are built and a document row fills
// its list from them and finds the stored value. Prints the time ratio
// (10000 / 1000); linear growth gives 10, the goal is at most 12.
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CDocumentRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/DocumentChoices.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "bench/support/CRatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr int s_iAnchorsPerDocument = 5;

QTemporaryDir& clBenchFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// The project of N documents in one presentation, each with its anchors; made once per N.
QString cStrProject(int iDocuments)
{
    static std::map<int, QString> s_clPaths;
    if (const auto it = s_clPaths.find(iDocuments); it != s_clPaths.end())
        return it->second;
    const QString clStrPath = clBenchFolder().filePath(QStringLiteral("Projekt%1.mdb").arg(iDocuments));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrPath);
    clWorkspace.BeginTrans();
    clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination) VALUES (1, 'Web', 'web')"));
    for (int i = 1; i <= iDocuments; ++i) {
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (ID, Name, Source, PresentationId) VALUES (%1, 'Seite %1', 's%1.htm', 1)").arg(i));
        for (int j = 0; j < s_iAnchorsPerDocument; ++j)
            clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLE (Name, DocumentId, CreatesNamedAnchor) VALUES ('Marke%1', %2, True)")
                                   .arg(j)
                                   .arg(i));
    }
    clWorkspace.CommitTrans();
    clDatabase.Close();
    s_clPaths[iDocuments] = clStrPath;
    return clStrPath;
}

void BM_LoadDocumentParameter(benchmark::State& state)
{
    const int iDocuments = static_cast<int>(state.range(0));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(cStrProject(iDocuments));
    CTagPropertyList clList;
    CIPCValueArray clChoices;
    for (auto _ : state) {
        vBuildDocumentChoices(&clDatabase, clChoices);
        SParameterRowArgs clArgs;
        clArgs.pclDatabase = &clDatabase;
        clArgs.clStrName = QStringLiteral("Ziel");
        clArgs.pclList = &clList;
        clArgs.clValue = CIPCValue(QStringLiteral("%1#Marke3").arg(iDocuments / 2));
        clArgs.clValue.vSetDisplayText(QString());
        clArgs.clValue.vSetReference(true);
        auto pclRow = std::make_unique<CDocumentRow>(clArgs);
        pclRow->vSetDocuments(&clChoices);
        CDocumentRow* pclAdded = pclRow.get();
        clList.AddItem(std::move(pclRow));
        if (pclAdded->fIsUnresolved() || clChoices.iGetSize() != iDocuments * (1 + s_iAnchorsPerDocument))
            state.SkipWithError("the stored anchor is not among the choices");
        clList.DeleteAllItems();
    }
    clDatabase.Close();
}

BENCHMARK(BM_LoadDocumentParameter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* pszName : {"BORVANE_INSTALL_ROOT", "BORVANE_REGISTRY_DIR", "HOME"}) {
        const QString clStrFolder = clBenchFolder().filePath(QLatin1String(pszName));
        QDir().mkpath(clStrFolder);
        qputenv(pszName, QFile::encodeName(clStrFolder));
    }
    QApplication clApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("taglinker: loading a label with a document parameter, N documents with %d anchors each\n", s_iAnchorsPerDocument);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    const double dSmall = clReporter.dRunTime("BM_LoadDocumentParameter/1000/iterations:3");
    const double dLarge = clReporter.dRunTime("BM_LoadDocumentParameter/10000/iterations:3");
    if (dSmall > 0 && dLarge > 0)
        std::printf("ratio document parameter load 10000/1000 time: %.2f (goal <= 12)\n", dLarge / dSmall);
    benchmark::Shutdown();
    return 0;
}

// The consistency check of a project of N documents in ten presentations on
// ten templates, each document with two action labels bound to its
// template's labels, one label parameter each pointing at one of 500
// resources, 100 actions with a parameter, and the presentations' resource
// links; measured for N = 1000 and N = 10000: both passes and the deletion
// step, as a simulation. Prints the time ratio (10000 / 1000); linear growth
// in the documents gives at most 10, the target is at most 12.
#include "Applikationen/Kestrum/Dbaudit/CDbauditCheck.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"
#include "bench/support/RunFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr int s_iPresentations = 10;
constexpr int s_iTemplates = 10;
constexpr int s_iLabelsPerDocument = 2;
constexpr int s_iResources = 500;
constexpr int s_iActions = 100;

QTemporaryDir& clBenchFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

void vExecute(CDaoDatabase& clDatabase, const QString& clStrSql)
{
    clDatabase.Execute(clStrSql);
}

// The project with N documents, made once per N; every reference in it is sound.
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
    vExecute(clDatabase, QStringLiteral("INSERT INTO DOCUMENTGROUP (Name) VALUES ('Seiten')"));
    vExecute(clDatabase, QStringLiteral("INSERT INTO TEMPLATEGROUP (Name) VALUES ('Vorlagen')"));
    vExecute(clDatabase, QStringLiteral("INSERT INTO CODINGGROUP (Name) VALUES ('Aktionen')"));
    vExecute(clDatabase, QStringLiteral("INSERT INTO RESOURCEGROUP (Name) VALUES ('Bilder')"));
    for (int i = 1; i <= s_iPresentations; ++i)
        vExecute(clDatabase, QStringLiteral("INSERT INTO PRESENTATION (Name, Destination, PublicationId) SELECT 'Auftritt %1', "
                                            "'auftritt%1', Min(ID) FROM PUBLICATION").arg(i));
    const QDir clTemplates(CDB::pcGetKPH()->cStrGetTemplateDirectory());
    clTemplates.mkpath(QStringLiteral("."));
    for (int i = 1; i <= s_iTemplates; ++i) {
        QFile clFile(clTemplates.filePath(QStringLiteral("vorlage%1.htm").arg(i)));
        if (clFile.open(QIODevice::WriteOnly))
            clFile.write("<html><body>Titel Fuss</body></html>");
        vExecute(clDatabase, QStringLiteral("INSERT INTO TEMPLATE (Name, Source, TemplateGroupId) SELECT 'Vorlage %1', 'vorlage%1.htm', "
                                            "Min(ID) FROM TEMPLATEGROUP").arg(i));
        for (const char* pszLabel : {"Titel", "Fuss"})
            vExecute(clDatabase, QStringLiteral("INSERT INTO TVARIABLE (Name, TemplateId) SELECT '%1', Max(ID) FROM TEMPLATE")
                                     .arg(QLatin1String(pszLabel)));
    }
    const QDir clResources(CDB::pcGetKPH()->cStrGetResourceDirectory());
    clResources.mkpath(QStringLiteral("."));
    for (int i = 1; i <= s_iResources; ++i) {
        QFile clFile(clResources.filePath(QStringLiteral("bild%1.gif").arg(i)));
        if (clFile.open(QIODevice::WriteOnly))
            clFile.write("GIF89a");
        vExecute(clDatabase, QStringLiteral("INSERT INTO RESOURCE (Name, Source, Type, ResourceGroupId) SELECT 'Bild %1', "
                                            "'bild%1.gif', 1, Min(ID) FROM RESOURCEGROUP").arg(i));
    }
    vExecute(clDatabase, QStringLiteral("INSERT INTO PRESOURCE (PresentationId, ResourceId) SELECT PRESENTATION.ID, RESOURCE.ID "
                                        "FROM PRESENTATION, RESOURCE WHERE RESOURCE.ID <= 20"));
    for (int i = 1; i <= s_iActions; ++i)
        vExecute(clDatabase, QStringLiteral("INSERT INTO CODING (Name, BodyFormat, ParameterMarker, LegalContext, Producer, Version, "
                                            "CodingGroupId) SELECT 'Aktion %1', '<img src=\"%%Bild%%\">', '%%', ' HTM HTML ', "
                                            "'Hersteller', #1/1/2020#, Min(ID) FROM CODINGGROUP").arg(i));
    vExecute(clDatabase, QStringLiteral("INSERT INTO CODINGPARAMETER (Name, Type, CodingId, [Group]) SELECT 'Bild', 5, ID, 'Allgemein' "
                                        "FROM CODING WHERE Name LIKE 'Aktion*'"));
    for (int i = 0; i < iDocuments; ++i)
        vExecute(clDatabase, QStringLiteral("INSERT INTO DOCUMENT (Name, Source, PresentationId, TemplateId, DocumentGroupId, Title, "
                                            "Extension) SELECT 'Seite %1', 'seite%1.htm', %2, %3, Min(ID), 'Titel %1', 'htm' FROM "
                                            "DOCUMENTGROUP")
                                 .arg(QString::number(i), QString::number(1 + i % s_iPresentations),
                                      QString::number(1 + i % s_iTemplates)));
    // Each document's labels on its template's labels, each with a resource parameter.
    vExecute(clDatabase, QStringLiteral("INSERT INTO VARIABLE (Name, DocumentId, TVariableId, CodingId) SELECT TVARIABLE.Name, "
                                        "DOCUMENT.ID, TVARIABLE.ID, 1 + (DOCUMENT.ID Mod %1) + 1 FROM DOCUMENT, TVARIABLE WHERE "
                                        "TVARIABLE.TemplateId = DOCUMENT.TemplateId").arg(s_iActions));
    vExecute(clDatabase, QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, DocumentId, CodingParameterId, ResourceId) SELECT "
                                        "VARIABLE.ID, VARIABLE.DocumentId, CODINGPARAMETER.ID, 1 + (VARIABLE.ID Mod %1) FROM VARIABLE, "
                                        "CODINGPARAMETER WHERE CODINGPARAMETER.CodingId = VARIABLE.CodingId").arg(s_iResources));
    clWorkspace.CommitTrans();
    clDatabase.Close();
    s_clPaths[iDocuments] = clStrPath;
    return clStrPath;
}

void BM_Dbaudit(benchmark::State& state)
{
    const int iDocuments = static_cast<int>(state.range(0));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(cStrProject(iDocuments));
    CApplikationInterface clInterface;
    qsizetype iFindings = 0;
    QString clStrProtocol;
    for (auto _ : state) {
        CTextOutEdit clProtocol;
        CDbauditCheck clCheck(&clDatabase, &clInterface, clProtocol);
        clCheck.DoDbaudit();
        iFindings = clCheck.clGetCollectedKeys().size() - 1;
        clStrProtocol = clProtocol.cStrGetProtocol();
    }
    if (iFindings > 0 || clStrProtocol.contains(QStringLiteral("ungültige Referenz")))
        state.SkipWithError(("the generated project is not sound: " + clStrProtocol.left(600).toStdString()).c_str());
    state.SetItemsProcessed(state.iterations() * iDocuments * (1 + 2 * s_iLabelsPerDocument));
    clDatabase.Close();
}

BENCHMARK(BM_Dbaudit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(8);

} // namespace

int main(int argc, char** argv)
{
    BenchRuns::vInitializeInterleaved(argc, argv);
    BenchRuns::vPointRunFoldersInto(clBenchFolder().path());
    std::printf("dbaudit: N documents in %d presentations on %d templates, %d labels each with a resource parameter, %d resources, "
                "%d actions\n",
                s_iPresentations, s_iTemplates, s_iLabelsPerDocument, s_iResources, s_iActions);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    BenchRuns::vPrintRatio("dbaudit 10000/1000 documents time", clReporter.clCompare("BM_Dbaudit/10000", "BM_Dbaudit/1000"),
                           BenchRuns::ERatio::Time, "10000", "1000", "(target <= 12)");
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}

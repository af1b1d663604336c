// A project of N documents in ten presentations, 2000 resources and 500
// actions with four parameters each, in a project database made for the run;
// measured for N = 1000 and N = 10000: the consistency check (test mode, so
// every run sees the same data) of the documents, the actions, their
// parameters and the resources. Prints the time ratio (10000 / 1000); linear
// growth in the documents gives at most 10, the target is at most 12.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "bench/support/CRatioReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int s_iPresentations = 10;
constexpr int s_iResources = 2000;
constexpr int s_iActions = 500;
constexpr int s_iParametersPerAction = 4;
constexpr En_DbDataType s_aeCheckedTables[] = {DBD_Document, DBD_Coding, DBD_CodingParameter, DBD_Resource};

QTemporaryDir& clRecordsFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// The project with N documents, made once per N.
QString cStrProject(int iDocuments)
{
    static std::map<int, QString> s_clPaths;
    if (const auto it = s_clPaths.find(iDocuments); it != s_clPaths.end())
        return it->second;
    const QString clStrPath = clRecordsFolder().filePath(QStringLiteral("Projekt%1.mdb").arg(iDocuments));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrPath);
    clWorkspace.BeginTrans();
    for (int i = 0; i < s_iPresentations; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination) VALUES ('Auftritt %1', 'auftritt%1')").arg(i));
    for (int i = 0; i < iDocuments; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (Name, Source, PresentationId, Title, Extension) VALUES ('Seite %1', "
                                          "'seite%1.htm', %2, 'Titel %1', 'htm')")
                               .arg(QString::number(i), QString::number(1 + i % s_iPresentations)));
    // The resources' files lie in the resource folder, as the check expects.
    const QDir clResources(CDB::pcGetKPH()->cStrGetResourceDirectory());
    clResources.mkpath(QStringLiteral("."));
    for (int i = 0; i < s_iResources; ++i) {
        const QString clStrFile = QStringLiteral("datei%1.txt").arg(i);
        QFile clFile(clResources.filePath(clStrFile));
        if (clFile.open(QIODevice::WriteOnly))
            clFile.write("Inhalt");
        clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (Name, Source, Type) VALUES ('Datei %1', '%2', 3)").arg(QString::number(i), clStrFile));
    }
    for (int i = 0; i < s_iActions; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, BodyFormat, ParameterMarker, LegalContext, Producer, Version) VALUES "
                                          "('Aktion %1', '<b>%%Titel%%</b> %%Text%% %%Zahl%% %%Farbe%%', '%%', ' HTM HTML ', 'Hersteller', "
                                          "#1/1/2020#)")
                               .arg(i));
    const char* apszParameters[s_iParametersPerAction][3] = {
        {"Titel", "1", "maxlen=50;case=0;multiline=0"},
        {"Text", "1", "maxlen=200;case=0;multiline=1"},
        {"Zahl", "2", "minvalue=0;maxvalue=10;percent=0"},
        {"Farbe", "3", ""}};
    for (const auto& apszParameter : apszParameters)
    {
        // Empty texts are stored as Null, as the record classes store them.
        const QString clStrProperties =
            *apszParameter[2] ? QStringLiteral("'%1'").arg(QLatin1String(apszParameter[2])) : QStringLiteral("Null");
        clDatabase.Execute(QStringLiteral("INSERT INTO CODINGPARAMETER (Name, Type, Properties, CodingId, [Group]) SELECT "
                                          "'%1', %2, %3, ID, 'Allgemein' FROM CODING WHERE Name LIKE 'Aktion*'")
                               .arg(QLatin1String(apszParameter[0]), QLatin1String(apszParameter[1]), clStrProperties));
    }
    clWorkspace.CommitTrans();
    clDatabase.Close();
    s_clPaths[iDocuments] = clStrPath;
    return clStrPath;
}

void BM_ConsistencyCheck(benchmark::State& state)
{
    const int iDocuments = static_cast<int>(state.range(0));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(cStrProject(iDocuments));
    CApplikationInterface clInterface;
    QString clStrFindings;
    for (auto _ : state) {
        for (const En_DbDataType eTableId : s_aeCheckedTables) {
            std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(eTableId, &clDatabase, &clInterface);
            if (!pclRecords)
                continue;
            CTextOutEdit clProtocol;
            QList<qint64> clSkip;
            if (!pclRecords->CheckTableConsistency(&clProtocol, &clSkip, true))
                clStrFindings = clProtocol.cStrGetProtocol().left(300);
        }
    }
    if (!clStrFindings.isEmpty())
        state.SkipWithError(("the generated project is not consistent: " + clStrFindings.toStdString()).c_str());
    state.SetItemsProcessed(state.iterations() * (iDocuments + s_iResources + s_iActions * (1 + s_iParametersPerAction)));
    clDatabase.Close();
}

BENCHMARK(BM_ConsistencyCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The run's folders: the installation, the registry and home lie in its temporary folder.
    for (const char* pszName : {"BORVANE_INSTALL_ROOT", "BORVANE_REGISTRY_DIR", "HOME"}) {
        const QString clStrFolder = clRecordsFolder().filePath(QLatin1String(pszName));
        QDir().mkpath(clStrFolder);
        qputenv(pszName, QFile::encodeName(clStrFolder));
    }
    std::printf("records: N documents in %d presentations, %d resources, %d actions with %d parameters each\n", s_iPresentations,
                s_iResources, s_iActions, s_iParametersPerAction);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    const double dSmall = clReporter.dRunTime("BM_ConsistencyCheck/1000/iterations:3");
    const double dLarge = clReporter.dRunTime("BM_ConsistencyCheck/10000/iterations:3");
    if (dSmall > 0 && dLarge > 0)
        std::printf("ratio consistency check 10000/1000 documents time: %.2f (target <= 12)\n", dLarge / dSmall);
    benchmark::Shutdown();
    return 0;
}

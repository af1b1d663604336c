// Object archives of a project with 10,000 records, 1,000 of them templates
// that carry a file of 10 KB each: the export of all of them into one archive
// against tar with gzip -9 over the same files; the import of that archive
// into an empty project of another installation (records, and files placed in
// its template folder) against tar unpacking its own archive; and, to show
// where the import's time goes, the reading of the table blocks alone (rows
// appended, files unpacked into their temporary folders). Prints the ratios.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CGZipFile.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "bench/support/CRatioReporter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr int s_iTemplates = 1000;
constexpr int s_iFileSize = 10 * 1024;
// With the templates, 10,000 records.
constexpr int s_iGroupsPerTable = 3000;

QTemporaryDir& clRoot()
{
    static QTemporaryDir s_clRoot;
    return s_clRoot;
}

CKestrumPathHandler& clInstallation(const QString& clStrName)
{
    static std::map<QString, CKestrumPathHandler> s_clPaths;
    auto it = s_clPaths.find(clStrName);
    if (it == s_clPaths.end()) {
        it = s_clPaths.try_emplace(clStrName).first;
        QDir().mkpath(clRoot().filePath(clStrName + QStringLiteral("/Container")));
        it->second.vSetModulePath(clRoot().filePath(clStrName + QStringLiteral("/Container/Pellmoor")));
    }
    return it->second;
}

// The installation exported from, and the one imported into.
CKestrumPathHandler& clPaths() { return clInstallation(QStringLiteral("Quelle")); }
CKestrumPathHandler& clTargetPaths() { return clInstallation(QStringLiteral("Ziel")); }

// Text of random words: it compresses about as well as real pages do not.
QByteArray baRandomText(std::mt19937& clRandom)
{
    QByteArray ba;
    ba.reserve(s_iFileSize);
    std::uniform_int_distribution<int> clLength(1, 9);
    std::uniform_int_distribution<int> clLetter(0, 25);
    while (ba.size() < s_iFileSize) {
        for (int i = clLength(clRandom); i > 0; --i)
            ba += static_cast<char>('a' + clLetter(clRandom));
        ba += clLetter(clRandom) < 2 ? '\n' : ' ';
    }
    ba.truncate(s_iFileSize);
    return ba;
}

struct CFixture {
    QString clStrProject;
    QString clStrEmptyProject;
    QString clStrTemplates;
};

const CFixture& clFixture()
{
    static const CFixture s_clFixture = [] {
        CFixture clFixture;
        clFixture.clStrTemplates = clPaths().cStrGetTemplateDirectory();
        QDir().mkpath(clFixture.clStrTemplates);
        std::mt19937 clRandom(4711);
        for (int i = 0; i < s_iTemplates; ++i) {
            QFile clFile(QDir(clFixture.clStrTemplates).filePath(QStringLiteral("vorlage%1.htm").arg(i)));
            clFile.open(QIODevice::WriteOnly);
            clFile.write(baRandomText(clRandom));
        }
        clFixture.clStrProject = clRoot().filePath(QStringLiteral("Projekt.mdb"));
        clFixture.clStrEmptyProject = clRoot().filePath(QStringLiteral("Leer.mdb"));
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        CProjectDatabase::vOpen(clDatabase, clFixture.clStrEmptyProject);
        clDatabase.Close();
        CProjectDatabase::vOpen(clDatabase, clFixture.clStrProject);
        clWorkspace.BeginTrans();
        for (int i = 0; i < s_iGroupsPerTable; ++i) {
            clDatabase.Execute(QStringLiteral("INSERT INTO TEMPLATEGROUP (Name, Description) VALUES ('Gruppe %1', 'Vorlagen der Gruppe %1')").arg(i));
            clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENTGROUP (Name, Description) VALUES ('Dokumente %1', 'Seiten der Gruppe %1')").arg(i));
            clDatabase.Execute(QStringLiteral("INSERT INTO SYSTEM (Name, [Value], Type) VALUES ('Konstante %1', 'Wert %1', 0)").arg(i));
        }
        for (int i = 0; i < s_iTemplates; ++i)
            clDatabase.Execute(QStringLiteral("INSERT INTO TEMPLATE (Name, Description, TemplateGroupId, Source, LastWrite) "
                                              "VALUES ('Vorlage %1', 'Seite %1', %2, 'vorlage%1.htm', 0)")
                                   .arg(QString::number(i), QString::number(i % s_iGroupsPerTable + 1)));
        clWorkspace.CommitTrans();
        clDatabase.Close();
        return clFixture;
    }();
    return s_clFixture;
}

class CBenchInterface : public CApplikationInterface {
public:
    explicit CBenchInterface(CKestrumPathHandler& clPaths) { m_pclPathHandler = &clPaths; }
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override
    {
        vQueueChange(eTableId, lRecordId, eKind);
    }
};

QString cStrArchivePath()
{
    return clRoot().filePath(QStringLiteral("Alles.qkm"));
}

QString cStrTarPath()
{
    return clRoot().filePath(QStringLiteral("Vorlagen.tar.gz"));
}

// Exports every record of the fixture's four tables into one archive.
void vExportAll()
{
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(clFixture().clStrProject);
    CBenchInterface clInterface(clPaths());
    CMixedRecordList clList;
    std::unique_ptr<CDB> pclFirst;
    for (const En_DbDataType eTable : {DBD_Template, DBD_TemplateGroup, DBD_DocumentGroup, DBD_System}) {
        std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(eTable, &clDatabase, &clInterface);
        pclRecords->Open(dbOpenSnapshot);
        clList.vAddDBObjects(pclRecords.get());
        if (!pclFirst)
            pclFirst = std::move(pclRecords);
        else
            CDB::CloseAndDeleteDBObject(pclRecords);
    }
    pclFirst->vExport(cStrArchivePath(), &clList);
    CDB::CloseAndDeleteDBObject(pclFirst);
    clDatabase.Close();
}

bool fRun(const QString& clStrProgram, const QStringList& clStrArguments)
{
    QProcess clProcess;
    clProcess.start(clStrProgram, clStrArguments);
    return clProcess.waitForFinished(-1) && clProcess.exitStatus() == QProcess::NormalExit && clProcess.exitCode() == 0;
}

bool fTarExport()
{
    return fRun(QStringLiteral("tar"), {QStringLiteral("-I"), QStringLiteral("gzip -9"), QStringLiteral("-cf"), cStrTarPath(),
                                        QStringLiteral("-C"), clFixture().clStrTemplates, QStringLiteral(".")});
}

void BM_Export(benchmark::State& state)
{
    clFixture();
    for (auto _ : state)
        vExportAll();
    state.counters["archive_bytes"] = static_cast<double>(QFileInfo(cStrArchivePath()).size());
}

void BM_TarExport(benchmark::State& state)
{
    clFixture();
    bool fRight = true;
    for (auto _ : state)
        fRight = fTarExport() && fRight;
    if (!fRight)
        state.SkipWithError("tar failed");
    state.counters["archive_bytes"] = static_cast<double>(QFileInfo(cStrTarPath()).size());
}

long lCountRecords(CDaoDatabase& clDatabase)
{
    long lRecords = 0;
    for (const char* pszTable : {"TEMPLATE", "TEMPLATEGROUP", "DOCUMENTGROUP", "SYSTEM"}) {
        CDaoRecordset clCount(&clDatabase);
        clCount.Open(dbOpenSnapshot, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(pszTable)));
        lRecords += static_cast<long>(clCount.GetFieldValue(0).dGetDouble());
    }
    return lRecords;
}

// A fresh copy of the empty project, and an empty template folder beside it.
QString cStrFreshTarget()
{
    const QString clStrCopy = clRoot().filePath(QStringLiteral("Ziel.mdb"));
    QFile::remove(clStrCopy);
    QFile::copy(clFixture().clStrEmptyProject, clStrCopy);
    QDir(clTargetPaths().cStrGetTemplateDirectory()).removeRecursively();
    return clStrCopy;
}

// Reads the archive into a fresh copy of the empty project in one transaction:
// every table block, every file unpacked into its temporary folder.
long lLoadAll(const QString& clStrProject)
{
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(clStrProject);
    CBenchInterface clInterface(clTargetPaths());
    {
        CGZipFile clFile(cStrArchivePath(), CFile::modeRead);
        CQKArchive clArchive(&clFile, true);
        clWorkspace.BeginTrans();
        while (const std::uint16_t wTableId = clArchive.wReadNextTableId()) {
            std::unique_ptr<CDB> pclRecords =
                CDB::GetInstanceFromId(static_cast<En_DbDataType>(wTableId), &clDatabase, &clInterface);
            pclRecords->vLoadRecords(clArchive);
            clArchive.vAddTableRecords(std::move(pclRecords));
        }
        clWorkspace.CommitTrans();
        clArchive.clGetArchive().Close();
    }
    const long lRecords = lCountRecords(clDatabase);
    clDatabase.Close();
    return lRecords;
}

void BM_Load(benchmark::State& state)
{
    clFixture();
    if (!QFileInfo::exists(cStrArchivePath()))
        vExportAll();
    long lRecords = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString clStrTarget = cStrFreshTarget();
        state.ResumeTiming();
        lRecords = lLoadAll(clStrTarget);
    }
    if (lRecords < s_iTemplates + 3L * s_iGroupsPerTable)
        state.SkipWithError("records missing");
}

// The import as the user starts it, without the report and the rebuild of
// what depends on the new objects.
void BM_Import(benchmark::State& state)
{
    clFixture();
    if (!QFileInfo::exists(cStrArchivePath()))
        vExportAll();
    long lRecords = 0;
    qsizetype iFiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString clStrTarget = cStrFreshTarget();
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(clStrTarget);
        CBenchInterface clInterface(clTargetPaths());
        std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_TemplateGroup, &clDatabase, &clInterface);
        state.ResumeTiming();

        pclAny->vImport(cStrArchivePath(), true);

        state.PauseTiming();
        pclAny.reset();
        lRecords = lCountRecords(clDatabase);
        iFiles = QDir(clTargetPaths().cStrGetTemplateDirectory()).entryList(QDir::Files).size();
        clDatabase.Close();
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        state.ResumeTiming();
    }
    if (lRecords < s_iTemplates + 3L * s_iGroupsPerTable || iFiles != s_iTemplates)
        state.SkipWithError("records or files missing");
}

void BM_TarUnpack(benchmark::State& state)
{
    clFixture();
    if (!QFileInfo::exists(cStrTarPath()))
        fTarExport();
    bool fRight = true;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(clRoot().filePath(QStringLiteral("Entpackt"))).removeRecursively();
        QDir().mkpath(clRoot().filePath(QStringLiteral("Entpackt")));
        state.ResumeTiming();
        fRight = fRun(QStringLiteral("tar"), {QStringLiteral("-xzf"), cStrTarPath(), QStringLiteral("-C"),
                                              clRoot().filePath(QStringLiteral("Entpackt"))}) && fRight;
    }
    if (!fRight)
        state.SkipWithError("tar failed");
}

constexpr int s_iRepetitions = 5;

BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(s_iRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_TarExport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(s_iRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(s_iRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(s_iRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_TarUnpack)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(s_iRepetitions)->ReportAggregatesOnly(true);

// A target of 0: the line only informs.
void vPrintRatio(const CRatioReporter& clReporter, const char* pszWhat, const char* pszOurs, const char* pszPeer, double dTarget)
{
    const double dOurs = clReporter.dMedian(pszOurs);
    const double dPeer = clReporter.dMedian(pszPeer);
    if (dOurs <= 0 || dPeer <= 0)
        return;
    std::printf("ratio %s time (median): %.2f", pszWhat, dOurs / dPeer);
    if (dTarget > 0)
        std::printf(" (target <= %.1f)", dTarget);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("archive: %d templates with a file of %d bytes each, %d records in all\n", s_iTemplates, s_iFileSize,
                s_iTemplates + 3 * s_iGroupsPerTable);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatio(clReporter, "export / tar -I 'gzip -9' -cf", "BM_Export", "BM_TarExport", 1.2);
    vPrintRatio(clReporter, "import / tar -xzf", "BM_Import", "BM_TarUnpack", 2.0);
    vPrintRatio(clReporter, "reading the table blocks / tar -xzf", "BM_Load", "BM_TarUnpack", 0);
    benchmark::Shutdown();
    return 0;
}

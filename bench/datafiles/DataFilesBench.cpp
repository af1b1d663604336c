// A data view of 10 columns over a SQLite table of 100,000 rows: one
// generation run of its SDB files and JavaScript libraries (reading the rows
// with the sqlite3 C API, writing through a file workspace and committing),
// against sqlite3 -json exporting the same query to a file. A generation
// publishes at most 64,000 records, so the query of both takes 64,000.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CDataFileGeneration.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"

#include "bench/support/CRatioReporter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int s_iRows = 100000;
constexpr int s_iColumns = 10;
const char* const s_pszQuery =
    "SELECT Nr, Name, Ort, Preis, Menge, Datum, Notiz, Gruppe, Code, Aktiv FROM Artikel ORDER BY Nr LIMIT 64000";

QTemporaryDir& clRoot()
{
    static QTemporaryDir s_clRoot;
    return s_clRoot;
}

QString cStrDatabase() { return clRoot().filePath(QStringLiteral("Daten.db")); }

// German text, numbers, dates, NULLs; columns with few and with many distinct values.
bool fMakeDatabase()
{
    if (QFileInfo::exists(cStrDatabase()))
        return true;
    sqlite3* pclDb = nullptr;
    if (sqlite3_open(QFile::encodeName(cStrDatabase()).constData(), &pclDb) != SQLITE_OK)
        return false;
    sqlite3_exec(pclDb,
                 "CREATE TABLE Artikel (Nr INTEGER PRIMARY KEY, Name TEXT, Ort TEXT, Preis REAL, Menge INTEGER, "
                 "Datum TEXT, Notiz TEXT, Gruppe TEXT, Code TEXT, Aktiv INTEGER);BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* pclInsert = nullptr;
    sqlite3_prepare_v2(pclDb, "INSERT INTO Artikel VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &pclInsert, nullptr);
    const char* const apszCities[] = {"München", "Köln", "Düsseldorf", "Nürnberg", "Lübeck", "Görlitz"};
    const char* const apszGroups[] = {"Bürobedarf", "Möbel", "Getränke", "Süßwaren"};
    for (int i = 0; i < s_iRows; ++i) {
        const QByteArray baName = "Artikel Größe " + QByteArray::number(i * 7919 % 100003);
        const QByteArray baDate = QString::asprintf("%04d-%02d-%02d", 2000 + i % 25, 1 + i % 12, 1 + i % 28).toLatin1();
        const QByteArray baNote = i % 5 == 0 ? QByteArray() : "Hinweis \"" + QByteArray::number(i % 977) + "\" für Kunden";
        const QByteArray baCode = QByteArray::number(i * 2654435761u, 16);
        sqlite3_bind_int(pclInsert, 1, i);
        sqlite3_bind_text(pclInsert, 2, baName.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(pclInsert, 3, apszCities[i % 6], -1, SQLITE_STATIC);
        sqlite3_bind_double(pclInsert, 4, (i % 10000) / 100.0);
        sqlite3_bind_int(pclInsert, 5, i % 250);
        sqlite3_bind_text(pclInsert, 6, baDate.constData(), -1, SQLITE_TRANSIENT);
        if (baNote.isEmpty())
            sqlite3_bind_null(pclInsert, 7);
        else
            sqlite3_bind_text(pclInsert, 7, baNote.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(pclInsert, 8, apszGroups[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_text(pclInsert, 9, baCode.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(pclInsert, 10, i % 2);
        sqlite3_step(pclInsert);
        sqlite3_reset(pclInsert);
    }
    sqlite3_finalize(pclInsert);
    const bool fDone = sqlite3_exec(pclDb, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(pclDb);
    return fDone;
}

// The query's rows as texts, one row at a time; NULL is an empty text.
class CSqliteRows : public IDataFileRows {
public:
    explicit CSqliteRows(sqlite3* pclDb) { sqlite3_prepare_v2(pclDb, s_pszQuery, -1, &m_pclQuery, nullptr); }
    ~CSqliteRows() override { sqlite3_finalize(m_pclQuery); }
    CSqliteRows(const CSqliteRows&) = delete;
    CSqliteRows& operator=(const CSqliteRows&) = delete;

    bool fReadRow(QStringList& clStrAryTexts) override
    {
        if (sqlite3_step(m_pclQuery) != SQLITE_ROW)
            return false;
        clStrAryTexts.resize(s_iColumns);
        for (int i = 0; i < s_iColumns; ++i) {
            const auto* pcText = reinterpret_cast<const char*>(sqlite3_column_text(m_pclQuery, i));
            clStrAryTexts[i] = pcText ? QString::fromUtf8(pcText, sqlite3_column_bytes(m_pclQuery, i)) : QString();
        }
        return true;
    }

private:
    sqlite3_stmt* m_pclQuery = nullptr;
};

QList<SDataFileBinding> clBindings()
{
    const char* const apszNames[] = {"Nr", "Name", "Ort", "Preis", "Menge", "Datum", "Notiz", "Gruppe", "Code", "Aktiv"};
    const int aiTypes[] = {2, 1, 1, 3, 2, 1, 6, 1, 1, 2};
    QList<SDataFileBinding> clAry;
    for (int i = 0; i < s_iColumns; ++i)
        clAry.append({100 + i, i + 1, aiTypes[i], QString::fromUtf8(apszNames[i]), 64});
    return clAry;
}

QString cStrFreshFolder(const char* pszName)
{
    QDir clFolder(clRoot().filePath(QLatin1String(pszName)));
    clFolder.removeRecursively();
    QDir().mkpath(clFolder.path());
    return clFolder.path();
}

void BM_Generate(benchmark::State& state)
{
    if (!fMakeDatabase()) {
        state.SkipWithError("no database");
        return;
    }
    const QList<SDataFileBinding> clAryBindings = clBindings();
    qsizetype iFiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString clStrSdb = cStrFreshFolder("Sdb");
        state.ResumeTiming();
        sqlite3* pclDb = nullptr;
        sqlite3_open_v2(QFile::encodeName(cStrDatabase()).constData(), &pclDb, SQLITE_OPEN_READONLY, nullptr);
        {
            CSqliteRows clRows(pclDb);
            CFileWorkspace clWorkspace(clRoot().filePath(QStringLiteral("Temp")));
            CDataFileGeneration(7, clStrSdb)
                .vGenerateDataFiles(clAryBindings, clRows, CDataFileGeneration::s_wMaxRecords, true, true, clWorkspace);
        }
        sqlite3_close(pclDb);
        state.PauseTiming();
        iFiles = QDir(clStrSdb).entryList(QDir::Files).size();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(iFiles);
}

void BM_Sqlite3Json(benchmark::State& state)
{
    if (!fMakeDatabase()) {
        state.SkipWithError("no database");
        return;
    }
    bool fRight = true;
    for (auto _ : state) {
        state.PauseTiming();
        const QString clStrOut = cStrFreshFolder("Json") + QStringLiteral("/Artikel.json");
        state.ResumeTiming();
        QProcess clProcess;
        clProcess.setStandardOutputFile(clStrOut);
        clProcess.start(QStringLiteral("sqlite3"),
                        {QStringLiteral("-json"), QStringLiteral("-readonly"), cStrDatabase(), QString::fromLatin1(s_pszQuery)});
        fRight = clProcess.waitForFinished(-1) && clProcess.exitCode() == 0 && fRight;
    }
    if (!fRight)
        state.SkipWithError("sqlite3 failed");
}

constexpr int s_iRepetitions = 5;

BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(s_iRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Sqlite3Json)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(s_iRepetitions)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("datafiles: %d rows x %d columns in SQLite, 64,000 published as SDB files and JavaScript libraries\n",
                s_iRows, s_iColumns);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    const double dOurs = clReporter.dMedian("BM_Generate");
    const double dPeer = clReporter.dMedian("BM_Sqlite3Json");
    if (dOurs > 0 && dPeer > 0)
        std::printf("ratio generation / sqlite3 -json time (median): %.2f (target <= 1.0)\n", dOurs / dPeer);
    return 0;
}

// Inserts 100,000 rows in one transaction, walks a dynaset over them reading
// five fields, walks one over a long list of ids, and runs FindFirst/FindNext
// over a criteria: through the record-set layer as record classes use it, and
// in the same run through the raw SQLite C API on a table of the same
// definition, opened with the layer's settings and with its statements
// prepared once. The two run in turns; prints the median time ratio
// (layer / raw) of each pair; the layer's target is at most 1.5. Each run
// checks its work: the rows it inserted, walked or found; a run that did
// other work is not measured, and the benchmark then exits with 1.
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/DaoSqlFunctions.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "bench/support/AlternatingRuns.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int s_iRows = 100000;
constexpr int s_iListedIds = 5000;
const QString s_clStrCriteria = QStringLiteral("Punkte = 7");

// WHERE ID IN (…) over every 20th row, listed out of order as the data model
// gathers them.
const QString& cStrIdListSql()
{
    static const QString s_clStrSql = [] {
        QStringList clIds;
        for (int i = 0; i < s_iListedIds; ++i)
            clIds << QString::number((i * 7919 % s_iListedIds) * (s_iRows / s_iListedIds) + 7);
        return QStringLiteral("SELECT * FROM BENCH WHERE ID IN (%1)").arg(clIds.join(QLatin1Char(',')));
    }();
    return s_clStrSql;
}

// The values of the rows, made once so that neither side pays for them.
struct Rows {
    std::vector<QString> clNames;
    std::vector<QString> clOrte;
    std::vector<long> clPunkte;
    std::vector<double> clBetrag;
    std::vector<double> clSeit;
};

const Rows& clRows()
{
    static const Rows s_clRows = [] {
        Rows clRows;
        static const char* const s_apszOrte[] = {"Berlin", "Hamburg", "München", "Köln", "Frankfurt am Main"};
        for (int i = 0; i < s_iRows; ++i) {
            clRows.clNames.push_back(QStringLiteral("Kunde Nummer %1").arg(i));
            clRows.clOrte.push_back(QString::fromUtf8(s_apszOrte[i % 5]));
            clRows.clPunkte.push_back(i % 100);
            clRows.clBetrag.push_back(i * 0.25);
            clRows.clSeit.push_back(40000.0 + i % 3650);
        }
        return clRows;
    }();
    return s_clRows;
}

// A record class over the benchmark table, as the record classes bind theirs.
class CBenchSet : public CDaoRecordset {
public:
    explicit CBenchSet(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) { m_nFields = 6; }
    QString GetDefaultSQL() override { return QStringLiteral("[BENCH]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        DFX_Long(pFX, "[ID]", m_lID);
        DFX_Text(pFX, "[Name]", m_clStrName);
        DFX_Text(pFX, "[Ort]", m_clStrOrt);
        DFX_Long(pFX, "[Punkte]", m_lPunkte);
        DFX_Double(pFX, "[Betrag]", m_dBetrag);
        DFX_DateTime(pFX, "[Seit]", m_clSeit);
    }

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrOrt;
    long m_lPunkte = 0;
    double m_dBetrag = 0.0;
    COleDateTime m_clSeit;
};

QTemporaryDir& clFolder()
{
    static QTemporaryDir s_clFolder(QDir::tempPath() + QStringLiteral("/daobench-XXXXXX"));
    return s_clFolder;
}

// A new database file with the empty benchmark table, made by the layer so
// that both sides write into the same definition.
QString cStrNewDatabase(const QString& clStrName)
{
    const QString clStrPath = clFolder().filePath(clStrName);
    QFile::remove(clStrPath);
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Create(clStrPath);
    CDaoTableDef clTable(&clDatabase);
    clTable.Create(QStringLiteral("BENCH"));
    clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    clTable.CreateField(QStringLiteral("Name"), dbText, 50);
    clTable.CreateField(QStringLiteral("Ort"), dbText, 50);
    clTable.CreateField(QStringLiteral("Punkte"), dbLong, 4);
    clTable.CreateField(QStringLiteral("Betrag"), dbDouble, 8);
    clTable.CreateField(QStringLiteral("Seit"), dbDate, 8);
    clTable.Append();
    return clStrPath;
}

void vInsertThroughTheLayer(const QString& clStrPath)
{
    const Rows& clData = clRows();
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(clStrPath);
    CBenchSet clSet(&clDatabase);
    clSet.Open();
    clWorkspace.BeginTrans();
    for (int i = 0; i < s_iRows; ++i) {
        clSet.AddNew();
        clSet.m_clStrName = clData.clNames[i];
        clSet.m_clStrOrt = clData.clOrte[i];
        clSet.m_lPunkte = clData.clPunkte[i];
        clSet.m_dBetrag = clData.clBetrag[i];
        clSet.m_clSeit = COleDateTime(clData.clSeit[i]);
        clSet.Update();
    }
    clWorkspace.CommitTrans();
}

sqlite3* pOpenRaw(const QString& clStrPath)
{
    sqlite3* pDb = nullptr;
    sqlite3_open_v2(clStrPath.toUtf8().constData(), &pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The table's text columns compare with the layer's collation.
    DaoSqlFunctions::vRegister(pDb);
    // The settings the layer opens its files with: the same page cache, WAL
    // and the default synchronous mode.
    sqlite3_exec(pDb, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    sqlite3_exec(pDb, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    return pDb;
}

// The file both walks and finds read, filled once.
const QString& cStrFilledDatabase()
{
    static const QString s_clStrPath = [] {
        const QString clStrPath = cStrNewDatabase(QStringLiteral("filled.db"));
        vInsertThroughTheLayer(clStrPath);
        return clStrPath;
    }();
    return s_clStrPath;
}

// The run's time, or -1 when the file does not hold the rows afterwards.
double dCheckedInsert(const QString& clStrPath, double dSeconds)
{
    sqlite3* pDb = nullptr;
    sqlite3_open_v2(clStrPath.toUtf8().constData(), &pDb, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* pCount = nullptr;
    sqlite3_prepare_v2(pDb, "SELECT count(*), sum(Punkte) FROM BENCH", -1, &pCount, nullptr);
    long lPunkte = 0;
    for (int i = 0; i < s_iRows; ++i)
        lPunkte += clRows().clPunkte[i];
    const bool fAll = sqlite3_step(pCount) == SQLITE_ROW && sqlite3_column_int64(pCount, 0) == s_iRows && sqlite3_column_int64(pCount, 1) == lPunkte;
    sqlite3_finalize(pCount);
    sqlite3_close(pDb);
    return fAll ? dSeconds : -1;
}

double dDaoInsert()
{
    const QString clStrPath = cStrNewDatabase(QStringLiteral("insert-dao.db"));
    return dCheckedInsert(clStrPath, BenchRuns::dSecondsOf([&] { vInsertThroughTheLayer(clStrPath); }));
}

double dSqliteInsert()
{
    const Rows& clData = clRows();
    const QString clStrPath = cStrNewDatabase(QStringLiteral("insert-raw.db"));
    return dCheckedInsert(clStrPath, BenchRuns::dSecondsOf([&] {
        sqlite3* pDb = pOpenRaw(clStrPath);
        sqlite3_exec(pDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* pInsert = nullptr;
        sqlite3_prepare_v2(pDb, "INSERT INTO BENCH (Name, Ort, Punkte, Betrag, Seit) VALUES (?1, ?2, ?3, ?4, ?5)", -1, &pInsert, nullptr);
        for (int i = 0; i < s_iRows; ++i) {
            const QByteArray baName = clData.clNames[i].toUtf8();
            const QByteArray baOrt = clData.clOrte[i].toUtf8();
            sqlite3_bind_text(pInsert, 1, baName.constData(), static_cast<int>(baName.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(pInsert, 2, baOrt.constData(), static_cast<int>(baOrt.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(pInsert, 3, clData.clPunkte[i]);
            sqlite3_bind_double(pInsert, 4, clData.clBetrag[i]);
            sqlite3_bind_double(pInsert, 5, clData.clSeit[i]);
            sqlite3_step(pInsert);
            sqlite3_reset(pInsert);
        }
        sqlite3_finalize(pInsert);
        sqlite3_exec(pDb, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(pDb);
    }));
}

// Walks a dynaset over the statement (the default one when empty) to its end; the number of rows.
long lWalkThroughTheLayer(CDaoDatabase& clDatabase, const QString& clStrSql)
{
    CBenchSet clSet(&clDatabase);
    clSet.Open(AFX_DAO_USE_DEFAULT_TYPE, clStrSql);
    long lSum = 0;
    long lRows = 0;
    for (; !clSet.IsEOF(); clSet.MoveNext(), ++lRows)
        lSum += clSet.m_lPunkte + clSet.m_clStrName.size() + clSet.m_clStrOrt.size() + static_cast<long>(clSet.m_dBetrag) + clSet.m_clSeit.GetStatus();
    benchmark::DoNotOptimize(lSum);
    return lRows;
}

// The same walk over a prepared statement, reset for each run as a careful user of the C API keeps it.
long lWalkRaw(sqlite3_stmt* pSelect)
{
    sqlite3_reset(pSelect);
    long lSum = 0;
    long lRows = 0;
    while (sqlite3_step(pSelect) == SQLITE_ROW) {
        const long lID = static_cast<long>(sqlite3_column_int64(pSelect, 0));
        const QString clStrName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pSelect, 1)), sqlite3_column_bytes(pSelect, 1));
        const QString clStrOrt = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pSelect, 2)), sqlite3_column_bytes(pSelect, 2));
        const long lPunkte = static_cast<long>(sqlite3_column_int64(pSelect, 3));
        const double dBetrag = sqlite3_column_double(pSelect, 4);
        const COleDateTime clSeit(sqlite3_column_double(pSelect, 5));
        benchmark::DoNotOptimize(lID);
        lSum += lPunkte + clStrName.size() + clStrOrt.size() + static_cast<long>(dBetrag) + clSeit.GetStatus();
        ++lRows;
    }
    benchmark::DoNotOptimize(lSum);
    return lRows;
}

// The layer and the raw connection on the filled file, open for all runs.
struct OpenFiles {
    OpenFiles() : clDatabase(&clWorkspace)
    {
        clDatabase.Open(cStrFilledDatabase());
        pDb = pOpenRaw(cStrFilledDatabase());
    }
    ~OpenFiles()
    {
        for (sqlite3_stmt* p : apStatements)
            sqlite3_finalize(p);
        sqlite3_close(pDb);
        clDatabase.Close();
    }
    sqlite3_stmt* pPrepare(const QString& clStrSql)
    {
        sqlite3_stmt* p = nullptr;
        sqlite3_prepare_v3(pDb, clStrSql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &p, nullptr);
        apStatements.push_back(p);
        return p;
    }
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase;
    sqlite3* pDb = nullptr;
    std::vector<sqlite3_stmt*> apStatements;
};

// A run's time, or -1 when it answered other than the expected result.
template <typename Result>
double dTimedChecked(const Result& clExpected, const std::function<Result()>& fnRun)
{
    Result clFound{};
    const double dSeconds = BenchRuns::dSecondsOf([&] { clFound = fnRun(); });
    return clFound == clExpected ? dSeconds : -1;
}

// What a search through the layer found: the bookmark of each match and,
// when asked for, its ID.
struct LayerFinds {
    std::vector<QByteArray> clBookmarks;
    std::vector<int64_t> clIds;
    bool operator==(const LayerFinds&) const = default;
};

LayerFinds clFindThroughTheLayer(CDaoDatabase& clDatabase, bool fReadIds)
{
    CDaoRecordset clSet(&clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM BENCH"));
    LayerFinds clFinds;
    for (bool fFound = clSet.FindFirst(s_clStrCriteria); fFound; fFound = clSet.FindNext(s_clStrCriteria)) {
        clFinds.clBookmarks.push_back(clSet.GetBookmark().binVal);
        if (fReadIds)
            clFinds.clIds.push_back(clSet.GetFieldValue(0).lVal);
    }
    return clFinds;
}

std::vector<int64_t> clFindRaw(sqlite3_stmt* pSelect)
{
    sqlite3_reset(pSelect);
    std::vector<int64_t> clIds;
    while (sqlite3_step(pSelect) == SQLITE_ROW)
        clIds.push_back(sqlite3_column_int64(pSelect, 0));
    return clIds;
}

constexpr int s_iRuns = 15;

// Whether both sides ran and did the same work.
bool fCompare(const char* pszWhat, const BenchRuns::RunFunction& fnDao, const BenchRuns::RunFunction& fnSqlite)
{
    const BenchRuns::SComparison cl = BenchRuns::clAlternate(s_iRuns, fnDao, fnSqlite);
    BenchRuns::vPrintRatio(std::string(pszWhat) + " dao/sqlite time", cl, BenchRuns::ERatio::Time, "dao", "sqlite", "(target <= 1.50)");
    return !cl.fFailed;
}

// The walks' rows counted.
bool fCompareWalks(const char* pszWhat, long lRows, const std::function<long()>& fnDao, const std::function<long()>& fnSqlite)
{
    return fCompare(pszWhat, [&] { return dTimedChecked(lRows, fnDao); }, [&] { return dTimedChecked(lRows, fnSqlite); });
}

// Both sides find the same rows, the raw side's ones: the layer's matches,
// their IDs read once, and then the same bookmarks in every run.
bool fCompareFinds(OpenFiles& clFiles, sqlite3_stmt* pFind)
{
    const std::vector<int64_t> clRawIds = clFindRaw(pFind);
    const LayerFinds clLayer = clFindThroughTheLayer(clFiles.clDatabase, true);
    const bool fSame = clLayer.clIds == clRawIds && clRawIds.size() == s_iRows / 100;
    std::printf("find: the layer finds %zu rows, the raw side %zu%s\n", clLayer.clIds.size(), clRawIds.size(), fSame ? ", the same" : "");
    const LayerFinds clBookmarks{clLayer.clBookmarks, {}};
    return fCompare(
        "find",
        [&] { return fSame ? dTimedChecked<LayerFinds>(clBookmarks, [&] { return clFindThroughTheLayer(clFiles.clDatabase, false); }) : -1; },
        [&] { return dTimedChecked<std::vector<int64_t>>(clRawIds, [&] { return clFindRaw(pFind); }); });
}

} // namespace

int main()
{
    std::printf("dao: %d rows, criteria \"%s\"; the raw side opens its file as the layer does (16 MB page cache, WAL) and reuses "
                "prepared statements\n",
                s_iRows, s_clStrCriteria.toUtf8().constData());
    bool fMeasured = fCompare("insert", dDaoInsert, dSqliteInsert);
    OpenFiles clFiles;
    sqlite3_stmt* pWalk = clFiles.pPrepare(QStringLiteral("SELECT ID, Name, Ort, Punkte, Betrag, Seit FROM BENCH"));
    sqlite3_stmt* pWalkIds = clFiles.pPrepare(cStrIdListSql());
    sqlite3_stmt* pFind = clFiles.pPrepare(QStringLiteral("SELECT rowid FROM BENCH WHERE Punkte = 7"));
    fMeasured &= fCompareWalks(
        "walk", s_iRows, [&] { return lWalkThroughTheLayer(clFiles.clDatabase, QString()); }, [&] { return lWalkRaw(pWalk); });
    fMeasured &= fCompareWalks(
        "walk over an id list", s_iListedIds, [&] { return lWalkThroughTheLayer(clFiles.clDatabase, cStrIdListSql()); },
        [&] { return lWalkRaw(pWalkIds); });
    fMeasured &= fCompareFinds(clFiles, pFind);
    return fMeasured ? 0 : 1;
}

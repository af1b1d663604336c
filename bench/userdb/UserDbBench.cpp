// The rebuild of a user-database table when a field changes its type: a
// text field of numbers becomes a long field on a table of 100,000 rows
// with an index, through CDaoTableDef::Rebuild, against the sqlite3 shell
// doing the same by hand on a table of the same rows, with the same page
// cache as the layer's connections (16 MB). Then the peak memory
// of the rebuild alone (a process of its own each, both of them) at 10,000,
// 100,000 and 1,000,000 rows.
#include "bench/support/RequiredTools.h"
#include "bench/support/AlternatingRuns.h"
#include "bench/support/RunFolders.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const s_pszShellRebuild =
    "PRAGMA cache_size=-16384;"
    "BEGIN;"
    "CREATE TABLE N (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Wert INTEGER, Punkte INTEGER) STRICT;"
    "INSERT INTO N (ID, Name, Wert, Punkte) SELECT ID, Name, CAST(Wert AS INTEGER), Punkte FROM T ORDER BY ID;"
    "DROP TABLE T;"
    "ALTER TABLE N RENAME TO T;"
    "CREATE INDEX T_Punkte ON T (Punkte);"
    "COMMIT;";

// T (ID, Name text 50, Wert text 20 holding numbers, Punkte long with an index) through the layer.
void vCreateLayerTable(const QString& clStrPath, int iRows)
{
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Create(clStrPath);
    CDaoTableDef clTable(&clDatabase);
    clTable.Create(QStringLiteral("T"));
    clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    clTable.CreateField(QStringLiteral("Name"), dbText, 50);
    clTable.CreateField(QStringLiteral("Wert"), dbText, 20);
    clTable.CreateField(QStringLiteral("Punkte"), dbLong, 4);
    CDaoIndexInfo clIndex;
    clIndex.m_strName = QStringLiteral("PunkteIdx");
    clIndex.m_clFields = {{QStringLiteral("Punkte"), false}};
    clTable.CreateIndex(clIndex);
    clTable.Append();
    int i = 0;
    clWorkspace.BeginTrans();
    clTable.AppendRows({QStringLiteral("Name"), QStringLiteral("Wert"), QStringLiteral("Punkte")}, [&](std::vector<COleVariant>& clValues) {
        if (i == iRows)
            return false;
        clValues = {COleVariant(QStringLiteral("Kunde %1").arg(i)), COleVariant(QString::number(i * 7 - 5000)), COleVariant(static_cast<long>(i % 1000))};
        ++i;
        return true;
    });
    clWorkspace.CommitTrans();
}

// The same rows in a plain table for the shell.
void vCreatePlainTable(const QString& clStrPath, int iRows)
{
    sqlite3* pDb = nullptr;
    sqlite3_open(QFile::encodeName(clStrPath).constData(), &pDb);
    sqlite3_exec(pDb, "PRAGMA journal_mode=WAL; CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Wert TEXT, Punkte INTEGER) STRICT;"
                      "CREATE INDEX T_Punkte ON T (Punkte); BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* pInsert = nullptr;
    sqlite3_prepare_v2(pDb, "INSERT INTO T (Name, Wert, Punkte) VALUES (?, ?, ?)", -1, &pInsert, nullptr);
    for (int i = 0; i < iRows; ++i) {
        const QByteArray baName = QStringLiteral("Kunde %1").arg(i).toUtf8();
        const QByteArray baWert = QByteArray::number(i * 7 - 5000);
        sqlite3_bind_text(pInsert, 1, baName.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(pInsert, 2, baWert.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(pInsert, 3, i % 1000);
        sqlite3_step(pInsert);
        sqlite3_reset(pInsert);
    }
    sqlite3_finalize(pInsert);
    sqlite3_exec(pDb, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(pDb);
}

void vRebuildWithLayer(const QString& clStrPath)
{
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(clStrPath);
    CDaoTableDef clTable(&clDatabase);
    clTable.Open(QStringLiteral("T"));
    std::vector<CDaoRebuildField> clFields;
    for (int i = 0; i < clTable.GetFieldCount(); ++i) {
        CDaoRebuildField clField;
        clTable.GetFieldInfo(i, clField.m_clInfo, AFX_DAO_ALL_INFO);
        clField.m_strSourceField = clField.m_clInfo.m_strName;
        if (clField.m_clInfo.m_strName == QLatin1String("Wert")) {
            clField.m_clInfo.m_nType = dbLong;
            clField.m_clInfo.m_lSize = 4;
        }
        clFields.push_back(clField);
    }
    clTable.Rebuild(clFields);
}

// A fresh copy of the prepared file for each run, made before the clock starts.
double dTimed(const QString& clStrSource, const QString& clStrWork, const std::function<bool(const QString&)>& fnRun)
{
    QFile::remove(clStrWork);
    QFile::remove(clStrWork + QStringLiteral("-wal"));
    QFile::remove(clStrWork + QStringLiteral("-shm"));
    QFile::copy(clStrSource, clStrWork);
    bool fOk = true;
    const double dSeconds = BenchRuns::dSecondsOf([&] { fOk = fnRun(clStrWork); });
    return fOk ? dSeconds : -1;
}

// The process's resident high-water mark (VmHWM, which a new program image
// starts afresh, unlike getrusage's, which keeps the forking parent's).
long lPeakKb()
{
    QFile clStatus(QStringLiteral("/proc/self/status"));
    if (!clStatus.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& baLine : clStatus.readAll().split('\n'))
        if (baLine.startsWith("VmHWM:"))
            return baLine.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The peak memory of a process that only opens the file and rebuilds the
// table: through the layer, or as the shell does, by the library with the
// shell's statements (the shell's own usage cannot be told from the process
// that starts it).
long lRebuildPeakKb(const QString& clStrSelf, const char* pszMode, const QString& clStrFile)
{
    QProcess clChild;
    clChild.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clChild.start(clStrSelf, {QString::fromLatin1(pszMode), clStrFile});
    clChild.waitForFinished(-1);
    return clChild.readAllStandardOutput().trimmed().toLong();
}

void vRebuildAsTheShell(const QString& clStrFile)
{
    sqlite3* pDb = nullptr;
    sqlite3_open(QFile::encodeName(clStrFile).constData(), &pDb);
    sqlite3_exec(pDb, s_pszShellRebuild, nullptr, nullptr, nullptr);
    sqlite3_close(pDb);
}

constexpr int s_aiMemoryRows[] = {10000, 100000, 1000000};


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    if (!BenchRuns::fToolsInstalled("userdb", {{"sqlite3", "sqlite3"}}))
        return 1;
    if (argc == 3 && (QByteArray(argv[1]) == "--rebuild" || QByteArray(argv[1]) == "--shell-rebuild")) {
        const long lBefore = lPeakKb();
        if (QByteArray(argv[1]) == "--rebuild")
            vRebuildWithLayer(QString::fromLocal8Bit(argv[2]));
        else
            vRebuildAsTheShell(QString::fromLocal8Bit(argv[2]));
        std::printf("%ld\n", lPeakKb() - lBefore);
        return 0;
    }
    QTemporaryDir clRun;
    BenchRuns::vPointRunFoldersInto(clRun.path());
    const QString clStrLayer = clRun.filePath(QStringLiteral("layer.mdb"));
    const QString clStrPlain = clRun.filePath(QStringLiteral("plain.db"));
    vCreateLayerTable(clStrLayer, 100000);
    vCreatePlainTable(clStrPlain, 100000);
    const BenchRuns::SComparison clComparison = BenchRuns::clAlternate(
        7,
        [&] {
            return dTimed(clStrLayer, clRun.filePath(QStringLiteral("work.mdb")), [](const QString& clStrFile) {
                vRebuildWithLayer(clStrFile);
                return true;
            });
        },
        [&] {
            return dTimed(clStrPlain, clRun.filePath(QStringLiteral("work.db")), [](const QString& clStrFile) {
                QProcess clShell;
                clShell.start(QStringLiteral("sqlite3"), {clStrFile, QString::fromLatin1(s_pszShellRebuild)});
                return clShell.waitForFinished(-1) && clShell.exitCode() == 0;
            });
        });
    BenchRuns::vPrintRatio("field type change on 100,000 rows with an index, layer/sqlite3 shell", clComparison, BenchRuns::ERatio::Time,
                           "layer", "shell", "(goal: at most 2)");

    // The peak memory each adds, against the table's size. Both hold what the
    // copy touched in their page cache, and the index's sort in memory of the
    // same size, until it is full (16 MB).
    std::vector<std::array<long, 2>> aPeaks;
    for (const int iRows : s_aiMemoryRows) {
        const QString clStrLayerFile = clRun.filePath(QStringLiteral("layer%1.mdb").arg(iRows));
        const QString clStrPlainFile = clRun.filePath(QStringLiteral("plain%1.db").arg(iRows));
        vCreateLayerTable(clStrLayerFile, iRows);
        vCreatePlainTable(clStrPlainFile, iRows);
        aPeaks.push_back({lRebuildPeakKb(QCoreApplication::applicationFilePath(), "--rebuild", clStrLayerFile),
                          lRebuildPeakKb(QCoreApplication::applicationFilePath(), "--shell-rebuild", clStrPlainFile)});
        std::printf("peak memory the rebuild adds to its process at %d rows: layer %ld KB, shell %ld KB\n", iRows, aPeaks.back()[0],
                    aPeaks.back()[1]);
    }
    for (std::size_t i = 1; i < aPeaks.size(); ++i) {
        const std::string strWhat = "peak memory " + std::to_string(s_aiMemoryRows[i]) + "/" + std::to_string(s_aiMemoryRows[i - 1]) + " rows";
        if (std::min({aPeaks[i][0], aPeaks[i][1], aPeaks[i - 1][0], aPeaks[i - 1][1]}) <= 0)
            BenchRuns::vPrintNotMeasured(strWhat, "a rebuild failed");
        else
            std::printf("ratio %s: layer %.2f, shell %.2f (goal: near 1)\n", strWhat.c_str(), double(aPeaks[i][0]) / double(aPeaks[i - 1][0]),
                        double(aPeaks[i][1]) / double(aPeaks[i - 1][1]));
    }
    return BenchRuns::iExitCode();
}

// A data view of 10 columns over a SQLite table of 100,000 rows: one
// generation run of its SDB files and JavaScript libraries as the
// build-on-demand service asks for them (the data-view record reads its field
// bindings, opens the user database through the record-set layer, reads the
// rows through the data view, writes through a file workspace and commits),
// against sqlite3 -json exporting the same query to a file. A generation
// publishes at most 64,000 records, so the query of the peer takes 64,000.
// The two run in turns; the median ratio counts, and the sizes of both
// outputs are printed beside it.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "bench/support/RequiredTools.h"
#include "bench/support/AlternatingRuns.h"
#include "bench/support/RunFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int s_iRows = 100000;
constexpr int s_iColumns = 10;
const char* const s_pszViewQuery = "SELECT Nr, Name, Ort, Preis, Menge, Datum, Notiz, Gruppe, Code, Aktiv FROM Artikel ORDER BY Nr";
const char* const s_pszPeerQuery =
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

// The project: one data view over the table, its 10 field bindings, and
// clients of both kinds, so both the SDB files and the libraries are made.
QString cStrProject()
{
    const QString clStrPath = clRoot().filePath(QStringLiteral("Kestrum.mdb"));
    if (QFileInfo::exists(clStrPath))
        return clStrPath;
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrPath);
    clDatabase.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name, DatabasePath, TableName, SqlCommand) VALUES ('Artikel', %1, 'Artikel', %2)")
                           .arg(cStrSqlTextLiteral(cStrDatabase()), cStrSqlTextLiteral(QString::fromLatin1(s_pszViewQuery))));
    const char* const apszNames[] = {"Nr", "Name", "Ort", "Preis", "Menge", "Datum", "Notiz", "Gruppe", "Code", "Aktiv"};
    const int aiTypes[] = {2, 1, 1, 3, 2, 1, 6, 1, 1, 2};
    for (int i = 0; i < s_iColumns; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO FIELDBINDING (Name, FieldName, SourceTableId, Position, Type, BlockSize, FieldType, FilterType) "
                                          "SELECT '%1', '%1', ID, %2, %3, 64, 10, 1 FROM SOURCETABLE WHERE Name = 'Artikel'")
                               .arg(QLatin1String(apszNames[i]), QString::number(i), QString::number(aiTypes[i])));
    for (const char* pszClient : {"Js", "Java"})
        clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLEPARAMETER (SourceTableId, [Value]) SELECT ID, '%1' FROM SOURCETABLE WHERE Name = 'Artikel'")
                               .arg(QLatin1String(pszClient)));
    clDatabase.Close();
    return clStrPath;
}

QString cStrFreshFolder(const char* pszName)
{
    QDir clFolder(clRoot().filePath(QLatin1String(pszName)));
    clFolder.removeRecursively();
    QDir().mkpath(clFolder.path());
    return clFolder.path();
}

// With DATAFILES_KEEP naming a folder, the last run's files are copied there,
// so the output of two builds can be compared.
void vKeepOutput(const QString& clStrSdb)
{
    const QString clStrKeep = qEnvironmentVariable("DATAFILES_KEEP");
    if (clStrKeep.isEmpty())
        return;
    QDir().mkpath(clStrKeep);
    for (const QString& clStrName : QDir(clStrSdb).entryList(QDir::Files)) {
        const QString clStrTarget = QDir(clStrKeep).filePath(clStrName);
        QFile::remove(clStrTarget);
        QFile::copy(QDir(clStrSdb).filePath(clStrName), clStrTarget);
    }
}

// One publication of the data view into an emptied folder (not timed); -1 when it reported anything.
double dGenerate()
{
    const QString clStrProject = cStrProject();
    CScriptedInteraction clQuiet;
    const QString clStrSdb = CDB::pcGetKPH()->cStrGetSdbDirectory();
    QDir(clStrSdb).removeRecursively();
    QDir().mkpath(clStrSdb);
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(clStrProject);
        CApplikationInterface clInterface;
        clInterface.m_pclPathHandler = CDB::pcGetKPH();
        CDBSourceTable clViews(&clDatabase);
        clViews.vInit(&clDatabase, &clInterface);
        clViews.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE Name = 'Artikel'"));
        clViews.vBuildOnDemand();
        clViews.Close();
        clDatabase.Close();
    });
    vKeepOutput(clStrSdb);
    if (clQuiet.m_aclReports.isEmpty())
        return dSeconds;
    std::fprintf(stderr, "%s\n", qPrintable(clQuiet.m_aclReports.front().clStrText));
    return -1;
}

double dSqlite3Json()
{
    const QString clStrOut = cStrFreshFolder("Json") + QStringLiteral("/Artikel.json");
    bool fRight = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        QProcess clProcess;
        clProcess.setStandardOutputFile(clStrOut);
        clProcess.start(QStringLiteral("sqlite3"),
                        {QStringLiteral("-json"), QStringLiteral("-readonly"), cStrDatabase(), QString::fromLatin1(s_pszPeerQuery)});
        fRight = clProcess.waitForFinished(-1) && clProcess.exitCode() == 0;
    });
    return fRight ? dSeconds : -1;
}

// The files of a folder and their bytes.
QPair<int, qint64> clFilesAndBytes(const QString& clStrFolder)
{
    QPair<int, qint64> cl(0, 0);
    for (const QFileInfo& clFile : QDir(clStrFolder).entryInfoList(QDir::Files)) {
        ++cl.first;
        cl.second += clFile.size();
    }
    return cl;
}

// What the last run of each side wrote; false when either wrote nothing.
bool fPrintOutputs()
{
    const QPair<int, qint64> clOurs = clFilesAndBytes(CDB::pcGetKPH()->cStrGetSdbDirectory());
    const QPair<int, qint64> clPeer = clFilesAndBytes(clRoot().filePath(QStringLiteral("Json")));
    std::printf("output: ours %d files, %lld bytes; sqlite3 -json %d file, %lld bytes\n", clOurs.first, static_cast<long long>(clOurs.second),
                clPeer.first, static_cast<long long>(clPeer.second));
    return clOurs.second > 0 && clPeer.second > 0;
}

constexpr int s_iRuns = 9;

} // namespace

int main()
{
    if (!BenchRuns::fToolsInstalled("datafiles", {{"sqlite3", "sqlite3"}}))
        return 1;
    BenchRuns::vPointRunFoldersInto(clRoot().path());
    std::printf("datafiles: %d rows x %d columns in SQLite, 64,000 published as SDB files and JavaScript libraries\n",
                s_iRows, s_iColumns);
    if (!fMakeDatabase()) {
        std::fprintf(stderr, "datafiles: no database\n");
        return 1;
    }
    const BenchRuns::SComparison clComparison = BenchRuns::clAlternate(s_iRuns, dGenerate, dSqlite3Json);
    if (fPrintOutputs())
        BenchRuns::vPrintRatio("generation / sqlite3 -json time", clComparison, BenchRuns::ERatio::Time, "ours", "sqlite3", "(target <= 1.0)");
    else
        BenchRuns::vPrintNotMeasured("generation / sqlite3 -json time", "a side wrote nothing");
    return BenchRuns::iExitCode();
}

// Object archives of a project with 10,000 records, 1,000 of them templates
// that carry a file of 10 KB each. The export of all of them into one archive
// against tar with gzip -9 over the same files; the import of that archive
// into an empty project of another installation (records, and files placed in
// its template folder) against tar unpacking its own archive, and against tar
// unpacking it plus the sqlite3 shell inserting the same rows into a copy of
// the same empty project in one transaction; and, to show where the import's
// time goes, the reading of the table blocks alone (rows appended, files
// unpacked into their temporary folders). Each pair of sides runs in turns;
// every run checks that its side did the whole work: the same files with the
// same bytes, the same rows. A side that failed prints "not measured" and the
// benchmark exits with 1.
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

#include "bench/support/RequiredTools.h"
#include "bench/support/AlternatingRuns.h"
#include "bench/support/RunFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <optional>
#include <random>

namespace {

constexpr int s_iRuns = 7;
constexpr int s_iTemplates = 1000;
constexpr int s_iFileSize = 10 * 1024;
// With the templates, 10,000 records.
constexpr int s_iGroupsPerTable = 3000;
constexpr long s_lRecords = s_iTemplates + 3L * s_iGroupsPerTable;
const char* const s_apszTables[] = {"TEMPLATE", "TEMPLATEGROUP", "DOCUMENTGROUP", "SYSTEM"};

QTemporaryDir& clRoot()
{
    static QTemporaryDir s_clRoot;
    return s_clRoot;
}

QString cStrAt(const char* pszName)
{
    return clRoot().filePath(QLatin1String(pszName));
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

// What a side leaves in a folder: its files by name with their bytes.
struct SFolderContent {
    qsizetype iFiles = 0;
    qint64 iBytes = 0;
    QByteArray baDigest;
    bool operator==(const SFolderContent&) const = default;
};

SFolderContent clFolderContent(const QString& clStrFolder)
{
    SFolderContent cl;
    QCryptographicHash clHash(QCryptographicHash::Sha256);
    const QDir clDir(clStrFolder);
    for (const QString& clStrName : clDir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile clFile(clDir.filePath(clStrName));
        if (!clFile.open(QIODevice::ReadOnly))
            return {};
        const QByteArray baContent = clFile.readAll();
        clHash.addData(clStrName.toUtf8() + '\0' + QByteArray::number(baContent.size()) + '\0');
        clHash.addData(baContent);
        ++cl.iFiles;
        cl.iBytes += baContent.size();
    }
    cl.baDigest = clHash.result();
    return cl;
}

// The output of a program; none when it failed.
std::optional<QByteArray> baRun(const QString& clStrProgram, const QStringList& clStrArguments, const QString& clStrInput = QString())
{
    QProcess clProcess;
    if (!clStrInput.isEmpty())
        clProcess.setStandardInputFile(clStrInput);
    clProcess.setStandardErrorFile(QProcess::nullDevice());
    clProcess.start(clStrProgram, clStrArguments);
    const bool fRight = clProcess.waitForFinished(-1) && clProcess.exitStatus() == QProcess::NormalExit && clProcess.exitCode() == 0;
    if (!fRight)
        return std::nullopt;
    return clProcess.readAllStandardOutput();
}

bool fRun(const QString& clStrProgram, const QStringList& clStrArguments, const QString& clStrInput = QString())
{
    return baRun(clStrProgram, clStrArguments, clStrInput).has_value();
}

// What the sqlite3 shell prints for the statements; empty when it failed.
QByteArray baSql(const QString& clStrDatabase, const QString& clStrSql)
{
    return baRun(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrDatabase, clStrSql}).value_or(QByteArray());
}

// The rows of the four tables in id order, as the sqlite3 shell prints them.
QByteArray baRowsDigest(const QString& clStrDatabase)
{
    QString clStrSql;
    for (const char* pszTable : s_apszTables)
        clStrSql += QStringLiteral("SELECT * FROM %1 ORDER BY ID;").arg(QLatin1String(pszTable));
    const QByteArray baRows = baSql(clStrDatabase, clStrSql);
    return baRows.isEmpty() ? QByteArray() : QCryptographicHash::hash(baRows, QCryptographicHash::Sha256);
}

struct CFixture {
    QString clStrProject;
    QString clStrEmptyProject;
    QString clStrShellEmptyProject;
    QString clStrTemplates;
    SFolderContent clFiles;
    QByteArray baRows;
};

// The rows of the four tables as the shell inserts them: without their ids,
// which the target draws as the import does, in one transaction.
bool fWriteInsertScript(const QString& clStrProject, const QString& clStrScript)
{
    QByteArray baScript = "BEGIN;\n";
    for (const char* pszTable : s_apszTables) {
        const QString clStrTable = QLatin1String(pszTable);
        const QStringList clStrColumns =
            QString::fromUtf8(baSql(clStrProject, QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE name <> 'ID'").arg(clStrTable)))
                .split(u'\n', Qt::SkipEmptyParts);
        if (clStrColumns.isEmpty())
            return false;
        QStringList clStrQuoted;
        for (const QString& clStrColumn : clStrColumns)
            clStrQuoted << QStringLiteral("quote([%1])").arg(clStrColumn);
        const QByteArray baInserts = baSql(clStrProject, QStringLiteral("SELECT 'INSERT INTO %1 ([%2]) VALUES (' || %3 || ');' FROM %1 ORDER BY ID")
                                                             .arg(clStrTable, clStrColumns.join(QStringLiteral("], [")),
                                                                  clStrQuoted.join(QStringLiteral(" || ',' || "))));
        if (baInserts.isEmpty())
            return false;
        baScript += baInserts;
    }
    baScript += "COMMIT;\n";
    QFile clFile(clStrScript);
    return clFile.open(QIODevice::WriteOnly) && clFile.write(baScript) == baScript.size();
}

// The empty project for the shell, which lacks the engine's text collation:
// the built-in NOCASE stands in for it (every table is empty, so no index
// holds a row sorted the other way), checks and indexes stay as they are.
bool fMakeShellProject(const QString& clStrEmptyProject, const QString& clStrShellProject)
{
    QFile::remove(clStrShellProject);
    return QFile::copy(clStrEmptyProject, clStrShellProject)
        && fRun(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrShellProject,
                                            QStringLiteral("PRAGMA writable_schema=ON;"
                                                           "UPDATE sqlite_schema SET sql = replace(sql, 'COLLATE DAOTEXT', 'COLLATE NOCASE');"
                                                           "PRAGMA writable_schema=OFF;")})
        // Read anew: the schema changed under the connection before.
        && baSql(clStrShellProject, QStringLiteral("PRAGMA integrity_check")) == "ok\n";
}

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
        clFixture.clStrProject = cStrAt("Projekt.mdb");
        clFixture.clStrEmptyProject = cStrAt("Leer.mdb");
        clFixture.clStrShellEmptyProject = cStrAt("ShellLeer.mdb");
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
        clFixture.clFiles = clFolderContent(clFixture.clStrTemplates);
        clFixture.baRows = baRowsDigest(clFixture.clStrProject);
        if (clFixture.clFiles.iFiles != s_iTemplates || clFixture.baRows.isEmpty()
            || !fWriteInsertScript(clFixture.clStrProject, cStrAt("Zeilen.sql"))
            || !fMakeShellProject(clFixture.clStrEmptyProject, clFixture.clStrShellEmptyProject))
            clFixture.baRows.clear();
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

// The gzip trailer's length of the data (modulo 2^32), or -1.
qint64 iUncompressedSize(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly) || clFile.size() < 18 || !clFile.seek(clFile.size() - 4))
        return -1;
    const QByteArray ba = clFile.read(4);
    return qint64(quint8(ba[0])) | qint64(quint8(ba[1])) << 8 | qint64(quint8(ba[2])) << 16 | qint64(quint8(ba[3])) << 24;
}

// Answers the seconds of a run, or -1 with the reason when it did not do the whole work.
double dChecked(double dSeconds, bool fWhole, const char* pszWhat)
{
    if (fWhole)
        return dSeconds;
    std::fprintf(stderr, "%s: not the whole work\n", pszWhat);
    return -1;
}

// Export: every record of the fixture's four tables into one archive.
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
    pclFirst->vExport(cStrAt("Alles.qkm"), &clList);
    CDB::CloseAndDeleteDBObject(pclFirst);
    clDatabase.Close();
}

// Both archives hold at least the files' bytes.
double dExport()
{
    QFile::remove(cStrAt("Alles.qkm"));
    const double dSeconds = BenchRuns::dSecondsOf(vExportAll);
    return dChecked(dSeconds, iUncompressedSize(cStrAt("Alles.qkm")) > clFixture().clFiles.iBytes, "export");
}

bool fTarExport()
{
    return fRun(QStringLiteral("tar"), {QStringLiteral("-I"), QStringLiteral("gzip -9"), QStringLiteral("-cf"), cStrAt("Vorlagen.tar.gz"),
                                        QStringLiteral("-C"), clFixture().clStrTemplates, QStringLiteral(".")});
}

double dTarExport()
{
    QFile::remove(cStrAt("Vorlagen.tar.gz"));
    bool fRight = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] { fRight = fTarExport(); });
    return dChecked(dSeconds, fRight && iUncompressedSize(cStrAt("Vorlagen.tar.gz")) > clFixture().clFiles.iBytes, "tar -cf");
}

// A fresh copy of an empty project, without the files of a run before.
QString cStrFreshProject(const QString& clStrEmpty, const char* pszName)
{
    const QString clStrCopy = cStrAt(pszName);
    for (const QString& clStrSuffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(clStrCopy + clStrSuffix);
    QFile::copy(clStrEmpty, clStrCopy);
    return clStrCopy;
}

// The template folder of the target installation, empty.
QString cStrFreshTemplateFolder()
{
    const QString clStrFolder = clTargetPaths().cStrGetTemplateDirectory();
    QDir(clStrFolder).removeRecursively();
    return clStrFolder;
}

long lCountRecords(CDaoDatabase& clDatabase)
{
    long lRecords = 0;
    for (const char* pszTable : s_apszTables) {
        CDaoRecordset clCount(&clDatabase);
        clCount.Open(dbOpenSnapshot, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(pszTable)));
        lRecords += static_cast<long>(clCount.GetFieldValue(0).dGetDouble());
    }
    return lRecords;
}

// The import as the user starts it, without the report and the rebuild of
// what depends on the new objects; the project is open before and closed
// after the timing. The same files and rows as the source project.
double dImport()
{
    const QString clStrTarget = cStrFreshProject(clFixture().clStrEmptyProject, "Ziel.mdb");
    const QString clStrFolder = cStrFreshTemplateFolder();
    double dSeconds = 0;
    {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(clStrTarget);
        CBenchInterface clInterface(clTargetPaths());
        std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_TemplateGroup, &clDatabase, &clInterface);
        dSeconds = BenchRuns::dSecondsOf([&] { pclAny->vImport(cStrAt("Alles.qkm"), true); });
        pclAny.reset();
        clDatabase.Close();
        CDB::clGetInvalidRecords().vRemoveDBObjects();
    }
    return dChecked(dSeconds, clFolderContent(clStrFolder) == clFixture().clFiles && baRowsDigest(clStrTarget) == clFixture().baRows,
                    "import");
}

// The table blocks read into a fresh copy of the empty project in one
// transaction: every file unpacked into its temporary folder.
double dLoad()
{
    const QString clStrTarget = cStrFreshProject(clFixture().clStrEmptyProject, "Ziel.mdb");
    cStrFreshTemplateFolder();
    long lRecords = 0;
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(clStrTarget);
    CBenchInterface clInterface(clTargetPaths());
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        CGZipFile clFile(cStrAt("Alles.qkm"), CFile::modeRead);
        CQKArchive clArchive(&clFile, true);
        clWorkspace.BeginTrans();
        while (const std::uint16_t wTableId = clArchive.wReadNextTableId()) {
            std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(static_cast<En_DbDataType>(wTableId), &clDatabase, &clInterface);
            pclRecords->vLoadRecords(clArchive);
            clArchive.vAddTableRecords(std::move(pclRecords));
        }
        clWorkspace.CommitTrans();
        clArchive.clGetArchive().Close();
    });
    lRecords = lCountRecords(clDatabase);
    clDatabase.Close();
    return dChecked(dSeconds, lRecords == s_lRecords, "reading the table blocks");
}

bool fTarUnpack(const QString& clStrFolder)
{
    return fRun(QStringLiteral("tar"), {QStringLiteral("-xzf"), cStrAt("Vorlagen.tar.gz"), QStringLiteral("-C"), clStrFolder});
}

QString cStrFreshUnpackFolder()
{
    const QString clStrFolder = cStrAt("Entpackt");
    QDir(clStrFolder).removeRecursively();
    QDir().mkpath(clStrFolder);
    return clStrFolder;
}

double dTarUnpack()
{
    const QString clStrFolder = cStrFreshUnpackFolder();
    bool fRight = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] { fRight = fTarUnpack(clStrFolder); });
    return dChecked(dSeconds, fRight && clFolderContent(clStrFolder) == clFixture().clFiles, "tar -xzf");
}

// tar unpacks, then the sqlite3 shell runs the inserts of the rows.
double dTarUnpackAndInsert()
{
    const QString clStrFolder = cStrFreshUnpackFolder();
    const QString clStrTarget = cStrFreshProject(clFixture().clStrShellEmptyProject, "Shell.mdb");
    bool fRight = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        fRight = fTarUnpack(clStrFolder) && fRun(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrTarget}, cStrAt("Zeilen.sql"));
    });
    return dChecked(dSeconds, fRight && clFolderContent(clStrFolder) == clFixture().clFiles && baRowsDigest(clStrTarget) == clFixture().baRows,
                    "tar -xzf + sqlite3");
}

std::string strLoad()
{
    QFile clFile(QStringLiteral("/proc/loadavg"));
    return clFile.open(QIODevice::ReadOnly) ? clFile.readLine().trimmed().toStdString() : std::string("?");
}

// Prints the ratio with the load; false when it was not measured.
bool fCompare(const char* pszWhat, const BenchRuns::RunFunction& fnOurs, const char* pszOurs, const BenchRuns::RunFunction& fnPeer,
              const char* pszPeer, const char* pszGoal)
{
    const std::string strLoadBefore = strLoad();
    const BenchRuns::SComparison cl = BenchRuns::clAlternate(s_iRuns, fnOurs, fnPeer);
    BenchRuns::vPrintRatio(pszWhat, cl, BenchRuns::ERatio::Time, pszOurs, pszPeer, pszGoal);
    std::printf("  load before / after: %s / %s\n", strLoadBefore.c_str(), strLoad().c_str());
    std::fflush(stdout);
    return !cl.fFailed && cl.clFirst.iRuns() > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApplication(argc, argv);
    if (!BenchRuns::fToolsInstalled("archive", {{"tar", "tar"}, {"gzip", "gzip"}, {"sqlite3", "sqlite3"}}))
        return 1;
    BenchRuns::vPointRunFoldersInto(clRoot().path());
    std::printf("archive: %d templates with a file of %d bytes each, %ld records in all\n", s_iTemplates, s_iFileSize, s_lRecords);
    if (clFixture().baRows.isEmpty() || !fTarExport()) {
        std::printf("ratio archive: not measured, the fixture could not be made\n");
        return 1;
    }
    vExportAll();
    bool fMeasured = fCompare("export / tar -I 'gzip -9' -cf time", dExport, "export", dTarExport, "tar -cf", "(target <= 1.2)");
    fMeasured = fCompare("import / tar -xzf time", dImport, "import", dTarUnpack, "tar -xzf", "(target <= 2.0)") && fMeasured;
    fMeasured = fCompare("import / tar -xzf + sqlite3 inserts time", dImport, "import", dTarUnpackAndInsert, "tar + sqlite3", "") && fMeasured;
    fMeasured = fCompare("reading the table blocks / tar -xzf time", dLoad, "reading", dTarUnpack, "tar -xzf", "") && fMeasured;
    return fMeasured ? 0 : 1;
}

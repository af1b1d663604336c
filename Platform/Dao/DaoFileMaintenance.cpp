// Repair and compaction of database files. Compaction is SQLite's VACUUM
// INTO a new file. Repair runs the integrity check and, on damage, copies
// table by table and row by row what can still be read into a new file; where
// a damaged page stops a table scan, the copy tries to go on behind it.
// Joining a log opens the file alone (exclusive locking), so that no other
// program can be using the log or its index while they go.
#include "Platform/Dao/DaoFileMaintenance.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/CSqliteConnection.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

struct SchemaEntry {
    QString clStrType;
    QString clStrName;
    QString clStrSql;
};

// A file name beside the damaged file that is not taken yet.
QString cStrRecoveryPath(const QString& clStrPath)
{
    const QString clStrBase = clStrPath + QStringLiteral(".wiederhergestellt");
    QString clStrCandidate = clStrBase;
    for (int i = 2; QFileInfo::exists(clStrCandidate); ++i)
        clStrCandidate = clStrBase + QString::number(i);
    return clStrCandidate;
}

std::vector<SchemaEntry> clReadableSchema(CSqliteConnection& clSource)
{
    std::vector<SchemaEntry> clEntries;
    try {
        CSqliteStatement clSchema = clSource.clPrepare(QStringLiteral(
            "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL AND name <> 'sqlite_sequence' "
            "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 ELSE 2 END"));
        while (clSchema.fStep())
            clEntries.push_back(SchemaEntry{clSchema.cStrColumnText(0), clSchema.cStrColumnText(1), clSchema.cStrColumnText(2)});
    } catch (const CDaoException&) {
        // What was read of the schema before the damage is what can be saved.
    }
    return clEntries;
}

// Copies the rows of one table that can be read.
void vCopyRows(CSqliteConnection& clSource, CSqliteConnection& clTarget, const QString& clStrTable)
{
    const QString clStrQuoted = CJetSqlTranslator::cStrQuoteName(clStrTable);
    CSqliteStatement clRead = clSource.clPrepare(QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid > ?1 ORDER BY rowid").arg(clStrQuoted));
    const int iColumns = clRead.iColumnCount() - 1;
    QStringList clParameters;
    for (int i = 1; i <= iColumns; ++i)
        clParameters << QStringLiteral("?%1").arg(i);
    CSqliteStatement clWrite =
        clTarget.clPrepare(QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2)").arg(clStrQuoted, clParameters.join(QLatin1Char(','))));
    int64_t lLast = std::numeric_limits<int64_t>::min();
    int64_t lJump = 1;
    for (int iAttempt = 0; iAttempt < 48; ++iAttempt) {
        clRead.vBindInt(1, lLast);
        // Only a row that cannot be read is skipped; one that cannot be
        // written fails the copy.
        bool fWriting = false;
        try {
            while (clRead.fStep()) {
                lLast = clRead.lColumnInt(0);
                fWriting = true;
                for (int i = 0; i < iColumns; ++i)
                    clWrite.vBindValue(i + 1, sqlite3_column_value(clRead.pStatement(), i + 1));
                clWrite.fStep();
                clWrite.vReset();
                fWriting = false;
                lJump = 1;
            }
            return;
        } catch (const CDaoException&) {
            if (fWriting)
                throw;
            // Behind the damaged page, in ever larger steps.
            clRead.vReset();
            lLast = lLast == std::numeric_limits<int64_t>::min() ? 0 : lLast + lJump;
            lJump *= 4;
        }
    }
}

void vRecover(CSqliteConnection& clSource, const QString& clStrTarget)
{
    CSqliteConnection clTarget(clStrTarget, CSqliteConnection::Mode::Create);
    const std::vector<SchemaEntry> clEntries = clReadableSchema(clSource);
    clTarget.vBegin();
    for (const SchemaEntry& clEntry : clEntries) {
        if (clEntry.clStrType != QLatin1String("table"))
            continue;
        try {
            clTarget.vExec(clEntry.clStrSql);
            vCopyRows(clSource, clTarget, clEntry.clStrName);
        } catch (const CDaoException&) {
            // A table whose definition cannot be made is lost; the others are saved.
        }
    }
    // IDs keep growing from where they were, also for rows that were lost.
    try {
        CSqliteStatement clSequence = clSource.clPrepare(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
        while (clSequence.fStep()) {
            CSqliteStatement clSet =
                clTarget.clPrepare(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"));
            clSet.vBindText(1, clSequence.cStrColumnText(0));
            clSet.vBindInt(2, clSequence.lColumnInt(1));
            clSet.fStep();
        }
    } catch (const CDaoException&) {
    }
    for (const SchemaEntry& clEntry : clEntries) {
        if (clEntry.clStrType == QLatin1String("table"))
            continue;
        try {
            clTarget.vExec(clEntry.clStrSql);
        } catch (const CDaoException&) {
            // An index that the saved rows break (duplicates) is left out.
        }
    }
    clTarget.vCommit();
}

// Whether the file's header says that it keeps a write-ahead log.
bool fInLogMode(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray baHeader = clFile.read(20);
    return baHeader.size() == 20 && baHeader.startsWith("SQLite format 3") && baHeader[18] == 2;
}

bool fIsSound(CSqliteConnection& clSource)
{
    try {
        CSqliteStatement clCheck = clSource.clPrepare(QStringLiteral("PRAGMA integrity_check"));
        return clCheck.fStep() && clCheck.cStrColumnText(0) == QLatin1String("ok") && !clCheck.fStep();
    } catch (const CDaoException&) {
        return false;
    }
}

} // namespace

namespace DaoFileMaintenance {

void vRepair(const QString& clStrPath)
{
    std::unique_ptr<CSqliteConnection> pclSource;
    try {
        pclSource = std::make_unique<CSqliteConnection>(clStrPath, CSqliteConnection::Mode::ReadOnly);
    } catch (const CDaoException& e) {
        if (e.lGetErrorCode() != 3049)
            throw;
    }
    if (pclSource && fIsSound(*pclSource))
        return;
    const QString clStrTarget = cStrRecoveryPath(clStrPath);
    if (pclSource)
        vRecover(*pclSource, clStrTarget);
    CDaoException clError(3049, clStrPath);
    if (pclSource)
        clError.m_pErrorInfo->m_strDescription += QStringLiteral(" Was sich lesen ließ, steht in »%1«; die Datei selbst bleibt unverändert.").arg(clStrTarget);
    throw clError;
}

void vCompact(const QString& clStrSource, const QString& clStrDestination)
{
    // The destination is made here, new and empty (VACUUM INTO fills such a
    // file), so that one that cannot be made is named as what it is.
    const int iFile = ::open(QFile::encodeName(clStrDestination).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (iFile < 0) {
        const int iError = errno;
        if (iError == EEXIST)
            vThrowDao(3204, clStrDestination);
        if (iError == ENOSPC || iError == EDQUOT)
            vThrowDao(3026);
        vThrowDao(iError == EACCES || iError == EPERM || iError == EROFS ? 3051 : 3043, clStrDestination);
    }
    ::close(iFile);
    try {
        CSqliteConnection clSource(clStrSource, CSqliteConnection::Mode::ReadOnly);
        CSqliteStatement clVacuum = clSource.clPrepare(QStringLiteral("VACUUM INTO ?1"));
        clVacuum.vBindText(1, clStrDestination);
        clVacuum.fStep();
    } catch (const CDaoException&) {
        fRemoveDatabaseFile(clStrDestination);
        throw;
    }
}

void vBackup(const QString& clStrSource, const QString& clStrDestination)
{
    CSqliteConnection clSource(clStrSource, CSqliteConnection::Mode::ReadOnly);
    const bool fNew = !QFileInfo::exists(clStrDestination);
    std::unique_ptr<CSqliteConnection> pclDestination = std::make_unique<CSqliteConnection>(
        clStrDestination, fNew ? CSqliteConnection::Mode::Create : CSqliteConnection::Mode::Shared);
    sqlite3_backup* pBackup = sqlite3_backup_init(pclDestination->pDb(), "main", clSource.pDb(), "main");
    if (!pBackup)
        pclDestination->vThrowLastError(sqlite3_errcode(pclDestination->pDb()), QString());
    // One step copies every page under one read transaction of the source.
    const int iStep = sqlite3_backup_step(pBackup, -1);
    const int iFinish = sqlite3_backup_finish(pBackup);
    if (iStep != SQLITE_DONE || iFinish != SQLITE_OK) {
        const int iCode = iStep != SQLITE_DONE ? iStep : iFinish;
        if (fNew) {
            pclDestination.reset();
            QFile::remove(clStrDestination);
        }
        if (iCode == SQLITE_FULL)
            vThrowDao(3026);
        vThrowDao(iCode == SQLITE_BUSY || iCode == SQLITE_LOCKED ? 3045 : 3043, clStrDestination);
    }
}

void vJoinLog(const QString& clStrPath)
{
    if (!QFileInfo(clStrPath).isFile())
        vThrowDao(3024, clStrPath);
    const QString clStrLog = clStrPath + QStringLiteral("-wal");
    const QString clStrIndex = clStrPath + QStringLiteral("-shm");
    if (!QFileInfo::exists(clStrLog) && !QFileInfo::exists(clStrIndex) && !fInLogMode(clStrPath))
        return;
    const QByteArray baFolder = QFile::encodeName(QFileInfo(clStrPath).absolutePath());
    if (::access(QFile::encodeName(clStrPath).constData(), W_OK) != 0 || ::access(baFolder.constData(), W_OK) != 0) {
        if (QFileInfo(clStrLog).size() > 0)
            vThrowDao(3051, clStrPath);
        // An empty log and an index without a log hold nothing; they stay
        // where nothing can be removed.
        return;
    }
    {
        // Opened alone, the file's log is replayed into memory of this
        // connection; leaving the log's journal mode writes every committed
        // page into the file and removes the log. The file stays in rollback
        // mode, so that reading it makes no log again; the next opening for
        // writing takes the log up again.
        CSqliteConnection clFile(clStrPath, CSqliteConnection::Mode::Exclusive);
        if (sqlite3_db_readonly(clFile.pDb(), "main") == 1)
            vThrowDao(3051, clStrPath);
        CSqliteStatement clMode = clFile.clPrepare(QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (!clMode.fStep() || clMode.cStrColumnText(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            vThrowDao(3045, clStrPath);
        // While the file is held alone nobody reads the index.
        if (QFileInfo::exists(clStrIndex) && !QFile::remove(clStrIndex))
            vThrowDao(3051, clStrPath);
    }
    if (QFileInfo::exists(clStrLog) || QFileInfo::exists(clStrIndex))
        vThrowDao(3051, clStrPath);
}

void vVerify(const QString& clStrPath)
{
    // Reading a file in log mode makes an empty log and index beside it;
    // those that were not there before go again.
    QStringList clStrAryMade;
    for (const QString& clStrCompanion : clCompanionFiles(clStrPath))
        if (!QFileInfo::exists(clStrCompanion))
            clStrAryMade << clStrCompanion;
    bool fSound = false;
    {
        CSqliteConnection clFile(clStrPath, CSqliteConnection::Mode::ReadOnly);
        fSound = fIsSound(clFile);
    }
    for (const QString& clStrCompanion : std::as_const(clStrAryMade))
        if (QFileInfo::exists(clStrCompanion) && QFileInfo(clStrCompanion).size() == 0)
            QFile::remove(clStrCompanion);
    if (!fSound)
        vThrowDao(3049, clStrPath);
}

QStringList clCompanionFiles(const QString& clStrPath)
{
    return {clStrPath + QStringLiteral("-wal"), clStrPath + QStringLiteral("-shm"), clStrPath + QStringLiteral("-journal")};
}

bool fRemoveDatabaseFile(const QString& clStrPath)
{
    // The companions first: a log must never stay behind without its file.
    bool fRemoved = true;
    for (const QString& clStrFile : clCompanionFiles(clStrPath))
        fRemoved = (!QFileInfo::exists(clStrFile) || QFile::remove(clStrFile)) && fRemoved;
    return fRemoved && (!QFileInfo::exists(clStrPath) || QFile::remove(clStrPath));
}

} // namespace DaoFileMaintenance

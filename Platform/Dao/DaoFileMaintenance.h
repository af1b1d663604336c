// Repair and compaction of closed database files. Neither ever writes over
// the file it reads: compaction writes a new file (VACUUM INTO), repair
// leaves a damaged file alone and saves what can be read into a new one.
// A database file's write-ahead log ("-wal") and its index ("-shm") belong
// to that file alone: a log left beside another file would be replayed onto
// it and damage it, so whoever swaps or removes a file joins or removes them.
#pragma once

#include <QString>
#include <QStringList>

namespace DaoFileMaintenance {

// Nothing for a sound file; for a damaged one the readable tables and rows go
// to "<path>.wiederhergestellt" (numbered when taken) and CDaoException 3049
// names that file. 3024 when there is no file, 3343 when it is no database.
void vRepair(const QString& clStrPath);
// 3204 when the destination exists; the source must be a sound database.
void vCompact(const QString& clStrSource, const QString& clStrDestination);
// SQLite's online backup: the destination (created when missing) becomes a
// copy of the source as one transaction sees it, what its write-ahead log
// holds included. Other connections to the destination see the new content;
// a failure leaves the destination as it was.
void vBackup(const QString& clStrSource, const QString& clStrDestination);

// Brings the file and its write-ahead log together: opened for writing and
// alone, every committed page of the log goes into the file; the log and its
// index go, and the file is left in rollback mode, so that reading it makes
// no log again (the next opening for writing takes the log up again). 3045
// when another program has the file open; 3051 when a log with pages is
// there and the file or its folder cannot be written.
void vJoinLog(const QString& clStrPath);
// 3049 unless the file is a database that passes the integrity check, as
// read with whatever log is beside it; no log or index is left that was not
// there before.
void vVerify(const QString& clStrPath);
// The file's companions: its log, the log's index and its rollback journal.
QStringList clCompanionFiles(const QString& clStrPath);
// Removes the file with its companions; false when one of them stays.
bool fRemoveDatabaseFile(const QString& clStrPath);

} // namespace DaoFileMaintenance

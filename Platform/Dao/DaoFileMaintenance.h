// Repair and compaction of closed database files. Neither ever writes over
// the file it reads: compaction writes a new file (VACUUM INTO), repair
// leaves a damaged file alone and saves what can be read into a new one.
#pragma once

#include <QString>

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

} // namespace DaoFileMaintenance

// Repair and compaction of the user database: the file is checked (and a
// damaged one reported), compacted into a copy under a fresh name beside it,
// and the copy's content written back into the file through SQLite's backup
// in one transaction, so a left-over copy of an earlier run never blocks a
// run, and a run broken off leaves the file whole. The copy goes afterwards.
#pragma once

#include <QString>

namespace UserDbCompaction {

// Errors: "Fehler beim Komprimieren der Datenbank" (repair or compaction
// failed, the file untouched), "Fehler beim Zurückkopieren der komprimierten
// Datenbank" (the compacted copy stays, its path in the cause), both with
// the cause inside "Fehler während des Komprimiervorgangs".
void vCompact(const QString& clStrPath);

} // namespace UserDbCompaction

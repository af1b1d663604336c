// Repair and compaction of the project database: its write-ahead log is
// joined into the file first, the file is checked and compacted into a work
// file beside it; once that is checked, it replaces the database by one
// rename and becomes the copy "Kopie von <file>", which stays. A failure or
// a kill at any point leaves the database and the copy of the run before
// complete; the next run removes the work files a killed one left. A
// failure's message says what it left as it was.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/DamagedDatabase.h"

#include <QString>

// Throws the failure as an exception of the family.
void vRepairAndCompact(const QString& clStrDatabaseFile);

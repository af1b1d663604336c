// Repair and compaction of the project database: the file is checked, a
// compacted copy "Kopie von <file>" is written beside it and stays there, and
// the compacted data replace the database by a rename, so that a failure at
// any point leaves the database as it was.
#pragma once

#include <QString>

// The name of the copy: the file's folder + "Kopie von " + its name.
QString cStrCompactCopyName(const QString& clStrDatabaseFile);
// Throws the failure as an exception of the family.
void vRepairAndCompact(const QString& clStrDatabaseFile);

// A damaged project database as the start-up check, the main program and the
// repair program report it: one text that says what the user can do about it.
#pragma once

#include <QString>

class CException;

// The copy the repair program keeps of the database it last compacted: the
// file's folder + "Kopie von " + its name.
QString cStrCompactCopyName(const QString& clStrDatabaseFile);

// Whether the error, or one of its causes, says the database file is damaged
// or no database at all.
bool fIsDamagedDatabase(const CException& clError);

// The message on the damaged database file: the repair program, the copy of
// its last repair beside the file (named only when it is there), the backup.
QString cStrDamagedDatabaseAdvice(const QString& clStrDatabaseFile);

// A field's default value as the table definition keeps it and as the user
// types and reads it: the structure dialog reads a typed default by the
// field's type as the record form reads a typed value ("1,5", "1.234,56",
// "24.12.2025", "Ja") and keeps a literal the table's SQL takes as it stands
// ("1.5", "#2025-12-24#", "-1", "\"Text\""); the dialog and the grid's
// new-record row show a kept literal as the user would type it.
#pragma once

#include <QString>

namespace FieldDefault {

// The literal to keep for the typed default of a field of the DAO type;
// false when the text is no value of that type. An empty text is no default.
bool fToLiteral(const QString& clStrTyped, short nType, QString& clStrLiteral);
// The kept literal as the user reads and types it; a literal of another
// kind (an expression of another program) is shown as it stands.
QString cStrShown(const QString& clStrLiteral, short nType);
// "Ja" for the words a yes/no default is typed as ("wahr", "yes", "-1", ...),
// "Nein" for "falsch", "no", "0" and the like, empty for any other text.
QString cStrTruthWord(const QString& clStrTyped);

} // namespace FieldDefault

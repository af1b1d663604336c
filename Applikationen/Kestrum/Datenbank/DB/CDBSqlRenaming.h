// Renaming a table or a column inside a stored SQL statement (a data view's
// query) when the user renames it in the database, optionally putting the new
// name in square brackets. The record base inherits these statics.
#pragma once

#include <QString>

class CDBSqlRenaming {
public:
    // Runs the field-section renaming once per stand-alone "Select" of the statement.
    static bool fChangeTableNameAndSetBracketsInSQL_Command(QString& clStrStatement, const QString& clStrOldName,
                                                            const QString& clStrNewName, bool fSetBrackets);
    // Replaces every occurrence of the table name that stands between blanks,
    // commas, brackets or a following ".".
    static bool fChangeTableNameAndSetBracketsInFieldSection(QString& clStrStatement, const QString& clStrOldName,
                                                             const QString& clStrNewName, bool fSetBrackets);
    // Kept for callers; changes nothing.
    static bool fChangeTableNameAndSetBracketsInTableSection(QString& clStrStatement, const QString& clStrOldName,
                                                             const QString& clStrNewName, bool fSetBrackets);
    // Replaces every occurrence of the column name; with brackets a name
    // qualified by its table is enclosed as a whole ("[Kunden.Voller Name]").
    static bool fChangeFieldNameAndSetBracketsInSQL_Command(QString& clStrStatement, const QString& clStrOldName,
                                                            const QString& clStrNewName, bool fSetBrackets);
    // Kept for callers; changes nothing.
    static bool fChangeFieldNameAndSetBracketsInFieldSection(QString& clStrStatement, const QString& clStrOldName,
                                                             const QString& clStrNewName, bool fSetBrackets);
};

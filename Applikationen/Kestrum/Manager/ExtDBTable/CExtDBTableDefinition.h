// What the definition form decides about a data view, without its windows:
// the command of a table and field choice, the test and storing of a typed
// command, the type names a field may take and the checks of an alias and a
// block size. Names of tables and fields go into commands only bracketed,
// and a typed command is opened read-only, so neither changes what the
// command does to the data view's database.
#pragma once

#include <QString>
#include <QStringList>

class CDBSourceTable;

class CExtDBTableDefinition {
public:
    // The combo item for no table and the TableName it stands for.
    static QString cStrNoTableItem() { return QStringLiteral("(Keine)"); }
    static QString cStrNoTableName() { return QStringLiteral("???"); }

    // "[name]"; a name that holds "]" cannot be bracketed and is refused
    // with a CKestrumException.
    static QString cStrBracketedName(const QString& clStrName);
    // "SELECT * FROM [table]".
    static QString cStrTableCommand(const QString& clStrTable);
    // The command of a field choice: all fields of the table give
    // cStrTableCommand, some of them "SELECT [a], [b] FROM [table]".
    static QString cStrFieldCommand(const QString& clStrTable, const QStringList& clStrAryChosen, qsizetype iFieldCount);

    // Opens the command (line breaks as blanks) read-only on the data view's
    // database and closes it again; false with the cause when it does not
    // open. The record-set layer opens only a single query or a plain table
    // name, so a command that would change data is refused with its cause.
    static bool fTestCommand(CDBSourceTable& clRow, const QString& clStrCommand, QString& clStrCause);
    // Writes the command into the current row, marks the data view and its
    // dependents for regeneration, brings the field bindings in step and
    // tests the data view again (SQLValid).
    static void vStoreCommand(CDBSourceTable& clRow, const QString& clStrCommand);

    // The type names a field of the DAO type may take, in offer order.
    static QStringList cStrAryTypeNamesFor(long lFieldType);
    // The Type of a type name: its index among the names 0 to 6.
    static long lTypeOfName(const QString& clStrTypeName);

    // Empty when the alias may be stored, else the message that refuses it;
    // clStrAryOtherAliases are the aliases of the other rows.
    static QString cStrAliasRefusal(const QString& clStrAlias, const QStringList& clStrAryOtherAliases);
    // The block size the text gives, when it is a decimal number from 10 to 64.
    static bool fReadBlockSize(const QString& clStrText, long& lBlockSize);
};

// The lookup of dependent data views over the SOURCETABLE rows.
#include "Applikationen/Kestrum/Rowsmith/Core/DependentDataViews.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

namespace {

// A data view over another source (ODBC) has no path, and may have no table or command.
QString cStrDependentViewText(CDaoRecordset& clViews, int iField)
{
    const COleVariant clValue = clViews.GetFieldValue(iField);
    return clValue.IsNull() ? QString() : clValue.cStrGetText();
}

} // namespace

namespace DependentDataViews {

// A row has to pass two tests: its path must name the user database, then its table or its command
// must match. The command test is a plain substring search, so it can report too much: looking for
// "Ort" also finds a command that mentions "Sorte".
QStringList clFind(CDaoDatabase& clProjectDatabase, const QString& clStrUserDatabase, const QString& clStrTable, const QString& clStrLookFor)
{
    const QString clStrAbsolute = CDBSourceTable::cStrAbsoluteDatabasePath(clStrUserDatabase);
    CDaoRecordset clViews(&clProjectDatabase);
    // The columns are read below by position, 0 for Name up to 3 for SqlCommand, so their order
    // here must not change alone.
    clViews.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, DatabasePath, TableName, SqlCommand FROM SOURCETABLE ORDER BY Name"), dbReadOnly);
    QStringList clNames;
    for (; !clViews.IsEOF(); clViews.MoveNext()) {
        const QString clStrPath = cStrDependentViewText(clViews, 1);
        if (clStrPath.compare(QLatin1String("USER.MDB"), Qt::CaseInsensitive) != 0 && clStrPath.compare(clStrAbsolute, Qt::CaseInsensitive) != 0)
            continue;
        const QString clStrViewTable = cStrDependentViewText(clViews, 2);
        const bool fOnTable = clStrViewTable.compare(clStrTable, Qt::CaseInsensitive) == 0;
        // The command counts only for a view with the marker table; one with a real table name is
        // judged by that name.
        const bool fInCommand = clStrViewTable == QLatin1String("???") &&
                                cStrDependentViewText(clViews, 3).contains(clStrLookFor, Qt::CaseInsensitive);
        if (fOnTable || fInCommand)
            clNames << cStrDependentViewText(clViews, 0);
    }
    return clNames;
}

} // namespace DependentDataViews

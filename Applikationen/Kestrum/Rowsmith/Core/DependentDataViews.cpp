// The lookup of dependent data views over the SOURCETABLE rows.
#include "Applikationen/Kestrum/Rowsmith/Core/DependentDataViews.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

namespace DependentDataViews {

QStringList clFind(CDaoDatabase& clProjectDatabase, const QString& clStrUserDatabase, const QString& clStrTable, const QString& clStrLookFor)
{
    const QString clStrAbsolute = CDBSourceTable::cStrAbsoluteDatabasePath(clStrUserDatabase);
    CDaoRecordset clViews(&clProjectDatabase);
    clViews.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, DatabasePath, TableName, SqlCommand FROM SOURCETABLE ORDER BY Name"), dbReadOnly);
    QStringList clNames;
    for (; !clViews.IsEOF(); clViews.MoveNext()) {
        const QString clStrPath = clViews.GetFieldValue(1).cStrGetText();
        if (clStrPath.compare(QLatin1String("USER.MDB"), Qt::CaseInsensitive) != 0 && clStrPath.compare(clStrAbsolute, Qt::CaseInsensitive) != 0)
            continue;
        const QString clStrViewTable = clViews.GetFieldValue(2).cStrGetText();
        const bool fOnTable = clStrViewTable.compare(clStrTable, Qt::CaseInsensitive) == 0;
        const bool fInCommand = clStrViewTable == QLatin1String("???") &&
                                clViews.GetFieldValue(3).cStrGetText().contains(clStrLookFor, Qt::CaseInsensitive);
        if (fOnTable || fInCommand)
            clNames << clViews.GetFieldValue(0).cStrGetText();
    }
    return clNames;
}

} // namespace DependentDataViews

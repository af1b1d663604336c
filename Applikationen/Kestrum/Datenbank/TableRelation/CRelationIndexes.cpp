// Creating and moving the lookup indexes of a project database.
#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationIndexes.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationTable.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <QList>
#include <QSet>

#include <utility>

QString CRelationIndexes::cStrIndexName(const QString& clStrTable, const QString& clStrColumn)
{
    return QStringLiteral("IX_%1_%2").arg(clStrTable.toUpper(), clStrColumn.toUpper());
}

void CRelationIndexes::vCreate(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrColumn)
{
    clDatabase.Execute(QStringLiteral("CREATE INDEX [%1] ON [%2] ([%3])").arg(cStrIndexName(clStrTable, clStrColumn), clStrTable, clStrColumn));
}

bool CRelationIndexes::fDrop(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrColumn)
{
    try {
        clDatabase.Execute(QStringLiteral("DROP INDEX [%1]").arg(cStrIndexName(clStrTable, clStrColumn)));
    } catch (const CDaoException&) {
        // No such index: a failing statement changes nothing.
        return false;
    }
    return true;
}

namespace {

// The table of the record class when it exists with the column; empty otherwise.
QString cStrTableWithColumn(CDaoDatabase& clDatabase, En_DbDataType eTableId, const QString& clStrColumn)
{
    std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTableId, &clDatabase, nullptr);
    if (!pclRecord)
        return QString();
    QString clStrTable = pclRecord->GetDefaultSQL();
    clStrTable.remove(u'[').remove(u']');
    CDaoTableDef clTable(&clDatabase);
    try {
        clTable.Open(clStrTable);
        CDaoFieldInfo clInfo;
        clTable.GetFieldInfo(clStrColumn, clInfo);
    } catch (const CDaoException& e) {
        if (e.lGetErrorCode() == CDaoException::eItemNotFound)
            return QString();   // the table, or the column, is not there
        throw;
    }
    return clStrTable;
}

} // namespace

void CRelationIndexes::vCreateAll(CDaoDatabase& clDatabase)
{
    // Every table is looked up before the first index is made: each index
    // changes the schema, after which the next look-up reads it again.
    QSet<QString> clIndexed;
    QList<std::pair<QString, QString>> aclToIndex;
    const auto fnCollect = [&](En_DbDataType eTableId, const QString& clStrColumn) {
        const QString clStrTable = cStrTableWithColumn(clDatabase, eTableId, clStrColumn);
        if (clStrTable.isEmpty() || clIndexed.contains(cStrIndexName(clStrTable, clStrColumn)))
            return;
        clIndexed.insert(cStrIndexName(clStrTable, clStrColumn));
        aclToIndex.append({clStrTable, clStrColumn});
    };
    for (const auto& [eTableId, clStrColumn] : CRelationTable::clGetLookupColumns())
        fnCollect(eTableId, clStrColumn);
    // A new or imported name is checked against every name of its table
    // (unique names, conflicts): one indexed look-up instead of a pass over the table.
    for (const En_DbDataType eTableId : CDB::clGetCheckOrder())
        fnCollect(eTableId, QStringLiteral("Name"));
    for (const auto& [clStrTable, clStrColumn] : aclToIndex)
        vCreate(clDatabase, clStrTable, clStrColumn);
}

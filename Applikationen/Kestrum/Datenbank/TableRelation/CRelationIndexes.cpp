#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationIndexes.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationTable.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"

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

void CRelationIndexes::vCreateAll(CDaoDatabase& clDatabase)
{
    for (const auto& [eTableId, clStrColumn] : CRelationTable::clGetLookupColumns()) {
        std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTableId, &clDatabase, nullptr);
        if (!pclRecord)
            continue;
        QString clStrTable = pclRecord->GetDefaultSQL();
        clStrTable.remove(u'[').remove(u']');
        CDaoTableDef clTable(&clDatabase);
        try {
            clTable.Open(clStrTable);
            CDaoFieldInfo clInfo;
            clTable.GetFieldInfo(clStrColumn, clInfo);
        } catch (const CDaoException& e) {
            if (e.lGetErrorCode() == CDaoException::eItemNotFound)
                continue;   // the table, or the column, is not there
            throw;
        }
        vCreate(clDatabase, clStrTable, clStrColumn);
    }
}

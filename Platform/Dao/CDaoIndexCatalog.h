// The indexes of an SQLite database as DAO sees them. Index names belong to
// their table (two tables may both have a "PrimaryKey"), SQLite's to the
// database: the system table __DaoIndexes maps each DAO index to the SQLite
// index behind it with the properties SQLite does not show (primary,
// required, ignore nulls). Unique indexes are SQLite's UNIQUE ones, an index
// that ignores nulls a partial one (WHERE ... IS NOT NULL); the fields and
// their directions are read from SQLite. Indexes that other programs created
// read back under their SQLite names.
//
// Every change runs on the connection, inside the workspace transaction.
#pragma once

#include "Platform/Dao/DaoInfo.h"

#include <QString>

#include <vector>

class CSqliteConnection;

class CDaoIndexCatalog {
public:
    static constexpr const char* s_pszTable = "__DaoIndexes";

    explicit CDaoIndexCatalog(CSqliteConnection& clConnection) : m_clConnection(clConnection) {}

    // The indexes of a stored table, ordered by name without case.
    std::vector<CDaoIndexInfo> clIndexes(const QString& clStrTable);
    // The table's fields as stored; throws 3264 without fields, 3265 for a
    // field the table lacks, 3284 for a name taken, 3283 for a second primary index.
    void vCreate(const QString& clStrTable, const std::vector<CDaoFieldInfo>& clTableFields, const CDaoIndexInfo& clIndex);
    // 3265 when the table has no such index.
    void vDelete(const QString& clStrTable, const QString& clStrIndex);
    // Deletes every index that holds the field.
    void vDeleteForField(const QString& clStrTable, const QString& clStrField);
    // Keep the mapping in step with the table.
    void vRenameTable(const QString& clStrOld, const QString& clStrNew);
    void vForgetTable(const QString& clStrTable);

private:
    struct StoredIndex {
        CDaoIndexInfo clInfo;
        QString clStrSqliteName;
    };
    std::vector<StoredIndex> clStored(const QString& clStrTable);
    const StoredIndex* pclFind(const std::vector<StoredIndex>& clIndexes, const QString& clStrIndex) const;
    void vDrop(const QString& clStrTable, const StoredIndex& clIndex);
    bool fHasCatalog();
    void vEnsureTable();
    QString cStrFreeSqliteName(const QString& clStrTable, const QString& clStrIndex);

    CSqliteConnection& m_clConnection;
};

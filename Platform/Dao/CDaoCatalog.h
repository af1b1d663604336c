// The table definitions of an SQLite database as DAO sees them. SQLite knows
// columns and their storage classes; the DAO properties of each field (type,
// size, attributes, required, zero length allowed, default value, validation
// rule and text, ordinal position) and of each table (attributes, dates) live
// in the catalogue table __DaoCatalog, one row per field plus one per table
// (FieldName ''). Columns the catalogue does not describe get their type from
// the declared type. The catalogue is shown as a system table.
//
// All changes run on the connection, so they take part in the workspace
// transaction like any data change.
#pragma once

#include "Platform/Dao/DaoInfo.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class CSqliteConnection;

class CDaoCatalog {
public:
    static constexpr const char* s_pszTable = "__DaoCatalog";

    explicit CDaoCatalog(CSqliteConnection& clConnection) : m_clConnection(clConnection) {}

    // Table names in the order the database lists them (by name, without case).
    QStringList clTableNames();
    // False when there is no such table.
    bool fTableInfo(const QString& clStrTable, CDaoTableDefInfo& clInfoOut, bool fWithRecordCount);
    // The fields in column order; nullptr when there is no such table. Cached
    // until the schema changes; the pointer is valid until the next call.
    const std::vector<CDaoFieldInfo>* pclFields(const QString& clStrTable);
    // The table's name as stored (the letter case may differ from the request).
    QString cStrStoredName(const QString& clStrTable);

    void vCreateTable(const CDaoTableDefInfo& clInfo, const std::vector<CDaoFieldInfo>& clFields);
    void vAddField(const QString& clStrTable, const CDaoFieldInfo& clField);
    void vDeleteField(const QString& clStrTable, const QString& clStrField);
    void vRenameField(const QString& clStrTable, const QString& clStrOld, const QString& clStrNew);
    void vRenameTable(const QString& clStrOld, const QString& clStrNew);
    void vDropTable(const QString& clStrTable);

private:
    struct CachedTable {
        QString clStrName;
        std::vector<CDaoFieldInfo> clFields;
    };

    void vEnsureTable();
    void vCheckCache();
    void vWriteField(const QString& clStrTable, const CDaoFieldInfo& clField);
    void vTouch(const QString& clStrTable);
    const CachedTable* pclLoad(const QString& clStrTable);

    CSqliteConnection& m_clConnection;
    QHash<QString, CachedTable> m_clCache;
    qint64 m_lSchemaVersion = -1;
};

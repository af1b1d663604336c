// The table definitions of an SQLite database as DAO sees them. SQLite knows
// columns and their storage classes; the DAO properties of each field (type,
// size, attributes, required, zero length allowed, default value, validation
// rule and text, ordinal position) and of each table (attributes, dates) live
// in the catalogue table __DaoCatalog, one row per field plus one per table
// (FieldName ''). Columns the catalogue does not describe get their type from
// the declared type. The catalogue is shown as a system table, as is the
// index catalogue (CDaoIndexCatalog).
//
// All changes run on the connection, so they take part in the workspace
// transaction like any data change.
#pragma once

#include "Platform/Dao/CDaoIndexCatalog.h"
#include "Platform/Dao/CDaoWriteSet.h"
#include "Platform/Dao/DaoInfo.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class CSqliteConnection;
struct sqlite3_stmt;

class CDaoCatalog {
public:
    static constexpr const char* s_pszTable = "__DaoCatalog";

    explicit CDaoCatalog(CSqliteConnection& clConnection) : m_clConnection(clConnection), m_clIndexCatalog(clConnection) {}

    // The catalogue tables of the layer, shown as system tables.
    static bool fIsCatalogTable(const QString& clStrTable);

    // Table names in the order the database lists them (by name, without case).
    QStringList clTableNames();
    // False when there is no such table.
    bool fTableInfo(const QString& clStrTable, CDaoTableDefInfo& clInfoOut, bool fWithRecordCount);
    // The fields in column order; nullptr when there is no such table. Cached
    // until the schema changes; the pointer is valid until the next call.
    const std::vector<CDaoFieldInfo>* pclFields(const QString& clStrTable);
    // The table's name as stored (the letter case may differ from the request);
    // "" when there is none. Cached like the fields.
    QString cStrStoredName(const QString& clStrTable);
    // The record-set columns of a prepared statement from its column iFirst on
    // (see DaoSqliteColumns), cached by the statement's text until the schema
    // or the catalogue changes: record sets of one statement opened for other
    // values share them.
    const std::vector<CDaoColumn>& clStatementColumns(sqlite3_stmt* pStatement, const QString& clStrSql, int iFirstColumn,
                                                      const QString& clStrWritableTable);

    // Texts derived from the schema (the find statements of a criteria, say) by their key,
    // kept until the schema or the catalogue changes; nullptr when not kept.
    // The pointer is valid until the next call.
    const QStringList* pclDerived(const QString& clStrKey);
    const QStringList& clKeepDerived(const QString& clStrKey, const QStringList& clTexts);

    void vCreateTable(const CDaoTableDefInfo& clInfo, const std::vector<CDaoFieldInfo>& clFields);
    void vAddField(const QString& clStrTable, const CDaoFieldInfo& clField);
    void vDeleteField(const QString& clStrTable, const QString& clStrField);
    void vRenameField(const QString& clStrTable, const QString& clStrOld, const QString& clStrNew);
    void vRenameTable(const QString& clStrOld, const QString& clStrNew);
    void vDropTable(const QString& clStrTable);

    // Throw 3265 when there is no such table.
    std::vector<CDaoIndexInfo> clIndexes(const QString& clStrTable);
    void vCreateIndex(const QString& clStrTable, const CDaoIndexInfo& clIndex);
    void vDeleteIndex(const QString& clStrTable, const QString& clStrIndex);
    // The DAO properties of a table (attributes, dates, validation) as another one had them.
    void vCopyTableProperties(const QString& clStrFrom, const QString& clStrTo);

private:
    struct CachedTable {
        QString clStrName;
        std::vector<CDaoFieldInfo> clFields;
    };

    void vEnsureTable();
    void vCheckCache();
    void vClearCaches();
    void vWriteField(const QString& clStrTable, const CDaoFieldInfo& clField);
    void vTouch(const QString& clStrTable);
    const CachedTable* pclLoad(const QString& clStrTable);

    QString cStrExistingTable(const QString& clStrTable);

    CSqliteConnection& m_clConnection;
    CDaoIndexCatalog m_clIndexCatalog;
    QHash<QString, CachedTable> m_clCache;
    QHash<QString, QString> m_clStoredNames;
    QHash<QString, std::vector<CDaoColumn>> m_clStatementColumns;
    QHash<QString, QStringList> m_clDerived;
    qint64 m_lSchema = -1;  // CSqliteConnection::lCheckSchema of the cached entries
};

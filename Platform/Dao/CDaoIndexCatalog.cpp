// DAO indexes over SQLite indexes and the mapping table beside them.
#include "Platform/Dao/CDaoIndexCatalog.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/CSqliteConnection.h"
#include "Platform/Dao/DaoColumnDefinition.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>

bool CDaoIndexCatalog::fHasCatalog()
{
    CSqliteStatement clStatement =
        m_clConnection.clPrepare(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = '__DaoIndexes'"));
    return clStatement.fStep();
}

void CDaoIndexCatalog::vEnsureTable()
{
    m_clConnection.vExec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS \"__DaoIndexes\" (TableName TEXT NOT NULL COLLATE NOCASE, IndexName TEXT NOT NULL COLLATE NOCASE, "
        "SqliteName TEXT NOT NULL UNIQUE, PrimaryKey INTEGER, Required INTEGER, IgnoreNulls INTEGER, PRIMARY KEY (TableName, IndexName))"));
}

std::vector<CDaoIndexCatalog::StoredIndex> CDaoIndexCatalog::clStored(const QString& clStrTable)
{
    std::vector<StoredIndex> clIndexes;
    {
        CSqliteStatement clList = m_clConnection.clPrepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1)"));
        clList.vBindText(1, clStrTable);
        while (clList.fStep()) {
            StoredIndex clIndex;
            clIndex.clStrSqliteName = clList.cStrColumnText(0);
            clIndex.clInfo.m_strName = clIndex.clStrSqliteName;
            clIndex.clInfo.m_bUnique = sqlite3_column_int(clList.pStatement(), 1) != 0;
            clIndex.clInfo.m_bPrimary = clList.cStrColumnText(2) == QLatin1String("pk");
            clIndexes.push_back(clIndex);
        }
    }
    const bool fCatalogued = fHasCatalog();
    for (StoredIndex& clIndex : clIndexes) {
        CSqliteStatement clFields =
            m_clConnection.clPrepare(QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"));
        clFields.vBindText(1, clIndex.clStrSqliteName);
        while (clFields.fStep())
            clIndex.clInfo.m_clFields.push_back(CDaoIndexFieldInfo{clFields.cStrColumnText(0), sqlite3_column_int(clFields.pStatement(), 1) != 0});
        if (!fCatalogued)
            continue;
        CSqliteStatement clRow = m_clConnection.clPrepare(
            QStringLiteral("SELECT IndexName, PrimaryKey, Required, IgnoreNulls FROM \"__DaoIndexes\" WHERE SqliteName = ?1"));
        clRow.vBindText(1, clIndex.clStrSqliteName);
        if (clRow.fStep()) {
            sqlite3_stmt* p = clRow.pStatement();
            clIndex.clInfo.m_strName = clRow.cStrColumnText(0);
            clIndex.clInfo.m_bPrimary = sqlite3_column_int(p, 1) != 0;
            clIndex.clInfo.m_bRequired = sqlite3_column_int(p, 2) != 0;
            clIndex.clInfo.m_bIgnoreNulls = sqlite3_column_int(p, 3) != 0;
        }
    }
    std::sort(clIndexes.begin(), clIndexes.end(), [](const StoredIndex& a, const StoredIndex& b) {
        return a.clInfo.m_strName.compare(b.clInfo.m_strName, Qt::CaseInsensitive) < 0;
    });
    return clIndexes;
}

std::vector<CDaoIndexInfo> CDaoIndexCatalog::clIndexes(const QString& clStrTable)
{
    std::vector<CDaoIndexInfo> clInfos;
    for (const StoredIndex& clIndex : clStored(clStrTable))
        clInfos.push_back(clIndex.clInfo);
    return clInfos;
}

const CDaoIndexCatalog::StoredIndex* CDaoIndexCatalog::pclFind(const std::vector<StoredIndex>& clIndexes, const QString& clStrIndex) const
{
    for (const StoredIndex& clIndex : clIndexes)
        if (clIndex.clInfo.m_strName.compare(clStrIndex, Qt::CaseInsensitive) == 0)
            return &clIndex;
    return nullptr;
}

QString CDaoIndexCatalog::cStrFreeSqliteName(const QString& clStrTable, const QString& clStrIndex)
{
    const QString clStrBase = clStrTable + QLatin1Char('_') + clStrIndex;
    QString clStrName = clStrBase;
    for (int i = 2;; ++i) {
        CSqliteStatement clTaken = m_clConnection.clPrepare(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE"));
        clTaken.vBindText(1, clStrName);
        if (!clTaken.fStep())
            return clStrName;
        clStrName = clStrBase + QLatin1Char('_') + QString::number(i);
    }
}

void CDaoIndexCatalog::vCreate(const QString& clStrTable, const std::vector<CDaoFieldInfo>& clTableFields, const CDaoIndexInfo& clIndex)
{
    DaoColumnDefinition::vCheckName(clIndex.m_strName);
    if (clIndex.m_clFields.empty())
        vThrowDao(3264);
    QStringList clColumns;
    QStringList clNotNull;
    for (const CDaoIndexFieldInfo& clField : clIndex.m_clFields) {
        const auto it = std::find_if(clTableFields.begin(), clTableFields.end(), [&](const CDaoFieldInfo& clTableField) {
            return clTableField.m_strName.compare(clField.m_strName, Qt::CaseInsensitive) == 0;
        });
        if (it == clTableFields.end())
            vThrowDao(3265, clField.m_strName);
        const QString clStrColumn = CJetSqlTranslator::cStrQuoteName(it->m_strName);
        clColumns << clStrColumn + (clField.m_bDescending ? QStringLiteral(" DESC") : QString());
        clNotNull << clStrColumn + QStringLiteral(" IS NOT NULL");
    }
    const std::vector<StoredIndex> clExisting = clStored(clStrTable);
    if (pclFind(clExisting, clIndex.m_strName))
        vThrowDao(3284, clIndex.m_strName);
    if (clIndex.m_bPrimary && std::any_of(clExisting.begin(), clExisting.end(), [](const StoredIndex& c) { return c.clInfo.m_bPrimary; }))
        vThrowDao(3283);
    vEnsureTable();
    const QString clStrSqliteName = cStrFreeSqliteName(clStrTable, clIndex.m_strName);
    QString clStrSql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(clIndex.m_bUnique || clIndex.m_bPrimary ? QStringLiteral("UNIQUE ") : QString(), CJetSqlTranslator::cStrQuoteName(clStrSqliteName),
                                CJetSqlTranslator::cStrQuoteName(clStrTable), clColumns.join(QStringLiteral(", ")));
    if (clIndex.m_bIgnoreNulls)
        clStrSql += QStringLiteral(" WHERE ") + clNotNull.join(QStringLiteral(" AND "));
    m_clConnection.vExec(clStrSql);
    CSqliteStatement clRow = m_clConnection.clPrepare(QStringLiteral(
        "INSERT INTO \"__DaoIndexes\" (TableName, IndexName, SqliteName, PrimaryKey, Required, IgnoreNulls) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    clRow.vBindText(1, clStrTable);
    clRow.vBindText(2, clIndex.m_strName);
    clRow.vBindText(3, clStrSqliteName);
    clRow.vBindInt(4, clIndex.m_bPrimary ? 1 : 0);
    clRow.vBindInt(5, clIndex.m_bRequired ? 1 : 0);
    clRow.vBindInt(6, clIndex.m_bIgnoreNulls ? 1 : 0);
    clRow.fStep();
}

void CDaoIndexCatalog::vDrop(const QString& clStrTable, const StoredIndex& clIndex)
{
    m_clConnection.vExec(QStringLiteral("DROP INDEX ") + CJetSqlTranslator::cStrQuoteName(clIndex.clStrSqliteName));
    if (!fHasCatalog())
        return;
    CSqliteStatement clRow = m_clConnection.clPrepare(QStringLiteral("DELETE FROM \"__DaoIndexes\" WHERE TableName = ?1 AND SqliteName = ?2"));
    clRow.vBindText(1, clStrTable);
    clRow.vBindText(2, clIndex.clStrSqliteName);
    clRow.fStep();
}

void CDaoIndexCatalog::vDelete(const QString& clStrTable, const QString& clStrIndex)
{
    const std::vector<StoredIndex> clExisting = clStored(clStrTable);
    const StoredIndex* pclIndex = pclFind(clExisting, clStrIndex);
    if (!pclIndex)
        vThrowDao(3265, clStrIndex);
    vDrop(clStrTable, *pclIndex);
}

void CDaoIndexCatalog::vDeleteForField(const QString& clStrTable, const QString& clStrField)
{
    for (const StoredIndex& clIndex : clStored(clStrTable)) {
        const bool fHoldsField = std::any_of(clIndex.clInfo.m_clFields.begin(), clIndex.clInfo.m_clFields.end(), [&](const CDaoIndexFieldInfo& c) {
            return c.m_strName.compare(clStrField, Qt::CaseInsensitive) == 0;
        });
        // SQLite keeps the indexes of its own constraints; the field then cannot go (3280).
        if (fHoldsField && !clIndex.clStrSqliteName.startsWith(QLatin1String("sqlite_autoindex_")))
            vDrop(clStrTable, clIndex);
    }
}

void CDaoIndexCatalog::vRenameTable(const QString& clStrOld, const QString& clStrNew)
{
    if (!fHasCatalog())
        return;
    CSqliteStatement clRows = m_clConnection.clPrepare(QStringLiteral("UPDATE \"__DaoIndexes\" SET TableName = ?2 WHERE TableName = ?1"));
    clRows.vBindText(1, clStrOld);
    clRows.vBindText(2, clStrNew);
    clRows.fStep();
}

void CDaoIndexCatalog::vForgetTable(const QString& clStrTable)
{
    if (!fHasCatalog())
        return;
    CSqliteStatement clRows = m_clConnection.clPrepare(QStringLiteral("DELETE FROM \"__DaoIndexes\" WHERE TableName = ?1"));
    clRows.vBindText(1, clStrTable);
    clRows.fStep();
}

// The catalogue of DAO field properties beside the SQLite schema.
#include "Platform/Dao/CDaoCatalog.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/CSqliteConnection.h"
#include "Platform/Dao/DaoColumnDefinition.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoSqliteColumns.h"

#include <sqlite3.h>

namespace {

// Joins what SQLite knows about a table with the DAO properties kept in __DaoCatalog, and keeps
// the two in step when tables or fields change. Reads pass through cStrStoredName and pclLoad,
// which answer from hash caches once vCheckCache has compared the connection's schema number. The
// methods that change tables or fields check their arguments, run the DDL statement, adjust the
// catalogue rows and finish with vClearCaches. That order matters: the checks throw before
// anything is written, and the caches must not outlive the rows they were read from. Index work is
// handed to m_clIndexCatalog under the table's stored name.
QString cStrQuoted(const QString& clStrName)
{
    return CJetSqlTranslator::cStrQuoteName(clStrName);
}

} // namespace

bool CDaoCatalog::fIsCatalogTable(const QString& clStrTable)
{
    return clStrTable.compare(QLatin1String(s_pszTable), Qt::CaseInsensitive) == 0 ||
           clStrTable.compare(QLatin1String(CDaoIndexCatalog::s_pszTable), Qt::CaseInsensitive) == 0;
}

// Does nothing when the catalogue exists. vCreateTable, vAddField, vDeleteField and both renames
// call it before they touch catalogue rows, because a database that was not created through this
// class may lack the table and the statements would then fail to prepare.
void CDaoCatalog::vEnsureTable()
{
    // NOCASE on both key columns lets a lookup for KUNDEN find the rows of Kunden, and makes
    // INSERT OR REPLACE overwrite a row whose name differs only in letter case. The key also
    // admits just one row with an empty FieldName per table, the one that holds the table's own
    // properties.
    m_clConnection.vExec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS \"__DaoCatalog\" (TableName TEXT NOT NULL COLLATE NOCASE, FieldName TEXT NOT NULL COLLATE NOCASE, "
        "Ordinal INTEGER, Type INTEGER, Size INTEGER, Attributes INTEGER, Required INTEGER, AllowZeroLength INTEGER, "
        "DefaultValue TEXT, ValidationRule TEXT, ValidationText TEXT, CollatingOrder INTEGER, Created REAL, Updated REAL, "
        "PRIMARY KEY (TableName, FieldName))"));
}

void CDaoCatalog::vCheckCache()
{
    const qint64 lSchema = m_clConnection.lCheckSchema();
    // Cached entries hold only for the schema number they were read under. Clearing here also ends
    // the life of every pointer or reference handed out earlier from these hashes.
    if (lSchema != m_lSchema) {
        vClearCaches();
        m_lSchema = lSchema;
    }
}

// The four caches all rest on the schema or the catalogue rows, so they are emptied together.
// m_lSchema stays untouched; the next vCheckCache compares against it as before.
void CDaoCatalog::vClearCaches()
{
    m_clCache.clear();
    m_clStoredNames.clear();
    m_clStatementColumns.clear();
    m_clDerived.clear();
}

QStringList CDaoCatalog::clTableNames()
{
    QStringList clNames;
    // Leaves out SQLite's internal tables such as sqlite_sequence by comparing the first seven
    // characters. LIKE would treat the underscore as a wildcard and also drop a user table named
    // sqliteX. The catalogue tables themselves stay in the list.
    CSqliteStatement clStatement = m_clConnection.clPrepare(QStringLiteral(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name COLLATE NOCASE"));
    while (clStatement.fStep())
        clNames << clStatement.cStrColumnText(0);
    return clNames;
}

QString CDaoCatalog::cStrStoredName(const QString& clStrTable)
{
    vCheckCache();
    const auto itCached = m_clStoredNames.constFind(clStrTable);
    if (itCached != m_clStoredNames.constEnd())
        return itCached.value();
    CSqliteStatement clStatement =
        m_clConnection.clPrepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    clStatement.vBindText(1, clStrTable);
    const QString clStrStored = clStatement.fStep() ? clStatement.cStrColumnText(0) : QString();
    // A miss is remembered too, as an empty string. A method that creates or renames a table
    // therefore has to clear the caches, or the new name could still be reported as absent.
    m_clStoredNames.insert(clStrTable, clStrStored);
    return clStrStored;
}

const QStringList* CDaoCatalog::pclDerived(const QString& clStrKey)
{
    vCheckCache();
    const auto it = m_clDerived.constFind(clStrKey);
    return it == m_clDerived.constEnd() ? nullptr : &it.value();
}

// Does not compare the schema number itself; pclDerived does that before it looks up a key. The
// returned reference points into the hash and lasts only until the hash changes.
const QStringList& CDaoCatalog::clKeepDerived(const QString& clStrKey, const QStringList& clTexts)
{
    // Criteria built with their values would fill it without end.
    constexpr qsizetype s_iMaxDerived = 1024;
    // A full cache is emptied as a whole instead of choosing an entry to evict: with 1024 texts
    // held, the next call leaves just the new one.
    if (m_clDerived.size() >= s_iMaxDerived)
        m_clDerived.clear();
    return m_clDerived.insert(clStrKey, clTexts).value();
}

const std::vector<CDaoColumn>& CDaoCatalog::clStatementColumns(sqlite3_stmt* pStatement, const QString& clStrSql, int iFirstColumn,
                                                               const QString& clStrWritableTable)
{
    vCheckCache();
    // The same SQL can yield different columns for another first column or writable table, so both
    // are part of the key. The character with code 1 separates the parts, so that digits or a
    // table name cannot run into the text that follows.
    const QString clStrKey = QString::number(iFirstColumn) + QChar(1) + clStrWritableTable + QChar(1) + clStrSql;
    auto it = m_clStatementColumns.find(clStrKey);
    if (it == m_clStatementColumns.end()) {
        std::vector<CDaoColumn> clColumns = DaoSqliteColumns::clColumns(pStatement, iFirstColumn, *this, clStrWritableTable);
        it = m_clStatementColumns.insert(clStrKey, std::move(clColumns));
    }
    return it.value();
}

// Fills clInfoOut only on success; for an unknown table it stays as the caller passed it. A table
// without a catalogue row still succeeds and keeps the defaults of CDaoTableDefInfo for
// attributes, dates and validation.
bool CDaoCatalog::fTableInfo(const QString& clStrTable, CDaoTableDefInfo& clInfoOut, bool fWithRecordCount)
{
    const QString clStrName = cStrStoredName(clStrTable);
    if (clStrName.isEmpty())
        return false;
    CDaoTableDefInfo clInfo;
    clInfo.m_strName = clStrName;
    clInfo.m_bUpdatable = !m_clConnection.fReadOnly();
    if (fIsCatalogTable(clStrName)) {
        // The catalogue tables get the system attribute from their name alone, without a row
        // describing them.
        clInfo.m_lAttributes = dbSystemObject;
    } else if (!cStrStoredName(QLatin1String(s_pszTable)).isEmpty()) {
        // Prepared only when the catalogue exists, since SQLite refuses to prepare a statement on
        // a missing table.
        CSqliteStatement clStatement = m_clConnection.clPrepare(QStringLiteral(
            "SELECT Attributes, Created, Updated, ValidationRule, ValidationText FROM \"__DaoCatalog\" WHERE TableName = ?1 AND FieldName = ''"));
        clStatement.vBindText(1, clStrName);
        if (clStatement.fStep()) {
            sqlite3_stmt* p = clStatement.pStatement();
            clInfo.m_lAttributes = static_cast<long>(sqlite3_column_int64(p, 0));
            clInfo.m_dateCreated = COleDateTime(sqlite3_column_double(p, 1));
            clInfo.m_dateLastUpdated = COleDateTime(sqlite3_column_double(p, 2));
            clInfo.m_strValidationRule = clStatement.cStrColumnText(3);
            clInfo.m_strValidationText = clStatement.cStrColumnText(4);
        }
    }
    // Counting is optional because SQLite keeps no stored row count: count(*) has to walk the
    // table or one of its indexes.
    if (fWithRecordCount) {
        CSqliteStatement clCount = m_clConnection.clPrepare(QStringLiteral("SELECT count(*) FROM ") + cStrQuoted(clStrName));
        clInfo.m_lRecordCount = clCount.fStep() ? static_cast<long>(clCount.lColumnInt(0)) : 0;
    }
    clInfoOut = clInfo;
    return true;
}

// Builds the field list in layers: types inferred from the declared columns first, then the
// catalogue's values laid over them, then position and source names. The pointer leads into
// m_clCache, so a later insertion or clearing can invalidate it.
const CDaoCatalog::CachedTable* CDaoCatalog::pclLoad(const QString& clStrTable)
{
    vCheckCache();
    // The lower-case key lets Kunden and KUNDEN share one entry.
    const QString clStrKey = clStrTable.toLower();
    const auto itCached = m_clCache.constFind(clStrKey);
    if (itCached != m_clCache.constEnd())
        return &itCached.value();

    CachedTable clTable;
    clTable.clStrName = cStrStoredName(clStrTable);
    if (clTable.clStrName.isEmpty())
        return nullptr;
    {
        CSqliteStatement clColumns = m_clConnection.clPrepare(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)"));
        clColumns.vBindText(1, clTable.clStrName);
        while (clColumns.fStep()) {
            sqlite3_stmt* p = clColumns.pStatement();
            clTable.clFields.push_back(DaoColumnDefinition::clInferred(clColumns.cStrColumnText(0), clColumns.cStrColumnText(1),
                                                                        sqlite3_column_int(p, 2) != 0, sqlite3_column_int(p, 3) != 0));
        }
    }
    if (cStrStoredName(QLatin1String(s_pszTable)).isEmpty()) {
        // A file of SQLite's own: its whole-number columns hold 64-bit
        // integers, kept to 8 bytes, not to a Long's 4.
        for (CDaoFieldInfo& clField : clTable.clFields)
            if (clField.m_nType == dbLong)
                clField.m_lSize = 8;
    } else {
        // Only columns SQLite reports are in clFields, so a catalogue row without a matching
        // column has no effect, and a column without a row keeps its inferred properties. The row
        // with the empty FieldName describes the table and is left out.
        CSqliteStatement clRows = m_clConnection.clPrepare(QStringLiteral(
            "SELECT FieldName, Type, Size, Attributes, Required, AllowZeroLength, DefaultValue, ValidationRule, ValidationText, "
            "CollatingOrder FROM \"__DaoCatalog\" WHERE TableName = ?1 AND FieldName <> ''"));
        clRows.vBindText(1, clTable.clStrName);
        while (clRows.fStep()) {
            sqlite3_stmt* p = clRows.pStatement();
            const QString clStrField = clRows.cStrColumnText(0);
            for (CDaoFieldInfo& clField : clTable.clFields) {
                if (clField.m_strName.compare(clStrField, Qt::CaseInsensitive) != 0)
                    continue;
                clField.m_nType = static_cast<short>(sqlite3_column_int(p, 1));
                clField.m_lSize = static_cast<long>(sqlite3_column_int64(p, 2));
                clField.m_lAttributes = static_cast<long>(sqlite3_column_int64(p, 3));
                clField.m_bRequired = sqlite3_column_int(p, 4) != 0;
                clField.m_bAllowZeroLength = sqlite3_column_int(p, 5) != 0;
                clField.m_strDefaultValue = clRows.cStrColumnText(6);
                clField.m_strValidationRule = clRows.cStrColumnText(7);
                clField.m_strValidationText = clRows.cStrColumnText(8);
                clField.m_lCollatingOrder = static_cast<long>(sqlite3_column_int64(p, 9));
            }
        }
    }
    // The ordinal is the column's place in SQLite's own list, counted from 0; the Ordinal stored
    // in the catalogue is not read here.
    for (size_t i = 0; i < clTable.clFields.size(); ++i) {
        clTable.clFields[i].m_nOrdinalPosition = static_cast<short>(i);
        clTable.clFields[i].m_strSourceTable = clTable.clStrName;
        clTable.clFields[i].m_strSourceField = clTable.clFields[i].m_strName;
    }
    return &m_clCache.insert(clStrKey, std::move(clTable)).value();
}

const std::vector<CDaoFieldInfo>* CDaoCatalog::pclFields(const QString& clStrTable)
{
    const CachedTable* pclTable = pclLoad(clStrTable);
    return pclTable ? &pclTable->clFields : nullptr;
}

// Expects the catalogue table to exist and leaves the caches alone; vCreateTable and vAddField
// take care of both.
void CDaoCatalog::vWriteField(const QString& clStrTable, const CDaoFieldInfo& clField)
{
    const CDaoFieldInfo clInfo = DaoColumnDefinition::clNormalized(clField);
    // Replaces the whole row if the table and field already have one. Created and Updated are not
    // named, so they are NULL in field rows; the dates live in the table's row.
    CSqliteStatement clStatement = m_clConnection.clPrepare(QStringLiteral(
        "INSERT OR REPLACE INTO \"__DaoCatalog\" (TableName, FieldName, Ordinal, Type, Size, Attributes, Required, AllowZeroLength, "
        "DefaultValue, ValidationRule, ValidationText, CollatingOrder) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"));
    clStatement.vBindText(1, clStrTable);
    clStatement.vBindText(2, clInfo.m_strName);
    clStatement.vBindInt(3, clInfo.m_nOrdinalPosition);
    clStatement.vBindInt(4, clInfo.m_nType);
    clStatement.vBindInt(5, clInfo.m_lSize);
    clStatement.vBindInt(6, clInfo.m_lAttributes);
    clStatement.vBindInt(7, clInfo.m_bRequired ? 1 : 0);
    clStatement.vBindInt(8, clInfo.m_bAllowZeroLength ? 1 : 0);
    clStatement.vBindText(9, clInfo.m_strDefaultValue);
    clStatement.vBindText(10, clInfo.m_strValidationRule);
    clStatement.vBindText(11, clInfo.m_strValidationText);
    clStatement.vBindInt(12, clInfo.m_lCollatingOrder);
    clStatement.fStep();
}

// Sets the change date in the table's own row. For a table without such a row the UPDATE matches
// nothing and no row is added.
void CDaoCatalog::vTouch(const QString& clStrTable)
{
    CSqliteStatement clStatement =
        m_clConnection.clPrepare(QStringLiteral("UPDATE \"__DaoCatalog\" SET Updated = ?2 WHERE TableName = ?1 AND FieldName = ''"));
    clStatement.vBindText(1, clStrTable);
    clStatement.vBindDouble(2, COleDateTime::GetCurrentTime().m_dt);
    clStatement.fStep();
}

// Throws 3010 for a name already taken, 3264 for an empty field list and 3191 for a repeated
// field, all before the first write.
void CDaoCatalog::vCreateTable(const CDaoTableDefInfo& clInfo, const std::vector<CDaoFieldInfo>& clFields)
{
    DaoColumnDefinition::vCheckName(clInfo.m_strName);
    if (!cStrStoredName(clInfo.m_strName).isEmpty())
        vThrowDao(3010, clInfo.m_strName);
    if (clFields.empty())
        vThrowDao(3264);
    QStringList clColumns;
    for (size_t i = 0; i < clFields.size(); ++i) {
        // Compares each field with those before it, ignoring case. For ID, Name, id the third
        // field meets the first and 3191 names "id".
        for (size_t j = 0; j < i; ++j)
            if (clFields[j].m_strName.compare(clFields[i].m_strName, Qt::CaseInsensitive) == 0)
                vThrowDao(3191, clFields[i].m_strName);
        clColumns << DaoColumnDefinition::cStrColumnSql(clFields[i], false);
    }
    vEnsureTable();
    // Both texts go into one arg call, which substitutes them in a single pass; chained calls
    // would also replace a "%2" occurring inside the table name. STRICT makes SQLite enforce the
    // declared column types.
    m_clConnection.vExec(QStringLiteral("CREATE TABLE %1 (%2) STRICT").arg(cStrQuoted(clInfo.m_strName), clColumns.join(QStringLiteral(", "))));
    CSqliteStatement clTable = m_clConnection.clPrepare(QStringLiteral(
        "INSERT OR REPLACE INTO \"__DaoCatalog\" (TableName, FieldName, Attributes, ValidationRule, ValidationText, Created, Updated) "
        "VALUES (?1, '', ?2, ?3, ?4, ?5, ?5)"));
    clTable.vBindText(1, clInfo.m_strName);
    // The system bit is masked out, so a table created here is not recorded as a system table even
    // if the caller's attributes ask for it.
    clTable.vBindInt(2, clInfo.m_lAttributes & ~dbSystemObject);
    clTable.vBindText(3, clInfo.m_strValidationRule);
    clTable.vBindText(4, clInfo.m_strValidationText);
    clTable.vBindDouble(5, COleDateTime::GetCurrentTime().m_dt);
    clTable.fStep();
    for (size_t i = 0; i < clFields.size(); ++i) {
        CDaoFieldInfo clField = clFields[i];
        // The position in the list overrides whatever ordinal the caller set: three fields are
        // stored with 0, 1 and 2.
        clField.m_nOrdinalPosition = static_cast<short>(i);
        vWriteField(clInfo.m_strName, clField);
    }
    vClearCaches();
}

// Throws 3265 for an unknown table, 3191 for a field name already used in any letter case and 3219
// for an auto-increment field, before the table is altered.
void CDaoCatalog::vAddField(const QString& clStrTable, const CDaoFieldInfo& clField)
{
    const std::vector<CDaoFieldInfo>* pclExisting = pclFields(clStrTable);
    if (!pclExisting)
        vThrowDao(3265, clStrTable);
    for (const CDaoFieldInfo& clOld : *pclExisting)
        if (clOld.m_strName.compare(clField.m_strName, Qt::CaseInsensitive) == 0)
            vThrowDao(3191, clField.m_strName);
    // SQLite cannot add a key column to a stored table.
    if (clField.m_lAttributes & dbAutoIncrField)
        vThrowDao(3219);
    const QString clStrName = cStrStoredName(clStrTable);
    CDaoFieldInfo clNew = clField;
    clNew.m_nOrdinalPosition = static_cast<short>(pclExisting->size());
    const QString clStrColumn = DaoColumnDefinition::cStrColumnSql(clNew, true);
    vEnsureTable();
    m_clConnection.vExec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(cStrQuoted(clStrName), clStrColumn));
    vWriteField(clStrName, clNew);
    vTouch(clStrName);
    vClearCaches();
}

// Removes a field with its indexes and its catalogue row. The name is first matched without case,
// and the stored spelling is used from there on; an unknown table or field gives 3265.
void CDaoCatalog::vDeleteField(const QString& clStrTable, const QString& clStrField)
{
    const std::vector<CDaoFieldInfo>* pclExisting = pclFields(clStrTable);
    if (!pclExisting)
        vThrowDao(3265, clStrTable);
    QString clStrStoredField;
    for (const CDaoFieldInfo& clOld : *pclExisting)
        if (clOld.m_strName.compare(clStrField, Qt::CaseInsensitive) == 0)
            clStrStoredField = clOld.m_strName;
    if (clStrStoredField.isEmpty())
        vThrowDao(3265, clStrField);
    const QString clStrName = cStrStoredName(clStrTable);
    // Must come before the ALTER TABLE: SQLite refuses to drop a column that an index still uses.
    m_clIndexCatalog.vDeleteForField(clStrName, clStrStoredField);
    try {
        m_clConnection.vExec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(cStrQuoted(clStrName), cStrQuoted(clStrStoredField)));
    } catch (const CDaoException& e) {
        // The general error 3000 from the drop is reported as 3280 with the field's name, keeping
        // the statement and SQLite's own message. Other errors pass on unchanged.
        if (e.lGetErrorCode() == 3000)
            vThrowDao(3280, clStrStoredField, e.cStrGetStatement(), e.cStrGetEngineMessage());
        throw;
    }
    vEnsureTable();
    CSqliteStatement clStatement = m_clConnection.clPrepare(QStringLiteral("DELETE FROM \"__DaoCatalog\" WHERE TableName = ?1 AND FieldName = ?2"));
    clStatement.vBindText(1, clStrName);
    clStatement.vBindText(2, clStrStoredField);
    clStatement.fStep();
    vTouch(clStrName);
    vClearCaches();
}

void CDaoCatalog::vRenameField(const QString& clStrTable, const QString& clStrOld, const QString& clStrNew)
{
    DaoColumnDefinition::vCheckName(clStrNew);
    const std::vector<CDaoFieldInfo>* pclExisting = pclFields(clStrTable);
    if (!pclExisting)
        vThrowDao(3265, clStrTable);
    QString clStrStoredField;
    for (const CDaoFieldInfo& clOld : *pclExisting) {
        // The field being renamed is recognised first and so never counts as a clash, which
        // permits a change of letter case such as name to Name. With fields ID and Name, renaming
        // Name to id meets ID in the second branch and throws 3191.
        if (clOld.m_strName.compare(clStrOld, Qt::CaseInsensitive) == 0)
            clStrStoredField = clOld.m_strName;
        else if (clOld.m_strName.compare(clStrNew, Qt::CaseInsensitive) == 0)
            vThrowDao(3191, clStrNew);
    }
    if (clStrStoredField.isEmpty())
        vThrowDao(3265, clStrOld);
    const QString clStrName = cStrStoredName(clStrTable);
    m_clConnection.vExec(
        QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(cStrQuoted(clStrName), cStrQuoted(clStrStoredField), cStrQuoted(clStrNew)));
    vEnsureTable();
    // Changing the name in place keeps the field's other properties, which deleting and writing
    // the row again would have to carry over.
    CSqliteStatement clStatement =
        m_clConnection.clPrepare(QStringLiteral("UPDATE \"__DaoCatalog\" SET FieldName = ?3 WHERE TableName = ?1 AND FieldName = ?2"));
    clStatement.vBindText(1, clStrName);
    clStatement.vBindText(2, clStrStoredField);
    clStatement.vBindText(3, clStrNew);
    clStatement.fStep();
    vTouch(clStrName);
    vClearCaches();
}

void CDaoCatalog::vRenameTable(const QString& clStrOld, const QString& clStrNew)
{
    DaoColumnDefinition::vCheckName(clStrNew);
    const QString clStrName = cStrStoredName(clStrOld);
    if (clStrName.isEmpty())
        vThrowDao(3265, clStrOld);
    const QString clStrTaken = cStrStoredName(clStrNew);
    // The new name counts as taken only when a different table holds it.
    if (!clStrTaken.isEmpty() && clStrTaken.compare(clStrName, Qt::CaseInsensitive) != 0)
        vThrowDao(3010, clStrNew);
    m_clConnection.vExec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(cStrQuoted(clStrName), cStrQuoted(clStrNew)));
    vEnsureTable();
    // There is no condition on FieldName, so the table's own row and all its field rows move
    // together.
    CSqliteStatement clStatement = m_clConnection.clPrepare(QStringLiteral("UPDATE \"__DaoCatalog\" SET TableName = ?2 WHERE TableName = ?1"));
    clStatement.vBindText(1, clStrName);
    clStatement.vBindText(2, clStrNew);
    clStatement.fStep();
    m_clIndexCatalog.vRenameTable(clStrName, clStrNew);
    // Uses the new name because the table's row was moved to it just above; under the old one the
    // UPDATE would match nothing.
    vTouch(clStrNew);
    vClearCaches();
}

void CDaoCatalog::vDropTable(const QString& clStrTable)
{
    const QString clStrName = cStrStoredName(clStrTable);
    if (clStrName.isEmpty())
        vThrowDao(3265, clStrTable);
    m_clConnection.vExec(QStringLiteral("DROP TABLE ") + cStrQuoted(clStrName));
    // Without a catalogue there is nothing to remove, so none is created. Where one exists, the
    // rows have to go, or a later table of the same name would pick up the dropped one's
    // properties.
    if (!cStrStoredName(QLatin1String(s_pszTable)).isEmpty()) {
        CSqliteStatement clStatement = m_clConnection.clPrepare(QStringLiteral("DELETE FROM \"__DaoCatalog\" WHERE TableName = ?1"));
        clStatement.vBindText(1, clStrName);
        clStatement.fStep();
    }
    m_clIndexCatalog.vForgetTable(clStrName);
    vClearCaches();
}

// Turns the caller's spelling into the stored one, or throws 3265. The index methods go through
// it, so m_clIndexCatalog receives names as SQLite holds them.
QString CDaoCatalog::cStrExistingTable(const QString& clStrTable)
{
    const QString clStrName = cStrStoredName(clStrTable);
    if (clStrName.isEmpty())
        vThrowDao(3265, clStrTable);
    return clStrName;
}

std::vector<CDaoIndexInfo> CDaoCatalog::clIndexes(const QString& clStrTable)
{
    return m_clIndexCatalog.clIndexes(cStrExistingTable(clStrTable));
}

void CDaoCatalog::vCreateIndex(const QString& clStrTable, const CDaoIndexInfo& clIndex)
{
    const QString clStrName = cStrExistingTable(clStrTable);
    // The field list can be dereferenced because cStrExistingTable has already thrown for a
    // missing table. It lives in the cache, so clearing has to wait until vCreate is done with it.
    m_clIndexCatalog.vCreate(clStrName, *pclFields(clStrName), clIndex);
    vClearCaches();
}

void CDaoCatalog::vDeleteIndex(const QString& clStrTable, const QString& clStrIndex)
{
    m_clIndexCatalog.vDelete(cStrExistingTable(clStrTable), clStrIndex);
    vClearCaches();
}

void CDaoCatalog::vCopyTableProperties(const QString& clStrFrom, const QString& clStrTo)
{
    // Without the EXISTS test, a source that has no table row would yield NULLs and wipe the
    // target's values. The target needs a row as well, since an UPDATE adds none. Updated is not
    // in the list, so the target keeps its own change date.
    CSqliteStatement clStatement = m_clConnection.clPrepare(QStringLiteral(
        "UPDATE \"__DaoCatalog\" SET (Attributes, Created, ValidationRule, ValidationText) = "
        "(SELECT Attributes, Created, ValidationRule, ValidationText FROM \"__DaoCatalog\" WHERE TableName = ?1 AND FieldName = '') "
        "WHERE TableName = ?2 AND FieldName = '' AND EXISTS (SELECT 1 FROM \"__DaoCatalog\" WHERE TableName = ?1 AND FieldName = '')"));
    clStatement.vBindText(1, clStrFrom);
    clStatement.vBindText(2, clStrTo);
    clStatement.fStep();
    vClearCaches();
}

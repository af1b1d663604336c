// SQLite files behind CDaoDatabase.
#include "Platform/Dao/CSqliteEngine.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoMaterializedCursor.h"
#include "Platform/Dao/CDaoRowAppender.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/CSqliteKeysetCursor.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoLiftedLiterals.h"
#include "Platform/Dao/DaoSqliteColumns.h"
#include "Platform/Dao/DaoTextOrder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>

namespace {

// cStrTranslated empties the whole cache once it holds this many texts, so it never grows past 256
// entries.
constexpr qsizetype s_iMaxTranslations = 256;

// Builds the select list pclKeyset hands to the keyset query, from the items' translated SQL in
// statement order.
QString cStrJoinedItems(const CJetSelect& clSelect)
{
    QStringList clItems;
    for (const CJetSelectItem& clItem : clSelect.m_clItems)
        clItems << clItem.m_strSql;
    return clItems.join(QStringLiteral(", "));
}

// "[DOCUMENT]" or "DOCUMENT" as a plain name.
QString cStrPlainName(const QString& clStrSource)
{
    // Brackets go only as a pair and only the outermost one, after blanks around the name are cut:
    // " [My Table] " gives "My Table", while "[A" stays as it is.
    QString clStrName = clStrSource.trimmed();
    if (clStrName.startsWith(QLatin1Char('[')) && clStrName.endsWith(QLatin1Char(']')))
        clStrName = clStrName.mid(1, clStrName.size() - 2);
    return clStrName;
}

} // namespace

// The catalogue is built on the connection, so m_clConnection must stay declared before
// m_clCatalog in the class: members are made in that order and destroyed in reverse. When opening
// the file throws, no catalogue is made.
CSqliteEngine::CSqliteEngine(const QString& clStrPath, CSqliteConnection::Mode eMode)
    : m_clConnection(clStrPath, eMode), m_clCatalog(m_clConnection)
{
}

// The cache is keyed by the exact Jet text, so two spellings of one statement are translated
// twice. The reference points into the hash and holds only until the next call, which may insert
// or clear; callers pass it straight on to clPrepare. A translation that throws leaves no entry
// behind.
const QString& CSqliteEngine::cStrTranslated(const QString& clStrJetSql)
{
    auto it = m_clTranslations.find(clStrJetSql);
    if (it == m_clTranslations.end()) {
        // There is no order of age to go by, so everything is dropped at once: the 257th distinct
        // text finds 256 entries, clears them and is then the only one.
        if (m_clTranslations.size() >= s_iMaxTranslations)
            m_clTranslations.clear();
        it = m_clTranslations.insert(clStrJetSql, CJetSqlTranslator::cStrTranslate(clStrJetSql));
    }
    return it.value();
}

// Runs a command to its end and returns the rows it changed. The options are ignored here.
long CSqliteEngine::lExecute(const QString& clStrJetSql, const CDaoWriteSet& clValues, int)
{
    CSqliteStatement clStatement = m_clConnection.clPrepare(cStrTranslated(clStrJetSql), clStrJetSql);
    // Both tests are needed: a statement that only reads and gives columns is a query and raises
    // 3065, while a writing statement that also gives columns may still run.
    if (sqlite3_stmt_readonly(clStatement.pStatement()) && clStatement.iColumnCount() > 0)
        vThrowDao(3065, QString(), clStrJetSql);
    // A command given without values runs as it is written.
    if (!clValues.fIsEmpty())
        vBindValues(clStatement, clStrJetSql, clValues);
    // Any rows the command hands back are dropped; stepping goes on to the end so that the command
    // completes and an error in any step is thrown.
    while (clStatement.fStep()) {
    }
    // SQLite keeps this count for the connection's latest completed INSERT, UPDATE or DELETE, so
    // it has to be read before anything else runs on the connection.
    return static_cast<long>(sqlite3_changes(m_clConnection.pDb()));
}

// Steps once at most, so no more rows are fetched than the answer needs; the handle resets the
// statement when it goes out of scope. Unlike lExecute, the values are bound even when the set is
// empty, so a parameter left without a value raises 3061.
bool CSqliteEngine::fHasRows(const QString& clStrJetSelect, const CDaoWriteSet& clValues)
{
    // The text stays the same whatever the values: translation and statement come from the caches.
    CSqliteStatement clStatement = m_clConnection.clPrepare(cStrTranslated(clStrJetSelect), clStrJetSelect);
    // Checked before the first step, so a statement that writes is refused with 3219 without
    // having changed anything.
    if (!sqlite3_stmt_readonly(clStatement.pStatement()) || clStatement.iColumnCount() == 0)
        vThrowDao(3219, QString(), clStrJetSelect);
    vBindValues(clStatement, clStrJetSelect, clValues);
    return clStatement.fStep();
}

void CSqliteEngine::vBindValues(CSqliteStatement& clStatement, const QString& clStrJetSql, const CDaoWriteSet& clValues)
{
    // The numbers must match exactly: "A = ? AND B = ?" takes two cells, and one or three raise
    // 3061. Without this a missing value would silently count as NULL.
    if (sqlite3_bind_parameter_count(clStatement.pStatement()) != static_cast<int>(clValues.iSize()))
        vThrowDao(3061, QStringLiteral("?"), clStrJetSql);
    // SQLite numbers parameters from 1, the write set its cells from 0. The bytes of the cells lie
    // in one buffer shared by the set, hence pcBytes goes with each cell.
    for (size_t i = 0; i < clValues.iSize(); ++i)
        clStatement.vBindCell(static_cast<int>(i + 1), clValues.clCell(i), clValues.pcBytes());
}

// Chooses the kind of cursor. A table request gets a keyset cursor over all columns; a union is
// materialized; a plain select that is not a snapshot tries pclKeyset first; whatever is left goes
// to pclMaterializedSelect.
std::unique_ptr<CDaoCursor> CSqliteEngine::pclOpen(const CDaoOpenRequest& clRequest)
{
    // Cursors read their columns from prepared statements, which must know the current schema.
    m_clConnection.lCheckSchema();
    // Either side is enough: a request may ask for read-only rows of a writable file, but cannot
    // make a read-only file writable.
    const bool fReadOnly = (clRequest.m_nOptions & dbReadOnly) || m_clConnection.fReadOnly();
    if (clRequest.m_nOpenType == dbOpenTable) {
        const QString clStrName = cStrPlainName(clRequest.m_strSource);
        // A table request names a table, not a statement. The catalogue gives the name as stored,
        // and an empty one means there is no such table.
        const QString clStrStored = m_clCatalog.cStrStoredName(clStrName);
        if (clStrStored.isEmpty())
            vThrowDao(3078, clStrName, clRequest.m_strSource);
        CSqliteKeysetQuery clQuery;
        clQuery.m_strJetSql = clRequest.m_strSource;
        clQuery.m_strTable = clStrStored;
        // The quoted name serves as both alias and FROM, so columns qualified with the alias
        // resolve in the query.
        clQuery.m_strAlias = CJetSqlTranslator::cStrQuoteName(clStrStored);
        clQuery.m_strItems = QStringLiteral("*");
        clQuery.m_strFrom = clQuery.m_strAlias;
        clQuery.m_fReadOnly = fReadOnly;
        clQuery.m_fAppendOnly = clRequest.m_nOptions & dbAppendOnly;
        return std::make_unique<CSqliteKeysetCursor>(m_clConnection, m_clCatalog, clQuery);
    }

    // Both texts are filled by clComposeSelect: the Jet form names the statement in errors, the
    // other is the SQL a union runs.
    QString clStrJetSql;
    QString clStrSql;
    // Finds a field without regard to case, or gives null when the table or the field is unknown.
    // The pointer leads into the catalogue's own list, so it is used at once and not kept.
    const auto pclField = [this](const QString& clStrTable, const QString& clStrField) -> const CDaoFieldInfo* {
        if (const std::vector<CDaoFieldInfo>* pclFields = m_clCatalog.pclFields(clStrTable))
            for (const CDaoFieldInfo& clField : *pclFields)
                if (clField.m_strName.compare(clStrField, Qt::CaseInsensitive) == 0)
                    return &clField;
        return nullptr;
    };
    // An unknown column counts as not Boolean instead of raising an error here.
    const auto fnIsBooleanField = [&](const QString& clStrTable, const QString& clStrField) {
        const CDaoFieldInfo* pclInfo = pclField(clStrTable, clStrField);
        return pclInfo && pclInfo->m_nType == dbBoolean;
    };
    CJetSelect clSelect = clComposeSelect(clRequest, CJetSqlOptions(), clStrJetSql, clStrSql, fnIsBooleanField);
    // Text sorts as in the project's own tables, whose text columns declare
    // the collation, also in files that declare none.
    if (!clSelect.m_strOrderBy.isEmpty())
        clSelect.m_strOrderBy = DaoTextOrder::cStrCollated(clSelect.m_strOrderBy, [&](const QString& clStrQualifier, const QString& clStrColumn) {
            // An alias hides the table name: with DOCUMENT AS d, the qualifier "d" matches and
            // "DOCUMENT" does not. A column without qualifier is looked up in the tables in FROM
            // order, and the first that has it decides.
            for (const CJetFromItem& clFrom : clSelect.m_clFromItems) {
                const QString& clStrName = clFrom.m_strAlias.isEmpty() ? clFrom.m_strTable : clFrom.m_strAlias;
                if (!clStrQualifier.isEmpty() && clStrName.compare(clStrQualifier, Qt::CaseInsensitive) != 0)
                    continue;
                if (const CDaoFieldInfo* pclInfo = pclField(clFrom.m_strTable, clStrColumn))
                    return pclInfo->m_nType == dbText || pclInfo->m_nType == dbMemo;
            }
            // A column found in no table is not treated as text.
            return false;
        });
    // A union's rows come from several selects, so there is no one table to key them by; the
    // composed text runs as a whole.
    if (clSelect.m_fUnion)
        return pclMaterialized(clStrJetSql, clStrSql, clRequest.m_lRowLimit);
    const bool fSnapshot = clRequest.m_nOpenType == dbOpenSnapshot || clRequest.m_nOpenType == dbOpenForwardOnly;
    // A keyset needs each result row to stand for one row of a table. DISTINCT, grouping and
    // aggregates merge rows, and snapshots need no updating, so these are materialized.
    if (!fSnapshot && !clSelect.m_fDistinct && !clSelect.m_fJoinSyntax && clSelect.m_strGroupBy.isEmpty() && clSelect.m_strHaving.isEmpty() &&
        !clSelect.fHasAggregate()) {
        // A null cursor and an exception lead to the same place, the materialized select after
        // this block.
        try {
            if (std::unique_ptr<CDaoCursor> pclCursor = pclKeyset(clRequest, clStrJetSql, clSelect))
                return pclCursor;
        } catch (const CDaoException&) {
            // The plain statement below reports what is wrong with it.
        }
    }
    return pclMaterializedSelect(clStrJetSql, clSelect, clRequest.m_lRowLimit);
}

// Returns null, rather than throwing, when the select does not come down to the rows of one stored
// table; pclOpen then materializes it.
std::unique_ptr<CDaoCursor> CSqliteEngine::pclKeyset(const CDaoOpenRequest& clRequest, const QString& clStrJetSql, const CJetSelect& clSelect)
{
    if (clSelect.m_clFromItems.empty())
        return nullptr;
    const CJetFromItem* pclFrom = nullptr;
    QString clStrQualifier;
    // With one table, items without a qualifier can only mean that table, so only a foreign
    // qualifier rules the keyset out.
    if (clSelect.m_clFromItems.size() == 1) {
        pclFrom = &clSelect.m_clFromItems.front();
        clStrQualifier = pclFrom->m_strAlias.isEmpty() ? pclFrom->m_strTable : pclFrom->m_strAlias;
        for (const CJetSelectItem& clItem : clSelect.m_clItems)
            if (!clItem.m_strQualifier.isEmpty() && clItem.m_strQualifier.compare(clStrQualifier, Qt::CaseInsensitive) != 0)
                return nullptr;
    } else {
        // Several tables: the rows of one of them, every item qualified by it.
        clStrQualifier = clSelect.m_clItems.front().m_strQualifier;
        // For example, "a.*, a.X" passes, while "a.X, b.Y" fails on the second qualifier, and an
        // item that is neither all columns nor a plain column fails on the last test.
        for (const CJetSelectItem& clItem : clSelect.m_clItems)
            if (clStrQualifier.isEmpty() || clItem.m_strQualifier.compare(clStrQualifier, Qt::CaseInsensitive) != 0 ||
                (!clItem.m_fAllColumns && clItem.m_strColumn.isEmpty()))
                return nullptr;
        for (const CJetFromItem& clFrom : clSelect.m_clFromItems) {
            const QString& clStrName = clFrom.m_strAlias.isEmpty() ? clFrom.m_strTable : clFrom.m_strAlias;
            if (clStrName.compare(clStrQualifier, Qt::CaseInsensitive) == 0)
                pclFrom = &clFrom;
        }
        if (!pclFrom)
            return nullptr;
    }
    // A FROM name the catalogue does not know as a table has no stored rows to key.
    const QString clStrStored = m_clCatalog.cStrStoredName(pclFrom->m_strTable);
    if (clStrStored.isEmpty())
        return nullptr;
    CSqliteKeysetQuery clQuery;
    clQuery.m_strJetSql = clStrJetSql;
    clQuery.m_strTable = clStrStored;
    // The alias is the name the statement itself uses, not the stored one, because its WHERE,
    // ORDER BY and items refer to the table by it.
    clQuery.m_strAlias = CJetSqlTranslator::cStrQuoteName(clStrQualifier);
    clQuery.m_strItems = cStrJoinedItems(clSelect);
    // The FROM keeps all the tables, so with several the others still take part in the WHERE,
    // though the keys are those of m_strTable alone.
    clQuery.m_strFrom = clSelect.m_strFrom;
    clQuery.m_strWhere = clSelect.m_strWhere;
    clQuery.m_fWhereHoldsValueSets = clSelect.m_fWhereHoldsValueSets;
    clQuery.m_strOrderBy = clSelect.m_strOrderBy;
    clQuery.m_strLimit = clSelect.m_strLimit;
    clQuery.m_fSingleTable = clSelect.m_clFromItems.size() == 1;
    clQuery.m_fReadOnly = (clRequest.m_nOptions & dbReadOnly) || m_clConnection.fReadOnly();
    clQuery.m_fAppendOnly = clRequest.m_nOptions & dbAppendOnly;
    return std::make_unique<CSqliteKeysetCursor>(m_clConnection, m_clCatalog, clQuery);
}

std::unique_ptr<CDaoCursor> CSqliteEngine::pclMaterialized(const QString& clStrJetSql, const QString& clStrSql, long lRowLimit)
{
    // The loader uses the statement after this function has returned, and the handle cannot be
    // copied; shared ownership lets copies of the loader use the same one.
    auto pclStatement = std::make_shared<CSqliteStatement>(m_clConnection.clPrepare(clStrSql, clStrJetSql));
    std::vector<CDaoColumn> clColumns = DaoSqliteColumns::clColumns(pclStatement->pStatement(), 0, m_clCatalog, QString());
    return pclMaterializedRows(std::move(pclStatement), std::move(clColumns), lRowLimit);
}

// The select is taken by value because its WHERE is rewritten here. "ID = 5" and "ID = 7" come out
// as one SQL text with different bound values, so the second finds the statement of the first in
// the cache.
std::unique_ptr<CDaoCursor> CSqliteEngine::pclMaterializedSelect(const QString& clStrJetSql, CJetSelect clSelect, long lRowLimit)
{
    // Only the WHERE: elsewhere a number may be a column's place (ORDER BY 1).
    std::vector<int64_t> clValues;
    if (!clSelect.m_fWhereHoldsValueSets && !clSelect.m_strWhere.isEmpty())
        clSelect.m_strWhere = DaoLiftedLiterals::cStrLiftIntegers(clSelect.m_strWhere, DaoLiftedLiterals::s_iFirstIndex, clValues);
    // Nothing was lifted, so there is nothing to bind and the plain path will do.
    if (clValues.empty())
        return pclMaterialized(clStrJetSql, clSelect.cStrSql(), lRowLimit);
    const QString clStrSql = clSelect.cStrSql();
    auto pclStatement = std::make_shared<CSqliteStatement>(m_clConnection.clPrepare(clStrSql, clStrJetSql));
    // Must start at the same index the lifting was given, or the values would land on the wrong
    // parameters.
    DaoLiftedLiterals::vBind(*pclStatement, DaoLiftedLiterals::s_iFirstIndex, clValues);
    std::vector<CDaoColumn> clColumns = m_clCatalog.clStatementColumns(pclStatement->pStatement(), clStrSql, 0, QString());
    return pclMaterializedRows(std::move(pclStatement), std::move(clColumns), lRowLimit);
}

std::unique_ptr<CDaoCursor> CSqliteEngine::pclMaterializedRows(std::shared_ptr<CSqliteStatement> pclStatement, std::vector<CDaoColumn> clColumns,
                                                              long lRowLimit)
{
    // A limit of 0 or below means no limit, held as SIZE_MAX so that the loop needs one comparison
    // only.
    const size_t iMostRows = lRowLimit > 0 ? static_cast<size_t>(lRowLimit) : SIZE_MAX;
    // Nothing is read until the cursor calls this. The captured pointer keeps the statement
    // borrowed from the connection for as long as the loader lives, so the connection must outlive
    // it.
    auto fnLoader = [pclStatement, iMostRows](CDaoRowBuffer& clRows) {
        // The room a limited load may need is reserved, untouched until it is
        // used (growing by doubling touches and copies twice as much); beyond
        // a data-file generation's most records the rows grow it.
        constexpr size_t s_iSampleRows = 256;
        constexpr size_t s_iMostReservedBytes = size_t{64} << 20;
        // At least one column is counted, which keeps the division below from dividing by zero.
        const size_t iRowBytes = sizeof(CDaoCell) * static_cast<size_t>(std::max(clRows.iColumns(), 1));
        // The smallest of three caps: a limit of 50 reserves 50 rows; a limit of 100000 with rows
        // of 2048 bytes reserves 32768, as 64 MiB hold no more of them.
        const size_t iReserved = std::min<size_t>({iMostRows, 65536, s_iMostReservedBytes / iRowBytes});
        if (iMostRows != SIZE_MAX)
            clRows.vReserveRows(iReserved);
        // The count is tested before the step, so the statement is not stepped for a row beyond
        // the limit.
        while (clRows.iRows() < iMostRows && pclStatement->fStep()) {
            // The row must be taken over before the next step, which ends the life of SQLite's
            // column values. At row 256 the average size is projected with a quarter to spare:
            // 25600 bytes so far and 1000 reserved rows give 100 * 1000 / 4 * 5 = 125000 bytes.
            clRows.vAppendFromStatement(pclStatement->pStatement(), 0);
            // The bytes of the first rows tell about what the others will need.
            if (iMostRows != SIZE_MAX && clRows.iRows() == s_iSampleRows)
                clRows.vReserveBytes(std::min(clRows.iBytes() / s_iSampleRows * iReserved / 4 * 5, s_iMostReservedBytes));
        }
        // A load stopped by its limit leaves the statement in the middle of its rows; the reset
        // ends that read.
        pclStatement->vReset();
    };
    return std::make_unique<CDaoMaterializedCursor>(std::move(clColumns), fnLoader, m_clConnection);
}

QStringList CSqliteEngine::clTableNames()
{
    return m_clCatalog.clTableNames();
}

bool CSqliteEngine::fTableInfo(const QString& clStrTable, CDaoTableDefInfo& clInfoOut, bool fWithRecordCount)
{
    return m_clCatalog.fTableInfo(clStrTable, clInfoOut, fWithRecordCount);
}

// Returns a copy, so the caller's list does not change with the catalogue's. An unknown table
// raises 3265 instead of giving an empty list.
std::vector<CDaoFieldInfo> CSqliteEngine::clFields(const QString& clStrTable)
{
    const std::vector<CDaoFieldInfo>* pclFields = m_clCatalog.pclFields(clStrTable);
    if (!pclFields)
        vThrowDao(3265, clStrTable);
    return *pclFields;
}

// Called first by the methods that change definitions or append rows, so that on a read-only file
// 3027 comes before the catalogue or any row is touched.
void CSqliteEngine::vCheckWritable() const
{
    if (m_clConnection.fReadOnly())
        vThrowDao(3027);
}

void CSqliteEngine::vCreateTable(const CDaoTableDefInfo& clInfo, const std::vector<CDaoFieldInfo>& clFields)
{
    vCheckWritable();
    m_clCatalog.vCreateTable(clInfo, clFields);
}

void CSqliteEngine::vAddField(const QString& clStrTable, const CDaoFieldInfo& clField)
{
    vCheckWritable();
    m_clCatalog.vAddField(clStrTable, clField);
}

void CSqliteEngine::vDeleteField(const QString& clStrTable, const QString& clStrField)
{
    vCheckWritable();
    m_clCatalog.vDeleteField(clStrTable, clStrField);
}

void CSqliteEngine::vRenameField(const QString& clStrTable, const QString& clStrOld, const QString& clStrNew)
{
    vCheckWritable();
    m_clCatalog.vRenameField(clStrTable, clStrOld, clStrNew);
}

void CSqliteEngine::vRenameTable(const QString& clStrOld, const QString& clStrNew)
{
    vCheckWritable();
    m_clCatalog.vRenameTable(clStrOld, clStrNew);
}

void CSqliteEngine::vDropTable(const QString& clStrTable)
{
    vCheckWritable();
    m_clCatalog.vDropTable(clStrTable);
}

std::vector<CDaoIndexInfo> CSqliteEngine::clIndexes(const QString& clStrTable)
{
    return m_clCatalog.clIndexes(clStrTable);
}

void CSqliteEngine::vCreateIndex(const QString& clStrTable, const CDaoIndexInfo& clIndex)
{
    vCheckWritable();
    m_clCatalog.vCreateIndex(clStrTable, clIndex);
}

void CSqliteEngine::vDeleteIndex(const QString& clStrTable, const QString& clStrIndex)
{
    vCheckWritable();
    m_clCatalog.vDeleteIndex(clStrTable, clStrIndex);
}

void CSqliteEngine::vRebuildTable(const QString& clStrTable, const std::vector<CDaoRebuildField>& clFields, const FnReplaceRefusedValue& fnReplace)
{
    vCheckWritable();
    DaoTableRebuild::vRebuild(m_clConnection, m_clCatalog, clStrTable, clFields, fnReplace);
}

void CSqliteEngine::vAppendRows(const QString& clStrTable, const QStringList& clFields, const FnNextRow& fnNextRow,
                                const FnReplaceRefusedValue& fnReplace)
{
    vCheckWritable();
    // One appender serves all the rows; it is made before the first row is asked for, so it exists
    // even when there turn out to be none.
    CDaoRowAppender clAppender(m_clConnection, m_clCatalog, clStrTable, clFields, fnReplace);
    // The same vector is passed for each row, so fnNextRow has to set every value or those of the
    // row before remain.
    std::vector<COleVariant> clValues;
    // Rows are numbered from 1 for the appender, and the first false from fnNextRow ends the loop
    // without appending.
    for (long lRow = 1; fnNextRow(clValues); ++lRow)
        clAppender.vAppend(clValues, lRow);
}

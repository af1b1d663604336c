// Keyset cursors over SQLite tables.
#include "Platform/Dao/CSqliteKeysetCursor.h"

#include "Platform/Dao/CDaoCatalog.h"
#include "Platform/Dao/CDaoCriteria.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/DaoLiftedLiterals.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr int s_iMaxChunk = 1024;
// A key set taken in one pass keeps the rows it passes while they take less
// than this; visiting them later would cost a look-up each.
constexpr size_t s_iMaxMemoryAtOpen = 1024 * 1024;
constexpr int s_iMaxRun = 256;
constexpr int s_iKeysPerFetch = 64;
constexpr int s_iMinFindBatch = 16;
constexpr int s_iMaxFindBatch = 1024;
// A search tests the set's own keys one by one, each a look-up, when the rows
// a scan of its range would test are this many times more.
constexpr uint64_t s_uScanRowsPerKeyTest = 8;

// Made once: every cursor's fetch statement asks for it, and page runs open thousands.
const QString& cStrFetchParameters()
{
    static const QString s_clStrParameters = [] {
        QStringList clParameters;
        for (int i = 1; i <= s_iKeysPerFetch; ++i)
            clParameters << QStringLiteral("?%1").arg(i);
        return clParameters.join(QLatin1Char(','));
    }();
    return s_clStrParameters;
}

} // namespace

CSqliteKeysetCursor::CSqliteKeysetCursor(CSqliteConnection& clConnection, CDaoCatalog& clCatalog, CSqliteKeysetQuery clQuery)
    : m_clConnection(clConnection), m_clCatalog(clCatalog), m_clQuery(std::move(clQuery))
{
    m_strKey = m_clQuery.m_strAlias + QStringLiteral(".rowid");
    // The values of the WHERE are bound, so that sets opened for other values
    // share its statements. A WHERE with subqueries or long lists keeps its
    // text: there a number may be a column's place (ORDER BY 1).
    if (!m_clQuery.m_fWhereHoldsValueSets && !m_clQuery.m_strWhere.isEmpty())
        m_clQuery.m_strWhere = DaoLiftedLiterals::cStrLiftIntegers(m_clQuery.m_strWhere, DaoLiftedLiterals::s_iFirstIndex, m_clWhereValues);
    m_strWhereAnd = m_clQuery.m_strWhere.isEmpty() ? QString() : QLatin1Char('(') + m_clQuery.m_strWhere + QStringLiteral(") AND ");
    m_fIdOrder = (m_clQuery.m_strOrderBy.isEmpty() || fOrdersById()) && m_clQuery.m_fSingleTable && m_clQuery.m_strLimit.isEmpty();
    m_fLazy = m_fIdOrder && !m_clQuery.m_fWhereHoldsValueSets;
    m_strRangeSql = QStringLiteral("SELECT %1, %2 FROM %3 AS %4 WHERE %1 BETWEEN ?1 AND ?2 ORDER BY %1")
                        .arg(m_strKey, m_clQuery.m_strItems, CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable), m_clQuery.m_strAlias);
    CSqliteStatement& clRange = clStatement(m_clRangeStatement, [&] { return m_strRangeSql; });
    m_clColumns = m_clCatalog.clStatementColumns(clRange.pStatement(), m_strRangeSql, 1, m_clQuery.m_fReadOnly ? QString() : m_clQuery.m_strTable);
    m_clWindow.vReset(static_cast<int>(m_clColumns.size()));
    vRequery();
}

bool CSqliteKeysetCursor::fOrdersById() const
{
    QString clStrOrder = m_clQuery.m_strOrderBy.trimmed();
    if (clStrOrder.endsWith(QStringLiteral(" ASC"), Qt::CaseInsensitive))
        clStrOrder.chop(4);
    const QString clStrQualifier = m_clQuery.m_strAlias + QLatin1Char('.');
    if (clStrOrder.startsWith(clStrQualifier))
        clStrOrder.remove(0, clStrQualifier.size());
    if (clStrOrder.size() < 3 || !clStrOrder.startsWith(QLatin1Char('"')) || !clStrOrder.endsWith(QLatin1Char('"')))
        return false;
    const QString clStrColumn = clStrOrder.mid(1, clStrOrder.size() - 2);
    if (clStrColumn.contains(QLatin1Char('"')))
        return false;
    return fIsAutoIncrement(clStrColumn);
}

bool CSqliteKeysetCursor::fIsAutoIncrement(const QString& clStrColumn) const
{
    // Only an auto-increment field is sure to be the row id itself.
    int iAutoIncrement = 0;
    return sqlite3_table_column_metadata(m_clConnection.pDb(), "main", m_clQuery.m_strTable.toUtf8().constData(), clStrColumn.toUtf8().constData(),
                                         nullptr, nullptr, nullptr, nullptr, &iAutoIncrement) == SQLITE_OK &&
           iAutoIncrement != 0;
}

long CSqliteKeysetCursor::lPositionOfAutoIncrementKey(int iColumn, int64_t lValue)
{
    if (m_iRowIdColumn == -2) {
        // The first column that is the table's auto-increment field as it stands.
        m_iRowIdColumn = -1;
        for (size_t i = 0; i < m_clColumns.size() && m_iRowIdColumn < 0; ++i) {
            const CDaoFieldInfo& clInfo = m_clColumns[i].m_clInfo;
            if (clInfo.m_strSourceTable.compare(m_clQuery.m_strTable, Qt::CaseInsensitive) == 0 && fIsAutoIncrement(clInfo.m_strSourceField))
                m_iRowIdColumn = static_cast<int>(i);
        }
    }
    if (iColumn != m_iRowIdColumn || m_iRowIdColumn < 0)
        return -2;
    return lPositionOfBookmark(lValue);
}

CSqliteStatement& CSqliteKeysetCursor::clStatement(CSqliteStatement& clSlot, const std::function<QString()>& fnSql)
{
    if (!clSlot.fIsValid())
        clSlot = m_clConnection.clPrepare(fnSql(), m_clQuery.m_strJetSql);
    return clSlot;
}

void CSqliteKeysetCursor::vRequery()
{
    m_clKeys.clear();
    m_clKeyPositions.clear();
    m_fKeyMapBuilt = false;
    m_clWindow.vClear();
    m_clSlots.clear();
    m_uWindowGeneration = 0;
    m_lLastPos = -2;
    m_iChunk = 64;
    m_lLastLoaded = std::numeric_limits<int64_t>::min();
    m_fComplete = m_clQuery.m_fAppendOnly;
    vResetDeleted(0);
    if (m_clQuery.m_fAppendOnly)
        return;
    if (m_fLazy) {
        CSqliteStatement clMax = m_clConnection.clPrepare(
            QStringLiteral("SELECT max(rowid) FROM %1").arg(CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable)), m_clQuery.m_strJetSql);
        m_lMaxAtOpen = clMax.fStep() && sqlite3_column_type(clMax.pStatement(), 0) != SQLITE_NULL ? clMax.lColumnInt(0)
                                                                                                  : std::numeric_limits<int64_t>::min();
        m_fComplete = m_lMaxAtOpen == std::numeric_limits<int64_t>::min();
        return;
    }
    // In id order the pass brings the first rows along.
    QString clStrSql = QStringLiteral("SELECT %1%2 FROM %3").arg(m_strKey, m_fIdOrder ? QStringLiteral(", ") + m_clQuery.m_strItems : QString(), m_clQuery.m_strFrom);
    if (!m_clQuery.m_strWhere.isEmpty())
        clStrSql += QStringLiteral(" WHERE ") + m_clQuery.m_strWhere;
    if (!m_clQuery.m_strOrderBy.isEmpty())
        clStrSql += QStringLiteral(" ORDER BY ") + m_clQuery.m_strOrderBy;
    else if (m_fIdOrder)
        clStrSql += QStringLiteral(" ORDER BY ") + m_strKey;
    if (!m_clQuery.m_strLimit.isEmpty())
        clStrSql += QStringLiteral(" LIMIT ") + m_clQuery.m_strLimit;
    CSqliteStatement clKeys = m_clConnection.clPrepare(clStrSql, m_clQuery.m_strJetSql);
    DaoLiftedLiterals::vBind(clKeys, DaoLiftedLiterals::s_iFirstIndex, m_clWhereValues);
    m_lWindowStart = 0;
    while (clKeys.fStep()) {
        if (m_fIdOrder && m_clWindow.iMemory() < s_iMaxMemoryAtOpen)
            vTakeKeyAndRow(clKeys);
        else
            m_clKeys.push_back(clKeys.lColumnInt(0));
    }
    m_uWindowGeneration = m_clConnection.uGeneration();
    m_fComplete = true;
    vGrowDeleted(m_clKeys.size());
}

void CSqliteKeysetCursor::vTakeKeyAndRow(const CSqliteStatement& clStatement)
{
    m_clKeys.push_back(clStatement.lColumnInt(0));
    m_clSlots.push_back(static_cast<int>(m_clWindow.iRows()));
    m_clWindow.vAppendFromStatement(clStatement.pStatement(), 1);
}

void CSqliteKeysetCursor::vLoadChunk()
{
    CSqliteStatement& clChunk = clStatement(m_clChunkStatement, [&] {
        return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4%1 > ?1 AND %1 <= ?2 ORDER BY %1 LIMIT ?3")
            .arg(m_strKey, m_clQuery.m_strItems, m_clQuery.m_strFrom, m_strWhereAnd);
    });
    DaoLiftedLiterals::vBind(clChunk, DaoLiftedLiterals::s_iFirstIndex, m_clWhereValues);
    clChunk.vBindInt(1, m_lLastLoaded);
    clChunk.vBindInt(2, m_lMaxAtOpen);
    clChunk.vBindInt(3, m_iChunk);
    m_clWindow.vClear();
    m_clSlots.clear();
    m_lWindowStart = static_cast<long>(m_clKeys.size());
    while (clChunk.fStep()) {
        vTakeKeyAndRow(clChunk);
        m_lLastLoaded = m_clKeys.back();
    }
    clChunk.vReset();
    const int iRows = static_cast<int>(m_clSlots.size());
    m_uWindowGeneration = m_clConnection.uGeneration();
    if (iRows < m_iChunk)
        m_fComplete = true;
    m_iChunk = std::min(m_iChunk * 2, s_iMaxChunk);
    vGrowDeleted(m_clKeys.size());
}

void CSqliteKeysetCursor::vLoadKeysThrough(int64_t lLimit)
{
    if (m_fComplete || lLimit <= m_lLastLoaded)
        return;
    // Ordered by the key whatever index SQLite takes for the WHERE.
    CSqliteStatement clKeys = m_clConnection.clPrepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3%1 > ?1 AND %1 <= ?2 ORDER BY %1").arg(m_strKey, m_clQuery.m_strFrom, m_strWhereAnd), m_clQuery.m_strJetSql);
    const int64_t lUpper = std::min(lLimit, m_lMaxAtOpen);
    DaoLiftedLiterals::vBind(clKeys, DaoLiftedLiterals::s_iFirstIndex, m_clWhereValues);
    clKeys.vBindInt(1, m_lLastLoaded);
    clKeys.vBindInt(2, lUpper);
    while (clKeys.fStep())
        m_clKeys.push_back(clKeys.lColumnInt(0));
    m_lLastLoaded = lUpper;
    m_fComplete = lUpper >= m_lMaxAtOpen;
    vGrowDeleted(m_clKeys.size());
}

bool CSqliteKeysetCursor::fHasPosition(long lPos)
{
    if (lPos < 0)
        return false;
    while (static_cast<size_t>(lPos) >= m_clKeys.size() && !m_fComplete)
        vLoadChunk();
    return static_cast<size_t>(lPos) < m_clKeys.size();
}

long CSqliteKeysetCursor::lPositionCount()
{
    vLoadKeysThrough(std::numeric_limits<int64_t>::max());
    return static_cast<long>(m_clKeys.size());
}

long CSqliteKeysetCursor::lCountPositions()
{
    if (m_fComplete)
        return static_cast<long>(m_clKeys.size());
    // The keys not loaded yet, as the loading would take them.
    CSqliteStatement clCount = m_clConnection.clPrepare(
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2%3 > ?1 AND %3 <= ?2").arg(m_clQuery.m_strFrom, m_strWhereAnd, m_strKey), m_clQuery.m_strJetSql);
    DaoLiftedLiterals::vBind(clCount, DaoLiftedLiterals::s_iFirstIndex, m_clWhereValues);
    clCount.vBindInt(1, m_lLastLoaded);
    clCount.vBindInt(2, m_lMaxAtOpen);
    clCount.fStep();
    return static_cast<long>(m_clKeys.size()) + static_cast<long>(clCount.lColumnInt(0));
}

const CDaoCell* CSqliteKeysetCursor::pclRow(long lPos, const char*& pcBytes)
{
    if (!fHasPosition(lPos) || fIsDeleted(lPos))
        return nullptr;
    for (int iAttempt = 0; iAttempt < 2; ++iAttempt) {
        if (m_uWindowGeneration == m_clConnection.uGeneration() && lPos >= m_lWindowStart &&
            static_cast<size_t>(lPos - m_lWindowStart) < m_clSlots.size()) {
            const int iSlot = m_clSlots[static_cast<size_t>(lPos - m_lWindowStart)];
            if (iSlot >= 0) {
                m_lLastPos = lPos;
                pcBytes = m_clWindow.pcBytes();
                return m_clWindow.pclRow(static_cast<size_t>(iSlot));
            }
            if (iSlot == -1) {
                vMarkDeleted(lPos);
                return nullptr;
            }
        }
        if (iAttempt == 0)
            vFetchWindow(lPos);
    }
    return nullptr;
}

void CSqliteKeysetCursor::vFetchWindow(long lPos)
{
    // A row the set wrote itself is read again alone, into the window it
    // stands in: the rows around it stay valid. The window's rows grow by one
    // each time, so a row written over and over reads the window anew at times.
    const size_t iIndex = static_cast<size_t>(lPos - m_lWindowStart);
    if (m_uWindowGeneration == m_clConnection.uGeneration() && lPos >= m_lWindowStart && iIndex < m_clSlots.size() && m_clSlots[iIndex] == -2 &&
        m_clWindow.iRows() < 2 * m_clSlots.size() + 16) {
        CSqliteStatement& clRange = m_clRangeStatement;
        const int64_t lKey = m_clKeys[static_cast<size_t>(lPos)];
        clRange.vBindInt(1, lKey);
        clRange.vBindInt(2, lKey);
        m_clSlots[iIndex] = -1;
        if (clRange.fStep()) {
            m_clSlots[iIndex] = static_cast<int>(m_clWindow.iRows());
            m_clWindow.vAppendFromStatement(clRange.pStatement(), 1);
        }
        clRange.vReset();
        return;
    }
    const int iDirection = lPos == m_lLastPos + 1 ? 1 : (lPos == m_lLastPos - 1 ? -1 : 0);
    // A window that writes made stale was read ahead in vain: while writes
    // come between the moves, one row at a time.
    const bool fReadAheadLost = !m_clSlots.empty() && m_uWindowGeneration != m_clConnection.uGeneration();
    m_iRun = iDirection == 0 || fReadAheadLost ? 1 : std::min(std::max(m_iRun, 4) * 2, s_iMaxRun);
    const long lSize = static_cast<long>(m_clKeys.size());
    long lBegin = lPos, lEnd = lPos + 1;
    if (iDirection > 0)
        lEnd = std::min(lPos + m_iRun, lSize);
    else if (iDirection < 0)
        lBegin = std::max(0L, lPos - m_iRun + 1);
    m_clWindow.vClear();
    m_clSlots.assign(static_cast<size_t>(lEnd - lBegin), -1);
    m_lWindowStart = lBegin;
    bool fAscending = true;
    for (long i = lBegin + 1; i < lEnd && fAscending; ++i)
        fAscending = m_clKeys[static_cast<size_t>(i)] >= m_clKeys[static_cast<size_t>(i - 1)];
    const int64_t lSpan = m_clKeys[static_cast<size_t>(lEnd - 1)] - m_clKeys[static_cast<size_t>(lBegin)];
    if (fAscending && lSpan <= 4 * (lEnd - lBegin) + 16)
        vFetchByRange(lBegin, lEnd);
    else
        vFetchByKeys(lBegin, lEnd);
    m_uWindowGeneration = m_clConnection.uGeneration();
}

void CSqliteKeysetCursor::vFetchByRange(long lBegin, long lEnd)
{
    CSqliteStatement& clRange = m_clRangeStatement;
    clRange.vBindInt(1, m_clKeys[static_cast<size_t>(lBegin)]);
    clRange.vBindInt(2, m_clKeys[static_cast<size_t>(lEnd - 1)]);
    long j = lBegin;
    int iRow = 0;
    while (clRange.fStep()) {
        const int64_t lKey = clRange.lColumnInt(0);
        while (j < lEnd && m_clKeys[static_cast<size_t>(j)] < lKey)
            ++j;
        if (j >= lEnd || m_clKeys[static_cast<size_t>(j)] != lKey)
            continue;
        m_clWindow.vAppendFromStatement(clRange.pStatement(), 1);
        while (j < lEnd && m_clKeys[static_cast<size_t>(j)] == lKey)
            m_clSlots[static_cast<size_t>(j++ - lBegin)] = iRow;
        ++iRow;
    }
    clRange.vReset();
}

void CSqliteKeysetCursor::vFetchByKeys(long lBegin, long lEnd)
{
    CSqliteStatement& clSet = clStatement(m_clSetStatement, [&] {
        return QStringLiteral("SELECT %1, %2 FROM %3 AS %4 WHERE %1 IN (%5)")
            .arg(m_strKey, m_clQuery.m_strItems, CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable), m_clQuery.m_strAlias, cStrFetchParameters());
    });
    std::vector<std::pair<int64_t, int>> clFound;  // key and row of the window, by key
    int iRow = 0;
    for (long lChunk = lBegin; lChunk < lEnd; lChunk += s_iKeysPerFetch) {
        const long lChunkEnd = std::min(lEnd, lChunk + s_iKeysPerFetch);
        for (int i = 0; i < s_iKeysPerFetch; ++i) {
            if (lChunk + i < lChunkEnd)
                clSet.vBindInt(i + 1, m_clKeys[static_cast<size_t>(lChunk + i)]);
            else
                clSet.vBindNull(i + 1);
        }
        clFound.clear();
        while (clSet.fStep()) {
            clFound.emplace_back(clSet.lColumnInt(0), iRow++);
            m_clWindow.vAppendFromStatement(clSet.pStatement(), 1);
        }
        clSet.vReset();
        std::sort(clFound.begin(), clFound.end());
        for (long lPos = lChunk; lPos < lChunkEnd; ++lPos) {
            const int64_t lKey = m_clKeys[static_cast<size_t>(lPos)];
            const auto it = std::lower_bound(clFound.begin(), clFound.end(), std::make_pair(lKey, 0));
            if (it != clFound.end() && it->first == lKey)
                m_clSlots[static_cast<size_t>(lPos - lBegin)] = it->second;
        }
    }
}

int64_t CSqliteKeysetCursor::lBookmark(long lPos)
{
    return fHasPosition(lPos) ? m_clKeys[static_cast<size_t>(lPos)] : 0;
}

long CSqliteKeysetCursor::lPositionOfBookmark(int64_t lBookmark)
{
    if (m_fIdOrder) {
        if (!m_fComplete && lBookmark > m_lLastLoaded)
            vLoadKeysThrough(lBookmark);
        const auto it = std::lower_bound(m_clKeys.begin(), m_clKeys.end(), lBookmark);
        return it != m_clKeys.end() && *it == lBookmark ? static_cast<long>(it - m_clKeys.begin()) : -1;
    }
    if (!m_fKeyMapBuilt) {
        for (size_t i = 0; i < m_clKeys.size(); ++i)
            if (!m_clKeyPositions.contains(m_clKeys[i]))
                m_clKeyPositions.insert(m_clKeys[i], static_cast<long>(i));
        m_fKeyMapBuilt = true;
    }
    return m_clKeyPositions.value(lBookmark, -1);
}

CSqliteStatement* CSqliteKeysetCursor::pclWriteStatement(char cKind, const CDaoWriteSet& clValues)
{
    for (WriteStatement& clEntry : m_clWriteStatements) {
        if (clEntry.cKind != cKind || clEntry.clColumns.size() != clValues.iSize())
            continue;
        bool fSame = true;
        for (size_t i = 0; i < clValues.iSize() && fSame; ++i)
            fSame = clEntry.clColumns[i] == clValues.iColumn(i);
        if (fSame)
            return &clEntry.clStatement;
    }
    return nullptr;
}

CSqliteStatement& CSqliteKeysetCursor::clAddWriteStatement(char cKind, const CDaoWriteSet& clValues, CSqliteStatement clStatement)
{
    WriteStatement clEntry;
    clEntry.cKind = cKind;
    for (size_t i = 0; i < clValues.iSize(); ++i)
        clEntry.clColumns.push_back(clValues.iColumn(i));
    clEntry.clStatement = std::move(clStatement);
    m_clWriteStatements.push_back(std::move(clEntry));
    return m_clWriteStatements.back().clStatement;
}

QString CSqliteKeysetCursor::cStrColumnList(const CDaoWriteSet& clValues) const
{
    QStringList clNames;
    for (size_t i = 0; i < clValues.iSize(); ++i) {
        const CDaoColumn& clColumn = m_clColumns[static_cast<size_t>(clValues.iColumn(i))];
        if (!clColumn.m_fWritable)
            vThrowDao(3164, clColumn.m_clInfo.m_strName);
        clNames << CJetSqlTranslator::cStrQuoteName(clColumn.m_clInfo.m_strSourceField);
    }
    return clNames.join(QStringLiteral(", "));
}

void CSqliteKeysetCursor::vKeepWindowAfterWrite(uint64_t uGenerationBefore, long lPos, int iSlot)
{
    if (m_uWindowGeneration != uGenerationBefore)
        return;
    // With an ORDER BY one row can stand at several positions; then read all again.
    if (!m_fIdOrder && lPos >= 0) {
        m_uWindowGeneration = 0;
        return;
    }
    m_uWindowGeneration = m_clConnection.uGeneration();
    if (lPos >= m_lWindowStart && static_cast<size_t>(lPos - m_lWindowStart) < m_clSlots.size())
        m_clSlots[static_cast<size_t>(lPos - m_lWindowStart)] = iSlot;
}

long CSqliteKeysetCursor::lAppend(const CDaoWriteSet& clValues)
{
    if (m_clQuery.m_fReadOnly)
        vThrowDao(3027);
    vLoadKeysThrough(std::numeric_limits<int64_t>::max());
    CSqliteStatement* pclInsert = pclWriteStatement('I', clValues);
    if (!pclInsert) {
        const QString clStrTable = CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable);
        QString clStrSql;
        if (clValues.fIsEmpty()) {
            clStrSql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(clStrTable);
        } else {
            QStringList clParameters;
            for (size_t i = 0; i < clValues.iSize(); ++i)
                clParameters << QStringLiteral("?%1").arg(i + 1);
            clStrSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(clStrTable, cStrColumnList(clValues), clParameters.join(QLatin1Char(',')));
        }
        pclInsert = &clAddWriteStatement('I', clValues, m_clConnection.clPrepare(clStrSql, m_clQuery.m_strJetSql));
    }
    CSqliteStatement& clInsert = *pclInsert;
    for (size_t i = 0; i < clValues.iSize(); ++i)
        clInsert.vBindCell(static_cast<int>(i + 1), clValues.clCell(i), clValues.pcBytes());
    const uint64_t uBefore = m_clConnection.uGeneration();
    clInsert.fStep();
    clInsert.vReset();
    const int64_t lKey = sqlite3_last_insert_rowid(m_clConnection.pDb());
    m_clKeys.push_back(lKey);
    vGrowDeleted(m_clKeys.size());
    const long lPos = static_cast<long>(m_clKeys.size()) - 1;
    if (m_fKeyMapBuilt && !m_clKeyPositions.contains(lKey))
        m_clKeyPositions.insert(lKey, lPos);
    vKeepWindowAfterWrite(uBefore, -1, -2);
    return lPos;
}

void CSqliteKeysetCursor::vUpdate(long lPos, const CDaoWriteSet& clValues)
{
    if (m_clQuery.m_fReadOnly)
        vThrowDao(3027);
    if (clValues.fIsEmpty())
        return;
    CSqliteStatement* pclUpdate = pclWriteStatement('U', clValues);
    if (!pclUpdate) {
        QStringList clAssignments;
        const QStringList clNames = cStrColumnList(clValues).split(QStringLiteral(", "));
        for (qsizetype i = 0; i < clNames.size(); ++i)
            clAssignments << QStringLiteral("%1 = ?%2").arg(clNames[i], QString::number(i + 1));
        const QString clStrSql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                     .arg(CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable), clAssignments.join(QStringLiteral(", ")),
                                          QString::number(clValues.iSize() + 1));
        pclUpdate = &clAddWriteStatement('U', clValues, m_clConnection.clPrepare(clStrSql, m_clQuery.m_strJetSql));
    }
    CSqliteStatement& clUpdate = *pclUpdate;
    for (size_t i = 0; i < clValues.iSize(); ++i)
        clUpdate.vBindCell(static_cast<int>(i + 1), clValues.clCell(i), clValues.pcBytes());
    clUpdate.vBindInt(static_cast<int>(clValues.iSize() + 1), m_clKeys[static_cast<size_t>(lPos)]);
    const uint64_t uBefore = m_clConnection.uGeneration();
    clUpdate.fStep();
    clUpdate.vReset();
    if (sqlite3_changes(m_clConnection.pDb()) == 0) {
        vMarkDeleted(lPos);
        vThrowDao(3167);
    }
    vKeepWindowAfterWrite(uBefore, lPos, -2);
}

void CSqliteKeysetCursor::vDelete(long lPos)
{
    if (m_clQuery.m_fReadOnly)
        vThrowDao(3027);
    CSqliteStatement& clDelete = clStatement(
        m_clDeleteStatement, [&] { return QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable)); });
    clDelete.vBindInt(1, m_clKeys[static_cast<size_t>(lPos)]);
    const uint64_t uBefore = m_clConnection.uGeneration();
    clDelete.fStep();
    clDelete.vReset();
    const bool fGone = sqlite3_changes(m_clConnection.pDb()) == 0;
    vMarkDeleted(lPos);
    if (fGone)
        vThrowDao(3167);
    vKeepWindowAfterWrite(uBefore, m_fIdOrder ? lPos : -1, -1);
}

QStringList CSqliteKeysetCursor::clFindStatements(const QString& clStrCriteria, int iFirstFindIndex) const
{
    CJetSqlTranslator::Options clOptions;
    clOptions.m_fExpression = true;
    clOptions.m_fnIsBoolean = CDaoCriteria::fnBooleanColumns(m_clColumns);
    std::vector<int64_t> clLifted;
    const QString clStrCondition =
        DaoLiftedLiterals::cStrLiftIntegers(CJetSqlTranslator::cStrTranslate(clStrCriteria, clOptions), iFirstFindIndex, clLifted);
    QStringList clTexts;
    clTexts << QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ?1 AND %1 <= ?2 AND (%3) ORDER BY %1 LIMIT ?3").arg(m_strKey, m_clQuery.m_strFrom, clStrCondition);
    clTexts << QStringLiteral("SELECT %1 FROM %2 WHERE %1 < ?1 AND %1 >= ?2 AND (%3) ORDER BY %1 DESC LIMIT ?3").arg(m_strKey, m_clQuery.m_strFrom, clStrCondition);
    // Beyond the keys read so far the search reads the keys on its way:
    // a scan in key order over every row of the range, the set's WHERE
    // tested before a key is taken, the criteria after. NOT NOT makes
    // each of them one term SQLite cannot take apart, so neither drives
    // the scan (an index or the key itself would skip the keys between
    // the matches) nor lends its values to the other (an equality of the
    // criteria would replace the test of the WHERE). The search has no
    // upper bound, which would cost a test per row: keys past the last
    // one of the set's opening are dropped when it has run.
    const QString clStrWhere = m_clQuery.m_strWhere.isEmpty() ? QString() : QStringLiteral("NOT NOT (%1) AND ").arg(m_clQuery.m_strWhere);
    clTexts << QStringLiteral("SELECT %1 FROM %2 NOT INDEXED WHERE %1 > ?1 AND %3dao_key(?2, %1) AND NOT NOT (%4) ORDER BY %1 LIMIT ?3")
                   .arg(m_strKey, m_clQuery.m_strFrom, clStrWhere, clStrCondition);
    clTexts << QStringLiteral("SELECT 1 FROM %2 WHERE %1 = ?1 AND (%3)").arg(m_strKey, m_clQuery.m_strFrom, clStrCondition);
    // Where the keys are the ids themselves, only the criteria is tested, on
    // the way to the table's end like the collecting search.
    clTexts << QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ?1 AND (%3) ORDER BY %1 LIMIT ?3").arg(m_strKey, m_clQuery.m_strFrom, clStrCondition);
    for (const int64_t lValue : clLifted)
        clTexts << QString::number(lValue);
    return clTexts;
}

bool CSqliteKeysetCursor::fPrepareSqlFind(const QString& clStrCriteria)
{
    if (clStrCriteria == m_strSqlFindCriteria)
        return m_fSqlFindUsable;
    m_strSqlFindCriteria = clStrCriteria;
    m_fSqlFindUsable = false;
    m_clFindBatch = FindBatch();
    m_clFindForward = CSqliteStatement();
    m_clFindBackward = CSqliteStatement();
    m_clFindCollecting = CSqliteStatement();
    m_clFindByKey = CSqliteStatement();
    m_clFindToTheEnd = CSqliteStatement();
    try {
        // Numbered after those of the WHERE, which the collecting search binds too.
        const int iFirstFindIndex = DaoLiftedLiterals::s_iFirstIndex + static_cast<int>(m_clWhereValues.size());
        // The statements depend on the criteria, the columns (which the range
        // statement stands for), the FROM and WHERE of the set and where the
        // numbers begin; sets opened again for other rows search with the same.
        const QString clStrKey = QString::number(iFirstFindIndex) + QChar(1) + m_strRangeSql + QChar(1) + m_clQuery.m_strFrom + QChar(1) +
                                 m_clQuery.m_strWhere + QChar(1) + clStrCriteria;
        const QStringList* pclKnown = m_clCatalog.pclDerived(clStrKey);
        if (!pclKnown)
            pclKnown = &m_clCatalog.clKeepDerived(clStrKey, clFindStatements(clStrCriteria, iFirstFindIndex));
        std::vector<int64_t> clFindValues;
        for (qsizetype i = s_iFindStatements; i < pclKnown->size(); ++i)
            clFindValues.push_back(pclKnown->at(i).toLongLong());
        m_clFindForward = m_clConnection.clPrepare(pclKnown->at(0), clStrCriteria);
        m_clFindBackward = m_clConnection.clPrepare(pclKnown->at(1), clStrCriteria);
        m_clFindCollecting = m_clConnection.clPrepare(pclKnown->at(2), clStrCriteria);
        m_clFindByKey = m_clConnection.clPrepare(pclKnown->at(3), clStrCriteria);
        m_clFindToTheEnd = m_clConnection.clPrepare(pclKnown->at(4), clStrCriteria);
        DaoLiftedLiterals::vBind(m_clFindForward, iFirstFindIndex, clFindValues);
        DaoLiftedLiterals::vBind(m_clFindBackward, iFirstFindIndex, clFindValues);
        DaoLiftedLiterals::vBind(m_clFindCollecting, DaoLiftedLiterals::s_iFirstIndex, m_clWhereValues);
        DaoLiftedLiterals::vBind(m_clFindCollecting, iFirstFindIndex, clFindValues);
        DaoLiftedLiterals::vBind(m_clFindByKey, iFirstFindIndex, clFindValues);
        DaoLiftedLiterals::vBind(m_clFindToTheEnd, iFirstFindIndex, clFindValues);
        m_fSqlFindUsable = true;
    } catch (const CDaoException&) {
        // Fields the table does not have (aliases of the select list, say):
        // the criteria is tested on the rows instead, which reports real errors.
        m_fSqlFindUsable = false;
    }
    return m_fSqlFindUsable;
}

void CSqliteKeysetCursor::vRefillFindBatch(int iStep)
{
    FindBatch& clBatch = m_clFindBatch;
    const int64_t lFrom = clBatch.lCovered;
    clBatch.clKeys.clear();
    // The first batch is small (FindFirst wants one match), the next ones grow.
    clBatch.iSize = clBatch.iSize == 0 ? s_iMinFindBatch : std::min(clBatch.iSize * 4, s_iMaxFindBatch);
    int64_t lFirstUnread = 0;
    int64_t lLastUnread = 0;
    if (iStep < 0 || m_fComplete || lFrom < m_lLastLoaded)
        vFindAmongReadKeys(iStep, lFrom);
    else if (fUnreadKeysRunWithoutGap(lFirstUnread, lLastUnread))
        vFindInGaplessRun(lFrom, lFirstUnread, lLastUnread);
    else
        vFindCollectingKeys(lFrom);
    clBatch.uGeneration = m_clConnection.uGeneration();
}

void CSqliteKeysetCursor::vRunFind(CSqliteStatement& clFind, int64_t lFrom)
{
    clFind.vBindInt(1, lFrom);
    clFind.vBindInt(3, m_clFindBatch.iSize);
    while (clFind.fStep())
        m_clFindBatch.clKeys.push_back(clFind.lColumnInt(0));
    clFind.vReset();
}

void CSqliteKeysetCursor::vFindAmongReadKeys(int iStep, int64_t lFrom)
{
    FindBatch& clBatch = m_clFindBatch;
    // With every key at hand the search ends at the set's first or last key
    // (the keys run in id order; rows added through the set come last, with
    // the highest ids): the rows of the table beyond it are none of the set's.
    const bool fAllKeys = (m_fComplete || iStep < 0) && !m_clKeys.empty();
    const int64_t lSetEnd = iStep > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    const int64_t lLimit = fAllKeys ? (iStep > 0 ? m_clKeys.back() : m_clKeys.front()) : (iStep > 0 && !m_fComplete ? m_lLastLoaded : lSetEnd);
    if (!fFindAmongKeys(iStep, lFrom, lLimit)) {
        CSqliteStatement& clFind = iStep > 0 ? m_clFindForward : m_clFindBackward;
        clFind.vBindInt(2, lLimit);
        vRunFind(clFind, lFrom);
    }
    const bool fFull = clBatch.clKeys.size() == static_cast<size_t>(clBatch.iSize);
    clBatch.lCovered = fFull ? clBatch.clKeys.back() : (fAllKeys ? lSetEnd : lLimit);
}

bool CSqliteKeysetCursor::fUnreadKeysRunWithoutGap(int64_t& lFirst, int64_t& lLast)
{
    if (!m_clQuery.m_strWhere.isEmpty())
        return false;
    // The span of the ids holds while neither this connection nor another wrote.
    CSqliteStatement& clVersion = clStatement(m_clDataVersionStatement, [] { return QStringLiteral("PRAGMA data_version"); });
    clVersion.fStep();
    const int64_t lDataVersion = clVersion.lColumnInt(0);
    clVersion.vReset();
    IdSpan& clSpan = m_clIdSpan;
    if (clSpan.uGeneration != m_clConnection.uGeneration() || clSpan.lDataVersion != lDataVersion) {
        // Each count and bound alone is answered from the table's tree
        // without reading its rows.
        CSqliteStatement& clRead = clStatement(m_clIdSpanStatement, [&] {
            return QStringLiteral("SELECT (SELECT count(*) FROM %1), (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)")
                .arg(CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable));
        });
        clRead.fStep();
        const uint64_t uRows = static_cast<uint64_t>(clRead.lColumnInt(0));
        clSpan.lMin = clRead.lColumnInt(1);
        clSpan.lMax = clRead.lColumnInt(2);
        clRead.vReset();
        // Unsigned, the width of the span cannot overflow.
        clSpan.fGapless = uRows != 0 && uRows == static_cast<uint64_t>(clSpan.lMax) - static_cast<uint64_t>(clSpan.lMin) + 1;
        clSpan.uGeneration = m_clConnection.uGeneration();
        clSpan.lDataVersion = lDataVersion;
    }
    lLast = std::min(clSpan.lMax, m_lMaxAtOpen);
    if (!clSpan.fGapless || lLast <= m_lLastLoaded)
        return false;
    lFirst = std::max(m_lLastLoaded + 1, clSpan.lMin);
    return true;
}

void CSqliteKeysetCursor::vFindInGaplessRun(int64_t lFrom, int64_t lFirst, int64_t lLast)
{
    // The keys are the ids themselves: the search tests only the criteria,
    // and the keys up to its last match are taken as the collecting search
    // would have read them. Rows added after the set was opened are not in it.
    FindBatch& clBatch = m_clFindBatch;
    vRunFind(m_clFindToTheEnd, lFrom);
    bool fFull = clBatch.clKeys.size() == static_cast<size_t>(clBatch.iSize);
    while (!clBatch.clKeys.empty() && clBatch.clKeys.back() > lLast) {
        clBatch.clKeys.pop_back();
        fFull = false;
    }
    const int64_t lThrough = fFull ? clBatch.clKeys.back() : lLast;
    if (lThrough >= lFirst) {
        const size_t iRead = m_clKeys.size();
        m_clKeys.resize(iRead + static_cast<size_t>(static_cast<uint64_t>(lThrough) - static_cast<uint64_t>(lFirst) + 1));
        std::iota(m_clKeys.begin() + static_cast<std::ptrdiff_t>(iRead), m_clKeys.end(), lFirst);
    }
    vGrowDeleted(m_clKeys.size());
    vNoteKeysReadThrough(fFull);
}

void CSqliteKeysetCursor::vFindCollectingKeys(int64_t lFrom)
{
    FindBatch& clBatch = m_clFindBatch;
    m_clFindCollecting.vBindKeyList(2, m_clKeys);
    vRunFind(m_clFindCollecting, lFrom);
    bool fFull = clBatch.clKeys.size() == static_cast<size_t>(clBatch.iSize);
    // Rows added after the set was opened are not in it.
    bool fPastTheSet = false;
    while (!m_clKeys.empty() && m_clKeys.back() > m_lMaxAtOpen) {
        m_clKeys.pop_back();
        fPastTheSet = true;
    }
    while (!clBatch.clKeys.empty() && clBatch.clKeys.back() > m_lMaxAtOpen) {
        clBatch.clKeys.pop_back();
        fPastTheSet = true;
    }
    vGrowDeleted(m_clKeys.size());
    vNoteKeysReadThrough(fFull && !fPastTheSet);
}

void CSqliteKeysetCursor::vNoteKeysReadThrough(bool fFull)
{
    // The search read every key up to its last match, or to the end.
    FindBatch& clBatch = m_clFindBatch;
    if (fFull) {
        m_lLastLoaded = clBatch.clKeys.back();
    } else {
        m_lLastLoaded = m_lMaxAtOpen;
        m_fComplete = true;
    }
    clBatch.lCovered = fFull ? clBatch.clKeys.back() : std::numeric_limits<int64_t>::max();
}

bool CSqliteKeysetCursor::fFindAmongKeys(int iStep, int64_t lFrom, int64_t lLimit)
{
    // The keys run in id order; those of the range (after lFrom up to lLimit
    // going forward, down to it going back) are all read.
    const int64_t lLow = iStep > 0 ? lFrom : lLimit;
    const int64_t lHigh = iStep > 0 ? lLimit : lFrom;
    const auto itLow = iStep > 0 ? std::upper_bound(m_clKeys.cbegin(), m_clKeys.cend(), lLow)
                                 : std::lower_bound(m_clKeys.cbegin(), m_clKeys.cend(), lLow);
    const auto itHigh = iStep > 0 ? std::upper_bound(itLow, m_clKeys.cend(), lHigh) : std::lower_bound(itLow, m_clKeys.cend(), lHigh);
    // Unsigned, the width of the range cannot overflow at the open ends.
    const uint64_t uScanRows = static_cast<uint64_t>(lHigh) - static_cast<uint64_t>(lLow);
    if (static_cast<uint64_t>(itHigh - itLow) * s_uScanRowsPerKeyTest > uScanRows)
        return false;
    FindBatch& clBatch = m_clFindBatch;
    const auto fMatches = [this](int64_t lKey) {
        m_clFindByKey.vBindInt(1, lKey);
        const bool fMatch = m_clFindByKey.fStep();
        m_clFindByKey.vReset();
        return fMatch;
    };
    const auto vTest = [&](int64_t lKey) {
        if (fMatches(lKey))
            clBatch.clKeys.push_back(lKey);
        return clBatch.clKeys.size() < static_cast<size_t>(clBatch.iSize);
    };
    if (iStep > 0) {
        for (auto it = itLow; it != itHigh && vTest(*it); ++it) {
        }
    } else {
        for (auto it = itHigh; it != itLow && vTest(*(it - 1)); --it) {
        }
    }
    return true;
}

long CSqliteKeysetCursor::lFind(const QString& clStrCriteria, long lFrom, int iStep)
{
    if (!m_fLazy || !fPrepareSqlFind(clStrCriteria))
        return CDaoCursor::lFind(clStrCriteria, lFrom, iStep);
    if (lFrom < 0)
        return -1;
    if (iStep < 0)
        vLoadKeysThrough(std::numeric_limits<int64_t>::max());
    int64_t lBound = 0;
    if (static_cast<size_t>(lFrom) < m_clKeys.size())
        lBound = m_clKeys[static_cast<size_t>(lFrom)] + (iStep > 0 ? -1 : 1);
    else if (iStep > 0 && !m_fComplete)
        lBound = m_lLastLoaded;
    else
        return -1;
    auto fnBeyond = [iStep](int64_t lKey, int64_t lLimit) { return iStep > 0 ? lKey > lLimit : lKey < lLimit; };
    FindBatch& clBatch = m_clFindBatch;
    // The matches at hand serve when the search starts inside what they cover.
    const bool fReusable = clBatch.iStep == iStep && clBatch.uGeneration == m_clConnection.uGeneration() &&
                           !fnBeyond(clBatch.lBound, lBound) && fnBeyond(clBatch.lCovered, lBound);
    if (!fReusable) {
        clBatch = FindBatch();
        clBatch.iStep = iStep;
        clBatch.lBound = clBatch.lCovered = lBound;
    }
    for (;;) {
        for (const int64_t lKey : clBatch.clKeys) {
            if (!fnBeyond(lKey, lBound))
                continue;
            const long lPos = lPositionOfBookmark(lKey);
            if (lPos >= 0 && !fIsDeleted(lPos))
                return lPos;
        }
        const int64_t lEnd = iStep > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
        if (clBatch.lCovered == lEnd)
            return -1;
        vRefillFindBatch(iStep);
    }
}

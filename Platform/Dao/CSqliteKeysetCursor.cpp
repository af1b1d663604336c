// Keyset cursors over SQLite tables.
#include "Platform/Dao/CSqliteKeysetCursor.h"

#include "Platform/Dao/CDaoCatalog.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/DaoSqliteColumns.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int s_iMaxChunk = 1024;
constexpr int s_iMaxRun = 256;
constexpr int s_iKeysPerFetch = 64;
constexpr int s_iFindBatch = 32;

QString cStrFetchParameters()
{
    QStringList clParameters;
    for (int i = 1; i <= s_iKeysPerFetch; ++i)
        clParameters << QStringLiteral("?%1").arg(i);
    return clParameters.join(QLatin1Char(','));
}

} // namespace

CSqliteKeysetCursor::CSqliteKeysetCursor(CSqliteConnection& clConnection, CDaoCatalog& clCatalog, CSqliteKeysetQuery clQuery)
    : m_clConnection(clConnection), m_clCatalog(clCatalog), m_clQuery(std::move(clQuery))
{
    m_strKey = m_clQuery.m_strAlias + QStringLiteral(".rowid");
    m_strWhereAnd = m_clQuery.m_strWhere.isEmpty() ? QString() : QLatin1Char('(') + m_clQuery.m_strWhere + QStringLiteral(") AND ");
    m_fLazy = m_clQuery.m_strOrderBy.isEmpty() && m_clQuery.m_fSingleTable && m_clQuery.m_strLimit.isEmpty();
    CSqliteStatement& clRange = clStatement(
        m_clRangeStatement, QStringLiteral("SELECT %1, %2 FROM %3 AS %4 WHERE %1 BETWEEN ?1 AND ?2 ORDER BY %1")
                                .arg(m_strKey, m_clQuery.m_strItems, CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable), m_clQuery.m_strAlias));
    m_clColumns = DaoSqliteColumns::clColumns(clRange.pStatement(), 1, m_clCatalog, m_clQuery.m_fReadOnly ? QString() : m_clQuery.m_strTable);
    m_clWindow.vReset(static_cast<int>(m_clColumns.size()));
    vRequery();
}

CSqliteStatement& CSqliteKeysetCursor::clStatement(CSqliteStatement& clSlot, const QString& clStrSql)
{
    if (!clSlot.fIsValid())
        clSlot = m_clConnection.clPrepare(clStrSql, m_clQuery.m_strJetSql);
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
    QString clStrSql = QStringLiteral("SELECT %1 FROM %2").arg(m_strKey, m_clQuery.m_strFrom);
    if (!m_clQuery.m_strWhere.isEmpty())
        clStrSql += QStringLiteral(" WHERE ") + m_clQuery.m_strWhere;
    if (!m_clQuery.m_strOrderBy.isEmpty())
        clStrSql += QStringLiteral(" ORDER BY ") + m_clQuery.m_strOrderBy;
    if (!m_clQuery.m_strLimit.isEmpty())
        clStrSql += QStringLiteral(" LIMIT ") + m_clQuery.m_strLimit;
    CSqliteStatement clKeys = m_clConnection.clPrepare(clStrSql, m_clQuery.m_strJetSql);
    while (clKeys.fStep())
        m_clKeys.push_back(clKeys.lColumnInt(0));
    m_fComplete = true;
    vGrowDeleted(m_clKeys.size());
}

void CSqliteKeysetCursor::vLoadChunk()
{
    CSqliteStatement& clChunk = clStatement(
        m_clChunkStatement, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4%1 > ?1 AND %1 <= ?2 ORDER BY %1 LIMIT ?3")
                                .arg(m_strKey, m_clQuery.m_strItems, m_clQuery.m_strFrom, m_strWhereAnd));
    clChunk.vBindInt(1, m_lLastLoaded);
    clChunk.vBindInt(2, m_lMaxAtOpen);
    clChunk.vBindInt(3, m_iChunk);
    m_clWindow.vClear();
    m_clSlots.clear();
    m_lWindowStart = static_cast<long>(m_clKeys.size());
    int iRows = 0;
    while (clChunk.fStep()) {
        const int64_t lKey = clChunk.lColumnInt(0);
        m_clKeys.push_back(lKey);
        m_clWindow.vAppendFromStatement(clChunk.pStatement(), 1);
        m_clSlots.push_back(iRows++);
        m_lLastLoaded = lKey;
    }
    clChunk.vReset();
    m_uWindowGeneration = m_clConnection.uGeneration();
    if (iRows < m_iChunk)
        m_fComplete = true;
    m_iChunk = std::min(m_iChunk * 2, s_iMaxChunk);
    vGrowDeleted(m_clKeys.size());
}

void CSqliteKeysetCursor::vLoadKeysThrough(int64_t lLimit)
{
    if (m_fComplete)
        return;
    const int64_t lUpper = std::min(lLimit, m_lMaxAtOpen);
    if (lUpper > m_lLastLoaded) {
        CSqliteStatement& clKeys = clStatement(m_clKeysStatement, QStringLiteral("SELECT %1 FROM %2 WHERE %3%1 > ?1 AND %1 <= ?2 ORDER BY %1")
                                                                      .arg(m_strKey, m_clQuery.m_strFrom, m_strWhereAnd));
        clKeys.vBindInt(1, m_lLastLoaded);
        clKeys.vBindInt(2, lUpper);
        while (clKeys.fStep())
            m_clKeys.push_back(clKeys.lColumnInt(0));
        clKeys.vReset();
        m_lLastLoaded = lUpper;
        vGrowDeleted(m_clKeys.size());
    }
    if (lUpper >= m_lMaxAtOpen)
        m_fComplete = true;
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
    const int iDirection = lPos == m_lLastPos + 1 ? 1 : (lPos == m_lLastPos - 1 ? -1 : 0);
    m_iRun = iDirection == 0 ? 1 : std::min(std::max(m_iRun, 4) * 2, s_iMaxRun);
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
    CSqliteStatement& clSet = clStatement(m_clSetStatement, QStringLiteral("SELECT %1, %2 FROM %3 AS %4 WHERE %1 IN (%5)")
                                                                .arg(m_strKey, m_clQuery.m_strItems, CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable),
                                                                     m_clQuery.m_strAlias, cStrFetchParameters()));
    std::vector<std::pair<int64_t, int>> clFound;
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
        for (long lPos = lChunk; lPos < lChunkEnd; ++lPos)
            for (const auto& clEntry : clFound)
                if (clEntry.first == m_clKeys[static_cast<size_t>(lPos)])
                    m_clSlots[static_cast<size_t>(lPos - lBegin)] = clEntry.second;
    }
}

int64_t CSqliteKeysetCursor::lBookmark(long lPos)
{
    return fHasPosition(lPos) ? m_clKeys[static_cast<size_t>(lPos)] : 0;
}

long CSqliteKeysetCursor::lPositionOfBookmark(int64_t lBookmark)
{
    if (m_fLazy) {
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
    if (!m_fLazy && lPos >= 0) {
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
    const QByteArray baKey = clValues.baShape('I');
    auto it = m_clWriteStatements.find(baKey);
    if (it == m_clWriteStatements.end()) {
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
        it = m_clWriteStatements.emplace(baKey, m_clConnection.clPrepare(clStrSql, m_clQuery.m_strJetSql)).first;
    }
    CSqliteStatement& clInsert = it->second;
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
    const QByteArray baKey = clValues.baShape('U');
    auto it = m_clWriteStatements.find(baKey);
    if (it == m_clWriteStatements.end()) {
        QStringList clAssignments;
        const QStringList clNames = cStrColumnList(clValues).split(QStringLiteral(", "));
        for (qsizetype i = 0; i < clNames.size(); ++i)
            clAssignments << QStringLiteral("%1 = ?%2").arg(clNames[i]).arg(i + 1);
        const QString clStrSql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                     .arg(CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable), clAssignments.join(QStringLiteral(", ")))
                                     .arg(clValues.iSize() + 1);
        it = m_clWriteStatements.emplace(baKey, m_clConnection.clPrepare(clStrSql, m_clQuery.m_strJetSql)).first;
    }
    CSqliteStatement& clUpdate = it->second;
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
        m_clDeleteStatement, QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable)));
    clDelete.vBindInt(1, m_clKeys[static_cast<size_t>(lPos)]);
    const uint64_t uBefore = m_clConnection.uGeneration();
    clDelete.fStep();
    clDelete.vReset();
    const bool fGone = sqlite3_changes(m_clConnection.pDb()) == 0;
    vMarkDeleted(lPos);
    if (fGone)
        vThrowDao(3167);
    vKeepWindowAfterWrite(uBefore, m_fLazy ? lPos : -1, -1);
}

bool CSqliteKeysetCursor::fPrepareSqlFind(const QString& clStrCriteria)
{
    if (clStrCriteria == m_strSqlFindCriteria)
        return m_fSqlFindUsable;
    m_strSqlFindCriteria = clStrCriteria;
    m_fSqlFindUsable = false;
    m_clFindForward = CSqliteStatement();
    m_clFindBackward = CSqliteStatement();
    try {
        CJetSqlTranslator::Options clOptions;
        clOptions.m_fExpression = true;
        const QString clStrCondition = CJetSqlTranslator::cStrTranslate(clStrCriteria, clOptions);
        const QString clStrTable = CJetSqlTranslator::cStrQuoteName(m_clQuery.m_strTable);
        m_clFindForward = m_clConnection.clPrepare(QStringLiteral("SELECT %1 FROM %2 AS %3 WHERE %1 > ?1 AND (%4) ORDER BY %1 LIMIT %5")
                                                       .arg(m_strKey, clStrTable, m_clQuery.m_strAlias, clStrCondition)
                                                       .arg(s_iFindBatch),
                                                   clStrCriteria);
        m_clFindBackward = m_clConnection.clPrepare(QStringLiteral("SELECT %1 FROM %2 AS %3 WHERE %1 < ?1 AND (%4) ORDER BY %1 DESC LIMIT %5")
                                                        .arg(m_strKey, clStrTable, m_clQuery.m_strAlias, clStrCondition)
                                                        .arg(s_iFindBatch),
                                                    clStrCriteria);
        m_fSqlFindUsable = true;
    } catch (const CDaoException&) {
        // Fields the table does not have (aliases of the select list, say):
        // the criteria is tested on the rows instead, which reports real errors.
        m_fSqlFindUsable = false;
    }
    return m_fSqlFindUsable;
}

long CSqliteKeysetCursor::lFind(const QString& clStrCriteria, long lFrom, int iStep)
{
    if (!m_fLazy || !fPrepareSqlFind(clStrCriteria))
        return CDaoCursor::lFind(clStrCriteria, lFrom, iStep);
    if (lFrom < 0 || !fHasPosition(lFrom))
        return -1;
    CSqliteStatement& clFind = iStep > 0 ? m_clFindForward : m_clFindBackward;
    int64_t lBound = m_clKeys[static_cast<size_t>(lFrom)] + (iStep > 0 ? -1 : 1);
    for (;;) {
        clFind.vBindInt(1, lBound);
        int iRows = 0;
        while (clFind.fStep()) {
            ++iRows;
            lBound = clFind.lColumnInt(0);
            const long lPos = lPositionOfBookmark(lBound);
            if (lPos >= 0 && !fIsDeleted(lPos) && (iStep > 0 ? lPos >= lFrom : lPos <= lFrom)) {
                clFind.vReset();
                return lPos;
            }
        }
        clFind.vReset();
        if (iRows < s_iFindBatch)
            return -1;
    }
}

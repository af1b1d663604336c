// Shared parts of the cursors: holes and Find over held rows.
#include "Platform/Dao/CDaoCursor.h"

#include "Platform/Dao/CDaoException.h"

// Keeps the marks for deleted positions and searches rows one at a time. Positions never shift on
// deletion: a mark makes a hole, which lFind skips. The writing methods here throw 3027, so a
// cursor that can write must override them.
long CDaoCursor::lDeletedBefore(long lPos) const
{
    if (m_lDeletedCount == 0)
        return 0;
    long lCount = 0;
    for (long i = 0; i < lPos && static_cast<size_t>(i) < m_clDeleted.size(); ++i)
        if (m_clDeleted[static_cast<size_t>(i)])
            ++lCount;
    return lCount;
}

void CDaoCursor::vMarkDeleted(long lPos)
{
    if (lPos < 0)
        return;
    if (static_cast<size_t>(lPos) >= m_clDeleted.size())
        m_clDeleted.resize(static_cast<size_t>(lPos) + 1, false);
    // Marking a hole again must not count twice, because lDeletedBefore relies on the count being
    // zero only when no mark is set.
    if (!m_clDeleted[static_cast<size_t>(lPos)]) {
        m_clDeleted[static_cast<size_t>(lPos)] = true;
        ++m_lDeletedCount;
    }
}

void CDaoCursor::vResetDeleted(size_t iPositions)
{
    m_clDeleted.assign(iPositions, false);
    m_lDeletedCount = 0;
}

void CDaoCursor::vGrowDeleted(size_t iPositions)
{
    if (m_clDeleted.size() < iPositions)
        m_clDeleted.resize(iPositions, false);
}

long CDaoCursor::lAppend(const CDaoWriteSet&)
{
    vThrowDao(3027);
}

void CDaoCursor::vUpdate(long, const CDaoWriteSet&)
{
    vThrowDao(3027);
}

void CDaoCursor::vDelete(long)
{
    vThrowDao(3027);
}

long CDaoCursor::lFind(const QString& clStrCriteria, long lFrom, int iStep)
{
    // The compiled criteria is kept, so repeating a search with the same text skips translation
    // and preparation.
    if (!m_pclCriteria || m_pclCriteria->cStrCriteria() != clStrCriteria)
        m_pclCriteria = std::make_unique<CDaoCriteria>(clEvaluationConnection(), clStrCriteria, m_clColumns);
    for (long lPos = lFrom; lPos >= 0 && fHasPosition(lPos); lPos += iStep) {
        if (fIsDeleted(lPos))
            continue;
        const char* pcBytes = nullptr;
        const CDaoCell* pclCells = pclRow(lPos, pcBytes);
        // A row can turn out to be gone only when read; it then counts as no match.
        if (pclCells && m_pclCriteria->fMatch(pclCells, pcBytes))
            return lPos;
    }
    return -1;
}

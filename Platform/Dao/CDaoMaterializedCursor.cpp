// Cursors over rows held in memory.
#include "Platform/Dao/CDaoMaterializedCursor.h"

CDaoMaterializedCursor::CDaoMaterializedCursor(std::vector<CDaoColumn> clColumns, Loader fnLoader, CSqliteConnection& clEvaluation)
    : m_fnLoader(std::move(fnLoader)), m_clEvaluation(clEvaluation)
{
    m_clColumns = std::move(clColumns);
    vRequery();
}

const CDaoCell* CDaoMaterializedCursor::pclRow(long lPos, const char*& pcBytes)
{
    if (!fHasPosition(lPos) || fIsDeleted(lPos))
        return nullptr;
    pcBytes = m_clRows.pcBytes();
    return m_clRows.pclRow(static_cast<size_t>(lPos));
}

void CDaoMaterializedCursor::vRequery()
{
    m_clRows.vReset(static_cast<int>(m_clColumns.size()));
    m_fnLoader(m_clRows);
    vResetDeleted(m_clRows.iRows());
}

// Pending field values of an edit.
#include "Platform/Dao/CDaoWriteSet.h"

#include "Platform/Dao/DaoFieldValue.h"

void CDaoWriteSet::vClear()
{
    m_clColumns.clear();
    m_clCells.clear();
    m_clBytes.clear();
}

int CDaoWriteSet::iFind(int iColumn) const
{
    for (size_t i = 0; i < m_clColumns.size(); ++i)
        if (m_clColumns[i] == iColumn)
            return static_cast<int>(i);
    return -1;
}

void CDaoWriteSet::vSet(int iColumn, const CDaoColumn& clColumn, const COleVariant& clValue)
{
    CDaoCell clCell;
    DaoFieldValue::vStore(clColumn, clValue, clCell, m_clBytes);
    const int iIndex = iFind(iColumn);
    if (iIndex >= 0) {
        m_clCells[static_cast<size_t>(iIndex)] = clCell;
        return;
    }
    m_clColumns.push_back(iColumn);
    m_clCells.push_back(clCell);
}

void CDaoWriteSet::vAppendFrom(const CDaoWriteSet& clOther, size_t i)
{
    CDaoCell clCell = clOther.m_clCells[i];
    if (clCell.m_eType == CDaoCell::Text || clCell.m_eType == CDaoCell::Blob) {
        const uint64_t uOffset = m_clBytes.size();
        m_clBytes.append(clOther.m_clBytes.data() + clCell.m_uOffset, clCell.m_uLength);
        clCell.m_uOffset = uOffset;
    }
    m_clColumns.push_back(clOther.m_clColumns[i]);
    m_clCells.push_back(clCell);
}

// Flat row storage for record sets.
#include "Platform/Dao/CDaoRowBuffer.h"

#include <sqlite3.h>

void CDaoRowBuffer::vReset(int iColumns)
{
    m_iColumns = iColumns;
    vClear();
}

void CDaoRowBuffer::vClear()
{
    m_clCells.clear();
    m_clBytes.clear();
}

CDaoCell* CDaoRowBuffer::pclAppendRow()
{
    const size_t iStart = m_clCells.size();
    m_clCells.resize(iStart + static_cast<size_t>(m_iColumns));
    return m_clCells.data() + iStart;
}

void CDaoRowBuffer::vSetBytes(CDaoCell& clCell, CDaoCell::Type eType, const char* pcData, size_t iLength)
{
    clCell.m_eType = eType;
    clCell.m_uOffset = m_clBytes.size();
    clCell.m_uLength = static_cast<uint32_t>(iLength);
    if (iLength > 0)
        m_clBytes.append(pcData, iLength);
}

void CDaoRowBuffer::vAppendFromStatement(sqlite3_stmt* pStatement, int iFirstColumn)
{
    const size_t iStart = m_clCells.size();
    m_clCells.resize(iStart + static_cast<size_t>(m_iColumns));
    for (int i = 0; i < m_iColumns; ++i) {
        CDaoCell& clCell = m_clCells[iStart + static_cast<size_t>(i)];
        const int iColumn = iFirstColumn + i;
        switch (sqlite3_column_type(pStatement, iColumn)) {
        case SQLITE_INTEGER:
            clCell.m_eType = CDaoCell::Integer;
            clCell.m_lInt = sqlite3_column_int64(pStatement, iColumn);
            break;
        case SQLITE_FLOAT:
            clCell.m_eType = CDaoCell::Real;
            clCell.m_dReal = sqlite3_column_double(pStatement, iColumn);
            break;
        case SQLITE_TEXT: {
            const char* pcText = reinterpret_cast<const char*>(sqlite3_column_text(pStatement, iColumn));
            vSetBytes(clCell, CDaoCell::Text, pcText, static_cast<size_t>(sqlite3_column_bytes(pStatement, iColumn)));
            break;
        }
        case SQLITE_BLOB: {
            const char* pcData = static_cast<const char*>(sqlite3_column_blob(pStatement, iColumn));
            vSetBytes(clCell, CDaoCell::Blob, pcData, static_cast<size_t>(sqlite3_column_bytes(pStatement, iColumn)));
            break;
        }
        default:
            clCell.m_eType = CDaoCell::Null;
            break;
        }
    }
}

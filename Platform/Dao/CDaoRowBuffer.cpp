// Flat row storage for record sets.
#include "Platform/Dao/CDaoRowBuffer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace {
// Both arenas grow by doubling, into reserved room first. The room in use is
// made this far ahead at a time: making it value by value costs a call per
// value, and the reserved room beyond stays untouched until rows come near.
constexpr size_t s_iMadeAheadBytes = 64 * 1024;
} // namespace

void CDaoRowBuffer::vReset(int iColumns)
{
    m_iColumns = iColumns;
    vClear();
}

void CDaoRowBuffer::vClear()
{
    m_iCells = 0;
    m_iBytes = 0;
}

void CDaoRowBuffer::vReserveRows(size_t iRows)
{
    m_clCells.reserve(iRows * static_cast<size_t>(m_iColumns));
}

void CDaoRowBuffer::vReserveBytes(size_t iBytes)
{
    m_clBytes.reserve(iBytes);
}

CDaoCell* CDaoRowBuffer::pclNewCells()
{
    const size_t iNeeded = m_iCells + static_cast<size_t>(m_iColumns);
    if (iNeeded > m_clCells.size()) {
        if (iNeeded > m_clCells.capacity())
            m_clCells.reserve(std::max(iNeeded, m_clCells.capacity() * 2));
        m_clCells.resize(std::min(m_clCells.capacity(), std::max(iNeeded, m_clCells.size() + s_iMadeAheadBytes / sizeof(CDaoCell))));
    }
    CDaoCell* pclCells = m_clCells.data() + m_iCells;
    m_iCells = iNeeded;
    return pclCells;
}

char* CDaoRowBuffer::pcNewBytes(size_t iLength)
{
    const size_t iNeeded = m_iBytes + iLength;
    if (iNeeded > m_clBytes.size()) {
        if (iNeeded > m_clBytes.capacity())
            m_clBytes.reserve(std::max({iNeeded, m_clBytes.capacity() * 2, size_t{4096}}));
        m_clBytes.resize(std::min(m_clBytes.capacity(), std::max(iNeeded, m_clBytes.size() + s_iMadeAheadBytes)));
    }
    char* pcBytes = m_clBytes.data() + m_iBytes;
    m_iBytes = iNeeded;
    return pcBytes;
}

CDaoCell* CDaoRowBuffer::pclAppendRow()
{
    CDaoCell* pclCells = pclNewCells();
    for (int i = 0; i < m_iColumns; ++i)
        pclCells[i] = CDaoCell();
    return pclCells;
}

void CDaoRowBuffer::vSetBytes(CDaoCell& clCell, CDaoCell::Type eType, const char* pcData, size_t iLength)
{
    clCell.m_eType = eType;
    clCell.m_uOffset = m_iBytes;
    clCell.m_uLength = static_cast<uint32_t>(iLength);
    if (iLength > 0)
        std::memcpy(pcNewBytes(iLength), pcData, iLength);
}

void CDaoRowBuffer::vAppendFromStatement(sqlite3_stmt* pStatement, int iFirstColumn)
{
    CDaoCell* pclCells = pclNewCells();
    for (int i = 0; i < m_iColumns; ++i) {
        CDaoCell& clCell = pclCells[i];
        // One column lookup per cell; the value calls are cheaper than the column calls.
        sqlite3_value* pValue = sqlite3_column_value(pStatement, iFirstColumn + i);
        switch (sqlite3_value_type(pValue)) {
        case SQLITE_INTEGER:
            clCell.m_eType = CDaoCell::Integer;
            clCell.m_lInt = sqlite3_value_int64(pValue);
            break;
        case SQLITE_FLOAT:
            clCell.m_eType = CDaoCell::Real;
            clCell.m_dReal = sqlite3_value_double(pValue);
            break;
        case SQLITE_TEXT: {
            const char* pcText = reinterpret_cast<const char*>(sqlite3_value_text(pValue));
            vSetBytes(clCell, CDaoCell::Text, pcText, static_cast<size_t>(sqlite3_value_bytes(pValue)));
            break;
        }
        case SQLITE_BLOB: {
            const char* pcData = static_cast<const char*>(sqlite3_value_blob(pValue));
            vSetBytes(clCell, CDaoCell::Blob, pcData, static_cast<size_t>(sqlite3_value_bytes(pValue)));
            break;
        }
        default:
            clCell.m_eType = CDaoCell::Null;
            break;
        }
    }
}

// Rows of values as the engines hand them out, stored flat: one cell per
// column (null, integer, real, or text and bytes in a shared arena), so that
// reading a window of rows costs one copy of the bytes and no allocation per
// value. Record sets convert a cell only when a field is read.
#pragma once

#include <cstdint>
#include <vector>

struct sqlite3_stmt;

struct CDaoCell {
    enum Type : uint8_t { Null, Integer, Real, Text, Blob };
    Type m_eType = Null;
    uint32_t m_uLength = 0;  // Text and Blob
    union {
        int64_t m_lInt;
        double m_dReal;
        uint64_t m_uOffset;  // Text and Blob: where the bytes start in the arena
    };
    CDaoCell() : m_lInt(0) {}
};

class CDaoRowBuffer {
public:
    explicit CDaoRowBuffer(int iColumns = 0) : m_iColumns(iColumns) {}

    void vReset(int iColumns);
    void vClear();
    // Room for so many rows in all, made at once instead of by growing.
    void vReserveRows(size_t iRows);
    // Room for so many bytes of texts and binary values in all.
    void vReserveBytes(size_t iBytes);
    size_t iBytes() const { return m_iBytes; }

    int iColumns() const { return m_iColumns; }
    size_t iRows() const { return m_iColumns ? m_iCells / static_cast<size_t>(m_iColumns) : 0; }
    // The memory the rows take (cells and bytes).
    size_t iMemory() const { return m_iCells * sizeof(CDaoCell) + m_iBytes; }

    // Appends the columns iFirst... of the statement's current row.
    void vAppendFromStatement(sqlite3_stmt* pStatement, int iFirstColumn);
    // Appends a row of null cells and returns its first cell (valid until the next append).
    CDaoCell* pclAppendRow();
    void vSetBytes(CDaoCell& clCell, CDaoCell::Type eType, const char* pcData, size_t iLength);

    const CDaoCell* pclRow(size_t iRow) const { return m_clCells.data() + iRow * static_cast<size_t>(m_iColumns); }
    const char* pcBytes() const { return m_clBytes.data(); }

private:
    // Both arenas only grow; a cleared buffer keeps its memory for the next window.
    CDaoCell* pclNewCells();
    char* pcNewBytes(size_t iLength);

    int m_iColumns;
    std::vector<CDaoCell> m_clCells;
    size_t m_iCells = 0;
    std::vector<char> m_clBytes;
    size_t m_iBytes = 0;
};

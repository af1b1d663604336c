// The values an AddNew or Edit will write: column indexes with their cells,
// checked and converted to the column's type when they are set.
#pragma once

#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/DaoInfo.h"

#include <string>
#include <vector>

class COleVariant;

// A column of an open record set.
struct CDaoColumn {
    CDaoFieldInfo m_clInfo;   // m_strName as the set shows it; m_nType 0 when the type comes from each value
    bool m_fWritable = false; // a column of the table that takes the writes (m_clInfo.m_strSourceField)
};

class CDaoWriteSet {
public:
    void vClear();
    bool fIsEmpty() const { return m_clColumns.empty(); }
    size_t iSize() const { return m_clColumns.size(); }

    // Sets the value of a column (replacing an earlier one); throws the DAO
    // error of a value the field refuses (3163, 3164, 3314, 3315, 3349, 3421).
    void vSet(int iColumn, const CDaoColumn& clColumn, const COleVariant& clValue);
    // Copies entry i of another set (already checked there).
    void vAppendFrom(const CDaoWriteSet& clOther, size_t i);
    // Index of the column's entry, -1 when it has none.
    int iFind(int iColumn) const;

    int iColumn(size_t i) const { return m_clColumns[i]; }
    const CDaoCell& clCell(size_t i) const { return m_clCells[i]; }
    const char* pcBytes() const { return m_clBytes.data(); }

private:
    std::vector<int> m_clColumns;
    std::vector<CDaoCell> m_clCells;
    std::string m_clBytes;
};

// (id, text) entries by index, as the category and action lists of the tag
// link view keep them.
#pragma once

#include <QString>

#include <vector>

class CIdTextArray {
public:
    struct SEntry {
        long lId = -1;
        QString clStrText;
    };

    int iGetSize() const { return static_cast<int>(m_vecEntries.size()); }
    const SEntry& clGetAt(int iIndex) const { return m_vecEntries.at(static_cast<size_t>(iIndex)); }
    // Cuts the array, or grows it with entries of id -1 and an empty text.
    void vSetSize(int iSize);
    // Replaces the entry at the index, growing the array as needed.
    void vSetAt(int iIndex, long lId, const QString& clStrText);
    // The id of the first entry whose text equals the given one without
    // regard to case; 0 when none does.
    long lFindIdByText(const QString& clStrText) const;
    void vRemoveAll() { vSetSize(0); }

private:
    std::vector<SEntry> m_vecEntries;
};

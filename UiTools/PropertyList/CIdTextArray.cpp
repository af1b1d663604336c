/*
 * Keeps id and text pairs by index and finds an id by searching the texts from the front.
 */
#include "UiTools/PropertyList/CIdTextArray.h"

void CIdTextArray::vSetSize(int iSize)
{
    m_vecEntries.resize(static_cast<size_t>(qMax(0, iSize)));
}

void CIdTextArray::vSetAt(int iIndex, long lId, const QString& clStrText)
{
    if (iIndex < 0)
        return;
    // Setting index 3 in an array of one makes four entries; 1 and 2 get the defaults.
    if (iIndex >= iGetSize())
        vSetSize(iIndex + 1);
    m_vecEntries[static_cast<size_t>(iIndex)] = SEntry{lId, clStrText};
}

long CIdTextArray::lFindIdByText(const QString& clStrText) const
{
    for (const SEntry& clEntry : m_vecEntries)
        if (clEntry.clStrText.compare(clStrText, Qt::CaseInsensitive) == 0)
            return clEntry.lId;
    return 0;
}

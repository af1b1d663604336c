// Sorting menu command ids.
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuIdSortStruktur.h"

#include "BasicTools/CMenu.h"
#include "Exception/CheckReport.h"

#include <algorithm>

void CMenuIdSortStruktur::vAllocate(std::uint32_t dwCount)
{
    // The sorted list is not touched here, so refilling the table without vFree first would leave
    // old ids in the list.
    m_aclElements.assign(dwCount, SElement{});
    m_dwElementSize = dwCount;
    m_dwNextElement = 0;
}

void CMenuIdSortStruktur::vFree()
{
    m_aclElements.clear();
    m_clSortedList.clear();
    m_dwElementSize = 0;
    m_dwNextElement = 0;
}

std::uint32_t CMenuIdSortStruktur::dwAddElement(std::uint32_t dwKey, std::uint32_t dwValue)
{
    // 0 is also the index of the very first element, so it can be read as a failure only once the
    // root exists.
    if (!KESTRUM_CHECK(m_dwElementSize > m_dwNextElement))
        return 0;
    SElement& clElement = m_aclElements[m_dwNextElement];
    clElement = SElement{dwKey, dwValue, 0, 0};
    return m_dwNextElement++;
}

bool CMenuIdSortStruktur::fInsert(std::uint32_t dwKey, std::uint32_t dwValue)
{
    if (m_dwNextElement == 0) {
        dwAddElement(dwKey, dwValue);
        m_clSortedList.push_front(dwValue);
        return false;
    }
    // Compared as signed numbers, a sub-menu's 0xFFFFFFFF is -1 and comes behind a separator's 0
    // in the descending list.
    const auto iKey = static_cast<std::int32_t>(dwKey);
    std::uint32_t dwParent = 0;
    for (;;) {
        SElement& clParent = m_aclElements[dwParent];
        const auto iParentKey = static_cast<std::int32_t>(clParent.dwKey);
        if (iKey == iParentKey)
            return true;
        const bool fGreater = iKey > iParentKey;
        const std::uint32_t dwChild = fGreater ? clParent.dwGreater : clParent.dwLess;
        if (dwChild != 0) {
            dwParent = dwChild;
            continue;
        }
        const std::uint32_t dwNew = dwAddElement(dwKey, dwValue);
        // The root exists by now, so 0 can only mean a full table; tree and list stay as they
        // were.
        if (dwNew == 0)
            return false;
        (fGreater ? m_aclElements[dwParent].dwGreater : m_aclElements[dwParent].dwLess) = dwNew;
        // A new leaf is the direct neighbour of its parent in key order, so its list place is
        // right before the parent when greater and right after it when less. With 10, 30, 20: 30
        // goes before 10, then 20 becomes the lesser child of 30 and goes right after it, giving
        // 30, 20, 10.
        const std::uint32_t dwParentValue = m_aclElements[dwParent].dwValue;
        auto itNode = std::find(m_clSortedList.begin(), m_clSortedList.end(), dwParentValue);
        if (itNode == m_clSortedList.end()) {
            if (fGreater)
                m_clSortedList.push_front(dwValue);
            else
                m_clSortedList.push_back(dwValue);
        } else {
            m_clSortedList.insert(fGreater ? itNode : std::next(itNode), dwValue);
        }
        return false;
    }
}

QList<std::uint32_t> CMenuIdSortStruktur::clGetSortedMenuIds(const CMenu& clMenu)
{
    vFree();
    // One element per item is enough, as fInsert stops at a duplicate before it takes an element.
    vAllocate(static_cast<std::uint32_t>(clMenu.GetMenuItemCount()));
    for (int i = 0; i < clMenu.GetMenuItemCount(); ++i) {
        const auto dwId = static_cast<std::uint32_t>(clMenu.GetMenuItemID(i));
        fInsert(dwId, dwId);
    }
    return QList<std::uint32_t>(m_clSortedList.begin(), m_clSortedList.end());
}

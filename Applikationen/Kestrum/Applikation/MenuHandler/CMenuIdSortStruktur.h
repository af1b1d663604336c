// Sorts the command ids of a menu: a search tree over an element table,
// ordered by the id taken as a signed 32-bit number, beside a list that holds
// the ids in descending order at all times. Each id enters once; separators
// (0) and sub-menus (-1) count as ids like any other.
#pragma once

#include <QList>

#include <cstdint>
#include <list>
#include <vector>

class CMenu;

class CMenuIdSortStruktur {
public:
    struct SElement {
        std::uint32_t dwKey = 0;
        std::uint32_t dwValue = 0;
        // Element indexes; 0 means "no child" (the root, element 0, is never a child).
        std::uint32_t dwLess = 0;
        std::uint32_t dwGreater = 0;
    };

    // A zeroed table of that many elements.
    void vAllocate(std::uint32_t dwCount);
    void vFree();
    // Appends one element; its index. A full table is a failed check (the element is not added).
    std::uint32_t dwAddElement(std::uint32_t dwKey, std::uint32_t dwValue);
    // True when the key was there already (nothing inserted).
    bool fInsert(std::uint32_t dwKey, std::uint32_t dwValue);
    // The ids of the menu's top-level items, each once, in descending order.
    QList<std::uint32_t> clGetSortedMenuIds(const CMenu& clMenu);

    const std::list<std::uint32_t>& clGetSortedList() const { return m_clSortedList; }

private:
    std::list<std::uint32_t> m_clSortedList;
    std::vector<SElement> m_aclElements;
    std::uint32_t m_dwElementSize = 0;
    std::uint32_t m_dwNextElement = 0;
};

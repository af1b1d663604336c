// The entries of an in-place control's drop-down list, in list order; the
// array owns them.
#pragma once

#include "UiTools/PropertyList/CIPCValue.h"

#include <deque>

class CIPCValueArray {
public:
    int iGetSize() const { return static_cast<int>(m_deqValues.size()); }
    bool fIsEmpty() const { return m_deqValues.empty(); }
    CIPCValue* pGetAt(int iIndex) const { return &m_deqValues.at(static_cast<size_t>(iIndex)); }
    // Appends a copy; returns the entry.
    CIPCValue* pAdd(const CIPCValue& clValue);
    void vRemoveAll() { m_deqValues.clear(); }

private:
    // A deque keeps each entry in place while others are appended, and
    // allocates entries in blocks: lists of thousands of documents cost few
    // allocations. Entries stay changeable through a const array, as the
    // lists' users expect.
    mutable std::deque<CIPCValue> m_deqValues;
};

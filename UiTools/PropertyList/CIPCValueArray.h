// The entries of an in-place control's drop-down list, in list order; the
// array owns them.
#pragma once

#include "UiTools/PropertyList/CIPCValue.h"

#include <memory>
#include <vector>

class CIPCValueArray {
public:
    int iGetSize() const { return static_cast<int>(m_vecValues.size()); }
    bool fIsEmpty() const { return m_vecValues.empty(); }
    CIPCValue* pGetAt(int iIndex) const { return m_vecValues.at(static_cast<size_t>(iIndex)).get(); }
    // Appends a copy; returns the entry.
    CIPCValue* pAdd(const CIPCValue& clValue);
    void vRemoveAll() { m_vecValues.clear(); }

private:
    std::vector<std::unique_ptr<CIPCValue>> m_vecValues;
};

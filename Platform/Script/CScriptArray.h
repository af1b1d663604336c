// An array of script values with one or more dimensions, each from 0 to its
// upper bound (VBScript arrays always start at 0). Elements are stored with
// the first index varying fastest, so ReDim Preserve of the last dimension
// keeps every element in place. A lock count guards element references that
// are passed by reference while a procedure runs.
#pragma once

#include "Platform/Script/CScriptRefCounted.h"
#include "Platform/Script/CScriptValue.h"

#include <vector>

class CScriptArray : public CScriptRefCounted {
public:
    CScriptArray() = default;
    // An array with the given upper bounds (-1 gives an empty dimension).
    explicit CScriptArray(const std::vector<int32_t>& aUpper);
    // A one-dimensional array holding the values.
    explicit CScriptArray(std::vector<CScriptValue>&& aValues);

    int iDimensions() const noexcept { return int(m_aUpper.size()); }
    int32_t lUpper(int iDim) const { return m_aUpper[size_t(iDim)]; }
    size_t uCount() const noexcept { return m_aValues.size(); }
    CScriptValue& rAt(size_t u) noexcept { return m_aValues[u]; }
    const CScriptValue& rAt(size_t u) const noexcept { return m_aValues[u]; }

    // The element at the indexes; throws error 9 when out of range or the count is wrong.
    CScriptValue& rElement(const int64_t* pllIndexes, int iCount);

    // Fixed arrays (Dim a(3)) cannot be resized.
    bool fFixed() const noexcept { return m_fFixed; }
    void vSetFixed(bool f) noexcept { m_fFixed = f; }
    void vLock() noexcept { ++m_iLocks; }
    void vUnlock() noexcept { --m_iLocks; }
    bool fLocked() const noexcept { return m_iLocks > 0; }

    // ReDim: new bounds, keeping the elements when fPreserve (only the last dimension may change).
    void vRedim(const std::vector<int32_t>& aUpper, bool fPreserve);
    // Erase of a fixed array: every element becomes Empty again.
    void vResetElements();
    // A deep copy (element arrays copied too), for assignment of a shared array.
    CScriptArray* pclClone() const;

private:
    std::vector<CScriptValue> m_aValues;
    std::vector<int32_t> m_aUpper;
    int m_iLocks = 0;
    bool m_fFixed = false;
};

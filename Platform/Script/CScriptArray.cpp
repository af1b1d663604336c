// Multi-dimensional script arrays: element addressing, ReDim and copying.
#include "Platform/Script/CScriptArray.h"

#include "Platform/Script/CScriptError.h"

namespace {

// The number of elements is the product of each upper bound plus one: {2, 3} gives 3 * 4 = 12. No
// bounds at all, or a bound of -1, give 0.
size_t uCountFor(const std::vector<int32_t>& aUpper)
{
    if (aUpper.empty())
        return 0;
    size_t u = 1;
    for (int32_t l : aUpper) {
        if (l < -1)
            throw CScriptError(9);
        u *= size_t(l + 1);
        // Tested after each factor, so a product that is too large is caught before further
        // dimensions could wrap it.
        if (u > 16'000'000)
            throw CScriptError(7);
    }
    // A script cannot take the process's memory with one array.
    if (u > 16'000'000)
        throw CScriptError(7);
    return u;
}

} // namespace

CScriptArray::CScriptArray(const std::vector<int32_t>& aUpper)
    : m_aValues(uCountFor(aUpper)), m_aUpper(aUpper)
{
}

// m_aValues is declared before m_aUpper, so its size is read after the move has filled it. An
// empty vector gives the upper bound -1.
CScriptArray::CScriptArray(std::vector<CScriptValue>&& aValues)
    : m_aValues(std::move(aValues)), m_aUpper{int32_t(m_aValues.size()) - 1}
{
}

CScriptValue& CScriptArray::rElement(const int64_t* pllIndexes, int iCount)
{
    if (iCount != int(m_aUpper.size()) || iCount == 0)
        throw CScriptError(9);
    size_t uIndex = 0;
    size_t uStride = 1;
    for (int i = 0; i < iCount; ++i) {
        const int64_t ll = pllIndexes[i];
        const int32_t lUpper = m_aUpper[size_t(i)];
        if (ll < 0 || ll > lUpper)
            throw CScriptError(9);
        // With bounds {2, 3} the strides are 1 and 3, so the indexes (1, 2) reach element 1 + 2 *
        // 3 = 7.
        uIndex += size_t(ll) * uStride;
        uStride *= size_t(lUpper + 1);
    }
    return m_aValues[uIndex];
}

void CScriptArray::vRedim(const std::vector<int32_t>& aUpper, bool fPreserve)
{
    // Resizing can move the elements in memory, which would leave references from rElement
    // dangling; a locked array therefore refuses before anything changes.
    if (m_fFixed || fLocked())
        throw CScriptError(10);
    const size_t uNew = uCountFor(aUpper);
    // An array without bounds has nothing to preserve, so it takes any number of dimensions here
    // even with fPreserve.
    if (!fPreserve || m_aUpper.empty()) {
        m_aValues.clear();
        m_aValues.resize(uNew);
        m_aUpper = aUpper;
        return;
    }
    if (aUpper.size() != m_aUpper.size())
        throw CScriptError(9);
    for (size_t i = 0; i + 1 < aUpper.size(); ++i)
        if (aUpper[i] != m_aUpper[i])
            throw CScriptError(9);
    // The strides do not depend on the last bound, so a resize at the end is enough: {2, 3} to {2,
    // 4} keeps the twelve elements and appends three.
    m_aValues.resize(uNew);
    m_aUpper = aUpper;
}

void CScriptArray::vResetElements()
{
    for (CScriptValue& v : m_aValues)
        v.vClear();
}

// The copy starts unlocked and not fixed, because neither the lock count nor the fixed flag is
// carried over.
CScriptArray* CScriptArray::pclClone() const
{
    auto* pcl = new CScriptArray();
    pcl->m_aUpper = m_aUpper;
    pcl->m_aValues.reserve(m_aValues.size());
    for (const CScriptValue& v : m_aValues) {
        if (v.fIsArray()) {
            CScriptRef<CScriptArray> clInner(v.pclArray()->pclClone());
            pcl->m_aValues.push_back(CScriptValue::clArray(clInner.get()));
        } else {
            pcl->m_aValues.push_back(v);
        }
    }
    return pcl;
}

/*
 * Keeps two lists in step: raw pointers give order and access, unique pointers hold the datums
 * created here. A borrowed datum enters only the first, so an element's index need not match its
 * place in the second.
 */
#include "BasicTools/CVarDatumArray.h"

#include "Exception/CheckReport.h"

int CVarDatumArray::iAddOwned(CVarDatum&& clDatum)
{
    // Each datum has its own heap block, so growth of the vector leaves the addresses in the
    // element list valid.
    m_apclOwned.push_back(std::make_unique<CVarDatum>(std::move(clDatum)));
    m_apclElements.append(m_apclOwned.back().get());
    return GetSize() - 1;
}

int CVarDatumArray::iAddDatum(CVarDatum* pclDatum)
{
    if (!PELLMOOR_CHECK(pclDatum != nullptr))
        return -1;
    m_apclElements.append(pclDatum);
    return GetSize() - 1;
}

int CVarDatumArray::iAppendCopies(const CVarDatumArray& clOther)
{
    if (clOther.IsEmpty())
        return -1;
    const int iFirst = GetSize();
    // Copy by count first: the other list may be this one.
    const int iCount = clOther.GetSize();
    for (int i = 0; i < iCount; ++i)
        iAddOwned(CVarDatum(*clOther.m_apclElements.at(i)));
    return iFirst;
}

void CVarDatumArray::vDeleteAll()
{
    m_apclElements.clear();
    m_apclOwned.clear();
}

CVarDatum* CVarDatumArray::GetAt(int iIndex) const
{
    if (!PELLMOOR_CHECK(iIndex >= 0 && iIndex < GetSize()))
        return nullptr;
    return m_apclElements.at(iIndex);
}

/*
 * Passes value changes and row focus on to the owner and keeps the record of a running dependents
 * update; without an owner both notifications are dropped.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagListOwner.h"

void CTagPropertyList::vOnValueChanged(const QString&, const QString& clStrName, const CIPCValue&)
{
    if (!m_pclOwner)
        return;
    bool fIndexRow = false;
    for (int i = 0; i < iGetRowCount() && !fIndexRow; ++i)
        fIndexRow = cStrGetName(i) == clStrName && iGetType(i) == CPT_Index;
    m_pclOwner->vSetModified(true);
    m_pclOwner->ValidateData(nullptr, fIndexRow);
}

void CTagPropertyList::vOnRowFocused(int iRow)
{
    if (m_pclOwner && iRow >= 0 && iRow < iGetRowCount())
        m_pclOwner->vSetDescription(pGetRow(iRow)->cStrGetToolTip());
}

bool CTagPropertyList::fEnterDependentsUpdate(long lParameterId)
{
    if (m_setUpdating.contains(lParameterId))
        return false;
    m_setUpdating.insert(lParameterId);
    ++m_iUpdateDepth;
    return true;
}

// Nested updates share one set, emptied when the outermost leaves. Call this only after
// fEnterDependentsUpdate returned true, or the depth no longer matches.
void CTagPropertyList::vLeaveDependentsUpdate()
{
    if (--m_iUpdateDepth == 0)
        m_setUpdating.clear();
}

/*
 * Turns the selection settings in the row's Properties into options. With a single selection they
 * become list entries of key and text; with a multiple selection only the names are collected and
 * the value is a mask over them. vReadOptions settles which of the two applies, and the other
 * methods follow its result in m_fMultiSel.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CSelectionRow.h"

#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

CSelectionRow::CSelectionRow(const SParameterRowArgs& clArgs) : COptionRow(clArgs, 4, IPC_BUTTON | IPC_LIST) {}

void CSelectionRow::vInit()
{
    // Must come first: it sets m_fMultiSel, on which the flags and the display text depend.
    vReadOptions();
    if (m_fMultiSel) {
        vSetFlags(IPC_BUTTON);
        pGetValue()->vSetDisplayText(cStrJoinNames(clGetValue().iGetInt()));
    }
    COptionRow::vInit();
}

void CSelectionRow::vReadOptions()
{
    CDBSelectionTypeHandler clHandler;
    clHandler.vInit(m_pclDataViews ? m_pclDataViews->m_pDatabase : pclGetDatabase(),
                    m_pclDataViews ? m_pclDataViews->pcGetApplicationInterfaceOfRecord() : nullptr);
    const QString clStrProperties = cStrGetProperties();
    clHandler.vSetCodingPara(&clStrProperties);
    m_fMultiSel = clHandler.m_fMultiSel;
    m_iMinimum = clHandler.m_iMinSel;
    m_iMaximum = clHandler.m_iMaxSel;
    CDataView clView(true);
    CIPCValue* pclValue = pGetValue();
    for (;;) {
        QString clStrKey;
        // A mask counts options by position, so a multiple selection asks for no key.
        const QString clStrText = clHandler.clStrGetNextValue(&clView, m_fMultiSel ? nullptr : &clStrKey);
        if (!clHandler.m_clStrReason.isEmpty() || clHandler.m_iCounter == -1)
            break;
        if (m_fMultiSel) {
            m_clStrAryNames << clStrText;
            continue;
        }
        CIPCValue clEntry(clStrKey);
        clEntry.vSetDisplayText(clStrText);
        clGetValueList().pAdd(clEntry);
        // The stored key has no text of its own; the first option with the same key, upper or
        // lower case, supplies it.
        if (pclValue->cStrGetText().isEmpty() && pclValue->pcGetValue().compare(clStrKey, Qt::CaseInsensitive) == 0)
            pclValue->vSetDisplayText(clStrText);
    }
    // A failed read shows its reason as an entry with an empty value.
    if (!clHandler.m_clStrReason.isEmpty()) {
        CIPCValue clError{QString()};
        clError.vSetDisplayText(clHandler.m_clStrReason);
        clGetValueList().pAdd(clError);
    }
}

bool CSelectionRow::fIsOptionChosen(long lDependsIndex) const
{
    if (m_fMultiSel)
        return COptionRow::fIsOptionChosen(lDependsIndex);
    const CIPCValueArray* pclList = &const_cast<CSelectionRow*>(this)->clGetValueList();
    // The position of the first equal entry decides: a value equal to the third entry answers true
    // only for index 2.
    for (int k = 0; k < pclList->iGetSize(); ++k)
        if (pclList->pGetAt(k)->fEquals(clGetValue()))
            return k == lDependsIndex;
    return false;
}

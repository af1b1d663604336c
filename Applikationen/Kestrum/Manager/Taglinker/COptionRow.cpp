/*
 * Keeps the parameters that hang on an option in step with the selection. vSetDatabase opens the
 * set of dependents; after that a changed value or a call of vEnable walks them through
 * vUpdateDependents. A dependent can be an option row itself, so setting or enabling it starts the
 * same walk there, and the change runs down the chain. The enter and leave calls on the list bound
 * that recursion.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/COptionRow.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagListOwner.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TagRowWalk.h"
#include "Applikationen/Kestrum/Manager/Taglinker/MaskNames.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/PropertyList/CFieldSelectionDlg.h"
#include "UiTools/PropertyList/CIPCEdit.h"

#include <cstdint>

COptionRow::COptionRow(const SParameterRowArgs& clArgs, int iType, int iFlags) : CParameterRow(clArgs, iType, iFlags) {}

COptionRow::~COptionRow()
{
    CDB::CloseAndDeleteDBObject(m_pclDependents);
}

QString COptionRow::cStrJoinNames(int iMask) const
{
    return cStrJoinMaskNames(m_clStrAryNames, iMask, QStringLiteral("(Leere Auswahl)"));
}

void COptionRow::vSetDatabase(CDaoDatabase* pclDatabase)
{
    // An open set is just read again, and the database passed in is not used. A set that was
    // closed for being empty is built anew.
    if (m_pclDependents && m_pclDependents->IsOpen()) {
        m_pclDependents->Requery();
        return;
    }
    m_pclDependents = std::make_unique<CDBCodingParameter>(pclDatabase);
    m_pclDependents->Open(dbOpenDynaset,
                          QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (DependsOn = %1)").arg(lGetParameterId()),
                          dbReadOnly);
    // Closing an empty set lets vUpdateDependents take an open set as one with records.
    if (m_pclDependents->IsEmpty())
        m_pclDependents->Close();
}

void COptionRow::vSetValue(const CIPCValue& clValue, bool fFromEdit)
{
    // A copy is needed, as the base call overwrites the value it is compared with.
    const CIPCValue clOld = clGetValue();
    CParameterRow::vSetValue(clValue, fFromEdit);
    // A mask has no readable text of its own, so the names are joined again after each change.
    if (fIsMask())
        pGetValue()->vSetDisplayText(cStrJoinNames(clGetValue().iGetInt()));
    if (!clGetValue().fEquals(clOld))
        vUpdateDependents();
    vRedraw();
}

void COptionRow::vEnable(bool fEnable)
{
    CParameterRow::vEnable(fEnable);
    // Dependents are open to the user just while this row is enabled too, so they are updated even
    // though the value is the same.
    vUpdateDependents();
}

void COptionRow::vEllipsisClicked()
{
    vSetSkipNextFocusLoss(true);
    CFieldSelectionDlg clDialog(m_clStrAryNames, clGetValue().iGetInt(), m_iMinimum, m_iMaximum, this, true);
    if (clDialog.DoModal() == IDOK) {
        CIPCValue clValue = clGetValue();
        clValue.vSetInt(clDialog.iGetMask());
        vSetValue(clValue, false);
    }
    setFocus();
}

bool COptionRow::fIsOptionChosen(long lDependsIndex) const
{
    // The range check keeps the shift below the 32 bits of the type, and the unsigned type keeps
    // bit 31 usable. The value 5 (binary 101) has options 0 and 2 chosen, but not 1.
    return lDependsIndex >= 0 && lDependsIndex < 32 &&
           (static_cast<std::uint32_t>(clGetValue().iGetInt()) & (std::uint32_t{1} << lDependsIndex));
}

void COptionRow::vUpdateDependents()
{
    if (!m_pclDependents || !m_pclDependents->IsOpen() || !pclGetList())
        return;
    CTagPropertyList* pclList = pclGetTagList();
    // Dependencies that run in a ring end where the wave started.
    if (!pclList->fEnterDependentsUpdate(lGetParameterId()))
        return;
    // vUpdateDependent reads the current record of this set, so the position must stay put while
    // the rows are walked.
    for (m_pclDependents->MoveFirst(); !m_pclDependents->IsEOF(); m_pclDependents->MoveNext())
        vForEachValueRow(*pclList, [this](CPropertyRow* pclRow, int iRowIndex) { vUpdateDependent(pclRow, iRowIndex); });
    // Pairs with the successful enter above; the early return before it must not leave, as it
    // never entered.
    pclList->vLeaveDependentsUpdate();
}

void COptionRow::vUpdateDependent(CPropertyRow* pclRow, int iRowIndex)
{
    auto* pclDependent = qobject_cast<CParameterRow*>(pclRow);
    if (!pclDependent)
        return;
    // In an indexed group just the rows with the same index depend on this one.
    if (!cStrGetIndexName().isEmpty() && pclDependent->iGetIndex() != iGetIndex())
        return;
    // Field masks are left out because CFieldMaskRow enables and disables itself by the names its
    // data view supplies.
    if (pclDependent->lGetParameterId() != m_pclDependents->m_lID || pclDependent->iGetType() == CPT_Feldmaske)
        return;
    const bool fWasEnabled = pclDependent->fIsEnabled();
    if (fIsEnabled() && fIsOptionChosen(m_pclDependents->m_lDependsIndex)) {
        pclDependent->vEnable(true);
    } else {
        QString clStrLegal;
        // The legal characters of the dependent's own type are set before its default goes in.
        CDBCodingParameter::vGetLegalChars(&clStrLegal, m_pclDependents->m_clStrProperties, m_pclDependents->m_lType);
        pclDependent->pclGetEdit()->vSetLegalChars(clStrLegal);
        // Without an owner the dependent is reset to a default-constructed value.
        CIPCValue clDefault;
        if (CTagListOwner* pclOwner = pclGetOwner())
            pclOwner->vGetDefaultValue(m_pclDependents.get(), &clDefault);
        pclDependent->vSetValue(clDefault, false);
        // Disabling comes after the default, so a dependent that is an option row ends by passing
        // its disabled state to its own dependents.
        pclDependent->vEnable(false);
    }
    // Redrawn just when the enabled state changed and the walk gave the row an index other than
    // -1.
    if (pclDependent->fIsEnabled() != fWasEnabled && iRowIndex != -1)
        pclDependent->vRedraw();
}

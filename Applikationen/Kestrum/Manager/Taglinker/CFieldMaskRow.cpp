/*
 * Keeps a bit mask over field names that another row supplies. vSetFieldNames stores the names and
 * sends the present value through vSetValue again, which decides between disabled, no valid choice
 * and the joined names. A confirmed dialog takes the same path with its new mask.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CFieldMaskRow.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Taglinker/MaskNames.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TagParameterValues.h"
#include "UiTools/PropertyList/CFieldSelectionDlg.h"
#include "Platform/System/MessageBoxTypes.h"

namespace {

const QString s_clStrNoDataView = QStringLiteral("(Keine Datensicht definiert)");

} // namespace

CFieldMaskRow::CFieldMaskRow(const SParameterRowArgs& clArgs)
    : CParameterRow(clArgs, 11, IPC_BUTTON),
      m_iMinFields(CDBCodingParameter::GetPropertyAsInt(clArgs.clStrProperties, QStringLiteral("minfields"))),
      m_iMaxFields(CDBCodingParameter::GetPropertyAsInt(clArgs.clStrProperties, QStringLiteral("maxfields")))
{
    // The row starts disabled, as it has no names until vSetFieldNames is called.
    pGetValue()->vSetDisplayText(s_clStrNoDataView);
    vEnable(false);
}

void CFieldMaskRow::vSetValue(const CIPCValue& clValue, bool fFromEdit)
{
    CParameterRow::vSetValue(clValue, fFromEdit);
    CIPCValue* pclValue = pGetValue();
    if (m_clStrAryNames.isEmpty()) {
        pclValue->vSetDisplayText(s_clStrNoDataView);
        vEnable(false);
    } else {
        vEnable(true);
        // With "minfields" 3 and two names no selection can be valid: the value is replaced by
        // ulLowBits(2) and the text says so. The row stays enabled.
        if (m_clStrAryNames.size() < m_iMinFields) {
            pclValue->vSetInt(static_cast<int>(TagParameterValues::ulLowBits(static_cast<int>(m_clStrAryNames.size()))));
            pclValue->vSetDisplayText(QStringLiteral("(Keine gültige Zuweisung mit dieser Datensicht möglich)"));
        } else {
            pclValue->vSetDisplayText(
                cStrJoinMaskNames(m_clStrAryNames, pclValue->iGetInt(), QStringLiteral("(Keine Felder ausgewählt)")));
        }
    }
    vRedraw();
}

void CFieldMaskRow::vEllipsisClicked()
{
    vSetSkipNextFocusLoss(true);
    CFieldSelectionDlg clDialog(m_clStrAryNames, clGetValue().iGetInt(), m_iMinFields, m_iMaxFields, this, false);
    if (clDialog.DoModal() == IDOK) {
        // Working on a copy changes the mask alone and lets vSetValue rebuild the display text.
        CIPCValue clValue = clGetValue();
        clValue.vSetInt(clDialog.iGetMask());
        vSetValue(clValue, false);
    }
    setFocus();
}

void CFieldMaskRow::vSetFieldNames(const QStringList& clStrAryNames)
{
    m_clStrAryNames = clStrAryNames;
    // The value is set to itself because the text and the enabled state depend on the names, which
    // have just changed.
    vSetValue(clGetValue(), false);
}

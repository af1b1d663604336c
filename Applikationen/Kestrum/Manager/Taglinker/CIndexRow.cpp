/*
 * Clamps the typed amount before the base class closes the editor.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CIndexRow.h"

#include "Applikationen/Kestrum/Manager/Taglinker/RangeCorrection.h"

CIndexRow::CIndexRow(const SParameterRowArgs& clArgs) : CParameterRow(clArgs, 10, IPC_EDIT) {}

void CIndexRow::vHide()
{
    const QString clStr = RangeCorrection::cStrClampInteger(clGetValue().pcGetValue(), cStrGetProperties(),
                                                            QStringLiteral("minamount"), QStringLiteral("maxamount"));
    // A text already within the bounds is left alone, which spares a needless vSetValue.
    if (clStr != clGetValue().pcGetValue())
        vSetValue(CIPCValue(clStr), false);
    CParameterRow::vHide();
}

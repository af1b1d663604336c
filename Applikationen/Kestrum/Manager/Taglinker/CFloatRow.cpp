/*
 * Edits a decimal number, unifying the divider while typing and applying the bounds on closing.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CFloatRow.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Taglinker/RangeCorrection.h"

// Any setting other than ".", a missing one included, selects the comma.
CFloatRow::CFloatRow(const SParameterRowArgs& clArgs)
    : CParameterRow(clArgs, 9, IPC_EDIT),
      m_fDotMode(CDBCodingParameter::GetProperty(clArgs.clStrProperties, QStringLiteral("decimaldivider")) ==
                 QLatin1String("."))
{
}

void CFloatRow::vHide()
{
    const QString clStr = RangeCorrection::cStrClampDecimal(clGetValue().pcGetValue(), cStrGetProperties());
    // Corrected before the base class hides the editor, and set just when the text differs.
    if (clStr != clGetValue().pcGetValue())
        vSetValue(CIPCValue(clStr), false);
    CParameterRow::vHide();
}

QChar CFloatRow::cFilterChar(QChar cChar)
{
    // With "." as divider a typed "3,5" arrives as "3.5"; otherwise "3.5" arrives as "3,5".
    if (m_fDotMode && cChar == u',')
        return u'.';
    if (!m_fDotMode && cChar == u'.')
        return u',';
    return cChar;
}

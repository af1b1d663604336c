/*
 * Keeps a value's text and its flags consistent: a new text clears the reference, display and
 * undefined flags together, and an integer is stored through that same assignment.
 */
#include "UiTools/PropertyList/CIPCValue.h"

CIPCValue::CIPCValue(const QString& clStrValue)
    : m_clStrValue(clStrValue), m_fUndefined(false)
{
}

CIPCValue::CIPCValue(const char* pszValue)
    : CIPCValue(QString::fromUtf8(pszValue))
{
}

CIPCValue& CIPCValue::operator=(const QString& clStrValue)
{
    m_clStrValue = clStrValue;
    m_fReference = false;
    m_fHasDisplay = false;
    m_fUndefined = false;
    return *this;
}

void CIPCValue::vSetInt(int iValue)
{
    *this = QString::number(iValue);
}

int CIPCValue::iGetInt() const
{
    // atoi: leading blanks, a sign and the digits that follow; the rest is ignored.
    const QString clStr = m_clStrValue.trimmed();
    // " -12px" leaves "-12" and gives -12; "px" leaves an empty text, for which toInt gives 0, as
    // it does for a number beyond int.
    qsizetype i = 0;
    if (i < clStr.size() && (clStr[i] == u'-' || clStr[i] == u'+'))
        ++i;
    while (i < clStr.size() && clStr[i].isDigit() && clStr[i].unicode() < 128)
        ++i;
    return clStr.left(i).toInt();
}

void CIPCValue::vSetDisplayText(const QString& clStrText)
{
    m_clStrDisplay = clStrText;
    // Even an empty display text counts and is then shown instead of the value.
    m_fHasDisplay = true;
}

bool CIPCValue::fEquals(const CIPCValue& clOther) const
{
    if (m_fUndefined)
        return clOther.m_fUndefined;
    return m_clStrValue == clOther.m_clStrValue;
}

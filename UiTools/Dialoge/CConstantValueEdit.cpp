/*
 * Checks a text against the constant's type and contexts by handing it to CDBSystem, for numbers
 * and colours only.
 */
#include "UiTools/Dialoge/CConstantValueEdit.h"

#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"

CConstantValueEdit::CConstantValueEdit(QWidget* pclParent) : CCheckedLineEdit(pclParent) {}

void CConstantValueEdit::vSetCheck(long lType, const QStringList* pclStrAryContexts)
{
    m_lType = lType;
    // Only the pointer is kept, so the list must live as long as the check is in use.
    m_pclStrAryContexts = pclStrAryContexts;
}

bool CConstantValueEdit::fAccepts(const QString& clStrText) const
{
    if (m_lType != CDBSystem::TypeNumber && m_lType != CDBSystem::TypeColor)
        return true;
    return CDBSystem::fIsAcceptedValue(clStrText, m_lType, m_pclStrAryContexts ? *m_pclStrAryContexts : QStringList());
}

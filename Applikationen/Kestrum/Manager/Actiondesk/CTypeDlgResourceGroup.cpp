/*
 * Handles a parameter type that has no settings: a write empties both text fields in one edit, and
 * returns false without touching the row when both are empty already.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgResourceGroup.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

CTypeDlgResourceGroup::CTypeDlgResourceGroup(CTabDlgParameter* pclOwner)
    : CTypeFormView(pclOwner, 12, QStringLiteral("ResourceGroup-TypeWindow"))
{
}

bool CTypeDlgResourceGroup::fWriteParameter(CDBCodingParameter* pclRow)
{
    if (pclRow->m_clStrProperties.isEmpty() && pclRow->m_clStrDefaultValue.isEmpty())
        return false;
    pclRow->Edit();
    pclRow->m_clStrProperties.clear();
    pclRow->m_clStrDefaultValue.clear();
    pclRow->Update();
    return true;
}

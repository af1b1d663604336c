#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgParameter.h"

CTypeFormView::CTypeFormView(CTabDlgParameter* pclOwner, int iType, const QString& clStrWindowName)
    : QWidget(pclOwner), m_pclOwner(pclOwner), m_iType(iType)
{
    setObjectName(clStrWindowName);
    hide();
}

void CTypeFormView::vSetTypeDefaults(CDBCodingParameter*) {}

void CTypeFormView::vReadParameter(CDBCodingParameter*) {}

bool CTypeFormView::fWriteParameter(CDBCodingParameter*)
{
    return false;
}

void CTypeFormView::vFillParameterList(CDBCodingParameter*) {}

void CTypeFormView::vSetReadOnly(bool) {}

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgParameter.h"

#include <QGridLayout>
#include <QLabel>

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

void CTypeFormView::vAddLabelledEdit(QGridLayout* pclLayout, QWidget* pclEdit, const char* pszId, const QString& clStrLabel, int iRow)
{
    pclEdit->setObjectName(QString::fromLatin1(pszId));
    pclEdit->installEventFilter(this);
    auto* pclLabel = new QLabel(clStrLabel, this);
    pclLabel->setBuddy(pclEdit);
    pclLayout->addWidget(pclLabel, iRow, 0);
    pclLayout->addWidget(pclEdit, iRow, 1);
}

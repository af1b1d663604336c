#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgParameter.h"

CTabDlgParameter::CTabDlgParameter(QWidget* pclParent) : QWidget(pclParent)
{
    setObjectName(QStringLiteral("Parameter-Tab"));
}

#include "Applikationen/Kestrum/Manager/Actiondesk/CTabsetCtrl.h"

#include <QSignalBlocker>

CTabsetCtrl::CTabsetCtrl(QWidget* pclParent) : QTabWidget(pclParent)
{
    setObjectName(QStringLiteral("1011"));
}

void CTabsetCtrl::vSelectQuietly(int iTab)
{
    const QSignalBlocker clBlocker(this);
    setCurrentIndex(iTab);
}

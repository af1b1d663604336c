#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCwnd.h"

CManagerCwnd::CManagerCwnd(QWidget* pclParent)
    : QWidget(pclParent)
{
    setObjectName(QStringLiteral("ManagerCwnd"));
}

void CManagerCwnd::resizeEvent(QResizeEvent* pclEvent)
{
    QWidget::resizeEvent(pclEvent);
    for (QObject* pclChild : children()) {
        auto* pclView = qobject_cast<QWidget*>(pclChild);
        if (pclView && !pclView->isWindow())
            pclView->setGeometry(rect());
    }
}

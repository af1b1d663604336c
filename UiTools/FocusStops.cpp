#include "UiTools/FocusStops.h"

#include <QWidget>

namespace {

bool fIsTabStopIn(const QWidget& clArea, const QWidget* pclWidget)
{
    return pclWidget && pclWidget != &clArea && clArea.isAncestorOf(pclWidget) && pclWidget->isVisible() && pclWidget->isEnabled()
           && (pclWidget->focusPolicy() & Qt::TabFocus);
}

} // namespace

QWidget* pclFirstTabStop(QWidget& clArea)
{
    for (QWidget* pclWidget = clArea.nextInFocusChain(); pclWidget != &clArea; pclWidget = pclWidget->nextInFocusChain())
        if (fIsTabStopIn(clArea, pclWidget))
            return pclWidget;
    return nullptr;
}

QWidget* pclLastOrFirstTabStop(QWidget& clArea)
{
    QWidget* pclLast = clArea.focusWidget();
    return fIsTabStopIn(clArea, pclLast) ? pclLast : pclFirstTabStop(clArea);
}

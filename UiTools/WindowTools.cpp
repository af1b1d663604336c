#include "UiTools/WindowTools.h"

#include "BasicTools/CenterRect.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void vCenterWindow(QWidget* pclWindow, const QWidget* pclReference)
{
    if (!pclWindow)
        return;
    QScreen* pclScreen = pclWindow->screen() ? pclWindow->screen() : QGuiApplication::primaryScreen();
    if (!pclScreen)
        return;
    QRect clRect = pclWindow->frameGeometry();
    const QRect clReference = pclReference ? pclReference->frameGeometry()
                                           : QRect(QPoint(0, 0), pclScreen->availableGeometry().size());
    vCenterRect(clRect, clReference, pclScreen->geometry());
    pclWindow->move(clRect.topLeft());
}

bool fLoadFilterString(QString& clStrFilter, const QString& clStrText)
{
    clStrFilter = clStrText;
    if (clStrFilter.isEmpty())
        return false;
    const QChar cSeparator = clStrFilter.back();
    clStrFilter.replace(cSeparator, QChar(0));
    return true;
}

bool fCanShowWindows()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

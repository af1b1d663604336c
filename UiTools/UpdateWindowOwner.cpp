#include "UiTools/UpdateWindowOwner.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <csignal>

namespace {

// "<native window> <process id>": the window counts only while its process
// lives, so that a number the display gives again later means nothing.
constexpr char s_szVariable[] = "BORVANE_UPDATE_WINDOW";

QWindow* pclUpdateWindow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const QStringList clStrAryParts = qEnvironmentVariable(s_szVariable).split(u' ', Qt::SkipEmptyParts);
    bool fWindowOk = false;
    bool fProcessOk = false;
    const WId uiWindow = clStrAryParts.value(0).toULongLong(&fWindowOk);
    const qint64 iProcess = clStrAryParts.value(1).toLongLong(&fProcessOk);
    if (clStrAryParts.size() != 2 || !fWindowOk || !fProcessOk || uiWindow == 0 || iProcess <= 0
        || iProcess == QCoreApplication::applicationPid() || ::kill(pid_t(iProcess), 0) != 0)
        return nullptr;
    // One foreign window for the program's life: every message may belong to it.
    static QWindow* s_pclForeign = QWindow::fromWinId(uiWindow);
    return s_pclForeign;
}

} // namespace

void vPublishUpdateWindow(const QWidget& clUpdateWindow)
{
    qputenv(s_szVariable, QByteArray::number(quint64(clUpdateWindow.winId())) + ' '
                              + QByteArray::number(QCoreApplication::applicationPid()));
}

void vAttachToUpdateWindow(QWidget& clMessage)
{
    if (clMessage.parentWidget())
        return;
    QWindow* pclOwner = pclUpdateWindow();
    if (!pclOwner)
        return;
    clMessage.winId();
    clMessage.windowHandle()->setTransientParent(pclOwner);
}

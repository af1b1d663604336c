#include "UiTools/CWindowOnScreenFilter.h"

#include "BasicTools/CenterRect.h"
#include "UiTools/WindowTools.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace {

bool fIsNormalWindow(const QWidget& clWindow)
{
    if (!clWindow.isWindow() || clWindow.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    switch (clWindow.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// Before a window is first mapped the window manager's frame is not known
// yet: a border and a title bar of the usual size stand in for it.
QMargins clFrameMargins(const QWidget& clWindow)
{
    const QRect clFrame = clWindow.frameGeometry();
    const QRect clClient = clWindow.geometry();
    if (clFrame != clClient)
        return {clClient.left() - clFrame.left(), clClient.top() - clFrame.top(), clFrame.right() - clClient.right(),
                clFrame.bottom() - clClient.bottom()};
    constexpr int s_iBorder = 4;
    return {s_iBorder, QFontMetrics(QGuiApplication::font()).height() + 12, s_iBorder, s_iBorder};
}

QScreen* pclOwnerScreen(const QWidget& clWindow)
{
    if (const QWidget* pclOwner = clWindow.parentWidget() ? clWindow.parentWidget()->window() : nullptr)
        if (QScreen* pclScreen = QGuiApplication::screenAt(pclOwner->frameGeometry().center()))
            return pclScreen;
    if (QScreen* pclScreen = QGuiApplication::screenAt(clWindow.geometry().center()))
        return pclScreen;
    return clWindow.screen() ? clWindow.screen() : QGuiApplication::primaryScreen();
}

} // namespace

void CWindowOnScreenFilter::vInstall()
{
    QCoreApplication* pclApp = QCoreApplication::instance();
    if (!pclApp || pclApp->findChild<CWindowOnScreenFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    pclApp->installEventFilter(new CWindowOnScreenFilter(pclApp));
}

QRect CWindowOnScreenFilter::clFitted(const QRect& clFrame, const QRect& clWorkArea)
{
    QRect clFitted(clFrame.topLeft(), clFrame.size().boundedTo(clWorkArea.size()));
    vPushRectInside(clFitted, clWorkArea);
    return clFitted;
}

void CWindowOnScreenFilter::vKeepOnScreen(QWidget& clWindow)
{
    if (!fIsNormalWindow(clWindow))
        return;
    if (!clWindow.testAttribute(Qt::WA_Moved)) {
        // A dialog without a place of its own is centred over its owner by its own show.
        if (qobject_cast<QDialog*>(&clWindow))
            return;
        // Any other window is placed as a dialog is, not where the window manager finds room.
        const QWidget* pclOwner = clWindow.parentWidget() ? clWindow.parentWidget()->window() : nullptr;
        vCenterWindow(&clWindow, pclOwner && pclOwner->isVisible() ? pclOwner : nullptr);
    }
    const QScreen* pclScreen = pclOwnerScreen(clWindow);
    if (!pclScreen)
        return;
    const QMargins clMargins = clFrameMargins(clWindow);
    const QRect clFrame = clWindow.geometry().marginsAdded(clMargins);
    const QRect clFitted = CWindowOnScreenFilter::clFitted(clFrame, pclScreen->availableGeometry());
    if (clFitted == clFrame)
        return;
    const QSize clClient = clFitted.marginsRemoved(clMargins).size();
    if (clClient != clWindow.size())
        clWindow.resize(clClient);
    // Moved by the distance the frame moves: a frame not known yet is not
    // counted twice.
    clWindow.move(clWindow.pos() + (clFitted.topLeft() - clFrame.topLeft()));
}

bool CWindowOnScreenFilter::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // The Show event comes before the window is mapped: it appears where it fits.
    if (pclEvent->type() == QEvent::Show && pclWatched->isWidgetType())
        vKeepOnScreen(*static_cast<QWidget*>(pclWatched));
    return QObject::eventFilter(pclWatched, pclEvent);
}

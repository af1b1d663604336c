/*
 * Filters the events of the whole application for as long as the object lives: vPump hands out
 * what is waiting, and eventFilter swallows input aimed outside the dialog.
 */
#include "Applikationen/Kestrum/Dbaudit/CRunEventGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool fIsInput(QEvent::Type eType)
{
    switch (eType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    // Close counts as input, so no other window can be closed during a run.
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

CRunEventGate::CRunEventGate(QWidget* pclDialog) : m_pclDialog(pclDialog)
{
    QCoreApplication::instance()->installEventFilter(this);
}

CRunEventGate::~CRunEventGate()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void CRunEventGate::vPump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Input passes the native QWindow before it reaches a widget, so both must be recognised; a test
// for widgets alone would drop the dialog's own clicks at the window.
bool CRunEventGate::fBelongsToDialog(QObject* pclObject) const
{
    if (auto* pclWindow = qobject_cast<QWindow*>(pclObject))
        return pclWindow == m_pclDialog->windowHandle();
    auto* pclWidget = qobject_cast<QWidget*>(pclObject);
    return pclWidget && (pclWidget == m_pclDialog || m_pclDialog->isAncestorOf(pclWidget));
}

bool CRunEventGate::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // Input elsewhere is dropped, as a busy window would not have taken it.
    return fIsInput(pclEvent->type()) && !fBelongsToDialog(pclWatched);
}

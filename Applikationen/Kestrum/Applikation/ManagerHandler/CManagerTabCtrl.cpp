/*
 * Translates key events on the tabs into calls of two optional callbacks, one that notes the focus
 * and one that cycles it, and leaves the remaining handling to QTabBar.
 */
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerTabCtrl.h"

#include <QKeyEvent>

CManagerTabCtrl::CManagerTabCtrl(QWidget* pclParent)
    : QTabBar(pclParent)
{
    setObjectName(QStringLiteral("1003"));
    setShape(QTabBar::RoundedSouth);
    setFocusPolicy(Qt::StrongFocus);
    setDrawBase(false);
    setExpanding(false);
}

void CManagerTabCtrl::keyPressEvent(QKeyEvent* pclEvent)
{
    if (pclEvent->key() == Qt::Key_Control && m_fnNoteFocus)
        m_fnNoteFocus();
    // Qt reports Shift+Tab as Key_Backtab, so both keys must be tested to catch Ctrl+Shift+Tab as
    // well.
    const bool fCtrlTab = (pclEvent->key() == Qt::Key_Tab || pclEvent->key() == Qt::Key_Backtab)
                          && (pclEvent->modifiers() & Qt::ControlModifier) && !(pclEvent->modifiers() & Qt::AltModifier);
    if (fCtrlTab && m_fnCycleFocus) {
        // Position 1 is the manager tabs.
        m_fnCycleFocus(1);
        // The accepted event goes no further, neither to QTabBar nor to a parent widget, so one
        // key press moves the focus once.
        pclEvent->accept();
        return;
    }
    QTabBar::keyPressEvent(pclEvent);
}

void CManagerTabCtrl::keyReleaseEvent(QKeyEvent* pclEvent)
{
    if ((pclEvent->key() == Qt::Key_Tab || pclEvent->key() == Qt::Key_Backtab) && m_fnNoteFocus)
        m_fnNoteFocus();
    QTabBar::keyReleaseEvent(pclEvent);
}

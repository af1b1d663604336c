// The container's keyboard hooks.
#include "Server/CKeyboardHooks.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"

#include <QApplication>
#include <QKeyEvent>

// Watches key events for the whole program and turns them into numbered container and application
// commands. The filter hands each press or release to its handler, which reports modifier keys to
// the container and asks it for its flags before it takes a Tab. The object holds no key state of
// its own: flags and focus record live in the container, which must outlive it.
CKeyboardHooks::CKeyboardHooks(CContainerCommandInterface& clContainer, void* pvMainWindow, FnSendToApplication fnSendToApplication)
    : m_clContainer(clContainer), m_pvMainWindow(pvMainWindow), m_fnSendToApplication(std::move(fnSendToApplication))
{
}

void CKeyboardHooks::vContainerCommand(int iCode, void* pvParameter, bool fWithParameter)
{
    CCoCommand clCommand;
    clCommand.m_iCode = iCode;
    // The flag decides, not the pointer, so a null pointer can be sent as a real parameter.
    if (fWithParameter)
        clCommand.m_clVDAryAllPara.iAddPointer(pvParameter);
    m_clContainer.vCommand(&clCommand);
}

// The container writes its answer into the parameter array of the same command; an array left
// empty counts as false.
bool CKeyboardHooks::fQueryFlag(int iCode)
{
    CCoCommand clCommand;
    clCommand.m_iCode = iCode;
    m_clContainer.vCommand(&clCommand);
    return clCommand.m_clVDAryAllPara.GetSize() > 0 && clCommand.m_clVDAryAllPara.GetAt(0)->fGetBool();
}

void* CKeyboardHooks::pvQueryPointer(int iCode)
{
    CCoCommand clCommand;
    clCommand.m_iCode = iCode;
    m_clContainer.vCommand(&clCommand);
    return clCommand.m_clVDAryAllPara.GetSize() > 0 ? clCommand.m_clVDAryAllPara.GetAt(0)->pvGetPointer() : nullptr;
}

bool CKeyboardHooks::fOnKeyDown(const QKeyEvent& clEvent)
{
    switch (clEvent.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // A modal dialog keeps its keys: there Ctrl+Tab changes its pages.
        if ((clEvent.modifiers() & Qt::AltModifier) || QApplication::activeModalWidget())
            return false;
        // Pressing Ctrl sent 22 and then 30 with the main window, so Ctrl+Tab normally finds the
        // flag set and the record matching. A Tab without Ctrl fails the first test and reaches
        // the widgets.
        if (!fQueryFlag(24) || pvQueryPointer(31) != m_pvMainWindow)
            return false;
        CApCommand clCycle;
        clCycle.m_iCode = 29;
        clCycle.m_clVDAryAllPara.iAddLong(2);
        m_fnSendToApplication(clCycle);
        return true;
    }
    case Qt::Key_Shift:
        vContainerCommand(25);
        return false;
    case Qt::Key_Control:
        vContainerCommand(22);
        vContainerCommand(30, m_pvMainWindow, true);
        return false;
    case Qt::Key_Alt:
        vContainerCommand(23);
        return false;
    default:
        return false;
    }
}

bool CKeyboardHooks::fOnKeyUp(const QKeyEvent& clEvent)
{
    switch (clEvent.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Releasing Tab sets the record to the main window again, ready for the next Tab while
        // Ctrl stays down.
        vContainerCommand(30, m_pvMainWindow, true);
        break;
    case Qt::Key_Shift:
        vContainerCommand(26);
        break;
    case Qt::Key_Control:
        vContainerCommand(23);
        break;
    case Qt::Key_F5: {
        CApCommand clRefresh;
        clRefresh.m_iCode = 39;
        m_fnSendToApplication(clRefresh);
        break;
    }
    default:
        break;
    }
    return false;
}

bool CKeyboardHooks::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // A key event reaches the window once and then its widgets: it is looked at once, at the window.
    if (!pclWatched->isWindowType())
        return false;
    if (pclEvent->type() == QEvent::KeyPress)
        return fOnKeyDown(*static_cast<QKeyEvent*>(pclEvent));
    if (pclEvent->type() == QEvent::KeyRelease)
        return fOnKeyUp(*static_cast<QKeyEvent*>(pclEvent));
    return false;
}

// The container's keyboard hooks, ahead of every window of the program: they
// keep the container's Ctrl and Shift flags and its focus record (container
// commands 22 to 31), forward Ctrl+Tab to the application while the focus
// record is the main window (application command 29 from position 2, and the
// key is eaten), and a released F5 (application command 39). Alt+Tab is
// never eaten, nor Ctrl+Tab in a modal dialog.
#pragma once

#include <QObject>

#include <functional>

struct CApCommand;
class CContainerCommandInterface;
class QKeyEvent;

class CKeyboardHooks : public QObject {
public:
    using FnSendToApplication = std::function<void(CApCommand&)>;

    CKeyboardHooks(CContainerCommandInterface& clContainer, void* pvMainWindow, FnSendToApplication fnSendToApplication);

    // True when the key is eaten.
    bool fOnKeyDown(const QKeyEvent& clEvent);
    bool fOnKeyUp(const QKeyEvent& clEvent);

    // Installed on the application: looks at each key event once, where it reaches its window.
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vContainerCommand(int iCode, void* pvParameter = nullptr, bool fWithParameter = false);
    // The answer [0] of a query command: a flag (24, 27) or the focus record (31).
    bool fQueryFlag(int iCode);
    void* pvQueryPointer(int iCode);

    CContainerCommandInterface& m_clContainer;
    void* m_pvMainWindow;
    FnSendToApplication m_fnSendToApplication;
};

// What the manager host needs of the application beyond its services
// interface: the main window's title, the focus positions of the Ctrl+Tab
// cycle and the container's focus record, the preview server's status-bar
// fields, the command-line switch that skips the stored last manager and the
// preview server's being there. The application object implements it.
#pragma once

class QString;

class CManagerHostServices {
public:
    // Shown behind the application's title in the main window.
    virtual void vSetEntryTitle(const QString& clStrTitle) = 0;
    // Position 1 (the manager tabs) or 2 (the manager view) takes part in the
    // focus cycle with state 5 and is skipped with state 0.
    virtual void vSetFocusPositionState(int iPosition, int iState) = 0;
    // The cycle's step from a focus position (Ctrl+Tab).
    virtual void vCycleFocusFrom(int iPosition) = 0;
    // Tells the container which window has the focus (its focus record), so
    // that it leaves Ctrl+Tab to that window.
    virtual void vNoteFocusWindow(void* pvWindow) = 0;
    // State 5 shows the field, 0 removes it.
    virtual void vUpdateBaudRateField(int iState) = 0;
    virtual void vUpdateWebRoutingField(int iState) = 0;
    // Command-line switch T: start without the stored last manager.
    virtual bool fStartWithoutLastManager() = 0;
    // Before a manager gets the addresses of an entry, or shows or reloads
    // one: a preview server that has gone since it gave the ports (its user
    // ended it) is started again and asked for them anew. True when a port
    // it gave then differs from the one before (someone took that meanwhile).
    virtual bool fEnsurePreviewServer() { return false; }

protected:
    ~CManagerHostServices() = default;
};

// The container's help command (F1, "&Allgemeine Hilfe..."): it asks the
// application for the help file or the topic of what has the focus, falls
// back to "Pellmoor.chm" beside a help file that does not exist, and shows
// the topic in the help window, which it widens and centres over the main
// window the first time it sees it. With the focus on the navigation bar it
// shows the container's own help. For a help file that is missing, fallback
// included, the help window says that the page is not there.
#pragma once

#include <QString>

#include <functional>

struct CApCommand;
class CMainFrame;

class CContainerHelp {
public:
    // Sends an application command to the active application; false without
    // one, or when the application does not know the command.
    using FnAskApplication = std::function<bool(CApCommand&)>;

    CContainerHelp(const QString& clStrInstallRoot, CMainFrame& clMainFrame, FnAskApplication fnAskApplication);

    // The help type is empty for the main help, "Context" for the focus's topic.
    void vShowHelp(const QString& clStrHelpType);

private:
    // The help text for the type; empty when there is none to show.
    QString cStrAskHelpText(const QString& clStrHelpType);
    void vShowInHelpWindow(const QString& clStrHelpText);

    QString m_clStrInstallRoot;
    CMainFrame& m_clMainFrame;
    FnAskApplication m_fnAskApplication;
    // A second request while one runs is ignored.
    bool m_fInHelp = false;
    // The open help window was sized and centred; the user's size and place stay.
    bool m_fHelpWindowPlaced = false;
};

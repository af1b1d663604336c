// The container program's start and end: it reads the command line, shows the
// splash, creates the hidden main frame and lets the application handler bind
// the application libraries. At the end the handler frees the libraries
// before the main frame goes.
#pragma once

#include "BasicTools/CPathHandler.h"
#include "Server/ApplicationHandler/CApplicationHandler.h"
#include "Server/CContainerCommandLineInfo.h"
#include "Server/CRunningContainer.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class CContainerHelp;
class CKeyboardHooks;
class CMainFrame;
class CSplashWindow;

class CMyWinApp {
public:
    // What iInitInstance answers when the program is to run its event loop.
    static constexpr int s_iRun = -1;

    CMyWinApp();
    ~CMyWinApp();

    // s_iRun when an application is bound; otherwise the exit status: 0 when
    // the application ended the program on request or another container of
    // this user runs (brought to the front), 1 after a failure (reported).
    int iInitInstance(const QStringList& clStrAryArguments);

    CMainFrame* pclGetMainFrame() const { return m_pclMainFrame.get(); }

private:
    // Held until the program ends, after everything else is gone.
    CRunningContainer m_clRunning;
    CPathHandler m_clPathHandler;
    CContainerCommandLineInfo m_clCommandLine;
    QPointer<CSplashWindow> m_pclSplash;
    std::unique_ptr<CMainFrame> m_pclMainFrame;
    // After the main frame: it is destroyed first, while the window the
    // libraries hold on to still exists.
    CApplicationHandler m_clApplicationHandler;
    std::unique_ptr<CKeyboardHooks> m_pclKeyboardHooks;
    std::unique_ptr<CContainerHelp> m_pclHelp;
};

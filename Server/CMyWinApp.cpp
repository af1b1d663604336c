// Start and end of the container program.
#include "Server/CMyWinApp.h"

#include "Server/CContainerHelp.h"
#include "Server/CKeyboardHooks.h"
#include "Server/CMainFrame.h"
#include "Server/CSplashWindow.h"

#include "BasicTools/CInteraction.h"
#include "Exception/CPellmoorException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCoreApplication>

// Starts the container in a fixed order: single-instance lock, library directory, command line,
// splash, main window, keyboard hooks, help and finally the application. The application handler
// is shared by window, hooks and help, which reach the active application through it. The result
// is s_iRun when the start succeeded and otherwise an exit code.
CMyWinApp::CMyWinApp() = default;

CMyWinApp::~CMyWinApp()
{
    if (m_pclSplash)
        m_pclSplash->vClose();
}

int CMyWinApp::iInitInstance(const QStringList& clStrAryArguments)
{
    try {
        // Taken before anything is created, so a second start only brings the running container
        // forward and ends with 0.
        if (!m_clRunning.fTakeLock()) {
            CRunningContainer::fBringToFront();
            return 0;
        }
        // The libraries the application library imports are found there.
        m_clPathHandler.vSetCurrentDirToSharedDll();
        m_clCommandLine.vParseCommandLine(clStrAryArguments);
        if (!m_clCommandLine.m_fNoSplash) {
            m_pclSplash = new CSplashWindow;
            m_pclSplash->fCreate();
        }
        m_pclMainFrame = std::make_unique<CMainFrame>(m_clCommandLine.m_fIgnoreWindowSettings);
        // The window gets the splash so that status texts and the channel message can reach it
        // while the application loads.
        m_pclMainFrame->vSetSplash(m_pclSplash);
        m_pclMainFrame->vSetApplicationHandler(&m_clApplicationHandler);
        m_pclMainFrame->vSetSplashText(QStringLiteral("Initialisiere Applikationsmodul"));
        // The container compares the focus record with its main window object only.
        m_pclKeyboardHooks = std::make_unique<CKeyboardHooks>(
            m_clApplicationHandler, static_cast<void*>(m_pclMainFrame.get()),
            [this](CApCommand& clCommand) { m_clApplicationHandler.fSendToActive(clCommand); });
        QCoreApplication::instance()->installEventFilter(m_pclKeyboardHooks.get());
        m_pclHelp = std::make_unique<CContainerHelp>(
            CPathHandler::cStrGetInstallRoot(m_clPathHandler.cStrGetModulePath()), *m_pclMainFrame,
            [this](CApCommand& clCommand) { return m_clApplicationHandler.fSendToActive(clCommand); });
        m_pclMainFrame->vSetHelpHandler([this](const QString& clStrHelpType) { m_pclHelp->vShowHelp(clStrHelpType); });
        // Hooks and help are in place before this call, since it binds the application that they
        // send commands to.
        if (m_clApplicationHandler.fInit(m_clPathHandler, *m_pclMainFrame, m_clCommandLine.m_clVDAryParameter))
            return s_iRun;
        if (m_pclSplash)
            m_pclSplash->vClose();
        // An end that was asked for is no failure and gives 0; a failed start gives 1.
        return m_clApplicationHandler.fEndedOnRequest() ? 0 : 1;
    } catch (const CException& clError) {
        // An exception from any step above ends here, such as the main window failing to register
        // on the channel.
        CPellmoorException clReport(clError);
        CInteraction::instance().iReportException(clReport, MB_OK, CInteraction::ReportTitle::Pellmoor);
        if (m_pclSplash)
            m_pclSplash->vClose();
        return 1;
    }
}

// Start-up of the server program.
#include "Portwarden/CHttpSvrApp.h"

#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathHandler.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Portwarden/CMainFrame.h"
#include "Portwarden/Dialoge/CHttpRootFolderCheck.h"
#include "Portwarden/Dialoge/CHttpSvrDoc.h"
#include "Portwarden/ShellNotify/CShellNotify.h"
#include "UiTools/CWindowInteraction.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QCursor>
#include <QTimer>

namespace {

constexpr unsigned s_uiTrayCallback = 1047;

} // namespace

CHttpSvrApp::CHttpSvrApp() = default;

CHttpSvrApp::~CHttpSvrApp()
{
    m_pclMainFrame.reset();
    // The ports are closed: the document writes the last hits while failures can still be reported.
    m_pclDoc.reset();
    m_pclTray.reset();
}

bool CHttpSvrApp::fInitInstance(const QStringList& clStrAryArguments)
{
    for (const QString& clStrArgument : clStrAryArguments.mid(1)) {
        QString clStrFlag = clStrArgument;
        while (clStrFlag.startsWith('/') || clStrFlag.startsWith('-'))
            clStrFlag.remove(0, 1);
        const int iFlag = QStringLiteral("KSTW").indexOf(clStrFlag.left(1).toUpper());
        if (!clStrFlag.isEmpty() && iFlag >= 0)
            m_afFlags[iFlag] = true;
    }
    // A desktop gets the message dialogs; without one (offscreen, tests) the batch answers hold.
    const bool fWindows = fInstallWindowInteraction(QStringLiteral("Borvane WebServer"));
    try {
        const CPathHandler clFolders;
        const QString clStrRoot = clFolders.cStrGetApplicationsDirectoryRelease();
        clFolders.vSetCurrentDirToSharedDll();
        // The daily hit logs are the server's data: they go to the installation's
        // work folder, never among the shared libraries.
        m_pclDoc = std::make_unique<CHttpSvrDoc>(clFolders.cStrGetTempDirectory());
        m_pclDoc->vSetRootFolder(clStrRoot);
        m_pclTray = std::make_unique<CShellNotify>();
        m_pclTray->iAddIcon(CMainFrame::s_uiTrayIcon, CMainFrame::s_uiTrayIcon);
        m_pclMainFrame = std::make_unique<CMainFrame>(*m_pclDoc, m_pclTray.get(), m_afFlags[3],
                                                      QDir(clStrRoot).filePath("Hilfe"));
        CMainFrame* pclFrame = m_pclMainFrame.get();
        m_pclTray->vSetWindow(
            [pclFrame] {
                QMenu clMenu;
                clMenu.addAction("&Beenden", pclFrame, [pclFrame] {
                    QMetaObject::invokeMethod(pclFrame, &CMainFrame::vCloseFromTray, Qt::QueuedConnection);
                });
                clMenu.exec(QCursor::pos());
            },
            s_uiTrayCallback, "kein Port Aktiv");
        m_pclTray->vShowIcon(CMainFrame::s_uiTrayIcon);
        m_pclMainFrame->vRefreshTitle();
        // With a desktop, the root folder is checked once the event loop runs.
        if (fWindows)
            QTimer::singleShot(0, pclFrame, [this, pclFrame] { CHttpRootFolderCheck::vRun(*m_pclDoc, pclFrame); });
    } catch (const CException& clError) {
        CInteraction::instance().iReportException(clError, MB_OK, CInteraction::ReportTitle::Pellmoor);
        return false;
    }
    return true;
}

/*
 * Plays the owner's side of the browser protocol. A handler on the endpoint turns incoming
 * messages into plain members (browser handle, exit count, status texts), and the waiting methods
 * watch those members while events run. fStartBrowser has to succeed before fSend or fNavigate,
 * because both address the handle that WM_BROWSERWND brings.
 */
#include "support/CBrowserOwner.h"

#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"
#include "Platform/System/CMessageChannel.h"
#include "support/CPreviewServer.h"

#include <QTest>

using namespace BrowserProtocol;

CBrowserOwner::CBrowserOwner() : m_pclWindow(std::make_unique<CChannelEndpoint>(QStringLiteral("Vorschau (Test)")))
{
    m_pclWindow->vSetHandler([this](const CChannelMessage& clMessage) -> CChannelAnswer {
        if (clMessage.uiMessage == WM_BROWSERWND) {
            m_hBrowser = std::uint32_t(clMessage.lParam);
            m_uiBrowserWindow = clMessage.wParam;
            return {1, {}};
        }
        if (clMessage.uiMessage == WM_BROWSEREXIT)
            ++m_iExitMessages;
        if (clMessage.uiMessage == WM_COPYDATA && clMessage.dwData == WCP_STATUSTEXT)
            m_clStrAryStatusTexts.append(clStrUnpackStatusText(clMessage.baData));
        // The exit message and the status text are recorded, yet answered as empty as a message
        // nobody knows.
        return {};
    });
    m_clBrowser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

CBrowserOwner::~CBrowserOwner()
{
    if (m_clBrowser.state() != QProcess::NotRunning) {
        m_clBrowser.kill();
        m_clBrowser.waitForFinished();
    }
}

bool CBrowserOwner::fStartBrowser(quint64 uiParentWindow)
{
    QStringList clStrAryArguments{clStrOwnerArgument(hWnd())};
    // With 0 the browser gets neither the argument nor the changed environment.
    if (uiParentWindow != 0) {
        clStrAryArguments.append(clStrParentWindowArgument(uiParentWindow));
        // As the container's children get it: windows composed through GL
        // from the start, which Qt never recreates (and so never takes out
        // of the owner's window).
        QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
        clEnvironment.insert(QStringLiteral("QT_WIDGETS_RHI"), QStringLiteral("1"));
        m_clBrowser.setProcessEnvironment(clEnvironment);
    }
    m_clBrowser.start(QStringLiteral(PAGEPEEK_EXE), clStrAryArguments);
    // The wait also ends when the process stops, so a browser that fails to start does not use up
    // the deadline; the second check of the handle then makes the result false.
    return QTest::qWaitFor([&] { return m_hBrowser != 0 || m_clBrowser.state() == QProcess::NotRunning; }, s_iPreviewSafetyMs)
           && m_hBrowser != 0;
}

bool CBrowserOwner::fSend(std::uint32_t dwCode, const QByteArray& baData)
{
    return CMessageChannel::clSendCopyData(m_hBrowser, hWnd(), dwCode, baData).fOk();
}

bool CBrowserOwner::fNavigate(const QString& clStrAddress, std::int32_t iFlags)
{
    return fSend(WCP_NAVIGATE, baPackUrlData(clStrAddress, iFlags));
}

bool CBrowserOwner::fWaitForEnd()
{
    return QTest::qWaitFor([&] { return m_clBrowser.state() == QProcess::NotRunning; }, s_iPreviewSafetyMs);
}

bool CBrowserOwner::fWaitForExitMessage()
{
    return QTest::qWaitFor([&] { return m_iExitMessages > 0; }, s_iPreviewSafetyMs);
}

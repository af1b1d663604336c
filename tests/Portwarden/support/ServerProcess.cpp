/*
 * Runs the server as a separate process and plays its requester over the message channel. fStart
 * has to succeed first, because it finds the server's window, to which port requests and releases
 * are then sent. The requester's endpoint exists from construction on and records what the server
 * sends to it.
 */
#include "Portwarden/support/ServerProcess.h"

#include "Platform/System/CCodePage.h"
#include "Platform/System/CMessageChannel.h"
#include "Portwarden/support/HttpClient.h"

ServerProcess::ServerProcess()
    : m_clEnvironment(QProcessEnvironment::systemEnvironment())
    , m_pclRequester(std::make_unique<CChannelEndpoint>("Test-Anforderer"))
{
    m_pclRequester->vSetHandler([this](const CChannelMessage& clMessage) {
        // The path arrives as zero-terminated ANSI text and is cut at the zero.
        if (clMessage.uiMessage == WM_COPYDATA && clMessage.dwData == 1036)
            m_clStrAryEnsured.append(CCodePage::clStrFromAnsi(clMessage.baData.left(clMessage.baData.indexOf('\0'))));
        else if (clMessage.uiMessage == 1104)
            ++m_iSplashMessages;
        return CChannelAnswer{1, {}};
    });
    m_clProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ServerProcess::~ServerProcess()
{
    if (m_clProcess.state() != QProcess::NotRunning) {
        m_clProcess.kill();
        m_clProcess.waitForFinished(5000);
    }
}

// Succeeds only when the process has started and its window has been found, since a started
// process may not take messages yet.
bool ServerProcess::fStart(const QString& clStrInstallRoot)
{
    // A copy, so the install root counts for this start only and m_clEnvironment stays as the test
    // set it.
    QProcessEnvironment clEnvironment = m_clEnvironment;
    if (!clStrInstallRoot.isEmpty())
        clEnvironment.insert("BORVANE_INSTALL_ROOT", clStrInstallRoot);
    m_clProcess.setProcessEnvironment(clEnvironment);
    if (m_fKeepLog) {
        // With the forwarded channel set by the constructor, error output would bypass this object
        // and the log would stay empty.
        m_clProcess.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&m_clProcess, &QProcess::readyReadStandardError,
                         [this] { m_clLog += m_clProcess.readAllStandardError(); });
    }
    if (m_clStrAryLauncher.isEmpty())
        m_clProcess.start(PORTWARDEN_EXE, {});
    else
        m_clProcess.start(m_clStrAryLauncher.first(), m_clStrAryLauncher.mid(1) << PORTWARDEN_EXE);
    if (!m_clProcess.waitForStarted(10000))
        return false;
    return waitFor([this] {
        m_hServer = CMessageChannel::hFindWindowContaining("BORVANE WEBSERVER");
        return m_hServer != 0;
    });
}

// Answers 0 when the message itself fails.
unsigned ServerProcess::uiRequestPort(const CPortParameterInterface& clRequest)
{
    const CChannelReply clReply =
        CMessageChannel::clSendCopyData(m_hServer, m_pclRequester->hWnd(), 1034, clRequest.baToBytes());
    return clReply.fOk() ? unsigned(clReply.lResult) : 0;
}

void ServerProcess::vReleasePort(unsigned uiPort)
{
    vReleasePortAs(uiPort, m_pclRequester->hWnd());
}

// The requester is a parameter so that a test can release a port in the name of another window.
void ServerProcess::vReleasePortAs(unsigned uiPort, quint32 hRequester)
{
    CChannelMessage clMessage;
    clMessage.uiMessage = 1035;
    clMessage.wParam = hRequester;
    clMessage.lParam = uiPort;
    CMessageChannel::clSendMessage(m_hServer, clMessage);
}

// Any exit code will do, but a crash or a kill counts as failure.
bool ServerProcess::fWaitForExit(int iTimeoutMs)
{
    return waitFor([this] { return m_clProcess.state() == QProcess::NotRunning; }, iTimeoutMs)
           && m_clProcess.exitStatus() == QProcess::NormalExit;
}

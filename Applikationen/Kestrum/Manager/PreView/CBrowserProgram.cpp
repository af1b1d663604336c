#include "Applikationen/Kestrum/Manager/PreView/CBrowserProgram.h"

#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"
#include "BasicTools/CPathHandler.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CMessageChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

using namespace BrowserProtocol;

namespace {

const QString s_clStrStartError = QStringLiteral("Fehler beim Aufrufen des Browser-Executables:\r\n");

// The reason a program file cannot be started, in the words the users know.
QString cStrStartFailureReason(const QString& clStrProgram, const QString& clStrSystemError)
{
    const QFileInfo clProgram(clStrProgram);
    if (!clProgram.absoluteDir().exists())
        return QStringLiteral("Pfad nicht gefunden");
    if (!clProgram.exists())
        return QStringLiteral("Datei nicht gefunden");
    if (!clProgram.isFile() || !clProgram.isExecutable() || clStrSystemError.contains(QLatin1String("format"), Qt::CaseInsensitive))
        return QStringLiteral("ungültige .EXE Datei");
    if (clStrSystemError.contains(QLatin1String("memory"), Qt::CaseInsensitive)
        || clStrSystemError.contains(QLatin1String("resource"), Qt::CaseInsensitive))
        return QStringLiteral("Zu wenig Speicher/Ressourcen");
    return QStringLiteral("Unbekannter Fehler");
}

} // namespace

CBrowserProgram::CBrowserProgram(CSinks clSinks, QObject* pclParent)
    : QObject(pclParent),
      m_clSinks(std::move(clSinks)),
      m_clWindow(QStringLiteral("Vorschau")),
      m_clToBrowser([this] { vEndProcess(); })
{
    m_clWindow.vSetHandler([this](const CChannelMessage& clMessage) { return clHandle(clMessage); });
    // Pagepeek's own reports go where the container's go.
    m_clProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_clProcess, &QProcess::finished, this, [this] {
        const bool fWasStarting = m_eState == EState::eStarting;
        vForget();
        if (fWasStarting && m_clSinks.fnStartFailed)
            m_clSinks.fnStartFailed(s_clStrStartError + QStringLiteral("Unbekannter Fehler"));
    });
    m_clStartTimer.setSingleShot(true);
    m_clStartTimer.setInterval(s_iStartTimeoutMs);
    connect(&m_clStartTimer, &QTimer::timeout, this, &CBrowserProgram::vOnStartTimeout);
}

CBrowserProgram::~CBrowserProgram()
{
    m_clStartTimer.stop();
    disconnect(&m_clProcess, nullptr, this, nullptr);
    if (m_clProcess.state() == QProcess::NotRunning)
        return;
    const QDeadlineTimer clDeadline(s_iExitTimeoutMs);
    if (m_eState == EState::eRunning) {
        CMessageChannel::clSendCopyData(m_clToBrowser.hGetPeer(), m_clWindow.hWnd(), WCP_CLOSE, {},
                                        int(qMax<qint64>(1, clDeadline.remainingTime())));
        m_clProcess.waitForFinished(int(qMax<qint64>(1, clDeadline.remainingTime())));
    }
    // A browser that did not end in time, or never showed its window, is ended.
    if (m_clProcess.state() != QProcess::NotRunning) {
        m_clProcess.kill();
        m_clProcess.waitForFinished(s_iExitTimeoutMs);
    }
}

QString CBrowserProgram::cStrProgramPath() const
{
    return QFileInfo(CPathHandler().cStrGetModulePath()).absoluteDir().filePath(QStringLiteral("Pagepeek"));
}

void CBrowserProgram::vStart(quint64 uiParentWindow)
{
    // A browser whose endpoint has gone is of no more use.
    if (m_eState == EState::eRunning && !CMessageChannel::fIsWindow(m_clToBrowser.hGetPeer()))
        vEndProcess();
    if (m_eState != EState::eNone)
        return;
    const QString clStrProgram = cStrProgramPath();
    m_clProcess.setProgram(clStrProgram);
    QStringList clStrAryArguments{clStrOwnerArgument(m_clWindow.hWnd())};
    if (uiParentWindow != 0)
        clStrAryArguments.append(clStrParentWindowArgument(uiParentWindow));
    m_clProcess.setArguments(clStrAryArguments);
    m_clProcess.start();
    if (!m_clProcess.waitForStarted())
        THROW_KESTRUM(s_clStrStartError + cStrStartFailureReason(clStrProgram, m_clProcess.errorString()));
    m_eState = EState::eStarting;
    m_clStartTimer.start();
}

void CBrowserProgram::vSend(std::uint32_t dwCode, const QByteArray& baData)
{
    if (m_eState == EState::eRunning)
        m_clToBrowser.vSend(dwCode, baData);
    else if (m_eState == EState::eStarting)
        m_vecWaiting.emplace_back(dwCode, baData);
}

CChannelAnswer CBrowserProgram::clHandle(const CChannelMessage& clMessage)
{
    if (clMessage.uiMessage == WM_BROWSERWND && m_eState == EState::eStarting && clMessage.lParam > 0) {
        m_clStartTimer.stop();
        m_eState = EState::eRunning;
        m_clToBrowser.vSetPeer(std::uint32_t(clMessage.lParam), m_clWindow.hWnd());
        for (const auto& [dwCode, baData] : m_vecWaiting)
            m_clToBrowser.vSend(dwCode, baData);
        m_vecWaiting.clear();
        if (m_clSinks.fnWindowArrived)
            m_clSinks.fnWindowArrived(clMessage.wParam);
        return {1, {}};
    }
    if (clMessage.uiMessage == WM_COPYDATA && clMessage.dwData == WCP_STATUSTEXT && m_eState == EState::eRunning) {
        if (m_clSinks.fnStatusText)
            m_clSinks.fnStatusText(clStrUnpackStatusText(clMessage.baData));
    }
    if (clMessage.uiMessage == WM_COPYDATA && clMessage.dwData == WCP_CONTAINERKEY && m_eState == EState::eRunning) {
        const std::optional<QKeyCombination> oclKey = oclUnpackContainerKey(clMessage.baData);
        if (oclKey && m_clSinks.fnContainerKey)
            m_clSinks.fnContainerKey(*oclKey);
    }
    return {};
}

void CBrowserProgram::vOnStartTimeout()
{
    vEndProcess();
    if (m_clSinks.fnStartFailed)
        m_clSinks.fnStartFailed(QStringLiteral("Timeout beim Aufrufen des Browser-Executables"));
}

void CBrowserProgram::vForget()
{
    const bool fWasUp = m_eState != EState::eNone;
    m_eState = EState::eNone;
    m_clStartTimer.stop();
    m_vecWaiting.clear();
    m_clToBrowser.vSetPeer(0, 0);
    if (fWasUp && m_clSinks.fnGone)
        m_clSinks.fnGone();
}

void CBrowserProgram::vEndProcess()
{
    // Forgotten first: the end of the process then reports nothing more.
    vForget();
    if (m_clProcess.state() != QProcess::NotRunning) {
        m_clProcess.kill();
        m_clProcess.waitForFinished(s_iExitTimeoutMs);
    }
}

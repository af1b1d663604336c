#include "Applikationen/Kestrum/Manager/PreView/CBrowserClient.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"
#include "Applikationen/Kestrum/Manager/PreView/CBrowserProgram.h"
#include "Applikationen/Kestrum/Manager/PreView/ContainerKeyReplay.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "Exception/CheckReport.h"
#include "Exception/CKestrumException.h"

#include <QGuiApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

using namespace BrowserProtocol;

namespace {

// Home, forward, back, stop and refresh.
constexpr int s_iBrowserButtons = TOOLBAR_HOME | TOOLBAR_FORWARD | TOOLBAR_BACK | TOOLBAR_STOP | TOOLBAR_REFRESH;
constexpr int s_iButtonsShownEnabled = 2;
// A key handed back is replayed only while it is fresh: a container whose
// window did not become active soon must not act on it much later.
constexpr qint64 s_iContainerKeyFreshMs = 2000;
// The band around the page that shows the view's keyboard focus.
constexpr int s_iFocusBand = 2;

} // namespace

CBrowserClient::CBrowserClient(QWidget* pclParent) : QWidget(pclParent)
{
    setObjectName(QStringLiteral("BrowserClient"));
    // A stop of Tab and the pane keys like any other pane; the page's window
    // is another program's, so the view shows the focus around it.
    setFocusPolicy(Qt::StrongFocus);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(s_iFocusBand, s_iFocusBand, s_iFocusBand, s_iFocusBand);
    CBrowserProgram::CSinks clSinks;
    clSinks.fnWindowArrived = [this](quint64 uiNativeWindow) { vEmbed(uiNativeWindow); };
    clSinks.fnStatusText = [this](const QString& clStrText) {
        if (m_fShown && m_pclApplikationInterface)
            m_pclApplikationInterface->vSetInfoText(clStrText);
    };
    clSinks.fnContainerKey = [this](QKeyCombination clKey) { vTakeContainerKey(clKey); };
    clSinks.fnGone = [this] { vOnBrowserGone(); };
    clSinks.fnStartFailed = [](const QString& clStrReason) {
        vRunManagerGuarded(CManagerModulApp::clGet(), [&] { THROW_KESTRUM(clStrReason); });
    };
    m_pclBrowser = std::make_unique<CBrowserProgram>(std::move(clSinks));
}

CBrowserClient::~CBrowserClient()
{
    m_pclBrowser.reset();
}

int CBrowserClient::HR_GetHelpTopic(QString* pclStrTopic)
{
    *pclStrTopic = QStringLiteral("mvorschau.chm");
    return 0;
}

int CBrowserClient::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    vRunManagerGuarded(CManagerModulApp::clGet(), [&] { vRunCommand(*pclCommand); });
    return 0;
}

std::pair<QString, std::int32_t> CBrowserClient::clChooseAddress(const CTreeViewEntry& clEntry, const CManagerTypeList& clTypes)
{
    for (const std::uint32_t dwType : clTypes) {
        if (dwType == 4 && !clEntry.m_clStrHelpLink.isEmpty())
            return {clEntry.m_clStrHelpLink, 0};
        if (dwType == 3 && !clEntry.m_clStrLink.isEmpty())
            return {clEntry.m_clStrLink, s_iNavFresh};
    }
    return {};
}

void CBrowserClient::vRunCommand(CManagerCommand& clCommand)
{
    CVarDatumArray& clParameters = clCommand.clVDAryAllPara;
    switch (clCommand.iCommand) {
    case 0:
    case CMD_INIT:
        m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(0)->pvGetPointer());
        break;
    case CMD_SHOW:
        // Shown even when the browser cannot start: the next show tries again.
        m_fShown = true;
        vStartBrowser();
        if (m_fResend)
            vNavigate(m_clStrAddress, m_iFlags);
        vEnableBrowserButtons();
        break;
    case CMD_HIDE:
        m_fShown = false;
        if (m_pclApplikationInterface)
            m_pclApplikationInterface->vSetInfoText(QString());
        if (m_pclBrowser->fIsUp()) {
            vNavigate(QStringLiteral("about:blank"), 0);
            m_fResend = true;
        }
        break;
    case CMD_NOTIFY: {
        const auto* pclEntry = static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer());
        const auto* pclTypes = static_cast<const CManagerTypeList*>(clParameters.GetAt(1)->pvGetPointer());
        const auto [clStrAddress, iFlags] =
            pclEntry && pclTypes ? clChooseAddress(*pclEntry, *pclTypes) : std::pair<QString, std::int32_t>();
        // Stored first: a browser that cannot start now shows the address at the next show.
        m_clStrAddress = clStrAddress;
        m_iFlags = iFlags;
        m_fResend = true;
        vStartBrowser();
        vNavigate(clStrAddress, iFlags);
        m_fResend = false;
        vEnableBrowserButtons();
        break;
    }
    case CMD_TOOLBAR:
        switch (clParameters.GetAt(0)->iGetInt()) {
        case TOOLBAR_HOME:
            vSendCommand(WCP_HOME);
            break;
        case TOOLBAR_FORWARD:
            vSendCommand(WCP_FORWARD);
            break;
        case TOOLBAR_BACK:
            vSendCommand(WCP_BACK);
            break;
        case TOOLBAR_STOP:
            vSendCommand(WCP_STOP);
            break;
        case TOOLBAR_REFRESH:
            vSendCommand(WCP_REFRESH);
            break;
        default:
            KESTRUM_UNDEFINED_STATE();
            break;
        }
        break;
    default:
        break;
    }
}

void CBrowserClient::vStartBrowser()
{
    // On X11 the browser's window goes into this view's top-level window
    // before it is shown; the container below then places and sizes it.
    const bool fEmbeds = QGuiApplication::platformName() == QLatin1String("xcb");
    m_pclBrowser->vStart(fEmbeds ? quint64(window()->winId()) : 0);
}

void CBrowserClient::vNavigate(const QString& clStrAddress, std::int32_t iFlags)
{
    if (!clStrAddress.isEmpty())
        m_pclBrowser->vSend(WCP_NAVIGATE, baPackUrlData(clStrAddress, iFlags));
}

void CBrowserClient::vSendCommand(std::uint32_t dwCode)
{
    m_pclBrowser->vSend(dwCode);
}

void CBrowserClient::vEnableBrowserButtons()
{
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vShowToolbarButtons(s_iBrowserButtons, s_iButtonsShownEnabled);
}

void CBrowserClient::vEmbed(quint64 uiNativeWindow)
{
    if (uiNativeWindow == 0 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QWindow* pclForeign = QWindow::fromWinId(WId(uiNativeWindow));
    if (!pclForeign)
        return;
    delete m_pclBrowserWindow.data();
    // The container takes the foreign window and sizes it with the view.
    m_pclBrowserWindow = QWidget::createWindowContainer(pclForeign, this);
    layout()->addWidget(m_pclBrowserWindow);
    // The browser has shown its window already; while this view is hidden
    // (another tab) it stays hidden until the view is shown.
    if (isVisible())
        m_pclBrowserWindow->show();
    else
        pclForeign->hide();
}

void CBrowserClient::vOnBrowserGone()
{
    delete m_pclBrowserWindow.data();
    // Whatever the next browser is, it must get the address again.
    m_fResend = true;
}

void CBrowserClient::focusInEvent(QFocusEvent* pclEvent)
{
    QWidget::focusInEvent(pclEvent);
    update();
}

void CBrowserClient::focusOutEvent(QFocusEvent* pclEvent)
{
    QWidget::focusOutEvent(pclEvent);
    update();
}

void CBrowserClient::paintEvent(QPaintEvent*)
{
    // The page's window covers all but the band; the band is in the
    // highlight colour while the view has the focus.
    QPainter clPainter(this);
    const QColor clBand = palette().color(hasFocus() ? QPalette::Highlight : QPalette::Window);
    clPainter.setPen(QPen(clBand, s_iFocusBand));
    clPainter.drawRect(QRectF(rect()).adjusted(s_iFocusBand / 2.0, s_iFocusBand / 2.0, -s_iFocusBand / 2.0, -s_iFocusBand / 2.0));
}

void CBrowserClient::vTakeContainerKey(QKeyCombination clKey)
{
    QWidget* pclWindow = window();
    // The key acts as typed in this pane, where the user was.
    setFocus(Qt::OtherFocusReason);
    if (m_vecContainerKeys.empty())
        m_clContainerKeysWait.start();
    m_vecContainerKeys.push_back(clKey);
    if (pclWindow->isActiveWindow()) {
        QMetaObject::invokeMethod(this, &CBrowserClient::vReplayContainerKeys, Qt::QueuedConnection);
        return;
    }
    pclWindow->installEventFilter(this);
    pclWindow->raise();
    pclWindow->activateWindow();
}

void CBrowserClient::vReplayContainerKeys()
{
    std::vector<QKeyCombination> vecKeys;
    vecKeys.swap(m_vecContainerKeys);
    QWindow* pclWindow = window()->windowHandle();
    if (!pclWindow || !window()->isActiveWindow() || m_clContainerKeysWait.elapsed() > s_iContainerKeyFreshMs)
        return;
    for (const QKeyCombination clKey : vecKeys)
        vReplayContainerKey(*pclWindow, clKey);
}

bool CBrowserClient::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclEvent->type() == QEvent::WindowActivate && pclWatched == window()) {
        pclWatched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &CBrowserClient::vReplayContainerKeys, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(pclWatched, pclEvent);
}

#include "Tools/Pagepeek/CBrowserApp.h"

#include "Platform/System/CMessageChannel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWebEngineProfile>

#include <cstdio>

using namespace BrowserProtocol;

namespace {

constexpr int s_iOwnerWatchMs = 3000;

void vQuitLater()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace

CBrowserApp::CBrowserApp(std::uint32_t hOwner)
    : m_hOwner(hOwner),
      m_pclProfile(CBrowserView::pclMakeProfile(QCoreApplication::instance())),
      m_pclView(std::make_unique<CBrowserView>(m_pclProfile)),
      m_clWindow(QStringLiteral("Pagepeek")),
      m_clToOwner(&vQuitLater),
      m_clContainerKeys([this](QKeyCombination clKey) {
          if (CMessageChannel::fIsWindow(m_hOwner))
              m_clToOwner.vSend(WCP_CONTAINERKEY, baPackContainerKey(clKey));
      })
{
    m_clToOwner.vSetPeer(m_hOwner, m_clWindow.hWnd());
    m_clWindow.vSetHandler([this](const CChannelMessage& clMessage) {
        if (clMessage.uiMessage == WM_COPYDATA)
            m_pclView->vTakeCopy(clMessage.dwData, clMessage.baData);
        return CChannelAnswer{};
    });
    m_pclView->vSetStatusTextSink([this](const QString& clStrText) {
        if (CMessageChannel::fIsWindow(m_hOwner))
            m_clToOwner.vSend(WCP_STATUSTEXT, baPackStatusText(clStrText));
    });
    m_pclView->vSetCloseSink(&vQuitLater);
    QCoreApplication::instance()->installEventFilter(&m_clContainerKeys);
    m_clOwnerWatch.setInterval(s_iOwnerWatchMs);
    QObject::connect(&m_clOwnerWatch, &QTimer::timeout, [this] {
        if (!CMessageChannel::fIsWindow(m_hOwner))
            vQuitLater();
    });
}

CBrowserApp::~CBrowserApp()
{
    CChannelMessage clExit;
    clExit.uiMessage = WM_BROWSEREXIT;
    CMessageChannel::fPostMessage(m_hOwner, clExit);
    // The view goes before its profile (which the application object owns).
    m_pclView.reset();
}

bool CBrowserApp::fInitInstance()
{
    // Where the platform embeds foreign windows, the owner takes the view's
    // native window into itself; elsewhere the view is a window of its own.
    const bool fEmbeddable = QGuiApplication::platformName() == QLatin1String("xcb");
    if (fEmbeddable)
        m_pclView->setWindowFlag(Qt::FramelessWindowHint);
    m_pclView->resize(800, 600);
    m_pclView->show();
    // The window must exist on the display before the owner takes it in.
    QCoreApplication::processEvents();
    CChannelMessage clReady;
    clReady.uiMessage = WM_BROWSERWND;
    clReady.wParam = fEmbeddable ? quint64(m_pclView->winId()) : 0;
    clReady.lParam = m_clWindow.hWnd();
    const CChannelReply clReply = CMessageChannel::clSendMessage(m_hOwner, clReady);
    if (!clReply.fOk()) {
        std::fprintf(stderr, "Pagepeek: das Vorschaufenster %u antwortet nicht.\n", m_hOwner);
        return false;
    }
    m_clOwnerWatch.start();
    return true;
}

#include "Tools/Pagepeek/CBrowserApp.h"

#include "Platform/System/CMessageChannel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWebEngineProfile>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

using namespace BrowserProtocol;

namespace {

constexpr int s_iOwnerWatchMs = 3000;

// Returns once the X server has carried out every request made so far. Qt
// sends them when its event loop next waits; an owner that took the window in
// before the server had made it would size a window that is not there yet,
// and the window then stayed at its first size of 1×1 in the pane.
void vWaitForTheDisplay()
{
    if (auto* pclX11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* pConnection = pclX11->connection();
        std::free(xcb_get_input_focus_reply(pConnection, xcb_get_input_focus(pConnection), nullptr));
    }
}

// Ends the event loop itself: quit() would first ask every window to close,
// and a window embedded in the owner's is no top-level window, refuses, and
// so keeps the program running.
void vQuitLater()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace

CBrowserApp::CBrowserApp(std::uint32_t hOwner, quint64 uiParentWindow)
    : m_hOwner(hOwner),
      m_pclParentWindow(uiParentWindow != 0 ? QWindow::fromWinId(WId(uiParentWindow)) : nullptr),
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
    // Where the platform embeds foreign windows and the owner names its
    // window, the view's window goes into it before it is shown: a window
    // shown on the desktop belongs to the window manager, which, when it
    // lets the window go, puts it back to its own place and size inside the
    // owner, over the owner's menu and tree. The owner then places and sizes
    // it. Elsewhere the view is a window of its own.
    const bool fEmbeddable = m_pclParentWindow && QGuiApplication::platformName() == QLatin1String("xcb");
    if (fEmbeddable) {
        // As small as can be until the owner gives it the pane's size: it
        // shows at the top left of the owner's window until then.
        m_pclView->resize(1, 1);
        m_pclView->setWindowFlag(Qt::FramelessWindowHint);
        m_pclView->winId();
        m_pclView->windowHandle()->setParent(m_pclParentWindow.get());
    } else {
        m_pclView->resize(800, 600);
    }
    m_pclView->show();
    // The window must exist on the display before the owner takes it in.
    QCoreApplication::processEvents();
    if (fEmbeddable)
        vWaitForTheDisplay();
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

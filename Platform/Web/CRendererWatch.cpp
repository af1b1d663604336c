// The renderer watch of a web page.
#include "Platform/Web/CRendererWatch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <csignal>
#include <sys/types.h>

namespace {

constexpr int s_iTickMs = 1000;

} // namespace

CRendererWatch::CRendererWatch(QWebEnginePage* pclPage, std::function<void(const QUrl&)> fnHung)
    : QObject(pclPage), m_pclPage(pclPage), m_fnHung(std::move(fnHung))
{
    m_clTicks.setInterval(s_iTickMs);
    connect(&m_clTicks, &QTimer::timeout, this, &CRendererWatch::vCheck);
    // A renderer that loads is not stuck; one that has gone is replaced by the engine on the next load.
    connect(m_pclPage, &QWebEnginePage::loadingChanged, this, &CRendererWatch::vAlive);
    connect(m_pclPage, &QWebEnginePage::loadProgress, this, &CRendererWatch::vAlive);
    connect(m_pclPage, &QWebEnginePage::renderProcessTerminated, this, &CRendererWatch::vAlive);
    m_clTicks.start();
}

void CRendererWatch::vAlive()
{
    m_clWaiting.invalidate();
}

void CRendererWatch::vCheck()
{
    if (m_clWaiting.isValid()) {
        if (m_clWaiting.elapsed() >= s_iAnswerMs)
            vEndRenderer();
        return;
    }
    const quint64 uQuestion = ++m_uQuestion;
    m_clWaiting.start();
    QPointer<CRendererWatch> pclSelf(this);
    m_pclPage->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld, [pclSelf, uQuestion](const QVariant&) {
        if (pclSelf && pclSelf->m_uQuestion == uQuestion)
            pclSelf->vAlive();
    });
}

void CRendererWatch::vEndRenderer()
{
    m_clWaiting.invalidate();
    const qint64 iPid = m_pclPage->renderProcessPid();
    // A renderer inside this process (a single-process engine) cannot be ended alone.
    if (iPid <= 0 || iPid == QCoreApplication::applicationPid())
        return;
    // The page the renderer shows, not one that waits to be shown after it.
    const QWebEngineHistoryItem clShown = m_pclPage->history()->currentItem();
    const QUrl clUrl = clShown.isValid() ? clShown.url() : m_pclPage->url();
    ::kill(static_cast<pid_t>(iPid), SIGKILL);
    if (m_fnHung)
        m_fnHung(clUrl);
}

#include "Tools/Pagepeek/CBrowserView.h"

#include "Platform/Web/CRendererWatch.h"
#include "Platform/Web/WebEngineGerman.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaObject>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <utility>

using namespace BrowserProtocol;

namespace {

constexpr int s_iLoadWaitMs = 5000;

// The preview's links name the server as "//localhost:<port>/…": the web's scheme is meant.
QUrl clUrlOf(const QString& clStrAddress)
{
    if (clStrAddress.startsWith(QLatin1String("//")))
        return QUrl(QStringLiteral("http:") + clStrAddress, QUrl::TolerantMode);
    return QUrl(clStrAddress, QUrl::TolerantMode);
}

// The preview server refused the connection: it is not running (ended from
// its tray menu, say). Only loopback addresses are the preview server's.
bool fPreviewServerRefused(const QWebEngineLoadingInfo& clInfo)
{
    const QString clStrHost = clInfo.url().host();
    const bool fLoopback = clStrHost.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                           || clStrHost.startsWith(QLatin1String("127.")) || clStrHost == QLatin1String("::1");
    return clInfo.status() == QWebEngineLoadingInfo::LoadFailedStatus && fLoopback
           && clInfo.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain && qAbs(clInfo.errorCode()) == 102;
}

} // namespace

QWebEngineProfile* CBrowserView::pclMakeProfile(QObject* pclParent)
{
    // Off the record: nothing on disk. No cache either, so a page and its
    // history entries always come fresh from the preview server.
    auto* pclProfile = new QWebEngineProfile(pclParent);
    pclProfile->setHttpCacheType(QWebEngineProfile::NoCache);
    WebEngineGerman::vAskForGerman(*pclProfile);
    return pclProfile;
}

CBrowserView::CBrowserView(QWebEngineProfile* pclProfile, QWidget* pclParent)
    : QWebEngineView(pclParent), m_pclProfile(pclProfile)
{
    m_clLoadWait.setSingleShot(true);
    m_clLoadWait.setInterval(s_iLoadWaitMs);
    connect(&m_clLoadWait, &QTimer::timeout, this, &CBrowserView::vReleaseCommands);
    vMakePage();
}

void CBrowserView::vMakePage()
{
    if (QWebEnginePage* pclOld = page()) {
        // Its signal may be what brought the view here.
        disconnect(pclOld, nullptr, this, nullptr);
        pclOld->deleteLater();
    }
    auto* pclPage = new QWebEnginePage(m_pclProfile, this);
    setPage(pclPage);
    connect(pclPage, &QWebEnginePage::linkHovered, this, [this](const QString& clStrUrl) {
        if (m_fnStatusText)
            m_fnStatusText(clStrUrl);
    });
    connect(pclPage, &QWebEnginePage::loadingChanged, this, &CBrowserView::vOnLoadingChanged);
    // The watch belongs to the page.
    new CRendererWatch(pclPage, [this](const QUrl& clUrl) { m_clUrlEnded = clUrl; });
    connect(pclPage, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus eStatus, int) { vOnRendererGone(eStatus); });
}

void CBrowserView::vOnRendererGone(QWebEnginePage::RenderProcessTerminationStatus eStatus)
{
    const bool fEndedByWatch = !m_clUrlEnded.isEmpty();
    if (eStatus == QWebEnginePage::NormalTerminationStatus && !fEndedByWatch)
        return;
    const QUrl clUrl = fEndedByWatch ? m_clUrlEnded : url();
    m_clUrlEnded = QUrl();
    const QString clStrPage = clUrl.toDisplayString();
    if (m_fnStatusText)
        m_fnStatusText(fEndedByWatch ? QStringLiteral("Die Seite %1 antwortet nicht mehr; die Vorschau wurde neu gestartet.").arg(clStrPage)
                                     : QStringLiteral("Die Vorschau der Seite %1 ist abgebrochen und wurde neu gestartet.").arg(clStrPage));
    m_clUrlToRefresh = QUrl();
    // A page of its own, without the lost renderer's loads and history.
    vMakePage();
    if (m_fHoldsAddress && clUrlOf(m_clHeld.clStrAddress).toString().compare(clUrl.toString(), Qt::CaseInsensitive) != 0) {
        // Asked for while the lost page held the renderer: shown now by a fresh one.
        vLoadHeld();
        return;
    }
    // The lost page is not loaded again by itself; asked for again, it is loaded anew.
    m_fHoldsAddress = false;
    const QString clStrReason = fEndedByWatch ? QStringLiteral("Ein Skript der Seite %1 läuft ohne Ende.") : QStringLiteral("Die Anzeige der Seite %1 ist abgebrochen.");
    setHtml(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Vorschau neu gestartet</title></head><body>"
                           "<h3>Die Seite antwortet nicht mehr</h3><p>%1 Die Vorschau hat die Seite beendet und ist neu gestartet; "
                           "die anderen Seiten werden wieder angezeigt.</p></body></html>")
                .arg(clStrReason.arg(clStrPage.toHtmlEscaped())));
    // The next command waits for the note to be shown: a stop in the middle
    // of its load may take the load behind it along.
    vAwaitLoad();
}

void CBrowserView::vTakeCopy(std::uint32_t dwCode, const QByteArray& baData)
{
    CCommand clCommand;
    clCommand.dwCode = dwCode;
    switch (dwCode) {
    case WCP_NAVIGATE: {
        const std::optional<CBrowserUrlData> oclData = oclUnpackUrlData(baData);
        if (!oclData)
            return;
        clCommand.clData = *oclData;
        break;
    }
    case WCP_STOP:
    case WCP_CLOSE:
    case WCP_HOME:
    case WCP_REFRESH:
    case WCP_FORWARD:
    case WCP_BACK:
        break;
    default:
        return;
    }
    m_qCommands.push_back(std::move(clCommand));
    vScheduleAction();
}

void CBrowserView::vScheduleAction()
{
    if (m_fActionScheduled || m_fAwaitingLoad || m_qCommands.empty())
        return;
    m_fActionScheduled = true;
    QMetaObject::invokeMethod(this, &CBrowserView::vActOnNext, Qt::QueuedConnection);
}

void CBrowserView::vActOnNext()
{
    m_fActionScheduled = false;
    if (m_qCommands.empty() || m_fAwaitingLoad)
        return;
    const CCommand clCommand = std::move(m_qCommands.front());
    m_qCommands.pop_front();
    vAct(clCommand);
    vScheduleAction();
}

void CBrowserView::vAct(const CCommand& clCommand)
{
    switch (clCommand.dwCode) {
    case WCP_NAVIGATE: {
        const bool fSameAddress =
            m_fHoldsAddress && clCommand.clData.clStrAddress.compare(m_clHeld.clStrAddress, Qt::CaseInsensitive) == 0;
        m_clHeld = clCommand.clData;
        m_fHoldsAddress = true;
        stop();
        if (fSameAddress)
            vReloadCompletely();
        else
            vNavigateHeld();
        break;
    }
    case WCP_STOP:
        stop();
        break;
    case WCP_CLOSE:
        if (m_fnClose)
            m_fnClose();
        break;
    case WCP_HOME:
        if (m_fHoldsAddress)
            vNavigateHeld();
        break;
    case WCP_REFRESH:
        vReloadCompletely();
        break;
    case WCP_FORWARD:
        if (history()->canGoForward()) {
            vAwaitLoad();
            forward();
        }
        break;
    case WCP_BACK:
        if (history()->canGoBack()) {
            vAwaitLoad();
            back();
        }
        break;
    default:
        break;
    }
}

void CBrowserView::vNavigateHeld()
{
    // Another page asked for: a note shown before no longer stands for anything.
    m_clUrlServerGone = QUrl();
    if (!(m_clHeld.iFlags & s_iNavNoHistory) || history()->count() == 0) {
        vLoadHeld();
        return;
    }
    // The engine has no load without a history entry: the page itself
    // replaces its entry. The address goes in as a JSON string literal.
    const QUrl clUrl = clUrlOf(m_clHeld.clStrAddress);
    m_clUrlToRefresh = clUrl;
    vAwaitLoad();
    const QString clStrLiteral = QString::fromUtf8(QJsonDocument(QJsonArray{clUrl.toString(QUrl::FullyEncoded)}).toJson(QJsonDocument::Compact));
    page()->runJavaScript(QStringLiteral("location.replace(%1[0]);").arg(clStrLiteral), QWebEngineScript::ApplicationWorld);
}

void CBrowserView::vLoadHeld()
{
    m_clUrlServerGone = QUrl();
    m_clUrlToRefresh = clUrlOf(m_clHeld.clStrAddress);
    vAwaitLoad();
    load(m_clUrlToRefresh);
}

void CBrowserView::vReloadCompletely()
{
    // The note on a server that was not running stands for its page: the
    // page is asked for again, of a server started again meanwhile.
    if (!m_clUrlServerGone.isEmpty()) {
        m_clUrlToRefresh = std::exchange(m_clUrlServerGone, QUrl());
        vAwaitLoad();
        load(m_clUrlToRefresh);
        return;
    }
    // Nothing shown yet: there is nothing to reload.
    if (url().isEmpty())
        return;
    vAwaitLoad();
    triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
}

void CBrowserView::vAwaitLoad()
{
    m_fAwaitingLoad = true;
    m_clLoadWait.start();
}

void CBrowserView::vReleaseCommands()
{
    m_clLoadWait.stop();
    m_fAwaitingLoad = false;
    vScheduleAction();
}

void CBrowserView::vOnLoadingChanged(const QWebEngineLoadingInfo& clInfo)
{
    if (clInfo.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    if (fPreviewServerRefused(clInfo))
        QMetaObject::invokeMethod(this, [this, clUrl = clInfo.url()] { vShowServerGone(clUrl); }, Qt::QueuedConnection);
    // Another load's end (one this navigation stopped) says nothing of this one.
    const bool fOfTheNavigation = !m_clUrlToRefresh.isEmpty()
                                  && clInfo.url().toString().compare(m_clUrlToRefresh.toString(), Qt::CaseInsensitive) == 0;
    if (!m_clUrlToRefresh.isEmpty() && !fOfTheNavigation)
        return;
    m_clUrlToRefresh = QUrl();
    if (fOfTheNavigation && clInfo.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        // The load has ended: nothing is left to stop before the reload.
        vReloadCompletely();
        return;
    }
    // A stopped or failed navigation did not complete: it is not reloaded.
    vReleaseCommands();
}

void CBrowserView::vShowServerGone(const QUrl& clUrl)
{
    const QString clStrPage = clUrl.toDisplayString();
    if (m_fnStatusText)
        m_fnStatusText(QStringLiteral("Der Vorschau-Server läuft nicht: die Seite %1 kann nicht angezeigt werden.").arg(clStrPage));
    setHtml(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Vorschau-Server beendet</title></head><body>"
                           "<h3>Der Vorschau-Server läuft nicht</h3><p>Die Seite %1 kann nicht angezeigt werden: der Vorschau-Server "
                           "wurde beendet, zum Beispiel über sein Symbol im Infobereich.</p><p>Klicken Sie in der Symbolleiste auf "
                           "„Aktualisieren“: die Vorschau startet den Server wieder und zeigt die Seite an.</p></body></html>")
                .arg(clStrPage.toHtmlEscaped()));
    // Set after the note's own load has begun: a reload now asks for the page.
    m_clUrlServerGone = clUrl;
}

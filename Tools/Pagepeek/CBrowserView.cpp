#include "Tools/Pagepeek/CBrowserView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaObject>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

using namespace BrowserProtocol;

QWebEngineProfile* CBrowserView::pclMakeProfile(QObject* pclParent)
{
    // Off the record: nothing on disk. No cache either, so a page and its
    // history entries always come fresh from the preview server.
    auto* pclProfile = new QWebEngineProfile(pclParent);
    pclProfile->setHttpCacheType(QWebEngineProfile::NoCache);
    return pclProfile;
}

CBrowserView::CBrowserView(QWebEngineProfile* pclProfile, QWidget* pclParent) : QWebEngineView(pclParent)
{
    setPage(new QWebEnginePage(pclProfile, this));
    connect(page(), &QWebEnginePage::linkHovered, this, [this](const QString& clStrUrl) {
        if (m_fnStatusText)
            m_fnStatusText(clStrUrl);
    });
    connect(this, &QWebEngineView::loadFinished, this, &CBrowserView::vOnLoadFinished);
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
    if (m_fActionScheduled || m_qCommands.empty())
        return;
    m_fActionScheduled = true;
    QMetaObject::invokeMethod(this, &CBrowserView::vActOnNext, Qt::QueuedConnection);
}

void CBrowserView::vActOnNext()
{
    m_fActionScheduled = false;
    if (m_qCommands.empty())
        return;
    const CCommand clCommand = std::move(m_qCommands.front());
    m_qCommands.pop_front();
    // One command per turn of the event loop: the engine starts what the
    // previous one asked for before the next one acts.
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
        forward();
        break;
    case WCP_BACK:
        back();
        break;
    default:
        break;
    }
}

void CBrowserView::vNavigateHeld()
{
    m_fRefreshAfterNavigation = true;
    const QUrl clUrl(m_clHeld.clStrAddress, QUrl::TolerantMode);
    if ((m_clHeld.iFlags & s_iNavNoHistory) && history()->count() > 0) {
        // The engine has no load without a history entry: the page itself
        // replaces its entry. The address goes in as a JSON string literal.
        const QString clStrLiteral = QString::fromUtf8(QJsonDocument(QJsonArray{clUrl.toString(QUrl::FullyEncoded)}).toJson(QJsonDocument::Compact));
        page()->runJavaScript(QStringLiteral("location.replace(%1[0]);").arg(clStrLiteral), QWebEngineScript::ApplicationWorld);
        return;
    }
    load(clUrl);
}

void CBrowserView::vReloadCompletely()
{
    triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
}

void CBrowserView::vOnLoadFinished(bool fOk)
{
    // A stopped or failed load is no completed navigation: the flag waits for one.
    if (!fOk || !m_fRefreshAfterNavigation)
        return;
    m_fRefreshAfterNavigation = false;
    stop();
    vReloadCompletely();
}

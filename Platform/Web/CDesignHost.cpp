// The visual editor's editing component over the web engine.
#include "Platform/Web/CDesignHost.h"

#include "Platform/Web/CDesignBridge.h"
#include "Platform/Web/CFileUrlInterceptor.h"
#include "Platform/Web/CTemplateSchemeHandler.h"
#include "Platform/Web/DesignBridgeScript.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QSaveFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <optional>

namespace {

// The scheme must be known before the engine starts: register it when the library loads.
void vRegisterDesignScheme() { CTemplateSchemeHandler::vRegisterScheme(); }
Q_CONSTRUCTOR_FUNCTION(vRegisterDesignScheme)

constexpr quint32 s_uBridgeWorld = QWebEngineScript::ApplicationWorld;

QString clStrReadWebChannelScript()
{
    QFile clFile(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return clFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(clFile.readAll()) : QString();
}

QWebEngineScript clScript(const QString& clStrName, const QString& clStrSource,
                          QWebEngineScript::InjectionPoint eWhen)
{
    QWebEngineScript clScript;
    clScript.setName(clStrName);
    clScript.setSourceCode(clStrSource);
    clScript.setInjectionPoint(eWhen);
    clScript.setWorldId(s_uBridgeWorld);
    clScript.setRunsOnSubFrames(false);
    return clScript;
}

} // namespace

CDesignHost::CDesignHost(QWidget* pclParent)
    : QWebEngineView(pclParent)
{
    m_pclProfile = new QWebEngineProfile(this);
    m_pclSchemeHandler = new CTemplateSchemeHandler(m_pclProfile);
    m_pclProfile->installUrlSchemeHandler(CTemplateSchemeHandler::s_pszScheme, m_pclSchemeHandler);
    m_pclProfile->setUrlRequestInterceptor(new CFileUrlInterceptor(m_pclProfile));
    auto pclPage = new QWebEnginePage(m_pclProfile, this);
    // The template's scripts are part of what is edited, not run.
    pclPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    pclPage->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    setPage(pclPage);
    m_pclBridge = new CDesignBridge(this);
    connect(m_pclBridge, &CDesignBridge::vStateChanged, this, &CDesignHost::vStateChanged);
    connect(pclPage, &QWebEnginePage::loadFinished, this, &CDesignHost::vLoaded);
    vInstallBridge();
}

CDesignHost::~CDesignHost()
{
    // The page must go before its profile.
    delete page();
}

void CDesignHost::vInstallBridge()
{
    auto pclChannel = new QWebChannel(this);
    pclChannel->registerObject(QStringLiteral("bridge"), m_pclBridge);
    page()->setWebChannel(pclChannel, s_uBridgeWorld);
    QWebEngineScriptCollection& clScripts = page()->scripts();
    clScripts.insert(clScript(QStringLiteral("qwebchannel"), clStrReadWebChannelScript(),
                              QWebEngineScript::DocumentCreation));
    clScripts.insert(clScript(QStringLiteral("designbridge"), DesignBridgeScript::clStrSource(),
                              QWebEngineScript::DocumentReady));
}

void CDesignHost::vSetServedFolders(const QStringList& clStrLstFolders)
{
    m_pclSchemeHandler->vSetServedFolders(clStrLstFolders);
}

bool CDesignHost::fLoadFile(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray baBytes = clFile.readAll();
    m_eEncoding = CTemplateBytes::eDetectEncoding(baBytes);
    m_pclSchemeHandler->vSetTemplateText(
        clStrPath, CTemplateBytes::clStrProtectBlocks(CTemplateBytes::clStrDecode(baBytes, m_eEncoding), m_clStrLstBlocks));
    m_pclBridge->vReset();
    m_iSentSerial = 0;
    load(CTemplateSchemeHandler::clUrlForFile(clStrPath));
    return true;
}

QVariant CDesignHost::clRunAndWait(const QString& clStrScript)
{
    // The caller expects an answer now (a save): wait for the page's, and stop
    // waiting when the page goes away.
    QEventLoop clLoop;
    std::optional<QVariant> oclResult;
    QPointer<QEventLoop> pclLoop(&clLoop);
    page()->runJavaScript(clStrScript, s_uBridgeWorld, [&oclResult, pclLoop](const QVariant& clValue) {
        oclResult = clValue;
        if (pclLoop)
            pclLoop->quit();
    });
    QMetaObject::Connection clGone = connect(page(), &QWebEnginePage::renderProcessTerminated, &clLoop, &QEventLoop::quit);
    if (!oclResult)
        clLoop.exec();
    disconnect(clGone);
    return oclResult.value_or(QVariant());
}

QString CDesignHost::clStrDocumentHtml()
{
    const QVariant clHtml = clRunAndWait(QStringLiteral("window.borvaneDesign ? window.borvaneDesign.html() : null"));
    return clHtml.typeId() == QMetaType::QString ? CTemplateBytes::clStrRestoreBlocks(clHtml.toString(), m_clStrLstBlocks)
                                                 : QString();
}

bool CDesignHost::fSaveFile(const QString& clStrPath)
{
    const QString clStrHtml = clStrDocumentHtml();
    if (clStrHtml.isEmpty())
        return false;
    QSaveFile clFile(clStrPath);
    if (!clFile.open(QIODevice::WriteOnly))
        return false;
    clFile.write(CTemplateBytes::baEncode(clStrHtml, m_eEncoding));
    if (!clFile.commit())
        return false;
    page()->runJavaScript(QStringLiteral("window.borvaneDesign.setUnmodified()"), s_uBridgeWorld);
    return true;
}

void CDesignHost::vExec(int iCommand, const QVariant& clArg, bool fPrompt)
{
    // The engine has no prompting form of its commands; the editor's own
    // dialogs ask where a prompt matters.
    Q_UNUSED(fPrompt);
    const QByteArray baArg = clArg.isValid() ? QJsonDocument::fromVariant(QVariantList{clArg}).toJson(QJsonDocument::Compact)
                                             : QByteArrayLiteral("[null]");
    page()->runJavaScript(QStringLiteral("window.borvaneDesign && window.borvaneDesign.exec(%1, %2[0], %3)")
                              .arg(QString::number(iCommand), QString::fromUtf8(baArg), QString::number(++m_iSentSerial)),
                          s_uBridgeWorld);
}

int CDesignHost::iQueryStatus(int iCommand) const
{
    return m_pclBridge->iQueryStatus(iCommand);
}

QVariant CDesignHost::clGetValue(int iCommand) const
{
    return m_pclBridge->clGetValue(iCommand);
}

bool CDesignHost::fIsModified() const
{
    return m_pclBridge->fIsModified();
}

bool CDesignHost::fIsStateCurrent() const
{
    return m_pclBridge->iDoneSerial() == m_iSentSerial;
}

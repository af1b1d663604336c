// The visual editor's editing component over the web engine.
#include "Platform/Web/CDesignHost.h"

#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CPageEncoding.h"
#include "Platform/Web/CDesignBridge.h"
#include "Platform/Web/CFileUrlInterceptor.h"
#include "Platform/Web/CTemplateSchemeHandler.h"
#include "Platform/Web/DesignBridgeScript.h"
#include "Platform/Web/WebEngineGerman.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <optional>
#include <utility>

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
    WebEngineGerman::vAskForGerman(*m_pclProfile);
    m_pclSchemeHandler = new CTemplateSchemeHandler(m_pclProfile);
    m_pclProfile->installUrlSchemeHandler(CTemplateSchemeHandler::s_pszScheme, m_pclSchemeHandler);
    m_pclProfile->setUrlRequestInterceptor(new CFileUrlInterceptor(m_pclProfile));
    auto pclPage = new QWebEnginePage(m_pclProfile, this);
    // The template's scripts are part of what is edited, not run.
    pclPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    pclPage->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    setPage(pclPage);
    m_pclBridge = new CDesignBridge(this);
    connect(m_pclBridge, &CDesignBridge::vPageReady, this, &CDesignHost::vOnPageReady);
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
    clScripts.insert(clScript(QStringLiteral("parsefirst"), DesignBridgeScript::clStrParseFirstSource(),
                              QWebEngineScript::DocumentCreation));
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
    m_fCrLf = CPageEncoding::fUsesCrLf(baBytes);
    m_clStrLstBlocks.clear();
    m_clStrRead = clStrProtect(CTemplateBytes::clStrDecode(baBytes, m_eEncoding));
    return fLoadText(clStrPath, m_clStrRead);
}

bool CDesignHost::fLoadFragment(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray baBytes = clFile.readAll();
    m_eEncoding = CTemplateBytes::En_Encoding::Utf8;
    m_fCrLf = CPageEncoding::fUsesCrLf(baBytes);
    m_clStrLstBlocks.clear();
    m_clStrRead = clStrProtect(QString::fromUtf8(baBytes));
    return fLoadText(clStrPath, QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>%1</body></html>").arg(m_clStrRead));
}

bool CDesignHost::fLoadText(const QString& clStrPath, const QString& clStrText)
{
    m_pclSchemeHandler->vSetTemplateText(clStrPath, clStrText);
    m_pclBridge->vReset();
    m_iSentSerial = 0;
    m_fPageReady = false;
    m_clStrLstWaitingScripts.clear();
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
    return clHtml.typeId() == QMetaType::QString ? clStrAsSaved(clHtml.toString()) : QString();
}

bool CDesignHost::fSaveFile(const QString& clStrPath)
{
    const QString clStrText = clStrTextToSave(QStringLiteral("document"));
    if (clStrText.isNull())
        return false;
    const QString clStrHtml = CTemplateBytes::clStrRestoreBlocks(clStrText, m_clStrLstBlocks);
    const CTemplateBytes::En_Encoding eEncoding = CTemplateBytes::eForSaving(clStrHtml, m_eEncoding);
    if (!fWriteFile(clStrPath, CTemplateBytes::baEncode(clStrHtml, eEncoding)))
        return false;
    m_eEncoding = eEncoding;
    m_clStrRead = clStrText;
    return true;
}

bool CDesignHost::fSaveFragment(const QString& clStrPath)
{
    const QString clStrText = clStrTextToSave(QStringLiteral("body"));
    if (clStrText.isNull())
        return false;
    if (!fWriteFile(clStrPath, CTemplateBytes::clStrRestoreBlocks(clStrText, m_clStrLstBlocks).toUtf8()))
        return false;
    m_clStrRead = clStrText;
    return true;
}

QString CDesignHost::clStrTextToSave(const QString& clStrPart)
{
    const QVariantMap clTexts =
        clRunAndWait(QStringLiteral("window.borvaneDesign ? window.borvaneDesign.texts('%1') : null").arg(clStrPart)).toMap();
    const QVariant clNow = clTexts.value(QStringLiteral("now"));
    if (clNow.typeId() != QMetaType::QString)
        return QString();
    const QString clStrNow = CTemplateBytes::clStrWithLineEnds(clNow.toString(), m_fCrLf);
    // A change the page could not note before it was made leaves nothing to compare with.
    if (!m_fnSaveMerge || clTexts.value(QStringLiteral("lost")).toBool())
        return clStrNow;
    // Without a change since the load or the last save the page as shown is the page now.
    const QVariant clShown = clTexts.value(QStringLiteral("shown"));
    const QString clStrShown = clShown.typeId() == QMetaType::QString ? CTemplateBytes::clStrWithLineEnds(clShown.toString(), m_fCrLf) : clStrNow;
    const QString clStrMerged = m_fnSaveMerge(m_clStrRead, clStrShown, clStrNow);
    return clStrMerged.isNull() ? clStrNow : clStrMerged;
}

QString CDesignHost::clStrAsSaved(const QString& clStrFromEngine) const
{
    // The blocks go back last: they keep the line ends they had.
    return CTemplateBytes::clStrRestoreBlocks(CTemplateBytes::clStrWithLineEnds(clStrFromEngine, m_fCrLf), m_clStrLstBlocks);
}

bool CDesignHost::fWriteFile(const QString& clStrPath, const QByteArray& baBytes)
{
    if (CAtomicFile::iWriteFile(clStrPath, baBytes) != 0)
        return false;
    page()->runJavaScript(QStringLiteral("window.borvaneDesign.setUnmodified()"), s_uBridgeWorld);
    return true;
}

void CDesignHost::vExec(int iCommand, const QVariant& clArg, bool fPrompt)
{
    // The engine has no prompting form of its commands; the editor's own
    // dialogs ask where a prompt matters.
    Q_UNUSED(fPrompt);
    // The page's own script may not reach the clipboard (no permission, no
    // user's gesture); the engine's editing actions may. The bridge then only
    // takes the serial and tells the new state.
    static const struct {
        int iCommand;
        QWebEnginePage::WebAction eAction;
    } s_aclClipboard[] = {{30, QWebEnginePage::Copy}, {31, QWebEnginePage::Cut}, {50, QWebEnginePage::Paste}};
    for (const auto& clClipboard : s_aclClipboard) {
        if (clClipboard.iCommand == iCommand) {
            page()->triggerAction(clClipboard.eAction);
            iCommand = 0;
        }
    }
    const QByteArray baArg = clArg.isValid() ? QJsonDocument::fromVariant(QVariantList{clArg}).toJson(QJsonDocument::Compact)
                                             : QByteArrayLiteral("[null]");
    vRunCommandScript(QStringLiteral("window.borvaneDesign.exec(%1, %2[0], %3)")
                          .arg(QString::number(iCommand), QString::fromUtf8(baArg), QString::number(++m_iSentSerial)));
}

void CDesignHost::vRunCommandScript(const QString& clStrScript)
{
    if (m_fPageReady)
        page()->runJavaScript(clStrScript, s_uBridgeWorld);
    else
        m_clStrLstWaitingScripts.append(clStrScript);
}

void CDesignHost::vOnPageReady()
{
    m_fPageReady = true;
    for (const QString& clStrScript : std::exchange(m_clStrLstWaitingScripts, {}))
        page()->runJavaScript(clStrScript, s_uBridgeWorld);
}

namespace {

QString clStrJson(const QVariant& clValue)
{
    // An array around the value, so that a plain text or number is valid JSON.
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{clValue}).toJson(QJsonDocument::Compact)) + QStringLiteral("[0]");
}

QString clStrElementName(CDesignHost::En_Element eElement)
{
    switch (eElement) {
    case CDesignHost::En_Element::Body:
        return QStringLiteral("body");
    case CDesignHost::En_Element::RangeParent:
        return QStringLiteral("parent");
    case CDesignHost::En_Element::Selected:
        break;
    }
    return QStringLiteral("selected");
}

// The source editor's two parts: the range parent's inside, the selected element whole.
QString clStrHtmlPart(CDesignHost::En_Element eElement)
{
    return eElement == CDesignHost::En_Element::RangeParent ? QStringLiteral("inner") : QStringLiteral("outer");
}

} // namespace

void CDesignHost::vChange(const QString& clStrKind, const QVariant& clA, const QVariant& clB)
{
    vRunCommandScript(QStringLiteral("window.borvaneDesign.change(%1, %2, %3, %4)")
                          .arg(clStrJson(clStrKind), clStrJson(clA), clStrJson(clB), QString::number(++m_iSentSerial)));
}

int CDesignHost::iSelectedClass() const
{
    return m_pclBridge->iSelectedClass();
}

int CDesignHost::iRangeParentClass() const
{
    return m_pclBridge->iParentClass();
}

bool CDesignHost::fHasSelectedElement() const
{
    return m_pclBridge->fHasSelected();
}

bool CDesignHost::fHasRangeParent() const
{
    return m_pclBridge->fHasParent();
}

QVariantMap CDesignHost::clMapAttributes(En_Element eElement, const QStringList& clStrLstNames)
{
    const QVariant clValues = clRunAndWait(QStringLiteral("window.borvaneDesign ? window.borvaneDesign.attributes(%1, %2) : null")
                                               .arg(clStrJson(clStrElementName(eElement)), clStrJson(clStrLstNames)));
    QVariantMap clMap = clValues.toMap();
    for (const QString& clStrName : clStrLstNames)
        clMap[clStrName] = CTemplateBytes::clStrRestoreBlocks(clMap.value(clStrName).toString(), m_clStrLstBlocks);
    return clMap;
}

void CDesignHost::vSetAttributes(En_Element eElement, const QVariantMap& clMapValues)
{
    QVariantMap clMapProtected;
    for (auto it = clMapValues.cbegin(); it != clMapValues.cend(); ++it)
        clMapProtected.insert(it.key(), clStrProtect(it.value().toString()));
    vChange(QStringLiteral("attributes"), clStrElementName(eElement), clMapProtected);
}

QString CDesignHost::clStrElementHtml(En_Element eElement)
{
    const QVariant clHtml = clRunAndWait(QStringLiteral("window.borvaneDesign ? window.borvaneDesign.elementHtml(%1) : null")
                                             .arg(clStrJson(clStrHtmlPart(eElement))));
    return clHtml.typeId() == QMetaType::QString ? CTemplateBytes::clStrRestoreBlocks(clHtml.toString(), m_clStrLstBlocks) : QString();
}

void CDesignHost::vSetElementHtml(En_Element eElement, const QString& clStrHtml)
{
    vChange(QStringLiteral("element"), clStrHtmlPart(eElement), clStrProtect(clStrHtml));
}

void CDesignHost::vPasteHtml(const QString& clStrHtml)
{
    vChange(QStringLiteral("paste"), clStrProtect(clStrHtml), QVariant());
}

void CDesignHost::vInsertLink(const QString& clStrAddress)
{
    vExec(40, clStrProtect(clStrAddress));
}

void CDesignHost::vFind(const QString& clStrText)
{
    page()->findText(clStrText);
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

/*
 * Joins a document, which holds the text, to a view created later inside a host's dialog. Text,
 * load, save and modified calls go to the document and so work before the view exists. Options are
 * kept in members, and SubClassViewPosStatic hands them to the new view; many setters also pass
 * them to an existing one. The keyword path and caret reporting reach the view only at creation,
 * so they must be set before it, whereas ReadSettings, the parameter marker and the colouring
 * switch do nothing until the view exists.
 */
#include "Syntaxpane/CSyntaxpane.h"

#include "Syntaxpane/CHtmlCodeDoc.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CSyntaxpaneProfile.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>

CSyntaxpane::CSyntaxpane() : m_pclDoc(std::make_unique<CHtmlCodeDoc>())
{
    m_pclDoc->OnNewDocument();
}

// Members are destroyed after this body, so the view goes before m_pclDoc. If the host's window
// has already deleted the view, the destroyed handler has set the pointer to null and the delete
// does nothing.
CSyntaxpane::~CSyntaxpane()
{
    // The view lives in the host's window; it must not outlive the document.
    delete m_pclView;
}

void CSyntaxpane::SetIniPath(const QString& clStrPath)
{
    CSyntaxpaneProfile::vSetPath(clStrPath);
}

void CSyntaxpane::SetKeywordPath(const QString& clStrPath)
{
    m_clStrKeywordPath = clStrPath;
}

void CSyntaxpane::ReadSettings()
{
    if (m_pclView)
        m_pclView->vReadSettings();
}

void CSyntaxpane::SetExportName(const QString& clStrName)
{
    m_clStrExportName = clStrName;
    if (m_pclView)
        m_pclView->m_clStrExportName = clStrName;
}

void CSyntaxpane::SetReportTextPos(bool fReport)
{
    m_fReportTextPos = fReport;
}

void CSyntaxpane::SetEditActionLabelFunction(PFNEDITACTIONLABEL pfnFunction, void* pvContext)
{
    m_pfnEditActionLabel = pfnFunction;
    m_pvCallbackContext = pvContext;
    if (m_pclView) {
        m_pclView->m_pfnEditActionLabel = pfnFunction;
        m_pclView->m_pvActionLabelContext = pvContext;
    }
}

void CSyntaxpane::SetKTS(bool fOn)
{
    m_fKts = fOn;
    if (m_pclView)
        m_pclView->vSetKts(fOn);
}

void CSyntaxpane::SetAlwaysScript(bool fOn)
{
    m_fAlwaysScript = fOn;
    if (m_pclView)
        m_pclView->vSetAlwaysScript(fOn);
}

void CSyntaxpane::SetNoWriteDisable(bool fOn)
{
    m_fNoWriteDisable = fOn;
    if (m_pclView)
        m_pclView->m_fNoWriteDisable = fOn;
}

void CSyntaxpane::vEnableContextmenu(bool fOn)
{
    m_fContextMenu = fOn;
    if (m_pclView)
        m_pclView->m_fContextMenu = fOn;
}

void CSyntaxpane::vSetExtProgHandler(CExtProgHandler* pclHandler)
{
    m_pclExtProgHandler = pclHandler;
    if (m_pclView)
        m_pclView->m_pclExtProgHandler = pclHandler;
}

void CSyntaxpane::SetParameterMarker(const QString& clStrMarker)
{
    if (m_pclView)
        m_pclView->vSetParameterMarker(clStrMarker);
}

void CSyntaxpane::SetSyntaxColoring(bool fOn)
{
    if (m_pclView)
        m_pclView->vSetSyntaxColoring(fOn);
}

// Finds the placeholder by objectName among the parent's descendants. m_fCreated is not reset when
// the view is destroyed, so one facade creates a view only once.
bool CSyntaxpane::SubClassViewPosStatic(const QString& clStrControlId, QWidget* pclParent)
{
    QWidget* pclPlaceholder = pclParent ? pclParent->findChild<QWidget*>(clStrControlId) : nullptr;
    if (m_fCreated || !pclPlaceholder)
        return false;
    // The editor fills the placeholder, which keeps its size and place.
    delete pclPlaceholder->layout();
    // A QWidget accepts a new layout only while it has none, hence the delete before this.
    auto* pclLayout = new QVBoxLayout(pclPlaceholder);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    m_pclView = new CHtmlCodeView(*m_pclDoc, pclPlaceholder);
    pclLayout->addWidget(m_pclView);
    // The placeholder owns the view and may delete it before the facade goes; calls that test
    // m_pclView then skip it.
    connect(m_pclView, &QObject::destroyed, this, [this] { m_pclView = nullptr; });
    m_pclView->m_clStrKeywordPath = m_clStrKeywordPath;
    m_pclView->m_clStrExportName = m_clStrExportName;
    m_pclView->m_fReportCaret = m_fReportTextPos;
    m_pclView->m_pfnEditActionLabel = m_pfnEditActionLabel;
    m_pclView->m_pvActionLabelContext = m_pvCallbackContext;
    m_pclView->m_fContextMenu = m_fContextMenu;
    m_pclView->m_fNoWriteDisable = m_fNoWriteDisable;
    m_pclView->m_pclExtProgHandler = m_pclExtProgHandler;
    m_pclView->vSetAlwaysScript(m_fAlwaysScript);
    m_pclView->vSetKts(m_fKts);
    m_pclView->vSetWriteProtected(m_fReadOnly);
    // Connected before OnInitialUpdate, so that caret reports from there on reach the host.
    connect(m_pclView, &CHtmlCodeView::vCaretReported, this, &CSyntaxpane::vCaretPosition);
    m_pclView->OnInitialUpdate();
    m_pclView->setFocus();
    // Colouring starts switched on; a SetSyntaxColoring call before creation is not remembered.
    m_pclView->vSetSyntaxColoring(true);
    m_fCreated = true;
    return true;
}

void CSyntaxpane::SetText(const QString& clStrText)
{
    m_pclDoc->vSetText(clStrText);
}

void CSyntaxpane::GetText(QString& clStrText)
{
    clStrText = m_pclDoc->clStrGetText();
    // The host now has the text, so IsModified tells of changes made after this call.
    m_pclDoc->SetModified(false);
}

bool CSyntaxpane::fLoadHtml(const QString& clStrPath)
{
    // A missing file or a directory gives false without a message; a CException from the load is
    // reported first.
    if (!QFileInfo(clStrPath).isFile())
        return false;
    try {
        m_pclDoc->OnOpenDocument(clStrPath);
    } catch (const CException& e) {
        CInteraction::instance().iReportException(e, MB_OK | MB_ICONHAND, CInteraction::ReportTitle::Kestrum);
        return false;
    }
    return true;
}

bool CSyntaxpane::SaveHtml(const QString& clStrPath)
{
    return m_pclDoc->OnSaveDocument(clStrPath);
}

void CSyntaxpane::SetReadOnly(bool fReadOnly)
{
    m_fReadOnly = fReadOnly;
    if (m_pclView)
        m_pclView->vSetWriteProtected(fReadOnly);
}

bool CSyntaxpane::IsModified() const
{
    return m_pclDoc->IsModified();
}

void CSyntaxpane::vSetModified(bool fModified)
{
    m_pclDoc->SetModified(fModified);
}

QString CSyntaxpane::cStrGetTextForHelpContext() const
{
    return m_pclView ? m_pclView->cStrGetTextForHelpContext() : QString();
}

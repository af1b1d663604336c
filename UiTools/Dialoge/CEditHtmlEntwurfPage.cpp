#include "UiTools/Dialoge/CEditHtmlEntwurfPage.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/FragmentResourceLinks.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CFileAccessException.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace {

constexpr long s_lWorkTemplateGroup = 1;

// The project's folders; the installation's without a path handler.
CKestrumPathHandler clEntwurfPagePaths(const CApplikationInterface* pclAppInterface)
{
    return pclAppInterface->m_pclPathHandler ? *pclAppInterface->m_pclPathHandler : CKestrumPathHandler();
}

// A new empty file "$TE…" in the folder that no other file has; its path.
QString clStrCreateWorkFile(const QString& clStrFolder)
{
    QTemporaryFile clFile(QDir(clStrFolder).filePath(QStringLiteral("$TEXXXXXX.tmp")));
    clFile.setAutoRemove(false);
    if (!clFile.open())
        throw CFileAccessException(QDir(clStrFolder).filePath(QStringLiteral("$TE")), nullptr);
    return clFile.fileName();
}

} // namespace

CEditHtmlEntwurfPage::CEditHtmlEntwurfPage(CApplikationInterface* pclAppInterface, CDaoDatabase* pclDatabase, QWidget* pclParent)
    : QWidget(pclParent), m_pclAppInterface(pclAppInterface), m_pclDatabase(pclDatabase)
{
    setObjectName(QStringLiteral("234"));
    m_pclPlaceholder = new QWidget(this);
    m_pclPlaceholder->setObjectName(QStringLiteral("1297"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    pclLayout->addWidget(m_pclPlaceholder);

    m_strWorkFile = clStrCreateWorkFile(clEntwurfPagePaths(pclAppInterface).cStrGetTemplateDirectory());
    try {
        CDBTemplate clTemplate(pclDatabase);
        clTemplate.vInit(pclDatabase, pclAppInterface);
        clTemplate.vOpen();
        clTemplate.AddNew();
        const QString clStrName = CPathTools::cStrGetFileName(m_strWorkFile);
        clTemplate.SetFieldValue(QStringLiteral("Name"), COleVariant(clStrName));
        clTemplate.SetFieldValue(QStringLiteral("Source"), COleVariant(clStrName));
        clTemplate.SetFieldValue(QStringLiteral("TemplateGroupId"), COleVariant(s_lWorkTemplateGroup));
        clTemplate.Update();
        clTemplate.SetBookmark(clTemplate.GetLastModifiedBookmark());
        m_lTempTemplateId = clTemplate.GetID();
        m_clPopupManager.vInit(pclAppInterface, QStringLiteral("Pagepane"), m_pclPlaceholder, m_pclPlaceholder);
    } catch (...) {
        QFile::remove(m_strWorkFile);
        throw;
    }
    // The visual editor in the placeholder keeps its own colours.
    vSubclassWindow(this, {1297});
}

CEditHtmlEntwurfPage::~CEditHtmlEntwurfPage()
{
    // The editor goes before the row and the file it shows.
    for (QWidget* pclChild : m_pclPlaceholder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete pclChild;
    try {
        if (m_lTempTemplateId != 0) {
            CDBTemplate clTemplate(m_pclDatabase);
            clTemplate.vInit(m_pclDatabase, m_pclAppInterface);
            clTemplate.vOpen();
            clTemplate.vDelete(m_lTempTemplateId);
        }
    } catch (const CException& e) {
        CInteraction::instance().iReportException(e, MB_OK, CInteraction::ReportTitle::Kestrum);
    }
    QFile::remove(m_strWorkFile);
}

void CEditHtmlEntwurfPage::vEnter(const QString& clStrText)
{
    // The editor shows the work file in the template folder: a picture the
    // text names by its file alone, as the page beside it will, is shown
    // from the resource folder.
    m_clStrEntered = clStrText;
    m_baShown = baLinkFragmentResources(clStrText.toUtf8(), m_pclDatabase, clEntwurfPagePaths(m_pclAppInterface));
    try {
        CAtomicFile::vWriteFile(m_strWorkFile, m_baShown);
    } catch (const CFileException& e) {
        throw CFileAccessException(m_strWorkFile, e.pclClone());
    }
    m_clPopupManager.fShow(DBD_Template, m_lTempTemplateId, true);
    m_clPopupManager.vAlignToPlaceholder();
}

bool CEditHtmlEntwurfPage::fLeave(QString& clStrText)
{
    if (!m_clPopupManager.fQueryState(0) && !m_clPopupManager.fQueryState(1))
        return false;
    m_clPopupManager.vFlush();
    m_clPopupManager.fHideIfHideable();
    QFile clFile(m_strWorkFile);
    if (!clFile.open(QIODevice::ReadOnly))
        throw CFileAccessException(m_strWorkFile, nullptr);
    QByteArray baText = clFile.readAll();
    const qsizetype iZero = baText.indexOf('\0');
    if (iZero >= 0)
        baText.truncate(iZero);
    // The editor left the text as it was shown: it goes back as it was written.
    if (baText == m_baShown) {
        clStrText = m_clStrEntered;
        return true;
    }
    // Should the look-up of its links fail, the sheet keeps the text as the editor left it.
    clStrText = QString::fromUtf8(baText);
    clStrText = QString::fromUtf8(baLinkFragmentResources(baText, m_pclDatabase, clEntwurfPagePaths(m_pclAppInterface)));
    return true;
}

void CEditHtmlEntwurfPage::resizeEvent(QResizeEvent* pclEvent)
{
    QWidget::resizeEvent(pclEvent);
    for (QWidget* pclChild : m_pclPlaceholder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        pclChild->setGeometry(m_pclPlaceholder->rect());
}

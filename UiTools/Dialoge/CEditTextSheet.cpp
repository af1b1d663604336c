#include "UiTools/Dialoge/CEditTextSheet.h"

#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/CException.h"
#include "UiTools/Dialoge/CEditHtmlEntwurfPage.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "Syntaxpane/CViewPosStatic.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The kinds of page in the remembered position.
enum { EditTextKindPlain = 0, EditTextKindSource = 1, EditTextKindDesign = 2 };

constexpr const char* s_pszEditTextDefaultPosition = "40,58,737,492,0";

} // namespace

CEditTextSheet::CEditTextSheet(const QString& clStrText, int iStartPage, unsigned uiPageFlags,
                               const CKestrumPathHandler* pclPathHandler, QWidget* pclParent,
                               CDaoDatabase* pclDatabase, CApplikationInterface* pclAppInterface)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclAppInterface(pclAppInterface), m_clStrText(clStrText)
{
    setObjectName(QStringLiteral("EditTextSheet"));
    setWindowTitle(QStringLiteral("Text editieren"));
    m_pclTabs = new QTabWidget(this);
    m_pclTabs->setObjectName(QStringLiteral("12320"));

    if (uiPageFlags & PagePlain) {
        auto* pclPage = new QWidget;
        pclPage->setObjectName(QStringLiteral("222"));
        m_pclPlain = new QPlainTextEdit(pclPage);
        m_pclPlain->setObjectName(QStringLiteral("1067"));
        (new QVBoxLayout(pclPage))->addWidget(m_pclPlain);
        m_pclTabs->addTab(pclPage, QStringLiteral("als Fliesstext"));
    }
    if (uiPageFlags & PageSource) {
        m_pclSourcePage = new QWidget;
        m_pclSourcePage->setObjectName(QStringLiteral("232"));
        auto* pclPlace = new CViewPosStatic(m_pclSourcePage);
        pclPlace->setObjectName(QStringLiteral("1297"));
        (new QVBoxLayout(m_pclSourcePage))->addWidget(pclPlace);
        m_pclTabs->addTab(m_pclSourcePage, QStringLiteral("als Quelltext"));
        const QString clStrFolder = pclPathHandler ? pclPathHandler->cStrGetDatabaseDirectory()
                                                   : CKestrumPathHandler().cStrGetDatabaseDirectory();
        m_pclSource = std::make_unique<CSyntaxpane>();
        m_pclSource->SetKeywordPath(QDir(clStrFolder).filePath(QStringLiteral("Keywords.txt")));
        m_pclSource->SetIniPath(QDir(clStrFolder).filePath(QStringLiteral("Syntaxpane.ini")));
        m_pclSource->SubClassViewPosStatic(QStringLiteral("1297"), m_pclSourcePage);
        m_pclSource->SetSyntaxColoring(true);
        m_pclSource->SetEditActionLabelFunction(nullptr, nullptr);
        m_pclSource->vEnableContextmenu(true);
    }
    if ((uiPageFlags & PageDesign) && pclDatabase && pclAppInterface) {
        m_pclDesignTab = new QWidget;
        m_pclDesignTab->setObjectName(QStringLiteral("234Tab"));
        auto* pclDesignLayout = new QVBoxLayout(m_pclDesignTab);
        pclDesignLayout->setContentsMargins(0, 0, 0, 0);
        m_pclTabs->addTab(m_pclDesignTab, QStringLiteral("als Entwurf"));
    }

    auto* pclOk = new QPushButton(QStringLiteral("&Ok"), this);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);
    connect(pclOk, &QPushButton::clicked, this, &CEditTextSheet::accept);
    connect(pclCancel, &QPushButton::clicked, this, &CEditTextSheet::reject);
    // OK and Cancel side by side at the lower right, Cancel last.
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclOk);
    pclButtons->addWidget(pclCancel);

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclTabs, 1);
    pclLayout->addLayout(pclButtons);
    resize(737, 492);

    // The start page when the sheet has it, else the first.
    int iStart = 0;
    for (int i = 0; i < m_pclTabs->count(); ++i)
        if ((iStartPage == PagePlain && iPageKind(i) == EditTextKindPlain)
            || (iStartPage == PageSource && iPageKind(i) == EditTextKindSource)
            || (iStartPage == PageDesign && iPageKind(i) == EditTextKindDesign))
            iStart = i;
    m_pclTabs->setCurrentIndex(iStart);
    vEnterPage(m_pclTabs->currentIndex());
    connect(m_pclTabs, &QTabWidget::currentChanged, this, [this](int iIndex) {
        if (iIndex == m_iShownIndex)
            return;
        if (!fLeavePage(m_iShownIndex)) {
            // The visual editor keeps the sheet on its page.
            const QSignalBlocker clBlock(m_pclTabs);
            m_pclTabs->setCurrentIndex(m_iShownIndex);
            return;
        }
        vEnterPage(iIndex);
    });
    vSubclassWindow(this);
}

CEditTextSheet::~CEditTextSheet() = default;

int CEditTextSheet::iPageKind(int iIndex) const
{
    QWidget* pclPage = m_pclTabs->widget(iIndex);
    if (!pclPage)
        return -1;
    if (pclPage == m_pclDesignTab)
        return EditTextKindDesign;
    return pclPage == m_pclSourcePage ? EditTextKindSource : EditTextKindPlain;
}

void CEditTextSheet::vEnterPage(int iIndex)
{
    m_iShownIndex = iIndex;
    if (iPageKind(iIndex) == EditTextKindSource) {
        m_pclSource->SetText(m_clStrText);
        m_pclSource->ReadSettings();
        m_pclSource->pclGetView()->setFocus();
    } else if (iPageKind(iIndex) == EditTextKindPlain) {
        m_clPlainLineEnds.vShow(*m_pclPlain, m_clStrText);
        m_pclPlain->setFocus();
    } else if (iPageKind(iIndex) == EditTextKindDesign) {
        try {
            // The work file and its row exist only once the page was shown.
            if (!m_pclDesign) {
                m_pclDesign = std::make_unique<CEditHtmlEntwurfPage>(m_pclAppInterface, m_pclDatabase, m_pclDesignTab);
                m_pclDesignTab->layout()->addWidget(m_pclDesign.get());
            }
            m_pclDesign->vEnter(m_clStrText);
        } catch (const CException& e) {
            CInteraction::instance().iReportException(e, MB_OK, CInteraction::ReportTitle::Kestrum);
        }
    }
}

bool CEditTextSheet::fLeavePage(int iIndex)
{
    if (iPageKind(iIndex) == EditTextKindSource) {
        m_pclSource->GetText(m_clStrText);
    } else if (iPageKind(iIndex) == EditTextKindPlain) {
        m_clStrText = m_clPlainLineEnds.clStrRead(*m_pclPlain);
    } else if (iPageKind(iIndex) == EditTextKindDesign && m_pclDesign) {
        try {
            return m_pclDesign->fLeave(m_clStrText);
        } catch (const CException& e) {
            // The text stays what the page was given.
            CInteraction::instance().iReportException(e, MB_OK, CInteraction::ReportTitle::Kestrum);
        }
    }
    return true;
}

int CEditTextSheet::DoModal()
{
    return exec();
}

QString CEditTextSheet::cStrGetText() const
{
    return m_fOk ? m_clStrText : QString();
}

void CEditTextSheet::vRestorePosition(const QString& clStrPosition, const QSize& clMaximized)
{
    QStringList clStrAryParts = clStrPosition.split(u',');
    if (clStrAryParts.size() != 5)
        clStrAryParts = QString::fromLatin1(s_pszEditTextDefaultPosition).split(u',');
    int aiValues[5] = {};
    for (int i = 0; i < 5; ++i)
        aiValues[i] = clStrAryParts[i].trimmed().toInt();
    const auto [iLeft, iTop, iWidth, iHeight, iKind] = aiValues;
    if (0 < iLeft && iLeft < clMaximized.width() && iWidth > 0 && iLeft + iWidth < clMaximized.width() && 0 < iTop
        && iTop < clMaximized.height() && iHeight > 0 && iTop + iHeight < clMaximized.height())
        setGeometry(iLeft, iTop, iWidth, iHeight);
    for (int i = 0; i < m_pclTabs->count(); ++i)
        if (iPageKind(i) == iKind)
            m_pclTabs->setCurrentIndex(i);
}

QString CEditTextSheet::cStrGetPosition() const
{
    const QRect clRect = geometry();
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(QString::number(clRect.left()), QString::number(clRect.top()), QString::number(clRect.width()),
             QString::number(clRect.height()), QString::number(qMax(0, iPageKind(m_iShownIndex))));
}

void CEditTextSheet::accept()
{
    if (!fLeavePage(m_iShownIndex))
        return;
    m_fOk = true;
    done(IDOK);
}

void CEditTextSheet::reject()
{
    m_fOk = false;
    done(IDCANCEL);
}

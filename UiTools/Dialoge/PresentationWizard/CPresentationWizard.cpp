/*
 * Runs the wizard as a chain of pages of which one exists at a time. Next and Back both lead to
 * vChangePage, which asks the shown page to validate, destroys it and builds the following one
 * from the state kept in the wizard. The chosen kind decides between three and four steps, and
 * vUpdateStep derives the caption and the enabled buttons from it. On the summary, vFinish creates
 * the presentation through the run object, writes the protocol into that page and turns its own
 * button into the one that closes the dialog.
 */
#include "UiTools/Dialoge/PresentationWizard/CPresentationWizard.h"

#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/Dialoge/PresentationWizard/CWizardNamePage.h"
#include "UiTools/Dialoge/PresentationWizard/CWizardPage.h"
#include "UiTools/Dialoge/PresentationWizard/CWizardSummaryPage.h"
#include "UiTools/Dialoge/PresentationWizard/CWizardTemplatePage.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int s_iPictureWidth = 150;

// The picture beside a page: 195 while the presentation is described, 204 on the summary.
QPixmap clWizardPicture(int iPageId, QWidget* pclStyleSource, QSize clSize)
{
    const int iWidth = clSize.width();
    const int iHeight = clSize.height();
    QPixmap clPicture(clSize);
    QPainter clPainter(&clPicture);
    QLinearGradient clGradient(0, 0, 0, iHeight);
    clGradient.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    clGradient.setColorAt(1, QColor(0x9C, 0xC3, 0xE6));
    clPainter.fillRect(clPicture.rect(), clGradient);
    const QStyle::StandardPixmap eIcon =
        iPageId == CPresentationWizard::SummaryPage ? QStyle::SP_DialogApplyButton : QStyle::SP_FileDialogNewFolder;
    const int iIcon = 64;
    clPainter.drawPixmap((iWidth - iIcon) / 2, (iHeight - iIcon) / 2,
                         pclStyleSource->style()->standardIcon(eIcon).pixmap(iIcon, iIcon));
    return clPicture;
}

// The default branch serves the welcome page, which has no topic of its own here.
QString cStrHelpTopic(int iPageId)
{
    switch (iPageId) {
    case CPresentationWizard::NamePage:
        return QStringLiteral("hlp_extern/area_wizard/praesentation/prae_wizard_1.htm");
    case CPresentationWizard::TemplatePage:
        return QStringLiteral("hlp_extern/area_wizard/praesentation/prae_wizard_1b1.htm");
    case CPresentationWizard::SummaryPage:
        return QStringLiteral("hlp_extern/area_wizard/praesentation/prae_wizard_1a1.htm");
    default:
        return QStringLiteral("hlp_extern/area_wizard/index.htm");
    }
}

} // namespace

CPresentationWizard::CPresentationWizard(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                         QWidget* pclParent)
    : QDialog(pclParent), m_clStrTemplateFolder(CPresentationWizardRun::cStrGetTemplateFolder()),
      m_clRun(pclDatabase, pclApplicationInterface)
{
    setObjectName(QStringLiteral("PresentationWizard"));
    m_pclPicture = new QLabel(this);
    m_pclPicture->setObjectName(QStringLiteral("1262"));
    m_pclPicture->setFixedWidth(s_iPictureWidth);
    // The pixmap is drawn to the label's own height; ignoring the size hint keeps the last picture
    // from setting a minimum height for the window.
    m_pclPicture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_pclPicture->setFrameShape(QFrame::Panel);
    m_pclPicture->setFrameShadow(QFrame::Sunken);
    m_pclPageArea = new QWidget(this);
    m_pclPageArea->setObjectName(QStringLiteral("1217"));
    m_pclPageArea->setMinimumSize(380, 280);
    auto* pclPageLayout = new QVBoxLayout(m_pclPageArea);
    pclPageLayout->setContentsMargins(0, 0, 0, 0);

    m_pclBack = new QPushButton(QStringLiteral("< &Zurück"), this);
    m_pclBack->setObjectName(QStringLiteral("1092"));
    m_pclNext = new QPushButton(QStringLiteral("&Weiter >"), this);
    m_pclNext->setObjectName(QStringLiteral("1093"));
    m_pclFinish = new QPushButton(QStringLiteral("&Fertigstellen"), this);
    m_pclFinish->setObjectName(QStringLiteral("1"));
    m_pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_pclCancel->setObjectName(QStringLiteral("2"));
    m_pclHelp = new QPushButton(QStringLiteral("&Hilfe"), this);
    m_pclHelp->setObjectName(QStringLiteral("9"));
    // Buttons in a dialog are auto-default and take over Enter when focused; this is switched off
    // so that setDefault decides. m_pclBack keeps the behaviour.
    for (QPushButton* pclButton : {m_pclNext, m_pclFinish, m_pclCancel, m_pclHelp})
        pclButton->setAutoDefault(false);
    m_pclBack->setDefault(true);
    connect(m_pclBack, &QPushButton::clicked, this, [this] { vChangePage(false); });
    connect(m_pclNext, &QPushButton::clicked, this, [this] { vChangePage(true); });
    connect(m_pclFinish, &QPushButton::clicked, this, &CPresentationWizard::vFinish);
    connect(m_pclCancel, &QPushButton::clicked, this, &CPresentationWizard::reject);
    connect(m_pclHelp, &QPushButton::clicked, this, &CPresentationWizard::vShowHelp);
    auto* pclHelpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(pclHelpKey, &QShortcut::activated, this, &CPresentationWizard::vShowHelp);

    auto* pclSeparator = new QFrame(this);
    pclSeparator->setFrameShape(QFrame::HLine);
    pclSeparator->setFrameShadow(QFrame::Sunken);
    auto* pclTop = new QHBoxLayout;
    pclTop->addWidget(m_pclPicture);
    pclTop->addWidget(m_pclPageArea, 1);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(m_pclBack);
    pclButtons->addWidget(m_pclNext);
    pclButtons->addSpacing(8);
    pclButtons->addWidget(m_pclFinish);
    pclButtons->addWidget(m_pclCancel);
    pclButtons->addWidget(m_pclHelp);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclTop, 1);
    pclLayout->addWidget(pclSeparator);
    pclLayout->addLayout(pclButtons);

    m_clStrName = m_clRun.cStrProposeName();
    // The first vChangePage call has no page to leave and records nothing, so step 1 is entered
    // here. The call needs the buttons, picture and page area made above.
    m_aiPageAtStep = {WelcomePage};
    vChangePage(true);
    resize(600, 400);
    vSubclassWindow(this);
}

// Defined here, where CWizardPage is complete, because the unique_ptr must delete it. The page
// goes before the QWidget base deletes its children, so it is not deleted twice.
CPresentationWizard::~CPresentationWizard() = default;

int CPresentationWizard::DoModal()
{
    return exec();
}

// The page area is the Qt parent, but m_pclPage owns the page; deleting the page also takes it out
// of the parent and the layout.
std::unique_ptr<CWizardPage> CPresentationWizard::pclMakePage(int iPageId)
{
    switch (iPageId) {
    case NamePage:
        return std::make_unique<CWizardNamePage>(*this, m_pclPageArea);
    case TemplatePage:
        return std::make_unique<CWizardTemplatePage>(*this, m_pclPageArea);
    case SummaryPage:
        return std::make_unique<CWizardSummaryPage>(*this, m_pclPageArea);
    default:
        return std::make_unique<CWizardWelcomePage>(*this, m_pclPageArea);
    }
}

// Moves one step on or back; the first call just shows the welcome page at step 1. A page whose
// fValidate returns false stays, in either direction, with the step unchanged.
void CPresentationWizard::vChangePage(bool fForward)
{
    int iPageId = WelcomePage;
    if (m_pclPage) {
        if (!m_pclPage->fValidate(fForward))
            return;
        const int iShown = m_pclPage->iGetPageId();
        m_pclPage.reset();
        // The buttons set by vUpdateStep keep this in range: Back is disabled at step 1, Next at
        // the last step.
        m_iStep += fForward ? 1 : -1;
        if (fForward) {
            iPageId = iShown == WelcomePage                                ? NamePage
                      : iShown == NamePage && m_iKind == FromTemplate ? TemplatePage
                                                                      : SummaryPage;
            // Cuts off the rest of an earlier, longer path. After 206, 184, 185, 194 the user may
            // return to step 2 and choose the empty kind: Next makes m_iStep 3, the list shrinks
            // to three entries and the last becomes 194.
            m_aiPageAtStep.resize(m_iStep);
            m_aiPageAtStep[m_iStep - 1] = iPageId;
        } else {
            iPageId = m_aiPageAtStep.value(m_iStep - 1, WelcomePage);
        }
    }
    m_pclPage = pclMakePage(iPageId);
    vSubclassWindow(m_pclPage.get());
    m_pclPageArea->layout()->addWidget(m_pclPage.get());
    m_pclPage->show();
    // Must follow the making of the page, because the name page can change m_iKind in its
    // constructor and with it the step count.
    vUpdateStep();
    const bool fSummary = iPageId == SummaryPage;
    if (!fSummary) {
        QPushButton* pclDefault = fForward ? m_pclNext : m_pclBack;
        pclDefault->setDefault(true);
    }
    vDrawPicture();
}

void CPresentationWizard::vDrawPicture()
{
    const int iPageId = m_pclPage ? m_pclPage->iGetPageId() : WelcomePage;
    m_pclPicture->setPixmap(clWizardPicture(iPageId, this, m_pclPicture->contentsRect().size()));
}

void CPresentationWizard::resizeEvent(QResizeEvent* pclEvent)
{
    QDialog::resizeEvent(pclEvent);
    vDrawPicture();
}

// The name page calls this too when the kind changes: at step 2 the caption then goes from "2 von
// 4" to "2 von 3".
void CPresentationWizard::vUpdateStep()
{
    const int iCount = iGetStepCount();
    setWindowTitle(QStringLiteral("Präsentationsassistent - Schritt %1 von %2").arg(QString::number(m_iStep), QString::number(iCount)));
    m_pclBack->setEnabled(m_iStep > 1);
    m_pclNext->setEnabled(m_iStep < iCount);
    m_pclFinish->setEnabled(m_iStep == iCount);
    // Comes after m_pclFinish was enabled above, as a disabled button cannot take the focus.
    if (m_pclPage && m_pclPage->iGetPageId() == SummaryPage) {
        m_pclFinish->setDefault(true);
        m_pclFinish->setFocus();
    }
}

// Serves two clicks: the first creates the presentation, the second, on the renamed button, closes
// the dialog.
void CPresentationWizard::vFinish()
{
    if (m_fFinished) {
        done(IDOK);
        return;
    }
    if (!m_pclPage || !m_pclPage->fValidate(true))
        return;
    auto* pclSummary = dynamic_cast<CWizardSummaryPage*>(m_pclPage.get());
    if (!pclSummary)
        return;
    // m_fFinished is set only at the end; until then the disabled button keeps a second click from
    // starting another creation.
    m_pclFinish->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pclSummary->vSetCaption(QStringLiteral("Fortschritt der Präsentationserstellung"));
    const auto fnProtocol = [pclSummary](const QString& clStrText) { pclSummary->vAppend(clStrText); };
    const bool fFromTemplate = m_iKind == FromTemplate;
    m_lCreatedId = fFromTemplate
        ? m_clRun.lCreateFromTemplate(m_clStrName, m_clStrDescription,
                                      CPresentationWizardRun::cStrGetArchivePath(m_clStrTemplateFolder, m_clStrTemplate),
                                      fnProtocol)
        : m_clRun.lCreateEmpty(m_clStrName, m_clStrDescription, fnProtocol);
    m_clRun.vComplete(fFromTemplate, m_lCreatedId, fnProtocol, this);
    QApplication::restoreOverrideCursor();
    for (QPushButton* pclButton : {m_pclBack, m_pclNext, m_pclCancel, m_pclHelp})
        pclButton->setEnabled(false);
    m_pclFinish->setText(QStringLiteral("&Beenden"));
    m_pclFinish->setEnabled(true);
    m_pclFinish->setDefault(true);
    m_pclFinish->setFocus();
    // Set whatever id came back, so IDOK alone does not tell that a presentation exists;
    // lGetCreatedId does.
    m_fFinished = true;
}

// Escape and the window's close button end here too, so this can run after m_pclCancel was
// disabled.
void CPresentationWizard::reject()
{
    // Once made, the presentation stays; closing the window is then "Beenden".
    done(m_fFinished ? IDOK : IDCANCEL);
}

void CPresentationWizard::vShowHelp()
{
    const int iPageId = m_pclPage ? m_pclPage->iGetPageId() : WelcomePage;
    CDBHelpServices::OpenHTMLHelp(QStringLiteral("wizard.chm::/%1").arg(cStrHelpTopic(iPageId)), QString(), nullptr);
}

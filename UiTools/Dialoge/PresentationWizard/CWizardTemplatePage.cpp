/*
 * Lets the user pick a presentation template, adjust its description and preview its site in the
 * help window. The wizard object holds the chosen template name: each selection change writes it
 * there, reloads the description and has the wizard refresh its step. Text typed into the
 * description stays in the edit until fValidate copies it to the wizard. The preview check box is
 * the switch for the help window, and a timer clears it when that window is gone.
 */
#include "UiTools/Dialoge/PresentationWizard/CWizardTemplatePage.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/Dialoge/PresentationWizard/CPresentationWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Polling interval; after the help window is closed by hand the box can stay checked for about
// half a second.
constexpr int s_iPreviewWatchMs = 500;

// Descriptions keep CR LF line breaks; the edit shows plain line feeds.
QString cStrForEdit(QString clStrDescription)
{
    return clStrDescription.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

CWizardTemplatePage::CWizardTemplatePage(CPresentationWizard& clWizard, QWidget* pclParent)
    : CWizardPage(CPresentationWizard::TemplatePage, clWizard, pclParent)
{
    auto* pclListLabel = new QLabel(
        QStringLiteral("Wählen Sie eine &Vorlage, auf dessen Basis die neue Präsentation erstellt werden soll:"), this);
    pclListLabel->setWordWrap(true);
    m_pclTemplates = new QComboBox(this);
    m_pclTemplates->setObjectName(QStringLiteral("1204"));
    pclListLabel->setBuddy(m_pclTemplates);
    auto* pclDescriptionLabel = new QLabel(QStringLiteral("Vorlagen&beschreibung (optional änderbar):"), this);
    m_pclDescription = new QPlainTextEdit(this);
    m_pclDescription->setObjectName(QStringLiteral("1018"));
    m_pclDescription->setTabChangesFocus(true);
    pclDescriptionLabel->setBuddy(m_pclDescription);
    m_pclPreview = new QCheckBox(QStringLiteral("Vorschaufenster mit &Demodaten"), this);
    m_pclPreview->setObjectName(QStringLiteral("1042"));

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    pclLayout->addWidget(pclListLabel);
    pclLayout->addWidget(m_pclTemplates);
    pclLayout->addWidget(pclDescriptionLabel);
    pclLayout->addWidget(m_pclDescription, 1);
    pclLayout->addWidget(m_pclPreview);

    m_pclTemplates->addItems(CPresentationWizardRun::clStrAryGetTemplateNames(clWizard.m_clStrTemplateFolder));
    if (m_pclTemplates->count() > 0) {
        // A template the wizard already knows keeps the wizard's description, which may hold the
        // user's changes, while an unknown one falls back to the first entry and reads its
        // description anew. An empty list selects nothing, and fValidate then blocks the way
        // forward.
        const int iKnown = m_pclTemplates->findText(clWizard.m_clStrTemplate, Qt::MatchExactly);
        if (iKnown < 0) {
            m_pclTemplates->setCurrentIndex(0);
            vSelectionChanged();
        } else {
            m_pclTemplates->setCurrentIndex(iKnown);
            m_pclDescription->setPlainText(cStrForEdit(clWizard.m_clStrDescription));
            m_pclPreview->setEnabled(!CPresentationWizardRun::cStrGetPreviewPage(clWizard.m_clStrTemplateFolder,
                                                                                clWizard.m_clStrTemplate)
                                          .isEmpty());
        }
    }
    m_pclPreview->setChecked(false);
    // Connected after the initial selection, because setCurrentIndex would otherwise run
    // vSelectionChanged and replace the wizard's description in the edit with the template's
    // stored one.
    connect(m_pclTemplates, &QComboBox::currentIndexChanged, this, &CWizardTemplatePage::vSelectionChanged);
    connect(m_pclPreview, &QCheckBox::toggled, this, &CWizardTemplatePage::vShowOrHidePreview);
    connect(&m_clWatch, &QTimer::timeout, this, [this] {
        if (m_pclPreview->isChecked() && !CDBHelpServices::bActiveHTMLHelp())
            m_pclPreview->setChecked(false);
    });
    m_clWatch.start(s_iPreviewWatchMs);
}

CWizardTemplatePage::~CWizardTemplatePage()
{
    m_clWatch.stop();
    CDBHelpServices::CloseHTMLHelp(true);
}

void CWizardTemplatePage::vSelectionChanged()
{
    m_clWizard.m_clStrTemplate = m_pclTemplates->currentText();
    m_pclDescription->setPlainText(cStrForEdit(
        CPresentationWizardRun::cStrReadDescription(m_clWizard.m_clStrTemplateFolder, m_clWizard.m_clStrTemplate)));
    m_pclPreview->setEnabled(
        !CPresentationWizardRun::cStrGetPreviewPage(m_clWizard.m_clStrTemplateFolder, m_clWizard.m_clStrTemplate).isEmpty());
    // Unchecking emits toggled and so closes the preview. A box that stays checked makes the call
    // below open the help window again with the new template's page.
    if (!m_pclPreview->isEnabled())
        m_pclPreview->setChecked(false);
    vShowOrHidePreview();
    m_clWizard.vUpdateStep();
}

QString CWizardTemplatePage::cStrPreviewUrl() const
{
    // The name is mapped in place, so this works on a copy and the wizard keeps the real template
    // name. Without an application interface the address carries no port.
    QString clStrSite = m_clWizard.m_clStrTemplate;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrSite);
    CApplikationInterface* pclInterface = m_clWizard.clGetRun().pclGetApplicationInterface();
    const QString clStrPort = pclInterface ? pclInterface->cStrGetPortSuffix('H') : QString();
    return QStringLiteral("http://localhost%1/Praesentationsvorlagen/%2/default.htm").arg(clStrPort, clStrSite);
}

void CWizardTemplatePage::vShowOrHidePreview()
{
    if (m_pclPreview->isChecked()) {
        const QString clStrCaption = QStringLiteral("Präsentationsvorschau \"%1\"").arg(m_clWizard.m_clStrTemplate);
        CDBHelpServices::OpenHTMLHelp(cStrPreviewUrl(), clStrCaption, nullptr);
    } else {
        CDBHelpServices::CloseHTMLHelp(true);
    }
}

bool CWizardTemplatePage::fValidate(bool fForward)
{
    // Only the way forward needs a selection; going back with an empty list is allowed.
    if (fForward && m_pclTemplates->currentIndex() < 0) {
        CInteraction::instance().iMessageBox(QStringLiteral("Wählen Sie zuerst eine Präsentationsvorlage aus"),
                                             MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Fehlende Daten"));
        return false;
    }
    // Reverses cStrForEdit: "a\nb" in the edit is stored as "a\r\nb".
    m_clWizard.m_clStrDescription = m_pclDescription->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    m_clWizard.m_clStrTemplate = m_pclTemplates->currentText();
    return true;
}

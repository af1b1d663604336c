/*
 * Asks for the name and the kind of the new presentation and keeps both in the wizard. The kind is
 * written as soon as a radio button changes, because the wizard's step count depends on it; the
 * name is written when the page is left. When the page is built again it shows what the wizard
 * holds.
 */
#include "UiTools/Dialoge/PresentationWizard/CWizardNamePage.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/PresentationWizard/CPresentationWizard.h"

#include <QDateTime>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

CWizardNamePage::CWizardNamePage(CPresentationWizard& clWizard, QWidget* pclParent)
    : CWizardPage(CPresentationWizard::NamePage, clWizard, pclParent)
{
    auto* pclNameLabel = new QLabel(QStringLiteral("Wählen Sie einen eindeutigen Namen für die neue &Präsentation:"), this);
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1017"));
    m_pclName->setText(clWizard.m_clStrName);
    pclNameLabel->setBuddy(m_pclName);
    auto* pclKindLabel = new QLabel(QStringLiteral("Wie soll die neue Präsentation erstellt werden?"), this);
    // A multi-line choice: the radio button's title, its explanation wrapped below it.
    auto* pclKinds = new QVBoxLayout;
    // Both radio buttons get the page as parent, which makes them exclusive without a button
    // group. The indent puts the explanation under the title: an indicator 16 wide gives 16 + 6 =
    // 22.
    const auto pclAddKind = [this, pclKinds](const QString& clStrTitle, const QString& clStrExplanation, const char* pszId) {
        auto* pclRadio = new QRadioButton(clStrTitle, this);
        pclRadio->setObjectName(QString::fromLatin1(pszId));
        auto* pclExplanation = new QLabel(clStrExplanation, this);
        pclExplanation->setWordWrap(true);
        pclExplanation->setIndent(pclRadio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 6);
        pclKinds->addWidget(pclRadio);
        pclKinds->addWidget(pclExplanation);
        pclKinds->addSpacing(6);
        return std::pair{pclRadio, pclExplanation};
    };
    m_pclEmpty = pclAddKind(
        QStringLiteral("&als leere Präsentation"),
        QStringLiteral("Wählen Sie diese Option, wenn Sie eine von Grund auf neue Präsentation erstellen wollen."), "1201").first;
    const auto [pclFromTemplate, pclFromTemplateText] = pclAddKind(
        QStringLiteral("auf &Basis einer Präsentationsvorlage"),
        QStringLiteral("Wählen Sie diese Option, wenn Sie auf Basis vorgefertigter Vorlagen eine Präsentation erzeugen "
                       "wollen. Datensichtbasierte Präsentationen können später mit eigenen Daten verknüpft werden."),
        "1202");
    m_pclFromTemplate = pclFromTemplate;

    // The wizard starts with FromTemplate, so without templates the kind must be changed here, or
    // Next would lead to the template page.
    if (CPresentationWizardRun::clStrAryGetTemplateNames(clWizard.m_clStrTemplateFolder).isEmpty()) {
        clWizard.m_iKind = CPresentationWizard::EmptyPresentation;
        m_pclFromTemplate->setEnabled(false);
        pclFromTemplateText->setEnabled(false);
    }
    (clWizard.m_iKind == CPresentationWizard::EmptyPresentation ? m_pclEmpty : m_pclFromTemplate)->setChecked(true);
    // Connected after the initial setChecked, so that building the page does not trigger
    // vUpdateStep; vChangePage calls it afterwards. A change of choice toggles both buttons, and
    // the check of fOn lets only the newly chosen one act.
    connect(m_pclEmpty, &QRadioButton::toggled, this, [this](bool fOn) {
        if (!fOn)
            return;
        m_clWizard.m_iKind = CPresentationWizard::EmptyPresentation;
        m_clWizard.vUpdateStep();
    });
    connect(m_pclFromTemplate, &QRadioButton::toggled, this, [this](bool fOn) {
        if (!fOn)
            return;
        m_clWizard.m_iKind = CPresentationWizard::FromTemplate;
        m_clWizard.vUpdateStep();
    });

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    pclLayout->addWidget(pclNameLabel);
    pclLayout->addWidget(m_pclName);
    pclLayout->addSpacing(12);
    pclLayout->addWidget(pclKindLabel);
    pclLayout->addLayout(pclKinds);
    pclLayout->addStretch();
    // Waits for the event loop, when vChangePage has added and shown the page. With m_pclName as
    // context the call is dropped if the page is gone by then.
    QTimer::singleShot(0, m_pclName, [this] { m_pclName->setFocus(); });
}

bool CWizardNamePage::fValidate(bool fForward)
{
    // Stored before the check, so the wizard holds even a refused name. The check runs on the way
    // back as well.
    m_clWizard.m_clStrName = m_pclName->text();
    if (!m_clWizard.clGetRun().fIsNameFree(m_clWizard.m_clStrName)) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Name ist ungültig oder als Präsentationsname schon vergeben. Bitte "
                           "wählen Sie einen anderen Namen."),
            MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Neue Präsentation"));
        m_pclName->setFocus();
        return false;
    }
    // The summary is the next page for this kind and reads the description in its constructor, so
    // it must be set now. For the template kind it is left untouched here.
    if (fForward && m_clWizard.m_iKind == CPresentationWizard::EmptyPresentation)
        m_clWizard.m_clStrDescription = CPresentationWizardRun::cStrCreatedAt(QDateTime::currentDateTime());
    return true;
}

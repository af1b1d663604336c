/*
 * Holds what the wizard's pages have in common, the page id and the reference to the wizard,
 * together with the plain welcome page. The wizard reads the id to choose the following page,
 * picture and help topic, and calls fValidate before it destroys a page.
 */
#include "UiTools/Dialoge/PresentationWizard/CWizardPage.h"

#include <QLabel>
#include <QVBoxLayout>

CWizardPage::CWizardPage(int iPageId, CPresentationWizard& clWizard, QWidget* pclParent)
    : QWidget(pclParent), m_clWizard(clWizard), m_iPageId(iPageId)
{
    // The id doubles as the object name, so the welcome page is found as "206".
    setObjectName(QString::number(iPageId));
}

bool CWizardPage::fValidate(bool)
{
    return true;
}

// The id must equal CPresentationWizard::WelcomePage, as vChangePage compares against it to go on
// to the name page.
CWizardWelcomePage::CWizardWelcomePage(CPresentationWizard& clWizard, QWidget* pclParent)
    : CWizardPage(206, clWizard, pclParent)
{
    auto* pclTitle = new QLabel(QStringLiteral("Willkommen beim Präsentationsassistenten!"), this);
    QFont clTitleFont = pclTitle->font();
    clTitleFont.setBold(true);
    // Scales the inherited size, so the title follows the user's font: 10 points become 12.
    clTitleFont.setPointSizeF(clTitleFont.pointSizeF() * 1.2);
    pclTitle->setFont(clTitleFont);
    pclTitle->setAlignment(Qt::AlignHCenter);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    pclLayout->addWidget(pclTitle);
    for (const char* pszText :
         {"Dieser Assistent wird aufgerufen, wenn BORVANE Telluvo! ohne bestehende Präsentation gestartet wird oder "
          "eine neue Präsentation eingerichtet werden soll.",
          "Als Präsentation werden einzelne oder zusammenhängende Dokumente bezeichnet, die beispielsweise zur "
          "Darstellung eines komplexen Online-Shops oder eines einfachen Web-Auftritts benötigt werden.",
          "Dieser Assistent unterstützt Sie hierbei durch eine 'Schritt für Schritt'-Anleitung. Er bietet Ihnen die "
          "Möglichkeit, aus mehreren Präsentationsvorlagen die für Sie entsprechende auszuwählen.",
          "Die Präsentationsvorlagen erstrecken sich hierbei von einfachen Web-Auftritten bis zu kompletten "
          "Online-Shops. Ihre Daten können Sie bequem nachträglich über die Funktion \"Kontext-Datenbasis ändern\" "
          "anbinden.",
          "Ausführliche Informationen zu jedem Assistentenschritt erhalten Sie über die Schaltfläche 'Hilfe'."}) {
        auto* pclText = new QLabel(QString::fromUtf8(pszText), this);
        pclText->setWordWrap(true);
        pclLayout->addWidget(pclText);
    }
    // Takes up the spare height, so the texts stay together at the top.
    pclLayout->addStretch();
}

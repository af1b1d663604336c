/*
 * Shows the collected choices when the page is built, then serves as the protocol window while
 * vFinish creates the presentation, which appends its messages below the summary.
 */
#include "UiTools/Dialoge/PresentationWizard/CWizardSummaryPage.h"

#include "UiTools/Dialoge/PresentationWizard/CPresentationWizard.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

CWizardSummaryPage::CWizardSummaryPage(CPresentationWizard& clWizard, QWidget* pclParent)
    : CWizardPage(CPresentationWizard::SummaryPage, clWizard, pclParent)
{
    m_pclCaption = new QLabel(QStringLiteral("Zusammenfassung der neu zu erstellenden Präsentation:"), this);
    m_pclCaption->setObjectName(QStringLiteral("1227"));
    m_pclProtocol = new QPlainTextEdit(this);
    m_pclProtocol->setObjectName(QStringLiteral("1210"));
    m_pclProtocol->setReadOnly(true);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    pclLayout->addWidget(m_pclCaption);
    pclLayout->addWidget(m_pclProtocol, 1);

    const QString clStrKind = clWizard.m_iKind == CPresentationWizard::FromTemplate
        ? QStringLiteral("Basierend auf Vorlage %1").arg(clWizard.m_clStrTemplate)
        : QStringLiteral("Leerpräsentation");
    // One arg call with all three texts fills the places in a single pass, so a "%2" typed into
    // the name stays as it is.
    vAppend(QStringLiteral("Name:\r\n%1\r\n\r\nBeschreibung:\r\n%2\r\n\r\nArt der Präsentation:\r\n%3")
                .arg(clWizard.m_clStrName, clWizard.m_clStrDescription, clStrKind));
}

void CWizardSummaryPage::vSetCaption(const QString& clStrCaption)
{
    m_pclCaption->setText(clStrCaption);
}

// Continues directly after the existing text: "a" and then "b" show as "ab", so a caller who wants
// a new line must send the break.
void CWizardSummaryPage::vAppend(const QString& clStrText)
{
    QString clStrShown = m_pclProtocol->toPlainText();
    clStrShown += QString(clStrText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pclProtocol->setPlainText(clStrShown);
    // Setting the whole text anew loses the scroll position, so the view is moved back to the end.
    m_pclProtocol->verticalScrollBar()->setValue(m_pclProtocol->verticalScrollBar()->maximum());
    // The protocol shows while the creation goes on.
    m_pclProtocol->repaint();
}

// Turns the breaks back into "\r\n", the reverse of vAppend.
QString CWizardSummaryPage::cStrGetProtocol() const
{
    return m_pclProtocol->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

/*
 * Lets the user change the name and description of a presentation while checking both during
 * typing. vCheckName runs on each change of the name, enables or disables OK and puts the reason
 * into the application's info text. vLimitDescription takes back edits that make the description
 * too long for its column. Line breaks are "\n" in the edit and "\r\n" outside it, and the length
 * is counted in the outer form.
 */
#include "UiTools/Dialoge/CRenamePresentationDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/AlarmBeep.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Description is a text column of 255 characters.
constexpr int s_iRenamePresentationDescriptionWidth = 255;

} // namespace

CRenamePresentationDlg::CRenamePresentationDlg(const CInteraction::CPresentationRename& clRename, QWidget* pclParent)
    : QDialog(pclParent), m_pclApplicationInterface(clRename.pclApplicationInterface), m_clStrStartName(clRename.clStrName),
      m_clStrAryOtherNames(clRename.clStrAryNames)
{
    setObjectName(QStringLiteral("RenamePresentationDlg"));
    setWindowTitle(QStringLiteral("Präsentation umbenennen"));
    // The presentation's own row is no clash: a change of case stays possible.
    const qsizetype iOwn = m_clStrAryOtherNames.indexOf(m_clStrStartName);
    // Exactly one entry is removed, so another presentation with an equal name stays in the list.
    if (iOwn >= 0)
        m_clStrAryOtherNames.removeAt(iOwn);

    auto* pclNameLabel = new QLabel(QStringLiteral("&Name:"), this);
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1017"));
    m_pclName->vSetAcceptedText(clRename.clStrName);
    pclNameLabel->setBuddy(m_pclName);
    auto* pclDescriptionLabel = new QLabel(QStringLiteral("&Beschreibung:"), this);
    m_pclDescription = new QPlainTextEdit(QString(clRename.clStrDescription).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    m_pclDescription->setObjectName(QStringLiteral("1018"));
    m_pclDescription->setTabChangesFocus(true);
    // The first text to which vLimitDescription can return; taken from the edit so that both use
    // the same line breaks.
    m_clStrAcceptedDescription = m_pclDescription->toPlainText();
    pclDescriptionLabel->setBuddy(m_pclDescription);

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclNameLabel);
    pclLayout->addWidget(m_pclName);
    pclLayout->addWidget(pclDescriptionLabel);
    pclLayout->addWidget(m_pclDescription, 1);
    pclLayout->addLayout(pclOkCancelRow(this));
    // The helper returns only the layout, so the button is fetched by its object name. This must
    // precede vCheckName, which uses m_pclOk without a test.
    m_pclOk = findChild<QPushButton*>(QStringLiteral("1"));
    resize(380, 240);

    connect(m_pclName, &QLineEdit::textChanged, this, &CRenamePresentationDlg::vCheckName);
    connect(m_pclDescription, &QPlainTextEdit::textChanged, this, &CRenamePresentationDlg::vLimitDescription);
    // The name was set before the signal was connected, so the first check needs an explicit call.
    vCheckName();
    m_pclName->setFocus();
    vSubclassWindow(this);
}

int CRenamePresentationDlg::DoModal()
{
    const int iResult = exec();
    // Removes a message that vCheckName may have left, however the dialog was closed.
    vSetInfoText(QString());
    return iResult;
}

void CRenamePresentationDlg::reject()
{
    done(IDCANCEL);
}

QString CRenamePresentationDlg::cStrGetName() const
{
    return m_pclName->text();
}

QString CRenamePresentationDlg::cStrGetDescription() const
{
    return m_pclDescription->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void CRenamePresentationDlg::vLimitDescription()
{
    // What does not fit the column is refused while typing, not lost when storing:
    // an edit that makes the text too long is taken back.
    const QString clStrText = m_pclDescription->toPlainText();
    // Each line break counts twice: 250 characters of which 6 are line breaks make 256 and are
    // refused.
    if (cStrGetDescription().size() <= s_iRenamePresentationDescriptionWidth) {
        m_clStrAcceptedDescription = clStrText;
        return;
    }
    // Puts the cursor back to where the edit began. Pasting 10 characters at position 100 into a
    // text of 255 leaves it at 110, and 110 - (265 - 255) gives 100. The bounds here and below
    // keep it inside the restored text.
    const int iCursor = std::max(0, m_pclDescription->textCursor().position() - int(clStrText.size() - m_clStrAcceptedDescription.size()));
    // Without the blocker setPlainText would send textChanged and call this method again.
    const QSignalBlocker clBlock(m_pclDescription);
    m_pclDescription->setPlainText(m_clStrAcceptedDescription);
    QTextCursor clCursor = m_pclDescription->textCursor();
    clCursor.setPosition(std::min(iCursor, int(m_clStrAcceptedDescription.size())));
    m_pclDescription->setTextCursor(clCursor);
    vAlarmBeep();
}

void CRenamePresentationDlg::vSetInfoText(const QString& clStrText)
{
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vSetInfoText(clStrText);
}

void CRenamePresentationDlg::vCheckName()
{
    // The old message goes first, so the branches that accept the name need not clear it.
    vSetInfoText(QString());
    const QString clStrName = m_pclName->text();
    // An empty name, or one of blanks only (OK trims it), never reaches OK:
    // it would become an empty output folder name.
    if (clStrName.trimmed().isEmpty()) {
        vSetInfoText(QStringLiteral("Geben Sie einen Namen für die Präsentation an."));
        m_pclOk->setEnabled(false);
        return;
    }
    // With the start name "Messe" and another presentation "Tagung", "messe" is accepted and
    // "TAGUNG" is refused. The unchanged start name passes even if the list still contains an
    // equal one.
    if (clStrName == m_clStrStartName || !m_clStrAryOtherNames.contains(clStrName, Qt::CaseInsensitive)) {
        m_pclOk->setEnabled(true);
        return;
    }
    m_pclOk->setEnabled(false);
    vSetInfoText(QStringLiteral("Der von Ihnen eingegebene Präsentationsname wird bereits verwendet. "
                                "Bitte wählen Sie einen anderen Namen."));
    vAlarmBeep();
}

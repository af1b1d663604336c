/*
 * Lets the user edit one object script in a modal dialog: name, file extensions and code. The
 * caller fills the public text members, may set a name check, and calls DoModal, which copies the
 * texts into the controls before the dialog runs. The code editor is a separate object that takes
 * over a placeholder control during that step, not in the constructor. The texts flow back into
 * the same members when accept has passed its checks, so after a cancelled dialog they still hold
 * the caller's values.
 */
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptEditDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "Syntaxpane/CViewPosStatic.h"

#include <QDir>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Shows the message first and sets the focus after the box has closed, so that the user lands in
// the field to correct. The result is a constant false; the callers here return on their own.
bool fError(const QString& clStrText, QWidget* pclFocus)
{
    CInteraction::instance().iMessageBox(clStrText, MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Fehler"));
    pclFocus->setFocus();
    return false;
}

} // namespace

// Builds the controls without any script data. The numeric object names are more than labels:
// OnInitDialog passes 1086 on for the placeholder and finds the code label through 1090, so a name
// changed here must be changed there too.
CObjectScriptEditDlg::CObjectScriptEditDlg(QWidget* pclParent) : QDialog(pclParent), m_pclEditor(std::make_unique<CSyntaxpane>())
{
    setObjectName(QStringLiteral("160"));
    setWindowTitle(QStringLiteral("Skript bearbeiten"));
    setSizeGripEnabled(true);
    m_pclName = new QLineEdit(this);
    m_pclName->setObjectName(QStringLiteral("1012"));
    m_pclExtensions = new QLineEdit(this);
    m_pclExtensions->setObjectName(QStringLiteral("1013"));
    auto* pclNameLabel = new QLabel(QStringLiteral("&Name"), this);
    pclNameLabel->setObjectName(QStringLiteral("1088"));
    pclNameLabel->setBuddy(m_pclName);
    auto* pclExtensionsLabel = new QLabel(QStringLiteral("&Dateinamenerweiterungen (Fileextensions)"), this);
    pclExtensionsLabel->setObjectName(QStringLiteral("1089"));
    pclExtensionsLabel->setBuddy(m_pclExtensions);
    auto* pclCodeLabel = new QLabel(QStringLiteral("&Code"), this);
    pclCodeLabel->setObjectName(QStringLiteral("1090"));
    auto* pclPlaceholder = new CViewPosStatic(this);
    pclPlaceholder->setObjectName(QStringLiteral("1086"));
    pclPlaceholder->setMinimumSize(480, 260);
    m_pclPosition = new QLabel(this);
    m_pclPosition->setObjectName(QStringLiteral("1087"));
    auto* pclLine = new QFrame(this);
    pclLine->setObjectName(QStringLiteral("1091"));
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    auto* pclButtons = new QDialogButtonBox(this);
    QPushButton* pclOk = pclButtons->addButton(QStringLiteral("Ü&bernehmen"), QDialogButtonBox::AcceptRole);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setAutoDefault(false);
    pclButtons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));

    // Name and extensions share the width in two halves.
    auto* pclFields = new QGridLayout;
    pclFields->addWidget(pclNameLabel, 0, 0);
    pclFields->addWidget(pclExtensionsLabel, 0, 1);
    pclFields->addWidget(m_pclName, 1, 0);
    pclFields->addWidget(m_pclExtensions, 1, 1);
    pclFields->setColumnStretch(0, 1);
    pclFields->setColumnStretch(1, 1);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclFields);
    pclLayout->addWidget(pclCodeLabel);
    pclLayout->addWidget(pclPlaceholder, 1);
    pclLayout->addWidget(m_pclPosition);
    pclLayout->addWidget(pclLine);
    pclLayout->addWidget(pclButtons);

    connect(pclButtons, &QDialogButtonBox::accepted, this, &CObjectScriptEditDlg::accept);
    connect(pclButtons, &QDialogButtonBox::rejected, this, &CObjectScriptEditDlg::reject);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, &CObjectScriptEditDlg::vHelp);
    connect(m_pclEditor.get(), &CSyntaxpane::vCaretPosition, this, [this](int iColumn, int iLine) {
        m_pclPosition->setText(QStringLiteral("Zeile %1, Spalte %2").arg(QString::number(iLine + 1), QString::number(iColumn + 1)));
    });
}

// Defined here because the header only declares CSyntaxpane, and the unique_ptr needs the complete
// type to delete it. The editor goes before the child widgets, which the base class deletes
// afterwards.
CObjectScriptEditDlg::~CObjectScriptEditDlg() = default;

// The members must be filled before this call, since OnInitDialog reads them once, ahead of the
// event loop.
int CObjectScriptEditDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CObjectScriptEditDlg::OnInitDialog()
{
    vSubclassWindow(this, {1086});
    m_pclName->setText(m_clStrName);
    // Takes off the blanks that accept puts around the list: a stored " jpg gif " is shown as "jpg
    // gif".
    m_pclExtensions->setText(m_clStrExtensions.trimmed());
    // filePath only joins folder and file name and doesn't test whether the file exists. With an
    // empty folder the two paths would be relative to the current directory.
    const QDir clFolder(m_clStrDatabaseFolder);
    m_pclEditor->SetKeywordPath(clFolder.filePath(QStringLiteral("Keywords.txt")));
    m_pclEditor->SetIniPath(clFolder.filePath(QStringLiteral("Syntaxpane.ini")));
    m_pclEditor->SetReportTextPos(true);
    m_pclEditor->SetNoWriteDisable(true);
    m_pclEditor->SetAlwaysScript(true);
    m_pclEditor->SetKTS(false);
    m_pclEditor->SubClassViewPosStatic(QStringLiteral("1086"), this);
    // "&Code" leads to the editor once it exists.
    findChild<QLabel*>(QStringLiteral("1090"))->setBuddy(m_pclEditor->pclGetView());
    m_pclEditor->vEnableContextmenu(true);
    m_pclEditor->SetText(m_clStrCode);
}

// Checks extensions, then name, then whether the name is taken, and stops at the first failure
// with the dialog still open. The members are written after the last check, so a refused OK
// changes nothing for the caller.
void CObjectScriptEditDlg::accept()
{
    const QString clStrExtensions = m_pclExtensions->text().trimmed();
    const QString clStrName = m_pclName->text();
    if (clStrExtensions.isEmpty()) {
        fError(QStringLiteral("Sie müssen mindestens eine Dateinamenerweiterung (Fileextension) angeben"), m_pclExtensions);
        return;
    }
    if (clStrName.isEmpty()) {
        fError(QStringLiteral("Sie müssen einen Namen angeben"), m_pclName);
        return;
    }
    // The callback is optional: calling an empty std::function would throw, so without one the
    // name counts as free.
    if (m_fnNameTaken && m_fnNameTaken(clStrName)) {
        fError(QStringLiteral("Der angegebene Name ist schon vergeben."), m_pclName);
        return;
    }
    m_clStrName = clStrName;
    // Stores the list with a blank at both ends, so the first and the last extension are bounded
    // like the ones between: "jpg gif" becomes " jpg gif ".
    m_clStrExtensions = QLatin1Char(' ') + clStrExtensions + QLatin1Char(' ');
    m_pclEditor->GetText(m_clStrCode);
    QDialog::accept();
}

// Also reached by Esc and by closing the window, which QDialog routes through reject. Unmodified
// code closes without a question; otherwise any answer but Yes keeps the dialog open, and No is
// the preselected button.
void CObjectScriptEditDlg::reject()
{
    if (m_pclEditor->IsModified()
        && CInteraction::instance().iMessageBox(QStringLiteral("Sind sie sicher, daß die Änderungen an dem Skript verwerfen wollen?"),
                                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QStringLiteral("Änderungen verwerfen?"))
               != IDYES)
        return;
    QDialog::reject();
}

void CObjectScriptEditDlg::vHelp()
{
    // With a word from the editor the help is searched for it; without one the fixed page about
    // this dialog opens.
    const QString clStrWord = m_pclEditor->cStrGetTextForHelpContext();
    if (clStrWord.isEmpty())
        CDBHelpServices::OpenHTMLHelp(QStringLiteral("Quillon.chm::/hlp_extern/area_menue/extras/menue_extras_8.htm"), QString(), nullptr);
    else
        CDBHelpServices::OpenHTMLHelpSearch(QStringLiteral("Quillon.chm"), clStrWord);
}

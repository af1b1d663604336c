/*
 * Asks how a new object script should open its object and returns the answers as one
 * SScriptWizardChoice. The radio buttons set the kind, and vSetKind enables the program options to
 * match it. accept keeps the dialog open until the chosen program exists, unless an empty script
 * is wanted. The caller runs DoModal and then reads clChoice, which takes the values straight from
 * the controls, so the dialog object must still exist at that point.
 */
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CScriptWizardDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/FileDialogFolder.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Serves both as the name of a file filter and as the prefix by which vBrowse recognises that
// filter again.
const QString s_clStrExecutables = QStringLiteral("Ausführbare Dateien");

} // namespace

CScriptWizardDlg::CScriptWizardDlg(QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("171"));
    setWindowTitle(QStringLiteral("Skripterstellungsassistent"));
    // The position in this table, not the id, is the kind: row 0 is OpenFile, row 1 OpenUrl, row 2
    // EmptyScript. The ids don't run in that order, so rows must not be sorted by them; vSetKind
    // and clChoice index the buttons in the same way.
    const std::pair<int, const char16_t*> aclKinds[] = {
        {1093, u"Objekt per &Dateizugriff öffnen (zum Beispiel mit einem Bildverarbeitungsprogramm)"},
        {1094, u"Objekt über den integrierten &Webserver öffnen (zum Beispiel mit einem Web-Browser)"},
        {1092, u"&Leeres Skript erstellen"},
    };
    auto* pclKindGroup = new QGroupBox(QStringLiteral("Art des Skripts"), this);
    auto* pclKindLayout = new QVBoxLayout(pclKindGroup);
    for (int i = 0; i < 3; ++i) {
        m_apclKinds[i] = new QRadioButton(QString::fromUtf16(aclKinds[i].second), pclKindGroup);
        m_apclKinds[i]->setObjectName(QString::number(aclKinds[i].first));
        pclKindLayout->addWidget(m_apclKinds[i]);
        // clicked comes from the user alone, while toggled would also fire when vSetKind sets a
        // button by code. i is captured by value, so each button keeps its own kind.
        connect(m_apclKinds[i], &QRadioButton::clicked, this, [this, i] { vSetKind(static_cast<SScriptWizardChoice::EKind>(i)); });
    }
    auto* pclOptions = new QGroupBox(QStringLiteral("Optionen"), this);
    m_pclProgram = new QLineEdit(pclOptions);
    m_pclProgram->setObjectName(QStringLiteral("1095"));
    m_pclProgramLabel = new QLabel(QStringLiteral("&Pfad des zu startenden Programms"), pclOptions);
    m_pclProgramLabel->setObjectName(QStringLiteral("1099"));
    m_pclProgramLabel->setBuddy(m_pclProgram);
    m_pclBrowse = new QPushButton(QStringLiteral("&..."), pclOptions);
    m_pclBrowse->setObjectName(QStringLiteral("1098"));
    m_pclBrowse->setAutoDefault(false);
    m_pclArguments = new QLineEdit(pclOptions);
    m_pclArguments->setObjectName(QStringLiteral("1096"));
    m_pclArgumentsLabel = new QLabel(QStringLiteral("&Zusätzliche Argumente für das zu startende Programm"), pclOptions);
    m_pclArgumentsLabel->setObjectName(QStringLiteral("1100"));
    m_pclArgumentsLabel->setBuddy(m_pclArguments);
    m_pclShowWindow = new QCheckBox(QStringLiteral("&Fenster des Programms anzeigen"), pclOptions);
    m_pclShowWindow->setObjectName(QStringLiteral("1101"));
    m_pclShowWindow->setChecked(true);
    m_pclWait = new QCheckBox(QStringLiteral("Auf &Beendigung des Programms warten"), pclOptions);
    m_pclWait->setObjectName(QStringLiteral("1097"));
    m_pclRedirect = new QCheckBox(QStringLiteral("P&rogrammausgaben in Telluvo!-Ausgabefenster umleiten"), pclOptions);
    m_pclRedirect->setObjectName(QStringLiteral("1102"));
    // Output can be passed on only while the script waits for the program, and the wait box starts
    // unchecked.
    m_pclRedirect->setEnabled(false);
    auto* pclOptionsLayout = new QGridLayout(pclOptions);
    pclOptionsLayout->addWidget(m_pclProgramLabel, 0, 0, 1, 2);
    pclOptionsLayout->addWidget(m_pclProgram, 1, 0);
    pclOptionsLayout->addWidget(m_pclBrowse, 1, 1);
    pclOptionsLayout->addWidget(m_pclArgumentsLabel, 2, 0, 1, 2);
    pclOptionsLayout->addWidget(m_pclArguments, 3, 0, 1, 2);
    pclOptionsLayout->addWidget(m_pclShowWindow, 4, 0, 1, 2);
    pclOptionsLayout->addWidget(m_pclWait, 5, 0, 1, 2);
    auto* pclIndented = new QHBoxLayout;
    pclIndented->addSpacing(20);
    pclIndented->addWidget(m_pclRedirect);
    pclOptionsLayout->addLayout(pclIndented, 6, 0, 1, 2);

    auto* pclButtons = new QDialogButtonBox(this);
    QPushButton* pclOk = pclButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    pclButtons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclKindGroup);
    pclLayout->addWidget(pclOptions);
    pclLayout->addWidget(pclButtons);

    connect(pclButtons, &QDialogButtonBox::accepted, this, &CScriptWizardDlg::accept);
    connect(pclButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pclBrowse, &QPushButton::clicked, this, &CScriptWizardDlg::vBrowse);
    // Ticking the wait box also ticks the redirection, which the user may then take off again.
    // Unticking it clears and disables the redirection, so the box can't stay set without waiting.
    connect(m_pclWait, &QCheckBox::clicked, this, [this](bool fWait) {
        m_pclRedirect->setEnabled(fWait);
        m_pclRedirect->setChecked(fWait);
    });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [] {
        CDBHelpServices::OpenHTMLHelp(QStringLiteral("Quillon.chm::/hlp_extern/area_menue/extras/menue_extras_7.htm"), QString(), nullptr);
    });
    vSubclassWindow(this);
    m_apclKinds[SScriptWizardChoice::EmptyScript]->setChecked(true);
    // Setting a radio button by code emits no clicked signal, so the program options are brought
    // into line by this call.
    vSetKind(SScriptWizardChoice::EmptyScript);
}

void CScriptWizardDlg::vSetKind(SScriptWizardChoice::EKind eKind)
{
    m_apclKinds[eKind]->setChecked(true);
    const bool fProgram = eKind != SScriptWizardChoice::EmptyScript;
    for (QWidget* pclControl : std::initializer_list<QWidget*>{m_pclProgramLabel, m_pclProgram, m_pclBrowse, m_pclArgumentsLabel,
                                                               m_pclArguments, m_pclWait, m_pclShowWindow})
        pclControl->setEnabled(fProgram);
}

// Offers a choice between executable files and all files and writes the chosen path into the
// program field. Cancelling leaves the field as it was.
void CScriptWizardDlg::vBrowse()
{
    // Programs here carry the executable bit, not an extension.
    QFileDialog clDialog(this);
    // Qt's own dialog is needed for the filter on file permissions set below; native file dialogs
    // don't support it.
    clDialog.setOption(QFileDialog::DontUseNativeDialog);
    // The chosen program's folder, else the user's.
    vStartInUsersFolder(clDialog);
    // Comes after the user's folder has been set, so that a path already typed takes precedence. A
    // field with nothing but blanks counts as empty.
    if (!m_pclProgram->text().trimmed().isEmpty())
        clDialog.selectFile(m_pclProgram->text().trimmed());
    clDialog.setFileMode(QFileDialog::ExistingFile);
    // Both patterns let every name through; the difference between the two entries is made by
    // vFilterOn.
    clDialog.setNameFilters({s_clStrExecutables + QStringLiteral(" (*)"), QStringLiteral("Alle Dateien (*)")});
    // Compares the beginning because the signal delivers the whole entry, "Ausführbare Dateien
    // (*)", while the first call below passes the bare name. AllDirs keeps the folders in view
    // under either filter, so the user can still move through them.
    const auto vFilterOn = [&clDialog](const QString& clStrFilter) {
        const QDir::Filters eCommon = QDir::AllDirs | QDir::NoDot | QDir::Files;
        clDialog.setFilter(clStrFilter.startsWith(s_clStrExecutables) ? eCommon | QDir::Executable : eCommon);
    };
    connect(&clDialog, &QFileDialog::filterSelected, &clDialog, vFilterOn);
    // filterSelected reports a choice by the user, so the filter shown first has to be applied by
    // hand.
    vFilterOn(s_clStrExecutables);
    if (clDialog.exec() == QDialog::Accepted && !clDialog.selectedFiles().isEmpty())
        m_pclProgram->setText(clDialog.selectedFiles().first());
}

// Doesn't depend on the dialog having been accepted: accept calls it too, to learn the kind.
// Program and arguments are handed over as typed, even for an empty script, so the caller must
// look at eKind first.
SScriptWizardChoice CScriptWizardDlg::clChoice() const
{
    SScriptWizardChoice clChoice;
    // The buttons share a parent and exclude each other, so at most one index matches; without a
    // match the kind would stay EmptyScript from the struct's default.
    for (int i = 0; i < 3; ++i)
        if (m_apclKinds[i]->isChecked())
            clChoice.eKind = static_cast<SScriptWizardChoice::EKind>(i);
    clChoice.clStrProgram = m_pclProgram->text();
    clChoice.clStrArguments = m_pclArguments->text();
    clChoice.fShowWindow = m_pclShowWindow->isChecked();
    clChoice.fWait = m_pclWait->isChecked();
    clChoice.fRedirect = m_pclRedirect->isChecked();
    return clChoice;
}

void CScriptWizardDlg::accept()
{
    // An empty field and a folder such as "/usr/bin" are refused as well, since isFile is true
    // only for an existing file or a link to one. An empty script needs no program and skips the
    // test.
    if (clChoice().eKind != SScriptWizardChoice::EmptyScript && !QFileInfo(m_pclProgram->text()).isFile()) {
        CInteraction::instance().iMessageBox(QStringLiteral("Die Pfadangabe muss auf eine gültige Datei verweisen"), MB_OK | MB_ICONEXCLAMATION,
                                             QStringLiteral("Fehler"));
        m_pclProgram->setFocus();
        return;
    }
    QDialog::accept();
}

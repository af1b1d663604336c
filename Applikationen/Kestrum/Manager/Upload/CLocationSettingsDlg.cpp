/*
 * Edits a private copy of a location's values and leaves storing them to the caller. The
 * constructor fills the widgets from the copy, vApplyEnabling opens or closes fields to suit the
 * chosen method, and accept() checks the input and moves it back into m_clValues. After a cancel
 * or a refused OK, clValues() still returns the values the dialog was opened with.
 */
#include "Applikationen/Kestrum/Manager/Upload/CLocationSettingsDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "Applikationen/Kestrum/Manager/Upload/LocationNameEdit.h"
#include "Applikationen/Kestrum/Manager/Upload/OkCancelButtons.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CFolderDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString s_clStrSettingsHelp = QStringLiteral("mpublikation.chm::/hlp_extern/area_manager/publikation/publikation_20.htm");

} // namespace

// The opening name is kept apart from the edited values so that accept() can tell an unchanged
// name from a new one.
CLocationSettingsDlg::CLocationSettingsDlg(const CLocationValues& clValues, std::function<bool(const QString&)> fnNameTaken,
                                           QWidget* pclParent)
    : QDialog(pclParent), m_clValues(clValues), m_clStrOpeningName(clValues.clStrName), m_fnNameTaken(std::move(fnNameTaken))
{
    setObjectName(QStringLiteral("160"));
    setWindowTitle(QStringLiteral("Einstellungen des Publikationsortes"));
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclNameRow = new QFormLayout;
    m_pclName = pclLocationNameEdit(clValues.clStrName, this);
    pclNameRow->addRow(QStringLiteral("&Name "), m_pclName);
    pclLayout->addLayout(pclNameRow);

    auto* pclMethod = new QGroupBox(QStringLiteral("&Publikationsmethode"), this);
    auto* pclMethodLayout = new QHBoxLayout(pclMethod);
    m_pclFile = new QRadioButton(QStringLiteral("F&ILE"), pclMethod);
    m_pclFile->setObjectName(QStringLiteral("1081"));
    m_pclFtp = new QRadioButton(QStringLiteral("F&TP"), pclMethod);
    m_pclFtp->setObjectName(QStringLiteral("1080"));
    // Kind 3 selects neither; the radio buttons then exclude each other only once one is clicked.
    m_pclFile->setAutoExclusive(false);
    m_pclFtp->setAutoExclusive(false);
    // A protocol other than these two leaves both buttons unchecked, and accept() then keeps the
    // stored number.
    m_pclFile->setChecked(clValues.lProtocol == CDBPublication::Protocol_Folder);
    m_pclFtp->setChecked(clValues.lProtocol == CDBPublication::Protocol_Ftp);
    m_pclPassive = pclCheck(1101, QStringLiteral("&Passivmodus"), clValues.fFTPPassiveMode);
    pclMethodLayout->addWidget(m_pclFile);
    pclMethodLayout->addWidget(m_pclFtp);
    pclMethodLayout->addWidget(m_pclPassive);
    pclLayout->addWidget(pclMethod);

    auto* pclProxyRow = new QHBoxLayout;
    m_pclUseProxy = pclCheck(1087, QStringLiteral("Pro&xy:"), clValues.fUseProxy);
    m_pclProxy = pclEdit(1083);
    m_pclProxy->setText(clValues.clStrProxyAddress);
    pclProxyRow->addWidget(m_pclUseProxy);
    pclProxyRow->addWidget(m_pclProxy, 1);
    pclLayout->addLayout(pclProxyRow);
    m_pclDeleteUnknown = pclCheck(1086, QStringLiteral("&Löschen aller präsentationsfremden Homepagedateien bei Publikation"),
                                  clValues.fDeleteUnknownFiles);
    m_pclDeleteBefore = pclCheck(1090, QStringLiteral("Dateien vor &Kopieren im Zielverzeichnis löschen"), clValues.fDeleteBeforeCopy);
    pclLayout->addWidget(m_pclDeleteUnknown);
    pclLayout->addWidget(m_pclDeleteBefore);

    auto* pclServer = new QGroupBox(QStringLiteral("Server"), this);
    auto* pclServerLayout = new QFormLayout(pclServer);
    m_pclAddress = pclEdit(1075);
    m_pclAddress->setText(clValues.clStrServerAddress);
    pclServerLayout->addRow(QStringLiteral("&Adresse"), m_pclAddress);
    m_pclPort = new QSpinBox(pclServer);
    m_pclPort->setObjectName(QStringLiteral("1076"));
    // The range must be set before the value: a QSpinBox starts with 0 to 99 and would cut a
    // stored port of 2121 down to 99. Values outside the range are clamped to its nearer end.
    m_pclPort->setRange(0, 65535);
    m_pclPort->setValue(static_cast<int>(clValues.lServerPort));
    pclServerLayout->addRow(QStringLiteral("P&ort"), m_pclPort);
    auto* pclPathRow = new QHBoxLayout;
    m_pclLocalPath = pclEdit(1077);
    m_pclLocalPath->setText(clValues.clStrServerLocalPath);
    m_pclBrowse = new QPushButton(QStringLiteral("&..."), this);
    m_pclBrowse->setObjectName(QStringLiteral("1037"));
    pclPathRow->addWidget(m_pclLocalPath, 1);
    pclPathRow->addWidget(m_pclBrowse);
    auto* pclPathLabel = new QLabel(QStringLiteral("&Lokaler Pfad"), pclServer);
    pclPathLabel->setBuddy(m_pclLocalPath);
    pclServerLayout->addRow(pclPathLabel, pclPathRow);
    m_pclUser = pclEdit(1078);
    m_pclUser->setText(clValues.clStrUserName);
    pclServerLayout->addRow(QStringLiteral("&Benutzer"), m_pclUser);
    m_pclPassword = pclEdit(1079);
    // Masks the display only; text() still returns the clear password, which accept() reads.
    m_pclPassword->setEchoMode(QLineEdit::Password);
    m_pclPassword->setText(clValues.clStrUserPassword);
    pclServerLayout->addRow(QStringLiteral("&Passwort"), m_pclPassword);
    pclLayout->addWidget(pclServer);

    auto* pclHomepage = new QGroupBox(QStringLiteral("Homepage"), this);
    auto* pclHomepageLayout = new QFormLayout(pclHomepage);
    m_pclBaseUrl = pclEdit(1084);
    m_pclBaseUrl->setText(clValues.clStrHttpBaseUrl);
    pclHomepageLayout->addRow(QStringLiteral("&HTTP-Basisadresse"), m_pclBaseUrl);
    m_pclDefaultDocument = new QComboBox(pclHomepage);
    m_pclDefaultDocument->setObjectName(QStringLiteral("1100"));
    QStringList clStrAryDocuments;
    CDBPublication::vGetDefaultDocuments(clStrAryDocuments);
    // Sorted before it fills the combo box, so the index findText returns below refers to the
    // displayed order. OK stores the text of the selected entry, so an unlisted name is then
    // replaced by the first one.
    clStrAryDocuments.sort();
    m_pclDefaultDocument->addItems(clStrAryDocuments);
    // A stored name that is not in the list selects the first entry.
    m_pclDefaultDocument->setCurrentIndex(qMax(0, m_pclDefaultDocument->findText(clValues.clStrDefaultDocument)));
    pclHomepageLayout->addRow(QStringLiteral("&Standarddokument"), m_pclDefaultDocument);
    auto* pclCapacityRow = new QHBoxLayout;
    m_pclLimit = pclCheck(1089, QStringLiteral("&Kapazität begrenzt auf"), clValues.fLimitCapacity);
    m_pclCapacity = new QSpinBox(pclHomepage);
    m_pclCapacity->setObjectName(QStringLiteral("1088"));
    // QSpinBox works with int, so the upper end is the largest int. As with the port, the range
    // comes before the value.
    m_pclCapacity->setRange(0, 2147483647);
    m_pclCapacity->setValue(static_cast<int>(clValues.lCapacity));
    pclCapacityRow->addWidget(m_pclLimit);
    pclCapacityRow->addWidget(m_pclCapacity, 1);
    pclCapacityRow->addWidget(new QLabel(QStringLiteral("Bytes"), pclHomepage));
    pclHomepageLayout->addRow(pclCapacityRow);
    pclLayout->addWidget(pclHomepage);

    pclLayout->addWidget(pclOkCancelButtons(*this));

    // With auto-exclusion off, a click on a button that is already checked would uncheck it; the
    // handler sets it again and clears the other. setChecked does not emit clicked, so the two
    // handlers do not trigger each other.
    connect(m_pclFile, &QRadioButton::clicked, this, [this] {
        m_pclFile->setChecked(true);
        m_pclFtp->setChecked(false);
        vApplyEnabling();
    });
    connect(m_pclFtp, &QRadioButton::clicked, this, [this] {
        m_pclFtp->setChecked(true);
        m_pclFile->setChecked(false);
        vApplyEnabling();
    });
    // toggled is emitted after the box has changed, so vApplyEnabling reads the new state.
    connect(m_pclUseProxy, &QCheckBox::toggled, this, &CLocationSettingsDlg::vApplyEnabling);
    connect(m_pclLimit, &QCheckBox::toggled, this, &CLocationSettingsDlg::vApplyEnabling);
    connect(m_pclBrowse, &QPushButton::clicked, this, &CLocationSettingsDlg::vChooseFolder);
    auto* pclHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(pclHelp, &QShortcut::activated, this, &CLocationSettingsDlg::vShowHelp);
    // Sets the initial state; it reads and changes fields from several groups, so all of them must
    // exist by now.
    vApplyEnabling();
    vSubclassWindow(this);
}

// The dialog is only the first parent: adding the field to a group's layout moves it under that
// group box.
QLineEdit* CLocationSettingsDlg::pclEdit(int iId)
{
    auto* pclEdit = new QLineEdit(this);
    pclEdit->setObjectName(QString::number(iId));
    return pclEdit;
}

QCheckBox* CLocationSettingsDlg::pclCheck(int iId, const QString& clStrText, bool fChecked)
{
    auto* pclCheck = new QCheckBox(clStrText, this);
    pclCheck->setObjectName(QString::number(iId));
    pclCheck->setChecked(fChecked);
    return pclCheck;
}

// Derives the enabled state from the buttons and check boxes alone, so it may be called at any
// time. FILE opens the folder button and closes address, port, user, password and proxy; FTP does
// the reverse. Disabled fields keep their contents, and accept() saves them too, so switching the
// method back and forth loses nothing.
void CLocationSettingsDlg::vApplyEnabling()
{
    const bool fFtp = m_pclFtp->isChecked();
    const bool fFile = m_pclFile->isChecked();
    // Neither selected (kind 3): the server fields stay open, the folder button closed.
    const bool fServer = !fFile;
    // Only the browse button depends on the method. The path field stays open for FTP as well,
    // where the path has to be typed.
    m_pclBrowse->setEnabled(fFile);
    m_pclAddress->setEnabled(fServer);
    m_pclPort->setEnabled(fServer);
    m_pclUser->setEnabled(fServer);
    m_pclPassword->setEnabled(fServer);
    m_pclUseProxy->setEnabled(fFtp);
    m_pclPassive->setEnabled(fFtp);
    // The proxy address needs both FTP and a ticked proxy box; a ticked box alone does not open it
    // once FILE is chosen.
    m_pclProxy->setEnabled(fFtp && m_pclUseProxy->isChecked());
    m_pclCapacity->setEnabled(m_pclLimit->isChecked());
}

void CLocationSettingsDlg::vChooseFolder()
{
    vChooseFolderInto(*m_pclLocalPath, QStringLiteral("Verzeichnisauswahl lokaler Pfad"), this);
}

void CLocationSettingsDlg::vShowHelp()
{
    CDB::OpenHTMLHelp(s_clStrSettingsHelp, QString(), nullptr);
}

// Both checks come before the first assignment, so a refused OK never leaves m_clValues half
// updated.
void CLocationSettingsDlg::accept()
{
    const QString clStrName = m_pclName->text();
    // The unchanged name is accepted without asking the callback, so a location never collides
    // with itself. The comparison is case-sensitive: changing "Homepage" to "homepage" counts as a
    // new name and is looked up.
    if (clStrName != m_clStrOpeningName && m_fnNameTaken(clStrName)) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Name ist als Publikationsname schon vergeben. Bitte wählen Sie einen anderen Namen."),
            MB_OK | MB_ICONHAND, QStringLiteral("Publikationsort"));
        return;
    }
    // A folder location needs an absolute folder: an empty or relative one
    // would be the working folder, from which the run would copy and delete.
    if (m_pclFile->isChecked() && !QDir::isAbsolutePath(m_pclLocalPath->text())) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Verzeichnispfad ist ungültig. Bitte wählen Sie einen anderen Pfad."),
            MB_OK | MB_ICONHAND, QStringLiteral("Publikationsort"));
        return;
    }
    m_clValues.clStrName = clStrName;
    // There is deliberately no final else: with neither button checked, the protocol read from the
    // record survives an edit of the other settings.
    if (m_pclFtp->isChecked())
        m_clValues.lProtocol = CDBPublication::Protocol_Ftp;
    else if (m_pclFile->isChecked())
        m_clValues.lProtocol = CDBPublication::Protocol_Folder;
    // Every field is copied whatever the method, including disabled ones; a proxy address, for
    // example, stays stored while a location is switched to FILE.
    m_clValues.fFTPPassiveMode = m_pclPassive->isChecked();
    m_clValues.fUseProxy = m_pclUseProxy->isChecked();
    m_clValues.clStrProxyAddress = m_pclProxy->text();
    m_clValues.fDeleteUnknownFiles = m_pclDeleteUnknown->isChecked();
    m_clValues.fDeleteBeforeCopy = m_pclDeleteBefore->isChecked();
    m_clValues.clStrServerAddress = m_pclAddress->text();
    m_clValues.lServerPort = m_pclPort->value();
    m_clValues.clStrServerLocalPath = m_pclLocalPath->text();
    m_clValues.clStrUserName = m_pclUser->text();
    m_clValues.clStrUserPassword = m_pclPassword->text();
    m_clValues.clStrHttpBaseUrl = m_pclBaseUrl->text();
    m_clValues.clStrDefaultDocument = m_pclDefaultDocument->currentText();
    m_clValues.fLimitCapacity = m_pclLimit->isChecked();
    m_clValues.lCapacity = m_pclCapacity->value();
    QDialog::accept();
}

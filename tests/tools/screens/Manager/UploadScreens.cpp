// Pictures of the publication manager's dialogs: the location settings, the
// choice of a new location's kind, the new folder location, the FTP wizard
// on its first step and on a question, the transfer
// with its protocol and the question after a failed file; and the project
// the manager's own picture shows.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "Applikationen/Kestrum/Manager/Upload/CActionHelpLocationDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CFtpLocationWizard.h"
#include "Applikationen/Kestrum/Manager/Upload/CLocalLocationDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CLocationSettingsDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CNewLocationDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CProgressDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CPublishErrorDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

// Prepares a publication project in the database and on disk, and supplies factories for the
// upload dialogs. lAddUploadLocation stores a location, links the presentations to it, writes
// three pages and saves a state that knows one of them, then returns a presentation's ID; the
// database must already hold a presentation. The static registrations are independent of that
// data: their factories fill the dialogs with fixed values. Both wizard pictures go through
// pclFtpWizard, which can move the wizard on by a click before handing it over.
long lAddUploadLocation(CDaoDatabase& clDatabase)
{
    clDatabase.Execute(QStringLiteral("INSERT INTO PUBLICATION (Name, Protocol, ServerLocalPath, DefaultDocument) "
                                      "VALUES ('Firmenserver', 1, '/srv/www/firma', 'start.htm')"));
    // Must follow the insert, since MAX(ID) is meant to find the row just added. There is no
    // WHERE, so all presentations are pointed at this location.
    clDatabase.Execute(QStringLiteral("UPDATE PRESENTATION SET PublicationId = (SELECT MAX(ID) FROM PUBLICATION)"));
    CDaoRecordset clRows(&clDatabase);
    // With no ORDER BY the first row may be any presentation, but the location column is the same
    // in each after the update above.
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT p.ID, p.PublicationId FROM PRESENTATION p"));
    const long lPresentation = static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
    const long lLocation = static_cast<long>(clRows.GetFieldValue(1).dGetDouble());
    const QString clStrOutput = QDir(CDB::pcGetKPH()->cStrGetDocumentDirectory()).filePath(QStringLiteral("firma"));
    // Creates missing parent folders too and succeeds if the folder already exists, so a repeated
    // run gets through.
    QDir().mkpath(clStrOutput);
    // File sizes in bytes. The files are opened without text translation, so start.htm is exactly
    // 4210 bytes on disk.
    const std::pair<const char*, int> aclPages[] = {{"start.htm", 4210}, {"kontakt.htm", 1830}, {"produkte.htm", 12044}};
    for (const auto& [pszName, iSize] : aclPages) {
        // WriteOnly truncates an existing file, so a second run does not add to the old content.
        QFile clFile(QDir(clStrOutput).filePath(QString::fromLatin1(pszName)));
        if (clFile.open(QIODevice::WriteOnly))
            clFile.write(QByteArray(iSize, 'x'));
    }
    // The start page went to the location once and has not changed since.
    const QFileInfo clStart(QDir(clStrOutput).filePath(QStringLiteral("start.htm")));
    // Size and time are read back from the file just written, not from constants, so that the
    // saved entry agrees with the disk. This has to come after the loop has closed the files.
    CPubFile clPublished;
    clPublished.vSetName(clStart.fileName());
    clPublished.vSetSize(static_cast<std::int32_t>(clStart.size()));
    clPublished.vSetModified(static_cast<std::uint32_t>(clStart.lastModified().toSecsSinceEpoch()));
    // One hour after the modification: a file changed at second 1000 counts as published at 4600.
    // The later time is what makes the page look unchanged since its transfer.
    clPublished.vSetPublished(static_cast<std::uint32_t>(clStart.lastModified().toSecsSinceEpoch() + 3600));
    // Only start.htm is entered; kontakt.htm and produkte.htm lie in the folder but are absent
    // from the saved state.
    CPubFileList clState;
    clState.vAdd(clPublished);
    // The path depends on the output folder and the location's ID, so both must be known before
    // saving.
    CUploadInfoFile::vSave(CUploadInfoFile::cStrPath(clStrOutput, lLocation), clState);
    return lPresentation;
}

namespace {

const Screens::CScreenRegistration s_clLocationSettingsScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    CLocationValues clValues;
    clValues.clStrName = QStringLiteral("Provider");
    clValues.lProtocol = CDBPublication::Protocol_Ftp;
    clValues.clStrServerAddress = QStringLiteral("ftp.example.org");
    clValues.lServerPort = 21;
    clValues.clStrServerLocalPath = QStringLiteral("/htdocs/firma");
    clValues.clStrUserName = QStringLiteral("firma");
    clValues.clStrUserPassword = QStringLiteral("geheim");
    clValues.fFTPPassiveMode = true;
    clValues.clStrHttpBaseUrl = QStringLiteral("http://www.example.org/firma");
    clValues.clStrDefaultDocument = QStringLiteral("index.htm");
    // The callback answers false for whatever text the dialog passes, so no database is needed.
    return Screens::pclOfModule("Upload", std::make_unique<CLocationSettingsDlg>(clValues, [](const QString&) { return false; }, nullptr));
});

const Screens::CScreenRegistration s_clNewLocationScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return Screens::pclOfModule("Upload", std::make_unique<CNewLocationDlg>(true, nullptr));
});

const Screens::CScreenRegistration s_clLocalLocationScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The dialog keeps the record set for its OK; the picture never presses it.
    static CDBPublication s_clPictureLocations(nullptr);
    auto pclDialog = std::make_unique<CLocalLocationDlg>(s_clPictureLocations, QStringLiteral("Publikationsort1"),
                                                         [](const QString&) { return false; }, nullptr);
    return Screens::pclOfModule("Upload", std::move(pclDialog));
});

const Screens::CScreenRegistration s_clActionHelpLocationScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // Static because the dialog is returned and outlives this call; a local record set would be
    // destroyed first. It is separate from the one in the previous factory, despite the same name.
    static CDBPublication s_clPictureLocations(nullptr);
    auto pclDialog = std::make_unique<CActionHelpLocationDlg>(s_clPictureLocations, nullptr, nullptr,
                                                              QStringList{QStringLiteral("Zähler"), QStringLiteral("Kontaktformular")},
                                                              QStringLiteral("Publikationsort1"), [](const QString&) { return false; }, nullptr);
    return Screens::pclOfModule("Upload", std::move(pclDialog));
});

std::unique_ptr<QWidget> pclFtpWizard(const char* pszPicture, bool fOnQuestion)
{
    // One record set serves both wizard pictures, created on the first call and kept until the
    // program ends.
    static CDBPublication s_clPictureLocations(nullptr);
    CProviderTemplate clProvider;
    clProvider.clStrName = QStringLiteral("Netzhaus");
    clProvider.aclQuestions.append({QStringLiteral("Bitte geben Sie Ihre Kundennummer ein.\r\n(Sie steht auf Ihrem Vertrag.)"),
                                    QStringLiteral("0815"), QStringLiteral("N:1-5")});
    clProvider.aclQuestions.append({QStringLiteral("Ihr Passwort"), QString(), QStringLiteral("T:1-20")});
    // A second provider without questions, so the list offers more than one entry. The one with
    // questions stays first.
    CProviderTemplate clOther;
    clOther.clStrName = QStringLiteral("Eigener Server");
    auto pclWizard = std::make_unique<CFtpLocationWizard>(s_clPictureLocations, nullptr, nullptr, QList<CProviderTemplate>{clProvider, clOther},
                                                          QStringLiteral("Publikationsort1"), [](const QString&) { return false; }, nullptr);
    // click() runs directly connected slots before it returns, so the wizard has already reacted
    // when it is handed over. The button is found by its object name and used unchecked, so a
    // renamed button would crash here.
    if (fOnQuestion)
        pclWizard->findChild<QPushButton*>(QStringLiteral("1093"))->click();
    // Both pictures show the same class, so the name set here tells them apart. It must be set
    // before the move below, which leaves pclWizard empty.
    pclWizard->setObjectName(QString::fromLatin1(pszPicture));
    return Screens::pclOfModule("Upload", std::move(pclWizard));
}

// The lambda needs no written return type, as the helper already returns the base widget pointer.
const Screens::CScreenRegistration s_clFtpWizardScreen([](const Screens::SScreenFixture&) { return pclFtpWizard("162", false); });
const Screens::CScreenRegistration s_clFtpWizardQuestionScreen([](const Screens::SScreenFixture&) { return pclFtpWizard("162-Frage", true); });

// A run that has ended: the dialog shows "&Beenden" once nothing runs.
const Screens::CScreenRegistration s_clProgressScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    auto pclDialog = std::make_unique<CProgressDlg>(nullptr);
    // The lines are logged in the order of a real run and carry their own line ends. They contain
    // umlauts, hence fromUtf8 below; Latin-1 decoding would garble them.
    for (const char* pszLine : {"Verbinde zum Internet...\r\n", "Verbinde mit FTP-Server...\r\n", "Wechsele zum Homepage-Verzeichnis\r\n",
                                "Wechsele zum Verzeichnis \"/htdocs/firma\"...ok\r\n", "Lösche unbenutzte Dateien...\r\n",
                                "Kopiere Dateien...\r\n", "Kopiere Datei \"start.htm\"...ok\r\n", "Kopiere Datei \"logo.gif\"...ok\r\n",
                                "Kopiere Datei \"stil.css\"...ok\r\n", "\r\n3 Datei(en) übertragen\r\n0 Datei(en) gelöscht\r\n",
                                "Übertragung beendet\r\n"})
        pclDialog->vLog(QString::fromUtf8(pszLine));
    // This text and the bar are set by hand because no transfer runs to update them. They agree
    // with the three copied files in the log.
    pclDialog->findChild<QLineEdit*>(QStringLiteral("1099"))->setText(QStringLiteral("3 von 3 Dateien übertragen"));
    auto* pclProgress = pclDialog->findChild<QProgressBar*>(QStringLiteral("1071"));
    // With a range of 0 to 3 the value 3 fills the bar; under Qt's default of 0 to 100 it would
    // stand at 3 percent.
    pclProgress->setRange(0, 3);
    pclProgress->setValue(3);
    return Screens::pclOfModule("Upload", std::move(pclDialog));
});

const Screens::CScreenRegistration s_clPublishErrorScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The text comes complete with its line breaks, so the dialog can be shown without a failed
    // transfer.
    return Screens::pclOfModule("Upload", std::make_unique<CPublishErrorDlg>(
        QStringLiteral("Fehler beim Kopieren der Datei\r\n<firma/logo.gif>\r\nnach\r\n<logo.gif>.\r\n\r\n"
                       "Der Server hat die Anfrage abgelehnt: 553 Could not create file."),
        nullptr));
});

} // namespace

/*
 * Runs the main window of the update program, which shows the installed, the previous and the
 * available version and starts check, update and rollback. The handlers share the settings, the
 * installer with its hooks, and a session and connection that are made on demand. An update goes
 * from the check through the download to closing the containers and installing; scope guards then
 * restart what was closed and forget the check. A rollback closes and restarts in the same way but
 * needs no server. m_fChecked tells whether the installer holds a list that may still be used.
 */
#include "Update/Program/CUpdateDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathHandler.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CInternetSession.h"
#include "UiTools/UpdateWindowOwner.h"
#include "Update/Core/CContainerCloser.h"
#include "Update/Core/CUpdateHooks.h"
#include "Update/Program/CProxySettingsDlg.h"
#include "Update/Program/CUpdateDetailsDlg.h"
#include "Update/Program/UpdatePictures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A date not later than this counts as "no update".
const QDateTime s_clNoDate(QDate(111, 1, 1), QTime(1, 1, 1));

QPushButton* pclButton(const char* pszId, const QString& clStrText, QWidget* pclParent)
{
    auto* pclPush = new QPushButton(clStrText, pclParent);
    pclPush->setObjectName(QLatin1String(pszId));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press one
    // of them as the dialog's default. An update or a rollback should not start that way.
    pclPush->setAutoDefault(false);
    return pclPush;
}

QLabel* pclLabel(const char* pszId, QWidget* pclParent)
{
    auto* pclText = new QLabel(pclParent);
    pclText->setObjectName(QLatin1String(pszId));
    return pclText;
}

// The cause goes into a new exception below the general text, so that the report keeps the reason
// of the failure.
void vReport(const QString& clStrText, const CException& clCause)
{
    CKestrumException(clStrText, clCause).ReportError(MB_OK);
}

void vReport(const CException& clError)
{
    CInteraction::instance().iReportException(clError, MB_OK, CInteraction::ReportTitle::Kestrum);
}

} // namespace

CUpdateDlg::CUpdateDlg(const QString& clStrInstallRoot, QWidget* pclParent)
    : QDialog(pclParent)
    , m_clLayout(clStrInstallRoot)
    , m_pclInstalled(pclLabel("1004", this))
    , m_pclLastInstalled(pclLabel("1005", this))
    , m_pclAvailable(pclLabel("1006", this))
    , m_pclStatus(pclLabel("UpdateStatus", this))
    , m_pclCheck(pclButton("1001", QStringLiteral("&Verfügbares Online-Update ermitteln"), this))
    , m_pclRun(pclButton("1002", QStringLiteral("&Online-Update durchführen"), this))
    , m_pclRollback(pclButton("1003", QStringLiteral("Letztes Online-Update &rückgängig machen"), this))
    , m_pclQuit(pclButton("2", QStringLiteral("&Beenden"), this))
{
    setObjectName(QStringLiteral("CUpdateDlg"));
    setWindowTitle(QStringLiteral("Online-Update für BORVANE Telluvo!"));
    // The container an update or a rollback starts again (maximised, often)
    // comes up over this window: it and the messages it shows stay in front
    // until it is closed. Set before the first show, because changing it on
    // a shown window makes a new one, hiding this dialog and ending its exec.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* pclSettings = pclButton("1011", QStringLiteral("&Einstellungen"), this);
    // The system menu's about entry: Qt gives a dialog no system menu of its own.
    auto* pclAbout = pclButton("16", QStringLiteral("Inf&o über BORVANE Telluvo! Online-Update..."), this);
    auto* pclGrid = new QGridLayout;
    pclGrid->addWidget(new QLabel(QStringLiteral("Installierte Version :"), this), 0, 0);
    pclGrid->addWidget(m_pclInstalled, 0, 1);
    pclGrid->addWidget(new QLabel(QStringLiteral("Zuletzt installierte Version :"), this), 1, 0);
    pclGrid->addWidget(m_pclLastInstalled, 1, 1);
    pclGrid->addWidget(new QLabel(QStringLiteral("Verfügbares Online-Update :"), this), 2, 0);
    pclGrid->addWidget(m_pclAvailable, 2, 1);
    pclGrid->setColumnStretch(1, 1);
    auto* pclPicture = new QLabel(this);
    pclPicture->setObjectName(QStringLiteral("129"));
    pclPicture->setPixmap(clUpdateSidePicture());
    auto* pclOuter = new QHBoxLayout(this);
    pclOuter->addWidget(pclPicture, 0, Qt::AlignTop);
    auto* pclLayout = new QVBoxLayout;
    pclOuter->addLayout(pclLayout);
    pclLayout->addLayout(pclGrid);
    for (QPushButton* pclPush : {m_pclCheck, m_pclRun, m_pclRollback, pclSettings})
        pclLayout->addWidget(pclPush);
    auto* pclBottom = new QHBoxLayout;
    pclBottom->addWidget(pclAbout);
    pclBottom->addStretch();
    pclBottom->addWidget(m_pclQuit);
    m_pclStatus->setWordWrap(true);
    pclLayout->addWidget(m_pclStatus);
    pclLayout->addLayout(pclBottom);
    connect(m_pclCheck, &QPushButton::clicked, this, &CUpdateDlg::OnCheckUpdate);
    connect(m_pclRun, &QPushButton::clicked, this, &CUpdateDlg::OnRunUpdate);
    connect(m_pclRollback, &QPushButton::clicked, this, &CUpdateDlg::OnRollback);
    connect(pclSettings, &QPushButton::clicked, this, &CUpdateDlg::OnSettings);
    connect(pclAbout, &QPushButton::clicked, this, &CUpdateDlg::OnAbout);
    connect(m_pclQuit, &QPushButton::clicked, this, &QDialog::reject);
    // The help command comes with F1.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, &CUpdateDlg::OnHelp);
    setWindowIcon(clUpdateIcon());
    // This has to come before vInitialise, which enables the button again when there is no
    // rollback list.
    m_pclRun->setEnabled(false);
    vInitialise();
}

// Users go before what they use: the installer was given the hooks, the hooks were given the
// database, and the connection came from the session. The tests on the database cover an
// initialisation that stopped before it was created or opened.
CUpdateDlg::~CUpdateDlg()
{
    m_pclInstaller.reset();
    m_pclConnection.reset();
    m_pclSession.reset();
    m_pclHooks.reset();
    if (m_pclDatabase && m_pclDatabase->IsOpen())
        m_pclDatabase->Close();
}

// Creates the parts in the order they need each other: paths, database, hooks on the database,
// installer on the hooks. A CException at any step is reported once and closes the window;
// m_fInitialised is set only when the end is reached.
void CUpdateDlg::vInitialise()
{
    try {
        CKestrumPathHandler clPaths;
        m_clSettings.vReadServer(clPaths.cStrGetIniFile());
        m_clStrDatabaseFile = clPaths.cStrGetDatabaseFile();
        m_pclWorkspace = std::make_unique<CDaoWorkspace>();
        m_pclWorkspace->Open(QStringLiteral("Pellmoor"));
        m_pclDatabase = std::make_unique<CDaoDatabase>(m_pclWorkspace.get());
        CProjectDatabase::vOpen(*m_pclDatabase, m_clStrDatabaseFile, false, false, &clPaths);
        m_pclHooks = std::make_unique<CPatchaidHooks>(clPaths.cStrGetSharedDllDirectory(), m_pclDatabase.get());
        m_pclInstaller = std::make_unique<CUpdateInstaller>(m_clLayout, *m_pclHooks, this);
        // The hook writes its text into this buffer without being told the length, so the 256
        // bytes must hold the text and its end. The text is then read up to the first zero byte.
        QByteArray baVersion(256, '\0');
        m_pclHooks->iCall("fGetVersion", baVersion.data());
        m_clStrVersionText = QString::fromLatin1(baVersion.constData()) + u' ';
        vShowInstalledVersion();
        // The freeing follows the last hook call of this step, as it does at the end of an
        // installation and of a rollback. vShowInstalledVersion calls the hooks and therefore
        // belongs before it.
        m_pclHooks->vFree();
        vShowLastInstalled();
        m_pclAvailable->setText(QStringLiteral("<nicht bekannt>"));
        m_clSettings.vReadProxySettings();
        m_fInitialised = true;
    } catch (const CException& e) {
        vReport(QStringLiteral("Fehler bei der Initialisierung des HauptFensters\r\nDie Applikation wird beendet."), e);
        // The constructor is still running here, so there is no exec yet that reject could end.
        // The zero timer puts the call off until the event loop runs.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

// Asks the hooks for version and date anew and keeps both in members, which later checks,
// installations and rollbacks work with. It must therefore run after anything that changes the
// installed files.
void CUpdateDlg::vShowInstalledVersion()
{
    m_pclHooks->iCall("fGetUpdateVersion", &m_iInstalledVersion);
    COleDateTime clDate;
    // Marked invalid beforehand, so that a hook that leaves the date untouched counts as a first
    // installation.
    clDate.SetStatus(COleDateTime::invalid);
    m_pclHooks->iCall("fGetUpdateDate", &clDate);
    m_clInstalledDate = clDate.clGetQDateTime();
    // Without a valid date the version is not believed either: it becomes 0, and the date becomes
    // the limit value.
    if (!m_clInstalledDate.isValid()) {
        m_clInstalledDate = s_clNoDate;
        m_iInstalledVersion = 0;
    }
    // The comparison is strict, so the limit value set above leads to the text for a first
    // installation.
    m_pclInstalled->setText(m_clInstalledDate > s_clNoDate
                                ? m_clStrVersionText + m_clInstalledDate.toString(QStringLiteral(", 'Update vom' dd.MM. yyyy, HH:mm"))
                                : m_clStrVersionText + QStringLiteral(" (Erstinstallation, Kein Update durchgeführt)"));
}

void CUpdateDlg::vShowLastInstalled()
{
    const QString clStrRollbackList = m_clLayout.clStrRollback + QStringLiteral("/_rollback.inf");
    // Without a rollback list there is nothing to undo. The run button is enabled even though
    // nothing was checked, because OnRunUpdate makes up for a missing check itself. When there is
    // a list, that button is left as it is, and fCheck decides.
    if (!QFileInfo::exists(clStrRollbackList)) {
        m_pclRollback->setEnabled(false);
        m_pclRun->setEnabled(true);
        m_pclQuit->setFocus();
        m_pclLastInstalled->setText(QStringLiteral("<nicht vorhanden>"));
        return;
    }
    m_pclRollback->setEnabled(true);
    QDateTime clDate;
    // A list that cannot be read raises, which closes the window during initialisation and is only
    // reported after an update or a rollback. A list that is read but holds no later date than the
    // limit is no error: the version before was the first installation.
    if (!fReadInfDate(clStrRollbackList, clDate))
        throw CKestrumException(QStringLiteral("Fehler beim Ermitteln des Datum der zuletzt installierten Version"));
    m_pclLastInstalled->setText(clDate.isValid() && clDate > s_clNoDate
                                    ? clDate.toString(QStringLiteral("'Update vom' dd.MM. yyyy, HH:mm"))
                                    : QStringLiteral("Erstinstallation, Kein Update durchgeführt"));
}

// Creates only what is missing, so it can be called before each step that needs the server. When
// connecting fails, m_pclConnection stays empty and the next call tries again.
void CUpdateDlg::vConnect()
{
    if (!m_pclSession)
        m_pclSession = std::make_unique<CInternetSession>(QStringLiteral("Telluvo! Online-Update"), m_clSettings.eAccess(),
                                                          m_clSettings.cStrProxyList());
    if (m_pclConnection)
        return;
    QString clStrHost = m_clSettings.clStrServer;
    quint16 usPort = 0;
    // "host:port" names a server on another port than 21.
    if (const qsizetype iColon = clStrHost.lastIndexOf(u':'); iColon > 0 && !clStrHost.contains(u']')) {
        // "host:2121" becomes the host "host" and port 2121. A part that is no number up to 65535
        // gives 0, the same as no port at all. A name with "]" is left whole, since an IPv6
        // address in brackets has colons of its own.
        usPort = clStrHost.mid(iColon + 1).toUShort();
        clStrHost.truncate(iColon);
    }
    try {
        m_pclConnection = m_pclSession->pclGetFtpConnection(clStrHost, QString(), QString(), usPort, false);
    } catch (const CException& e) {
        throw CKestrumException(QStringLiteral("Fehler beim Verbinden zum Borvane FTP-Server"), e);
    }
}

void CUpdateDlg::vDisconnect()
{
    m_pclConnection.reset();
}

// A failure has already been reported when this returns false, so callers just stop. True means
// that the server was asked, not that there are files to update: the list may be empty.
bool CUpdateDlg::fCheck()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        vConnect();
        m_pclInstaller->vCheck(*m_pclConnection, m_clSettings.clStrInitialPath, m_iInstalledVersion);
        m_pclAvailable->setText(cOleDateTimeFromStamp(m_pclInstaller->cStrGetListDate()).toString(QStringLiteral("'Update vom' dd.MM. yyyy, HH:mm")));
    } catch (const CException& e) {
        // The connection may be what failed, so it is dropped and the next attempt opens a new
        // one.
        vDisconnect();
        QApplication::restoreOverrideCursor();
        vReport(QStringLiteral("Fehler beim Ermitteln der verfügbaren Update-Version"), e);
        return false;
    }
    // Override cursors are stacked, so both ways out take off the one set above, and do so before
    // a dialog opens; otherwise it would show the wait cursor.
    QApplication::restoreOverrideCursor();
    CUpdateDetailsDlg(m_pclInstaller->cStrGetHistory(), m_pclInstaller->clGetList(), this).exec();
    const bool fAny = m_pclInstaller->clGetList().iGetCount() > 0;
    m_pclRun->setEnabled(fAny);
    (fAny ? m_pclRun : m_pclQuit)->setFocus();
    m_pclCheck->setText(QStringLiteral("&Details zum verfügbaren Online-Update"));
    m_fChecked = true;
    return true;
}

void CUpdateDlg::showEvent(QShowEvent* pclEvent)
{
    QDialog::showEvent(pclEvent);
    // The container and the engine switch the update starts show their
    // messages in front of this window, which stays above theirs.
    vPublishUpdateWindow(*this);
}

void CUpdateDlg::OnCheckUpdate()
{
    // After a check the button only shows the stored result again. The server is asked anew once
    // vForgetCheck has run.
    if (m_fChecked)
        CUpdateDetailsDlg(m_pclInstaller->cStrGetHistory(), m_pclInstaller->clGetList(), this).exec();
    else
        fCheck();
}

// After an update, a refusal, a failure or a rollback alike: what was closed starts again.
void CUpdateDlg::vRestartClosedContainer(bool fClosedOne)
{
    if (!fClosedOne)
        return;
    // Started detached, so that the program lives on when this one ends, with the program folder
    // as its working directory.
    if (!QProcess::startDetached(m_clLayout.clStrProgramFolder + QStringLiteral("/Pellmoor"), {}, m_clLayout.clStrProgramFolder))
        vReport(CKestrumException(QStringLiteral("Fehler beim Starten von BORVANE Telluvo!")));
}

// Passes fClosedOne on by reference, because it counts on failure too: if one container was closed
// and another was not, the caller's guard still has to start the first again.
bool CUpdateDlg::fCloseContainers(bool& fClosedOne, const QString& clStrConsequence)
{
    if (CContainerCloser::fCloseRunningContainers(fClosedOne))
        return true;
    CInteraction::instance().iMessageBox(
        QStringLiteral("Eine laufende Instanz von BORVANE Telluvo! konnte nicht geschlossen werden.\r\n") + clStrConsequence,
        MB_OK | MB_ICONHAND, QStringLiteral("Fehler"));
    return false;
}

// Drops the connection and resets the flag and the button text together, so that the button says
// what a click will do. The installer keeps its list, but with m_fChecked false the handlers ask
// the server before using it.
void CUpdateDlg::vForgetCheck()
{
    vDisconnect();
    m_fChecked = false;
    m_pclCheck->setText(QStringLiteral("&Verfügbares Online-Update ermitteln"));
}

void CUpdateDlg::OnRunUpdate()
{
    m_pclStatus->clear();
    // A run without a check does the check first, with its details dialog.
    if (!m_fChecked && !fCheck())
        return;
    // Whatever the run ends with, the next one asks the server anew.
    const auto clForget = qScopeGuard([this] { vForgetCheck(); });
    // Every file is downloaded and checked before any container is asked to
    // close: a refused update leaves the user's program as it was.
    try {
        vConnect();
        // A download that returns false ends the run without a message here; one that raises is
        // reported below.
        if (!m_pclInstaller->fDownload(*m_pclConnection))
            return;
    } catch (const CException& e) {
        vReport(e);
        return;
    }
    bool fClosedOne = false;
    // The guard reads the flag when the function is left, so it must capture it by reference and
    // be declared after it. Being the later of the two guards it runs first: the container starts
    // again, then the check is forgotten.
    const auto clRestart = qScopeGuard([this, &fClosedOne] { vRestartClosedContainer(fClosedOne); });
    if (!fCloseContainers(fClosedOne, QStringLiteral("Das Online-Update kann nicht ausgeführt werden"))) {
        // The files were fetched before the containers were asked to close. As they will not be
        // installed, they are dropped and the next run fetches them again.
        m_pclInstaller->vDiscardDownload();
        return;
    }
    try {
        const CUpdateInstaller::EResult eResult =
            m_pclInstaller->eInstallDownloaded(m_clStrDatabaseFile, m_iInstalledVersion, m_clInstalledDate);
        // Reached only when the installation did not raise, for a finished update as well as for
        // one that needs a new update program. After an exception the button stays enabled and the
        // user can try again.
        m_pclRun->setEnabled(false);
        m_pclQuit->setFocus();
        if (eResult == CUpdateInstaller::EResult::eSelfUpdate) {
            QString clStrFiles;
            for (const QString& clStrName : m_pclInstaller->clGetSelfUpdateFiles())
                clStrFiles += u'<' + clStrName + QStringLiteral(">\r\n");
            // The three paths and the file list are filled in by one arg call, so a percent sign
            // in one of them is not replaced by the next.
            CInteraction::instance().iMessageBox(
                QStringLiteral("Zum Durchführen des Online-Updates wird eine neue Version des Update-Programms benötigt.\r\n\r\n"
                               "Bitte beenden Sie diese Programm, und kopieren Sie die folgenden Datei(en):\r\n%1\r\naus dem Verzeichnis:\r\n"
                               "<%2>\r\n\r\nin das Verzeichnis:\r\n<%3>.\r\n\r\nStarten Sie nach dem Kopieren dieses Program\r\n<%4>\r\n"
                               "und führen Sie das Online-Update erneut durch.")
                    .arg(clStrFiles, m_clLayout.clStrTempFolder, m_clLayout.clStrProgramFolder,
                         m_clLayout.clStrProgramFolder + QStringLiteral("/Update")),
                MB_OK, QStringLiteral("Neuere Version des Update-Programms benötigt"));
            return;
        }
        // The status text comes last, so it appears only when both displays could be refreshed; an
        // exception from either goes to the report below.
        vShowLastInstalled();
        vShowInstalledVersion();
        m_pclStatus->setText(QStringLiteral("Das Online-Update wurde installiert."));
    } catch (const CException& e) {
        vReport(e);
    }
    m_pclHooks->vFree();
}

// Needs neither a check nor a connection, only closed containers. If they cannot be closed nothing
// is rolled back, and the guard starts again those that were closed.
void CUpdateDlg::OnRollback()
{
    m_pclStatus->clear();
    bool fClosedOne = false;
    const auto clRestart = qScopeGuard([this, &fClosedOne] { vRestartClosedContainer(fClosedOne); });
    if (!fCloseContainers(fClosedOne, QStringLiteral("Die alte Version konnte nicht wieder hergestellt werden.")))
        return;
    try {
        m_pclInstaller->vRunRollback(m_clStrDatabaseFile, m_iInstalledVersion);
        // This also brings m_iInstalledVersion back to the restored state, which the next check
        // hands to the installer for its comparison.
        vShowInstalledVersion();
        vShowLastInstalled();
        m_pclStatus->setText(QStringLiteral("Das letzte Online-Update wurde rückgängig gemacht."));
    } catch (const CException& e) {
        vReport(e);
    }
    m_pclHooks->vFree();
    // What was checked before the rollback no longer compares with the installed files.
    vForgetCheck();
}

void CUpdateDlg::OnSettings()
{
    CProxySettingsDlg clDialog(m_clSettings.clStrProxyServer, m_clSettings.uProxyPort, m_clSettings.iProxyType, this);
    if (clDialog.exec() != QDialog::Accepted)
        return;
    // The members take the new values before they are written to the registry, so they apply in
    // this run of the program even if writing fails and is reported.
    m_clSettings.clStrProxyServer = clDialog.cStrServer();
    m_clSettings.uProxyPort = clDialog.uPort();
    m_clSettings.iProxyType = clDialog.iType();
    try {
        m_clSettings.vWriteProxySettings();
    } catch (const CException& e) {
        vReport(e);
    }
    // The next connection opens a session with the new settings; an open connection is kept.
    m_pclSession.reset();
}

void CUpdateDlg::OnAbout()
{
    // Created without a standard button, since the one added below brings its own text and object
    // name.
    QMessageBox clAbout(QMessageBox::NoIcon, QStringLiteral("Info über BORVANE Telluvo! Online-Update"),
                        QStringLiteral("BORVANE Telluvo! Online-Update\nVersion 1.0"), QMessageBox::NoButton, this);
    clAbout.setObjectName(QStringLiteral("CUpdateAboutDlg"));
    clAbout.setIconPixmap(clUpdateIcon().pixmap(32));
    clAbout.addButton(QStringLiteral("&Beenden"), QMessageBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    clAbout.exec();
}

void CUpdateDlg::OnHelp()
{
    CInteraction::CHelpRequest clRequest;
    // The part before "::" is the help file in the help directory, the part after it the page
    // inside that file.
    clRequest.clStrTopic = QDir(CPathHandler().cStrGetHelpDirectory())
                               .filePath(QStringLiteral("Quillon.chm::/hlp_extern/area_menue/extras/menue_extras_55.htm"));
    CInteraction::instance().fShowHelp(clRequest);
}

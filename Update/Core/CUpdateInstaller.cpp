/*
 * Carries an online update from the server into the installation, and takes it back on request.
 * vCheck fetches and verifies the list, fDownload brings the files and checks them, and
 * eInstallDownloaded unpacks them; they share m_clList and m_fSelfUpdate, so they must run in this
 * order. While files and database change, a journal, file backups and a database copy allow the
 * way back, either at once or through vUndoInterruptedRun at a later start. A finished update
 * leaves a rollback folder, which vRunRollback uses up.
 */
#include "Update/Core/CUpdateInstaller.h"

#include "Controls/Shuttler/CCaselessFolderCache.h"
#include "Controls/Shuttler/CFileToShuttler.h"
#include "Controls/Shuttler/CFtpToShuttler.h"
#include "Update/Core/CDownloadDigests.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/Dao/DaoFileMaintenance.h"
#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CInternetFile.h"
#include "Platform/Internet/InternetErrors.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Update/Core/CUpdateHooks.h"
#include "Update/Core/CUpdateJournal.h"
#include "Update/Core/UpdatePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString s_clStrUpdateList = QStringLiteral("_update.inf");
const QString s_clStrRollbackList = QStringLiteral("_rollback.inf");
// The files an update added, which a rollback removes again.
const QString s_clStrAddedList = QStringLiteral("_added.inf");

QString cStrJoin(const QString& clStrFolder, const QString& clStrName)
{
    return clStrFolder.endsWith(u'/') ? clStrFolder + clStrName : clStrFolder + u'/' + clStrName;
}

// Empties the folder, making it when missing.
bool fMakeEmptyFolder(const QString& clStrFolder)
{
    QDir clDir(clStrFolder);
    // A leftover file from an earlier run would otherwise be taken for part of this one.
    if (clDir.exists() && !clDir.removeRecursively())
        return false;
    return QDir().mkpath(clStrFolder);
}

QString cStrExistingFile(CCaselessFolderCache& clFolders, QString clStrPath)
{
    // The path is corrected in place, hence the parameter by value. The answer is dropped because
    // a target that is not there yet is a normal case; callers test for the file themselves.
    clFolders.fFindPathIgnoringCase(clStrPath);
    return clStrPath;
}

CKestrumException clCopyError(const QString& clStrText, const std::unique_ptr<CKestrumException>& pclCause)
{
    // A copy can fail without handing back an error, and then the text stands alone.
    return pclCause ? CKestrumException(clStrText, *pclCause) : CKestrumException(clStrText);
}

// Puts the database back from its copy (removed afterwards unless kept);
// false, after reporting why, when that fails.
// A failure is reported, or handed back in ppclError when one is given.
bool fRestoreDatabase(const QString& clStrCopy, const QString& clStrDatabase, bool fRemoveCopy = true,
                      std::unique_ptr<CKestrumException>* ppclError = nullptr)
{
    try {
        // The same backup call as for making the copy, with source and destination exchanged.
        DaoFileMaintenance::vBackup(clStrCopy, clStrDatabase);
    } catch (const CException& e) {
        CKestrumException clError(QStringLiteral("Fehler beim Wiederherstellen der Datenbank aus \"%1\"").arg(clStrCopy), e);
        if (!ppclError)
            clError.ReportError(MB_OK);
        else
            *ppclError = std::make_unique<CKestrumException>(std::move(clError));
        // Leaves before the removal below, so the copy survives for another attempt.
        return false;
    }
    if (fRemoveCopy)
        DaoFileMaintenance::fRemoveDatabaseFile(clStrCopy);
    return true;
}

void vCopy(CShuttler& clCopier, const QString& clStrTitle, QWidget* pclParent, int iFirst, int iLast,
           const QString& clStrFailure)
{
    std::unique_ptr<CKestrumException> pclError;
    // Turns the copier's false into an exception, so that the callers' catch blocks start the way
    // back. The range is inclusive and -1 means up to the last entry: 0, 0 copies just the first.
    if (!clCopier.fStartCopying(clStrTitle, pclParent, iFirst, iLast, &pclError))
        throw clCopyError(clStrFailure, pclError);
}

// The download in a chain of causes that came with another size than the
// signed list gives: it is not the signed file.
const CGetInternetException* pclOtherSize(const CException& clError)
{
    // Follows the causes from the outermost error inwards and ends at the first one that is no
    // CPellmoorException, or at the end of the chain.
    for (const auto* pcl = dynamic_cast<const CPellmoorException*>(&clError); pcl;
         pcl = dynamic_cast<const CPellmoorException*>(pcl->pclGetCause()))
        if (const auto* pclInternet = dynamic_cast<const CGetInternetException*>(pcl);
            pclInternet && pclInternet->ulGetCode() == InternetErrors::ulNotTheKnownSize)
            return pclInternet;
    return nullptr;
}

[[noreturn]] void vThrowUpdateRefused(const CException& clCause)
{
    throw CKestrumException(QStringLiteral("Fehler während des Online-Updates\r\nDas Update findet nicht statt."), clCause);
}

// The refusal's cause, with what of the installation is still the update's:
// the next start of the update program puts it back from the journal.
[[noreturn]] void vThrowPartlyUndone(const CException& clCause, const CException* pclFilesLeft, const CException* pclDatabaseLeft)
{
    QString clStrLeft;
    // A null pointer stands for a part that was put back, so only what failed adds its line.
    for (const CException* pclLeft : {pclFilesLeft, pclDatabaseLeft})
        if (pclLeft)
            clStrLeft += pclLeft->cStrGetErrorMessage() + QStringLiteral("\r\n");
    throw CKestrumException(QStringLiteral("Nicht alles ließ sich zurücksetzen:\r\n%1"
                                           "Beim nächsten Start des Update-Programms wird der Stand vor dem Update wiederhergestellt.")
                                .arg(clStrLeft),
                            clCause);
}

} // namespace

// The paths build on one another, and members are initialised in the order of their declaration,
// so root, program folder and temp folder must be declared before what is derived from them.
// cleanPath drops a trailing slash: "/srv/b/" gives "/srv/b/Temp/Update/Download".
SUpdateLayout::SUpdateLayout(const QString& clStrInstallRoot)
    : clStrRoot(QDir::cleanPath(clStrInstallRoot))
    , clStrProgramFolder(clStrRoot + QStringLiteral("/Container"))
    , clStrTempFolder(clStrRoot + QStringLiteral("/Temp/Update"))
    , clStrRollback(clStrTempFolder + QStringLiteral("/Rollback"))
    , clStrRollbackNew(clStrTempFolder + QStringLiteral("/Rollback_New"))
    , clStrDownload(clStrTempFolder + QStringLiteral("/Download"))
    , clStrJournal(clStrTempFolder + QStringLiteral("/_journal.json"))
    , clStrKeyFile(clStrProgramFolder + u'/' + CUpdateChecksums::s_clStrKeyFileName)
{
}

CUpdateInstaller::CUpdateInstaller(const SUpdateLayout& clLayout, CUpdateHooks& clHooks, QWidget* pclParent)
    : m_clLayout(clLayout)
    , m_clHooks(clHooks)
    , m_pclParent(pclParent)
{
}

// Tries the possible file names of a program or library in a fixed order and answers the index of
// the first one listed, or -1. The index matters to callers beyond mere presence: 0 tells them
// that Patchaid heads the list and can be copied by itself.
int CUpdateInstaller::iFindProgramFile(const CFileInfoList& clList, const QString& clStrBaseName)
{
    const QStringList clStrAryNames = clStrBaseName == QLatin1String("Update")
                                          ? QStringList{QStringLiteral("Update"), QStringLiteral("Update.exe")}
                                          : QStringList{clStrBaseName + QStringLiteral(".so"),
                                                        QStringLiteral("lib") + clStrBaseName + QStringLiteral(".so"),
                                                        clStrBaseName + QStringLiteral(".dll")};
    for (const QString& clStrName : clStrAryNames)
        if (const int i = clList.iFindName(clStrName); i >= 0)
            return i;
    return -1;
}

QByteArray CUpdateInstaller::baFetch(CFtpConnection& clConnection, const QString& clStrRemote, const QString& clStrLocal)
{
    // The local copy stays in the temp folder, where vCheck reads the update list again by its
    // path. A copy that cannot be opened is reported like a failed transfer.
    if (!clConnection.fGetFile(clStrRemote, clStrLocal))
        throw CGetInternetException(clStrRemote, nullptr, 0);
    QFile clFile(clStrLocal);
    if (!clFile.open(QIODevice::ReadOnly))
        throw CGetInternetException(clStrRemote, nullptr, 0);
    return clFile.readAll();
}

// Finds the current update folder, verifies its list and reduces m_clList to what this
// installation needs. The steps build on each other: the signature vouches for the checksum list,
// that list for "_update.inf", and only then are its date and entries read. It throws when one of
// these fails; a missing history is only reported. An empty m_clList afterwards means that there
// is nothing to do.
void CUpdateInstaller::vCheck(CFtpConnection& clConnection, const QString& clStrInitialPath, int iInstalledVersion)
{
    QDir().mkpath(m_clLayout.clStrTempFolder);
    QByteArray baFolder;
    try {
        // The name is appended as it stands, so the initial path has to bring its own trailing
        // slash here.
        auto pclFile = clConnection.pclOpenFile(clStrInitialPath + QStringLiteral("current_update.txt"));
        baFolder.resize(1024);
        qint64 iDone = 0;
        // One read may deliver less than asked for, so it is repeated until the 1024 bytes are
        // full or nothing more comes. The buffer is then cut to what arrived, or the folder name
        // would carry the unused rest.
        while (iDone < baFolder.size()) {
            const qint64 iRead = pclFile->iRead(baFolder.data() + iDone, baFolder.size() - iDone);
            if (iRead <= 0)
                break;
            iDone += iRead;
        }
        baFolder.resize(iDone);
        pclFile->Close();
    } catch (const CException& e) {
        throw CKestrumException(QStringLiteral("Fehler beim Lesen der Verweisdatei"), e);
    }
    m_clStrRemoteFolder = cStrJoin(clStrInitialPath, UpdatePaths::cStrUpdateFolder(baFolder));

    // The signed checksum list first: nothing the server sends is read before it vouches for it.
    const QByteArray baSums = baFetch(clConnection, cStrJoin(m_clStrRemoteFolder, CUpdateChecksums::s_clStrListName),
                                      cStrJoin(m_clLayout.clStrTempFolder, CUpdateChecksums::s_clStrListName));
    QByteArray baSignature;
    try {
        baSignature = baFetch(clConnection, cStrJoin(m_clStrRemoteFolder, CUpdateChecksums::s_clStrSignatureName),
                              cStrJoin(m_clLayout.clStrTempFolder, CUpdateChecksums::s_clStrSignatureName));
    } catch (const CException& e) {
        // A missing signature gets a text of its own, as the user should learn that the update is
        // unsigned and not merely that a transfer failed.
        throw CKestrumException(QStringLiteral("Das Online-Update ist nicht signiert und wird abgelehnt."), e);
    }
    m_clChecksums.vLoad(baSums, baSignature, m_clLayout.clStrKeyFile);
    const QString clStrLocalList = cStrJoin(m_clLayout.clStrTempFolder, s_clStrUpdateList);
    baFetch(clConnection, cStrJoin(m_clStrRemoteFolder, s_clStrUpdateList), clStrLocalList);
    m_clChecksums.vCheckFile(clStrLocalList, s_clStrUpdateList);

    QDateTime clListDate;
    if (!fReadInfDate(clStrLocalList, clListDate))
        throw CKestrumException(QStringLiteral("Fehler beim Ermittlen des Datums des Online-Updates"));
    m_clStrListDate = cStrFromOleDateTime(clListDate);
    // Runs before fReadInf, so a list refused here never fills m_clList.
    UpdatePaths::vCheckListFile(clStrLocalList, m_clLayout.clStrRoot, m_clLayout.clStrProgramFolder);
    QString clStrError;
    if (!m_clList.fReadInf(clStrLocalList, clStrError))
        throw CKestrumException(clStrError);
    // The name is not needed yet; the call is made for its exception. An entry without a digest
    // thus stops the update here instead of after the download.
    for (int i = 0; i < m_clList.iGetCount(); ++i)
        m_clChecksums.cStrServedName(m_clList.cStrGetName(i));

    // An update that is installed already is not offered again, even when
    // files changed since then would look older than its own.
    if (qint64(m_clList.iGetListVersion()) <= qint64(iInstalledVersion)) {
        m_clList.vClear();
    } else {
        CFileInfoList clInstalled;
        clInstalled.vSetProgramFolders();
        clInstalled.vCollectFiles(m_clLayout.clStrProgramFolder, nullptr, QStringLiteral("Patchaid.so"));
        m_clList.vCompareWith(clInstalled);
    }

    // Set beforehand, so the text is also right when the history cannot be fetched.
    m_clStrHistory = QStringLiteral("Die Versionsgeschichte konnte nicht ermittelt werden.");
    const QString clStrLocalHistory = cStrJoin(m_clLayout.clStrTempFolder, QStringLiteral("Update_History.txt"));
    const QString clStrRemoteHistory = cStrJoin(clStrInitialPath, QStringLiteral("Update_History.txt"));
    QFile clHistory(clStrLocalHistory);
    // Without its history the check goes on, with the default text.
    if (!clConnection.fGetFile(clStrRemoteHistory, clStrLocalHistory) || !clHistory.open(QIODevice::ReadOnly))
        CKestrumException(QStringLiteral("Fehler beim Ermitteln der Versionsgeschichte"), CGetInternetException(clStrRemoteHistory, nullptr, 0))
            .ReportError(MB_OK);
    else
        m_clStrHistory = QString::fromLatin1(clHistory.read(65535));
}

// Runs both halves in one go for a caller that has no use for the step between them. vCheck must
// have filled the list before.
CUpdateInstaller::EResult CUpdateInstaller::eRunUpdate(CFtpConnection& clConnection, const QString& clStrDatabaseFile,
                                                       int iInstalledVersion, const QDateTime& clInstalledDate)
{
    if (!fDownload(clConnection))
        return EResult::eNothing;
    return eInstallDownloaded(clStrDatabaseFile, iInstalledVersion, clInstalledDate);
}

bool CUpdateInstaller::fDownload(CFtpConnection& clConnection)
{
    if (m_clList.iGetCount() == 0)
        return false;
    const int iUpdate = iFindProgramFile(m_clList, QStringLiteral("Update"));
    const int iShuttler = iFindProgramFile(m_clList, QStringLiteral("Shuttler"));
    // When the list holds the update program or Shuttler, this run brings only those two and
    // leaves the other entries out. The flag also steers eInstallDownloaded, which then unpacks to
    // the temp folder instead of installing.
    m_fSelfUpdate = iUpdate >= 0 || iShuttler >= 0;
    // Goes from the end, because a removal shifts only the entries behind it. With A, Update, B
    // and iUpdate 1, first B goes, Update is kept, then A goes; counting upwards, the two indices
    // would be wrong after the first removal.
    if (m_fSelfUpdate)
        for (int i = m_clList.iGetCount() - 1; i >= 0; --i)
            if (i != iUpdate && i != iShuttler)
                m_clList.vRemoveAt(i);
    try {
        // Both folders start empty, as vInstall later turns Rollback_New as a whole into the
        // rollback folder.
        if (!fMakeEmptyFolder(m_clLayout.clStrRollbackNew) || !fMakeEmptyFolder(m_clLayout.clStrDownload))
            throw CKestrumException(QStringLiteral("Fehler beim Anlegen des temporären Rollback-Verzeichnis"));
        vDownloadAndCheck(clConnection);
    } catch (const CException& e) {
        // Nothing has been installed at this point, so removing the two folders is all the undoing
        // it takes.
        vDiscardDownload();
        vThrowUpdateRefused(e);
    }
    return true;
}

void CUpdateInstaller::vDiscardDownload()
{
    // The folder of the last finished update, clStrRollback, is left alone, so that one can still
    // be taken back.
    QDir(m_clLayout.clStrDownload).removeRecursively();
    QDir(m_clLayout.clStrRollbackNew).removeRecursively();
}

CUpdateInstaller::EResult CUpdateInstaller::eInstallDownloaded(const QString& clStrDatabaseFile, int iInstalledVersion,
                                                               const QDateTime& clInstalledDate)
{
    try {
        if (m_fSelfUpdate)
            vSelfUpdate();
        else
            vInstall(clStrDatabaseFile, iInstalledVersion, clInstalledDate);
        QDir(m_clLayout.clStrDownload).removeRecursively();
    } catch (const CUpdateUnfinishedException&) {
        QDir(m_clLayout.clStrDownload).removeRecursively();
        // Passed on unchanged: the files and the database are already updated by then, and the
        // text of vThrowUpdateRefused would claim that the update does not take place.
        throw;
    } catch (const CException& e) {
        QDir(m_clLayout.clStrDownload).removeRecursively();
        vThrowUpdateRefused(e);
    }
    return m_fSelfUpdate ? EResult::eSelfUpdate : EResult::eInstalled;
}

// Transfers the files as served, packed where the list says so, and compares their digests in that
// form; the unpacked sizes are checked later, while unpacking. Digests are taken alongside the
// transfer. The first call of baDigest waits for all of them, and an entry whose digest was never
// begun answers empty and is refused.
void CUpdateInstaller::vDownloadAndCheck(CFtpConnection& clConnection)
{
    CFtpToShuttler clDownload(&clConnection, &m_clList);
    clDownload.vSetSrcPath(m_clStrRemoteFolder, true);
    clDownload.vSetDestPath(m_clLayout.clStrDownload, true);
    clDownload.vSetCopyOrder(CO_FromGz);
    // The downloads are checked below and only ever unpacked from: they need no sync.
    clDownload.vSetSync(CReplacingFile::ESync::eNever);
    // If the transfer throws, its destructor waits for running digests before vDiscardDownload
    // removes the files they read.
    CDownloadDigests clDigests(m_clList.iGetCount());
    clDownload.vSetOnCopied([&clDigests](int i, const QString& clStrFile) { clDigests.vStart(i, clStrFile); });
    try {
        vCopy(clDownload, QStringLiteral("Transferiere Dateien des Online-Updates"), m_pclParent, 0, -1,
              QStringLiteral("Fehler beim Transferieren der Update-Dateien"));
    } catch (const CException& e) {
        // A wrong size is a failed check, not a transfer problem, so the user gets the same
        // message as for a wrong digest, with the bare file name.
        if (const CGetInternetException* pclFile = pclOtherSize(e))
            CUpdateChecksums::vThrowFailed(QFileInfo(pclFile->cStrGetName()).fileName());
        throw;
    }
    // Every file is checked before the first is installed.
    for (int i = 0; i < m_clList.iGetCount(); ++i)
        m_clChecksums.vCheckDigest(clDigests.baDigest(i), m_clChecksums.cStrServedName(m_clList.cStrGetName(i)));
}

// Unpacks the new program files into the temp folder and notes their names in
// m_clStrArySelfUpdate. The installed files, the database and the hooks are not touched, so this
// path needs neither journal nor backups.
void CUpdateInstaller::vSelfUpdate()
{
    m_clStrArySelfUpdate.clear();
    CFileToShuttler clUnpack(&m_clList);
    clUnpack.vSetSrcPath(m_clLayout.clStrDownload, true);
    clUnpack.vSetDestPath(m_clLayout.clStrTempFolder, true);
    clUnpack.vSetCopyOrder(CO_FromGzDelete);
    clUnpack.vSetCheckSizes(true);
    vCopy(clUnpack, QStringLiteral("Entpacke Dateien des Online-Updates"), m_pclParent, 0, -1,
          QStringLiteral("Fehler beim Entpacken der Update-Dateien"));
    for (int i = 0; i < m_clList.iGetCount(); ++i)
        m_clStrArySelfUpdate << m_clList.cStrGetName(i);
}

void CUpdateInstaller::vCallHook(const char* pszName, void* pvArgument, const QString& clStrFailure)
{
    // Hooks answer nonzero for success, so 0 is turned into an exception with the caller's text.
    if (m_clHooks.iCall(pszName, pvArgument) == 0)
        throw CKestrumException(clStrFailure);
}

// Installs the checked downloads in three stages. First come the database copy and the journal,
// before a file changes. Then files and hooks run inside the try block, where a failure puts files
// and database back at once. Once the journal is gone the update counts as installed, and a
// failure in the closing steps is thrown as CUpdateUnfinishedException without undoing anything.
void CUpdateInstaller::vInstall(const QString& clStrDatabaseFile, int iInstalledVersion, const QDateTime& clInstalledDate)
{
    const QString clStrDatabaseCopy = clStrDatabaseFile + u'_';
    // The copy is complete before the journal names it, so an undo never relies on a half-written
    // one.
    DaoFileMaintenance::vBackup(clStrDatabaseFile, clStrDatabaseCopy);
    QList<CUpdateJournal::SEntry> aclJournal;
    CCaselessFolderCache clFolders;
    for (int i = 0; i < m_clList.iGetCount(); ++i) {
        // The target is looked up without regard to case, so a file installed under another
        // spelling is recognised as the one being replaced.
        const QString clStrTarget = cStrExistingFile(clFolders, UpdatePaths::cStrTarget(
            m_clLayout.clStrRoot, m_clLayout.clStrProgramFolder, m_clList.cStrGetPath(i), m_clList.cStrGetName(i)));
        const bool fReplaces = QFileInfo(clStrTarget).isFile();
        // An empty backup name marks a file that the update adds: it has no earlier state to
        // restore.
        aclJournal.append({clStrTarget, fReplaces ? cStrJoin(m_clLayout.clStrRollbackNew, m_clList.cStrGetName(i)) : QString()});
    }
    const CUpdateJournal clJournal(m_clLayout.clStrJournal);
    // Has to be on disk before the first file is replaced; a crash from here on is undone from it
    // at the next start.
    clJournal.vWrite(aclJournal, clStrDatabaseFile, clStrDatabaseCopy);

    CFileToShuttler clUnpack(&m_clList);
    clUnpack.vSetSrcPath(m_clLayout.clStrDownload, true);
    clUnpack.vSetDestPath(m_clLayout.clStrProgramFolder, false);
    clUnpack.vSetBackupPath(m_clLayout.clStrRollbackNew, true);
    // Each download goes once it is unpacked, before the one sync below would write it out.
    clUnpack.vSetCopyOrder(CO_FromGzDelete);
    clUnpack.vSetCheckSizes(true);
    // While the journal is there a crash is undone from the backups, so the
    // installed files are synced once, as the journal goes.
    clUnpack.vSetSync(CReplacingFile::ESync::eByCaller);
    // Hooks receive the address of this pair, installed version first, new version second. Both
    // calls share it, so a value changed by fPreUpdate would be seen by fPostUpdate.
    int aiVersions[2] = {iInstalledVersion, int(m_clList.iGetListVersion())};
    try {
        int iFirst = 0;
        // Only a Patchaid at index 0 is unpacked ahead of the rest, so that fPreUpdate already
        // runs in the new library; the main copy then starts at entry 1. Anywhere else in the list
        // it comes with the other files, and fPreUpdate runs in the installed one.
        if (iFindProgramFile(m_clList, QStringLiteral("Patchaid")) == 0) {
            vCopy(clUnpack, QStringLiteral("Entpacke Patchaid"), m_pclParent, 0, 0, QStringLiteral("Fehler beim Entpacken des Patchaids"));
            iFirst = 1;
        }
        vCallHook("fPreUpdate", aiVersions, QStringLiteral("Fehler während des PreUpdate-Helperaufrufs"));
        // The library must not be bound while files are replaced. The call of fPostUpdate below
        // binds it again from the updated files.
        m_clHooks.vFree();
        vCopy(clUnpack, QStringLiteral("Entpacke Dateien des Online-Updates"), m_pclParent, iFirst, -1,
              QStringLiteral("Fehler beim Entpacken der Update-Dateien"));
        vCallHook("fPostUpdate", aiVersions, QStringLiteral("Fehler während des PostUpdate-Helperaufrufs"));
    } catch (const CException& e) {
        // Let go here too, as the way back may replace the library file.
        m_clHooks.vFree();
        // The backups are copied back as they are, without the unpacking used for the downloads.
        clUnpack.vSetCopyOrder(CO_Plain);
        std::unique_ptr<CKestrumException> pclFilesLeft;
        std::unique_ptr<CKestrumException> pclDatabaseLeft;
        // Each result is stored by itself, so the database is restored even when the files could
        // not all be put back; joined by && in one expression, the second call would be skipped.
        const bool fFilesBack = clUnpack.fFixBrokenCopying(&pclFilesLeft) != 0;
        const bool fDatabaseBack = fRestoreDatabase(clStrDatabaseCopy, clStrDatabaseFile, true, &pclDatabaseLeft);
        if (fFilesBack && fDatabaseBack) {
            // Only with both parts back are the backups and the journal given up. The rethrown
            // error then reaches eInstallDownloaded, which reports that the update does not take
            // place.
            QDir(m_clLayout.clStrRollbackNew).removeRecursively();
            clJournal.vRemove();
            throw;
        }
        // What could not be put back is tried again at the next start, from the journal and the backups.
        vThrowPartlyUndone(e, pclFilesLeft.get(), pclDatabaseLeft.get());
    }
    // With the copy and the journal gone, this update can only be taken back by vRunRollback.
    DaoFileMaintenance::fRemoveDatabaseFile(clStrDatabaseCopy);
    clJournal.vRemove();

    // The files and the database are updated: what fails from here on is
    // reported as an installed update that could not be finished.
    try {
        // The new rollback folder is complete before it takes the old one's place.
        vWriteAddedList(clUnpack.aiGetAddedEntries());
        // Records the version and date from before the update; vRunRollback reads them from this
        // list and sets them again through the hooks.
        clUnpack.vWriteRollbackInfo(cStrJoin(m_clLayout.clStrRollbackNew, s_clStrRollbackList), unsigned(iInstalledVersion),
                                    cStrFromOleDateTime(clInstalledDate));
        vReplaceRollbackFolder();
        int iNewVersion = int(m_clList.iGetListVersion());
        COleDateTime clNewDate(cOleDateTimeFromStamp(m_clStrListDate));
        vCallHook("fSetUpdateVersion", &iNewVersion, QStringLiteral("Fehler beim Setzen der neuen Update-Version"));
        vCallHook("fSetUpdateDate", &clNewDate, QStringLiteral("Fehler beim Setzen der neuen Update-Version"));
    } catch (const CException& e) {
        // The update stays in place here. The different exception type keeps eInstallDownloaded
        // from calling it refused.
        m_clHooks.vFree();
        throw CUpdateUnfinishedException(e);
    }
    m_clHooks.vFree();
}

// Old aside, new in, old gone: at every moment one complete rollback folder exists.
void CUpdateInstaller::vReplaceRollbackFolder() const
{
    const QString clStrAside = m_clLayout.clStrRollback + QStringLiteral("_Alt");
    // The name must be free for the rename below.
    if (QFileInfo::exists(clStrAside) && !QDir(clStrAside).removeRecursively())
        throw CKestrumException(QStringLiteral("Fehler beim Löschen des alten Rollback-Verzeichnis"));
    const bool fHadOne = QFileInfo::exists(m_clLayout.clStrRollback);
    if (fHadOne && !QDir().rename(m_clLayout.clStrRollback, clStrAside))
        throw CKestrumException(QStringLiteral("Fehler beim Löschen des alten Rollback-Verzeichnis"));
    if (!QDir().rename(m_clLayout.clStrRollbackNew, m_clLayout.clStrRollback)) {
        // The new folder did not get into place, so the old one returns and the previous update
        // can still be taken back.
        if (fHadOne)
            QDir().rename(clStrAside, m_clLayout.clStrRollback);
        throw CKestrumException(QStringLiteral("Fehler beim Umbenennen des temporären RollbackVerzeichnis"));
    }
    if (fHadOne && !QDir(clStrAside).removeRecursively())
        throw CKestrumException(QStringLiteral("Fehler beim Löschen des alten Rollback-Verzeichnis"));
}

void CUpdateInstaller::vWriteAddedList(const QList<int>& aiAdded) const
{
    // The entries as listed: a rollback only needs their folders and names,
    // and reading each installed file's version again costs a file open each.
    CFileInfoList clAdded;
    // The numbers are positions in m_clList, which therefore must not change between the copying
    // and this call.
    for (const int i : aiAdded)
        clAdded.vAddEntryOf(m_clList, i);
    // Written even without entries; an empty list then says that the update added no files.
    clAdded.vWriteInf(cStrJoin(m_clLayout.clStrRollbackNew, s_clStrAddedList));
}

// Takes the last update back with the help of the rollback folder: restores the replaced files,
// deletes the added ones and sets the old version and date. The hooks run before and after the
// file work, and Patchaid itself is exchanged last. No journal is written here; a failure before
// fRollbackNeeded is cleared brings back the database from its copy. The end is always an
// exception when something failed, even after that point.
void CUpdateInstaller::vRunRollback(const QString& clStrDatabaseFile, int iInstalledVersion)
{
    const QString clStrRollbackList = cStrJoin(m_clLayout.clStrRollback, s_clStrRollbackList);
    const QString clStrAddedList = cStrJoin(m_clLayout.clStrRollback, s_clStrAddedList);
    // Both lists are checked before one is read, because their paths decide which files are
    // overwritten and deleted. A missing added list simply means that there is nothing to delete.
    for (const QString& clStrList : {clStrRollbackList, clStrAddedList})
        if (QFileInfo::exists(clStrList))
            UpdatePaths::vCheckListFile(clStrList, m_clLayout.clStrRoot, m_clLayout.clStrProgramFolder);
    CFileInfoList clList;
    QString clStrError;
    if (!clList.fReadInf(clStrRollbackList, clStrError))
        throw CKestrumException(clStrError);
    // The program files are never restored.
    for (const QString& clStrProgram : {QStringLiteral("Shuttler"), QStringLiteral("Update")})
        if (const int i = iFindProgramFile(clList, clStrProgram); i >= 0)
            clList.vRemoveAt(i);
    CFileInfoList clAdded;
    if (QFileInfo::exists(clStrAddedList) && !clAdded.fReadInf(clStrAddedList, clStrError))
        throw CKestrumException(clStrError);
    // Determined after the program files have left the list, as their removal moves the others up:
    // Update, Patchaid, X becomes Patchaid, X and the answer is true. X is then restored first as
    // range 1 to -1, and Patchaid alone at the end, so that both rollback hooks run in the library
    // the update had installed.
    const bool fHooksFirst = clList.iGetCount() > 0 && iFindProgramFile(clList, QStringLiteral("Patchaid")) == 0;

    const QString clStrDatabaseCopy = clStrDatabaseFile + u'_';
    bool fRollbackNeeded = true;
    bool fCopied = false;
    try {
        DaoFileMaintenance::vBackup(clStrDatabaseFile, clStrDatabaseCopy);
        // Set only after the copy is complete. If the copying itself fails, the database is
        // untouched and must not be overwritten with a partial copy.
        fCopied = true;
        // The versions run the other way round than in an update: from the installed one to the
        // older one named in the rollback list.
        int aiVersions[2] = {iInstalledVersion, int(clList.iGetListVersion())};
        vCallHook("fPreRollback", aiVersions,
                  QStringLiteral("Das Herstellen der letzten BORVANE Telluvo! Version wurde unterbrochen.\r\n"
                                 "Alle bisherigen Änderungen werden verworfen."));
        m_clHooks.vFree();
        CFileToShuttler clRestore(&clList);
        clRestore.vSetSrcPath(m_clLayout.clStrRollback, true);
        clRestore.vSetDestPath(m_clLayout.clStrProgramFolder, false);
        clRestore.vSetCopyOrder(CO_Plain);
        // The list can be empty when the update only added files or when just program files were
        // left out above.
        if (clList.iGetCount() > 0)
            vCopy(clRestore, QStringLiteral("Stelle letzte BORVANE Telluvo! Version wieder her"), m_pclParent,
                  fHooksFirst ? 1 : 0, -1, QStringLiteral("Fehler beim Kopieren der Dateien"));
        CCaselessFolderCache clFolders;
        for (int i = 0; i < clAdded.iGetCount(); ++i) {
            const QString clStrAdded = cStrExistingFile(clFolders, UpdatePaths::cStrTarget(
                m_clLayout.clStrRoot, m_clLayout.clStrProgramFolder, clAdded.cStrGetPath(i), clAdded.cStrGetName(i)));
            // A file that is already gone is what the rollback wants; only a failed deletion stops
            // it.
            if (QFileInfo::exists(clStrAdded) && !QFile::remove(clStrAdded))
                throw CKestrumException(QStringLiteral("Fehler beim Kopieren der Dateien"));
            // The cache is told, so that a later lookup in this loop does not find the deleted
            // file again.
            clFolders.vNoteRemoved(clStrAdded);
        }
        vCallHook("fPostRollback", aiVersions, QStringLiteral("Fehler während des PostRollback-Aufrufs"));
        // Let go before its own file is replaced; the version hooks below bind the restored
        // library.
        m_clHooks.vFree();
        if (fHooksFirst)
            vCopy(clRestore, QStringLiteral("Stelle letzte Patchaid Version wieder her"), m_pclParent, 0, 0,
                  QStringLiteral("Fehler beim Kopieren des Patchaids"));
        // From here the files and the database both have the old state. Bringing back the copy now
        // would pair the old files with the database of the newer version, so later failures are
        // only reported.
        fRollbackNeeded = false;
        int iOldVersion = int(clList.iGetListVersion());
        COleDateTime clOldDate(cOleDateTimeFromStamp(clList.cStrGetListDate()));
        vCallHook("fSetUpdateVersion", &iOldVersion, QStringLiteral("Fehler beim Setzen der neuen Update-Version"));
        vCallHook("fSetUpdateDate", &clOldDate, QStringLiteral("Fehler beim Setzen der neuen Update-Version"));
        // The folder is used up: it describes one step back, and a second run would have nothing
        // left to restore.
        if (!QDir(m_clLayout.clStrRollback).removeRecursively())
            throw CKestrumException(QStringLiteral("Fehler beim Löschen des Wiederherstellungs-Verzeichnisses"));
        m_clHooks.vFree();
    } catch (const CException& e) {
        m_clHooks.vFree();
        // The copy is kept after restoring. Without a place for the error, a failure to restore is
        // shown at once, and the original cause is still thrown below.
        if (fRollbackNeeded && fCopied)
            fRestoreDatabase(clStrDatabaseCopy, clStrDatabaseFile, false);
        throw CKestrumException(QStringLiteral("Abbruch beim rückgängig Machen des letzten Online-Updates"), e);
    }
}

// Restores the state before an update that was cut off or could not be fully put back. The journal
// is the only sign of that, so without one nothing happens, and the call costs little at each
// start of the program.
void CUpdateInstaller::vUndoInterruptedRun(const SUpdateLayout& clLayout)
{
    const CUpdateJournal clJournal(clLayout.clStrJournal);
    if (!clJournal.fExists())
        return;
    // Needs the backups in Rollback_New, so that folder goes only afterwards. If this throws, the
    // backups and the journal remain for the next attempt.
    clJournal.vUndo();
    QDir(clLayout.clStrRollbackNew).removeRecursively();
    QDir(clLayout.clStrDownload).removeRecursively();
    // Last: while the journal is there, the undo is not through.
    clJournal.vRemove();
}

/*
 * Publishes the marked files to a folder or an FTP server and removes files that no longer belong
 * there, one state at a time. vRunStates calls vStep until m_fDone is set: connect (1 to 3),
 * change to the target (4), delete (5 and 6), copy (7), disconnect (8), summarise (9) and end
 * (10). A folder skips the connection states, and an HTTP location sends nothing. An error on a
 * single file is offered for retry through the host, while an exception that leaves a step ends
 * the run. The state records follow the deletions and copies and are saved during and after the
 * copying.
 */
#include "Applikationen/Kestrum/Manager/Upload/CUploadTransfer.h"

#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/Upload/CTransferHost.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CHttpConnection.h"
#include "Platform/Internet/CInternetSession.h"
#include "Platform/Internet/COnlineConnection.h"
#include "Platform/Internet/ServerText.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CFileStatus.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <initializer_list>

namespace {

constexpr int s_iMaxErrorText = 2048;
const QString s_clStrInvalidFolder =
    QStringLiteral("Der von Ihnen gewählte Verzeichnispfad ist ungültig. Bitte wählen Sie einen anderen Pfad.");

QString cStrErrorText(const CException& clError)
{
    return clError.cStrGetErrorMessage().left(s_iMaxErrorText);
}

// The text without the first occurrence of each path, in turn: an error that
// repeats for every file (a full disk, a missing right) is then one text.
QString cStrWithoutPaths(const QString& clStrText, std::initializer_list<QString> aclStrPaths)
{
    QString clStrOut = clStrText;
    for (const QString& clStrPath : aclStrPaths) {
        // Taking "/w/a.htm" out of "/w/a.htm: voll" leaves ": voll", the same text that "/w/b.htm:
        // voll" gives without its own path.
        const qsizetype iAt = clStrPath.isEmpty() ? -1 : clStrOut.indexOf(clStrPath);
        if (iAt >= 0)
            clStrOut.remove(iAt, clStrPath.size());
    }
    return clStrOut;
}

// Both name one existing file, by any path: on Linux names differ in case
// only for different files.
bool fSameFile(const QString& clStrOne, const QString& clStrOther)
{
    const QString clStrCanonical = QFileInfo(clStrOne).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist; without the first test two
    // missing files would count as the same one.
    return !clStrCanonical.isEmpty() && clStrCanonical == QFileInfo(clStrOther).canonicalFilePath();
}

} // namespace

// The host is held by reference and must outlive this object. The state records come in
// changeable, because the run removes and adds entries, while the collection is only read.
CUploadTransfer::CUploadTransfer(const CLocationValues& clLocation, const CPubFileList& clCollection,
                                 const QStringList& clStrAryMarked, CPubFileList& clStateRecords,
                                 const QString& clStrStateFile, CTransferHost& clHost)
    : m_clLocation(clLocation), m_clCollection(clCollection), m_clStrAryMarked(clStrAryMarked),
      m_clStateRecords(clStateRecords), m_clStrStateFile(clStrStateFile), m_clHost(clHost)
{
}

// Defaulted here, where the includes make the connection and session types complete, which
// std::unique_ptr needs in order to delete them.
CUploadTransfer::~CUploadTransfer() = default;

// Names become part of a target path or an FTP command, so separators, ".." and control characters
// such as a line feed are refused. The last test refuses a name that the ANSI code page cannot
// hold: it would come back changed from the state file and no longer match the collection.
bool CUploadTransfer::fIsSendableName(const QString& clStrName)
{
    return !clStrName.isEmpty() && clStrName != QLatin1String(".") && clStrName != QLatin1String("..")
        && !clStrName.contains(QLatin1Char('/')) && !clStrName.contains(QLatin1Char('\\'))
        && std::none_of(clStrName.begin(), clStrName.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; })
        && CCodePage::clStrFromAnsi(CCodePage::baToAnsi(clStrName)) == clStrName;
}

void CUploadTransfer::vLog(const QString& clStrText)
{
    m_clHost.vLog(clStrText);
}

void CUploadTransfer::vLogError(const CException& clError, const QString& clStrContext)
{
    if (!clStrContext.isEmpty())
        vLog(clStrContext + QStringLiteral("\r\n"));
    vLog(cStrErrorText(clError) + QStringLiteral("\r\n"));
}

void CUploadTransfer::vRunStates()
{
    m_iState = 0;
    m_fDone = false;
    m_clStrSetDeletedAsForeign.clear();
    while (!m_fDone) {
        // Looked at between two states; the loops over files test the flag themselves and stop
        // early, so a cancelled run arrives here.
        if (m_fCancel) {
            // A cancelled run ends with this line alone.
            vLog(QStringLiteral("Übertragung abgebrochen\r\n"));
            m_iState = 10;
            vFinish();
            break;
        }
        try {
            vStep();
        } catch (const CException& e) {
            // An exception from a step ends the run by way of state 10, so "Übertragung beendet"
            // still follows the error and the host still gets vFinished.
            vLogError(e);
            m_iState = 10;
        }
    }
    // Needed for runs that end by cancel or error before state 8. The connections came from the
    // session, so they go first.
    m_pclFtp.reset();
    m_pclHttp.reset();
    m_pclSession.reset();
}

void CUploadTransfer::vStep()
{
    const long lProtocol = m_clLocation.lProtocol;
    switch (m_iState) {
    case 0:
        // A new protocol: the line "Initialisiere Publikation" would not be seen.
        m_clHost.vStartProtocol();
        // Protocol_Default and unknown values go straight to the end; nothing is transferred or
        // summed up.
        m_iState = lProtocol == CLocationValues::Protocol_Folder ? 4
            : lProtocol == CLocationValues::Protocol_Ftp || lProtocol == CLocationValues::Protocol_Http ? 1
                                                                                                        : 10;
        break;
    case 1:
        vLog(QStringLiteral("Verbinde zum Internet...\r\n"));
        vConnectInternet();
        break;
    case 2:
        vLog(QStringLiteral("Verbinde mit FTP-Server...\r\n"));
        m_pclFtp = m_pclSession->pclGetFtpConnection(m_clLocation.clStrServerAddress, m_clLocation.clStrUserName,
                                                     m_clLocation.clStrUserPassword,
                                                     static_cast<quint16>(m_clLocation.lServerPort), m_clLocation.fFTPPassiveMode);
        m_iState = 4;
        break;
    case 3:
        vLog(QStringLiteral("Verbinde mit HTTP-Server...\r\n"));
        m_pclHttp = m_pclSession->pclGetHttpConnection(m_clLocation.clStrServerAddress, static_cast<quint16>(m_clLocation.lServerPort),
                                                       m_clLocation.clStrUserName, m_clLocation.clStrUserPassword);
        m_iState = 4;
        break;
    case 4:
        vLog(QStringLiteral("Wechsele zum Homepage-Verzeichnis\r\n"));
        // Set before the call, because vChangeToTargetFolder puts the state to 10 when the folder
        // cannot be reached.
        m_iState = m_clLocation.fDeleteUnknownFiles ? 5 : 6;
        vChangeToTargetFolder();
        break;
    case 5:
        vLog(QStringLiteral("Lösche nicht der Präsentation zugehörige Dateien...\r\n"));
        vDeleteForeignFiles();
        m_iState = 6;
        break;
    case 6:
        vLog(QStringLiteral("Lösche unbenutzte Dateien...\r\n"));
        vDeleteLeftFiles();
        m_iState = 7;
        break;
    case 7:
        vLog(QStringLiteral("Kopiere Dateien...\r\n"));
        vCopyMarkedFiles();
        m_iState = lProtocol == CLocationValues::Protocol_Folder ? 9 : 8;
        break;
    case 8:
        // Closed before the hang-up question, so that no connection is still open if the line goes
        // down.
        m_pclFtp.reset();
        m_pclHttp.reset();
        m_pclSession.reset();
        if (lProtocol == CLocationValues::Protocol_Ftp)
            COnlineConnection().vAskHangUp(nullptr);
        m_iState = 9;
        break;
    case 9:
        vSummarise();
        m_iState = 10;
        break;
    default:
        vEnd();
        break;
    }
}

void CUploadTransfer::vEnd()
{
    // State 10 is reached after success and failure alike, so this line says nothing about the
    // result; a cancelled run ends in vRunStates without it.
    vLog(QStringLiteral("Übertragung beendet\r\n"));
    vFinish();
}

void CUploadTransfer::vFinish()
{
    m_fDone = true;
    m_clHost.vFinished();
}

void CUploadTransfer::vConnectInternet()
{
    const EInternetAccess eAccess = m_clLocation.fUseProxy ? EInternetAccess::eNamedProxy : EInternetAccess::ePreconfigured;
    m_pclSession = std::make_unique<CInternetSession>(QStringLiteral("Upload"), eAccess,
                                                      m_clLocation.fUseProxy ? m_clLocation.clStrProxyAddress : QString());
    if (m_clLocation.lProtocol == CLocationValues::Protocol_Http) {
        m_iState = 3;
        return;
    }
    if (!COnlineConnection().fEnsureOnline(
            nullptr, QStringLiteral("Der FTP-Upload benötigt eine bestehende Onlineverbindung\r\n\r\nMöchten sie jetzt eine Onlineverbindung herstellen?"))) {
        vLog(QStringLiteral("Übertragung abgebrochen\r\n"));
        m_iState = 10;
        return;
    }
    m_iState = 2;
}

// Reports failure by setting m_iState to 10 rather than by a return value. HTTP has no folder to
// change to, and an empty FTP path keeps the login folder; both leave the state as it is.
void CUploadTransfer::vChangeToTargetFolder()
{
    const QString& clStrPath = m_clLocation.clStrServerLocalPath;
    if (m_clLocation.lProtocol == CLocationValues::Protocol_Folder) {
        // An empty or relative folder would be the working folder (or the root).
        if (!QDir::isAbsolutePath(clStrPath)) {
            vLog(s_clStrInvalidFolder + QStringLiteral("\r\n"));
            m_iState = 10;
            return;
        }
        if (!QFileInfo(clStrPath).isDir()) {
            if (!CPathTools::fCreateDirectoryTree(clStrPath)) {
                vLog(QStringLiteral("Fehler beim Erzeugen des Verzeichnisses \"%1\"\r\n").arg(clStrPath));
                m_iState = 10;
                return;
            }
            vLog(QStringLiteral("Verzeichnis \"%1\" angelegt\r\n").arg(clStrPath));
        }
        return;
    }
    if (m_clLocation.lProtocol == CLocationValues::Protocol_Ftp && !clStrPath.isEmpty() && !fChangeToFtpFolder(clStrPath)) {
        vLogError(CGetInternetException(nullptr, 0));
        m_iState = 10;
    }
}

bool CUploadTransfer::fChangeToFtpFolder(const QString& clStrFolder)
{
    // The whole path in one go first. If that fails, "/www/neu" is walked as "/", "www" and "neu",
    // and a part that cannot be entered is created and then entered.
    if (fChangeDirectory(clStrFolder))
        return true;
    // A path beginning with "/" is walked from the root, not from the login folder.
    if (clStrFolder.startsWith(QLatin1Char('/')) && !fChangeDirectory(QStringLiteral("/")))
        return false;
    for (const QString& clStrPart : clStrFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        vLog(QStringLiteral("Wechsele zum Verzeichnis \"%1\"\r\n").arg(clStrPart));
        if (!fChangeDirectory(clStrPart) && !(fCreateDirectory(clStrPart) && fChangeDirectory(clStrPart)))
            return false;
    }
    return true;
}

bool CUploadTransfer::fChangeDirectory(const QString& clStrName)
{
    vLog(QStringLiteral("Wechsele zum Verzeichnis \"%1\"...").arg(clStrName));
    const bool fDone = m_pclFtp->fSetCurrentDirectory(clStrName);
    vLog(fDone ? QStringLiteral("ok\r\n") : QStringLiteral("Fehler\r\n"));
    return fDone;
}

bool CUploadTransfer::fCreateDirectory(const QString& clStrName)
{
    vLog(QStringLiteral("Erzeuge Verzeichnis \"%1\"...").arg(clStrName));
    const bool fDone = m_pclFtp->fCreateDirectory(clStrName);
    vLog(fDone ? QStringLiteral("ok\r\n") : QStringLiteral("Fehler\r\n"));
    return fDone;
}

bool CUploadTransfer::fSkipInvalidName(const QString& clStrName)
{
    if (fIsSendableName(clStrName))
        return false;
    // A name from a server's listing may hold any byte: the protocol shows it escaped.
    vLog(QStringLiteral("Ungültiger Dateiname \"%1\", Datei wird übergangen\r\n").arg(ServerText::cStrEscaped(clStrName)));
    return true;
}

void CUploadTransfer::vDeleteForeignFiles()
{
    // Names are collected first and deleted afterwards, so the deletions do not disturb the
    // listing. For HTTP the list stays empty.
    QStringList clStrAryForeign;
    if (m_clLocation.lProtocol == CLocationValues::Protocol_Folder) {
        const QFileInfoList aclEntries =
            QDir(m_clLocation.clStrServerLocalPath).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& clEntry : aclEntries) {
            // Folders, hidden files and system files are left alone, and so is an entry whose
            // attributes cannot be read.
            CFileStatus clStatus;
            if (!CFileStatus::GetStatus(clEntry.filePath(), clStatus)
                || (clStatus.m_attribute & (CFileStatus::directory | CFileStatus::hidden | CFileStatus::system)))
                continue;
            clStrAryForeign.append(clEntry.fileName());
        }
    } else if (m_clLocation.lProtocol == CLocationValues::Protocol_Ftp) {
        QList<CFtpFileEntry> aclEntries;
        if (!m_pclFtp->fListFiles(QStringLiteral("*.*"), aclEntries))
            vThrowInternetError();
        for (const CFtpFileEntry& clEntry : aclEntries)
            if (!clEntry.fDirectory && !clEntry.fHidden)
                clStrAryForeign.append(clEntry.clStrName);
    }
    for (const QString& clStrName : clStrAryForeign) {
        if (m_fCancel)
            return;
        // The state files of other locations live beside the pages.
        if (m_clCollection.fContains(clStrName) || CUploadInfoFile::fIsStateFileName(clStrName) || fSkipInvalidName(clStrName))
            continue;
        // Entered before the deletion and whatever its result, so vDeleteLeftFiles does not ask
        // about the same file again.
        m_clStrSetDeletedAsForeign.insert(clStrName);
        vDeleteTargetFile(clStrName, QString());
    }
}

void CUploadTransfer::vDeleteLeftFiles()
{
    QStringList clStrAryLeft;
    m_clStateRecords.vGetNamesMissingIn(m_clCollection, clStrAryLeft);
    for (const QString& clStrName : clStrAryLeft) {
        // A page that left the presentation is usually a foreign file too: one deletion (or question) is enough.
        if (!m_clStrSetDeletedAsForeign.contains(clStrName) && !fSkipInvalidName(clStrName))
            vDeleteTargetFile(clStrName, QString());
        // The record goes even when the file could not be deleted, since the collection has no
        // such name. The cancel test comes after it, so a file just deleted leaves no record
        // behind.
        m_clStateRecords.vRemove(clStrName);
        if (m_fCancel)
            return;
    }
}

void CUploadTransfer::vCopyMarkedFiles()
{
    m_clStrArySuppressed.clear();
    // Starts the clock that vSaveStateRecords(true) reads, so the first save in the loop comes one
    // interval from here at the earliest.
    m_clSinceStateSaved.start();
    for (const QString& clStrName : m_clStrAryMarked) {
        if (m_fCancel)
            break;
        const CPubFile* pclFile = m_clCollection.pclFind(clStrName);
        if (!pclFile)
            continue;
        if (fSkipInvalidName(clStrName)) {
            ++m_iNotTransferred;
            continue;
        }
        // The record's own file: the one the collection found.
        CPubFile clRecord = *pclFile;
        if (m_clLocation.lProtocol == CLocationValues::Protocol_Http) {
            // The result is not looked at: nothing was sent, so the state records stay as they
            // are.
            eCopyToTarget(clRecord.cStrLocalPath(), clStrName);
            continue;
        }
        // Only a file with a state record, that is one published before, is deleted first. The
        // local path goes along so that a target that is the source itself is spared.
        if (m_clLocation.fDeleteBeforeCopy && m_clStateRecords.fContains(clStrName))
            vDeleteTargetFile(clStrName, clRecord.cStrLocalPath());
        // vAdd keeps an existing record, so the old one must go for the new publication time to be
        // stored. A failed copy then leaves no record of the file.
        m_clStateRecords.vRemove(clStrName);
        if (eCopyToTarget(clRecord.cStrLocalPath(), clStrName) == CopyResult::Done) {
            clRecord.vSetPublished(static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()));
            m_clStateRecords.vAdd(clRecord);
        }
        vSaveStateRecords(true);
    }
    // Saves without waiting for the interval, also after a cancel in the loop or with no marked
    // file, so that the removals by vDeleteLeftFiles reach the state file too.
    vSaveStateRecords(false);
}

void CUploadTransfer::vSaveStateRecords(bool fWhenDue)
{
    // With fWhenDue a save waits until m_iStateSaveMs have passed, so the whole file is not
    // rewritten after each copy. An empty path means there is no state file to write.
    if (m_clStrStateFile.isEmpty() || (fWhenDue && m_clSinceStateSaved.elapsed() < m_iStateSaveMs))
        return;
    // Restarted before the attempt, so a failing save is tried again after an interval instead of
    // after each file.
    m_clSinceStateSaved.restart();
    try {
        CUploadInfoFile::vSave(m_clStrStateFile, m_clStateRecords);
    } catch (const CException& e) {
        vLogError(e);
    }
}

void CUploadTransfer::vSummarise()
{
    vLog(QStringLiteral("\r\n%1 Datei(en) übertragen\r\n%2 Datei(en) gelöscht\r\n").arg(QString::number(m_iTransferred), QString::number(m_iDeleted)));
    if (m_iNotDeleted != 0)
        vLog(QStringLiteral("%1 Datei(en) wurde(n) nicht gelöscht\r\n").arg(m_iNotDeleted.load()));
    if (m_iNotTransferred != 0)
        vLog(QStringLiteral("%1 Datei(en) wurde(n) nicht übertragen\r\n").arg(m_iNotTransferred.load()));
}

QString CUploadTransfer::cStrFolderTarget(const QString& clStrName) const
{
    // QDir::filePath returns an absolute name unchanged, so names must have passed
    // fSkipInvalidName, which refuses slashes.
    return QDir(m_clLocation.clStrServerLocalPath).filePath(clStrName);
}

void CUploadTransfer::vThrowInternetError() const
{
    QString clStrText = CGetInternetException(nullptr, 0).cStrGetErrorMessage();
    // CR LF pairs become "--", so they do not break the text into lines. Callers rely on this
    // method not returning: after a failed put the file would otherwise be counted as transferred.
    clStrText.replace(QStringLiteral("\r\n"), QStringLiteral("--"));
    throw CKestrumException(clStrText);
}

bool CUploadTransfer::fRetry(const CException& clError, const QString& clStrMessage, const QString& clStrErrorText)
{
    // clStrErrorText is the message without paths and serves as the key. If the user silences a
    // full disk at the first of 50 files, the same error on the other 49 is logged without a
    // question.
    if (!m_clStrArySuppressed.contains(clStrErrorText)) {
        bool fSilence = false;
        if (m_clHost.fRetryAfterError(clStrMessage, fSilence))
            return true;
        if (fSilence)
            m_clStrArySuppressed.append(clStrErrorText);
    }
    vLogError(clError);
    return false;
}

void CUploadTransfer::vDeleteTargetFile(const QString& clStrName, const QString& clStrLocalPath)
{
    vLog(QStringLiteral("Lösche Datei \"%1\"...").arg(clStrName));
    // Held open while the target goes, so the source cannot be deleted through it.
    QFile clLocal(clStrLocalPath);
    if (!clStrLocalPath.isEmpty())
        clLocal.open(QIODevice::ReadOnly);
    const bool fFolder = m_clLocation.lProtocol == CLocationValues::Protocol_Folder;
    const QString clStrTarget = fFolder ? cStrFolderTarget(clStrName) : clStrName;
    for (;;) {
        try {
            if (fFolder) {
                // Source and target are one file when the presentation is published into its own
                // folder; deleting the target would destroy the source.
                if (!clStrLocalPath.isEmpty() && fSameFile(clStrLocalPath, clStrTarget)) {
                    vLog(QStringLiteral("Quell- und Zielverzeichnis und Dateiname sind identisch, Löschvorgang wird übergangen\r\n"));
                    ++m_iNotDeleted;
                    return;
                }
                CPathTools::vDeleteFile(clStrTarget);
            } else if (m_clLocation.lProtocol == CLocationValues::Protocol_Ftp) {
                // A file that is not there any more is as good as deleted, as in a folder.
                if (!m_pclFtp->fRemove(clStrName) && !m_pclFtp->fIsGone(clStrName))
                    vThrowInternetError();
            } else {
                return;
            }
            vLog(QStringLiteral("ok\r\n"));
            ++m_iDeleted;
            return;
        } catch (const CException& e) {
            const QString clStrFull = cStrErrorText(e);
            if (fRetry(e, QStringLiteral("Fehler beim Löschen der Datei\r\n<%1>.\r\n\r\n%2").arg(clStrTarget, clStrFull),
                       cStrWithoutPaths(clStrFull, {clStrTarget})))
                continue;
            ++m_iNotDeleted;
            return;
        }
    }
}

// Done lets the caller record the file as published, Failed means that the user gave up or the
// error was silenced, and NothingSent that the protocol has no transfer.
CUploadTransfer::CopyResult CUploadTransfer::eCopyToTarget(const QString& clStrLocalPath, const QString& clStrName)
{
    vLog(QStringLiteral("Kopiere Datei \"%1\"...").arg(clStrName));
    if (m_clLocation.lProtocol == CLocationValues::Protocol_Http) {
        // An HTTP upload is not defined: nothing is sent, so nothing counts as published.
        vLog(QStringLiteral("ok\r\n"));
        return CopyResult::NothingSent;
    }
    QFile clLocal(clStrLocalPath);
    // The result is not tested here: the check in the loop finds a missing file and runs again
    // with each retry.
    clLocal.open(QIODevice::ReadOnly);
    const bool fFolder = m_clLocation.lProtocol == CLocationValues::Protocol_Folder;
    const QString clStrTarget = fFolder ? cStrFolderTarget(clStrName) : clStrName;
    for (;;) {
        try {
            // A missing local file is this file's failure, which may be retried.
            if (clStrLocalPath.isEmpty() || !QFileInfo(clStrLocalPath).isFile())
                throw CFileException(CFileException::fileNotFound, ENOENT, clStrLocalPath);
            if (fFolder) {
                if (fSameFile(clStrLocalPath, clStrTarget)) {
                    vLog(QStringLiteral("Quell- und Zielverzeichnis und Dateiname sind identisch, Kopiervorgang wird übergangen\r\n"));
                    ++m_iNotTransferred;
                    // Counted as not transferred and yet Done: the target already holds the file,
                    // so it gets its publication record.
                    return CopyResult::Done;
                }
                CFileStatus clStatus;
                CFileStatus::GetStatus(clStrLocalPath, clStatus);
                if (!CPathTools::fCopyFile(clStrLocalPath, clStrTarget, false))
                    throw CGetLastErrorException(clStrTarget, nullptr, 0);
                // The copy keeps the source's times and its read-only attribute.
                CFileStatus::SetStatus(clStrTarget, clStatus);
                ++m_iTransferred;
                vLog(QStringLiteral("ok\r\n"));
            } else {
                if (!m_pclFtp->fPutFile(clStrLocalPath, clStrName))
                    vThrowInternetError();
                vLog(QStringLiteral("ok\r\n"));
                // An unknown size is only a notice; the file still counts as transferred.
                if (!m_pclFtp->fLastPutSizeChecked())
                    vLog(QStringLiteral("Der Server nennt die Größe der Datei \"%1\" nicht: Ob er sie vollständig gespeichert hat, "
                                        "konnte nicht geprüft werden.\r\n").arg(clStrName));
                ++m_iTransferred;
            }
            return CopyResult::Done;
        } catch (const CException& e) {
            const QString clStrFull = cStrErrorText(e);
            if (fRetry(e, QStringLiteral("Fehler beim Kopieren der Datei\r\n<%1>\r\nnach\r\n<%2>.\r\n\r\n%3").arg(clStrLocalPath, clStrTarget, clStrFull),
                       cStrWithoutPaths(clStrFull, {clStrLocalPath, clStrTarget})))
                continue;
            ++m_iNotTransferred;
            return CopyResult::Failed;
        }
    }
}

// The copier's runs: one progress dialog and one worker thread per run. The
// worker tells the dialog what it does only through the dialog's queued
// calls, and reads the cancel flag under the dialog's lock.
#include "Controls/Shuttler/CShuttler.h"

#include "BasicTools/CFileInfoList.h"
#include "BasicTools/CGZipFile.h"
#include "BasicTools/CPathTools.h"
#include "Controls/Shuttler/CReplacingFile.h"
#include "Controls/Shuttler/CShuttlerDlg.h"
#include "Exception/CGetLastErrorException.h"
#include "Platform/System/CFile.h"
#include "Platform/System/CFileStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>


namespace {

// Size of m_pcBuffer and also the end mark of llCopyFile: a read that yields less than this is
// taken as the last one.
constexpr unsigned s_uCopyBlockSize = 16384;

// An open error of one side, named after its file.
[[noreturn]] void vThrowOpenError(const QString& clStrFile, const CFileException& e)
{
    // An exception without a system error carries a negative code, which the unsigned type would
    // turn into a huge number; it becomes 0 instead.
    throw CGetLastErrorException(clStrFile, e.pclClone(), static_cast<unsigned long>(std::max(0L, e.m_lOsError)));
}

// A file that could not be closed, synced or put in place.
[[noreturn]] void vThrowCloseError(const CException& e)
{
    throw CKestrumException(QStringLiteral("Fehler beim Schliessen und Löschen eines Datei-Handles"), e);
}

} // namespace

CShuttler::CShuttler()
    : m_pcBuffer(new char[s_uCopyBlockSize])
{
}

CShuttler::CShuttler(CFileInfoList* pclList)
    : CShuttler()
{
    m_pclList = pclList;
}

CShuttler::~CShuttler() = default;

void CShuttler::vSetSrcPath(const QString& clStrPath, bool fFlat)
{
    m_clStrSrcPath = clStrPath;
    m_fSrcFlat = fFlat;
}

void CShuttler::vSetDestPath(const QString& clStrPath, bool fFlat)
{
    m_clStrDestPath = clStrPath;
    m_fDestFlat = fFlat;
}

// The error pointer is used by the worker during the run and must stay valid until this returns.
// Without one, a failure is shown by the dialog. An index of -1 stands for the first or last entry
// of the list.
bool CShuttler::fStartCopying(const QString& clStrTitle, QWidget* pclParent, int iFirst, int iLast,
                              std::unique_ptr<CKestrumException>* ppclError)
{
    m_ppclError = ppclError;
    if (m_ppclError)
        m_ppclError->reset();
    m_iFirst = iFirst;
    m_iLast = iLast;
    // The disk may have changed since the last run, so no folder names are carried over.
    m_clFolders.vClear();
    m_pclDialog = std::make_unique<CShuttlerDlg>(*this, clStrTitle, pclParent);
    return m_pclDialog->exec() == QDialog::Accepted;
}

void CShuttler::vCopyAllFiles(CShuttlerDlg& clDialog)
{
    const int iCount = m_pclList ? m_pclList->iGetCount() : 0;
    const int iFirst = m_iFirst == -1 ? 0 : m_iFirst;
    const int iLast = m_iLast == -1 ? iCount - 1 : m_iLast;
    // Declared outside the try block so that the handler can close both files before it reports
    // the error.
    std::unique_ptr<CFile> pclSource;
    std::unique_ptr<CFile> pclDestination;
    try {
        m_llTotal = 0;
        qint64 llSum = 0;
        for (int i = iFirst; i <= iLast && i < iCount; ++i)
            llSum += m_pclList->dwGetComprSize(i) != 0 ? m_pclList->dwGetComprSize(i) : m_pclList->dwGetSize(i);
        clDialog.vSetTotal(llSum);
        for (int i = iFirst; i <= iLast && i < iCount && !clDialog.fIsCancelled(); ++i) {
            m_iEntry = i;
            vCopyEntry(i, clDialog, pclSource, pclDestination);
        }
        m_iEntry = -1;
        // Runs after a cancel too: entries that were copied completely are put in place and
        // recorded, so fFixBrokenCopying can take them back.
        vPlacePending();
        if (!clDialog.fIsCancelled())
            clDialog.vPostEnd(true);
    } catch (const CException& e) {
        // The files close first, so that the source is free and the
        // destination complete on disk when the caller learns of the error.
        pclSource.reset();
        pclDestination.reset();
        m_iEntry = -1;
        try {
            // Entries finished before the error are still placed. If the error came from
            // vPlacePending itself, its list is already empty and this call does nothing.
            vPlacePending();
        } catch (const CException&) {
            // The first error is the one reported; what could not be placed stays as it was.
        }
        CKestrumException clError(QStringLiteral("Fehler beim Kopieren der Dateien"), e);
        if (m_ppclError)
            *m_ppclError = std::make_unique<CKestrumException>(std::move(clError));
        else
            clDialog.vPostReport(clError);
        if (!clDialog.fIsCancelled())
            clDialog.vPostEnd(false);
    }
    // Reached after success, cancel and error alike, and only after the other messages to the
    // dialog.
    clDialog.vSetFinished();
}

// Copies one entry in a fixed order: open the source, back up the old target, open the
// destination, copy, check the size, close. A missing source therefore fails before a backup is
// made, and the backup is complete before the destination is opened. The two file pointers belong
// to vCopyAllFiles, which closes them if an exception passes through here.
void CShuttler::vCopyEntry(int i, CShuttlerDlg& clDialog, std::unique_ptr<CFile>& pclSource,
                           std::unique_ptr<CFile>& pclDestination)
{
    const QString clStrFolder = m_pclList->cStrGetPath(i);
    const QString clStrName = m_pclList->cStrGetName(i);
    QString clStrSource = cStrPathCombine(m_clStrSrcPath, clStrFolder, clStrName, m_fSrcFlat);
    QString clStrDestination = cStrPathCombine(m_clStrDestPath, clStrFolder, clStrName, m_fDestFlat);
    const QString clStrExisting = cStrLocalFile(clStrDestination);
    // Decides later how the entry is undone: a replaced file comes back from its backup, a new one
    // is removed.
    const bool fReplaces = m_fBackup && QFileInfo(clStrExisting).isFile();
    if (fReplaces && m_clReplaced.iFindName(clStrName) < 0)
        m_clReplaced.vAddFile(m_clStrDestPath, clStrFolder, clStrName);
    try {
        // The call also rewrites clStrSource to the path it opened, for instance with ".gz" added,
        // and the lines below rely on that.
        pclSource = pcFGetNewFile(clStrSource, CFile::modeRead | CFile::typeBinary, true);
    } catch (const CFileException& e) {
        vThrowOpenError(clStrSource, e);
    }
    if (!clDialog.fIsCancelled())
        clDialog.vPostFileName(clStrName);
    if (fReplaces)
        vBackUp(clStrExisting, cStrPathCombine(m_clStrBackupPath, clStrFolder, clStrName, m_fBackupFlat));
    try {
        pclDestination = pcFGetNewFile(clStrDestination, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, false);
    } catch (const CFileException& e) {
        vThrowOpenError(clStrDestination, e);
    }
    if (!clDialog.fIsCancelled()) {
        QString clStrShown = clStrDestination;
        vPathRemovePath(clStrShown);
        clDialog.vPostFileName(clStrShown);
    }
    // An entry listed under a gzip name is not checked; -1 switches the limit off.
    const qint64 llExpected = m_fCheckSizes && !fIsComprFile(clStrName) ? qint64(m_pclList->dwGetSize(i)) : -1;
    const qint64 llCopied = llCopyFile(*pclSource, *pclDestination, &clDialog, llExpected);
    if (llCopied < 0) {
        // Cancelled within the file: the target stays as it was.
        pclSource.reset();
        pclDestination.reset();
        return;
    }
    // Too much data is stopped within llCopyFile already, so this catches files that are too
    // short: 80 bytes where the list says 100. The destination is not closed yet, so a
    // CReplacingFile leaves its target alone.
    if (llExpected >= 0 && llCopied != llExpected)
        vThrowWrongSize(clStrDestination);
    if (m_eCopyOrder == CO_FromGzDelete) {
        vCloseAndDeleteFileAndHandle(pclSource);
        m_clFolders.vNoteRemoved(clStrSource);
    } else {
        vCloseAndDeleteFileHandle(pclSource);
    }
    auto* pclReplacing = dynamic_cast<CReplacingFile*>(pclDestination.get());
    // Syncing every file by itself would be slow, so the finished file waits in m_aclPending with
    // its target untouched. vPlacePending syncs once for all and then renames. A CGZipFile is no
    // CReplacingFile and is closed directly.
    if (pclReplacing && m_eSync == CReplacingFile::ESync::eBeforeRename) {
        try {
            pclReplacing->vEndData();
        } catch (const CException& e) {
            pclDestination.reset();
            vThrowCloseError(e);
        }
        m_clFolders.vNoteAdded(clStrDestination);
        m_aclPending.push_back({i, clStrDestination, fReplaces, std::move(pclDestination)});
        return;
    }
    vCloseAndDeleteFileHandle(pclDestination);
    m_clFolders.vNoteAdded(clStrDestination);
    vFinishEntry(i, clStrDestination, fReplaces);
}

void CShuttler::vPlacePending()
{
    std::vector<SPendingFile> aclPending;
    // The list is emptied before anything can fail, so a second call never handles the same files
    // again. On an exception the local list is destroyed, and files not yet closed drop their
    // temporary data.
    aclPending.swap(m_aclPending);
    if (aclPending.empty())
        return;
    QStringList aclStrFolders;
    for (const SPendingFile& clFile : aclPending)
        aclStrFolders.append(CPathTools::cStrGetFolder(clFile.clStrDestination));
    aclStrFolders.removeDuplicates();
    try {
        // Must come before the first rename: the files were ended with vEndData, and their Close
        // no longer syncs.
        CReplacingFile::vSyncFileSystems(aclStrFolders);
    } catch (const CException& e) {
        vThrowCloseError(e);
    }
    for (SPendingFile& clFile : aclPending) {
        vCloseAndDeleteFileHandle(clFile.pclFile);
        vFinishEntry(clFile.i, clFile.clStrDestination, clFile.fReplaces);
    }
}

void CShuttler::vFinishEntry(int i, const QString& clStrDestination, bool fReplaces)
{
    const bool fWroteGz = fIsComprFile(clStrDestination);
    // Recorded first, so that a failure in the steps below still leaves the entry known to
    // fFixBrokenCopying.
    if (m_fBackup)
        vNoteCopied(i, !fReplaces);
    if (fWroteGz && m_pclList->dwGetComprSize(i) == 0)
        m_pclList->vSetComprSize(i, m_pclList->dwGetSize(i) != 0 ? quint32(QFileInfo(clStrDestination).size()) : 0);
    // The entry's date becomes the copy's time of last write.
    CFileStatus clTimes;
    clTimes.m_mtime = cOleDateTimeFromStamp(m_pclList->cStrGetDate(i));
    vSetFileStatus(clStrDestination, clTimes);
    if (m_fnOnCopied)
        m_fnOnCopied(i, clStrDestination);
}

void CShuttler::vNoteCopied(int i, bool fAdded)
{
    if (!m_aiCopied.contains(i))
        m_aiCopied.append(i);
    // An added entry stays added even if a later copy replaces the file, so undoing it removes the
    // file.
    if (fAdded && !m_aiAdded.contains(i))
        m_aiAdded.append(i);
}

void CShuttler::vBackUp(const QString& clStrDestination, const QString& clStrBackup)
{
    try {
        CFileStatus clTimes;
        // The times are read before the copy and set after it is closed, as writing gives the
        // backup a new time.
        if (!CFileStatus::GetStatus(clStrDestination, clTimes))
            throw CGetLastErrorException(clStrDestination, nullptr, 0);
        const QString clStrLocalBackup = cStrLocalFile(clStrBackup);
        {
            CFile clFrom(clStrDestination, CFile::modeRead | CFile::typeBinary);
            CReplacingFile clTo(clStrLocalBackup);
            // Without a dialog the copy cannot be cancelled and does not count towards the
            // progress.
            llCopyFile(clFrom, clTo, nullptr, -1);
            clTo.Close();
        }
        m_clFolders.vNoteAdded(clStrLocalBackup);
        vSetFileStatus(clStrLocalBackup, clTimes);
    } catch (const CException& e) {
        throw CKestrumException(QStringLiteral("Fehler beim Erstellen einer Sicherungskopie"), e);
    }
}

void CShuttler::vSetFileInfoList(CFileInfoList* pclList)
{
    m_pclList = pclList;
    // Both lists hold positions in the old list, which would point at the wrong entries of a new
    // one.
    m_aiCopied.clear();
    m_aiAdded.clear();
}

void CShuttler::vSetBackupPath(const QString& clStrPath, bool fFlat)
{
    m_clStrBackupPath = clStrPath;
    m_fBackupFlat = fFlat;
    // Switches on backups and the recording of copied entries; without it fFixBrokenCopying has
    // nothing to undo.
    m_fBackup = true;
}

void CShuttler::vInit()
{
    m_clStrSrcPath.clear();
    m_clStrDestPath.clear();
    m_clStrBackupPath.clear();
    m_fSrcFlat = m_fDestFlat = m_fBackupFlat = false;
    m_fBackup = false;
    m_pclDialog.reset();
    m_aiCopied.clear();
    m_aiAdded.clear();
}

void CShuttler::vWriteRollbackInfo(const QString& clStrFile, unsigned uiVersion, const QString& clStrDate)
{
    m_clReplaced.vSetListVersion(uiVersion);
    m_clReplaced.vWriteInf(clStrFile, &clStrDate);
}

// Takes back the recorded entries. The answer is 1 when all went well or no backup was asked for,
// and 0 when at least one entry failed.
int CShuttler::fFixBrokenCopying(std::unique_ptr<CKestrumException>* ppclError)
{
    if (ppclError)
        ppclError->reset();
    if (!m_fBackup)
        return 1;
    m_clFolders.vClear();
    QString clStrErrors;
    for (int i : std::as_const(m_aiCopied)) {
        // Each entry has its own try block, so one that cannot be restored does not keep the
        // others from it. The messages are gathered into a single error.
        try {
            vRestoreEntry(i);
        } catch (const CException& e) {
            QString clStrMessage;
            e.GetErrorMessage(clStrMessage, 1024);
            clStrErrors += clStrMessage + QStringLiteral("\r\n\r\n");
        }
    }
    if (clStrErrors.isEmpty())
        return 1;
    CKestrumException clError(
        QStringLiteral("Folgende Fehler traten während der Reperatur eines fehlerhaften Kopiervorgangs auf:\r\n") + clStrErrors);
    if (ppclError)
        *ppclError = std::make_unique<CKestrumException>(std::move(clError));
    else
        clError.ReportError(MB_OK);
    return 0;
}

void CShuttler::vRestoreEntry(int i)
{
    const QString clStrFolder = m_pclList->cStrGetPath(i);
    const QString clStrName = m_pclList->cStrGetName(i);
    QString clStrDestination = cStrPathCombine(m_clStrDestPath, clStrFolder, clStrName, m_fDestFlat);
    if (m_aiAdded.contains(i)) {
        // The file was new: taking it away again is its restoration.
        const QString clStrAdded = cStrLocalFile(clStrDestination);
        // A file that is gone already counts as restored.
        if (QFileInfo::exists(clStrAdded) && !QFile::remove(clStrAdded))
            throw CGetLastErrorException(clStrAdded, nullptr, 0);
        m_clFolders.vNoteRemoved(clStrAdded);
        return;
    }
    const QString clStrBackup = cStrLocalFile(cStrPathCombine(m_clStrBackupPath, clStrFolder, clStrName, m_fBackupFlat));
    CFileStatus clTimes;
    // Without a readable backup this fails before the target is touched.
    if (!CFileStatus::GetStatus(clStrBackup, clTimes))
        throw CGetLastErrorException(clStrBackup, nullptr, 0);
    clStrDestination = cStrLocalFile(clStrDestination);
    try {
        CReplacingFile::vPutBack(clStrBackup, clStrDestination);
    } catch (const CFileException& e) {
        // The exception may concern the backup or the target; the target is named only if it
        // carries no file name.
        vThrowOpenError(e.m_strFileName.isEmpty() ? clStrDestination : e.m_strFileName, e);
    }
    m_clFolders.vNoteAdded(clStrDestination);
    vSetFileStatus(clStrDestination, clTimes);
}

void CShuttler::vCloseAndDeleteFileHandle(std::unique_ptr<CFile>& pclFile)
{
    if (!pclFile)
        return;
    try {
        // Closing has to be explicit: destroying a CReplacingFile discards its data instead of
        // putting it in place.
        pclFile->Close();
    } catch (const CException& e) {
        // Released before the throw, so a failed file leaves no open handle behind and the
        // caller's pointer is null.
        pclFile.reset();
        vThrowCloseError(e);
    }
    pclFile.reset();
}

void CShuttler::vCloseAndDeleteFileAndHandle(std::unique_ptr<CFile>& pclFile)
{
    if (!pclFile)
        return;
    // The path has to be fetched while the object still exists.
    const QString clStrPath = pclFile->GetFilePath();
    vCloseAndDeleteFileHandle(pclFile);
    if (!QFile::remove(clStrPath))
        vThrowCloseError(CGetLastErrorException(clStrPath, nullptr, 0));
}

// Settles the final path of a destination and opens it. The folder is matched without case, then
// ".gz" is added if the order compresses or fAsGz asks for it; otherwise an existing file's
// spelling is taken over. "..\SharedDLL\x.so" becomes "../shareddll/x.so" if the folder is spelt
// so on disk.
std::unique_ptr<CFile> CShuttler::pclNewLocalDestination(QString& clStrName, bool fAsGz) const
{
    QString clStrLocal = QDir::cleanPath(CPathTools::cStrWithSlashes(clStrName));
    // A new file keeps its name; its folder may differ in case.
    QString clStrFolder = CPathTools::cStrGetFolder(clStrLocal);
    if (!clStrFolder.isEmpty() && m_clFolders.fFindPathIgnoringCase(clStrFolder))
        clStrLocal = CPathTools::cStrAppendPath(clStrFolder, CPathTools::cStrGetFileName(clStrLocal));
    const bool fCompress = m_eCopyOrder == CO_Compress;
    if ((fCompress || fAsGz) && !fIsComprFile(clStrLocal))
        clStrLocal += QStringLiteral(".gz");
    else
        m_clFolders.fFindPathIgnoringCase(clStrLocal);
    clStrName = clStrLocal;
    // Only CO_Compress packs the data. fAsGz changes just the name, for bytes that arrive packed
    // from the server.
    if (fCompress)
        return std::make_unique<CGZipFile>(clStrLocal, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    return std::make_unique<CReplacingFile>(clStrLocal, m_eSync);
}

// Answers -1 for an unknown size: outside an entry, for a name that is not gzip, or where the list
// holds 0.
qint64 CShuttler::llListedGzSize(const QString& clStrServedName) const
{
    if (!m_pclList || m_iEntry < 0 || !fIsComprFile(clStrServedName))
        return -1;
    const quint32 dwSize = m_pclList->dwGetComprSize(m_iEntry);
    return dwSize != 0 ? qint64(dwSize) : -1;
}

QString CShuttler::cStrLocalFile(const QString& clStrPath) const
{
    QString clStrLocal = QDir::cleanPath(CPathTools::cStrWithSlashes(clStrPath));
    // The answer is not needed: without a match the cleaned path stays, and the caller finds out
    // when it uses the file.
    m_clFolders.fFindPathIgnoringCase(clStrLocal);
    return clStrLocal;
}

void CShuttler::vThrowWrongSize(const QString& clStrFile)
{
    throw CKestrumException(
        QStringLiteral("Die Datei \"%1\" hat entpackt nicht die Größe, die die Update-Liste angibt.").arg(clStrFile));
}

void CShuttler::vSetFileStatus(const QString& clStrFile, const CFileStatus& clTimes)
{
    // The creation time cannot be set here; the last access stays. One call
    // per file, as the copier sets the time of every file it writes.
    try {
        CFileStatus::SetLastWriteTime(clStrFile, clTimes.m_mtime);
    } catch (const CFileException& e) {
        if (e.m_lOsError == ENOENT)
            throw CKestrumException(QStringLiteral("Kann Status der Datei \"%1\" nicht ermitteln").arg(clStrFile),
                                    CGetLastErrorException(clStrFile, nullptr, ENOENT));
        vThrowOpenError(clStrFile, e);
    }
}

// Copies until a short read and returns the bytes read, or -1 after a cancel. 40000 bytes take
// reads of 16384, 16384 and 7232; exactly 32768 bytes need a third read that yields 0. It uses the
// shared m_pcBuffer, so two copies on one object must not overlap.
qint64 CShuttler::llCopyFile(CFile& clFrom, CFile& clTo, CShuttlerDlg* pclProgress, qint64 llLimit)
{
    qint64 llCopied = 0;
    for (;;) {
        const unsigned uRead = clFrom.Read(m_pcBuffer.get(), s_uCopyBlockSize);
        llCopied += uRead;
        // Data beyond the limit is never written: a file unpacks to no more than its list says.
        if (llLimit >= 0 && llCopied > llLimit)
            vThrowWrongSize(clTo.GetFilePath());
        clTo.Write(m_pcBuffer.get(), uRead);
        if (pclProgress) {
            // Runs on across the entries of a run; vCopyAllFiles sets it back to 0.
            m_llTotal += uRead;
            if (pclProgress->fIsCancelled())
                return -1;
            pclProgress->vPostProgress(m_llTotal);
        }
        if (uRead < s_uCopyBlockSize)
            return llCopied;
    }
}

bool CShuttler::fIsComprFile(const QString& clStrName)
{
    return CFileInfoList::fIsGzipName(clStrName);
}

QChar CShuttler::cGetDivider(const QString& clStrPath)
{
    // Only the first "/" counts: at position 2 or later it makes "/" the divider, while "/srv/a"
    // with position 0 gives "\". The mixed paths that result are turned to "/" before a file is
    // opened.
    return clStrPath.indexOf(u'/') >= 2 ? u'/' : u'\\';
}

void CShuttler::vPathAdd(QString& clStrPath, const QString& clStrName)
{
    const QChar cDivider = cGetDivider(clStrPath);
    // An empty folder name adds no second divider: "C:\a" becomes "C:\a\" and then "C:\a\x.so".
    if (!clStrPath.endsWith(cDivider))
        clStrPath += cDivider;
    clStrPath += clStrName;
}

namespace {

qsizetype iLastDivider(const QString& clStrPath)
{
    // Both dividers are looked for because combined paths can mix them, as in "/srv/a\x.so".
    // Without either the answer is -1.
    return std::max(clStrPath.lastIndexOf(u'/'), clStrPath.lastIndexOf(u'\\'));
}

} // namespace

void CShuttler::vPathRemoveFile(QString& clStrPath)
{
    const qsizetype i = iLastDivider(clStrPath);
    // The divider goes too, so "/x.so" leaves an empty text, which pclOpenOnServer reads as the
    // root.
    clStrPath = i < 0 ? QString() : clStrPath.left(i);
}

void CShuttler::vPathRemovePath(QString& clStrPath)
{
    // Without a divider, -1 + 1 starts at 0 and the whole text stays.
    clStrPath = clStrPath.mid(iLastDivider(clStrPath) + 1);
}

QString CShuttler::cStrPathCombine(const QString& clStrBase, const QString& clStrFolder, const QString& clStrName, bool fFlat)
{
    QString clStrPath = clStrBase;
    // A flat side holds its files directly in the base folder, so the entry's own folder is left
    // out.
    if (!fFlat)
        vPathAdd(clStrPath, clStrFolder);
    vPathAdd(clStrPath, clStrName);
    return clStrPath;
}

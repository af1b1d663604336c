// The file copier: copies the entries of an update list from a source base
// folder to a destination base folder on a worker thread, behind a modal
// progress dialog with a cancel button. Subclasses open the file of one entry
// (pcFGetNewFile) on the source or the destination side. With a backup folder
// it copies each file it is about to replace there first, lists the replaced
// files (the rollback list) and can put every backup back.
#pragma once

#include "BasicTools/CFileInfoList.h"
#include "Controls/Shuttler/CCaselessFolderCache.h"
#include "Controls/Shuttler/CReplacingFile.h"
#include "Exception/CKestrumException.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CFile;
struct CFileStatus;
class CFileInfoList;
class CShuttlerDlg;
class QWidget;

enum E_CopyOrder {
    CO_Plain = 1,         // plain files on both sides
    CO_Compress = 2,      // the destination is written compressed as "<name>.gz"
    CO_FromGz = 3,        // the source is taken in its ".gz" form where one exists
    CO_FromGzDelete = 4,  // as CO_FromGz, and the source is removed after its copy
};

class CShuttler {
public:
    CShuttler();
    explicit CShuttler(CFileInfoList* pclList);
    virtual ~CShuttler();
    CShuttler(const CShuttler&) = delete;
    CShuttler& operator=(const CShuttler&) = delete;

    // Opens the entry's file (name may change to the name really used); the
    // caller owns the file. Failures raise CFileException.
    virtual std::unique_ptr<CFile> pcFGetNewFile(QString& clStrName, unsigned uFlags, bool fSource) = 0;

    // Also forgets the entries copied so far.
    void vSetFileInfoList(CFileInfoList* pclList);
    // A flat side takes every file straight into its base folder, without the entry's folder.
    void vSetSrcPath(const QString& clStrPath, bool fFlat);
    void vSetDestPath(const QString& clStrPath, bool fFlat);
    // Switches backups on: a file about to be replaced is copied there first.
    void vSetBackupPath(const QString& clStrPath, bool fFlat);
    // Each written file must hold exactly its entry's size (Groesse) of data,
    // or the copy fails and the target stays as it was: for unpacking checked
    // downloads, whose unpacked size the list vouches for.
    void vSetCheckSizes(bool fCheck) { m_fCheckSizes = fCheck; }
    // How the written files reach the disk (CReplacingFile::ESync). Unless
    // set, a run writes its files beside their targets, syncs them together
    // once and only then renames them into place, also when it is cancelled
    // or fails. Backups are synced all the same, as the undo needs them.
    void vSetSync(CReplacingFile::ESync eSync) { m_eSync = eSync; }
    void vSetCopyOrder(E_CopyOrder eOrder) { m_eCopyOrder = eOrder; }
    // Called on the worker once an entry's file is complete on disk, with the
    // entry and the file written, so the caller may start on it while the run
    // goes on; with the run's one sync (the default), once that sync is done.
    void vSetOnCopied(std::function<void(int, const QString&)> fnOnCopied) { m_fnOnCopied = std::move(fnOnCopied); }
    E_CopyOrder eGetCopyOrder() const { return m_eCopyOrder; }

    // Copies the entries iFirst..iLast (-1 for the first means 0, -1 for the
    // last means the last entry) behind the progress dialog; true when the
    // run ended with OK. A copy error goes to *ppclError when one is given,
    // otherwise it is reported on the user-interface thread.
    bool fStartCopying(const QString& clStrTitle, QWidget* pclParent, int iFirst, int iLast,
                       std::unique_ptr<CKestrumException>* ppclError = nullptr);
    // The worker's body, reporting to the run's dialog.
    void vCopyAllFiles(CShuttlerDlg& clDialog);

    // Writes the list of the files replaced in this copier's runs (with the
    // replaced files' version, date and size) as an update list.
    void vWriteRollbackInfo(const QString& clStrFile, unsigned uiVersion, const QString& clStrDate);
    // Undoes the copied entries: puts each backup back over its destination
    // and removes a destination that did not exist before its copy. Goes on
    // after an error; nonzero when all went well, else the collected errors
    // go to *ppclError or are reported.
    int fFixBrokenCopying(std::unique_ptr<CKestrumException>* ppclError = nullptr);
    // The entries of the runs with backups whose destination did not exist before.
    const QList<int>& aiGetAddedEntries() const { return m_aiAdded; }

    static bool fIsComprFile(const QString& clStrName);
    // Appends the divider of the text unless it ends with it, then the name.
    static void vPathAdd(QString& clStrPath, const QString& clStrName);
    // The text before the last divider (empty without one), and after it (all without one).
    static void vPathRemoveFile(QString& clStrPath);
    static void vPathRemovePath(QString& clStrPath);
    static QString cStrPathCombine(const QString& clStrBase, const QString& clStrFolder, const QString& clStrName, bool fFlat);
    // Closes the file and lets it go; the second also removes it from disk.
    // A failure raises "Fehler beim Schliessen und Löschen eines Datei-Handles".
    static void vCloseAndDeleteFileHandle(std::unique_ptr<CFile>& pclFile);
    static void vCloseAndDeleteFileAndHandle(std::unique_ptr<CFile>& pclFile);

protected:
    // '/' when the first '/' stands at index 2 or later (c:/x, a server's
    // //host/…), else '\'.
    static QChar cGetDivider(const QString& clStrPath);
    // Copies block by block and answers the bytes copied; with a progress
    // dialog the bytes count and its cancel stops the copy (-1). More data
    // than a limit of 0 or more raises before it is written.
    qint64 llCopyFile(CFile& clFrom, CFile& clTo, CShuttlerDlg* pclProgress, qint64 llLimit);
    // The local destination file of a path: written compressed as
    // "<name>.gz" with CO_Compress, stored as it comes under "<name>.gz" with
    // fAsGz, else replacing the target when closed. The name becomes the one used.
    std::unique_ptr<CFile> pclNewLocalDestination(QString& clStrName, bool fAsGz) const;
    // A path of the copier as a local path: "/" dividers, resolved, found without case.
    QString cStrLocalFile(const QString& clStrPath) const;
    // The size the list gives the ".gz" form of the entry being copied
    // (ComprGroesse); -1 when it gives none (0) or the name is another.
    qint64 llListedGzSize(const QString& clStrServedName) const;
    // The run's case-less lookup; what a subclass adds to a folder it notes there.
    CCaselessFolderCache& clFolders() const { return m_clFolders; }
    [[noreturn]] static void vThrowWrongSize(const QString& clStrFile);
    // Gives the file the last-write time of the status.
    static void vSetFileStatus(const QString& clStrFile, const CFileStatus& clTimes);
    // Clears the paths, the backups and the copied entries.
    void vInit();

private:
    void vCopyEntry(int i, CShuttlerDlg& clDialog, std::unique_ptr<CFile>& pclSource, std::unique_ptr<CFile>& pclDestination);
    // Copies the existing destination to the backup folder, replacing an older backup.
    void vBackUp(const QString& clStrDestination, const QString& clStrBackup);
    void vRestoreEntry(int i);
    void vNoteCopied(int i, bool fAdded);
    // What follows an entry's file being in place.
    void vFinishEntry(int i, const QString& clStrDestination, bool fReplaces);
    // Syncs the files written and not yet in place, then puts them in place.
    void vPlacePending();

    CFileInfoList* m_pclList = nullptr;
    QString m_clStrSrcPath;
    QString m_clStrDestPath;
    bool m_fSrcFlat = false;
    bool m_fDestFlat = false;
    QString m_clStrBackupPath;
    bool m_fBackupFlat = false;
    bool m_fBackup = false;
    bool m_fCheckSizes = false;
    CReplacingFile::ESync m_eSync = CReplacingFile::ESync::eBeforeRename;
    // The run's files written, waiting for the one sync before their rename.
    struct SPendingFile {
        int i;
        QString clStrDestination;
        bool fReplaces;
        std::unique_ptr<CFile> pclFile;
    };
    std::vector<SPendingFile> m_aclPending;
    // The entries written while backups are on, in order, and which of them
    // had no destination before (added files, removed again by the repair).
    QList<int> m_aiCopied;
    QList<int> m_aiAdded;
    CFileInfoList m_clReplaced;
    E_CopyOrder m_eCopyOrder = CO_Plain;
    std::function<void(int, const QString&)> m_fnOnCopied;
    int m_iFirst = -1;
    int m_iLast = -1;
    // The entry vCopyEntry copies, -1 outside one.
    int m_iEntry = -1;
    qint64 m_llTotal = 0;
    std::unique_ptr<CKestrumException>* m_ppclError = nullptr;
    std::unique_ptr<char[]> m_pcBuffer;
    // The folders this run has read, kept true by its own writes.
    mutable CCaselessFolderCache m_clFolders;
    // Last, so that it goes first: it waits for a worker still using the rest.
    std::unique_ptr<CShuttlerDlg> m_pclDialog;
};

// The file changes of one import, all or none: copies that are to be taken
// are first staged under hidden names beside their targets (an unpacked copy
// on the target's file system stays where it lies), files that are to be
// given up are only marked. Before the database commit, vPrepare fixes
// every rename of the placement and writes it to the import's journal; after
// the commit, vPlace renames the given-up files away and the staged copies
// into place; a failure there puts everything back. What is not placed is
// removed again, so a failed import leaves the project folders as they were,
// and a killed one is finished or undone from its journal.
#pragma once

#include "Applikationen/Kestrum/Datenbank/FileCollection/CImportJournal.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class CFileTransaction {
public:
    CFileTransaction() = default;
    // Removes staged copies and folders made for them unless they were placed.
    ~CFileTransaction();
    CFileTransaction(const CFileTransaction&) = delete;
    CFileTransaction& operator=(const CFileTransaction&) = delete;

    // Whether a take may not use the path: something lies there (in any case
    // of letters, a dangling link included) that is not being given up, or
    // another take is placed there (in any case of letters). A folder is read
    // once per transaction; what others add to it later shows under its exact
    // name only.
    // A path reserved for another owner's take is taken too.
    bool fIsPathTaken(const QString& clStrPath, const void* pvAsking = nullptr) const;
    // Keeps a path that nothing takes yet for the owner's take, so that
    // other takes number on past it. False when it is taken already.
    bool fReserve(const QString& clStrPath, const void* pvOwner);

    // Creates the folder with its missing parents; those it made go again
    // when the transaction is not placed. False when it cannot. A folder
    // found or made once is taken to stay for the rest of the transaction.
    bool fCreateFolder(const QString& clStrFolder);
    // Copies a file beside its target under a hidden name; raises the file
    // exception of the failing step (and leaves nothing of the copy). The
    // target is taken from now on. fMayMove: the source is a copy of the
    // caller's own (below the folder the import unpacks into, which is
    // cleared when the import is over) that is placed from where it lies
    // when it is on the target's file system, and copied otherwise. True
    // when it is placed from where it lies: it is no longer the caller's.
    bool fStageFile(const QString& clStrSource, const QString& clStrTarget, bool fMayMove = false);
    // Makes a hidden folder beside the target folder, which becomes the
    // target when placed; its files are copied in with vCopyFile. Raises
    // the file exception when it cannot be made.
    QString cStrStageFolder(const QString& clStrTargetFolder);
    // The file a take will place at the target (in any case of letters):
    // the staged copy, or the caller's copy placed from where it lies.
    // Empty when no take goes there.
    QString cStrStagedFor(const QString& clStrTarget) const;
    // Copies a file to a new file; a failure removes the copy and raises the file exception.
    static void vCopyFile(const QString& clStrSource, const QString& clStrTarget);
    // The file is given up when the transaction is placed.
    void vStageRemoval(const QString& clStrPath);
    // The folder and the files directly in it are given up when the
    // transaction is placed; a folder with subfolders keeps them and stays.
    void vStageFolderRemoval(const QString& clStrFolder);

    // Every staged copy and folder made from now on is noted in the journal
    // before it is made; the journal must outlive the transaction.
    void vSetJournal(CImportJournal* pclJournal) { m_pclJournal = pclJournal; }
    // Before the commit: fixes the renames of the placement (what is given
    // up to hidden names beside it, then the staged copies into place) and,
    // with a journal, writes them with the record (bracketed table name and
    // id) that exists once the commit is done.
    void vPrepare(const QString& clStrCommittedTable = QString(), long lCommittedId = 0);
    // After the commit: carries the prepared renames out (preparing them
    // first when that was not done) and deletes what was given up. A
    // failure restores every file it had moved and raises.
    void vPlace();

private:
    using CMove = CImportJournal::CMove;
    // ".import-" beside the path: hidden names end in six random letters. They
    // do not grow with the name, so every name the file system takes has one.
    static QString cStrHiddenPrefix(const QString& clStrPath);
    // A hidden name beside the path that nothing uses; nothing is made there.
    static QString cStrHiddenBeside(const QString& clStrPath);
    // The same, noted in the journal as staged before the caller makes it.
    QString cStrStagedBeside(const QString& clStrPath);
    // Whether the folders of the two paths share a file system; asked once per pair of folders.
    bool fOnTargetFileSystem(const QString& clStrSource, const QString& clStrTarget);
    static bool fHasSubfolders(const QString& clStrFolder);
    static bool fRename(const QString& clStrFrom, const QString& clStrTo);
    // Renames back every move done so far, newest first.
    static void vUndo(QList<CMove>& aclDone);
    // The cleaned path without case: the same key for every spelling of a name.
    static QString cStrKey(const QString& clStrPath);
    // The paths on disk of the entries of the cleaned path's folder that
    // have its name in any case of letters.
    QStringList aclStrOnDisk(const QString& clStrCleanPath) const;
    bool fIsGivenUp(const QString& clStrOnDisk) const;
    // Something the transaction made itself joins the listing of its folder.
    void vNoteCreated(const QString& clStrPath);

    QList<CMove> m_aclTakes;
    QStringList m_aclStrRemovals;
    QStringList m_aclStrFolderRemovals;
    QSet<QString> m_clTakeKeys;
    // Reserved paths by their keys, with their owners.
    QHash<QString, const void*> m_clReservations;
    // The cleaned paths of the two lists above.
    QSet<QString> m_clRemovals;
    QSet<QString> m_clFolderRemovals;
    // Folder listings by the key of the folder: the names in it by their keys.
    // A folder that does not exist has an empty listing.
    mutable QHash<QString, QMultiHash<QString, QString>> m_clListings;
    // The answers of fOnTargetFileSystem by the two folders.
    QHash<QString, bool> m_clOneFileSystem;
    // The cleaned paths of the folders fCreateFolder found or made.
    QSet<QString> m_clFoldersThere;
    // Staged copies and the folders made for them, deepest last.
    QStringList m_aclStrStaged;
    QStringList m_aclStrCreatedFolders;
    CImportJournal* m_pclJournal = nullptr;
    // The prepared placement: the renames in order and the hidden names of
    // what is given up.
    bool m_fPrepared = false;
    QList<CMove> m_aclPlan;
    QStringList m_aclStrBackups;
    bool m_fPlaced = false;
};

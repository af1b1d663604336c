// The transaction over the file writes of one generation run: every file that
// is written or deleted is only staged in a private temporary folder; the
// commit applies the whole set to the real files, all of them or none, and a
// rollback discards it. Before the commit changes anything it can test every
// target and report the first problem with a class and a German text.
#pragma once

#include <QString>
#include <QStringList>

class CFileWorkspace {
public:
    // Error classes of iCommit.
    enum ECommitError { ceNone = 0, ceBadPath = 1, ceDiskFull = 2, ceReadOnly = 3, ceInUse = 4, ceFailed = 5 };

    // The staging folder is a new uniquely named folder in clStrTempFolder,
    // the system's temporary folder when none is given.
    explicit CFileWorkspace(const QString& clStrTempFolder = QString());
    // Commits first when commit on destroy is set; then removes the staging
    // folder when it is empty. Staged copies of a workspace neither committed
    // nor rolled back stay.
    ~CFileWorkspace();
    CFileWorkspace(const CFileWorkspace&) = delete;
    CFileWorkspace& operator=(const CFileWorkspace&) = delete;

    // The staged copy of a registered path, else the path itself.
    QString cStrGetReadPath(const QString& clStrPath) const;
    // Registers the path when it is new, with a copy of the real file's
    // content when fCopyExisting is set; returns its staged copy.
    QString cStrGetWritePath(const QString& clStrPath, bool fCopyExisting, int* piIndex = nullptr);
    // Applies every entry, all of them or none. 0 on success, else an
    // ECommitError with the reason in *pclStrError when one is asked for;
    // the test phase runs only then. fChangedOnly leaves real files whose
    // content equals their staged copy untouched. A failed commit keeps the
    // list, so it can be tried again.
    int iCommit(QString* pclStrError, bool fChangedOnly);
    // Forgets every entry and deletes the staged copies.
    void vRollback();
    // The real file is to be removed; true when a staged copy was deleted.
    bool fDelete(const QString& clStrPath);
    // The readable form of the source becomes the target's content.
    void vCopyFile(const QString& clStrSource, const QString& clStrTarget);
    // Creates or empties the path's staged copy and writes the bytes into it.
    void vWriteFile(const QString& clStrPath, const void* pvData, unsigned uLength);
    // At commit the content reaches the new path and the old path is removed.
    void vMove(const QString& clStrOldPath, const QString& clStrNewPath);
    // Gives the entry of a registered path a new real path.
    bool fRetarget(const QString& clStrPath, const QString& clStrNewPath);
    // The entry of the path is skipped at commit.
    void vForget(const QString& clStrPath);
    // Whether the path's staged copy differs from its real file.
    bool fHasChanged(const QString& clStrPath) const;

    QString cStrGetFolder() const { return m_clStrFolder; }
    void vSetCommitOnDestroy(bool fCommit) { m_fCommitOnDestroy = fCommit; }

    // Full path with "/" separators, backslashes accepted.
    static QString cStrNormalizePath(const QString& clStrPath);

private:
    int iFindPath(const QString& clStrNormalizedPath) const;
    QString cStrStagedPath(int iIndex) const;
    int iRegister(const QString& clStrPath);
    static bool fFileExists(const QString& clStrPath);
    static void vCopyFileContents(const QString& clStrSource, const QString& clStrTarget);
    void vDeleteStagedFiles() const;
    void vRemoveFolder() const;
    int iTestTargets(QString* pclStrError) const;

    QStringList m_clStrAryPaths;
    QString m_clStrFolder;
    bool m_fCommitOnDestroy = false;
};

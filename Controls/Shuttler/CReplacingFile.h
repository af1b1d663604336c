// A destination file of the copier that never changes its target in place:
// the data goes into a temporary file beside the target, which replaces the
// target by a rename when the file is closed. Destroyed without Close (a
// cancelled or failed copy), it leaves the target as it was. A process that
// has the old file open or mapped keeps its copy. The new file keeps the
// rights of the one it replaces.
#pragma once

#include "Platform/System/CFile.h"

#include <QStringList>

#include <memory>

class CLocalDownloadFile;

class CReplacingFile : public CFile {
public:
    // eBeforeRename: the data is on disk before the rename shows it.
    // eByCaller: the caller syncs the file system once, after many files,
    // and can undo what a crash before that leaves; the data starts on its
    // way to disk as the file closes. eNever: a file that is only read back
    // and removed again, whose loss a crash makes no matter.
    enum class ESync { eBeforeRename, eByCaller, eNever };

    // Opens the temporary file; a failure raises CFileException.
    explicit CReplacingFile(const QString& clStrTarget, ESync eSync = ESync::eBeforeRename);
    ~CReplacingFile() override;

    QString GetFilePath() const override { return m_clStrTarget; }
    quint64 GetLength() const override;
    unsigned Read(void* pvBuffer, unsigned uCount) override;
    void Write(const void* pvBuffer, unsigned uCount) override;
    // Replaces the target; a second Close does nothing.
    void Close() override;
    // Ends the data without replacing the target: Close, after the caller
    // has synced the file systems (vSyncFileSystems), only renames, whatever
    // the file's ESync.
    void vEndData();
    // Syncs each file system holding one of the folders, once. A failure
    // raises CFileException.
    static void vSyncFileSystems(const QStringList& aclStrFolders);
    // Puts a backup back in the target's place. A link to it beside the
    // target is renamed over the target, which needs no room, so a full disk
    // that refused the new file cannot keep the backup out; across file
    // systems it is copied. The backup stays. A failure raises CFileException.
    static void vPutBack(const QString& clStrBackup, const QString& clStrTarget);

private:
    [[noreturn]] void vThrow(int iCause) const;

    QString m_clStrTarget;
    ESync m_eSync;
    std::unique_ptr<CLocalDownloadFile> m_pclFile;
    quint64 m_ullWritten = 0;
    bool m_fDataEnded = false;
};

// The temporary folders below "FileWorkspaces" into which imports unpack the
// files of archives. Each folder's name starts with the token of the process
// that made it, and the process holds a lock under that token while any of
// its folders lives; so a folder whose owner is gone, after a crash or a
// kill, is told from one that a running import still uses, and removed.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

class CUnpackWorkspaces {
public:
    // The folder of the kinds of unpacked files below the temporary folder.
    static QString cStrRoot(const QString& clStrTempDirectory);
    // The lock of this process below the root, taken while anyone keeps it:
    // every unpack folder keeps it as long as it lives.
    static std::shared_ptr<QLockFile> pclOwnerLock(const QString& clStrRoot);
    // The QTemporaryDir template of a new unpack folder of this process in the folder.
    static QString cStrFolderTemplate(const QString& clStrParent);
    // Removes every unpack folder below the root whose owner no longer runs,
    // and the locks those owners left.
    static void vRemoveUnowned(const QString& clStrRoot);
};

// One sync of the file system that holds a path, for many files written
// without a sync of their own: cheaper than a sync per file, and narrower
// than a sync of every file system.
#pragma once

#include <QString>

namespace FileSystemSync {

// False with errno set when the path cannot be opened or the sync fails.
bool fSyncFileSystemOf(const QString& clStrPath);

} // namespace FileSystemSync

#include "Platform/System/FileSystemSync.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

bool FileSystemSync::fSyncFileSystemOf(const QString& clStrPath)
{
    const int iDescriptor = ::open(QFile::encodeName(clStrPath).constData(), O_RDONLY | O_CLOEXEC);
    if (iDescriptor < 0)
        return false;
    const bool fSynced = ::syncfs(iDescriptor) == 0;
    ::close(iDescriptor);
    return fSynced;
}

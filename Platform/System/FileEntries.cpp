#include "Platform/System/FileEntries.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool FileEntries::fEntryExists(const QString& clStrPath)
{
    struct stat clStatus;
    return ::lstat(QFile::encodeName(clStrPath).constData(), &clStatus) == 0;
}

bool FileEntries::fOnOneFileSystem(const QString& clStrFirst, const QString& clStrSecond)
{
    struct stat clFirst;
    struct stat clSecond;
    return ::stat(QFile::encodeName(clStrFirst).constData(), &clFirst) == 0
        && ::stat(QFile::encodeName(clStrSecond).constData(), &clSecond) == 0 && clFirst.st_dev == clSecond.st_dev;
}

FileEntries::SFileIdentity FileEntries::clIdentityOf(const QString& clStrPath)
{
    struct stat clStatus;
    if (::stat(QFile::encodeName(clStrPath).constData(), &clStatus) != 0)
        return {};
    return {static_cast<uint64_t>(clStatus.st_dev), static_cast<uint64_t>(clStatus.st_ino)};
}

bool FileEntries::fRenameNoReplace(const QString& clStrFrom, const QString& clStrTo)
{
    const QByteArray baFrom = QFile::encodeName(clStrFrom);
    const QByteArray baTo = QFile::encodeName(clStrTo);
    if (::renameat2(AT_FDCWD, baFrom.constData(), AT_FDCWD, baTo.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    // A file system without the flag: a file gets its second name, which
    // fails where one lies, before it loses the first.
    if (::link(baFrom.constData(), baTo.constData()) == 0) {
        if (::unlink(baFrom.constData()) == 0)
            return true;
        const int iError = errno;
        ::unlink(baTo.constData());
        errno = iError;
        return false;
    }
    if (errno == EEXIST)
        return false;
    // A folder, or a file system without links: the target is looked at right before.
    if (fEntryExists(clStrTo)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(baFrom.constData(), baTo.constData()) == 0;
}

/*
 * Reads a file's status through statx into the framework's record, and writes the times and the
 * read-only bit back with utimensat and chmod. GetStatus reports a failure by its result with
 * errno set, while the two setters throw through CFileException. Times pass between QDateTime and
 * the system's structures in two helpers with millisecond precision, and an invalid QDateTime
 * stands for a time that is left as it is.
 */
#include "Platform/System/CFileStatus.h"

#include "Platform/System/CException.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

QDateTime clTimeOf(const struct statx_timestamp& stTime)
{
    return QDateTime::fromMSecsSinceEpoch(stTime.tv_sec * 1000 + stTime.tv_nsec / 1000000);
}

struct timespec stTimeOf(const QDateTime& clTime)
{
    struct timespec stTime {};
    if (!clTime.isValid()) {
        stTime.tv_nsec = UTIME_OMIT;
        return stTime;
    }
    const qint64 llMsecs = clTime.toMSecsSinceEpoch();
    stTime.tv_sec = static_cast<time_t>(llMsecs / 1000);
    stTime.tv_nsec = static_cast<long>((llMsecs % 1000) * 1000000);
    // Division rounds toward zero, so a time before 1970 leaves a negative remainder, which
    // utimensat would refuse: -1500 ms gives -1 s and -500000000 ns, corrected here to -2 s and
    // 500000000 ns.
    if (stTime.tv_nsec < 0) {
        stTime.tv_nsec += 1000000000;
        --stTime.tv_sec;
    }
    return stTime;
}

} // namespace

bool CFileStatus::GetStatus(const QString& clStrPath, CFileStatus& clStatus)
{
    const QByteArray baPath = QFile::encodeName(clStrPath);
    struct statx stInfo {};
    const unsigned uiMask = STATX_BASIC_STATS | STATX_BTIME;
    if (baPath.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    if (::statx(AT_FDCWD, baPath.constData(), 0, uiMask, &stInfo) != 0) {
        const int iError = errno;
        // ENOENT may also mean a link whose target is gone, so the link itself is examined next.
        // If that fails too, the caller gets the first error, not the second.
        if (iError != ENOENT || ::statx(AT_FDCWD, baPath.constData(), AT_SYMLINK_NOFOLLOW, uiMask, &stInfo) != 0) {
            errno = iError;
            return false;
        }
    }
    const bool fFolder = S_ISDIR(stInfo.stx_mode);
    clStatus.m_mtime = clTimeOf(stInfo.stx_mtime);
    clStatus.m_atime = clTimeOf(stInfo.stx_atime);
    clStatus.m_ctime = (stInfo.stx_mask & STATX_BTIME) ? clTimeOf(stInfo.stx_btime) : clStatus.m_mtime;
    clStatus.m_size = fFolder ? 0 : static_cast<qint64>(stInfo.stx_size);
    unsigned char ucAttribute = normal;
    if (!(stInfo.stx_mode & S_IWUSR))
        ucAttribute |= readOnly;
    if (QFileInfo(clStrPath).fileName().startsWith(QLatin1Char('.')))
        ucAttribute |= hidden;
    if (fFolder)
        ucAttribute |= directory;
    else if (!S_ISREG(stInfo.stx_mode))
        ucAttribute |= system;
    clStatus.m_attribute = ucAttribute;
    clStatus.m_szFullName = QFileInfo(clStrPath).absoluteFilePath();
    return true;
}

void CFileStatus::SetLastWriteTime(const QString& clStrPath, const QDateTime& clTime)
{
    struct timespec astTimes[2] = {{}, stTimeOf(clTime)};
    astTimes[0].tv_nsec = UTIME_OMIT;
    if (::utimensat(AT_FDCWD, QFile::encodeName(clStrPath).constData(), astTimes, 0) != 0)
        CFileException::ThrowOsError(errno, clStrPath);
}

void CFileStatus::SetStatus(const QString& clStrPath, const CFileStatus& clStatus)
{
    const QByteArray baPath = QFile::encodeName(clStrPath);
    struct stat stInfo {};
    if (::stat(baPath.constData(), &stInfo) != 0)
        CFileException::ThrowOsError(errno, clStrPath);
    const mode_t uiWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    const mode_t uiMode = (clStatus.m_attribute & readOnly) ? (stInfo.st_mode & ~uiWrite) : (stInfo.st_mode | S_IWUSR);
    // The mask drops the file type bits, which chmod does not take. A mode that already fits is
    // not set again: 0644 made read-only becomes 0444, but 0444 stays untouched.
    if ((uiMode & 07777) != (stInfo.st_mode & 07777) && ::chmod(baPath.constData(), uiMode & 07777) != 0)
        CFileException::ThrowOsError(errno, clStrPath);
    // utimensat expects the access time first, then the write time.
    const struct timespec astTimes[2] = {stTimeOf(clStatus.m_atime), stTimeOf(clStatus.m_mtime)};
    if (::utimensat(AT_FDCWD, baPath.constData(), astTimes, 0) != 0)
        CFileException::ThrowOsError(errno, clStrPath);
}

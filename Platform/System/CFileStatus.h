// The status of a file as the framework reports it: creation, modification and
// access times, size, attribute byte and full name. The attribute byte keeps
// the Windows bits; here they stand for what the file system has: read-only is
// a missing owner write permission, hidden a name that starts with ".",
// system a file that is neither a plain file nor a folder. No file carries
// the archive bit.
#pragma once

#include <QDateTime>
#include <QString>

struct CFileStatus {
    enum Attribute : unsigned char {
        normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08, directory = 0x10, archive = 0x20,
    };

    QDateTime m_ctime;   // creation (the birth time; the last write where the file system keeps none)
    QDateTime m_mtime;   // last write
    QDateTime m_atime;   // last access
    qint64 m_size = 0;   // 0 for a folder
    unsigned char m_attribute = normal;
    QString m_szFullName;

    // Fills the status of the file or folder; false (errno set) when there is
    // no such entry or it cannot be examined. A dangling link is an entry.
    static bool GetStatus(const QString& clStrPath, CFileStatus& clStatus);
    // Sets the write and access times that are valid (the creation time cannot
    // be set here) and the read-only bit: read-only takes every write
    // permission away, otherwise the owner may write. Throws CFileException.
    static void SetStatus(const QString& clStrPath, const CFileStatus& clStatus);
    // Sets the last-write time alone, in one call; the rest stays as it is.
    // Throws CFileException with the system's error.
    static void SetLastWriteTime(const QString& clStrPath, const QDateTime& clTime);
};

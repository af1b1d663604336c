/*
 * Writes a file's new content beside its target and renames it into place, so that readers see
 * either the old file or the complete new one. Data flows through Write into the temporary file;
 * Close then syncs as the mode demands and renames. A caller with many files can instead end the
 * data of each, sync the file systems once and close them all afterwards. Restoring a backup
 * follows the same idea with a hard link in place of the temporary file.
 */
#include "Controls/Shuttler/CReplacingFile.h"

#include "Platform/Internet/CLocalDownloadFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CReplacingFile::CReplacingFile(const QString& clStrTarget, ESync eSync)
    : m_clStrTarget(clStrTarget)
    , m_eSync(eSync)
    , m_pclFile(std::make_unique<CLocalDownloadFile>(clStrTarget))
{
    SetFilePath(clStrTarget);
    // errno is cleared before the call so that a value left by an earlier failure is not reported
    // as the cause. The other methods do the same.
    errno = 0;
    if (!m_pclFile->fOpen())
        vThrow(CFileException::OsErrorToException(errno != 0 ? errno : EACCES));
}

// The temporary file goes with the object unless Close has replaced the target with it.
CReplacingFile::~CReplacingFile() = default;

void CReplacingFile::vThrow(int iCause) const
{
    throw CFileException(iCause, errno != 0 ? errno : -1, m_clStrTarget);
}

quint64 CReplacingFile::GetLength() const
{
    // While the file is open this is the count of bytes written; after Close it is the size of the
    // target on disk.
    return m_pclFile ? m_ullWritten : static_cast<quint64>(QFileInfo(m_clStrTarget).size());
}

unsigned CReplacingFile::Read(void*, unsigned)
{
    vThrow(CFileException::accessDenied);
}

void CReplacingFile::Write(const void* pvBuffer, unsigned uCount)
{
    if (!m_pclFile)
        vThrow(CFileException::genericException);
    errno = 0;
    if (!m_pclFile->fWrite(static_cast<const char*>(pvBuffer), uCount))
        vThrow(CFileException::OsErrorToException(errno != 0 ? errno : EIO));
    m_ullWritten += uCount;
}

void CReplacingFile::Close()
{
    if (!m_pclFile)
        return;
    errno = 0;
    if (m_eSync == ESync::eByCaller && !m_fDataEnded)
        m_pclFile->vStartWriteback();
    // A file whose data was ended relies on the caller's sync and goes straight to the rename. If
    // fSync fails, fCommit is not called and the target keeps its old content.
    const bool fSynced = m_fDataEnded || m_eSync != ESync::eBeforeRename || m_pclFile->fSync();
    const bool fReplaced = fSynced && m_pclFile->fCommit();
    m_pclFile.reset();
    if (!fReplaced)
        vThrow(CFileException::OsErrorToException(errno != 0 ? errno : EIO));
}

void CReplacingFile::vEndData()
{
    if (!m_pclFile || m_fDataEnded)
        return;
    errno = 0;
    // Set before closing, so that a further vEndData returns at once. It must follow the last
    // Write.
    m_fDataEnded = true;
    if (!m_pclFile->fClose())
        vThrow(CFileException::OsErrorToException(errno != 0 ? errno : EIO));
}

void CReplacingFile::vSyncFileSystems(const QStringList& aclStrFolders)
{
    QSet<dev_t> aclSynced;
    for (const QString& clStrFolder : aclStrFolders) {
        const QByteArray baFolder = QFile::encodeName(clStrFolder);
        struct stat clStatus {};
        errno = 0;
        if (::stat(baFolder.constData(), &clStatus) != 0)
            throw CFileException(CFileException::OsErrorToException(errno), errno, clStrFolder);
        // syncfs covers a whole file system, so one call per device is enough: three folders on
        // two devices lead to two syncs.
        if (aclSynced.contains(clStatus.st_dev))
            continue;
        const int iDescriptor = ::open(baFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool fSynced = iDescriptor >= 0 && ::syncfs(iDescriptor) == 0;
        // Saved at once, since close may change errno.
        const int iError = errno;
        if (iDescriptor >= 0)
            ::close(iDescriptor);
        if (!fSynced)
            throw CFileException(CFileException::OsErrorToException(iError), iError, clStrFolder);
        aclSynced.insert(clStatus.st_dev);
    }
}

void CReplacingFile::vPutBack(const QString& clStrBackup, const QString& clStrTarget)
{
    const QFileInfo clTarget(clStrTarget);
    const QByteArray baBackup = QFile::encodeName(clStrBackup);
    for (int iTry = 0; iTry < 100; ++iTry) {
        // A link cannot be made over an existing name, so the number goes up until one is free:
        // for process 4200 and "x.so", ".x.so.4200", then ".x.so.4201". Lying in the target's
        // folder, the link can be renamed without crossing file systems.
        const QByteArray baLink = QFile::encodeName(QStringLiteral("%1/.%2.%3").arg(clTarget.absolutePath(), clTarget.fileName(), QString::number(::getpid() + iTry)));
        if (::link(baBackup.constData(), baLink.constData()) == 0) {
            // Target and backup now share the same data. Writing into the target in place would
            // change the backup too, which the rename in Close avoids.
            if (::rename(baLink.constData(), QFile::encodeName(clStrTarget).constData()) == 0)
                return;
            const int iError = errno;
            ::unlink(baLink.constData());
            throw CFileException(CFileException::OsErrorToException(iError), iError, clStrTarget);
        }
        if (errno != EEXIST)
            break;
    }
    // No link here (another file system, or one without links): a copy.
    CFile clFrom(clStrBackup, CFile::modeRead | CFile::typeBinary);
    CReplacingFile clTo(clStrTarget);
    QByteArray baBlock(1 << 16, Qt::Uninitialized);
    while (const unsigned uRead = clFrom.Read(baBlock.data(), unsigned(baBlock.size())))
        clTo.Write(baBlock.constData(), uRead);
    clTo.Close();
    QFile(clStrTarget).setFileTime(QFileInfo(clStrBackup).lastModified(), QFileDevice::FileModificationTime);
}

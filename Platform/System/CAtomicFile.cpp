// The one atomic writer: plain descriptors instead of a buffered QFile, so a
// write that does not fit fails at the write that makes it, and the sync before
// the rename makes a full disk show before the old file is replaced.
#include "Platform/System/CAtomicFile.h"

#include "Platform/System/CException.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

constexpr qint64 s_llAtomicCopyBlock = 1 << 16;

int iLastError()
{
    return errno != 0 ? errno : EIO;
}

// The file a write goes to: a link's target, so the link stays.
QString cStrWriteTarget(const QString& clStrPath)
{
    const QFileInfo clInfo(clStrPath);
    return clInfo.isSymLink() ? clInfo.symLinkTarget() : clInfo.absoluteFilePath();
}

// A new file beside the target, named after it with a random part, made with
// the modes a new file gets (or the target's modes, when it exists).
int iCreateTemporary(const QString& clStrTarget, QString& clStrTemporary)
{
    const QFileInfo clInfo(clStrTarget);
    const QByteArray baTarget = QFile::encodeName(clStrTarget);
    struct stat clTargetStat {};
    const bool fTargetExists = ::stat(baTarget.constData(), &clTargetStat) == 0;
    for (int iTry = 0; iTry < 100; ++iTry) {
        clStrTemporary = QStringLiteral("%1/.%2.%3")
                             .arg(clInfo.absolutePath(), clInfo.fileName(),
                                  QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 36));
        const int iDescriptor = ::open(QFile::encodeName(clStrTemporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (iDescriptor < 0 && errno == EEXIST)
            continue;
        if (iDescriptor >= 0 && fTargetExists)
            ::fchmod(iDescriptor, clTargetStat.st_mode & 07777);
        return iDescriptor;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

CAtomicFile::CAtomicFile(const QString& clStrPath) : m_clStrPath(clStrPath)
{
}

CAtomicFile::~CAtomicFile()
{
    Cancel();
}

void CAtomicFile::vFail(int iError)
{
    Cancel();
    CFileException::ThrowOsError(iError, m_clStrPath);
}

void CAtomicFile::Open()
{
    Cancel();
    m_clStrTarget = cStrWriteTarget(m_clStrPath);
    errno = 0;
    m_iDescriptor = iCreateTemporary(m_clStrTarget, m_clStrTemporary);
    if (m_iDescriptor < 0) {
        const int iError = iLastError();
        m_clStrTemporary.clear();
        vFail(iError);
    }
}

void CAtomicFile::Write(const char* pcData, qint64 llSize)
{
    if (m_iDescriptor < 0)
        CFileException::ThrowOsError(EBADF, m_clStrPath);
    while (llSize > 0) {
        errno = 0;
        const ssize_t llWritten = ::write(m_iDescriptor, pcData, static_cast<size_t>(llSize));
        if (llWritten < 0 && errno == EINTR)
            continue;
        // A short write is followed by one that names the cause.
        if (llWritten <= 0)
            vFail(llWritten == 0 ? ENOSPC : iLastError());
        pcData += llWritten;
        llSize -= llWritten;
    }
}

void CAtomicFile::WriteFrom(QIODevice& clSource)
{
    const QFileDevice* pclSourceFile = qobject_cast<const QFileDevice*>(&clSource);
    const QString clStrSourceName = pclSourceFile ? pclSourceFile->fileName() : QString();
    const qint64 llExpected = clSource.isSequential() ? -1 : clSource.size() - clSource.pos();
    QByteArray baBlock(s_llAtomicCopyBlock, Qt::Uninitialized);
    qint64 llCopied = 0;
    for (;;) {
        errno = 0;
        const qint64 llRead = clSource.read(baBlock.data(), s_llAtomicCopyBlock);
        if (llRead < 0) {
            const int iError = iLastError();
            Cancel();
            CFileException::ThrowOsError(iError, clStrSourceName);
        }
        if (llRead == 0)
            break;
        Write(baBlock.constData(), llRead);
        llCopied += llRead;
    }
    // A source that shrank while it was read is not copied whole.
    if (llExpected >= 0 && llCopied != llExpected) {
        Cancel();
        throw CFileException(CFileException::endOfFile, EIO, clStrSourceName);
    }
}

void CAtomicFile::Commit()
{
    if (m_iDescriptor < 0)
        CFileException::ThrowOsError(EBADF, m_clStrPath);
    errno = 0;
    if (::fsync(m_iDescriptor) != 0)
        vFail(iLastError());
    const int iDescriptor = std::exchange(m_iDescriptor, -1);
    if (::close(iDescriptor) != 0)
        vFail(iLastError());
    errno = 0;
    if (::rename(QFile::encodeName(m_clStrTemporary).constData(), QFile::encodeName(m_clStrTarget).constData()) != 0)
        vFail(iLastError());
    m_clStrTemporary.clear();
    // The new name itself lasts once its folder is synced.
    const int iFolder = ::open(QFile::encodeName(QFileInfo(m_clStrTarget).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFolder >= 0) {
        ::fsync(iFolder);
        ::close(iFolder);
    }
}

void CAtomicFile::Cancel()
{
    if (m_iDescriptor >= 0)
        ::close(std::exchange(m_iDescriptor, -1));
    if (!m_clStrTemporary.isEmpty())
        ::unlink(QFile::encodeName(std::exchange(m_clStrTemporary, QString())).constData());
}

void CAtomicFile::vWriteFile(const QString& clStrPath, const QByteArray& baContent)
{
    CAtomicFile clFile(clStrPath);
    clFile.Open();
    clFile.Write(baContent);
    clFile.Commit();
}

int CAtomicFile::iWriteFile(const QString& clStrPath, const QByteArray& baContent)
{
    try {
        vWriteFile(clStrPath, baContent);
        return 0;
    } catch (const CFileException& e) {
        return e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : EIO;
    }
}

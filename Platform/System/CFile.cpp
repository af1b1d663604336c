// The framework's plain file over QFile. Errors carry the operating system's
// error number, so the exception names its cause.
#include "Platform/System/CFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

CFile::CFile() = default;

CFile::CFile(const QString& clStrFileName, unsigned uOpenFlags)
{
    Open(clStrFileName, uOpenFlags);
}

CFile::~CFile() = default;

QString CFile::GetFileName() const
{
    return QFileInfo(m_strFileName).fileName();
}

QString CFile::GetFileTitle() const
{
    // Drops only the last suffix: "/tmp/a.tar.gz" gives "a.tar".
    return QFileInfo(m_strFileName).completeBaseName();
}

QString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(const QString& clStrNewName)
{
    // Changes the stored name alone; a file that is open stays the same file.
    m_strFileName = clStrNewName;
}

QFile& CFile::clOpenFile() const
{
    // Seek, Read, Write and SetLength get the file through here, so they throw instead of using a
    // null pointer when nothing is open.
    if (!m_pclFile)
        throw CFileException(CFileException::genericException, -1, m_strFileName);
    return *m_pclFile;
}

void CFile::vThrowLastError() const
{
    // Callers clear errno before the operation, so that no older value is reported; EIO stands in
    // when none was set, as 0 would map to the cause none.
    CFileException::ThrowOsError(errno != 0 ? errno : EIO, m_strFileName);
}

bool CFile::Open(const QString& clStrFileName, unsigned uOpenFlags, CFileException* pError)
{
    // Close may throw for the previous file even when pError is given. If the new open then fails,
    // no file is open but the new name is kept.
    Close();
    m_strFileName = clStrFileName;
    QIODevice::OpenMode eMode = QIODevice::ReadOnly;
    const unsigned uAccess = uOpenFlags & 0x3;
    if (uAccess != modeRead) {
        const bool fTruncate = (uOpenFlags & modeCreate) && !(uOpenFlags & modeNoTruncate);
        // Qt's write-only mode always empties the file; keeping it needs read-write.
        eMode = uAccess == modeWrite && fTruncate ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite;
        // Without this, ReadWrite would create a missing file.
        if (!(uOpenFlags & modeCreate))
            eMode |= QIODevice::ExistingOnly;
    }
    auto pclFile = std::make_unique<QFile>(clStrFileName);
    errno = 0;
    if (!pclFile->open(eMode)) {
        const long lError = errno != 0 ? errno : ENOENT;
        CFileException clError(CFileException::OsErrorToException(lError), lError, clStrFileName);
        if (!pError)
            throw clError;
        *pError = clError;
        return false;
    }
    m_pclFile = std::move(pclFile);
    return true;
}

quint64 CFile::Seek(qint64 lOffset, unsigned uFrom)
{
    QFile& clFile = clOpenFile();
    // A uFrom other than current or end counts from the start. In a file of 100 bytes, end with
    // -20 goes to 80, and end with -101 throws badSeek.
    const qint64 lBase = uFrom == current ? clFile.pos() : uFrom == end ? clFile.size() : 0;
    if (lBase + lOffset < 0 || !clFile.seek(lBase + lOffset))
        throw CFileException(CFileException::badSeek, -1, m_strFileName);
    return static_cast<quint64>(clFile.pos());
}

void CFile::SetLength(quint64 ulNewLength)
{
    errno = 0;
    if (!clOpenFile().resize(static_cast<qint64>(ulNewLength)))
        vThrowLastError();
}

quint64 CFile::GetLength() const
{
    // With no file open the size comes from the path, and is 0 when nothing exists there.
    return static_cast<quint64>(m_pclFile ? m_pclFile->size() : QFileInfo(m_strFileName).size());
}

unsigned CFile::Read(void* pvBuffer, unsigned uCount)
{
    QFile& clFile = clOpenFile();
    errno = 0;
    const qint64 lRead = clFile.read(static_cast<char*>(pvBuffer), uCount);
    if (lRead < 0)
        vThrowLastError();
    return static_cast<unsigned>(lRead);
}

void CFile::Write(const void* pvBuffer, unsigned uCount)
{
    QFile& clFile = clOpenFile();
    errno = 0;
    // Written bytes are buffered; a failure to store them surfaces at Close at the latest.
    if (clFile.write(static_cast<const char*>(pvBuffer), uCount) != static_cast<qint64>(uCount))
        vThrowLastError();
}

void CFile::Close()
{
    if (!m_pclFile)
        return;
    errno = 0;
    // Flushed by hand because the QFile destructor would hide a failure. The file is released
    // before the throw, so a second Close returns at once.
    const bool fFlushed = !m_pclFile->isWritable() || m_pclFile->flush();
    m_pclFile.reset();
    if (!fFlushed)
        vThrowLastError();
}

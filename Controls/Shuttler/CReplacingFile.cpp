#include "Controls/Shuttler/CReplacingFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

CReplacingFile::CReplacingFile(const QString& clStrTarget)
    : m_clStrTarget(clStrTarget)
    , m_pclFile(std::make_unique<QSaveFile>(clStrTarget))
{
    SetFilePath(clStrTarget);
    errno = 0;
    if (!m_pclFile->open(QIODevice::WriteOnly))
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
    return static_cast<quint64>(m_pclFile ? m_pclFile->pos() : QFileInfo(m_clStrTarget).size());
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
    if (m_pclFile->write(static_cast<const char*>(pvBuffer), uCount) != static_cast<qint64>(uCount))
        vThrow(CFileException::OsErrorToException(errno != 0 ? errno : EIO));
}

void CReplacingFile::Close()
{
    if (!m_pclFile)
        return;
    errno = 0;
    const bool fReplaced = m_pclFile->commit();
    m_pclFile.reset();
    if (!fReplaced)
        vThrow(CFileException::OsErrorToException(errno != 0 ? errno : EIO));
}

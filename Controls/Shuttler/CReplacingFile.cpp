#include "Controls/Shuttler/CReplacingFile.h"

#include "Platform/Internet/CLocalDownloadFile.h"

#include <QFileInfo>

#include <cerrno>

CReplacingFile::CReplacingFile(const QString& clStrTarget, ESync eSync)
    : m_clStrTarget(clStrTarget)
    , m_eSync(eSync)
    , m_pclFile(std::make_unique<CLocalDownloadFile>(clStrTarget))
{
    SetFilePath(clStrTarget);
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
    if (m_eSync == ESync::eByCaller)
        m_pclFile->vStartWriteback();
    const bool fReplaced = (m_eSync != ESync::eBeforeRename || m_pclFile->fSync()) && m_pclFile->fCommit();
    m_pclFile.reset();
    if (!fReplaced)
        vThrow(CFileException::OsErrorToException(errno != 0 ? errno : EIO));
}

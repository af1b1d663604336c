/*
 * Adapts an open server file to the file interface that the copy loop reads from. It owns the
 * server file until Close, after which reading raises an exception and a second Close does
 * nothing. Writing is refused at any time.
 */
#include "Controls/Shuttler/CFtpSourceFile.h"

#include "Platform/Internet/CInternetFile.h"

CFtpSourceFile::CFtpSourceFile(std::unique_ptr<CInternetFile> pclFile, const QString& clStrServerPath)
    : m_pclFile(std::move(pclFile))
    , m_clStrServerPath(clStrServerPath)
{
    SetFilePath(clStrServerPath);
}

CFtpSourceFile::~CFtpSourceFile() = default;

unsigned CFtpSourceFile::Read(void* pvBuffer, unsigned uCount)
{
    if (!m_pclFile)
        throw CFileException(CFileException::genericException, -1, m_clStrServerPath);
    // The copier stops at a short read, so a block is filled as far as the data goes.
    unsigned uDone = 0;
    while (uDone < uCount) {
        // The server may deliver a block in pieces, say 10000 and then 6384 bytes for a request of
        // 16384. Returning after the first piece would look like the end of the file to the
        // copier.
        const qint64 iRead = m_pclFile->iRead(static_cast<char*>(pvBuffer) + uDone, uCount - uDone);
        if (iRead <= 0)
            break;
        uDone += unsigned(iRead);
    }
    return uDone;
}

void CFtpSourceFile::Write(const void*, unsigned)
{
    throw CFileException(CFileException::accessDenied, -1, m_clStrServerPath);
}

void CFtpSourceFile::Close()
{
    if (m_pclFile)
        m_pclFile->Close();
    m_pclFile.reset();
}

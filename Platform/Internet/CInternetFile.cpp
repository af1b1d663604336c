/*
 * Turns the pieces a transfer pushes into a stream that the reader pulls. vStart installs uiTake
 * as the transport's sink and drives the transfer until bytes wait or it ends; iRead hands out the
 * buffer and drives on when it is empty. However the transfer ends, vEnded stores the handler's
 * error number, and that error is thrown only once the buffered bytes are used up.
 */
#include "Platform/Internet/CInternetFile.h"

#include "Platform/Internet/CCurlTransport.h"
#include "Platform/Internet/CGetInternetException.h"

#include <cstring>

namespace {

// The most that waits unread before the transfer holds.
constexpr qsizetype s_iUnreadLimit = 256 * 1024;

} // namespace

CInternetFile::CInternetFile(std::shared_ptr<CCurlTransport> pclTransport, const QString& clStrName, EndHandler fnEnded,
                             qint64 llLimit)
    : m_pclTransport(std::move(pclTransport)), m_clStrName(clStrName), m_fnEnded(std::move(fnEnded)), m_llLimit(llLimit)
{
}

CInternetFile::~CInternetFile()
{
    Close();
}

void CInternetFile::vStart()
{
    m_pclTransport->vSetSink([this](const char* pcData, size_t uiLength) { return uiTake(pcData, uiLength); });
    m_pclTransport->vBegin();
    if (m_pclTransport->fDriveUntil([this] { return iUnread() > 0; }))
        vEnded(false);
    // An error behind bytes that did arrive is kept back for iRead, which throws it after handing
    // them out.
    if (m_fEnded && m_ulError != 0 && iUnread() == 0)
        vThrowError();
}

qint64 CInternetFile::iRead(char* pcBuffer, qint64 iMax)
{
    while (iUnread() == 0) {
        if (m_fEnded) {
            if (m_ulError != 0)
                vThrowError();
            return 0;
        }
        m_baBuffer.clear();
        m_iReadPos = 0;
        // The flag is cleared before the resume, so that a sink call during it can set the flag
        // again.
        if (m_fPaused) {
            m_fPaused = false;
            m_pclTransport->vResume();
        }
        if (m_pclTransport->fDriveUntil([this] { return iUnread() > 0; }))
            vEnded(false);
    }
    const qint64 iCount = qMin<qint64>(iMax, iUnread());
    std::memcpy(pcBuffer, m_baBuffer.constData() + m_iReadPos, size_t(iCount));
    m_iReadPos += qsizetype(iCount);
    return iCount;
}

void CInternetFile::Close()
{
    // Also keeps the end handler to one call when the destructor follows an explicit Close.
    if (m_fEnded)
        return;
    m_pclTransport->vEnd();
    vEnded(true);
}

size_t CInternetFile::uiTake(const char* pcData, size_t uiLength)
{
    // Checked before the append, so the buffer can pass the limit by one piece: with 262143 bytes
    // unread, the next piece is still taken whole.
    if (iUnread() >= s_iUnreadLimit) {
        m_fPaused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    // Counted only after the pause check: libcurl delivers a refused piece again, and it would
    // count twice.
    m_llTaken += qint64(uiLength);
    if (m_llLimit >= 0 && m_llTaken > m_llLimit) {
        m_pclTransport->vSetStoppedBySink();
        return 0;
    }
    // Drops the read part once it is at least half the buffer, so no more bytes move than are
    // dropped: with 100 of 150 read, 50 move.
    if (m_iReadPos > 0 && m_iReadPos >= m_baBuffer.size() / 2) {
        m_baBuffer.remove(0, m_iReadPos);
        m_iReadPos = 0;
    }
    m_baBuffer.append(pcData, qsizetype(uiLength));
    return uiLength;
}

void CInternetFile::vEnded(bool fClosedEarly)
{
    m_fEnded = true;
    m_ulError = m_fnEnded(fClosedEarly, m_llTaken);
}

void CInternetFile::vThrowError() const
{
    throw CGetInternetException(m_clStrName, nullptr, m_ulError);
}

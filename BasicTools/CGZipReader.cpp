// One-pass gzip reading over zlib's inflate with the gzip wrapper, which
// checks each member's header, check sum and length itself; this class adds
// what inflate cannot see: a file that ends inside a member, and bytes after
// the last member that are not another member. The thread inflates at most
// s_uBlocksAhead blocks ahead; the reader takes them in order.
#include "BasicTools/CGZipReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr unsigned s_uInputSize = 1u << 17;
constexpr unsigned s_uBlockSize = 1u << 18;
constexpr std::size_t s_uBlocksAhead = 4;
// The largest window, plus 16: a gzip wrapper and nothing else.
constexpr int s_iGzipWindowBits = 15 + 16;

bool fIsGzipMagic(const unsigned char* pucBytes)
{
    return pucBytes[0] == 0x1f && pucBytes[1] == 0x8b;
}

} // namespace

CGZipReader::CGZipReader() = default;

CGZipReader::~CGZipReader()
{
    if (m_clThread.joinable()) {
        {
            const std::lock_guard clLock(m_clMutex);
            m_fStop = true;
        }
        m_clChanged.notify_all();
        m_clThread.join();
    }
    if (m_pclStream)
        inflateEnd(m_pclStream.get());
}

bool CGZipReader::fOpen(const QString& clStrPath)
{
    m_clFile.setFileName(clStrPath);
    return m_clFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool CGZipReader::fReadInput()
{
    if (m_fInputAtEnd)
        return true;
    const unsigned uKept = m_uInEnd - m_uInPos;
    std::memmove(m_aucInput.data(), m_aucInput.data() + m_uInPos, uKept);
    m_uInPos = 0;
    m_uInEnd = uKept;
    const qint64 iRead = m_clFile.read(reinterpret_cast<char*>(m_aucInput.data()) + m_uInEnd, s_uInputSize - m_uInEnd);
    if (iRead < 0) {
        m_clStrFailure = m_clFile.errorString();
        return false;
    }
    if (iRead == 0)
        m_fInputAtEnd = true;
    m_uInEnd += static_cast<unsigned>(iRead);
    return true;
}

bool CGZipReader::fStart()
{
    m_aucInput.resize(s_uInputSize);
    // The first two bytes decide; a file of a single byte is a plain one.
    while (m_uInEnd < 2 && !m_fInputAtEnd)
        if (!fReadInput()) {
            m_clStrError = m_clStrFailure;
            m_eState = State::Failed;
            return false;
        }
    if (m_uInEnd < 2 || !fIsGzipMagic(m_aucInput.data())) {
        m_eState = State::Direct;
        return true;
    }
    m_pclStream = std::make_unique<z_stream_s>();
    std::memset(m_pclStream.get(), 0, sizeof(z_stream_s));
    const int iResult = inflateInit2(m_pclStream.get(), s_iGzipWindowBits);
    if (iResult != Z_OK) {
        m_pclStream.reset();
        m_clStrError = QString::fromLatin1(zError(iResult));
        m_eState = State::Failed;
        return false;
    }
    m_eState = State::Inflating;
    if (m_clFile.size() > qint64(s_uInputSize))
        m_clThread = std::thread(&CGZipReader::vInflateAhead, this);
    return true;
}

bool CGZipReader::fAfterMember()
{
    while (m_uInEnd - m_uInPos < 2 && !m_fInputAtEnd)
        if (!fReadInput())
            return false;
    const unsigned uLeft = m_uInEnd - m_uInPos;
    if (uLeft == 0) {
        m_fEnded = true;
        return false;
    }
    // Bytes that do not start another member mean that the file is not the
    // one that was written (a cut-off copy over a longer file, say).
    if (uLeft < 2 || !fIsGzipMagic(m_aucInput.data() + m_uInPos)) {
        m_clStrFailure = QStringLiteral("Daten nach dem Ende der komprimierten Daten");
        return false;
    }
    inflateReset(m_pclStream.get());
    return true;
}

bool CGZipReader::fFillBlock(Block& clBlock)
{
    clBlock.resize(s_uBlockSize);
    z_stream_s& clStream = *m_pclStream;
    unsigned uFilled = 0;
    bool fGoOn = true;
    while (fGoOn && uFilled < s_uBlockSize) {
        if (m_uInPos == m_uInEnd) {
            if (!fReadInput())
                break;
            if (m_uInPos == m_uInEnd) {
                m_clStrFailure = QStringLiteral("unerwartetes Dateiende");
                break;
            }
        }
        clStream.next_in = m_aucInput.data() + m_uInPos;
        clStream.avail_in = m_uInEnd - m_uInPos;
        clStream.next_out = clBlock.data() + uFilled;
        clStream.avail_out = s_uBlockSize - uFilled;
        const int iResult = inflate(&clStream, Z_NO_FLUSH);
        m_uInPos = static_cast<unsigned>(clStream.next_in - m_aucInput.data());
        uFilled = s_uBlockSize - clStream.avail_out;
        if (iResult == Z_STREAM_END)
            fGoOn = fAfterMember();
        // Z_BUF_ERROR only means that the input ran out.
        else if (iResult != Z_OK && !(iResult == Z_BUF_ERROR && clStream.avail_in == 0)) {
            m_clStrFailure = QString::fromLatin1(clStream.msg ? clStream.msg : zError(iResult));
            fGoOn = false;
        }
    }
    clBlock.resize(uFilled);
    return m_clStrFailure.isNull() && !m_fEnded;
}

void CGZipReader::vInflateAhead()
{
    for (;;) {
        {
            std::unique_lock clLock(m_clMutex);
            m_clChanged.wait(clLock, [this] { return m_fStop || m_clReady.size() < s_uBlocksAhead; });
            if (m_fStop)
                return;
        }
        if (!fQueueNextBlock())
            return;
    }
}

bool CGZipReader::fQueueNextBlock()
{
    // Nothing may leave the thread: a failed allocation anywhere, inflating
    // or queueing a block, ends the data as damage the reader then reports.
    try {
        Block clBlock;
        {
            const std::lock_guard clLock(m_clMutex);
            if (!m_clSpare.empty()) {
                clBlock = std::move(m_clSpare.back());
                m_clSpare.pop_back();
            }
        }
        const bool fMore = fFillBlock(clBlock);
        {
            const std::lock_guard clLock(m_clMutex);
            if (!clBlock.empty())
                m_clReady.push_back(std::move(clBlock));
            if (!fMore) {
                m_fDone = true;
                m_fFailed = !m_fEnded;
                m_clStrFailed = m_clStrFailure;
            }
        }
        m_clChanged.notify_all();
        return fMore;
    } catch (const std::bad_alloc&) {
        {
            const std::lock_guard clLock(m_clMutex);
            m_fDone = true;
            m_fFailed = true;
            m_clStrFailed = QStringLiteral("nicht genügend Speicher");
        }
        m_clChanged.notify_all();
        return false;
    }
}

qint64 CGZipReader::iReadDirect(char* pcBuffer, unsigned uCount)
{
    unsigned uDone = std::min(uCount, m_uInEnd - m_uInPos);
    std::memcpy(pcBuffer, m_aucInput.data() + m_uInPos, uDone);
    m_uInPos += uDone;
    while (uDone < uCount && !m_fInputAtEnd) {
        const qint64 iRead = m_clFile.read(pcBuffer + uDone, uCount - uDone);
        if (iRead < 0) {
            m_clStrError = m_clFile.errorString();
            m_eState = State::Failed;
            return -1;
        }
        if (iRead == 0)
            m_fInputAtEnd = true;
        uDone += static_cast<unsigned>(iRead);
    }
    return uDone;
}

qint64 CGZipReader::iRead(char* pcBuffer, unsigned uCount)
{
    if (m_eState == State::Start && !fStart())
        return -1;
    if (m_eState == State::Failed)
        return -1;
    if (m_eState == State::Direct)
        return iReadDirect(pcBuffer, uCount);
    unsigned uDone = 0;
    std::unique_lock clLock(m_clMutex);
    for (;;) {
        // Until the end of the file has been checked, the last byte inflated stays behind.
        const bool fFollows = !m_clReady.empty() || (m_fDone && !m_fFailed);
        const std::size_t uAvailable = m_clCurrent.size() - m_uCurrentPos;
        const std::size_t uFree = fFollows ? uAvailable : std::max<std::size_t>(uAvailable, 1) - 1;
        const unsigned uPart = static_cast<unsigned>(std::min<std::size_t>(uFree, uCount - uDone));
        // The first block is an empty one without storage: no copy from null.
        if (uPart > 0)
            std::memcpy(pcBuffer + uDone, m_clCurrent.data() + m_uCurrentPos, uPart);
        m_uCurrentPos += uPart;
        uDone += uPart;
        if (uDone == uCount)
            return uDone;
        if (m_uCurrentPos == m_clCurrent.size() && !m_clReady.empty()) {
            m_clSpare.push_back(std::move(m_clCurrent));
            m_clCurrent = std::move(m_clReady.front());
            m_clReady.pop_front();
            m_uCurrentPos = 0;
            m_clChanged.notify_all();
            continue;
        }
        if (m_fDone && m_clReady.empty()) {
            if (!m_fFailed)
                return uDone;
            m_clStrError = m_clStrFailed;
            m_eState = State::Failed;
            return -1;
        }
        if (m_clThread.joinable()) {
            m_clChanged.wait(clLock, [this] { return !m_clReady.empty() || m_fDone; });
            continue;
        }
        clLock.unlock();
        fQueueNextBlock();
        clLock.lock();
    }
}

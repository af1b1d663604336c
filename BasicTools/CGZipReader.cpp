// One-pass gzip reading over zlib's inflate with the gzip wrapper, which
// checks each member's header, check sum and length itself; this class adds
// what inflate cannot see: a file that ends inside a member, and bytes after
// the last member that are not another member.
#include "BasicTools/CGZipReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned s_uInputSize = 1u << 17;
constexpr unsigned s_uOutputSize = 1u << 17;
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
    if (m_pclStream)
        inflateEnd(m_pclStream.get());
}

bool CGZipReader::fOpen(const QString& clStrPath)
{
    m_clFile.setFileName(clStrPath);
    return m_clFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool CGZipReader::fFail(const QString& clStrError)
{
    m_clStrError = clStrError;
    m_eState = State::Failed;
    return false;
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
    if (iRead < 0)
        return fFail(m_clFile.errorString());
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
        if (!fReadInput())
            return false;
    if (m_uInEnd < 2 || !fIsGzipMagic(m_aucInput.data())) {
        m_eState = State::Direct;
        return true;
    }
    m_pclStream = std::make_unique<z_stream_s>();
    std::memset(m_pclStream.get(), 0, sizeof(z_stream_s));
    const int iResult = inflateInit2(m_pclStream.get(), s_iGzipWindowBits);
    if (iResult != Z_OK) {
        m_pclStream.reset();
        return fFail(QString::fromLatin1(zError(iResult)));
    }
    m_aucOutput.resize(s_uOutputSize);
    m_eState = State::Inflating;
    return true;
}

bool CGZipReader::fAfterMember()
{
    while (m_uInEnd - m_uInPos < 2 && !m_fInputAtEnd)
        if (!fReadInput())
            return false;
    const unsigned uLeft = m_uInEnd - m_uInPos;
    if (uLeft == 0) {
        m_eState = State::Ended;
        return true;
    }
    // Bytes that do not start another member mean that the file is not the
    // one that was written (a cut-off copy over a longer file, say).
    if (uLeft < 2 || !fIsGzipMagic(m_aucInput.data() + m_uInPos))
        return fFail(QStringLiteral("trailing garbage after the compressed data"));
    inflateReset(m_pclStream.get());
    return true;
}

bool CGZipReader::fInflateMore()
{
    // What is left (the byte held back) moves to the front.
    const unsigned uKept = m_uOutEnd - m_uOutPos;
    std::memmove(m_aucOutput.data(), m_aucOutput.data() + m_uOutPos, uKept);
    m_uOutPos = 0;
    m_uOutEnd = uKept;
    z_stream_s& clStream = *m_pclStream;
    for (;;) {
        if (m_uInPos == m_uInEnd) {
            if (!fReadInput())
                return false;
            if (m_uInPos == m_uInEnd)
                return fFail(QStringLiteral("unexpected end of file"));
        }
        clStream.next_in = m_aucInput.data() + m_uInPos;
        clStream.avail_in = m_uInEnd - m_uInPos;
        clStream.next_out = m_aucOutput.data() + m_uOutEnd;
        clStream.avail_out = s_uOutputSize - m_uOutEnd;
        const int iResult = inflate(&clStream, Z_NO_FLUSH);
        m_uInPos = static_cast<unsigned>(clStream.next_in - m_aucInput.data());
        m_uOutEnd = s_uOutputSize - clStream.avail_out;
        if (iResult == Z_STREAM_END)
            return fAfterMember();
        // Z_BUF_ERROR only means that the input ran out.
        if (iResult != Z_OK && !(iResult == Z_BUF_ERROR && clStream.avail_in == 0))
            return fFail(QString::fromLatin1(clStream.msg ? clStream.msg : zError(iResult)));
        if (m_uOutEnd > uKept)
            return true;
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
            fFail(m_clFile.errorString());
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
    for (;;) {
        const unsigned uAvailable = m_uOutEnd - m_uOutPos;
        // Until the end of the file has been checked, the last byte inflated stays behind.
        const unsigned uFree = m_eState == State::Ended ? uAvailable : std::max(uAvailable, 1u) - 1;
        const unsigned uPart = std::min(uFree, uCount - uDone);
        std::memcpy(pcBuffer + uDone, m_aucOutput.data() + m_uOutPos, uPart);
        m_uOutPos += uPart;
        uDone += uPart;
        if (uDone == uCount || m_eState == State::Ended)
            return uDone;
        if (!fInflateMore())
            return -1;
    }
}

// The archive stream: bytes pass through one buffer of 16384 bytes, so the
// file (a gzip stream) sees few and large reads and writes.
#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"

#include "BasicTools/CGZipFile.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// These two values announce a wider length field, so a single length byte stands for itself only
// up to 254.
constexpr unsigned char s_ucLongText = 0xFF;
constexpr std::uint16_t s_wLongerText = 0xFFFF;

// Texts and values are taken in pieces of this size, so that a damaged count
// cannot make the reader reserve memory the stream does not hold.
constexpr std::uint32_t s_dwPiece = 1u << 16;

} // namespace

// The file is borrowed: the stream neither closes nor deletes it, so it must outlive the stream or
// the call of Close. One buffer serves either direction. When storing, m_uEnd counts the bytes
// waiting to be written; when loading, the bytes from m_uPos up to m_uEnd are still unread.
CArchiveStream::CArchiveStream(CFile* pclFile, Mode eMode)
    : m_pclFile(pclFile), m_eMode(eMode)
{
    m_baBuffer.resize(s_uBufferSize);
}

// Destruction does not flush. When storing, Close or Flush has to come first, or the bytes still
// in the buffer never reach the file.
CArchiveStream::~CArchiveStream() = default;

void CArchiveStream::Flush()
{
    if (m_eMode == store && m_uEnd > 0 && m_pclFile) {
        // The count is reset before the write, so if the write raises, a later Flush does not send
        // the same bytes again.
        const unsigned uCount = std::exchange(m_uEnd, 0u);
        m_pclFile->Write(m_baBuffer.constData(), uCount);
    }
}

// Afterwards Read and Write raise, and a second Close does nothing. If Flush raises, the file
// stays attached.
void CArchiveStream::Close()
{
    Flush();
    m_pclFile = nullptr;
}

void CArchiveStream::Write(const void* pvBuffer, unsigned uCount)
{
    if (!m_pclFile || m_eMode != store)
        throw CFileException(CFileException::genericException, -1);
    const char* pcSource = static_cast<const char*>(pvBuffer);
    while (uCount > 0) {
        // A buffer that has just become full is kept until more bytes come or Flush is called.
        // With 10 bytes waiting and 40000 given, 16374 fill the buffer, it is flushed, and the
        // remaining 23626 go to the file directly. Direct writing needs the empty buffer, else new
        // bytes would overtake the waiting ones.
        if (m_uEnd == s_uBufferSize)
            Flush();
        // Large pieces go to the file directly once the buffer is empty.
        if (m_uEnd == 0 && uCount >= s_uBufferSize) {
            m_pclFile->Write(pcSource, uCount);
            return;
        }
        const unsigned uPart = std::min(uCount, s_uBufferSize - m_uEnd);
        std::memcpy(m_baBuffer.data() + m_uEnd, pcSource, uPart);
        m_uEnd += uPart;
        pcSource += uPart;
        uCount -= uPart;
    }
}

void CArchiveStream::vWriteWord(std::uint16_t wValue)
{
    // Shifting fixes the order as low byte first on any host: 0x1234 is stored as 34 12.
    const unsigned char aucBytes[2] = {static_cast<unsigned char>(wValue), static_cast<unsigned char>(wValue >> 8)};
    Write(aucBytes, sizeof aucBytes);
}

void CArchiveStream::vWriteDword(std::uint32_t dwValue)
{
    unsigned char aucBytes[4];
    for (int i = 0; i < 4; ++i)
        aucBytes[i] = static_cast<unsigned char>(dwValue >> (8 * i));
    Write(aucBytes, sizeof aucBytes);
}

void CArchiveStream::vWriteDouble(double dValue)
{
    std::uint64_t qwBits = 0;
    // The bits are copied rather than converted, so the value comes back exactly; the shifts below
    // then fix the byte order.
    std::memcpy(&qwBits, &dValue, sizeof qwBits);
    unsigned char aucBytes[8];
    for (int i = 0; i < 8; ++i)
        aucBytes[i] = static_cast<unsigned char>(qwBits >> (8 * i));
    Write(aucBytes, sizeof aucBytes);
}

void CArchiveStream::vWriteText(const QString& clStrText)
{
    vWriteTextBytes(CCodePage::baToAnsi(clStrText));
}

// The length takes the shortest form that fits: 254 is the byte FE, 255 is FF FF 00, 300 is FF 2C
// 01. From 65534 on, the DWORD form is used: FF FF FF FE FF 00 00. dwReadTextLength undoes this.
void CArchiveStream::vWriteTextBytes(const QByteArray& baText)
{
    const auto dwLength = static_cast<std::uint32_t>(baText.size());
    if (dwLength < s_ucLongText) {
        const auto ucLength = static_cast<unsigned char>(dwLength);
        Write(&ucLength, 1);
    } else {
        Write(&s_ucLongText, 1);
        if (dwLength < 0xFFFEu) {
            vWriteWord(static_cast<std::uint16_t>(dwLength));
        } else {
            vWriteWord(s_wLongerText);
            vWriteDword(dwLength);
        }
    }
    Write(baText.constData(), dwLength);
}

// Replaces the whole buffer, so it may be called only when all of it has been read. An m_uEnd of 0
// afterwards means the end of the file.
void CArchiveStream::vFillBuffer()
{
    m_uPos = 0;
    m_uEnd = 0;
    // Once a read has given nothing, the file is not asked again.
    if (!m_fAtEnd) {
        try {
            m_uEnd = m_pclFile->Read(m_baBuffer.data(), s_uBufferSize);
        } catch (const CFileException& e) {
            // The gzip file names the damage in its library's words; the
            // user learns in ours what is wrong with the archive.
            if (!dynamic_cast<const CGZipFile*>(m_pclFile))
                throw;
            // The specific texts are tested before the general cause, otherwise a cut-off archive
            // could be reported merely as faulty. Errors that match neither a text nor the general
            // cause, such as those of the disk, pass on unchanged.
            const QString clStrError = e.m_strFileName;
            if (clStrError.contains(QLatin1String("unerwartetes Dateiende")))
                vThrowDamaged(QStringLiteral("Die komprimierten Daten sind abgeschnitten."), true);
            if (clStrError.contains(QLatin1String("data check")) || clStrError.contains(QLatin1String("length check")))
                vThrowDamaged(QStringLiteral("Die komprimierten Daten haben die Prüfsummenprüfung nicht bestanden."), true);
            if (e.m_cause == CFileException::genericException)
                vThrowDamaged(QStringLiteral("Die komprimierten Daten sind fehlerhaft."), true);
            throw;
        }
    }
    // Reached only after a read that did not raise, so during a damage report the total still
    // excludes the failed block.
    m_ulFilled += m_uEnd;
    if (m_uEnd == 0)
        m_fAtEnd = true;
}

// Both branches raise, so it never returns and callers need no handling after it. Once the stream
// is closed, the message carries an empty file name.
void CArchiveStream::vThrowDamaged(const QString& clStrWhat, bool fInBlock) const
{
    const QString clStrFile = m_pclFile ? m_pclFile->GetFilePath() : QString();
    const QString clStrWhere = QString::number(ulGetPosition());
    // The gzip file reports damage for a whole read: the block it was to fill.
    if (fInBlock)
        THROW_KESTRUM(QStringLiteral("Das Archiv \"%1\" ist beschädigt: %2 Der Fehler liegt im Block ab Byte %3 der entpackten Daten.")
                          .arg(clStrFile, clStrWhat, clStrWhere));
    THROW_KESTRUM(QStringLiteral("Das Archiv \"%1\" ist beschädigt: %2 Der Fehler liegt bei Byte %3 der entpackten Daten.")
                      .arg(clStrFile, clStrWhat, clStrWhere));
}

// Fewer bytes than asked for are returned only at the end of the file. With 10 bytes left in the
// buffer and 100 wanted, it copies 10, refills and copies 90.
unsigned CArchiveStream::Read(void* pvBuffer, unsigned uCount)
{
    if (!m_pclFile || m_eMode != load)
        throw CFileException(CFileException::genericException, -1);
    char* pcTarget = static_cast<char*>(pvBuffer);
    unsigned uDone = 0;
    while (uDone < uCount) {
        if (m_uPos == m_uEnd) {
            vFillBuffer();
            if (m_uEnd == 0)
                break;
        }
        const unsigned uPart = std::min(uCount - uDone, m_uEnd - m_uPos);
        std::memcpy(pcTarget + uDone, m_baBuffer.constData() + m_uPos, uPart);
        m_uPos += uPart;
        uDone += uPart;
    }
    return uDone;
}

void CArchiveStream::vThrowEndOfFile() const
{
    throw CFileException(CFileException::endOfFile, -1, m_pclFile ? m_pclFile->GetFilePath() : QString());
}

// Turns a short read into an exception, so the fixed-size readers never work on partly filled
// bytes. What was read before the end stays consumed.
void CArchiveStream::vReadExact(void* pvBuffer, unsigned uCount)
{
    if (Read(pvBuffer, uCount) != uCount)
        vThrowEndOfFile();
}

std::uint16_t CArchiveStream::wReadWord()
{
    unsigned char aucBytes[2];
    vReadExact(aucBytes, sizeof aucBytes);
    return static_cast<std::uint16_t>(aucBytes[0] | (aucBytes[1] << 8));
}

std::uint32_t CArchiveStream::dwReadDword()
{
    unsigned char aucBytes[4];
    vReadExact(aucBytes, sizeof aucBytes);
    std::uint32_t dwValue = 0;
    // The highest byte was stored last, so the loop runs backwards: 34 12 00 00 gives 0x1234.
    for (int i = 3; i >= 0; --i)
        dwValue = (dwValue << 8) | aucBytes[i];
    return dwValue;
}

double CArchiveStream::dReadDouble()
{
    unsigned char aucBytes[8];
    vReadExact(aucBytes, sizeof aucBytes);
    std::uint64_t qwBits = 0;
    for (int i = 7; i >= 0; --i)
        qwBits = (qwBits << 8) | aucBytes[i];
    double dValue = 0.0;
    std::memcpy(&dValue, &qwBits, sizeof dValue);
    return dValue;
}

// Leaves the stream at the first byte of the text. A longer form than needed is accepted too: FF
// 05 00 gives 5, just as the single byte 05 does.
std::uint32_t CArchiveStream::dwReadTextLength()
{
    unsigned char ucLength = 0;
    vReadExact(&ucLength, 1);
    std::uint32_t dwLength = ucLength;
    if (ucLength == s_ucLongText) {
        dwLength = wReadWord();
        if (dwLength == s_wLongerText)
            dwLength = dwReadDword();
    }
    return dwLength;
}

QString CArchiveStream::clStrReadText()
{
    return CCodePage::clStrFromAnsi(baReadBytes(dwReadTextLength()));
}

QString CArchiveStream::clStrReadText(std::uint32_t dwMaxBytes)
{
    const std::uint32_t dwLength = dwReadTextLength();
    // Checked before any text byte is read; a name of exactly dwMaxBytes is accepted.
    if (dwLength > dwMaxBytes)
        vThrowDamaged(QStringLiteral("Ein Name von %1 Bytes ist länger als die erlaubten %2 Bytes.").arg(QString::number(dwLength), QString::number(dwMaxBytes)));
    return CCodePage::clStrFromAnsi(baReadBytes(dwLength));
}

// Memory grows only as bytes arrive: a count of 4000000000 with 100 bytes left in the stream takes
// one piece of 65536 and then raises.
QByteArray CArchiveStream::baReadBytes(std::uint32_t dwCount)
{
    QByteArray baBytes;
    baBytes.reserve(static_cast<qsizetype>(std::min(dwCount, s_dwPiece)));
    while (dwCount > 0) {
        const std::uint32_t dwPart = std::min(dwCount, s_dwPiece);
        const qsizetype iOld = baBytes.size();
        baBytes.resize(iOld + static_cast<qsizetype>(dwPart));
        // The target address is taken after the resize, which may have moved the bytes.
        vReadExact(baBytes.data() + iOld, dwPart);
        dwCount -= dwPart;
    }
    return baBytes;
}

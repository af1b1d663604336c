// The byte stream of an object archive: a buffered stream over a framework
// file in load or store mode, with the archive's primitive encodings
// (little-endian WORD and DWORD, 8-byte doubles, and texts in Windows-1252 with
// the length prefix of the framework's strings). Nothing is aligned or padded.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class CFile;

class CArchiveStream {
public:
    enum Mode { store = 0, load = 1 };
    static constexpr unsigned s_uBufferSize = 16384;
    // The longest name an archive's structure holds (column, file and folder
    // names); anything longer is damage, refused before it is read.
    static constexpr std::uint32_t s_dwMaxNameBytes = 4096;

    // The file stays the caller's and must outlive the stream.
    CArchiveStream(CFile* pclFile, Mode eMode);
    // Writes nothing: a stream that is not closed loses what it still buffers.
    ~CArchiveStream();
    CArchiveStream(const CArchiveStream&) = delete;
    CArchiveStream& operator=(const CArchiveStream&) = delete;

    bool IsLoading() const { return m_eMode == load; }
    CFile* GetFile() const { return m_pclFile; }

    // Store mode: hands the buffered bytes to the file; Close also ends the stream.
    void Flush();
    void Close();

    void Write(const void* pvBuffer, unsigned uCount);
    void vWriteWord(std::uint16_t wValue);
    void vWriteDword(std::uint32_t dwValue);
    void vWriteDouble(double dValue);
    // The length prefix: one byte below 255; else 0xFF and a WORD below 0xFFFE;
    // else 0xFF, the WORD 0xFFFF and a DWORD. Then the bytes.
    void vWriteText(const QString& clStrText);
    void vWriteTextBytes(const QByteArray& baText);

    // Load mode: the bytes read, fewer only at the end of the stream.
    unsigned Read(void* pvBuffer, unsigned uCount);
    // Exactly that many bytes; the end of the stream raises the file's
    // end-of-file error.
    void vReadExact(void* pvBuffer, unsigned uCount);
    std::uint16_t wReadWord();
    std::uint32_t dwReadDword();
    double dReadDouble();
    QString clStrReadText();
    // The same for a name of the archive's structure: a length above the
    // limit raises that the archive is damaged, before the bytes are read.
    QString clStrReadText(std::uint32_t dwMaxBytes);
    // The bytes of the stream handed out so far (load mode): where a reader stands.
    quint64 ulGetPosition() const { return m_ulFilled - (m_uEnd - m_uPos); }
    // Raises that the archive is damaged, with the text and where the reader
    // stands (fInBlock: somewhere in the block read from there).
    [[noreturn]] void vThrowDamaged(const QString& clStrWhat, bool fInBlock = false) const;
    // A counted byte string (texts and text values); the bytes are taken as
    // they arrive, so a wrong count ends at the end of the stream and never
    // reserves more memory than the stream holds.
    QByteArray baReadBytes(std::uint32_t dwCount);

private:
    void vFillBuffer();
    std::uint32_t dwReadTextLength();
    [[noreturn]] void vThrowEndOfFile() const;

    CFile* m_pclFile;
    Mode m_eMode;
    QByteArray m_baBuffer;
    // Load mode: the next byte to hand out and the end of the valid bytes.
    // Store mode: m_uEnd is the number of buffered bytes.
    unsigned m_uPos = 0;
    unsigned m_uEnd = 0;
    bool m_fAtEnd = false;
    // Load mode: the bytes taken from the file so far.
    quint64 m_ulFilled = 0;
};

// Archive bytes built by hand, element by element, from the archive layout:
// the tests compare the writer with them and feed them to the reader, so
// they never come from the code under test.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

class ArchiveBytes {
public:
    ArchiveBytes& word(std::uint16_t w)
    {
        m_ba.append(char(w & 0xFF)).append(char(w >> 8));
        return *this;
    }
    ArchiveBytes& dword(std::uint32_t dw)
    {
        for (int i = 0; i < 4; ++i)
            m_ba.append(char((dw >> (8 * i)) & 0xFF));
        return *this;
    }
    ArchiveBytes& byte(unsigned char uc)
    {
        m_ba.append(char(uc));
        return *this;
    }
    ArchiveBytes& raw(const QByteArray& ba)
    {
        m_ba.append(ba);
        return *this;
    }
    // A short text (below 255 bytes): one length byte, then the bytes as given.
    ArchiveBytes& text(const QByteArray& ba)
    {
        return byte(static_cast<unsigned char>(ba.size())).raw(ba);
    }
    ArchiveBytes& real(double d)
    {
        std::uint64_t qw = 0;
        std::memcpy(&qw, &d, sizeof qw);
        for (int i = 0; i < 8; ++i)
            m_ba.append(char((qw >> (8 * i)) & 0xFF));
        return *this;
    }
    // The archive header and end mark.
    ArchiveBytes& header(std::uint16_t wVersion = 1) { return dword(0xDA7ABA5E).word(wVersion); }
    ArchiveBytes& end() { return word(0).dword(0xDA7ABA5E); }

    const QByteArray& bytes() const { return m_ba; }
    operator const QByteArray&() const { return m_ba; }

private:
    QByteArray m_ba;
};

// The full text of an exception chain as the report shows it.
class CException;
QString cStrChainText(const CException& e);
// The uncompressed bytes of an archive file.
QByteArray baPlainArchive(const QString& clStrPath);

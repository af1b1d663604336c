// How an editor file's bytes become text and back without losing any byte.
// A file's encoding follows the one rule of CPageEncoding (what it declares,
// else UTF-8 when its bytes are UTF-8, else Windows-1252). Windows-1252 gives
// every byte a character. In a UTF-8 file each
// byte that is not part of a valid sequence becomes a character of its own in
// the private-use range U+F780..U+F7FF and is written back as that byte; a
// valid sequence of a character in that range, or of one the text document
// would turn into a line break (U+2029, U+FDD0, U+FDD1), is kept as such
// bytes too, so saving gives back exactly what was read.
#pragma once

#include <QByteArray>
#include <QString>

class CSourceEncoding {
public:
    enum Encoding { Windows1252, Utf8 };
    enum LineEnd { CrLf, Lf, Cr };

    // Detects encoding, byte-order mark and line-end style (the first line
    // end of the file; CR LF without one) and decodes.
    static CSourceEncoding clDetect(const QByteArray& baBytes);
    // The same for a text handed over in memory: Windows-1252 unless it declares UTF-8.
    static CSourceEncoding clDetect(const QString& clStrText);
    // The encoding the text is saved in when it was read in this one: a
    // declaration the text holds now decides; the line-end style stays.
    CSourceEncoding clForSaving(const QString& clStrText) const;

    QString clStrDecode(const QByteArray& baBytes) const;
    QByteArray baEncode(const QString& clStrText) const;
    const char* pszLineEnd() const { return m_eLineEnd == CrLf ? "\r\n" : m_eLineEnd == Lf ? "\n" : "\r"; }

    Encoding m_eEncoding = Windows1252;
    bool m_fByteOrderMark = false;
    LineEnd m_eLineEnd = CrLf;

    static constexpr char16_t s_cFirstRawByte = 0xF780;
};

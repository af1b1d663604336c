// The bytes of names on an FTP server's wire: UTF-8 when the server's feature
// list names UTF8, else Windows-1252. A name that holds CR, LF or NUL would
// end its command and start another, so it is never sent.
#pragma once

#include <QByteArray>
#include <QString>

class CFtpNameCodec {
public:
    explicit CFtpNameCodec(bool fUtf8 = false) : m_fUtf8(fUtf8) {}

    // The name's bytes; false (and nothing sent) for a name with CR, LF or NUL
    // or, in Windows-1252, with a character that code page lacks.
    bool fEncode(const QString& clStrName, QByteArray& baOut) const;
    QString clStrDecode(const QByteArray& baBytes) const;
    QString clStrDecode(const char* pcBytes, qsizetype iLength) const;

private:
    bool m_fUtf8;
};

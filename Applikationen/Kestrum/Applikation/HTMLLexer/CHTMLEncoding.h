// The encoding of a template or page. Templates are kept as bytes; only text
// that is read out as a string (names, links, attribute values) is decoded,
// and text that is put in is encoded the way the page is written (the rule of
// CPageEncoding: what the page declares, else UTF-8 when its bytes are UTF-8,
// else Windows-1252).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One byte, as every object of a page holds one.
enum EN_HTMLEncoding : unsigned char { HE_Windows1252, HE_Utf8 };

class CHTMLEncoding {
public:
    // UTF-8 when the text starts with its byte-order mark or, in an HTML
    // text, when a META tag before the BODY names the charset UTF-8; when it
    // declares nothing, UTF-8 when its bytes are valid UTF-8 beyond ASCII.
    static EN_HTMLEncoding eDetect(QByteArrayView bvText, bool fHtmlConform);

    static QString clStrDecode(EN_HTMLEncoding eEncoding, QByteArrayView bvBytes);
    static QByteArray baEncode(EN_HTMLEncoding eEncoding, const QString& clStrText);
    // Text that goes into a page's content: what a Windows-1252 page has no
    // byte for is written as a character reference instead of '?'.
    static QByteArray baEncodeContent(EN_HTMLEncoding eEncoding, const QString& clStrText);
};

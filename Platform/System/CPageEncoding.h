// The one rule for the encoding of a template or page, for every part that
// reads, shows, saves, generates or serves one: what the bytes declare
// decides (a UTF-8 byte-order mark; in an HTML text a META charset before the
// BODY); bytes that declare nothing are UTF-8 when they are valid UTF-8 with
// at least one character beyond ASCII, else Windows-1252.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace CPageEncoding {

enum class En_Encoding { Windows1252, Utf8 };

struct CFacts {
    En_Encoding eEncoding = En_Encoding::Windows1252;
    bool fByteOrderMark = false;
    // A byte-order mark or a META charset named the encoding.
    bool fDeclared = false;
};

// What the bytes declare, without looking at the rest: fDeclared false when
// they declare nothing (or a charset this system does not write).
CFacts clDeclared(QByteArrayView bvBytes, bool fHtmlConform);
// The encoding the rule gives the bytes.
CFacts clDetect(QByteArrayView bvBytes, bool fHtmlConform);
bool fIsValidUtf8(QByteArrayView bvBytes);
// The length of the valid UTF-8 sequence at p (shortest form, no surrogates,
// at most U+10FFFF) and its character; 0 when the bytes are not one.
int iUtf8Sequence(const unsigned char* p, qsizetype iLeft, char32_t& uOut);
// The encoding a text read with the facts is saved in: a byte-order mark
// read stays; else what the text declares now (a META charset before the
// BODY); else the encoding it was read in.
CFacts clForSaving(QStringView clText, const CFacts& clRead, bool fHtmlConform);
// The line end a page's own lines use, for what is written into it: CR LF
// unless most of its lines end in LF alone.
bool fUsesCrLf(QByteArrayView bvBytes);
// The charset name for a content type: "utf-8" or "windows-1252".
QByteArray baCharset(En_Encoding eEncoding);

} // namespace CPageEncoding

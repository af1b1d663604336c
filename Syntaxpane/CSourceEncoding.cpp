/*
 * Detects how a file is encoded, decodes its bytes and encodes the text again. The two clDetect
 * overloads fill the three fields, and clStrDecode and baEncode then follow them; both must run
 * with matching fields for the bytes to come back unchanged. Windows-1252 goes through CCodePage,
 * while UTF-8 uses the two lossless helpers, which mirror each other.
 */
#include "Syntaxpane/CSourceEncoding.h"

#include "Platform/System/CCodePage.h"
#include "Platform/System/CPageEncoding.h"

namespace {

// A template because it reads both QByteArray and QString. The first line end decides, even in a
// file with mixed ones: "a\r\nb\n" gives CrLf, and a "\r" as the very last character gives Cr.
template <typename Text>
CSourceEncoding::LineEnd eDetectLineEnd(const Text& clText)
{
    for (qsizetype i = 0; i < clText.size(); ++i) {
        if (clText[i] == '\n')
            return CSourceEncoding::Lf;
        if (clText[i] == '\r')
            return i + 1 < clText.size() && clText[i + 1] == '\n' ? CSourceEncoding::CrLf : CSourceEncoding::Cr;
    }
    return CSourceEncoding::CrLf;
}

bool fIsRawByteChar(char32_t u)
{
    return u >= CSourceEncoding::s_cFirstRawByte && u <= CSourceEncoding::s_cFirstRawByte + 0x7F;
}

// Characters that must come back as their own bytes: the raw-byte range, and
// those the text document treats as block breaks.
bool fKeepAsBytes(char32_t u)
{
    return fIsRawByteChar(u) || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}


// Walks the bytes sequence by sequence; the index moves on by at least one byte each time, even on
// an invalid one.
QString clStrDecodeUtf8Lossless(const QByteArray& baBytes)
{
    QString clStr;
    clStr.reserve(baBytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(baBytes.constData());
    const qsizetype iSize = baBytes.size();
    for (qsizetype i = 0; i < iSize;) {
        char32_t u = 0;
        const int n = CPageEncoding::iUtf8Sequence(p + i, iSize - i, u);
        if (n == 0 || fKeepAsBytes(u)) {
            // One character per byte of the sequence that cannot stand as itself.
            const int iBytes = n == 0 ? 1 : n;
            // Only the low seven bits are kept, as these bytes have the top bit set. U+2029 is E2
            // 80 A9 and becomes U+F7E2, U+F780, U+F7A9.
            for (int k = 0; k < iBytes; ++k)
                clStr.append(QChar(char16_t(CSourceEncoding::s_cFirstRawByte + (p[i + k] & 0x7F))));
            i += iBytes;
            continue;
        }
        if (u < 0x10000) {
            clStr.append(QChar(char16_t(u)));
        } else {
            clStr.append(QChar(QChar::highSurrogate(u)));
            clStr.append(QChar(QChar::lowSurrogate(u)));
        }
        i += n;
    }
    return clStr;
}

QByteArray baEncodeUtf8Lossless(const QString& clStrText)
{
    QByteArray ba;
    ba.reserve(clStrText.size() + clStrText.size() / 8);
    const char16_t* pc = reinterpret_cast<const char16_t*>(clStrText.constData());
    const qsizetype iSize = clStrText.size();
    qsizetype iRunStart = 0;
    for (qsizetype i = 0; i < iSize; ++i) {
        // Ordinary text is converted in whole runs between raw-byte characters. Those must be
        // taken out first, since toUtf8 would write each as a three-byte sequence.
        if (!fIsRawByteChar(pc[i]))
            continue;
        ba += QStringView(pc + iRunStart, i - iRunStart).toUtf8();
        // The reverse of the decoding: U+F7E2 gives 0x62, and with the top bit 0xE2.
        ba += char(0x80 | (pc[i] - CSourceEncoding::s_cFirstRawByte));
        iRunStart = i + 1;
    }
    ba += QStringView(pc + iRunStart, iSize - iRunStart).toUtf8();
    return ba;
}

} // namespace

CSourceEncoding CSourceEncoding::clDetect(const QByteArray& baBytes)
{
    CSourceEncoding cl;
    const CPageEncoding::CFacts clFacts = CPageEncoding::clDetect(baBytes, true);
    cl.m_fByteOrderMark = clFacts.fByteOrderMark;
    cl.m_eEncoding = clFacts.eEncoding == CPageEncoding::En_Encoding::Utf8 ? Utf8 : Windows1252;
    cl.m_eLineEnd = eDetectLineEnd(baBytes);
    return cl;
}

CSourceEncoding CSourceEncoding::clDetect(const QString& clStrText)
{
    // A text in memory has no bytes to judge: only what it declares counts.
    CSourceEncoding cl;
    cl.m_eEncoding = CPageEncoding::clDeclared(clStrText.toUtf8(), true).eEncoding == CPageEncoding::En_Encoding::Utf8 ? Utf8 : Windows1252;
    cl.m_eLineEnd = eDetectLineEnd(clStrText);
    return cl;
}

CSourceEncoding CSourceEncoding::clForSaving(const QString& clStrText) const
{
    const CPageEncoding::CFacts clRead{m_eEncoding == Utf8 ? CPageEncoding::En_Encoding::Utf8 : CPageEncoding::En_Encoding::Windows1252,
                                       m_fByteOrderMark, false};
    const CPageEncoding::CFacts clSaved = CPageEncoding::clForSaving(clStrText, clRead, true);
    // Copying the object first carries the line-end style over.
    CSourceEncoding cl = *this;
    cl.m_eEncoding = clSaved.eEncoding == CPageEncoding::En_Encoding::Utf8 ? Utf8 : Windows1252;
    cl.m_fByteOrderMark = clSaved.fByteOrderMark;
    return cl;
}

QString CSourceEncoding::clStrDecode(const QByteArray& baBytes) const
{
    if (m_eEncoding == Windows1252)
        return CCodePage::clStrFromAnsi(baBytes);
    // Drops the three bytes of the mark, so the flag must be set only for bytes that begin with
    // it; baEncode puts them back.
    return clStrDecodeUtf8Lossless(m_fByteOrderMark ? baBytes.mid(3) : baBytes);
}

QByteArray CSourceEncoding::baEncode(const QString& clStrText) const
{
    if (m_eEncoding == Windows1252)
        return CCodePage::baToAnsi(clStrText);
    QByteArray ba = baEncodeUtf8Lossless(clStrText);
    if (m_fByteOrderMark)
        ba.prepend("\xEF\xBB\xBF");
    return ba;
}

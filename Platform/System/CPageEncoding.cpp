/*
 * Decides whether the bytes of a page are UTF-8 or Windows-1252 and helps to keep that choice when
 * the page is saved. clDeclared looks at the byte-order mark and the META tags, clDetect adds a
 * check of the bytes themselves when nothing is declared, and clForSaving runs clDeclared again
 * over the head of the edited text. The functions share no state, and the scans are bounded by an
 * end pointer because a view need not end in a zero byte.
 */
#include "Platform/System/CPageEncoding.h"

#include <QString>

#include <cstring>

namespace CPageEncoding {

namespace {

bool fStartsNoCase(const char* pc, const char* pcEnd, const char* pszWord)
{
    const size_t uiLength = std::strlen(pszWord);
    if (size_t(pcEnd - pc) < uiLength)
        return false;
    return QByteArrayView(pc, qsizetype(uiLength)).compare(QByteArrayView(pszWord), Qt::CaseInsensitive) == 0;
}

bool fIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool fIsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The charset a META tag between pc and pcEnd (its closing ">") names; empty when none.
QByteArrayView bvMetaCharset(const char* pc, const char* pcEnd)
{
    // Finds both charset="utf-8" and the form inside content="text/html; charset=utf-8". A
    // "charset" that no "=" follows is passed over and the search goes on.
    for (; pc < pcEnd; ++pc) {
        if (!fStartsNoCase(pc, pcEnd, "charset"))
            continue;
        const char* pcValue = pc + 7;
        while (pcValue < pcEnd && fIsSpace(*pcValue))
            ++pcValue;
        if (pcValue == pcEnd || *pcValue != '=')
            continue;
        ++pcValue;
        // Blanks and an opening quote may stand before the name; the name then ends at the first
        // character that cannot belong to it, such as the closing quote.
        while (pcValue < pcEnd && (fIsSpace(*pcValue) || *pcValue == '"' || *pcValue == '\''))
            ++pcValue;
        const char* pcName = pcValue;
        while (pcValue < pcEnd && fIsNameChar(*pcValue))
            ++pcValue;
        return QByteArrayView(pcName, pcValue - pcName);
    }
    return {};
}

// The charsets of a META tag this system reads and writes; others count as undeclared.
bool fNamesEncoding(QByteArrayView bvName, En_Encoding& eEncoding)
{
    const auto fIs = [&](const char* psz) { return bvName.compare(QByteArrayView(psz), Qt::CaseInsensitive) == 0; };
    if (fIs("utf-8") || fIs("utf8")) {
        eEncoding = En_Encoding::Utf8;
        return true;
    }
    // ASCII is a subset of Windows-1252, and Latin-1 differs from it just in 0x80 to 0x9F, so
    // these names share one encoding.
    for (const char* psz : {"windows-1252", "cp1252", "iso-8859-1", "latin1", "iso_8859-1", "us-ascii", "ascii"}) {
        if (fIs(psz)) {
            eEncoding = En_Encoding::Windows1252;
            return true;
        }
    }
    return false;
}

// Whether the bytes hold a byte beyond ASCII.
bool fHasHighByte(QByteArrayView bvBytes)
{
    for (const char c : bvBytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

CFacts clDeclared(QByteArrayView bvBytes, bool fHtmlConform)
{
    CFacts clFacts;
    if (bvBytes.startsWith("\xEF\xBB\xBF")) {
        clFacts.eEncoding = En_Encoding::Utf8;
        clFacts.fByteOrderMark = true;
        clFacts.fDeclared = true;
        return clFacts;
    }
    if (!fHtmlConform || bvBytes.isEmpty())
        return clFacts;
    const char* pc = bvBytes.data();
    const char* const pcEnd = pc + bvBytes.size();
    while ((pc = static_cast<const char*>(std::memchr(pc, '<', size_t(pcEnd - pc)))) != nullptr) {
        // Stepping past the "<" makes each further search start behind it; without that, continue
        // would find the same tag forever.
        ++pc;
        if (fStartsNoCase(pc, pcEnd, "body"))
            break;
        // The blank after the word keeps tags such as "<metadata>" out, and the end is tested
        // before pc[4] is read.
        if (!fStartsNoCase(pc, pcEnd, "meta") || pc + 4 == pcEnd || !fIsSpace(pc[4]))
            continue;
        const char* pcClose = static_cast<const char*>(std::memchr(pc, '>', size_t(pcEnd - pc)));
        // A charset outside the known names does not end the search, so a later META may still
        // declare one. A tag without ">" is read to the end of the bytes.
        if (fNamesEncoding(bvMetaCharset(pc, pcClose ? pcClose : pcEnd), clFacts.eEncoding)) {
            clFacts.fDeclared = true;
            return clFacts;
        }
    }
    return clFacts;
}

CFacts clDetect(QByteArrayView bvBytes, bool fHtmlConform)
{
    CFacts clFacts = clDeclared(bvBytes, fHtmlConform);
    // Pure ASCII stays Windows-1252, as its bytes are the same in both. C3 BC is valid UTF-8 and
    // switches the encoding; a lone FC is not and leaves it.
    if (!clFacts.fDeclared && fHasHighByte(bvBytes) && fIsValidUtf8(bvBytes))
        clFacts.eEncoding = En_Encoding::Utf8;
    return clFacts;
}

int iUtf8Sequence(const unsigned char* p, qsizetype iLeft, char32_t& uOut)
{
    // Reads p[0] unchecked, so iLeft must be at least 1. uOut is written only on success.
    const unsigned char c = p[0];
    int n;
    char32_t u;
    // C0 and C1 could only start overlong forms, and bytes from F5 up would exceed U+10FFFF, so
    // they are refused with the stray continuation bytes.
    if (c < 0x80) {
        uOut = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2, u = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, u = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, u = c & 0x07;
    } else {
        return 0;
    }
    if (iLeft < n)
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        u = (u << 6) | (p[i] & 0x3F);
    }
    if ((n == 3 && (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))) || (n == 4 && (u < 0x10000 || u > 0x10FFFF)))
        return 0;
    uOut = u;
    return n;
}

bool fUsesCrLf(QByteArrayView bvBytes)
{
    const qsizetype iCrLf = bvBytes.count(QByteArrayView("\r\n"));
    // The count of "\n" includes those in CR LF, so the difference is the lines ending in LF
    // alone. A tie, or a text without line ends, gives true.
    return iCrLf >= bvBytes.count('\n') - iCrLf;
}

bool fIsValidUtf8(QByteArrayView bvBytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bvBytes.data());
    qsizetype iLeft = bvBytes.size();
    char32_t u = 0;
    while (iLeft > 0) {
        const int n = iUtf8Sequence(p, iLeft, u);
        if (n == 0)
            return false;
        p += n;
        iLeft -= n;
    }
    return true;
}

CFacts clForSaving(QStringView clText, const CFacts& clRead, bool fHtmlConform)
{
    if (clRead.fByteOrderMark)
        return clRead;
    // Only the head can declare the charset.
    const qsizetype iBody = clText.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    const CFacts clNow = clDeclared(clText.left(iBody < 0 ? clText.size() : iBody).toUtf8(), fHtmlConform);
    return clNow.fDeclared ? clNow : clRead;
}

QByteArray baCharset(En_Encoding eEncoding)
{
    return eEncoding == En_Encoding::Utf8 ? QByteArrayLiteral("utf-8") : QByteArrayLiteral("windows-1252");
}

} // namespace CPageEncoding

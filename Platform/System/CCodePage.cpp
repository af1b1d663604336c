#include "Platform/System/CCodePage.h"

#include <algorithm>

namespace {

// Windows-1252 bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr char16_t s_acHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace CCodePage {

QChar cFromAnsi(unsigned char uc)
{
    return (uc >= 0x80 && uc < 0xA0) ? QChar(s_acHighControls[uc - 0x80]) : QChar(uc);
}

QByteArray baToAnsiEscaping(const QString& clStrText, QByteArray (*pfnEscape)(char32_t))
{
    // Written in place, one byte per character: a page of megabytes is
    // encoded on every save. The rare character without a byte grows it.
    const char16_t* pc = reinterpret_cast<const char16_t*>(clStrText.utf16());
    const qsizetype iSize = clStrText.size();
    QByteArray baOut(iSize, Qt::Uninitialized);
    char* pcOut = baOut.data();
    for (qsizetype i = 0; i < iSize; ++i) {
        const char16_t u = pc[i];
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *pcOut++ = static_cast<char>(u);
            continue;
        }
        const char c = cToAnsi(QChar(u));
        if (c != '?') {
            *pcOut++ = c;
            continue;
        }
        // A surrogate pair is one character; a lone surrogate is no character.
        char32_t uCode = QChar::isSurrogate(u) ? char32_t(QChar::ReplacementCharacter) : u;
        if (QChar::isHighSurrogate(u) && i + 1 < iSize && QChar::isLowSurrogate(pc[i + 1]))
            uCode = QChar::surrogateToUcs4(u, pc[++i]);
        const QByteArray baEscape = pfnEscape(uCode);
        const qsizetype iAt = pcOut - baOut.constData();
        baOut.resize(iAt + baEscape.size() + (iSize - i - 1));
        pcOut = std::copy(baEscape.cbegin(), baEscape.cend(), baOut.data() + iAt);
    }
    baOut.truncate(pcOut - baOut.constData());
    return baOut;
}

QByteArray baToAnsiWithCharacterReferences(const QString& clStrText)
{
    return baToAnsiEscaping(clStrText, [](char32_t uCode) { return "&#" + QByteArray::number(uint(uCode)) + ';'; });
}

QString cStrFirstWithoutByte(const QString& clStrText)
{
    for (qsizetype i = 0; i < clStrText.size(); ++i) {
        const char16_t u = clStrText.at(i).unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF) && cToAnsi(QChar(u)) == '?')
            return clStrText.mid(i, QChar::isHighSurrogate(u) && i + 1 < clStrText.size() && clStrText.at(i + 1).isLowSurrogate() ? 2 : 1);
    }
    return QString();
}

char cToAnsi(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (s_acHighControls[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

QString clStrFromAnsi(const char* pcBytes, qsizetype iLength)
{
    QString clStr(iLength, Qt::Uninitialized);
    QChar* pc = clStr.data();
    for (qsizetype i = 0; i < iLength; ++i)
        pc[i] = cFromAnsi(static_cast<unsigned char>(pcBytes[i]));
    return clStr;
}

QString clStrFromAnsi(const QByteArray& baBytes)
{
    return clStrFromAnsi(baBytes.constData(), baBytes.size());
}

QByteArray baToAnsi(const QString& clStrText)
{
    // Written in place, at most one byte per character: a page of megabytes
    // is encoded on every save.
    const QChar* pc = clStrText.constData();
    const qsizetype iSize = clStrText.size();
    QByteArray ba(iSize, Qt::Uninitialized);
    char* pcOut = ba.data();
    for (qsizetype i = 0; i < iSize; ++i) {
        const char16_t u = pc[i].unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *pcOut++ = static_cast<char>(u);
            continue;
        }
        // A surrogate pair is one character that has no byte: one '?'.
        if (pc[i].isHighSurrogate() && i + 1 < iSize && pc[i + 1].isLowSurrogate()) {
            *pcOut++ = '?';
            ++i;
            continue;
        }
        *pcOut++ = cToAnsi(pc[i]);
    }
    ba.truncate(pcOut - ba.constData());
    return ba;
}

} // namespace CCodePage

// Text comparison in two passes: first by the letters without accents and
// case (the dictionary order), then, for texts equal in that, by the letters
// with their accents; case never counts.
#include "Platform/Dao/DaoTextCompare.h"

#include <QChar>

#include <array>

namespace {

constexpr char32_t s_cTableStart = 0xC0;
constexpr char32_t s_cTableEnd = 0x180;

// Base letters (folded, without accents) of U+00C0 to U+017F.
const std::array<char32_t, s_cTableEnd - s_cTableStart>& clBaseLetters()
{
    static const std::array<char32_t, s_cTableEnd - s_cTableStart> s_clTable = [] {
        std::array<char32_t, s_cTableEnd - s_cTableStart> clTable{};
        for (char32_t c = s_cTableStart; c < s_cTableEnd; ++c) {
            char32_t cBase = QChar::toCaseFolded(c);
            const QString clStrDecomposition = QChar::decomposition(c);
            if (QChar::decompositionTag(c) == QChar::Canonical && !clStrDecomposition.isEmpty())
                cBase = QChar::toCaseFolded(static_cast<char32_t>(clStrDecomposition.at(0).unicode()));
            clTable[c - s_cTableStart] = cBase;
        }
        clTable[0xF8 - s_cTableStart] = U'o';  // ø
        clTable[0xD8 - s_cTableStart] = U'o';  // Ø
        clTable[0x111 - s_cTableStart] = U'd'; // đ
        clTable[0x110 - s_cTableStart] = U'd';
        clTable[0x142 - s_cTableStart] = U'l'; // ł
        clTable[0x141 - s_cTableStart] = U'l';
        return clTable;
    }();
    return s_clTable;
}

// Reads the units of the first pass: folded letters without accents, ß as two s.
class CPrimaryReader {
public:
    CPrimaryReader(const char* pc, int iLength)
        : m_p(reinterpret_cast<const unsigned char*>(pc)), m_pEnd(m_p + (iLength < 0 ? 0 : iLength))
    {
    }

    bool fNext(char32_t& cOut)
    {
        if (m_cPending) {
            cOut = m_cPending;
            m_cPending = 0;
            return true;
        }
        if (m_p == m_pEnd)
            return false;
        const unsigned char uc = *m_p;
        if (uc < 0x80) {
            ++m_p;
            cOut = (uc >= 'A' && uc <= 'Z') ? uc + 32 : uc;
            return true;
        }
        m_fNonAscii = true;
        const char32_t c = DaoTextCompare::cFold(DaoTextCompare::cDecodeUtf8(m_p, m_pEnd));
        if (c == 0xDF) {
            m_cPending = U's';
            cOut = U's';
        } else if (c >= s_cTableStart && c < s_cTableEnd) {
            cOut = clBaseLetters()[c - s_cTableStart];
        } else {
            cOut = c;
        }
        return true;
    }

    bool fNonAscii() const { return m_fNonAscii; }

private:
    const unsigned char* m_p;
    const unsigned char* m_pEnd;
    char32_t m_cPending = 0;
    bool m_fNonAscii = false;
};

} // namespace

namespace DaoTextCompare {

char32_t cDecodeUtf8(const unsigned char*& p, const unsigned char* pEnd)
{
    const unsigned char uc = *p;
    int iFollow = 0;
    char32_t c = uc;
    if (uc >= 0xF0 && uc < 0xF8) {
        iFollow = 3;
        c = uc & 0x07;
    } else if (uc >= 0xE0) {
        iFollow = 2;
        c = uc & 0x0F;
    } else if (uc >= 0xC0) {
        iFollow = 1;
        c = uc & 0x1F;
    }
    if (uc >= 0x80 && (iFollow == 0 || pEnd - p < iFollow + 1)) {
        ++p;
        return uc;
    }
    for (int i = 1; i <= iFollow; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            ++p;
            return uc;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += iFollow + 1;
    return c;
}

char32_t cFold(char32_t c)
{
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

QString clStrFolded(const QString& clStrText)
{
    // Read as the collation reads it: from UTF-8, an undecodable byte standing for itself.
    const QByteArray baText = clStrText.toUtf8();
    const auto* p = reinterpret_cast<const unsigned char*>(baText.constData());
    const unsigned char* pEnd = p + baText.size();
    QString clStrOut;
    clStrOut.reserve(clStrText.size());
    while (p < pEnd) {
        const char32_t c = cFold(cDecodeUtf8(p, pEnd));
        if (QChar::requiresSurrogates(c))
            clStrOut.append(QChar(QChar::highSurrogate(c))).append(QChar(QChar::lowSurrogate(c)));
        else
            clStrOut.append(QChar(char16_t(c)));
    }
    return clStrOut;
}

int iCompareUtf8(const char* pcA, int iLengthA, const char* pcB, int iLengthB)
{
    CPrimaryReader clA(pcA, iLengthA);
    CPrimaryReader clB(pcB, iLengthB);
    for (;;) {
        char32_t cA = 0, cB = 0;
        const bool fA = clA.fNext(cA);
        const bool fB = clB.fNext(cB);
        if (!fA || !fB) {
            if (fA != fB)
                return fA ? 1 : -1;
            break;
        }
        if (cA != cB)
            return cA < cB ? -1 : 1;
    }
    if (!clA.fNonAscii() && !clB.fNonAscii())
        return 0;
    // Equal without accents: the accents decide, case still does not.
    const unsigned char* pA = reinterpret_cast<const unsigned char*>(pcA);
    const unsigned char* pAEnd = pA + iLengthA;
    const unsigned char* pB = reinterpret_cast<const unsigned char*>(pcB);
    const unsigned char* pBEnd = pB + iLengthB;
    while (pA < pAEnd && pB < pBEnd) {
        const char32_t cA = cFold(cDecodeUtf8(pA, pAEnd));
        const char32_t cB = cFold(cDecodeUtf8(pB, pBEnd));
        if (cA != cB)
            return cA < cB ? -1 : 1;
    }
    if (pA < pAEnd)
        return 1;
    return pB < pBEnd ? -1 : 0;
}

int iCompare(const QString& clStrA, const QString& clStrB)
{
    const QByteArray baA = clStrA.toUtf8();
    const QByteArray baB = clStrB.toUtf8();
    return iCompareUtf8(baA.constData(), static_cast<int>(baA.size()), baB.constData(), static_cast<int>(baB.size()));
}

} // namespace DaoTextCompare

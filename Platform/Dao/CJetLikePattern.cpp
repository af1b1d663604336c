// The Jet LIKE matcher: the pattern is compiled once per statement (like()
// keeps it with the statement), the text is folded into a reused buffer and
// matched with the usual backtracking over the last *.
#include "Platform/Dao/CJetLikePattern.h"

#include "Platform/Dao/DaoTextCompare.h"

namespace {

void vDecodeFolded(const char* pcText, int iLength, std::vector<char32_t>& clOut)
{
    clOut.clear();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pcText);
    const unsigned char* pEnd = p + (iLength < 0 ? 0 : iLength);
    while (p < pEnd) {
        if (*p < 0x80) {
            const unsigned char uc = *p++;
            clOut.push_back((uc >= 'A' && uc <= 'Z') ? uc + 32 : uc);
        } else {
            clOut.push_back(DaoTextCompare::cFold(DaoTextCompare::cDecodeUtf8(p, pEnd)));
        }
    }
}

} // namespace

CJetLikePattern::CJetLikePattern(const char* pcPattern, int iLength)
{
    vCompile(pcPattern, iLength);
}

CJetLikePattern::CJetLikePattern(const QString& clStrPattern)
{
    const QByteArray baPattern = clStrPattern.toUtf8();
    vCompile(baPattern.constData(), static_cast<int>(baPattern.size()));
}

void CJetLikePattern::vCompile(const char* pcPattern, int iLength)
{
    std::vector<char32_t> clChars;
    vDecodeFolded(pcPattern, iLength, clChars);
    for (size_t i = 0; i < clChars.size(); ++i) {
        const char32_t c = clChars[i];
        Element clElement{Element::Literal, c, false, {}};
        if (c == U'*') {
            clElement.eKind = Element::AnyText;
        } else if (c == U'?') {
            clElement.eKind = Element::AnyChar;
        } else if (c == U'#') {
            clElement.eKind = Element::AnyDigit;
        } else if (c == U'[') {
            size_t iClose = i + 1;
            // A ']' right after the opening bracket (or after "!") belongs to the list.
            if (iClose < clChars.size() && clChars[iClose] == U'!')
                ++iClose;
            if (iClose < clChars.size() && clChars[iClose] == U']')
                ++iClose;
            while (iClose < clChars.size() && clChars[iClose] != U']')
                ++iClose;
            if (iClose < clChars.size()) {
                size_t j = i + 1;
                clElement.eKind = Element::Set;
                if (j < iClose && clChars[j] == U'!' && iClose > j + 1) {
                    clElement.fNegated = true;
                    ++j;
                }
                for (; j < iClose; ++j) {
                    if (j + 2 < iClose && clChars[j + 1] == U'-') {
                        clElement.clRanges.emplace_back(clChars[j], clChars[j + 2]);
                        j += 2;
                    } else {
                        clElement.clRanges.emplace_back(clChars[j], clChars[j]);
                    }
                }
                i = iClose;
            }
        }
        m_clElements.push_back(std::move(clElement));
    }
}

bool CJetLikePattern::fElementMatches(const Element& clElement, char32_t c) const
{
    switch (clElement.eKind) {
    case Element::Literal: return clElement.c == c;
    case Element::AnyChar: return true;
    case Element::AnyDigit: return c >= U'0' && c <= U'9';
    case Element::Set: {
        bool fIn = false;
        for (const auto& clRange : clElement.clRanges)
            if (c >= clRange.first && c <= clRange.second)
                fIn = true;
        return fIn != clElement.fNegated;
    }
    case Element::AnyText: return false;
    }
    return false;
}

bool CJetLikePattern::fMatch(const char* pcText, int iLength) const
{
    thread_local std::vector<char32_t> s_clText;
    vDecodeFolded(pcText, iLength, s_clText);
    size_t iText = 0, iPattern = 0;
    size_t iStarPattern = SIZE_MAX, iStarText = 0;
    while (iText < s_clText.size()) {
        if (iPattern < m_clElements.size() && m_clElements[iPattern].eKind == Element::AnyText) {
            iStarPattern = iPattern++;
            iStarText = iText;
        } else if (iPattern < m_clElements.size() && fElementMatches(m_clElements[iPattern], s_clText[iText])) {
            ++iPattern;
            ++iText;
        } else if (iStarPattern != SIZE_MAX) {
            iPattern = iStarPattern + 1;
            iText = ++iStarText;
        } else {
            return false;
        }
    }
    while (iPattern < m_clElements.size() && m_clElements[iPattern].eKind == Element::AnyText)
        ++iPattern;
    return iPattern == m_clElements.size();
}

bool CJetLikePattern::fMatch(const QString& clStrText) const
{
    const QByteArray baText = clStrText.toUtf8();
    return fMatch(baText.constData(), static_cast<int>(baText.size()));
}

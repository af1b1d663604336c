// A LIKE pattern as Jet reads it: * any text, ? any character, # any digit,
// [abc], [a-z] and [!abc] character lists, [*] and the like for the marks
// themselves; letters compare without regard to case, umlauts included.
// The like() of every connection runs on it, so patterns need no rewriting.
#pragma once

#include <QString>

#include <vector>

class CJetLikePattern {
public:
    explicit CJetLikePattern(const char* pcPattern, int iLength);
    explicit CJetLikePattern(const QString& clStrPattern);

    // Whether the whole UTF-8 text matches.
    bool fMatch(const char* pcText, int iLength) const;
    bool fMatch(const QString& clStrText) const;

private:
    struct Element {
        enum Kind { Literal, AnyChar, AnyDigit, AnyText, Set } eKind;
        char32_t c;            // Literal: folded character
        bool fNegated;         // Set
        std::vector<std::pair<char32_t, char32_t>> clRanges;  // Set: folded bounds
    };

    void vCompile(const char* pcPattern, int iLength);
    bool fElementMatches(const Element& clElement, char32_t c) const;

    std::vector<Element> m_clElements;
};

// Regular expressions of the update lists' exclusion patterns and the preview
// server's routing filters: a compact backtracking matcher over a compiled
// node program, with first-character, anchor and must-contain hints that let
// a search skip positions without running the matcher. Matching is on bytes
// and case-sensitive; callers that want to ignore case upper-case both sides.
#pragma once

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

class CRegularExpression {
public:
    // Slot 0 is the whole match, slots 1 to 9 the groups by their "(".
    static constexpr int s_iSubExpressions = 10;

    CRegularExpression();
    ~CRegularExpression();
    CRegularExpression(const CRegularExpression&) = delete;
    CRegularExpression& operator=(const CRegularExpression&) = delete;

    // Compiles the pattern, replacing any earlier program; this object, or
    // null when the pattern does not compile (then no program is left).
    CRegularExpression* pclCompile(const char* pszPattern);
    bool fIsCompiled() const { return !m_aucProgram.empty(); }

    // Steps the matcher may take in one search: a pattern such as
    // "a*a*a*a*a*a*a*b" backtracks for ages over a long run of "a".
    static constexpr long s_lMaxSteps = 10'000'000;

    // The byte position of the first match in the text, or -1 (also when
    // the search ran out of its steps; a caller on a request path gives fewer).
    int iExecute(const char* pszText, long lMaxSteps = s_lMaxSteps);
    int iExecute(const QByteArray& baText, long lMaxSteps = s_lMaxSteps) { return iExecute(baText.constData(), lMaxSteps); }
    // The length of the last whole match, 0 when the last search failed.
    int iGetFindLen() const { return static_cast<int>(m_strFound.size()); }
    const std::string& strGetFoundText() const { return m_strFound; }

    // The template with "&" as the whole match and "\0" to "\9" as its
    // groups ("\\" and "\&" stand for the character itself); null without a
    // template or without a match of the last search.
    std::unique_ptr<char[]> pszGetReplaceString(const char* pszTemplate) const;

    // A file wildcard as an expression: "?" any one character, "*" any run,
    // "." a point; every other character keeps its meaning in the expression,
    // so a wildcard may hold ranges, groups or alternatives and may then not
    // compile. Anchored at both ends unless it begins with "*" or "?".
    static void vWildcardToRegex(QByteArray& baPattern);

private:
    struct SChoice;
    bool fMatchAt(const char* pszText, int iLength, int iStart);
    int iNext(int iNode) const;
    int iRepeat(int iOperand, const char* pszText, int iLength, int iPos) const;
    bool fInSet(int iOperand, unsigned char uc) const;

    std::vector<unsigned char> m_aucProgram;
    int m_iStartChar = -1;            // every match starts with it; -1: none
    bool m_fAnchored = false;
    std::string m_strMust;            // every match contains it; empty: no hint
    // Start positions of slots 0 to 9, then their end positions; -1 for unset.
    int m_aiSlots[2 * s_iSubExpressions];
    std::string m_strFound;
    bool m_fFound = false;
    int m_iMatchEnd = -1;
    long m_lStepsLeft = 0;
    // Backtracking state, kept between searches so a search allocates nothing.
    std::vector<SChoice> m_aclChoices;
    std::vector<int> m_aiTrail;
};

// Compiles a regular expression into the node program of RegexProgram.h in
// two passes over the pattern: the first only measures the program, the
// second emits it into a buffer of exactly that size.
#pragma once

#include <string>
#include <vector>

class CRegexCompiler {
public:
    struct SResult {
        std::vector<unsigned char> aucProgram;   // empty when the pattern does not compile
        int iStartChar = -1;                     // first-character hint, -1 for none
        bool fAnchored = false;
        std::string strMust;                     // must-contain hint, empty for none
    };

    static SResult clCompile(const char* pszPattern);

private:
    // Flags of a parsed part: it cannot match the empty text, it is one
    // character, it can start with a repetition.
    enum : int { F_WORST = 0, F_HASWIDTH = 1, F_SIMPLE = 2, F_SPSTART = 4 };
    static constexpr int s_iFailed = -2;

    CRegexCompiler(const char* pszPattern, std::vector<unsigned char>* paucProgram);

    int iParseExpression(bool fGroup, int& iFlags);
    int iParseBranch(int& iFlags);
    int iParsePiece(int& iFlags);
    int iParseAtom(int& iFlags);
    int iParseSet();
    int iParseLiteralRun(int& iFlags);

    int iEmitNode(unsigned char ucOpcode);
    void vEmitByte(unsigned char uc);
    void vInsertNode(unsigned char ucOpcode, int iOperandNode);
    void vSetTail(int iChain, int iTarget);
    void vSetOperandTail(int iNode, int iTarget);
    int iNext(int iNode) const;
    unsigned char ucPeek() const { return static_cast<unsigned char>(*m_pszParse); }

    const char* m_pszParse;
    int m_iGroups = 1;
    // Null during the measuring pass.
    std::vector<unsigned char>* m_paucProgram;
    int m_iSize = 0;
};

// The two-pass compiler of the regular expressions. Every node is appended at
// the end; a repetition operator inserts its node in front of the operand it
// follows, which moves only the operand's own nodes (their offsets are relative).
#include "BasicTools/CRegexCompiler.h"

#include "BasicTools/RegexProgram.h"

#include <cstring>

using namespace RegexProgram;

namespace {

const char s_szRegexMeta[] = "^$.[()|?*+\\";

bool fIsRepetition(char c)
{
    return c == '*' || c == '+' || c == '?';
}

} // namespace

CRegexCompiler::CRegexCompiler(const char* pszPattern, std::vector<unsigned char>* paucProgram)
    : m_pszParse(pszPattern), m_paucProgram(paucProgram)
{
}

CRegexCompiler::SResult CRegexCompiler::clCompile(const char* pszPattern)
{
    SResult clResult;
    if (!pszPattern)
        return clResult;
    int iFlags = 0;
    CRegexCompiler clMeasure(pszPattern, nullptr);
    if (clMeasure.iParseExpression(false, iFlags) == s_iFailed || clMeasure.m_iSize > s_iMaxProgramSize)
        return clResult;

    std::vector<unsigned char> aucProgram;
    aucProgram.reserve(static_cast<size_t>(clMeasure.m_iSize));
    CRegexCompiler clEmit(pszPattern, &aucProgram);
    if (clEmit.iParseExpression(false, iFlags) == s_iFailed)
        return clResult;

    // Hints only for an expression without a top-level alternative.
    if (aucProgram[iNextNode(aucProgram, 0)] == OP_END) {
        int iScan = iOperand(0);
        if (aucProgram[iScan] == OP_EXACTLY)
            clResult.iStartChar = aucProgram[iOperand(iScan)];
        else if (aucProgram[iScan] == OP_BOL)
            clResult.fAnchored = true;
        // A leading repetition makes the start unknown: the longest literal
        // on the top level must still be in every match.
        if (iFlags & F_SPSTART) {
            size_t iLongest = 0;
            for (; iScan != s_iNone; iScan = iNextNode(aucProgram, iScan)) {
                if (aucProgram[iScan] != OP_EXACTLY)
                    continue;
                const char* pszRun = reinterpret_cast<const char*>(&aucProgram[iOperand(iScan)]);
                const size_t iLength = std::strlen(pszRun);
                if (iLength >= iLongest) {
                    iLongest = iLength;
                    clResult.strMust.assign(pszRun, iLength);
                }
            }
        }
    }
    clResult.aucProgram = std::move(aucProgram);
    return clResult;
}

// An expression: the top level, or a group after its "(".
int CRegexCompiler::iParseExpression(bool fGroup, int& iFlags)
{
    iFlags = F_HASWIDTH;
    int iGroup = 0;
    int iResult = s_iNone;
    if (fGroup) {
        if (m_iGroups >= 10)
            return s_iFailed;
        iGroup = m_iGroups++;
        iResult = iEmitNode(static_cast<unsigned char>(OP_OPEN + iGroup));
    }
    int iBranchFlags = 0;
    int iBranch = iParseBranch(iBranchFlags);
    if (iBranch == s_iFailed)
        return s_iFailed;
    if (fGroup)
        vSetTail(iResult, iBranch);
    else
        iResult = iBranch;
    for (;;) {
        if (!(iBranchFlags & F_HASWIDTH))
            iFlags &= ~F_HASWIDTH;
        iFlags |= iBranchFlags & F_SPSTART;
        if (*m_pszParse != '|')
            break;
        ++m_pszParse;
        iBranch = iParseBranch(iBranchFlags);
        if (iBranch == s_iFailed)
            return s_iFailed;
        vSetTail(iResult, iBranch);
    }
    const int iEnder = iEmitNode(static_cast<unsigned char>(fGroup ? OP_CLOSE + iGroup : OP_END));
    vSetTail(iResult, iEnder);
    // Every alternative continues after the expression.
    for (int i = iResult; i != s_iNone; i = iNext(i))
        vSetOperandTail(i, iEnder);
    if (fGroup)
        return *m_pszParse++ == ')' ? iResult : s_iFailed;
    return *m_pszParse == '\0' ? iResult : s_iFailed;
}

int CRegexCompiler::iParseBranch(int& iFlags)
{
    iFlags = F_WORST;
    const int iResult = iEmitNode(OP_BRANCH);
    int iChain = s_iNone;
    while (*m_pszParse != '\0' && *m_pszParse != '|' && *m_pszParse != ')') {
        int iPieceFlags = 0;
        const int iPiece = iParsePiece(iPieceFlags);
        if (iPiece == s_iFailed)
            return s_iFailed;
        iFlags |= iPieceFlags & F_HASWIDTH;
        if (iChain == s_iNone)
            iFlags |= iPieceFlags & F_SPSTART;
        else
            vSetTail(iChain, iPiece);
        iChain = iPiece;
    }
    if (iChain == s_iNone)
        iEmitNode(OP_NOTHING);
    return iResult;
}

// An atom with its repetition operator, if any.
int CRegexCompiler::iParsePiece(int& iFlags)
{
    int iAtomFlags = 0;
    const int iResult = iParseAtom(iAtomFlags);
    if (iResult == s_iFailed)
        return s_iFailed;
    const char cOperator = *m_pszParse;
    if (!fIsRepetition(cOperator)) {
        iFlags = iAtomFlags;
        return iResult;
    }
    if (!(iAtomFlags & F_HASWIDTH) && cOperator != '?')
        return s_iFailed;   // a star or plus on what can be empty would never end
    iFlags = cOperator != '+' ? (F_WORST | F_SPSTART) : (F_WORST | F_HASWIDTH);

    if (cOperator == '*' && (iAtomFlags & F_SIMPLE)) {
        vInsertNode(OP_STAR, iResult);
    } else if (cOperator == '*') {
        // x* as (x back | nothing)
        vInsertNode(OP_BRANCH, iResult);
        vSetOperandTail(iResult, iEmitNode(OP_BACK));
        vSetOperandTail(iResult, iResult);
        vSetTail(iResult, iEmitNode(OP_BRANCH));
        vSetTail(iResult, iEmitNode(OP_NOTHING));
    } else if (cOperator == '+' && (iAtomFlags & F_SIMPLE)) {
        vInsertNode(OP_PLUS, iResult);
    } else if (cOperator == '+') {
        // x+ as x (back to x | nothing)
        const int iLoop = iEmitNode(OP_BRANCH);
        vSetTail(iResult, iLoop);
        vSetTail(iEmitNode(OP_BACK), iResult);
        vSetTail(iLoop, iEmitNode(OP_BRANCH));
        vSetTail(iResult, iEmitNode(OP_NOTHING));
    } else {
        // x? as (x | nothing)
        vInsertNode(OP_BRANCH, iResult);
        vSetTail(iResult, iEmitNode(OP_BRANCH));
        const int iNothing = iEmitNode(OP_NOTHING);
        vSetTail(iResult, iNothing);
        vSetOperandTail(iResult, iNothing);
    }
    ++m_pszParse;
    return fIsRepetition(*m_pszParse) ? s_iFailed : iResult;
}

int CRegexCompiler::iParseAtom(int& iFlags)
{
    iFlags = F_WORST;
    switch (*m_pszParse++) {
    case '^':
        return iEmitNode(OP_BOL);
    case '$':
        return iEmitNode(OP_EOL);
    case '.':
        iFlags |= F_HASWIDTH | F_SIMPLE;
        return iEmitNode(OP_ANY);
    case '[':
        iFlags |= F_HASWIDTH | F_SIMPLE;
        return iParseSet();
    case '(': {
        int iGroupFlags = 0;
        const int iResult = iParseExpression(true, iGroupFlags);
        iFlags |= iGroupFlags & (F_HASWIDTH | F_SPSTART);
        return iResult;
    }
    case '\0':
    case '|':
    case ')':
    case '?':
    case '+':
    case '*':
        return s_iFailed;
    case '\\': {
        if (*m_pszParse == '\0')
            return s_iFailed;
        iFlags |= F_HASWIDTH | F_SIMPLE;
        const int iResult = iEmitNode(OP_EXACTLY);
        vEmitByte(static_cast<unsigned char>(*m_pszParse++));
        vEmitByte('\0');
        return iResult;
    }
    default:
        --m_pszParse;
        return iParseLiteralRun(iFlags);
    }
}

// The set after "[": a leading "]" or "-" and a "-" before the closing "]"
// are literal; "a-z" is a range whose start is not above its end.
int CRegexCompiler::iParseSet()
{
    int iResult;
    if (*m_pszParse == '^') {
        iResult = iEmitNode(OP_ANYBUT);
        ++m_pszParse;
    } else {
        iResult = iEmitNode(OP_ANYOF);
    }
    if (*m_pszParse == ']' || *m_pszParse == '-')
        vEmitByte(static_cast<unsigned char>(*m_pszParse++));
    while (*m_pszParse != '\0' && *m_pszParse != ']') {
        if (*m_pszParse != '-') {
            vEmitByte(static_cast<unsigned char>(*m_pszParse++));
            continue;
        }
        ++m_pszParse;
        if (*m_pszParse == ']' || *m_pszParse == '\0') {
            vEmitByte('-');
            continue;
        }
        // The range starts after the character before the "-", which is in the set already.
        int iFrom = static_cast<unsigned char>(m_pszParse[-2]) + 1;
        const int iTo = ucPeek();
        if (iFrom > iTo + 1)
            return s_iFailed;
        for (; iFrom <= iTo; ++iFrom)
            vEmitByte(static_cast<unsigned char>(iFrom));
        ++m_pszParse;
    }
    vEmitByte('\0');
    if (*m_pszParse != ']')
        return s_iFailed;
    ++m_pszParse;
    return iResult;
}

// A run of ordinary characters; a repetition after it applies to its last
// character only, which then stands in a node of its own.
int CRegexCompiler::iParseLiteralRun(int& iFlags)
{
    size_t iLength = std::strcspn(m_pszParse, s_szRegexMeta);
    if (iLength == 0)
        return s_iFailed;
    if (iLength > 1 && fIsRepetition(m_pszParse[iLength]))
        --iLength;
    iFlags |= F_HASWIDTH;
    if (iLength == 1)
        iFlags |= F_SIMPLE;
    const int iResult = iEmitNode(OP_EXACTLY);
    while (iLength-- > 0)
        vEmitByte(static_cast<unsigned char>(*m_pszParse++));
    vEmitByte('\0');
    return iResult;
}

int CRegexCompiler::iEmitNode(unsigned char ucOpcode)
{
    const int iNode = m_iSize;
    m_iSize += s_iNodeSize;
    if (m_paucProgram) {
        m_paucProgram->push_back(ucOpcode);
        m_paucProgram->push_back(0);
        m_paucProgram->push_back(0);
    }
    return iNode;
}

void CRegexCompiler::vEmitByte(unsigned char uc)
{
    ++m_iSize;
    if (m_paucProgram)
        m_paucProgram->push_back(uc);
}

void CRegexCompiler::vInsertNode(unsigned char ucOpcode, int iOperandNode)
{
    m_iSize += s_iNodeSize;
    if (m_paucProgram) {
        const unsigned char aucNode[s_iNodeSize] = {ucOpcode, 0, 0};
        m_paucProgram->insert(m_paucProgram->begin() + iOperandNode, aucNode, aucNode + s_iNodeSize);
    }
}

// Points the last node of the chain at the target.
void CRegexCompiler::vSetTail(int iChain, int iTarget)
{
    if (!m_paucProgram)
        return;
    int iLast = iChain;
    for (int i = iNext(iLast); i != s_iNone; i = iNext(i))
        iLast = i;
    std::vector<unsigned char>& aucProgram = *m_paucProgram;
    const int iOffset = aucProgram[iLast] == OP_BACK ? iLast - iTarget : iTarget - iLast;
    aucProgram[iLast + 1] = static_cast<unsigned char>((iOffset >> 8) & 0xFF);
    aucProgram[iLast + 2] = static_cast<unsigned char>(iOffset & 0xFF);
}

// The same for the chain inside a branch's operand.
void CRegexCompiler::vSetOperandTail(int iNode, int iTarget)
{
    if (!m_paucProgram || (*m_paucProgram)[iNode] != OP_BRANCH)
        return;
    vSetTail(iOperand(iNode), iTarget);
}

int CRegexCompiler::iNext(int iNode) const
{
    return m_paucProgram ? iNextNode(*m_paucProgram, iNode) : s_iNone;
}

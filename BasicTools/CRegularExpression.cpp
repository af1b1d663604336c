// Searching with a compiled node program. The matcher backtracks through a
// stack of choice points of its own (an alternative not yet tried, a
// repetition that can give back characters), never through the call stack,
// so a long text or a deep expression cannot exhaust it; a step budget per
// search ends the backtracking of patterns whose tries multiply.
#include "BasicTools/CRegularExpression.h"

#include "BasicTools/CRegexCompiler.h"
#include "BasicTools/RegexProgram.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace RegexProgram;

struct CRegularExpression::SChoice {
    enum EKind : unsigned char { K_Branch, K_Repeat };
    EKind eKind;
    int iNode;      // the branch to try next, or the node after the repetition
    int iPos;       // where the branch starts, or where the repetition started
    int iTrail;     // length of the group trail when the choice was made
    int iCount;     // repetition: characters taken now
    int iMin;       // repetition: fewest characters it may take
    int iNextChar;  // repetition: the character that must follow, -1 for any
};

CRegularExpression::CRegularExpression()
{
    std::fill(std::begin(m_aiSlots), std::end(m_aiSlots), -1);
}

CRegularExpression::~CRegularExpression() = default;

CRegularExpression* CRegularExpression::pclCompile(const char* pszPattern)
{
    CRegexCompiler::SResult clResult = CRegexCompiler::clCompile(pszPattern);
    m_aucProgram = std::move(clResult.aucProgram);
    m_iStartChar = clResult.iStartChar;
    m_fAnchored = clResult.fAnchored;
    m_strMust = std::move(clResult.strMust);
    m_strFound.clear();
    m_fFound = false;
    return fIsCompiled() ? this : nullptr;
}

int CRegularExpression::iExecute(const char* pszText, long lMaxSteps)
{
    m_strFound.clear();
    m_fFound = false;
    if (!pszText || !fIsCompiled())
        return -1;
    if (!m_strMust.empty() && !std::strstr(pszText, m_strMust.c_str()))
        return -1;
    const int iLength = static_cast<int>(std::strlen(pszText));
    m_lStepsLeft = lMaxSteps;
    int iFound = -1;
    if (m_fAnchored) {
        if (fMatchAt(pszText, iLength, 0))
            iFound = 0;
    } else if (m_iStartChar >= 0) {
        for (const char* pc = pszText; (pc = static_cast<const char*>(std::memchr(pc, m_iStartChar, pszText + iLength - pc)));
             ++pc) {
            if (fMatchAt(pszText, iLength, static_cast<int>(pc - pszText))) {
                iFound = static_cast<int>(pc - pszText);
                break;
            }
            if (m_lStepsLeft <= 0)
                break;
        }
    } else {
        // Also just after the last character: an expression can match the empty text there.
        for (int i = 0; i <= iLength; ++i) {
            if (fMatchAt(pszText, iLength, i)) {
                iFound = i;
                break;
            }
            if (m_lStepsLeft <= 0)
                break;
        }
    }
    if (iFound < 0)
        return -1;
    m_aiSlots[0] = iFound;
    m_aiSlots[s_iSubExpressions] = m_iMatchEnd;
    m_strFound.assign(pszText + iFound, static_cast<size_t>(m_iMatchEnd - iFound));
    m_fFound = true;
    return iFound;
}

int CRegularExpression::iNext(int iNode) const
{
    return iNextNode(m_aucProgram, iNode);
}

bool CRegularExpression::fInSet(int iOperand, unsigned char uc) const
{
    for (const unsigned char* puc = &m_aucProgram[iOperand]; *puc; ++puc) {
        if (*puc == uc)
            return true;
    }
    return false;
}

// How many characters from iPos the one-character operand matches in a row.
int CRegularExpression::iRepeat(int iOperand, const char* pszText, int iLength, int iPos) const
{
    const unsigned char* pucText = reinterpret_cast<const unsigned char*>(pszText);
    int i = iPos;
    switch (m_aucProgram[iOperand]) {
    case OP_ANY:
        return iLength - iPos;
    case OP_EXACTLY: {
        const unsigned char uc = m_aucProgram[RegexProgram::iOperand(iOperand)];
        while (i < iLength && pucText[i] == uc)
            ++i;
        break;
    }
    case OP_ANYOF:
        while (i < iLength && fInSet(RegexProgram::iOperand(iOperand), pucText[i]))
            ++i;
        break;
    case OP_ANYBUT:
        while (i < iLength && !fInSet(RegexProgram::iOperand(iOperand), pucText[i]))
            ++i;
        break;
    default:
        break;
    }
    return i - iPos;
}

bool CRegularExpression::fMatchAt(const char* pszText, int iLength, int iStart)
{
    const unsigned char* pucText = reinterpret_cast<const unsigned char*>(pszText);
    std::fill(std::begin(m_aiSlots), std::end(m_aiSlots), -1);
    m_aclChoices.clear();
    m_aiTrail.clear();

    // A group keeps where the successful path passed it last; the trail
    // holds the slots' former values so that backtracking restores them.
    auto vSetSlot = [this](int iSlot, int iValue) {
        m_aiTrail.push_back(iSlot);
        m_aiTrail.push_back(m_aiSlots[iSlot]);
        m_aiSlots[iSlot] = iValue;
    };
    // The longest count from iCount down to iMin after which the next
    // character can follow; -1 when there is none.
    auto iFittingCount = [&](int iBase, int iCount, int iMin, int iNextChar) {
        for (; iCount >= iMin; --iCount) {
            if (iNextChar < 0 || (iBase + iCount < iLength && pucText[iBase + iCount] == iNextChar))
                return iCount;
        }
        return -1;
    };

    int iScan = 0;
    int iPos = iStart;
    for (;;) {
        if (--m_lStepsLeft < 0)
            return false;
        bool fFailed = false;
        int iNextScan = iNext(iScan);
        const unsigned char ucOpcode = m_aucProgram[iScan];
        switch (ucOpcode) {
        case OP_END:
            m_iMatchEnd = iPos;
            return true;
        case OP_BOL:
            fFailed = iPos != 0;
            break;
        case OP_EOL:
            fFailed = iPos != iLength;
            break;
        case OP_ANY:
            fFailed = iPos >= iLength;
            ++iPos;
            break;
        case OP_EXACTLY: {
            // The text ends in a zero byte, which no operand character equals.
            const unsigned char* pucRun = &m_aucProgram[iOperand(iScan)];
            int i = 0;
            for (; pucRun[i]; ++i) {
                if (pucText[iPos + i] != pucRun[i])
                    break;
            }
            fFailed = pucRun[i] != 0;
            iPos += i;
            break;
        }
        case OP_ANYOF:
        case OP_ANYBUT:
            fFailed = iPos >= iLength || fInSet(iOperand(iScan), pucText[iPos]) != (ucOpcode == OP_ANYOF);
            ++iPos;
            break;
        case OP_NOTHING:
        case OP_BACK:
            break;
        case OP_BRANCH:
            if (m_aucProgram[iNextScan] == OP_BRANCH)
                m_aclChoices.push_back({SChoice::K_Branch, iNextScan, iPos, static_cast<int>(m_aiTrail.size()), 0, 0, 0});
            iNextScan = iOperand(iScan);
            break;
        case OP_STAR:
        case OP_PLUS: {
            const int iMin = ucOpcode == OP_STAR ? 0 : 1;
            const int iNextChar = m_aucProgram[iNextScan] == OP_EXACTLY ? m_aucProgram[iOperand(iNextScan)] : -1;
            const int iCount = iFittingCount(iPos, iRepeat(iOperand(iScan), pszText, iLength, iPos), iMin, iNextChar);
            if (iCount < 0) {
                fFailed = true;
                break;
            }
            m_aclChoices.push_back(
                {SChoice::K_Repeat, iNextScan, iPos, static_cast<int>(m_aiTrail.size()), iCount, iMin, iNextChar});
            iPos += iCount;
            break;
        }
        default:
            if (ucOpcode > OP_OPEN && ucOpcode < OP_OPEN + s_iSubExpressions)
                vSetSlot(ucOpcode - OP_OPEN, iPos);
            else if (ucOpcode > OP_CLOSE && ucOpcode < OP_CLOSE + s_iSubExpressions)
                vSetSlot(s_iSubExpressions + ucOpcode - OP_CLOSE, iPos);
            else
                fFailed = true;
            break;
        }
        if (!fFailed) {
            iScan = iNextScan;
            continue;
        }
        // Back to the latest choice that still has something to try.
        for (;;) {
            if (m_aclChoices.empty())
                return false;
            SChoice& clChoice = m_aclChoices.back();
            while (static_cast<int>(m_aiTrail.size()) > clChoice.iTrail) {
                const int iOld = m_aiTrail.back();
                m_aiTrail.pop_back();
                m_aiSlots[m_aiTrail.back()] = iOld;
                m_aiTrail.pop_back();
            }
            if (clChoice.eKind == SChoice::K_Branch) {
                const int iBranch = clChoice.iNode;
                iPos = clChoice.iPos;
                const int iFollowing = iNext(iBranch);
                if (m_aucProgram[iFollowing] == OP_BRANCH)
                    clChoice.iNode = iFollowing;
                else
                    m_aclChoices.pop_back();
                iScan = iOperand(iBranch);
                break;
            }
            const int iCount = iFittingCount(clChoice.iPos, clChoice.iCount - 1, clChoice.iMin, clChoice.iNextChar);
            if (iCount < 0) {
                m_aclChoices.pop_back();
                continue;
            }
            clChoice.iCount = iCount;
            iPos = clChoice.iPos + iCount;
            iScan = clChoice.iNode;
            break;
        }
    }
}

std::unique_ptr<char[]> CRegularExpression::pszGetReplaceString(const char* pszTemplate) const
{
    if (!pszTemplate || !m_fFound)
        return nullptr;
    const char* pszFound = m_strFound.c_str();
    const int iBase = m_aiSlots[0];
    // First pass measures, the second writes.
    auto iBuild = [&](char* pszOut) {
        int iOut = 0;
        for (const char* pc = pszTemplate; *pc;) {
            const char c = *pc++;
            int iSlot = -1;
            if (c == '&')
                iSlot = 0;
            else if (c == '\\' && *pc >= '0' && *pc <= '9')
                iSlot = *pc++ - '0';
            if (iSlot < 0) {
                char cOut = c;
                if (c == '\\' && (*pc == '\\' || *pc == '&'))
                    cOut = *pc++;
                if (pszOut)
                    pszOut[iOut] = cOut;
                ++iOut;
                continue;
            }
            const int iFrom = m_aiSlots[iSlot];
            const int iTo = m_aiSlots[s_iSubExpressions + iSlot];
            if (iFrom < 0 || iTo < 0 || iFrom >= iTo)
                continue;
            if (pszOut)
                std::memcpy(pszOut + iOut, pszFound + (iFrom - iBase), static_cast<size_t>(iTo - iFrom));
            iOut += iTo - iFrom;
        }
        return iOut;
    };
    const int iSize = iBuild(nullptr);
    std::unique_ptr<char[]> pszResult(new char[static_cast<size_t>(iSize) + 1]);
    iBuild(pszResult.get());
    pszResult[iSize] = '\0';
    return pszResult;
}

void CRegularExpression::vWildcardToRegex(QByteArray& baPattern)
{
    if (baPattern.isEmpty())
        return;
    const bool fFloating = baPattern[0] == '*' || baPattern[0] == '?';
    QByteArray baRegex;
    baRegex.reserve(baPattern.size() * 2 + 2);
    if (!fFloating)
        baRegex += '^';
    for (const char c : std::as_const(baPattern)) {
        if (c == '?') {
            baRegex += '.';
        } else if (c == '*') {
            baRegex += ".*";
        } else {
            // Only the point is made literal: every other character keeps its
            // meaning in the expression ("[", "(", "+", "$" and the rest).
            if (c == '.')
                baRegex += '\\';
            baRegex += c;
        }
    }
    if (!fFloating)
        baRegex += '$';
    baPattern = baRegex;
}

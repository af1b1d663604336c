// The ".init(<n>)" scan of served files.
#include "Portwarden/WebServer/CDataViewScanner.h"

#include <cstring>

namespace {

// Searches the outgoing blocks for ".init(...)" calls and collects the first number in each.
// aiFeed joins the tail held back from the last block to the new one, so the blocks of one file
// must be fed in order to one scanner. Whatever may still become a call goes back into m_clCarry,
// which stays within s_iLookAhead bytes.
constexpr qsizetype s_iLookAhead = 512;
constexpr qsizetype s_iParenGap = 20;

// The word begins with ".", which has no case: the search runs over the dots only.
qsizetype iFindDotWordNoCase(const QByteArray& clText, const char* pszWord, qsizetype iFrom)
{
    const qsizetype iLength = qsizetype(qstrlen(pszWord));
    const char* pBegin = clText.constData();
    // The last place where the whole word still fits; in a text shorter than the word it lies
    // before pBegin and the loop never runs.
    const char* pLastStart = pBegin + clText.size() - iLength;
    for (const char* p = pBegin + iFrom; p <= pLastStart; ++p) {
        p = static_cast<const char*>(std::memchr(p, pszWord[0], size_t(pLastStart - p + 1)));
        if (!p)
            return -1;
        if (qstrnicmp(p + 1, pszWord + 1, iLength - 1) == 0)
            return p - pBegin;
    }
    return -1;
}

} // namespace

QList<int> CDataViewScanner::aiFeed(const QByteArray& clBlock)
{
    QList<int> aiFound;
    QByteArray clText = m_clCarry.isEmpty() ? clBlock : m_clCarry + clBlock;
    m_clCarry.clear();
    qsizetype iPos = 0;
    for (;;) {
        const qsizetype iInit = iFindDotWordNoCase(clText, ".init", iPos);
        if (iInit < 0) {
            // A word cut at the end of the block is kept for the next one.
            m_clCarry = clText.right(qMin<qsizetype>(4, clText.size() - iPos));
            break;
        }
        const qsizetype iClose = clText.indexOf(')', iInit + 5);
        if (iClose < 0 || iClose - iInit > s_iLookAhead) {
            // "x.init(1" has no ")" yet, so ".init(1" is carried; with "2);" next the text is
            // ".init(12);" and gives 12. Beyond 512 bytes the word is given up.
            if (iClose < 0 && clText.size() - iInit <= s_iLookAhead) {
                m_clCarry = clText.mid(iInit);
                break;
            }
            iPos = iInit + 5;
            continue;
        }
        // A "(" found 20 or more characters after the dot but before the ")" rules the call out.
        const qsizetype iOpen = clText.indexOf('(', iInit + s_iParenGap);
        if (iOpen < 0 || iClose < iOpen) {
            qsizetype iDigit = iInit + 5;
            while (iDigit < iClose && !(clText[iDigit] >= '0' && clText[iDigit] <= '9'))
                ++iDigit;
            qsizetype iEnd = iDigit;
            while (iEnd < iClose && clText[iEnd] >= '0' && clText[iEnd] <= '9')
                ++iEnd;
            // Without digits, or with a number too large for int, toInt fails and nothing is
            // reported.
            bool fOk = false;
            const int iNumber = clText.mid(iDigit, iEnd - iDigit).toInt(&fOk);
            if (fOk)
                aiFound.append(iNumber);
        }
        iPos = iClose + 1;
    }
    return aiFound;
}

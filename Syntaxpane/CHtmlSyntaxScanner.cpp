/*
 * Splits one line of HTML into runs, each a start position and a colour index, and returns the
 * state the next line has to start with. uiParseLine walks the characters through a CLineScan and
 * handles parameter markers, KTS blocks, comments and double-quoted strings itself; what is left
 * goes to vScriptChar or vHtmlChar. The state is a set of bits in the cookie, so lines must be
 * scanned in order, each with the cookie returned for the line before. Words and numbers are
 * coloured only once their end is seen, which is why a run can start before the current character.
 */
#include "Syntaxpane/CHtmlSyntaxScanner.h"

#include "Syntaxpane/CSyntaxKeywords.h"

namespace {

// Plain ASCII ranges, so an accented letter or umlaut ends a word just as a blank does.
bool fScannerIsLetter(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool fScannerIsDigit(char16_t c) { return c >= '0' && c <= '9'; }
bool fScannerIsWordChar(char16_t c) { return fScannerIsLetter(c) || fScannerIsDigit(c); }

// The colour indexes the scanner hands out (the colour table has their names).
enum : int {
    ScanText = 2, ScanElement = 5, ScanDelimiter = 6, ScanUnknownElement = 7, ScanAttribute = 8,
    ScanUnknownAttribute = 9, ScanComment = 10, ScanValue = 11, ScanParameter = 12, ScanKtsDelimiter = 14,
    ScanScriptComment = 16, ScanNumber = 17, ScanString = 18, ScanKeyword = 19,
};

// The state of one line's scan.
class CLineScan {
    // With a null table no name counts as listed, so tags and attributes get the unknown colours
    // and a SCRIPT tag is not recognised either.
    const CSyntaxKeywords* m_pclKeywords;
    QStringView m_clLine;
    CHtmlSyntaxScanner::SRunBuffer* m_pclRuns;

public:
    CLineScan(const CSyntaxKeywords* pclKeywords, quint32 uiCookie, QStringView clLine,
              CHtmlSyntaxScanner::SRunBuffer* pclRuns)
        : m_pclKeywords(pclKeywords), m_clLine(clLine), m_pclRuns(pclRuns), m_uiCookie(uiCookie)
    {
    }

    quint32 m_uiCookie;
    // Set when the base colour of the current state has to start again at the next position. It
    // starts out true, so that a line beginning inside a comment or value gets its colour from
    // column 0.
    bool m_fPending = true;
    // Moves the pending run back by one, for cases where the character just handled already lies
    // behind the coloured word.
    bool m_fOneBack = false;
    // The word and number starts are -1 while none is open.
    qsizetype m_iWordStart = -1;
    qsizetype m_iNumberStart = -1;

    void vAdd(qsizetype iPos, int iColor)
    {
        // Without a buffer, or with a full one, runs are dropped while the state goes on, so the
        // returned cookie is the same either way.
        if (!m_pclRuns || m_pclRuns->iCount >= m_pclRuns->iCapacity)
            return;
        TEXTBLOCK* pRuns = m_pclRuns->pRuns;
        const int n = m_pclRuns->iCount;
        // Positions never decrease: a run before the last one is dropped. Equal positions are
        // kept, since a run for "<**" or "<!--" is stored after the delimiter run that its "<"
        // already made.
        if (n == 0 || iPos >= pRuns[n - 1].m_nCharPos) {
            pRuns[n] = {int(iPos), iColor};
            ++m_pclRuns->iCount;
        }
    }
    // Inside a SCRIPT element only KTS blocks, parameters and the end tag get colours.
    void vAddGuarded(qsizetype iPos, int iColor)
    {
        if (!(m_uiCookie & COOKIE_SCRIPT_ELEMENT) || (m_uiCookie & COOKIE_SCRIPT))
            vAdd(iPos, iColor);
    }

    bool fIsKeyword(qsizetype iStart, qsizetype iEnd, CSyntaxKeywords::List eList) const
    {
        return m_pclKeywords && m_pclKeywords->fFindKeyword(m_clLine.mid(iStart, iEnd - iStart), eList);
    }
    // Compared without case and without a copy of the word.
    bool fIsWord(qsizetype iStart, qsizetype iEnd, QStringView clUpperWord) const
    {
        return m_clLine.mid(iStart, iEnd - iStart).compare(clUpperWord, Qt::CaseInsensitive) == 0;
    }
    // True if the text ends exactly at iPos. For "<!--" at iPos 3 it compares characters 0 to 3;
    // too close to the line start it is false, so a mark split over two lines is not found.
    bool fEndsWith(qsizetype iPos, const char* pszText, qsizetype iLength) const
    {
        if (iPos + 1 < iLength)
            return false;
        for (qsizetype i = 0; i < iLength; ++i)
            if (m_clLine[iPos + 1 - iLength + i] != QLatin1Char(pszText[i]))
                return false;
        return true;
    }

    // An element or attribute name from the word start to iPos inside a tag.
    void vName(qsizetype iPos)
    {
        if (!(m_uiCookie & COOKIE_AFTER_NAME)) {
            const bool fListed = fIsKeyword(m_iWordStart, iPos, CSyntaxKeywords::Elements);
            if (fListed && fIsWord(m_iWordStart, iPos, u"SCRIPT")) {
                // iPos is the character after the name. In "</SCRIPT>" that is 8, with the slash
                // at 1 and "<" at 0. The guard suppressed the "<" run while the element was still
                // open, so it is added here.
                if (iPos >= 8 && m_clLine[iPos - 7] == u'/') {
                    m_uiCookie &= ~COOKIE_SCRIPT_ELEMENT;
                    vAdd(iPos - 8, ScanDelimiter);
                } else {
                    // Only marks the tag. The element bit has to wait for the ">", or the guard
                    // would suppress the colours of the tag's own attributes.
                    m_uiCookie |= COOKIE_SCRIPT_TAG;
                }
            }
            vAddGuarded(m_iWordStart, fListed ? ScanElement : ScanUnknownElement);
        } else {
            vAddGuarded(m_iWordStart,
                        fIsKeyword(m_iWordStart, iPos, CSyntaxKeywords::Attributes) ? ScanAttribute
                                                                                     : ScanUnknownAttribute);
        }
        // The name ended at iPos but the pending run is made at iPos + 1, so one back puts it
        // right behind the name.
        m_fPending = m_fOneBack = true;
        m_uiCookie |= COOKIE_AFTER_NAME;
        m_iWordStart = -1;
    }

    // The closing ">" of a SCRIPT start tag: the content is a SCRIPT element
    // unless the tag names JavaScript as its language.
    void vEndScriptTag(qsizetype iPos)
    {
        const qsizetype iOpen = m_clLine.left(iPos).lastIndexOf(u'<');
        QString clStrTag = m_clLine.mid(iOpen < 0 ? 0 : iOpen, iPos - (iOpen < 0 ? 0 : iOpen)).toString().toLower();
        clStrTag.remove(u' ').remove(u'\t');
        if (!clStrTag.contains(QLatin1String("l\"javascript"))) {
            vAdd(iPos + 1, ScanText);
            m_uiCookie |= COOKIE_SCRIPT_ELEMENT;
        }
    }

    void vPendingRun(qsizetype iPos)
    {
        const qsizetype iRunPos = m_fOneBack ? iPos - 1 : iPos;
        // A KTS block inside an HTML comment has its own colours, so the comment colour applies
        // only outside the block.
        if (!(m_uiCookie & COOKIE_HTML_COMMENT) || (m_uiCookie & COOKIE_SCRIPT)) {
            if (!(m_uiCookie & (COOKIE_SQ_VALUE | COOKIE_STRING)))
                vAdd(iRunPos, ScanText);
            else
                vAddGuarded(iRunPos, (m_uiCookie & COOKIE_SCRIPT) ? ScanString : ScanValue);
        } else {
            vAddGuarded(iRunPos, ScanComment);
        }
        m_fPending = m_fOneBack = false;
    }

    void vScriptChar(qsizetype iPos, char16_t c)
    {
        if (c == '"') {
            vAddGuarded(iPos, ScanString);
            m_uiCookie |= COOKIE_STRING;
        } else if (c == '\'') {
            vAddGuarded(iPos, ScanScriptComment);
            m_uiCookie |= COOKIE_SCRIPT_COMMENT;
        } else if (fScannerIsDigit(c)) {
            if (m_iNumberStart < 0)
                m_iNumberStart = iPos;
        } else if (fScannerIsLetter(c) || c == '_') {
            if (m_iWordStart < 0)
                m_iWordStart = iPos;
        } else {
            // A word holding a digit, such as "x1", has both starts set and is coloured neither as
            // keyword nor as number.
            if (m_iWordStart >= 0 && m_iNumberStart < 0 && fIsKeyword(m_iWordStart, iPos, CSyntaxKeywords::VBScript)) {
                vAddGuarded(m_iWordStart, ScanKeyword);
                m_fPending = m_fOneBack = true;
                if (fIsWord(m_iWordStart, iPos, u"REM")) {
                    // For "REM x" the keyword run starts at 0 and the comment run at 3. The
                    // pending run is cancelled, or it would put the text colour over the comment.
                    vAddGuarded(iPos, ScanScriptComment);
                    m_uiCookie |= COOKIE_SCRIPT_COMMENT;
                    m_fPending = m_fOneBack = false;
                }
            }
            if (m_iNumberStart >= 0 && m_iWordStart < 0) {
                vAddGuarded(m_iNumberStart, ScanNumber);
                m_fPending = m_fOneBack = true;
            }
            m_iWordStart = m_iNumberStart = -1;
        }
    }

    void vHtmlChar(qsizetype iPos, char16_t c, qsizetype iLength)
    {
        if (m_uiCookie & COOKIE_SQ_VALUE) {
            if (c == '\'') {
                m_fPending = true;
                m_uiCookie &= ~COOKIE_SQ_VALUE;
            }
            return;
        }
        // An apostrophe opens a value only after a name in a tag, so one in running text such as
        // "don't" has no effect.
        if (c == '\'' && (m_uiCookie & COOKIE_AFTER_NAME)) {
            vAddGuarded(iPos, ScanValue);
            m_uiCookie |= COOKIE_SQ_VALUE;
            return;
        }
        if (c == '"') {
            vAddGuarded(iPos, (m_uiCookie & COOKIE_AFTER_NAME) ? ScanValue : ScanUnknownAttribute);
            m_uiCookie |= COOKIE_STRING;
            return;
        }
        if (fEndsWith(iPos, "<!--", 4)) {
            vAddGuarded(iPos - 3, ScanComment);
            m_uiCookie &= ~COOKIE_IN_TAG;
            m_uiCookie |= COOKIE_HTML_COMMENT;
            return;
        }
        if (fScannerIsWordChar(c) || c == '-') {
            if (m_iWordStart < 0)
                m_iWordStart = iPos;
            return;
        }
        // The name must be finished first because it sets the after-name bit. Without that, the
        // ">" of "<b>" would reach the last branch below and get no delimiter colour.
        if (m_iWordStart >= 0 && (m_uiCookie & COOKIE_IN_TAG))
            vName(iPos);
        if (c == '/' || !(m_uiCookie & COOKIE_IN_TAG) || (m_uiCookie & COOKIE_AFTER_NAME)) {
            // A "<" as the last character of a line opens no tag.
            if (c == '<' && iPos + 1 < iLength) {
                vAddGuarded(iPos, ScanDelimiter);
                m_fOneBack = true;
                m_iWordStart = -1;
                m_uiCookie &= ~COOKIE_AFTER_NAME;
                m_uiCookie |= COOKIE_IN_TAG;
            } else if (c == '>' && (m_uiCookie & COOKIE_IN_TAG)) {
                vAddGuarded(iPos, ScanDelimiter);
                m_fPending = true;
                m_fOneBack = false;
                m_iWordStart = -1;
                m_uiCookie &= ~(COOKIE_IN_TAG | COOKIE_AFTER_NAME);
                if (m_uiCookie & COOKIE_SCRIPT_TAG)
                    vEndScriptTag(iPos);
                m_uiCookie &= ~COOKIE_SCRIPT_TAG;
            }
        } else {
            // A "<" before anything that can be an element name opened no tag.
            m_uiCookie &= ~COOKIE_IN_TAG;
        }
    }

    void vEndOfLine(qsizetype iLength)
    {
        // A word or number reaching the end of the line has no following character to finish it,
        // so that is done here.
        if (m_iNumberStart >= 0 && m_iWordStart < 0)
            vAddGuarded(m_iNumberStart, ScanNumber);
        if (m_iWordStart >= 0 && m_iNumberStart < 0) {
            // Copied because vName resets the member, and the keyword test below still needs the
            // start.
            const qsizetype iWordStart = m_iWordStart;
            if (m_uiCookie & COOKIE_IN_TAG)
                vName(iLength);
            if ((m_uiCookie & COOKIE_SCRIPT) && fIsKeyword(iWordStart, iLength, CSyntaxKeywords::VBScript))
                vAddGuarded(iWordStart, ScanKeyword);
        }
        if (m_uiCookie & COOKIE_IN_TAG) {
            m_uiCookie &= ~COOKIE_IN_TAG;
            m_uiCookie |= COOKIE_AFTER_NAME;
        }
    }

};

} // namespace

// A null pclRuns gives the state alone, without colours.
quint32 CHtmlSyntaxScanner::uiParseLine(quint32 uiCookie, QStringView clLine, SRunBuffer* pclRuns) const
{
    // Set again for each line, so a "**>" ends the script state for the rest of its line at most.
    if (m_fAlwaysScript)
        uiCookie |= COOKIE_SCRIPT;
    const qsizetype iLength = clLine.size();
    // An empty line makes no runs and hands the state on.
    if (iLength == 0)
        return uiCookie & COOKIE_CARRIED_MASK;
    CLineScan cl(m_pclKeywords, uiCookie, clLine, pclRuns);
    // A marker of any length other than two switches parameters off.
    const bool fMarker = m_clStrMarker.size() == 2;
    const char16_t cMarker0 = fMarker ? m_clStrMarker[0].unicode() : 0;
    const char16_t cMarker1 = fMarker ? m_clStrMarker[1].unicode() : 0;
    const char16_t* pc = clLine.utf16();
    // Runs one step past the last character, so that a pending run can still start at the line's
    // length.
    for (qsizetype iPos = 0;; ++iPos) {
        if (cl.m_fPending)
            cl.vPendingRun(iPos);
        if (iPos == iLength)
            break;
        const char16_t c = pc[iPos];
        if (fMarker) {
            // Tested before everything else, so parameters are found in strings, comments and
            // scripts too. With the marker "##", "##a##" opens at iPos 1 with a run at 0 and
            // closes at iPos 4 with a text run at 5.
            const bool fAtMarker = iPos >= 1 && pc[iPos - 1] == cMarker0 && c == cMarker1;
            if (!(cl.m_uiCookie & COOKIE_PARAMETER)) {
                if (fAtMarker) {
                    cl.vAdd(iPos - 1, ScanParameter);
                    cl.m_uiCookie |= COOKIE_PARAMETER;
                    continue;
                }
            } else {
                if (fAtMarker) {
                    // The pending run then restores the interrupted colour at the same position.
                    // Inside a SCRIPT element the guard can suppress that one, and this unguarded
                    // run still ends the parameter colour.
                    cl.vAdd(iPos + 1, ScanText);
                    cl.m_fPending = true;
                    cl.m_uiCookie &= ~COOKIE_PARAMETER;
                }
                continue;
            }
        }
        if (m_fKts && !(cl.m_uiCookie & COOKIE_SCRIPT) && cl.fEndsWith(iPos, "<**", 3)) {
            cl.vAdd(iPos - 2, ScanKtsDelimiter);
            cl.vAdd(iPos + 1, ScanText);
            cl.m_uiCookie |= COOKIE_SCRIPT;
            // The open quote is set aside so that the block's own quotes are read afresh; the
            // closing "**>" puts it back.
            if (cl.m_uiCookie & COOKIE_SQ_VALUE)
                cl.m_uiCookie = (cl.m_uiCookie & ~COOKIE_SQ_VALUE) | COOKIE_SAVED_SQ;
            if (cl.m_uiCookie & COOKIE_STRING)
                cl.m_uiCookie = (cl.m_uiCookie & ~COOKIE_STRING) | COOKIE_SAVED_STRING;
            continue;
        }
        if (m_fKts && (cl.m_uiCookie & COOKIE_SCRIPT) && cl.fEndsWith(iPos, "**>", 3)) {
            cl.vAdd(iPos - 2, ScanKtsDelimiter);
            cl.m_fPending = true;
            // This run at iPos + 1 also makes vAdd drop a tag delimiter run for the same ">",
            // which therefore keeps the KTS colour.
            cl.vAdd(iPos + 1, ScanText);
            cl.m_uiCookie &= ~(COOKIE_SCRIPT | COOKIE_SCRIPT_COMMENT);
            if (cl.m_uiCookie & COOKIE_SAVED_SQ)
                cl.m_uiCookie = (cl.m_uiCookie & ~COOKIE_SAVED_SQ) | COOKIE_SQ_VALUE;
            if (cl.m_uiCookie & COOKIE_SAVED_STRING)
                cl.m_uiCookie = (cl.m_uiCookie & ~COOKIE_SAVED_STRING) | COOKIE_STRING;
            // The same ">" goes on: inside a tag it also closes the tag.
        }
        if (cl.m_uiCookie & (COOKIE_HTML_COMMENT | COOKIE_SCRIPT_COMMENT)) {
            // Inside a KTS block an open HTML comment is ignored, and only a script comment skips
            // characters.
            if (!(cl.m_uiCookie & COOKIE_SCRIPT)) {
                if (cl.fEndsWith(iPos, "-->", 3)) {
                    cl.m_fPending = true;
                    cl.m_uiCookie &= ~COOKIE_HTML_COMMENT;
                }
                continue;
            }
            if (cl.m_uiCookie & COOKIE_SCRIPT_COMMENT)
                continue;
        }
        if (cl.m_uiCookie & COOKIE_STRING) {
            if (c == '"') {
                cl.m_fPending = true;
                cl.m_uiCookie &= ~COOKIE_STRING;
            }
            continue;
        }
        if (cl.m_uiCookie & COOKIE_SCRIPT)
            cl.vScriptChar(iPos, c);
        else
            cl.vHtmlChar(iPos, c, iLength);
    }
    cl.vEndOfLine(iLength);
    return cl.m_uiCookie & COOKIE_CARRIED_MASK;
}

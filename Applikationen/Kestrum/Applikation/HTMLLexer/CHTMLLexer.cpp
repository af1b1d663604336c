#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"

#include "Applikationen/Kestrum/Applikation/Exception/CHTMLLexerException.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// Character classes of the scans.
enum : unsigned char {
    CC_TagName = 1,         // letters, digits, ":"
    CC_AttrNameStart = 2,   // letters, "-", "_": what an attribute name begins with
    CC_Space = 4,           // blank, CR, LF, TAB
    CC_Value = 8,           // unquoted attribute value: above 32, except ">"
    CC_Letter = 16,
    CC_AttrName = 32,       // the rest of an attribute name: also digits and ":" (data-x1, xml:lang)
};

constexpr std::array<unsigned char, 256> s_aucClasses = [] {
    std::array<unsigned char, 256> a{};
    for (int c = 0; c < 256; ++c) {
        const bool fLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool fDigit = c >= '0' && c <= '9';
        unsigned char uc = 0;
        if (fLetter)
            uc |= CC_Letter | CC_TagName | CC_AttrNameStart | CC_AttrName;
        if (fDigit || c == ':')
            uc |= CC_TagName | CC_AttrName;
        if (c == '-' || c == '_')
            uc |= CC_AttrNameStart | CC_AttrName;
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t')
            uc |= CC_Space;
        if (c > 32 && c != '>')
            uc |= CC_Value;
        a[size_t(c)] = uc;
    }
    return a;
}();

bool fHasClass(char c, unsigned char ucClass)
{
    return (s_aucClasses[static_cast<unsigned char>(c)] & ucClass) != 0;
}

struct STagRow {
    const char* pszName;
    int iCode;
};

constexpr int s_iTagRows = 63;

// The tag table sorted by name in plain byte order, and for each character
// code below 126 the first row whose name does not begin below it.
struct STagTable {
    std::array<STagRow, s_iTagRows> aclRows;
    std::array<int, 126> aiFirstRow;
};

const STagTable& clTagTable()
{
    static const STagTable s_cl = [] {
        STagTable cl{{{
            {"A", 3}, {"ADDRESS", 4}, {"APPLET", 5}, {"B", 6}, {"BASE", 7}, {"BGSOUND", 8}, {"BIG", 9},
            {"BLOCKQUOTE", 10}, {"BODY", 11}, {"BR", 12}, {"CENTER", 13}, {"CITE", 14}, {"CODE", 15},
            {"DD", 16}, {"DIR", 17}, {"DIV", 18}, {"DL", 19}, {"DT", 20}, {"EM", 21}, {"EMBED", 22},
            {"FONT", 24}, {"FORM", 23}, {"FRAME", 25}, {"FRAMESET", 26}, {"H1", 27}, {"H2", 28},
            {"H3", 29}, {"H4", 30}, {"H5", 31}, {"H6", 32}, {"HEAD", 33}, {"HR", 34}, {"HTML", 35},
            {"I", 36}, {"IFRAME", 37}, {"IMG", 38}, {"INPUT", 39}, {"ISINDEX", 40}, {"KBD", 41},
            {"LI", 42}, {"LINK", 43}, {"MENU", 44}, {"META", 45}, {"OBJECT", 46}, {"OL", 47},
            {"OPTION", 48}, {"P", 49}, {"PRE", 50}, {"SAMP", 51}, {"SCRIPT", 52}, {"SELECT", 53},
            {"SPAN", 54}, {"STRONG", 55}, {"STYLE", 56}, {"TABLE", 57}, {"TD", 58}, {"TEXTAREA", 59},
            {"TITLE", 60}, {"TR", 61}, {"TT", 62}, {"UL", 63}, {"UNIQUECODE", 64}, {"VAR", 65},
        }}, {}};
        std::sort(cl.aclRows.begin(), cl.aclRows.end(),
                  [](const STagRow& a, const STagRow& b) { return std::strcmp(a.pszName, b.pszName) < 0; });
        int iRow = 0;
        for (int c = 0; c < 126; ++c) {
            while (iRow < s_iTagRows && static_cast<unsigned char>(cl.aclRows[size_t(iRow)].pszName[0]) < c)
                ++iRow;
            cl.aiFirstRow[size_t(c)] = iRow;
        }
        return cl;
    }();
    return s_cl;
}

// The name against a table name without case over the name's own length:
// negative when the name sorts first, 0 when it begins the table name.
int iCompareTagName(QByteArrayView bvName, const char* pszRow)
{
    for (qsizetype i = 0; i < bvName.size(); ++i) {
        const int iName = static_cast<unsigned char>(cAsciiUpper(bvName[i]));
        const int iRow = static_cast<unsigned char>(pszRow[i]);
        if (iName != iRow)
            return iName - iRow;
    }
    return 0;
}

} // namespace

CHTMLLexer::CHTMLLexer(const char* pszText, qsizetype iLength, bool fHtmlConform, EN_HTMLEncoding eEncoding)
    : m_pszText(pszText),
      m_pszEnd(pszText + iLength),
      m_pszCurrent(pszText),
      m_fHtmlConform(fHtmlConform),
      m_eEncoding(eEncoding)
{
}

const CHTMLAttribute* CHTMLLexer::pclFindAttribute(const QString& clStrWanted) const
{
    return m_clToken.pclFindAttribute(clStrWanted.toLatin1());
}

int CHTMLLexer::iLookUpTag(QByteArrayView bvName)
{
    int iEndTag = 0;
    if (!bvName.isEmpty() && bvName.front() == '/') {
        bvName = bvName.sliced(1);
        iEndTag = HTK_EndTag;
    }
    const STagTable& clTable = clTagTable();
    const unsigned char ucFirst = bvName.isEmpty() ? 0 : static_cast<unsigned char>(cAsciiUpper(bvName.front()));
    if (ucFirst < clTable.aiFirstRow.size()) {
        for (int iRow = clTable.aiFirstRow[ucFirst]; iRow < s_iTagRows; ++iRow) {
            const int iCompare = iCompareTagName(bvName, clTable.aclRows[size_t(iRow)].pszName);
            if (iCompare == 0)
                return clTable.aclRows[size_t(iRow)].iCode + iEndTag;
            if (iCompare < 0)
                break;
        }
    }
    return HTK_UnknownTag + iEndTag;
}

qsizetype CHTMLLexer::iGetFaultPos() const
{
    return m_pszCurrent - m_pszText;
}

int CHTMLLexer::iGetLine() const
{
    return 1 + int(std::count(m_pszText, m_pszCurrent, '\n'));
}

int CHTMLLexer::iGetColumn() const
{
    const char* pcLineStart = m_pszCurrent;
    while (pcLineStart > m_pszText && pcLineStart[-1] != '\r' && pcLineStart[-1] != '\n')
        --pcLineStart;
    return 1 + int(m_pszCurrent - pcLineStart);
}

QString CHTMLLexer::cStrGetPositionText() const
{
    const qsizetype iFault = iGetFaultPos();
    const qsizetype iFrom = std::max<qsizetype>(0, iFault - 15);
    const qsizetype iTo = std::min<qsizetype>(m_pszEnd - m_pszText, iFault + 15);
    QString clStr = QStringLiteral("Zeile:%1, Spalte: %2, Code:\r\n...").arg(QString::number(iGetLine()), QString::number(iGetColumn()));
    for (qsizetype i = iFrom; i < iTo; ++i) {
        const unsigned char uc = static_cast<unsigned char>(m_pszText[i]);
        clStr += (uc < 32 || uc >= 127) ? QLatin1Char(' ') : QLatin1Char(char(uc));
    }
    clStr += QStringLiteral("...\r\n");
    clStr += QString(iFault + 3 - iFrom, QLatin1Char(' '));
    clStr += QLatin1Char('^');
    return clStr;
}

void CHTMLLexer::vFail(const char* pszReason, int iSourceLine)
{
    throw CHTMLLexerException(*this, QString::fromUtf8(pszReason), CExceptionPosition(QStringLiteral(__FILE__), iSourceLine));
}

void CHTMLLexer::vSkip(unsigned char ucClass)
{
    while (m_pszCurrent < m_pszEnd && fHasClass(*m_pszCurrent, ucClass))
        ++m_pszCurrent;
}

bool CHTMLLexer::fSkipPast(QByteArrayView bvTerminator)
{
    const std::string_view sv(m_pszCurrent, size_t(m_pszEnd - m_pszCurrent));
    const size_t uiFound = sv.find(std::string_view(bvTerminator.data(), size_t(bvTerminator.size())));
    if (uiFound == std::string_view::npos) {
        m_pszCurrent = m_pszEnd;
        return false;
    }
    m_pszCurrent += uiFound + size_t(bvTerminator.size());
    return true;
}

bool CHTMLLexer::fAtInputTag() const
{
    return m_pszEnd - m_pszCurrent >= 7
        && QByteArrayView(m_pszCurrent, 7).compare(QByteArrayView("<INPUT "), Qt::CaseInsensitive) == 0;
}

bool CHTMLLexer::fNextToken()
{
    if (m_pszCurrent == m_pszEnd)
        return false;
    m_clToken.aclAttributes.clear();
    m_clToken.iNameLength = 0;
    m_clToken.fSelfClosing = false;
    const char* const pcStart = m_pszCurrent;
    int iKind = HTK_Text;
    if (*m_pszCurrent == '<' && (m_fHtmlConform || fAtInputTag()))
        iKind = iReadMarkup();
    if (iKind == HTK_Text)
        vReadText();
    m_clToken.iKind = static_cast<std::int16_t>(iKind);
    m_clToken.pszText = pcStart;
    m_clToken.iTextLength = m_pszCurrent - pcStart;
    m_fScriptBodyFollows = iKind == HTK_Script && !m_clToken.fSelfClosing;
    return true;
}

// After a "<" that opens a tag. Returns HTK_Text for "<!-" (not a comment),
// which is then read as text from its "<" on.
int CHTMLLexer::iReadMarkup()
{
    ++m_pszCurrent;
    const char c = m_pszCurrent < m_pszEnd ? *m_pszCurrent : '\0';
    if (c == '%') {
        fSkipPast("%>");   // a block open at the end of the text runs to the end
        return HTK_ServerBlock;
    }
    if (c == '?') {
        fSkipPast("?>");
        return HTK_ProcessingBlock;
    }
    if (c == '/' || fHasClass(c, CC_Letter))
        return iReadTag();
    if (c != '!')
        vFail("Ungültiger Tag", __LINE__);
    ++m_pszCurrent;
    if (m_pszCurrent < m_pszEnd && *m_pszCurrent == '-') {
        if (m_pszEnd - m_pszCurrent < 2 || m_pszCurrent[1] != '-')
            return HTK_Text;
        if (!fSkipPast("-->"))
            vFail("Kommentar nicht abgeschlossen", __LINE__);
        return HTK_Comment;
    }
    // A declaration ends before the first ">" outside double quotes; the ">"
    // starts the text that follows.
    bool fInQuotes = false;
    for (; m_pszCurrent < m_pszEnd && (*m_pszCurrent != '>' || fInQuotes); ++m_pszCurrent)
        if (*m_pszCurrent == '"')
            fInQuotes = !fInQuotes;
    if (m_pszCurrent == m_pszEnd)
        vFail("DTD-Definition nicht abgeschlossen", __LINE__);
    return HTK_Declaration;
}

int CHTMLLexer::iReadTag()
{
    const char* const pcName = m_pszCurrent++;
    vSkip(CC_TagName);
    if (m_pszCurrent == m_pszEnd)
        vFail("TAG nicht abgeschlossen", __LINE__);
    const QByteArrayView bvName(pcName, m_pszCurrent - pcName);
    m_clToken.iNameLength = static_cast<std::int32_t>(bvName.size());
    const int iKind = iLookUpTag(bvName);
    vSkip(CC_Space);
    if (m_pszCurrent == m_pszEnd)
        vFail("TAG nicht abgeschlossen", __LINE__);
    const bool fStartTag = *pcName != '/';
    while (m_pszCurrent < m_pszEnd && *m_pszCurrent != '>') {
        // "/>" closes a start tag that holds no content (<br/>, <img ... />).
        if (fStartTag && *m_pszCurrent == '/' && m_pszEnd - m_pszCurrent >= 2 && m_pszCurrent[1] == '>') {
            m_clToken.fSelfClosing = true;
            ++m_pszCurrent;
            break;
        }
        CHTMLAttribute clAttribute;
        clAttribute.pszName = m_pszCurrent;
        if (fHasClass(*m_pszCurrent, CC_AttrNameStart))
            vSkip(CC_AttrName);
        clAttribute.iNameLength = static_cast<std::int32_t>(m_pszCurrent - clAttribute.pszName);
        if (clAttribute.iNameLength == 0)
            vFail("TAG-Attributname erwartet", __LINE__);
        vSkip(CC_Space);
        if (m_pszCurrent < m_pszEnd && *m_pszCurrent == '=') {
            ++m_pszCurrent;
            vSkip(CC_Space);
            const char* const pcValue = m_pszCurrent;
            vReadAttributeValue();
            if (m_pszCurrent == pcValue)
                vFail("TAG-Attributwert erwartet", __LINE__);
            clAttribute.pszValue = pcValue;
            clAttribute.iValueLength = static_cast<std::int32_t>(m_pszCurrent - pcValue);
        }
        vSkip(CC_Space);
        m_clToken.aclAttributes.push_back(clAttribute);
    }
    if (m_pszCurrent == m_pszEnd)
        vFail("TAG nicht abgeschlossen", __LINE__);
    ++m_pszCurrent;
    return iKind;
}

void CHTMLLexer::vReadAttributeValue()
{
    if (m_pszCurrent == m_pszEnd)
        return;
    const char cQuote = *m_pszCurrent;
    if (cQuote != '"' && cQuote != '\'') {
        vSkip(CC_Value);
        return;
    }
    ++m_pszCurrent;
    const void* pvClose = std::memchr(m_pszCurrent, cQuote, size_t(m_pszEnd - m_pszCurrent));
    m_pszCurrent = pvClose ? static_cast<const char*>(pvClose) + 1 : m_pszEnd;
}

void CHTMLLexer::vReadText()
{
    if (m_fScriptBodyFollows) {
        // The body runs up to "</SCRIPT>" in any letter case, which stays
        // current so that it is the next token.
        for (const char* pc = m_pszCurrent;;) {
            pc = static_cast<const char*>(std::memchr(pc, '<', size_t(m_pszEnd - pc)));
            if (!pc) {
                m_pszCurrent = m_pszEnd;
                throw CHTMLLexerException(*this, QStringLiteral("Scripttag nicht abgeschlossen"));
            }
            if (m_pszEnd - pc >= 9 && QByteArrayView(pc, 9).compare(QByteArrayView("</SCRIPT>"), Qt::CaseInsensitive) == 0) {
                m_pszCurrent = pc;
                return;
            }
            ++pc;
        }
    }
    if (!m_fHtmlConform)
        ++m_pszCurrent;   // a "<" that opens no tag belongs to the text
    const void* pvNext = std::memchr(m_pszCurrent, '<', size_t(m_pszEnd - m_pszCurrent));
    m_pszCurrent = pvNext ? static_cast<const char*>(pvNext) : m_pszEnd;
}

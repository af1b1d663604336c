// The tokenizer: names, literals (numbers with their subtype, strings with
// doubled quotes, #date# literals in the invariant month/day/year form),
// operators, "_" line continuation, "'" and Rem comments.
#include "Platform/Script/CScriptLexer.h"

#include "Platform/Script/CScriptDate.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptLocale.h"

#include <QHash>

#include <cmath>
#include <cstdint>

namespace {

// The table is built on the first call and shared afterwards. Its keys must be lower case and no
// longer than the nine letters eKeyword allows ("randomize" is the longest), since eKeyword looks
// up a lowered copy and turns longer names away. "rem" is absent because vName handles it as a
// comment.
const QHash<QString, EScriptKw>& rKeywords()
{
    static const QHash<QString, EScriptKw> s_h = {
        {"and", EScriptKw::And}, {"byref", EScriptKw::ByRef}, {"byval", EScriptKw::ByVal},
        {"call", EScriptKw::Call}, {"case", EScriptKw::Case}, {"class", EScriptKw::Class},
        {"const", EScriptKw::Const}, {"default", EScriptKw::Default}, {"dim", EScriptKw::Dim},
        {"do", EScriptKw::Do}, {"each", EScriptKw::Each}, {"else", EScriptKw::Else},
        {"elseif", EScriptKw::ElseIf}, {"empty", EScriptKw::Empty}, {"end", EScriptKw::End},
        {"eqv", EScriptKw::Eqv}, {"erase", EScriptKw::Erase}, {"error", EScriptKw::Error},
        {"exit", EScriptKw::Exit}, {"explicit", EScriptKw::Explicit}, {"false", EScriptKw::False},
        {"for", EScriptKw::For}, {"function", EScriptKw::Function}, {"get", EScriptKw::Get},
        {"goto", EScriptKw::GoTo}, {"if", EScriptKw::If}, {"imp", EScriptKw::Imp}, {"in", EScriptKw::In},
        {"is", EScriptKw::Is}, {"let", EScriptKw::Let}, {"loop", EScriptKw::Loop}, {"me", EScriptKw::Me},
        {"mod", EScriptKw::Mod}, {"new", EScriptKw::New}, {"next", EScriptKw::Next}, {"not", EScriptKw::Not},
        {"nothing", EScriptKw::Nothing}, {"null", EScriptKw::Null}, {"on", EScriptKw::On},
        {"option", EScriptKw::Option}, {"or", EScriptKw::Or}, {"preserve", EScriptKw::Preserve},
        {"private", EScriptKw::Private}, {"property", EScriptKw::Property}, {"public", EScriptKw::Public},
        {"randomize", EScriptKw::Randomize}, {"redim", EScriptKw::ReDim}, {"resume", EScriptKw::Resume},
        {"select", EScriptKw::Select}, {"set", EScriptKw::Set}, {"step", EScriptKw::Step},
        {"stop", EScriptKw::Stop}, {"sub", EScriptKw::Sub}, {"then", EScriptKw::Then}, {"to", EScriptKw::To},
        {"true", EScriptKw::True}, {"until", EScriptKw::Until}, {"wend", EScriptKw::Wend},
        {"while", EScriptKw::While}, {"with", EScriptKw::With}, {"xor", EScriptKw::Xor},
    };
    return s_h;
}

// A digit or an underscore can't start a name; both are accepted from the second character on by
// fNamePart.
bool fNameStart(QChar c)
{
    return c.isLetter();
}

bool fNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Makes one pass over the source with the cursor m_i. aRun picks a scanner from the character
// under the cursor; the scanner moves m_i past what it read and appends at most one token, or
// throws. It keeps a reference to the source, so the string must outlive the lexer.
class CLexer {
public:
    explicit CLexer(const QString& clStrCode) : m_rCode(clStrCode)
    {
        // Rarely more than a token per four characters: the tokens are seldom moved.
        m_aTokens.reserve(size_t(clStrCode.size() / 4 + 8));
    }

    // The order of the tests matters: "_", "." and "&" are first tried as a continuation, a number
    // and a radix literal, and reach vOperator only when that doesn't apply. Every branch either
    // advances m_i or throws, which is what ends the loop.
    std::vector<CScriptToken> aRun()
    {
        while (m_i < m_rCode.size()) {
            const QChar c = m_rCode[m_i];
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0) || c == QChar(0)) {
                ++m_i;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                vNewline();
            } else if (c == QLatin1Char('\'')) {
                vSkipComment();
            } else if (c == QLatin1Char('_') && fContinuation()) {
                continue;
            } else if (c == QLatin1Char(':')) {
                vPush(EScriptTok::Colon, m_i);
                ++m_i;
            } else if (c == QLatin1Char('"')) {
                vString();
            } else if (c == QLatin1Char('#')) {
                // A "." before a digit starts a number only where no operand precedes it: "x = .5"
                // gives the literal 0.5, while in "x.5" the dot becomes an operator.
                vDate();
            } else if (c.isDigit() || (c == QLatin1Char('.') && m_i + 1 < m_rCode.size() && m_rCode[m_i + 1].isDigit()
                                       && !fAfterOperand())) {
                vNumber();
            } else if (c == QLatin1Char('&') && m_i + 1 < m_rCode.size()
                       && (m_rCode[m_i + 1] == QLatin1Char('H') || m_rCode[m_i + 1] == QLatin1Char('h')
                           || m_rCode[m_i + 1] == QLatin1Char('O') || m_rCode[m_i + 1] == QLatin1Char('o')
                           || m_rCode[m_i + 1].isDigit())) {
                vRadixNumber();
            } else if (fNameStart(c)) {
                vName();
            } else if (c == QLatin1Char('[')) {
                vBracketName();
            } else {
                vOperator();
            }
        }
        // A Newline goes in front of End even if the source is empty or already ends with a line
        // break, so the last statement is always terminated, and several Newline tokens can follow
        // one another.
        vPush(EScriptTok::Newline, m_i);
        vPush(EScriptTok::End, m_i);
        // A member isn't moved out by a plain return, so without std::move the whole vector would
        // be copied. The lexer is spent after this.
        return std::move(m_aTokens);
    }

private:
    // Zero-based offset within the current line. It is right only for positions at or after
    // m_iLineStart, so a token's position must be taken before the line moves on.
    int iColumn(qsizetype iPos) const { return int(iPos - m_iLineStart); }

    [[noreturn]] void vFail(long lNumber, qsizetype iPos) const
    {
        throw CScriptError::clSyntax(lNumber, m_iLine, iColumn(iPos));
    }

    // Stamps the token with the current line and column and leaves the rest to the caller. The
    // returned reference points into m_aTokens and is valid only until the next push, so callers
    // fill in the value, text or operator at once.
    CScriptToken& vPush(EScriptTok eTok, qsizetype iPos)
    {
        CScriptToken cl;
        cl.m_eTok = eTok;
        cl.m_iLine = m_iLine;
        cl.m_iColumn = iColumn(iPos);
        m_aTokens.push_back(std::move(cl));
        return m_aTokens.back();
    }

    bool fAtStatementStart() const
    {
        return m_aTokens.empty() || m_aTokens.back().m_eTok == EScriptTok::Newline
            || m_aTokens.back().m_eTok == EScriptTok::Colon;
    }

    // Tells whether the last token can have a member after it: a name that isn't a keyword, or a
    // closing parenthesis. After a keyword, as in "And .5", the dot may still begin a number.
    bool fAfterOperand() const
    {
        if (m_aTokens.empty())
            return false;
        const CScriptToken& r = m_aTokens.back();
        return (r.m_eTok == EScriptTok::Name && r.m_eKw == EScriptKw::None) || r.m_eOp == EScriptOp::RParen;
    }

    // CR LF counts as one line break, a lone CR or LF as one too. The token is pushed before
    // m_iLine goes up, so it carries the number of the line it ends.
    void vNewline()
    {
        const qsizetype iPos = m_i;
        if (m_rCode[m_i] == QLatin1Char('\r') && m_i + 1 < m_rCode.size() && m_rCode[m_i + 1] == QLatin1Char('\n'))
            ++m_i;
        ++m_i;
        vPush(EScriptTok::Newline, iPos);
        ++m_iLine;
        m_iLineStart = m_i;
    }

    // Stops in front of the line end instead of eating it, so that aRun still emits the Newline
    // that closes the statement. A colon inside the comment is swallowed with it.
    void vSkipComment()
    {
        while (m_i < m_rCode.size() && m_rCode[m_i] != QLatin1Char('\r') && m_rCode[m_i] != QLatin1Char('\n'))
            ++m_i;
    }

    // "_" before the end of a line joins the next line to this one.
    bool fContinuation()
    {
        // The lookahead runs on j, so m_i is untouched when something other than blanks follows
        // the "_"; aRun then hands the character to vOperator, which rejects it.
        qsizetype j = m_i + 1;
        while (j < m_rCode.size() && (m_rCode[j] == QLatin1Char(' ') || m_rCode[j] == QLatin1Char('\t')))
            ++j;
        if (j < m_rCode.size() && m_rCode[j] != QLatin1Char('\r') && m_rCode[j] != QLatin1Char('\n'))
            return false;
        if (j < m_rCode.size() && m_rCode[j] == QLatin1Char('\r') && j + 1 < m_rCode.size() && m_rCode[j + 1] == QLatin1Char('\n'))
            ++j;
        // No Newline token is pushed, which is what joins the lines, but the line count and line
        // start still advance to keep error positions right. If the source ends after the "_", m_i
        // lands one past its size, which the "<" tests on m_i tolerate.
        m_i = j + 1;
        ++m_iLine;
        m_iLineStart = m_i;
        return true;
    }

    // Collects the text in runs between quotes: "a""b" adds a, then one quote for the doubled
    // pair, then b. A string can't span lines; a line end or the end of the source before the
    // closing quote raises 1033 at the opening quote.
    void vString()
    {
        const qsizetype iStart = m_i++;
        QString clStr;
        for (;;) {
            if (m_i >= m_rCode.size() || m_rCode[m_i] == QLatin1Char('\r') || m_rCode[m_i] == QLatin1Char('\n'))
                vFail(1033, iStart);
            if (m_rCode[m_i] == QLatin1Char('"')) {
                if (m_i + 1 < m_rCode.size() && m_rCode[m_i + 1] == QLatin1Char('"')) {
                    clStr += QLatin1Char('"');
                    m_i += 2;
                    continue;
                }
                ++m_i;
                break;
            }
            // The plain characters up to the next quote or line end in one piece.
            const qsizetype iRun = m_i;
            while (m_i < m_rCode.size() && m_rCode[m_i] != QLatin1Char('"') && m_rCode[m_i] != QLatin1Char('\r') && m_rCode[m_i] != QLatin1Char('\n'))
                ++m_i;
            clStr += QStringView(m_rCode).mid(iRun, m_i - iRun);
        }
        vPush(EScriptTok::Literal, iStart).m_clValue.vSetString(std::move(clStr));
    }

    void vDate()
    {
        const qsizetype iStart = m_i++;
        const qsizetype iEnd = m_rCode.indexOf(QLatin1Char('#'), m_i);
        if (iEnd < 0 || m_rCode.mid(m_i, iEnd - m_i).contains(QLatin1Char('\n')))
            vFail(1032, iStart);
        // Date literals are read the same way whatever the locale: month/day/year.
        double d = 0;
        {
            // Here 1033 selects a locale, unlike the error number of the same value in vString.
            // The inner block limits the scope object to the parse, and it is destroyed on the
            // failure path as well.
            CScriptLocaleScope clScope(*CScriptLocale::pclFind(1033));
            if (!ScriptDate::fParse(m_rCode.mid(m_i, iEnd - m_i), d))
                vFail(1002, iStart);
        }
        m_i = iEnd + 1;
        vPush(EScriptTok::Literal, iStart).m_clValue = CScriptValue::clDate(d);
    }

    // Scans the extent first and picks the subtype afterwards. A point or an exponent makes the
    // literal a Double, even in "1." or "1e2"; otherwise the size of the value decides.
    void vNumber()
    {
        const qsizetype iStart = m_i;
        bool fReal = false;
        while (m_i < m_rCode.size() && m_rCode[m_i].isDigit())
            ++m_i;
        if (m_i < m_rCode.size() && m_rCode[m_i] == QLatin1Char('.')) {
            fReal = true;
            ++m_i;
            while (m_i < m_rCode.size() && m_rCode[m_i].isDigit())
                ++m_i;
        }
        // The exponent is taken only if a digit follows the "e" and its optional sign. In "2e+"
        // the cursor stays on the "e", and the check below reports 1025.
        if (m_i < m_rCode.size() && (m_rCode[m_i] == QLatin1Char('e') || m_rCode[m_i] == QLatin1Char('E'))) {
            qsizetype j = m_i + 1;
            if (j < m_rCode.size() && (m_rCode[j] == QLatin1Char('+') || m_rCode[j] == QLatin1Char('-')))
                ++j;
            if (j < m_rCode.size() && m_rCode[j].isDigit()) {
                fReal = true;
                m_i = j;
                while (m_i < m_rCode.size() && m_rCode[m_i].isDigit())
                    ++m_i;
            }
        }
        // A letter, digit or underscore glued to the number is an error, so "12abc" isn't split
        // into a number and a name.
        if (m_i < m_rCode.size() && fNamePart(m_rCode[m_i]))
            vFail(1025, m_i);
        CScriptToken& r = vPush(EScriptTok::Literal, iStart);
        // Up to nine ASCII digits are a whole number below 2^31 as they stand.
        constexpr qsizetype s_iShortWhole = 9;
        // The fast path avoids a string copy and a conversion. The largest value it can build is
        // 999999999, so lWhole can't overflow; leading zeros count towards the nine digits.
        if (!fReal && m_i - iStart <= s_iShortWhole && fAsciiDigits(iStart, m_i)) {
            long lWhole = 0;
            for (qsizetype j = iStart; j < m_i; ++j)
                lWhole = lWhole * 10 + (m_rCode[j].unicode() - u'0');
            r.m_clValue = CScriptValue::clWhole(lWhole);
            return;
        }
        const QString clStr = m_rCode.mid(iStart, m_i - iStart);
        const double d = clStr.toDouble();
        if (!std::isfinite(d))
            vFail(1031, iStart);
        // Whole literals that fit 32 signed bits stay whole: 2147483647 goes to clWhole, while
        // 2147483648 becomes a Double.
        if (!fReal && d <= 2147483647.0)
            r.m_clValue = CScriptValue::clWhole(clStr.toLongLong());
        else
            r.m_clValue = CScriptValue::clDouble(d);
    }

    // QChar::isDigit takes other scripts' digits too, which toDouble reads its own way.
    bool fAsciiDigits(qsizetype iFrom, qsizetype iTo) const
    {
        for (qsizetype j = iFrom; j < iTo; ++j)
            if (m_rCode[j].unicode() < u'0' || m_rCode[j].unicode() > u'9')
                return false;
        return true;
    }

    // For radix 8 the digits 8 and 9 are accepted on purpose of the scan: "&o18" is read as one
    // literal, fails to convert in vRadixNumber and raises 1031, rather than falling apart into
    // two tokens.
    static bool fRadixDigit(QChar c, int iRadix)
    {
        return iRadix == 16 ? c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                                  || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
                            : c.isDigit();
    }

    // &hFF, &o17, &17: the value takes the smallest of Integer and Long that
    // holds it. A "&" suffix reads the bits as 32 (&hFFFF& is the Long 65535,
    // &hFFFF the Integer -1, &hFFFFFFFF& the Integer -1, &h10& the Integer 16).
    // "&h" without a digit after it is the operator & and a name ("x" &hi).
    void vRadixNumber()
    {
        // The caller has checked that a character follows the "&", so reading m_rCode[m_i] next is
        // in range. With neither H nor O the radix stays 8 and the digits begin right here.
        const qsizetype iStart = m_i++;
        int iRadix = 8;
        if (m_rCode[m_i] == QLatin1Char('H') || m_rCode[m_i] == QLatin1Char('h')) {
            iRadix = 16;
            ++m_i;
        } else if (m_rCode[m_i] == QLatin1Char('O') || m_rCode[m_i] == QLatin1Char('o')) {
            ++m_i;
        }
        const qsizetype iDigits = m_i;
        while (m_i < m_rCode.size() && fRadixDigit(m_rCode[m_i], iRadix))
            ++m_i;
        if (m_i == iDigits) {
            // Goes back to the "&" so that vOperator reads it afresh; the letter after it is then
            // scanned as the start of a name.
            m_i = iStart;
            vOperator();
            return;
        }
        bool fOk = false;
        const qulonglong ull = m_rCode.mid(iDigits, m_i - iDigits).toULongLong(&fOk, iRadix);
        if (!fOk || ull > 0xFFFFFFFFull)
            vFail(1031, iStart);
        // Without the suffix a value up to &hFFFF is 16 bits; the suffix, or a
        // larger value, makes them 32.
        bool fLongBits = ull > 0xFFFF;
        // An "&" directly after the digits always belongs to the literal and is never taken as the
        // operator.
        if (m_i < m_rCode.size() && m_rCode[m_i] == QLatin1Char('&')) {
            fLongBits = true;
            ++m_i;
        }
        // The casts reinterpret the bits as signed: &h8000 becomes the 16-bit -32768, &h8000&
        // stays 32768, and &h10000 is 65536 without a suffix because it is already above 0xFFFF.
        const int32_t lValue = fLongBits ? int32_t(uint32_t(ull)) : int32_t(int16_t(uint16_t(ull)));
        CScriptToken& r = vPush(EScriptTok::Literal, iStart);
        // The subtype follows from the signed value, not from the width it was read in, so a
        // 32-bit literal with a small value still becomes an Integer.
        if (lValue >= INT16_MIN && lValue <= INT16_MAX)
            r.m_clValue = CScriptValue::clInteger(int16_t(lValue));
        else
            r.m_clValue = CScriptValue::clLong(lValue);
    }

    // Reads the longest run of name characters; 255 are allowed, one more raises 1030. The text is
    // stored as written, and case is ignored only for the Rem test and the keyword lookup.
    void vName()
    {
        const qsizetype iStart = m_i;
        while (m_i < m_rCode.size() && fNamePart(m_rCode[m_i]))
            ++m_i;
        const QString clStr = m_rCode.mid(iStart, m_i - iStart);
        if (clStr.size() > 255)
            vFail(1030, iStart);
        const bool fStatementStart = fAtStatementStart();
        // Rem must be the whole word and open a statement, so "remark" stays a name. No token is
        // pushed for it.
        if (fStatementStart && clStr.compare(QLatin1String("rem"), Qt::CaseInsensitive) == 0) {
            vSkipComment();
            return;
        }
        // Looks at the last token, not the last character, so blanks between the dot and the word
        // make no difference. It has to be read before vPush, which makes the new name the last
        // token.
        const bool fAttachedDot = !m_aTokens.empty() && m_aTokens.back().m_eOp == EScriptOp::Dot;
        CScriptToken& r = vPush(EScriptTok::Name, iStart);
        r.m_clStrText = clStr;
        // After a dot any word names a member, keywords included.
        r.m_eKw = fAttachedDot ? EScriptKw::None : CScriptLexer::eKeyword(clStr);
    }

    // Takes the text between the brackets as it stands and does no keyword lookup, so [end] can
    // serve as an ordinary name. A missing "]" raises 1007.
    void vBracketName()
    {
        const qsizetype iStart = m_i;
        const qsizetype iEnd = m_rCode.indexOf(QLatin1Char(']'), m_i);
        if (iEnd < 0)
            vFail(1007, iStart);
        CScriptToken& r = vPush(EScriptTok::Name, iStart);
        r.m_clStrText = m_rCode.mid(m_i + 1, iEnd - m_i - 1);
        m_i = iEnd + 1;
    }

    // Reads one operator of one or two characters. Comparison pairs are accepted in either order,
    // "=<" like "<=" and "><" like "<>", but the two characters must touch: "< =" gives two
    // tokens. Any character no other branch of aRun claimed ends up in the default case with 1032.
    void vOperator()
    {
        const qsizetype iStart = m_i;
        const QChar c = m_rCode[m_i++];
        // At the end of the source this is the null character, which matches none of the second
        // characters below.
        const QChar cNext = m_i < m_rCode.size() ? m_rCode[m_i] : QChar();
        EScriptOp eOp = EScriptOp::None;
        switch (c.unicode()) {
        case '+': eOp = EScriptOp::Plus; break;
        case '-': eOp = EScriptOp::Minus; break;
        case '*': eOp = EScriptOp::Star; break;
        case '/': eOp = EScriptOp::Slash; break;
        case '\\': eOp = EScriptOp::Backslash; break;
        case '^': eOp = EScriptOp::Caret; break;
        case '&': eOp = EScriptOp::Amp; break;
        case '(': eOp = EScriptOp::LParen; break;
        case ')': eOp = EScriptOp::RParen; break;
        case ',': eOp = EScriptOp::Comma; break;
        case '.': eOp = EScriptOp::Dot; break;
        case '=':
            eOp = EScriptOp::Eq;
            if (cNext == QLatin1Char('<')) { eOp = EScriptOp::Le; ++m_i; }
            else if (cNext == QLatin1Char('>')) { eOp = EScriptOp::Ge; ++m_i; }
            break;
        case '<':
            eOp = EScriptOp::Lt;
            if (cNext == QLatin1Char('=')) { eOp = EScriptOp::Le; ++m_i; }
            else if (cNext == QLatin1Char('>')) { eOp = EScriptOp::Ne; ++m_i; }
            break;
        case '>':
            eOp = EScriptOp::Gt;
            if (cNext == QLatin1Char('=')) { eOp = EScriptOp::Ge; ++m_i; }
            else if (cNext == QLatin1Char('<')) { eOp = EScriptOp::Ne; ++m_i; }
            break;
        default:
            vFail(1032, iStart);
        }
        // Records whether a "." or "(" touches the name, number, ")" or "]" before it, which tells
        // "f(x)" from "f (x)" and "a.b" from "a .b"; the blanks themselves leave no token. It is
        // worked out before vPush because it inspects the previous token.
        const bool fAttached = (eOp == EScriptOp::Dot || eOp == EScriptOp::LParen) && iStart > 0 && !m_aTokens.empty()
            && (m_rCode[iStart - 1] == QLatin1Char(')') || fNamePart(m_rCode[iStart - 1]) || m_rCode[iStart - 1] == QLatin1Char(']'))
            && m_aTokens.back().m_eTok != EScriptTok::Newline && m_aTokens.back().m_eTok != EScriptTok::Colon;
        CScriptToken& r = vPush(EScriptTok::Op, iStart);
        r.m_eOp = eOp;
        r.m_fAttached = fAttached;
    }

    const QString& m_rCode;
    qsizetype m_i = 0;
    // Index of the first character of the current line. It changes together with m_iLine, in
    // vNewline and fContinuation; moving one without the other would give wrong columns.
    qsizetype m_iLineStart = 0;
    int m_iLine = 1;
    std::vector<CScriptToken> m_aTokens;
};

} // namespace

// Each call uses its own temporary lexer, so nothing carries over between sources. The first
// lexical error throws a CScriptError and no tokens are returned.
std::vector<CScriptToken> CScriptLexer::aTokenize(const QString& clStrCode)
{
    return CLexer(clStrCode).aRun();
}

EScriptKw CScriptLexer::eKeyword(const QString& clStrName)
{
    // Keywords are ASCII and at most nine letters long; any other name is none
    // (the lower case of a non-ASCII letter is never an ASCII keyword letter),
    // so no lower-case copy of the name is made.
    constexpr qsizetype s_iLongest = 9;
    if (clStrName.size() > s_iLongest)
        return EScriptKw::None;
    // Nine characters suffice because longer names have already returned. There is no terminator;
    // the length is passed along with the buffer.
    char16_t acLower[s_iLongest];
    for (qsizetype i = 0; i < clStrName.size(); ++i) {
        const char16_t c = clStrName[i].unicode();
        if (c >= 0x80)
            return EScriptKw::None;
        acLower[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    // fromRawData wraps the stack buffer without copying it, which is fine here because the string
    // is used only for this lookup. An empty name isn't in the table and gives None.
    return rKeywords().value(QString::fromRawData(reinterpret_cast<const QChar*>(acLower), clStrName.size()), EScriptKw::None);
}

// Avoids work where it can: a name already in ASCII lower case is returned as a shared copy, one
// with ASCII capitals is lowered in place, and one with any other character goes through
// QString::toLower.
QString CScriptLexer::cStrLowerName(const QString& clStrName)
{
    qsizetype i = 0;
    for (; i < clStrName.size(); ++i) {
        const char16_t c = clStrName[i].unicode();
        if (c >= 0x80)
            return clStrName.toLower();
        if (c >= u'A' && c <= u'Z')
            break;
    }
    if (i == clStrName.size())
        return clStrName;
    QString clStrLower = clStrName;
    // data() detaches the copy from clStrName, so the caller's string isn't changed. The loop
    // resumes at the first capital, as everything before it is known to be lower case.
    QChar* const pc = clStrLower.data();
    for (; i < clStrLower.size(); ++i) {
        const char16_t c = pc[i].unicode();
        // A non-ASCII character this late discards the partly lowered copy and starts over from
        // the untouched original.
        if (c >= 0x80)
            return clStrName.toLower();
        if (c >= u'A' && c <= u'Z')
            pc[i] = QChar(char16_t(c + (u'a' - u'A')));
    }
    return clStrLower;
}

// Builds a lower-case lookup key without a heap allocation for short ASCII names. m_clStr then
// points into this object's own m_acLower, so neither it nor a QString copied from it may be used
// once the key is gone.
CScriptLowerKey::CScriptLowerKey(const QString& clStrName)
{
    if (clStrName.size() <= s_iBuffered) {
        qsizetype i = 0;
        for (; i < clStrName.size(); ++i) {
            const char16_t c = clStrName[i].unicode();
            if (c >= 0x80)
                break;
            m_acLower[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        }
        // True only if the loop met no non-ASCII character; an empty name passes too and gives an
        // empty key.
        if (i == clStrName.size()) {
            m_clStr = QString::fromRawData(reinterpret_cast<const QChar*>(m_acLower), i);
            return;
        }
    }
    // Reached for long or non-ASCII names. Here m_clStr is an ordinary string that doesn't refer
    // to m_acLower, and whatever the loop left in that buffer is ignored.
    m_clStr = CScriptLexer::cStrLowerName(clStrName);
}

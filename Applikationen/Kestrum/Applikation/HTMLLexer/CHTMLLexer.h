// The template lexer: cuts a template, or an HTML fragment made during page
// generation, into tokens (tags with their attributes, end tags, text,
// comments, declarations, server and processing blocks, script bodies). It
// never changes or copies the text: every token is a view into the caller's
// buffer, so that the object tree can write untouched pieces back byte for
// byte. In HTML mode every "<" may open a tag; in text mode only "<INPUT "
// does, for templates (scripts, style sheets) in which only action labels count.
#pragma once

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLEncoding.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLToken.h"

#include <QString>

#include <memory>

class CHTMLLexer {
public:
    // The text (any bytes, NUL included) must stay unchanged and alive while
    // the lexer and every token taken from it are in use. The encoding is
    // what the objects made from the tokens decode their strings with.
    CHTMLLexer(const char* pszText, qsizetype iLength, bool fHtmlConform, EN_HTMLEncoding eEncoding = HE_Windows1252);
    CHTMLLexer(const CHTMLLexer&) = delete;
    CHTMLLexer& operator=(const CHTMLLexer&) = delete;

    // Reads the next token; false at the end of the text. Malformed input
    // throws CHTMLLexerException, after which the lexer is not used again.
    bool fNextToken();

    int iGetKind() const { return m_clToken.iKind; }
    const CHTMLToken& clGetToken() const { return m_clToken; }
    // A copy of the current token with its own attribute table.
    std::unique_ptr<CHTMLToken> pclCopyToken() const { return std::make_unique<CHTMLToken>(m_clToken); }
    // CHTMLToken::pclFindAttribute on the current token.
    const CHTMLAttribute* pclFindAttribute(const QString& clStrWanted) const;

    bool fIsHtmlConform() const { return m_fHtmlConform; }
    EN_HTMLEncoding eGetEncoding() const { return m_eEncoding; }

    // Where the lexer stopped: the index of the character it found fault
    // with, the length of the text when the text ended first. Line and
    // column (both from 1) name that place; a column starts again after a CR
    // or an LF, so files with either line end are counted alike.
    qsizetype iGetFaultPos() const;
    int iGetLine() const;
    int iGetColumn() const;
    // "Zeile:%d, Spalte: %d, Code:\r\n", an excerpt around the fault and a
    // line with a caret under the character at fault.
    QString cStrGetPositionText() const;

    // The kind of a tag name ("/" first for an end tag). Names are compared
    // without case over their own length, so a name that begins a table name
    // reads as that tag ('TAB' is TABLE).
    static int iLookUpTag(QByteArrayView bvName);

private:
    [[noreturn]] void vFail(const char* pszReason, int iSourceLine);
    int iReadMarkup();
    int iReadTag();
    void vReadAttributeValue();
    void vReadText();
    bool fSkipPast(QByteArrayView bvTerminator);
    void vSkip(unsigned char ucClass);
    bool fAtInputTag() const;

    const char* const m_pszText;
    const char* const m_pszEnd;
    // The current character; m_pszEnd at the end of the text.
    const char* m_pszCurrent;
    const bool m_fHtmlConform;
    const EN_HTMLEncoding m_eEncoding;
    // The last token was a SCRIPT start tag with content: the text that
    // follows is its body.
    bool m_fScriptBodyFollows = false;
    CHTMLToken m_clToken;
};

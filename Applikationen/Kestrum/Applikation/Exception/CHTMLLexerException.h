// Parse errors of templates and HTML fragments. The message gives the reason,
// the line and column and an excerpt of the text with a caret under the place
// where the lexer stopped; line and column can also be read as numbers.
#pragma once

#include "Exception/CKestrumException.h"

class CHTMLLexer;

class CHTMLLexerException : public CKestrumException {
public:
    // "Fehler in der lexikalischen Analyse: ..." with the lexer's position
    // text; the position record names the throwing source line.
    CHTMLLexerException(const CHTMLLexer& clLexer, const QString& clStrReason, const CExceptionPosition& clPosition);
    // An error whose message is the reason alone, without position text or
    // cause (a script body without its end tag).
    CHTMLLexerException(const CHTMLLexer& clLexer, const QString& clStrMessage);

    int iGetLine() const { return m_iLine; }
    int iGetColumn() const { return m_iColumn; }

    BORVANE_EXCEPTION_CLASS(CHTMLLexerException)

private:
    int m_iLine;
    int m_iColumn;
};

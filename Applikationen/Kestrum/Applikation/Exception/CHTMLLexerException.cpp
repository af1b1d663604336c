/*
 * Both constructors take what they need out of the lexer at once, text, line and column, and keep
 * no reference to it, so the exception may outlive the lexer.
 */
#include "Applikationen/Kestrum/Applikation/Exception/CHTMLLexerException.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"

// Reason and position text go in together, so a "%2" within the reason is not replaced.
CHTMLLexerException::CHTMLLexerException(const CHTMLLexer& clLexer, const QString& clStrReason,
                                         const CExceptionPosition& clPosition)
    : CKestrumException(QStringLiteral("Fehler in der lexikalischen Analyse:\r\n Grund: %1\r\n%2")
                            .arg(clStrReason, clLexer.cStrGetPositionText()),
                        clPosition),
      m_iLine(clLexer.iGetLine()),
      m_iColumn(clLexer.iGetColumn())
{
}

CHTMLLexerException::CHTMLLexerException(const CHTMLLexer& clLexer, const QString& clStrMessage)
    : CKestrumException(clStrMessage), m_iLine(clLexer.iGetLine()), m_iColumn(clLexer.iGetColumn())
{
}

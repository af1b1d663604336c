// The one Windows-1252 codec of the system. Every byte has a character (the
// five bytes Windows-1252 leaves undefined map to the C1 controls of the same
// value, as Windows does); a character without a byte becomes '?'.
#pragma once

#include <QByteArray>
#include <QString>

namespace CCodePage {

QString clStrFromAnsi(const char* pcBytes, qsizetype iLength);
QString clStrFromAnsi(const QByteArray& baBytes);
QByteArray baToAnsi(const QString& clStrText);
// For text in an HTML page: a character without a byte becomes its numeric
// character reference ("&#916;"), so that the page still shows it; a lone
// surrogate, which is no character, becomes that of U+FFFD.
QByteArray baToAnsiWithCharacterReferences(const QString& clStrText);
// For a format that writes a character without a byte in a way of its own:
// each such character (its code point; a lone surrogate gives U+FFFD) becomes
// the bytes pfnEscape gives for it.
QByteArray baToAnsiEscaping(const QString& clStrText, QByteArray (*pfnEscape)(char32_t));
// The first character without a byte (a surrogate pair whole), for a message
// that refuses it; empty when every character has a byte.
QString cStrFirstWithoutByte(const QString& clStrText);
// One character to its byte; '?' when Windows-1252 has no byte for it.
char cToAnsi(QChar c);
QChar cFromAnsi(unsigned char uc);

} // namespace CCodePage

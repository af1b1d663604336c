// Small tests and in-place edits of texts: trailing blanks, lengths,
// character counts and replacements, line breaks, digits.
#pragma once

#include <QChar>
#include <QString>

// Removes the trailing blanks of a text shorter than 256 characters; a longer
// text shows the state report and stays as it was (false).
bool fTrimTrailingBlanks(QString& clStrText);
// True when the text is not null and its length lies in [iMin, iMax].
bool fIsLengthInRange(const QString& clStrText, qsizetype iMin, qsizetype iMax);
qsizetype iCountChar(const QString& clStrText, QChar c);
// Appends the Windows-1252 bytes up to the first zero byte, at most iCount.
void vAppendBytes(QString& clStrText, const char* pcBytes, qsizetype iCount);
// Replaces every occurrence of the character among the first iLength characters.
void vReplaceChar(QString& clStrText, qsizetype iLength, QChar c, QChar cReplacement);
// CR LF, LF CR, a lone CR and a lone LF each become one blank.
void vLineBreaksToBlanks(QString& clStrText);

bool fIsDigit(QChar c);
bool fIsHexDigit(QChar c);
// Every character is a hexadecimal digit (an empty text answers true).
bool fIsHexText(const QString& clStrText);

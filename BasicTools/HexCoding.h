// Bytes as text of two upper-case hexadecimal digits each, and back: the
// form in which settings keep binary values.
#pragma once

#include <QByteArray>
#include <QString>

// "%02X" per byte of the first iCount bytes. At least one byte is always
// encoded: a count of 0 (or an empty array) encodes the first byte, which for
// an empty array is its terminating zero, so "" gives "00".
void vHexEncode(QString& clStrOut, const QByteArray& baBytes, qsizetype iCount);
// Reads pairs of digits among the first iLength characters. Digits are "0"
// to "9" and upper-case letters; a character above "G" (a lower-case digit,
// for one) ends the decoding, as does a pair cut off by the end.
void vHexDecode(QByteArray& baOut, const QString& clStrText, qsizetype iLength);

// Bytes for the transfer tests and a reader that takes a file in pieces.
#pragma once

#include <QByteArray>

class CInternetFile;

// Bytes of every value, CR, LF and NUL among them, so a text-mode transfer would show.
QByteArray baTestBytes(qsizetype iSize);
// Everything the file still gives, read in pieces of at most iPiece bytes.
QByteArray baReadAll(CInternetFile& clFile, qint64 iPiece);

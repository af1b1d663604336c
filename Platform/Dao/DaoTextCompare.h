// How the databases compare text: without regard to case, umlauts included,
// and sorted as a dictionary would (ä next to a, ß as ss); texts that differ
// only in accents still differ, the plain letter first. The collation DAOTEXT
// of every text column and our like() are built on these functions.
#pragma once

#include <QString>

namespace DaoTextCompare {

// Negative, 0 or positive, like strcmp, for two UTF-8 texts.
int iCompareUtf8(const char* pcA, int iLengthA, const char* pcB, int iLengthB);
int iCompare(const QString& clStrA, const QString& clStrB);

// The case-folded form of one character (Ä gives ä).
char32_t cFold(char32_t c);
// The text with every character folded: two texts compare equal exactly when
// their folded forms are the same, so the form can key a hash of texts.
QString clStrFolded(const QString& clStrText);

// Decodes the character at p (UTF-8) and moves p behind it; a byte that
// starts no valid sequence stands for itself.
char32_t cDecodeUtf8(const unsigned char*& p, const unsigned char* pEnd);

} // namespace DaoTextCompare

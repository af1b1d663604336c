// How selection settings and values read their numbers: as the C library's
// atol does (leading blanks, a sign, the digits up to the first other
// character; 0 without digits), and masks of chosen options.
#pragma once

#include <QString>

#include <cstdint>

// The leading whole number of the text; saturates instead of overflowing.
long lSelectionAtol(const QString& clStrText);
// Not empty and only the digits 0 to 9.
bool fIsDecimalText(const QString& clStrText);
// The low 32 bits of the decimal number the text starts with; a number too
// large for 64 bits counts as all bits set.
std::uint32_t uSelectionMask(const QString& clStrText);

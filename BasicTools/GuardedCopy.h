// Copies into fixed-size character buffers (the byte records of the system)
// that never write beyond the buffer. A copy that does not fit shows the
// check report, then copies what fits.
#pragma once

#include <cstddef>

// Each iZielLen is the buffer's size in bytes; the terminating zero counts.

// Copies the source with its terminating zero.
char* pszCopyChecked(char* pszZiel, const char* pszQuelle, std::size_t iZielLen);
// Appends the source to the zero-terminated text in the target.
char* pszConcatChecked(char* pszZiel, const char* pszQuelle, std::size_t iZielLen);
// Copies at most iMaxLength characters and a terminating zero.
char* pszCopyCountChecked(char* pszZiel, const char* pszQuelle, std::size_t iMaxLength, std::size_t iZielLength);
// Copies iCount characters as a counted string copy does: the rest after a
// shorter source is filled with zeros, and no terminator is added.
void* pvCopyBytesChecked(char* pszZiel, const char* pszQuelle, std::size_t iCount, std::size_t iZielLen);

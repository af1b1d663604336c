// Case folding of template bytes: tag and attribute names compare without
// case over ASCII only; bytes of other characters stay as they are, whatever
// the page's encoding.
#pragma once

inline char cAsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// HTML colour texts ("RRGGBB", red first) and the system's colour values
// (0x00BBGGRR, red in the low byte), both ways.
#pragma once

#include <QString>

#include <cstdint>

using COLORREF = std::uint32_t;

// Reads the leading hexadecimal number of the text (as the run-time
// library's base-16 conversion does) as 0xRRGGBB.
COLORREF crHtmlColorToColorRef(const QString& clStrText);
// "%06X" of the value with red and blue exchanged: "FF0000" for pure red.
QString cStrColorRefToHtml(COLORREF crColor);

// The scheme block: the 448 bytes that hold every colour of the scheme, the
// navigation bar height and the navigation font, little-endian, exactly as a
// .col file holds them (no header, no version, no checksum).
#pragma once

#include "Controls/Tintkit/TintkitTypes.h"

#include <QString>

#include <array>
#include <cstdint>

namespace Tintkit {

constexpr int iSchemeBlockSize = 448;

// Offsets of the fields that are not colours.
constexpr int iOffNavSizeY = 0x17C;
constexpr int iOffFaceName = 0x180;
constexpr int iFaceNameSize = 32;
constexpr int iOffFontWeight = 0x1A0;
constexpr int iOffFontHeight = 0x1A4;
constexpr int iOffItalic = 0x1A8;
constexpr int iOffUnderline = 0x1A9;

struct SchemeBlock {
    std::array<std::uint8_t, iSchemeBlockSize> m_abBytes{};

    std::uint32_t uiAt(int iOffset) const;
    void vSetAt(int iOffset, std::uint32_t uiValue);
    std::int32_t iAt(int iOffset) const { return std::int32_t(uiAt(iOffset)); }

    // The face name up to its terminator (at most 31 characters, even when a
    // file left the field without one).
    QString cStrFaceName() const;
    // Writes the name and its terminator; the bytes behind it keep their value.
    void vSetFaceName(const QString& clStrFace);

    // The built-in scheme: every colour, the navigation height and the font
    // fields; the bytes behind the face name's terminator and the two
    // reserved bytes at 0x1AA keep what they held.
    void vSetBuiltInValues();
};

} // namespace Tintkit

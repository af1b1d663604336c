// A colour scheme other than the default, saved as a user's .col file, for
// tests that load it the way the menu "Farbschema" does and look for its
// colours on the windows. The program is left in the default scheme.
#pragma once

#include "Controls/Tintkit/TintkitColors.h"

#include <QString>

namespace DarkScheme {

inline constexpr COLORREF crDialog = 0x402010;
inline constexpr COLORREF crButton = 0x008000;
inline constexpr COLORREF crEdit = 0x00FFFF;
// List boxes; the grids and property lists that colour themselves take it too.
inline constexpr COLORREF crListBox = 0x203040;

inline QString clStrSave(const QString& clStrFile)
{
    vSetBrushColor_Crf(1, crDialog);
    vSetBkColor_Crf(4, crButton);
    vSetBkColor_Crf(2, crEdit);
    vSetBrushColor_Crf(2, crEdit);
    vSetBkColor_Crf(12, crListBox);
    vSaveColors(clStrFile);
    vSetDefaultColors();
    return clStrFile;
}

} // namespace DarkScheme

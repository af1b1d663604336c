// The dark scheme of the pictures, set colour by colour.
#include "tools/screens/Tintkit/DarkScheme.h"

#include "Controls/Tintkit/TintkitColors.h"

namespace {

// A dark scheme: colours as red, green, blue.
struct STintkitDarkColour {
    // Type and state together are the key under which the three colours are set. Each pair occurs
    // once in the table, so the order of the rows does not matter.
    int iType;
    int iState;
    // Written as 0xRRGGBB, as are the next two; crTintkitFromRgb converts them before they are
    // set.
    unsigned uiBack;
    unsigned uiText;
    unsigned uiBorder;
};

// Each type listed has exactly one row with state 0, which also supplies its brush. Type 9 has no
// row, and neither do many states; for those the loader sets nothing, so the caller should load
// the built-in scheme first.
constexpr STintkitDarkColour s_aTintkitDarkScheme[] = {
    {1, 0, 0x303030, 0xE0E0E0, 0x808080},
    {2, 0, 0x1E1E1E, 0xF0F0F0, 0x8A8A8A},
    {2, 9, 0x3A3A3A, 0x808080, 0x8A8A8A},
    {2, 10, 0x1E3448, 0xFFFFFF, 0x8A8A8A},
    {3, 0, 0x303030, 0xE0E0E0, 0x8A8A8A},
    {4, 0, 0x484848, 0xF0F0F0, 0xA0A0A0},
    {4, 2, 0x606060, 0xFFFFFF, 0xFFFFFF},
    {4, 3, 0x202020, 0xFFFFFF, 0xA0A0A0},
    {4, 9, 0x484848, 0x707070, 0xA0A0A0},
    {5, 0, 0x303030, 0x80C0FF, 0x707070},
    // The check marks and dots are black: their boxes stay light.
    {6, 0, 0xC8C8C8, 0xE0E0E0, 0x909090},
    {6, 2, 0xE8E8E8, 0xFFFFFF, 0xFFFFFF},
    {6, 3, 0xA8A8A8, 0xFFFFFF, 0x909090},
    {7, 0, 0xC8C8C8, 0xE0E0E0, 0x909090},
    {7, 2, 0xE8E8E8, 0xFFFFFF, 0xFFFFFF},
    {7, 3, 0xA8A8A8, 0xFFFFFF, 0x909090},
    {8, 0, 0x252525, 0xE0E0E0, 0x808080},
    {8, 8, 0x252525, 0xFFD060, 0x808080},
    {10, 0, 0x404040, 0xE0E0E0, 0xA0A0A0},
    {10, 2, 0x585858, 0xFFFFFF, 0xFFFFFF},
    {10, 12, 0x404040, 0xE0E0E0, 0x707070},
    {11, 0, 0x1E1E1E, 0xF0F0F0, 0x8A8A8A},
    {12, 0, 0x1E1E1E, 0xF0F0F0, 0x8A8A8A},
    {13, 0, 0x505050, 0xF0F0F0, 0x707070},
    {13, 2, 0x505050, 0xFFD060, 0x707070},
    {13, 5, 0x262626, 0xF0F0F0, 0x444444},
    {13, 6, 0x2E2E2E, 0xF0F0F0, 0x444444},
    {13, 8, 0x3060A0, 0xFFFFFF, 0x444444},
    {14, 0, 0x1E1E1E, 0x40A0FF, 0x808080},
    {15, 0, 0x102040, 0xFFFFFF, 0x102040},
    {15, 1, 0x102040, 0xFFFFFF, 0x102040},
    {15, 2, 0x203868, 0xFFFFFF, 0x80A0FF},
    {15, 3, 0x3060A0, 0xFFFFFF, 0x80A0FF},
};

// Goes through QColor because the byte orders differ: the table has red in the highest of its
// three bytes, a Windows COLORREF has it in the lowest. 0x1E3448 is red 0x1E, green 0x34 and blue
// 0x48, which as a COLORREF is 0x48341E.
COLORREF crTintkitFromRgb(unsigned uiRgb)
{
    return Tintkit::crRefFromColor(QColor::fromRgb(uiRgb));
}

} // namespace

void vLoadScreensDarkScheme()
{
    for (const STintkitDarkColour& clColour : s_aTintkitDarkScheme) {
        vSetBkColorEx_Crf(clColour.iType, clColour.iState, crTintkitFromRgb(clColour.uiBack));
        vSetTextColorEx_Crf(clColour.iType, clColour.iState, crTintkitFromRgb(clColour.uiText));
        vSetBorderColorEx_Crf(clColour.iType, clColour.iState, crTintkitFromRgb(clColour.uiBorder));
        // The brush is set per type, without a state, so only the base row may set it. For type 13
        // that gives 0x505050; without the condition the last row, state 8, would win with
        // 0x3060A0.
        if (clColour.iState == 0)
            vSetBrushColor_Crf(clColour.iType, crTintkitFromRgb(clColour.uiBack));
    }
}

// The offset tables of the scheme block.
#include "Controls/Tintkit/SchemeOffsets.h"

#include "Controls/Tintkit/TintkitTypes.h"

namespace Tintkit {

namespace {

// One row of block offsets per element type; -1 marks a colour the element does not have. The
// order of the values in the block differs between types, so each is listed instead of computed.
struct SElementOffsets {
    int iFill;
    int iBk;
    int iText;
    int iBorder;
};

// Normal values of the types 1 to 15 (index type - 1).
constexpr SElementOffsets s_aNormalOffsets[] = {
    {0x020, 0x024, 0x028, 0x02C}, // 1 dialog
    {0x000, 0x004, 0x008, 0x00C}, // 2 edit field
    {0x010, 0x018, 0x014, 0x01C}, // 3 static text
    {0x030, 0x034, 0x038, 0x03C}, // 4 push button
    {0x118, 0x11C, 0x120, 0x124}, // 5 group box
    {0x054, 0x058, 0x05C, 0x060}, // 6 check box
    {0x078, 0x07C, 0x080, 0x084}, // 7 radio button
    {0x0C0, 0x0CC, 0x0C4, 0x0D0}, // 8 tree view
    {0x1AC, 0x1B0, 0x1B4, 0x1BC}, // 9 marked tree view
    {0x09C, 0x0A0, 0x0A4, 0x0A8}, // 10 tab control
    {0x0F8, 0x0FC, 0x100, 0x104}, // 11 combo box
    {0x108, 0x10C, 0x110, 0x114}, // 12 list box
    {0x0D4, 0x0D8, 0x0DC, 0x0E0}, // 13 report list
    {0x128, 0x12C, 0x130, -1},    // 14 progress bar: no border of its own
    {0x150, 0x154, 0x164, 0x158}, // 15 marked area
};

const SElementOffsets& clNormalOffsets(int iType)
{
    // There is no range check here: type 1 reads row 0, and callers must have passed
    // fIsElementType first.
    return s_aNormalOffsets[iType - 1];
}

// Push button, check box, radio button and tab control share one layout
// behind their four normal values: hot text, hot border, hot background,
// pressed background, disabled text.
bool fHasButtonStates(int iType)
{
    return iType == TK_PushButton || iType == TK_CheckBox || iType == TK_RadioButton || iType == TK_TabControl;
}

int iButtonStatesBase(int iType)
{
    // The four normal values take 4 bytes each, so the state values start 0x10 behind the fill.
    // For the push button that is 0x030 + 0x10 = 0x040 for the hot text, then 0x044, 0x048, 0x04C
    // and 0x050, just before the check box begins at 0x054.
    return clNormalOffsets(iType).iFill + 0x10;
}

} // namespace

bool fIsElementType(int iType)
{
    // This holds as long as the type numbers run without gaps from TK_Dialog to TK_MarkedArea,
    // matching the rows of the table.
    return iType >= TK_Dialog && iType <= TK_MarkedArea;
}

int iFillOffset(int iType)
{
    return fIsElementType(iType) ? clNormalOffsets(iType).iFill : -1;
}

int iBkOffset(int iType, int iState)
{
    if (!fIsElementType(iType))
        return -1;
    // Only hot and pressed have a background here; a disabled button falls through to its normal
    // one.
    if (fHasButtonStates(iType)) {
        if (iState == TK_Hot)
            return iButtonStatesBase(iType) + 0x08;
        if (iState == TK_Pressed)
            return iButtonStatesBase(iType) + 0x0C;
    }
    switch (iType) {
    case TK_Edit:
        // Disabled and read-only fields share this background, but iTextOffset has a separate text
        // only for disabled, so read-only text keeps the normal 0x008.
        if (iState == TK_Disabled || iState == TK_ReadOnly)
            return 0x138;
        if (iState == TK_MarkedEdit)
            return 0x148;
        break;
    case TK_ReportList:
        if (iState == TK_Selected)
            return 0x0E8;
        if (iState == TK_EvenRow)
            return 0x0EC;
        if (iState == TK_OddRow)
            return 0x0F0;
        break;
    case TK_MarkedArea:
        if (iState == TK_MarkedNormal)
            return 0x15C;
        if (iState == TK_Pressed)
            return 0x160;
        break;
    default:
        break;
    }
    // States not handled above end here, for example a report list's column header, which gets
    // 0x0D8.
    return clNormalOffsets(iType).iBk;
}

int iTextOffset(int iType, int iState, bool fForSetter)
{
    if (!fIsElementType(iType))
        return -1;
    if (fHasButtonStates(iType)) {
        // For a pressed push button the getter gives 0x040 and the setter 0x038. The other three
        // button types have no pressed text, so both give the normal one.
        if (iState == TK_Hot || (iType == TK_PushButton && iState == TK_Pressed && !fForSetter))
            return iButtonStatesBase(iType);
        // For a check box this is 0x054 + 0x10 + 0x10 = 0x074.
        if (iState == TK_Disabled)
            return iButtonStatesBase(iType) + 0x10;
    }
    switch (iType) {
    case TK_Edit:
        if (iState == TK_Disabled)
            return 0x13C;
        if (iState == TK_MarkedEdit)
            return 0x144;
        break;
    case TK_TreeView:
        if (iState == TK_Selected)
            return 0x0C8;
        break;
    case TK_MarkedTreeView:
        if (iState == TK_Selected)
            return 0x1B8;
        break;
    case TK_ReportList:
        // A selected row has no text colour of its own and gets the normal 0x0DC.
        if (iState == TK_Hot)
            return 0x0E4;
        break;
    case TK_MarkedArea:
        if (iState == TK_Hot)
            return 0x168;
        if (iState == TK_Disabled)
            return 0x16C;
        break;
    default:
        break;
    }
    return clNormalOffsets(iType).iText;
}

int iBorderOffset(int iType, int iState)
{
    if (!fIsElementType(iType))
        return -1;
    // This comes before the switch, so a hot tab control is answered here with 0x09C + 0x10 + 0x04
    // = 0x0B0.
    if (fHasButtonStates(iType) && iState == TK_Hot)
        return iButtonStatesBase(iType) + 0x04;
    switch (iType) {
    case TK_TabControl:
        if (iState == TK_UnselectedTabFrame)
            return 0x14C;
        break;
    case TK_ReportList:
        // Even and odd rows share one border although their backgrounds differ.
        if (iState == TK_EvenRow || iState == TK_OddRow)
            return 0x0F4;
        break;
    case TK_MarkedArea:
        if (iState == TK_MarkedNormal)
            return 0x170;
        if (iState == TK_Hot)
            return 0x174;
        if (iState == TK_Pressed)
            return 0x178;
        break;
    default:
        break;
    }
    // For the progress bar this is the -1 of its row, so -1 can also come back for a valid type.
    return clNormalOffsets(iType).iBorder;
}

} // namespace Tintkit

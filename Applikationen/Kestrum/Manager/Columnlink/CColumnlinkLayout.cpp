#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkLayout.h"

CColumnlinkLayout CColumnlinkLayout::clLayOut(const std::vector<bool>& afMultiLine)
{
    CColumnlinkLayout clLayout;
    clLayout.aiSlots.reserve(afMultiLine.size());
    int iSlot = 0;
    for (std::size_t i = 0; i < afMultiLine.size(); ++i) {
        if (iSlot == 0)
            clLayout.aiPageStarts.push_back(static_cast<int>(i));
        clLayout.aiSlots.push_back(iSlot);
        iSlot += afMultiLine[i] && iSlot != s_iLastLeftSlot ? 2 : 1;
        // A multi-line entry in the last slot ends the page as well.
        if (iSlot >= s_iSlots)
            iSlot = 0;
    }
    return clLayout;
}

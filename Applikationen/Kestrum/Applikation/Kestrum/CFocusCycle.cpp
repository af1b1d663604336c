/*
 * Finds the next focus position on one of two fixed rings of four, passing over the positions on a
 * skip list that state changes maintain.
 */
#include "Applikationen/Kestrum/Applikation/Kestrum/CFocusCycle.h"

#include <array>

namespace {
constexpr std::array<int, 4> s_aiFocusOrder = {3, 4, 1, 2};
constexpr std::array<int, 4> s_aiFocusOrderAlt = {3, 2, 1, 4};
} // namespace

int CFocusCycle::iNextPosition(int iFrom, bool fAlternativeOrder, bool fBackwards) const
{
    const std::array<int, 4>& aiRing = fAlternativeOrder ? s_aiFocusOrderAlt : s_aiFocusOrder;
    const int iRing = static_cast<int>(aiRing.size());
    int iIndex = -1;
    for (int i = 0; i < iRing; ++i)
        if (aiRing[i] == iFrom) {
            iIndex = i;
            break;
        }
    // A position that is not on the ring has no successor; 0 is no ring position and tells the
    // caller so.
    if (iIndex < 0)
        return 0;
    // Three steps forward on a ring of four are one step back, without a negative index: from
    // index 0 to (0 + 3) % 4 = 3.
    const int iStep = fBackwards ? iRing - 1 : 1;
    iIndex = (iIndex + iStep) % iRing;
    // A skip list that covers the whole ring still allows the one step.
    while (m_clDwAryFocusSkip.contains(aiRing[iIndex]) && m_clDwAryFocusSkip.size() < iRing)
        iIndex = (iIndex + iStep) % iRing;
    return aiRing[iIndex];
}

void CFocusCycle::vSetPositionState(int iPosition, int iState)
{
    // State 5 makes a position reachable again, any other state skips it. It is entered only once,
    // because iNextPosition compares the list's size with the ring's.
    if (iState == 5)
        m_clDwAryFocusSkip.removeOne(iPosition);
    else if (!m_clDwAryFocusSkip.contains(iPosition))
        m_clDwAryFocusSkip.append(iPosition);
}

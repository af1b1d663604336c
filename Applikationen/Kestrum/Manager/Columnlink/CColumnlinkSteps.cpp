/*
 * Computes record moves from one table of mode ids and step sizes. The table must stay ascending
 * with the one-record step first, because the fallback and the menu both skip that entry and rely
 * on the order.
 */
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkSteps.h"

#include <array>
#include <utility>

namespace ColumnlinkSteps {

namespace {

constexpr std::array<std::pair<int, int>, 7> s_aclStepTable{{
    {32772, 1}, {32773, 10}, {32774, 25}, {32775, 50}, {32776, 100}, {32777, 250}, {32778, 1000}}};

} // namespace

int iStepOf(int iMode)
{
    for (const auto& [iId, iStep] : s_aclStepTable)
        if (iId == iMode)
            return iStep;
    return 1;
}

long lTarget(long lPosition, int iDirection, int iMode, long lCount)
{
    if (lCount <= 0)
        return 0;
    if (iMode == s_iStartEnd)
        return iDirection < 0 ? 0 : lCount - 1;
    // From position 95 of 100 a step of 10 forward gives 105 and stops at 99; the wrap step from
    // 99 goes to 0.
    const long lNew = lPosition + iDirection * static_cast<long>(iStepOf(iMode));
    const bool fWrap = iMode == s_iKeyWrapStep;
    if (lNew < 0)
        return fWrap ? lCount - 1 : 0;
    if (lNew >= lCount)
        return fWrap ? 0 : lCount - 1;
    return lNew;
}

int iFittingMode(int iMode, long lCount)
{
    // With 60 records the step of 100 falls back to 50, and with fewer than 10 a multi-step mode
    // ends at start and end.
    if (iMode == s_iStartEnd || iStepOf(iMode) <= lCount)
        return iMode;
    // From 1000 down to 10; one record is no multi-step mode.
    for (auto it = s_aclStepTable.rbegin(); it != s_aclStepTable.rend() - 1; ++it)
        if (it->second <= lCount)
            return it->first;
    return s_iStartEnd;
}

std::vector<int> aiMenuModes(long lCount)
{
    std::vector<int> aiModes;
    for (auto it = s_aclStepTable.begin() + 1; it != s_aclStepTable.end(); ++it)
        if (it->second <= lCount)
            aiModes.push_back(it->first);
    return aiModes;
}

} // namespace ColumnlinkSteps

// The rules of the field multi-selection: which text tells the user how many
// entries to choose, when OK is allowed, and the bit mask of a choice (bit i
// is entry i; only the first 32 entries have a bit).
#pragma once

#include <QString>

#include <cstdint>

namespace FieldSelectionRules {

constexpr int s_iMaskEntries = 32;

// The rule text of dialog 173: options of a selection (fOptions) or fields
// of a data view, for n entries that can be chosen.
QString cStrRuleText(bool fOptions, int iEntries, int iMinimum, int iMaximum);
// s chosen of n; fewer entries than the minimum never block OK.
bool fIsOkAllowed(int iChosen, int iEntries, int iMinimum, int iMaximum);
// Bit i of the 32-bit mask, for i below 32.
constexpr std::uint32_t ulBit(int i)
{
    return i >= 0 && i < s_iMaskEntries ? std::uint32_t(1) << i : 0;
}

} // namespace FieldSelectionRules

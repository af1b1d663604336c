// Field lists against slots and pages: twelve slots a page, multi-line
// entries taking two slots except in the last slot of the left column, and
// a multi-line entry in the last slot ending the page.
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkLayout.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkSteps.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct LayoutCase {
    const char* pszName;
    int iFields;
    std::set<int> aiMultiLine; // field indexes with a multi-line entry
    std::vector<int> aiSlots;
    std::vector<int> aiPageStarts;
};

} // namespace

TEST(ColumnlinkLayoutTest, PutsFieldsIntoSlotsAndPages)
{
    const LayoutCase aclCases[] = {
        {"13 single-line", 13, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}, {0, 12}},
        {"multi-line in slot 5", 13, {4}, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 0, 1}, {0, 11}},
        {"multi-line in slot 6", 13, {5}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}, {0, 12}},
        {"multi-line in slot 12", 13, {11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}, {0, 12}},
        {"multi-line in slots 5 and 12", 13, {4, 10}, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 0, 1}, {0, 11}},
        {"all multi-line", 7, {0, 1, 2, 3, 4, 5, 6}, {0, 2, 4, 6, 8, 10, 0}, {0, 6}},
        {"no fields", 0, {}, {}, {}},
    };
    for (const LayoutCase& clCase : aclCases) {
        std::vector<bool> afMultiLine(clCase.iFields);
        for (const int i : clCase.aiMultiLine)
            afMultiLine[i] = true;
        const CColumnlinkLayout clLayout = CColumnlinkLayout::clLayOut(afMultiLine);
        EXPECT_EQ(clLayout.aiSlots, clCase.aiSlots) << clCase.pszName;
        EXPECT_EQ(clLayout.aiPageStarts, clCase.aiPageStarts) << clCase.pszName;
    }
}

namespace {

struct StepCase {
    long lPosition;
    int iDirection;
    int iMode;
    long lCount;
    long lTarget;
};

} // namespace

TEST(ColumnlinkStepsTest, StepsStopAtTheEndsAndTheKeyboardStepWraps)
{
    using namespace ColumnlinkSteps;
    const StepCase aclCases[] = {
        {2, -1, 32774, 40, 0},   // step 25 from record 3 of 40 goes to record 1
        {2, +1, 32774, 40, 27},  // and forward to record 28
        {30, +1, 32774, 40, 39}, // beyond the end: the last record
        {5, -1, s_iStartEnd, 40, 0},
        {5, +1, s_iStartEnd, 40, 39},
        {3, +1, 32772, 7, 4},
        {6, +1, 32772, 7, 6},
        {6, +1, s_iKeyWrapStep, 7, 0}, // Ctrl+PageDown on the last record
        {0, -1, s_iKeyWrapStep, 7, 6}, // Ctrl+PageUp on the first
        {0, -1, 32772, 7, 0},
        {0, +1, 32772, 0, 0},
    };
    for (const StepCase& clCase : aclCases)
        EXPECT_EQ(lTarget(clCase.lPosition, clCase.iDirection, clCase.iMode, clCase.lCount), clCase.lTarget)
            << clCase.lPosition << " " << clCase.iDirection << " " << clCase.iMode;
}

TEST(ColumnlinkStepsTest, ModesFollowTheRecordCount)
{
    using namespace ColumnlinkSteps;
    EXPECT_EQ(iFittingMode(32773, 7), s_iStartEnd);
    EXPECT_EQ(iFittingMode(32778, 300), 32777);
    EXPECT_EQ(iFittingMode(32774, 25), 32774);
    EXPECT_EQ(iFittingMode(s_iStartEnd, 0), s_iStartEnd);
    EXPECT_TRUE(aiMenuModes(7).empty());
    EXPECT_EQ(aiMenuModes(60), (std::vector<int>{32773, 32774, 32775}));
}

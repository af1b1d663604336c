/*
 * Checks how the label rows stored for a template and the labels found in its file are turned into
 * an ordered list of steps and the rows that result. Small helpers build the two input lists and
 * flatten the plan into lines of text, so a case can compare steps, their order and their flags at
 * once. No database or file takes part: the plan is complete once constructed, and the tests just
 * read it. A label finds its stored row through the name in its ID, while its caption gives the
 * name the row shall have.
 */
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CTemplateLabelPlan.h"

#include <gtest/gtest.h>

namespace {

using Plan = CTemplateLabelPlan;
using Kind = CTemplateLabelPlan::StepKind;

// Builds a stored row. The trailing values default to zero, so a case spells out only what it
// depends on.
Plan::SRow clRow(long lId, const char* pszName, long lMode = 0, long lCoding = 0, long lGroup = 0, long lPosition = 0)
{
    // The fields are filled by position, so this order must match the declaration of SRow. Most of
    // them are long, and two swapped values would still compile.
    return Plan::SRow{lId, QString::fromUtf8(pszName), lMode, lCoding, lGroup, lPosition};
}

// Builds a label as read from the file: pszValue is its present caption, pszId the name it had
// before, empty for a label that has none yet.
Plan::SLabel clLabel(const char* pszValue, const char* pszId, long lPosition = 0,
                     const char* pszBinding = "", long lCoding = 0, long lCodingGroup = 0)
{
    // The position is the third argument of the helper but the last field of SLabel, so the order
    // changes here.
    return Plan::SLabel{QString::fromUtf8(pszValue), QString::fromUtf8(pszId), QString::fromUtf8(pszBinding),
                        lCoding, lCodingGroup, lPosition};
}

// The steps as "Kind id name" lines, for one comparison per case.
std::vector<std::string> aSteps(const Plan& clPlan)
{
    // Indexed by the number of the step kind, so the texts must stand in the order of the
    // enumeration. A kind added there needs its text here, or the index would run past the end.
    static const char* const apszKinds[] = {"Delete", "Rename", "Write", "WritePosition", "Append"};
    std::vector<std::string> a;
    for (const Plan::SStep& clStep : clPlan.aGetSteps()) {
        std::string s = std::string(apszKinds[int(clStep.eKind)]) + " " + std::to_string(clStep.lId) + " "
            + clStep.clRow.cStrName.toStdString();
        // The flags are written only when set. An expected line without "new" or "rebind"
        // therefore also states that the flag is false.
        if (clStep.fNewLabel)
            s += " new";
        if (clStep.fRebind)
            s += " rebind";
        a.push_back(s);
    }
    return a;
}

// Lists ID and name in the order the plan holds its rows; the other fields are compared by the
// tests that need them.
std::vector<std::string> aNames(const Plan& clPlan)
{
    std::vector<std::string> a;
    for (const Plan::SRow& clRow : clPlan.aGetRows())
        a.push_back(std::to_string(clRow.lId) + " " + clRow.cStrName.toStdString());
    return a;
}

} // namespace

TEST(TemplateLabelPlan, ATemplateWithoutLabelsLosesAllItsRows)
{
    const Plan clPlan({clRow(1, "Kopf"), clRow(2, "Fuss")}, {});
    EXPECT_EQ(aSteps(clPlan), (std::vector<std::string>{"Delete 1 Kopf", "Delete 2 Fuss"}));
    EXPECT_TRUE(clPlan.aGetRows().empty());
}

// The ID "Kopf" still matches row 1, so the caption "Titel" becomes its new name. The position is
// 10 on both sides, which is why no second step follows the rename.
TEST(TemplateLabelPlan, ANewCaptionRenamesTheRowItsIdStillNames)
{
    const Plan clPlan({clRow(1, "Kopf", 0, 0, 0, 10)}, {clLabel("Titel", "Kopf", 10)});
    EXPECT_EQ(aSteps(clPlan), (std::vector<std::string>{"Rename 1 Titel"}));
    EXPECT_EQ(aNames(clPlan), (std::vector<std::string>{"1 Titel"}));
}

TEST(TemplateLabelPlan, ACaptionNamingAnotherLabelDropsTheOldLabel)
{
    // The button that was Kopf now reads Fuss: a second place of Fuss, which
    // keeps the attributes and position of its first place.
    const Plan clPlan({clRow(1, "Kopf", 0, 0, 0, 10), clRow(2, "Fuss", 0, 0, 0, 50)},
                      {clLabel("Fuss", "Kopf", 10), clLabel("Fuss", "Fuss", 50)});
    // No label keeps the name Kopf, so row 1 goes first. Fuss then has its first place at 10
    // instead of 50, and as nothing else differs, its position alone is written.
    EXPECT_EQ(aSteps(clPlan), (std::vector<std::string>{"Delete 1 Kopf", "WritePosition 2 Fuss"}));
    ASSERT_EQ(clPlan.aGetRows().size(), 1u);
    EXPECT_EQ(clPlan.aGetRows()[0].lPosition, 10);
}

// Mode 2 with action 7 equals the binding "ACTION" with action 7, and the position is the same, so
// the letter case is the one difference. A delete and append instead of the rename would lose the
// row's ID.
TEST(TemplateLabelPlan, AChangeOfLetterCaseIsARenameThatKeepsTheRow)
{
    const Plan clPlan({clRow(1, "Kopf", 2, 7, 0, 10)}, {clLabel("kopf", "Kopf", 10, "ACTION", 7)});
    EXPECT_EQ(aSteps(clPlan), (std::vector<std::string>{"Rename 1 kopf"}));
    EXPECT_EQ(aNames(clPlan), (std::vector<std::string>{"1 kopf"}));
}

TEST(TemplateLabelPlan, LabelsOfOneNameShareOneRowWithTheFirstPlacesAttributes)
{
    const Plan clPlan({}, {clLabel("Kopf", "", 10, "ACTION", 4), clLabel("Kopf", "", 90, "", 0),
                           clLabel("Fuss", "", 200)});
    // Written from the last label to the first; placeholder ids for new rows.
    EXPECT_EQ(aSteps(clPlan), (std::vector<std::string>{"Append -1 Fuss new", "Append -2 Kopf new"}));
    // The rows stand in the order they were appended, last label first, so Kopf has index 1. It
    // takes position 10, mode 2 and action 4 from its first place; the second place, at 90 without
    // a binding, adds nothing.
    const Plan::SRow& clKopf = clPlan.aGetRows()[1];
    EXPECT_EQ(clKopf.lPosition, 10);
    EXPECT_EQ(clKopf.lBindingMode, 2);
    EXPECT_EQ(clKopf.lDefaultCodingId, 4);
}

TEST(TemplateLabelPlan, UnchangedLabelsNeedNoStepAndAGroupChangeAloneIsNotWritten)
{
    // Row 1 differs from its label just in the group, 7 against 8. That brings no step, and the
    // row in the plan keeps 7. Row 2 moves from 50 to 60 and needs its position written.
    const Plan clPlan({clRow(1, "Kopf", 1, 4, 7, 10), clRow(2, "Fuss", 0, 0, 0, 50)},
                      {clLabel("Kopf", "Kopf", 10, "group", 4, 8), clLabel("Fuss", "Fuss", 60)});
    EXPECT_EQ(aSteps(clPlan), (std::vector<std::string>{"WritePosition 2 Fuss"}));
    EXPECT_EQ(clPlan.aGetRows()[0].lDefaultCodingGroupId, 7);
}

TEST(TemplateLabelPlan, BindingTextsGiveTheirModes)
{
    struct Case { const char* pszBinding; long lMode; };
    // Letter case does not matter, but the whole text must match: one extra letter or a leading
    // space gives mode 0, as an empty text does.
    const Case aCases[] = {{"GROUP", 1}, {"group", 1}, {"Action", 2}, {"ACTION", 2},
                           {"NONE", 0}, {"", 0}, {"ACTIONS", 0}, {" GROUP", 0}};
    for (const Case& c : aCases)
        EXPECT_EQ(Plan::lBindingMode(QString::fromUtf8(c.pszBinding)), c.lMode) << c.pszBinding;
}

TEST(TemplateLabelPlan, TheDefaultGroupIsKeptOnlyForAGroupBindingWithADefaultAction)
{
    struct Case { const char* pszBinding; long lCoding; long lCodingGroup; long lGroup; };
    // The group survives only with mode 1 and an action other than 0. The label carries group 7 in
    // all cases, so a 0 in the last column shows that the plan dropped it.
    const Case aCases[] = {
        {"group", 4, 7, 7},
        {"GROUP", 0, 7, 0},     // no default action: no group
        {"ACTION", 4, 7, 0},
        {"", 4, 7, 0},
    };
    for (const Case& c : aCases) {
        const Plan clPlan({}, {clLabel("Kopf", "", 0, c.pszBinding, c.lCoding, c.lCodingGroup)});
        ASSERT_EQ(clPlan.aGetRows().size(), 1u);
        EXPECT_EQ(clPlan.aGetRows()[0].lDefaultCodingGroupId, c.lGroup) << c.pszBinding << " " << c.lCoding;
    }
}

TEST(TemplateLabelPlan, DocumentsAreReboundWhenTheBindingBecomesStricterOrItsActionChanges)
{
    struct Case { long lOldMode; long lOldCoding; const char* pszBinding; long lNewCoding; bool fRebind; };
    // Going from mode 0 to 1 or 2, or from 1 to 2, narrows what a document may bind. A changed
    // action counts only while the label is bound: with mode 2, 5 to 6 rebinds; with mode 0 it
    // does not.
    const Case aCases[] = {
        {0, 0, "ACTION", 5, true},    // free to one action
        {0, 5, "GROUP", 5, true},     // free to a group
        {1, 5, "ACTION", 5, true},    // group to its action
        {2, 5, "ACTION", 6, true},    // another default action
        {2, 5, "ACTION", 0, true},    // the default action is gone
        {2, 5, "", 5, false},         // looser: the documents' bindings still fit
        {2, 5, "GROUP", 5, false},
        {0, 5, "", 6, false},         // a free label's default is only a default
    };
    for (const Case& c : aCases) {
        const Plan clPlan({clRow(1, "Kopf", c.lOldMode, c.lOldCoding)},
                          {clLabel("Kopf", "Kopf", 0, c.pszBinding, c.lNewCoding)});
        // Each case changes the mode or the action but not the name or position, so exactly one
        // full write is due. The check must stop the test here, since the next line reads the
        // first step.
        ASSERT_EQ(clPlan.aGetSteps().size(), 1u) << c.lOldMode << " " << c.pszBinding;
        const Plan::SStep& clStep = clPlan.aGetSteps()[0];
        EXPECT_EQ(clStep.eKind, Kind::Write);
        EXPECT_EQ(clStep.fRebind, c.fRebind) << c.lOldMode << "/" << c.lOldCoding << " to " << c.pszBinding
                                              << "/" << c.lNewCoding;
        EXPECT_FALSE(clStep.fNewLabel);
        EXPECT_EQ(clStep.clRow.lBindingMode, Plan::lBindingMode(QString::fromUtf8(c.pszBinding)));
        EXPECT_EQ(clStep.clRow.lDefaultCodingId, c.lNewCoding);
    }
}

TEST(TemplateLabelPlan, AnIdNamingNoRowLeavesTheRowsAndQuotesAreNamesLikeAnyOther)
{
    // A label pasted from another template brings an ID no row here has.
    const Plan clPlan({clRow(1, "Kopf \"A\"", 0, 0, 0, 0)},
                      {clLabel("Neu", "Fremd", 0), clLabel("Kopf \"A\"", "Kopf \"A\"", 0)});
    // "Fremd" matches no row, so "Neu" is appended under the placeholder -1. The name with quotes
    // is found as it stands and needs no step.
    EXPECT_EQ(aSteps(clPlan), (std::vector<std::string>{"Append -1 Neu new"}));
    EXPECT_EQ(aNames(clPlan), (std::vector<std::string>{"1 Kopf \"A\"", "-1 Neu"}));
}

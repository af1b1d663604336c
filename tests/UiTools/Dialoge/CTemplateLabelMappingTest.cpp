// The exchange rules as pure logic: the automatic mapping over tables of
// label sets, its budget of trial assignments, the in-place choice, the
// candidate filters, the description and the stored filter settings.
#include "UiTools/Dialoge/CTemplateLabelMapping.h"

#include <gtest/gtest.h>

namespace {

// The mapping as "old>new" pairs, "old>-" for an ignored label.
QStringList clStrAryMappingPairs(const QStringList& clStrAryOld, const QStringList& clStrAryNew, const QList<int>& aiMapping)
{
    QStringList clStrAryPairs;
    for (int i = 0; i < clStrAryOld.size(); ++i)
        clStrAryPairs << clStrAryOld[i] + u'>' + (aiMapping.value(i, -1) < 0 ? QStringLiteral("-") : clStrAryNew[aiMapping[i]]);
    return clStrAryPairs;
}

} // namespace

TEST(CTemplateLabelMapping, AutoMapPicksTheBestScoringDistinctTargets)
{
    struct SAutoMapCase {
        QStringList clStrAryOld;
        QStringList clStrAryNew;
        QStringList clStrAryExpected;
        int iScore;
    };
    const SAutoMapCase aclCases[] = {
        {{"Fuss", "Menue"}, {"Fuss", "Kopf", "Menue links"}, {"Fuss>Fuss", "Menue>Menue links"}, 8},
        {{"Kopf", "Fuss", "Menue"}, {"Fuss"}, {"Kopf>-", "Fuss>Fuss", "Menue>-"}, 5},
        {{"Titel"}, {}, {"Titel>-"}, 0},
        {{}, {"Titel"}, {}, 0},
        // Case does not count; containment either way scores 3.
        {{"menueOben", "FUSSZEILE"}, {"MENUE", "fuss"}, {"menueOben>MENUE", "FUSSZEILE>fuss"}, 6},
        // Unrelated names are still paired, in index order on a tie.
        {{"A", "B"}, {"X", "Y"}, {"A>X", "B>Y"}, 2},
        // Upper-casing takes ß to SS.
        {{"Übersicht", "Straße"}, {"STRASSE", "übersicht"}, {"Übersicht>übersicht", "Straße>STRASSE"}, 10},
    };
    for (const SAutoMapCase& clCase : aclCases) {
        const CTemplateLabelMapping::SMapping clMapping = CTemplateLabelMapping::clAutoMap(clCase.clStrAryOld, clCase.clStrAryNew);
        EXPECT_EQ(clStrAryMappingPairs(clCase.clStrAryOld, clCase.clStrAryNew, clMapping.aiNewIndex), clCase.clStrAryExpected)
            << clCase.clStrAryOld.join(u',').toStdString();
        EXPECT_EQ(clMapping.iScore, clCase.iScore) << clCase.clStrAryOld.join(u',').toStdString();
    }
}

TEST(CTemplateLabelMapping, TheSearchStopsSoonAfterItsBudgetWithTheBestFoundSoFar)
{
    // Twelve labels on each side: the full search would try billions of assignments.
    QStringList clStrAryOld, clStrAryNew;
    for (int i = 0; i < 12; ++i) {
        clStrAryOld << QStringLiteral("Marke%1").arg(i);
        clStrAryNew << QStringLiteral("Marke%1").arg(11 - i);
    }
    const CTemplateLabelMapping::SMapping clMapping = CTemplateLabelMapping::clAutoMap(clStrAryOld, clStrAryNew);
    // Past the budget each open level still tries its remaining pairs once more, returning at once.
    EXPECT_GT(clMapping.iTrials, CTemplateLabelMapping::s_iTrialBudget);
    EXPECT_LE(clMapping.iTrials, CTemplateLabelMapping::s_iTrialBudget + 12 * 12 * 12);
    // Every old label is paired with a distinct new one.
    QList<int> aiTargets = clMapping.aiNewIndex;
    std::sort(aiTargets.begin(), aiTargets.end());
    EXPECT_TRUE(std::adjacent_find(aiTargets.begin(), aiTargets.end()) == aiTargets.end());
    EXPECT_FALSE(aiTargets.contains(CTemplateLabelMapping::s_iIgnore));
    EXPECT_GE(clMapping.iScore, 12);

    // A small search runs to its end: 3 old × 3 new labels try 3·3 + 3·3·2·2 + 3·3·2·2·1·1 assignments.
    const CTemplateLabelMapping::SMapping clSmall = CTemplateLabelMapping::clAutoMap({"a", "b", "c"}, {"x", "y", "z"});
    EXPECT_EQ(clSmall.iTrials, 9 + 36 + 36);
}

TEST(CTemplateLabelMapping, ChoosingATakenTargetMovesIt)
{
    struct SAssignCase {
        QList<int> aiBefore;
        int iRow;
        int iNewIndex;
        QList<int> aiAfter;
    };
    const SAssignCase aclCases[] = {
        {{0, 1, -1}, 2, 1, {0, -1, 1}},
        {{0, 1, 2}, 0, -1, {-1, 1, 2}},
        {{-1, -1}, 1, -1, {-1, -1}},
        {{0, 1}, 0, 0, {0, 1}},
        {{0, 1}, 5, 0, {0, 1}},
    };
    for (const SAssignCase& clCase : aclCases) {
        QList<int> aiMapping = clCase.aiBefore;
        CTemplateLabelMapping::vAssign(aiMapping, clCase.iRow, clCase.iNewIndex);
        EXPECT_EQ(aiMapping, clCase.aiAfter) << clCase.iRow << ' ' << clCase.iNewIndex;
    }
}

TEST(CTemplateLabelMapping, FiltersCountOnlyLabelsNotFirmlyBoundAndCompareNamesExactly)
{
    struct SFilterCase {
        QStringList clStrAryCandidate;
        bool fCount;
        bool fNames;
        bool fPasses;
    };
    const QStringList clStrAryOld{"Fuss", "Kopf"};
    const SFilterCase aclCases[] = {
        {{"Fuss", "Kopf"}, true, true, true},
        {{"Fuss", "kopf"}, true, true, false},
        {{"Fuss", "kopf"}, true, false, true},
        {{"Fuss", "Kopf", "Menue"}, false, true, true},
        {{"Fuss", "Kopf", "Menue"}, true, false, false},
        {{"Fuss"}, false, true, false},
        {{}, false, false, true},
    };
    for (const SFilterCase& clCase : aclCases)
        EXPECT_EQ(CTemplateLabelMapping::fPassesFilters(clStrAryOld, clCase.clStrAryCandidate, clCase.fCount, clCase.fNames),
                  clCase.fPasses)
            << clCase.clStrAryCandidate.join(u',').toStdString() << ' ' << clCase.fCount << clCase.fNames;
}

TEST(CTemplateLabelMapping, DescriptionAndStoredFilters)
{
    EXPECT_EQ(CTemplateLabelMapping::cStrDescribe({}, "Leer"), QStringLiteral("Enthält keine Aktionsmarke. Leer"));
    EXPECT_EQ(CTemplateLabelMapping::cStrDescribe({"Fuss"}, ""), QStringLiteral("Enthält Aktionsmarke Fuss. "));
    EXPECT_EQ(CTemplateLabelMapping::cStrDescribe({"Fuss", "Kopf"}, "Für Größen"),
              QStringLiteral("Enthält Aktionsmarken Fuss,Kopf. Für Größen"));

    using SFilters = CTemplateLabelMapping::SFilters;
    struct SParseCase {
        QString clStrSetting;
        SFilters clFilters;
    };
    const SParseCase aclCases[] = {
        {"1,0,2,Startseiten", {true, false, true, "Startseiten"}},
        {"0,1,0,Über uns", {false, true, false, "Über"}},
        {"-1,5", {false, true, false, ""}},
        {"", {}},
        {"x,1,1,A", {}},
        {"1,1,1,", {true, true, true, ""}},
        {"1,1,1,A,B", {true, true, true, "A,B"}},
        {"1,1,1," + QString(300, u'g'), {true, true, true, QString(255, u'g')}},
    };
    for (const SParseCase& clCase : aclCases)
        EXPECT_TRUE(CTemplateLabelMapping::clParseFilters(clCase.clStrSetting) == clCase.clFilters) << clCase.clStrSetting.toStdString();
    EXPECT_EQ(CTemplateLabelMapping::cStrFormatFilters({true, false, true, "Über"}), QStringLiteral("1,0,1,Über"));
}

/*
 * Exercises the bookkeeping of ids during an import: which archive id a new id came from, which
 * object finally stands in for a replaced one, and the text that explains a replacement.
 * Replacements form chains that are followed to their end, and 0 means that there is no entry.
 */
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CImportIdMapTest, ImportIdsAreKnownByTheNewId)
{
    CImportIdMap clMap;
    clMap.vAddImportId(101, 7);
    clMap.vAddImportId(102, 101);
    EXPECT_EQ(clMap.lGetImportId(101), 7);
    EXPECT_EQ(clMap.lGetImportId(102), 101);
    // The lookup runs from new id to archive id only; 7 was given as an archive id and is not
    // found.
    EXPECT_EQ(clMap.lGetImportId(7), 0) << "an archive id is no new id";
}

TEST(CImportIdMapTest, ChainsEndAtTheirLastMemberAndNeverLoop)
{
    struct Step {
        long lReplaced;
        long lReplacing;
    };
    struct Case {
        const char* pszWhat;
        std::vector<Step> aclSteps;
        long lAsked;
        long lFinal;
    };
    // A step that would close a circle is dropped and the earlier ones stay. After 1 to 2 and 2 to
    // 3, the step 3 to 1 would lead back to 3, so asking for 3 gives 0.
    const Case aclCases[] = {
        {"not replaced", {}, 1, 0},
        {"direct", {{1, 2}}, 1, 2},
        {"chain", {{1, 2}, {2, 3}}, 1, 3},
        {"chain recorded backwards", {{2, 3}, {1, 2}}, 1, 3},
        {"A by B, then B by A keeps the first", {{1, 2}, {2, 1}}, 1, 2},
        {"... and B stays unreplaced", {{1, 2}, {2, 1}}, 2, 0},
        {"longer cycle is refused", {{1, 2}, {2, 3}, {3, 1}}, 3, 0},
        {"itself", {{4, 4}}, 4, 0},
        {"a later decision overrides", {{1, 2}, {1, 3}}, 1, 3},
    };
    for (const Case& c : aclCases) {
        CImportIdMap clMap;
        for (const Step& s : c.aclSteps)
            clMap.vSetReplacement(s.lReplaced, s.lReplacing);
        EXPECT_EQ(clMap.lGetFinalReplacementId(c.lAsked), c.lFinal) << c.pszWhat;
    }
}

TEST(CImportIdMapTest, TextsAreKeptPerPairAndSurviveRemoveAll)
{
    CImportIdMap clMap;
    clMap.vAddReplacement(5, 9, QStringLiteral("Die importierte A wird durch die B ersetzt"));
    // A negative id must not be mistaken for another key, which the query for (0, 2) below
    // confirms.
    clMap.vAddReplacement(-1, 2, QStringLiteral("negativ"));
    clMap.vAddImportId(5, 1);
    ASSERT_TRUE(clMap.pcGetReplacementText(5, 9));
    EXPECT_EQ(*clMap.pcGetReplacementText(5, 9), QStringLiteral("Die importierte A wird durch die B ersetzt"));
    EXPECT_EQ(clMap.pcGetReplacementText(9, 5), nullptr) << "the pair has a direction";
    ASSERT_TRUE(clMap.pcGetReplacementText(-1, 2));
    EXPECT_EQ(clMap.pcGetReplacementText(0, 2), nullptr);
    // vAddReplacement records the replacement along with its text; no vSetReplacement was called
    // here.
    EXPECT_EQ(clMap.lGetFinalReplacementId(5), 9);

    // Clears the ids and replacements but keeps the texts, which can still be fetched afterwards.
    clMap.vRemoveAll();
    EXPECT_EQ(clMap.lGetFinalReplacementId(5), 0);
    EXPECT_EQ(clMap.lGetImportId(5), 0);
    EXPECT_NE(clMap.pcGetReplacementText(5, 9), nullptr);
}

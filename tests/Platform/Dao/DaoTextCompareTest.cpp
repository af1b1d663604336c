// Text comparison without case, umlauts included, and Jet LIKE patterns, as
// SQL in a real database sees them.
#include "DaoFixture.h"

#include "Platform/Dao/CJetLikePattern.h"
#include "Platform/Dao/DaoTextCompare.h"

#include <gtest/gtest.h>

TEST(DaoTextCompare, EqualWithoutCaseAndOrderedLikeADictionary)
{
    const struct {
        const char* pszA;
        const char* pszB;
        int iSign;
    } aclCases[] = {
        {"Müller", "MÜLLER", 0},
        {"straße", "STRASSE", 1},
        {"Muller", "Müller", -1},
        {"Müller", "Mullerz", -1},
        {"Ärger", "Arm", -1},
        {"Zebra", "äpfel", 1},
        {"abc", "ABD", -1},
        {"", "a", -1},
        {"Öl", "ÖL", 0},
    };
    for (const auto& clCase : aclCases) {
        const int iResult = DaoTextCompare::iCompare(QString::fromUtf8(clCase.pszA), QString::fromUtf8(clCase.pszB));
        EXPECT_EQ((iResult > 0) - (iResult < 0), clCase.iSign) << clCase.pszA << " / " << clCase.pszB;
        const int iReverse = DaoTextCompare::iCompare(QString::fromUtf8(clCase.pszB), QString::fromUtf8(clCase.pszA));
        EXPECT_EQ((iReverse > 0) - (iReverse < 0), -clCase.iSign) << clCase.pszB << " / " << clCase.pszA;
    }
}

TEST(CJetLikePattern, MatchesJetWildcards)
{
    const struct {
        const char* pszPattern;
        const char* pszText;
        bool fMatch;
    } aclCases[] = {
        {"M*", "Müller", true},
        {"m*", "MÜLLER", true},
        {"*ü*", "MÜLLER", true},
        {"M?ller", "Müller", true},
        {"M?ller", "Mller", false},
        {"*1#", "Raum 17", true},
        {"*1#", "Raum 1a", false},
        {"[A-C]*", "beta", true},
        {"[!A-C]*", "beta", false},
        {"100[*]", "100*", true},
        {"100[*]", "1000", false},
        {"a%b", "a%b", true},
        {"a%b", "axxb", false},
        {"*\n*", "zwei\nZeilen", true},
        {"* HTM *", " HTM ASP ", true},
        {"", "", true},
        {"*", "", true},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CJetLikePattern(QString::fromUtf8(clCase.pszPattern)).fMatch(QString::fromUtf8(clCase.pszText)), clCase.fMatch)
            << clCase.pszPattern << " ~ " << clCase.pszText;
}

class DaoTextCompareSqlTest : public DaoFixture {};

TEST_F(DaoTextCompareSqlTest, TextColumnsSortAndCompareThroughTheCollation)
{
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name) VALUES ('ärger')"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name) VALUES ('Zorn')"));
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM KUNDE WHERE Name <> 'meier' ORDER BY Name"));
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("ärger"), QStringLiteral("Müller"), QStringLiteral("Schulz"), QStringLiteral("Zorn")}));
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Count(*) FROM KUNDE WHERE Name LIKE 'ÄR*' OR Name = 'ZORN'")).lVal, 2);
}

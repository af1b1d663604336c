// The answer types of provider questions: the kind from the first
// character, the length bounds from "<min>-<max>" after the second, and the
// message of the first rule an answer breaks.
#include "Applikationen/Kestrum/Manager/Upload/CProviderAnswerType.h"

#include <gtest/gtest.h>

// The first character gives the kind and its case matters: "N" means digits, while "n:1-5" falls
// back to text but keeps its bounds. Blanks around the numbers are skipped, so "T: 3- 8" gives 3
// and 8. A missing bound falls back to 0 or 255, as "T:4" shows with 4 to 255.
TEST(CProviderAnswerTypeTest, TypeTextGivesKindAndBounds)
{
    const struct {
        const char* pszType;
        CProviderAnswerType::EKind eKind;
        int iMin;
        int iMax;
    } aclCases[] = {
        {"N:1-5", CProviderAnswerType::Digits, 1, 5},
        {"C 0-20", CProviderAnswerType::ActionName, 0, 20},
        {"T: 3- 8", CProviderAnswerType::Text, 3, 8},
        {"T:4", CProviderAnswerType::Text, 4, 255},
        // No numbers: what a location's text can hold.
        {"N", CProviderAnswerType::Digits, 0, 255},
        {"", CProviderAnswerType::Text, 0, 255},
        {"n:1-5", CProviderAnswerType::Text, 1, 5},
    };
    for (const auto& clCase : aclCases) {
        const CProviderAnswerType clType = CProviderAnswerType::clParse(QString::fromUtf8(clCase.pszType));
        EXPECT_EQ(clType.eKind, clCase.eKind) << clCase.pszType;
        EXPECT_EQ(clType.iMinLength, clCase.iMin) << clCase.pszType;
        EXPECT_EQ(clType.iMaxLength, clCase.iMax) << clCase.pszType;
    }
}

TEST(CProviderAnswerTypeTest, AnswerBreakingARuleGetsItsMessage)
{
    const CProviderAnswerType clDigits = CProviderAnswerType::clParse(QStringLiteral("N:1-5"));
    const CProviderAnswerType clText = CProviderAnswerType::clParse(QStringLiteral("T:2-3"));
    // The types are held by reference, so clDigits and clText must outlive the table. An empty
    // refusal means the answer is accepted.
    const struct {
        const CProviderAnswerType& rType;
        const char* pszAnswer;
        const char* pszRefusal;
    } aclCases[] = {
        {clDigits, "12a", "Es sind nur numerische Zeichen gültig"},
        {clDigits, "123456", "Bitte geben Sie maximal 5 Zeichen ein"},
        {clDigits, "", "Bitte geben Sie mindestens 1 Zeichen ein"},
        {clDigits, "1234", ""},
        {clDigits, "١٢", "Es sind nur numerische Zeichen gültig"},
        {clText, "a\"b", ""},
        {clText, "abcd", "Bitte geben Sie maximal 3 Zeichen ein"},
    };
    // "12a" has a valid length and breaks the character rule alone; the empty answer passes that
    // rule and fails the minimum. Digits of other scripts are refused too, so a general Unicode
    // digit test would be too wide.
    for (const auto& clCase : aclCases)
        EXPECT_EQ(clCase.rType.cStrRefusal(QString::fromUtf8(clCase.pszAnswer)), QString::fromUtf8(clCase.pszRefusal)) << clCase.pszAnswer;
}

// Which numbers of a translated condition become parameters, and which stay
// as they are written.
#include "Platform/Dao/DaoLiftedLiterals.h"

#include "DaoFixture.h"

#include <gtest/gtest.h>

#include <vector>

// Numbering starts at 101 and goes up with each number lifted. In the second case 5, 1, 2 and 7
// become ?101 to ?104, and the minus of -7 stays in the text: -?104 with the value 7. A number of
// 18 digits is lifted, one of 19 stays as written, and so do fractions, exponents and hex numbers.
TEST(DaoLiftedLiteralsTest, PlainWholeNumbersOutsideTextsAndNamesBecomeNumberedParameters)
{
    const struct {
        const char* pszCondition;
        const char* pszLifted;  // nullptr: as it stands
        std::vector<int64_t> clValues;
    } aclCases[] = {
        {"\"T\".\"VariableId\" = 123", "\"T\".\"VariableId\" = ?101", {123}},
        {"\"T1\".\"A\" > 5 AND \"B\" IN (1,2) AND -7 < C", "\"T1\".\"A\" > ?101 AND \"B\" IN (?102,?103) AND -?104 < C", {5, 1, 2, 7}},
        {"'Wert 7' = \"Name 8\" AND [Feld 9] = 008 AND Spalte2 = 4", "'Wert 7' = \"Name 8\" AND [Feld 9] = ?101 AND Spalte2 = ?102", {8, 4}},
        {"'It''s 5' = x AND \"a\"\"6\" = y", nullptr, {}},
        {"Größe3 = 1 AND `z 4` = 2", "Größe3 = ?101 AND `z 4` = ?102", {1, 2}},
        {"x = 1.5 OR x = .5 OR x = 1e5 OR x = 2E-3 OR x = 0x1F OR x = 5.", nullptr, {}},
        {"x = 123456789012345678 OR y = 1234567890123456789", "x = ?101 OR y = 1234567890123456789", {123456789012345678}},
        {"x = X'0A' AND y = 3", "x = X'0A' AND y = ?101", {3}},
        // Parameters or comments of its own: nothing is lifted.
        {"x = ? AND y = 3", nullptr, {}},
        {"x = 3 -- 4", nullptr, {}},
        {"x = 3 /* 4 */", nullptr, {}},
        {"x = :a AND y = 3", nullptr, {}},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCondition);
        const QString clStrCondition = QString::fromUtf8(clCase.pszCondition);
        // The 42 shows that old contents are dropped: the list must end up with exactly the lifted
        // values, and empty where nothing was lifted.
        std::vector<int64_t> clValues{42};
        EXPECT_EQ(DaoLiftedLiterals::cStrLiftIntegers(clStrCondition, 101, clValues),
                  clCase.pszLifted ? QString::fromUtf8(clCase.pszLifted) : clStrCondition);
        EXPECT_EQ(clValues, clCase.clValues);
    }
}

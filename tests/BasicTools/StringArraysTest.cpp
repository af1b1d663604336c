/*
 * Checks searching and removing in two string lists, where a flag, a mode number or the chosen
 * overload decides whether letter case counts.
 */
#include "BasicTools/CFindStringArray.h"
#include "BasicTools/MyCStringArray.h"

#include <gtest/gtest.h>

TEST(MyCStringArray, FindFromAStartIndexExactlyOrWithoutCase)
{
    const MyCStringArray clArray{QStringLiteral("Äpfel"), QStringLiteral("birne"), QStringLiteral("äpfel"), QStringLiteral("Birne")};
    struct Case { QString clStrText; bool fCaseSensitive; int iStart; int iExpected; };
    // The search begins at the start index itself and returns a position in the whole list:
    // "birne" from 2 gives 3. A start of -1 or of the count finds nothing.
    const Case aCases[] = {
        {QStringLiteral("birne"), true, 0, 1},
        {QStringLiteral("BIRNE"), false, 0, 1},
        {QStringLiteral("BIRNE"), true, 0, -1},
        {QStringLiteral("birne"), false, 2, 3},
        {QStringLiteral("ÄPFEL"), false, 1, 2},     // umlauts without case too
        {QStringLiteral("äpfel"), true, 0, 2},
        {QStringLiteral("birne"), false, 4, -1},    // start index equal to the count
        {QStringLiteral("birne"), false, -1, -1},
        {QStringLiteral("kirsche"), false, 0, -1},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(clArray.iFind(c.clStrText, c.fCaseSensitive, c.iStart), c.iExpected) << c.clStrText.toStdString() << " from " << c.iStart;
    // Here the second argument is the start index and not the case flag: from 2 on, the match at 1
    // is passed over.
    EXPECT_EQ(clArray.iFind(QStringLiteral("BIRNE"), 2), 3) << "the two-argument form ignores case";
    EXPECT_EQ(MyCStringArray().iFind(QString(), 0), -1);
}

TEST(CFindStringArray, FindAndRemoveExactlyInModeOneElseWithoutCase)
{
    CFindStringArray clArray{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b")};
    EXPECT_EQ(clArray.iFindString(QStringLiteral("A"), 1), 1);
    EXPECT_EQ(clArray.iFindString(QStringLiteral("A"), 0), 0);
    EXPECT_EQ(clArray.iFindString(QStringLiteral("B"), 2), 2);
    EXPECT_EQ(clArray.iFindString(QStringLiteral("c"), 0), -1);

    // The copy lets both removals start from the same three entries.
    CFindStringArray clExact = clArray;
    clExact.vRemoveString(QStringLiteral("a"), 1);
    EXPECT_EQ(clExact, (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    // Without case, one call removes both "a" and "A", so removal does not stop at the first
    // match.
    clArray.vRemoveString(QStringLiteral("a"), 0);
    EXPECT_EQ(clArray, QStringList{QStringLiteral("b")});
}

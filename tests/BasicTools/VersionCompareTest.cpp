/*
 * Checks the comparison of version texts and the number reader, which takes a position by
 * reference and moves it on. The first test covers the sign of the result for whole texts, the
 * second follows the position through one text.
 */
#include "BasicTools/VersionCompare.h"

#include <gtest/gtest.h>

TEST(VersionCompare, ComparesNumberByNumberWhileBothTextsLast)
{
    // Numbers left over in the longer text do not count, so "1.2" equals "1.2.5". A number too
    // large for an int is expected to equal 2147483647.
    struct Case { QString clStr1; QString clStr2; int iExpected; };
    const Case aCases[] = {
        {QStringLiteral("1.2"), QStringLiteral("1.2.5"), 0},
        {QStringLiteral("1,10"), QStringLiteral("1.9"), 1},
        {QStringLiteral("2"), QStringLiteral("10"), -1},
        {QStringLiteral("1.0.3"), QStringLiteral("1.0.12"), -1},
        {QStringLiteral("1.0.0.0"), QStringLiteral("1,0,0,0"), 0},
        {QStringLiteral("2.0"), QStringLiteral("1.99"), 1},
        {QString(), QStringLiteral("1"), 0},
        {QStringLiteral(" 3. 4"), QStringLiteral("3.4"), 0},   // leading blanks as the text-to-number conversion takes them
        {QStringLiteral("1.-1"), QStringLiteral("1.0"), -1},
        {QStringLiteral("1b.2"), QStringLiteral("1.3"), -1},  // reading stops at the first non-digit, then skips to the separator
        {QStringLiteral("99999999999"), QStringLiteral("2147483647"), 0},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(iCompareVersions(c.clStr1, c.clStr2), c.iExpected) << c.clStr1.toStdString() << " : " << c.clStr2.toStdString();
        // Swapping the texts must flip the sign; equal texts stay at 0.
        EXPECT_EQ(iCompareVersions(c.clStr2, c.clStr1), -c.iExpected) << c.clStr2.toStdString() << " : " << c.clStr1.toStdString();
    }
}

TEST(VersionCompare, ReadingANumberMovesPastTheNextSeparator)
{
    // The comma after "3x" is at index 5, so reading goes on at 6, where the next comma yields an
    // empty number.
    const QString clStr = QStringLiteral("12.3x,,7");
    qsizetype iPos = 0;
    EXPECT_EQ(iReadVersionNumber(clStr, iPos), 12);
    EXPECT_EQ(iPos, 3);
    EXPECT_EQ(iReadVersionNumber(clStr, iPos), 3);
    EXPECT_EQ(iPos, 6);
    EXPECT_EQ(iReadVersionNumber(clStr, iPos), 0);   // the empty number between two commas
    EXPECT_EQ(iPos, 7);
    EXPECT_EQ(iReadVersionNumber(clStr, iPos), 7);
    EXPECT_EQ(iPos, 8);
    EXPECT_EQ(iReadVersionNumber(clStr, iPos), 0);
    EXPECT_EQ(iPos, 8) << "at the end the position stays";
}

/*
 * Checks small text helpers for trimming, counting, replacing, appending bytes, line breaks and
 * digits, mostly at their limits. Several change their argument in place, so table rows are copied
 * before the call. Only the trimming test collects reports.
 */
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/StringTools.h"

#include <gtest/gtest.h>

TEST(StringTools, TrimTrailingBlanksOnlyForShortTexts)
{
    CScriptedInteraction clInteraction;
    struct Case { QString clStrText; QString clStrExpected; };
    // Only blanks are cut: the tab in "a\t " stays. The last row has 254 + 1 = 255 characters and
    // is still accepted.
    const Case aCases[] = {
        {QStringLiteral("ab  "), QStringLiteral("ab")},
        {QStringLiteral("  a b"), QStringLiteral("  a b")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("a\t "), QStringLiteral("a\t")},
        {QString(254, QLatin1Char('x')) + QLatin1Char(' '), QString(254, QLatin1Char('x'))},
    };
    for (Case c : aCases) {
        EXPECT_TRUE(fTrimTrailingBlanks(c.clStrText));
        EXPECT_EQ(c.clStrText, c.clStrExpected);
    }
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());

    // With 255 + 1 = 256 characters the text is too long: the call returns false, leaves the blank
    // in place and reports once.
    QString clStrLong = QString(255, QLatin1Char('x')) + QLatin1Char(' ');
    const QString clStrBefore = clStrLong;
    EXPECT_FALSE(fTrimTrailingBlanks(clStrLong));
    EXPECT_EQ(clStrLong, clStrBefore);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Undefinierter Zustand:\r\n \r\n")));
}

TEST(StringTools, LengthRangeCountAndReplace)
{
    // A null text is outside the range even when zero is allowed, while an empty one counts as
    // length 0. Both bounds belong to the range.
    EXPECT_FALSE(fIsLengthInRange(QString(), 0, 10));
    EXPECT_TRUE(fIsLengthInRange(QStringLiteral(""), 0, 10));
    EXPECT_TRUE(fIsLengthInRange(QStringLiteral("abc"), 3, 3));
    EXPECT_FALSE(fIsLengthInRange(QStringLiteral("abcd"), 1, 3));
    EXPECT_FALSE(fIsLengthInRange(QStringLiteral("a"), 2, 3));

    EXPECT_EQ(iCountChar(QStringLiteral("a|b||c"), QLatin1Char('|')), 3);
    EXPECT_EQ(iCountChar(QString(), QLatin1Char('|')), 0);

    QString clStr = QStringLiteral("a|b|c|d");
    // The 4 limits the stretch searched, not the number of replacements: the bars at positions 1
    // and 3 change, the one at 5 stays. A limit beyond the end, as in the next call, is accepted.
    vReplaceChar(clStr, 4, QLatin1Char('|'), QChar());
    EXPECT_EQ(clStr, QStringLiteral("a") + QChar() + QStringLiteral("b") + QChar() + QStringLiteral("c|d"));
    vReplaceChar(clStr, 100, QLatin1Char('|'), QLatin1Char(';'));
    EXPECT_EQ(clStr.right(3), QStringLiteral("c;d"));
}

TEST(StringTools, AppendBytesStopsAtTheCountOrTheFirstZero)
{
    QString clStr = QStringLiteral(">");
    // The zero inside the bytes ends the append before the count of 5 is reached.
    vAppendBytes(clStr, "ab\0cd", 5);
    EXPECT_EQ(clStr, QStringLiteral(">ab"));
    vAppendBytes(clStr, "\x80\xE4xyz", 3);
    EXPECT_EQ(clStr, QStringLiteral(">ab€äx"));
    vAppendBytes(clStr, "xyz", 0);
    vAppendBytes(clStr, nullptr, 3);
    EXPECT_EQ(clStr, QStringLiteral(">ab€äx"));
}

TEST(StringTools, EveryKindOfLineBreakBecomesOneBlank)
{
    struct Case { QString clStrText; QString clStrExpected; };
    // "\r\n" and "\n\r" each count as one break, but a repeated character counts twice. Pairs are
    // taken from the left, so "\r\n\r\n" gives two blanks.
    const Case aCases[] = {
        {QStringLiteral("a\r\nb\n\rc\rd"), QStringLiteral("a b c d")},
        {QStringLiteral("a\n\nb"), QStringLiteral("a  b")},
        {QStringLiteral("a\r\rb"), QStringLiteral("a  b")},
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral("a  b")},
        {QStringLiteral("\n\r\n"), QStringLiteral("  ")},
        {QStringLiteral("ohne"), QStringLiteral("ohne")},
    };
    for (Case c : aCases) {
        vLineBreaksToBlanks(c.clStrText);
        EXPECT_EQ(c.clStrText, c.clStrExpected);
    }
}

TEST(StringTools, DigitTests)
{
    for (QChar c : QStringLiteral("0123456789"))
        EXPECT_TRUE(fIsDigit(c) && fIsHexDigit(c));
    for (QChar c : QStringLiteral("abcdefABCDEF"))
        EXPECT_TRUE(!fIsDigit(c) && fIsHexDigit(c));
    // Several of these characters lie directly beside the accepted ranges, such as '/' and ':'
    // around the digits, and would expose a bound that is off by one.
    for (QChar c : QStringLiteral("gG/:@`# ²"))
        EXPECT_FALSE(fIsHexDigit(c)) << int(c.unicode());
    // An empty text passes, so a caller that needs at least one digit must check for that itself.
    EXPECT_TRUE(fIsHexText(QString()));
    EXPECT_TRUE(fIsHexText(QStringLiteral("00aF")));
    EXPECT_FALSE(fIsHexText(QStringLiteral("#FF0000")));
}

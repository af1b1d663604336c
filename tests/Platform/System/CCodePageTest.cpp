/*
 * Checks that the conversion between ANSI bytes and QString gives each of the 256 bytes one
 * character and back, follows Windows-1252 where that differs from Latin-1, and writes '?' for
 * characters without a byte.
 */
#include "Platform/System/CCodePage.h"

#include <gtest/gtest.h>

TEST(CCodePage, EveryByteSurvivesTheRoundTrip)
{
    QByteArray baAll;
    for (int i = 0; i < 256; ++i)
        baAll.append(static_cast<char>(i));
    const QString clStr = CCodePage::clStrFromAnsi(baAll);
    ASSERT_EQ(clStr.size(), 256);
    EXPECT_EQ(CCodePage::baToAnsi(clStr), baAll);
}

TEST(CCodePage, MapsTheWindowsSpecificBytes)
{
    struct Case { unsigned char uc; char16_t u; };
    // Windows-1252 assigns no character to 0x81, so it maps to U+0081 and survives the way back.
    // Bytes such as 0xA0 and 0xE4 keep their value.
    const Case aCases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x84, 0x201E}, {0x8A, 0x0160}, {0x93, 0x201C},
        {0x96, 0x2013}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE4, 0x00E4}, {0xFE, 0x00FE}, {0x01, 0x0001},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(CCodePage::cFromAnsi(c.uc).unicode(), c.u) << int(c.uc);
        EXPECT_EQ(static_cast<unsigned char>(CCodePage::cToAnsi(QChar(c.u))), c.uc) << int(c.uc);
    }
}

TEST(CCodePage, CharactersWithoutAByteBecomeQuestionMarks)
{
    EXPECT_EQ(CCodePage::baToAnsi(QStringLiteral("a\u0100b\u4E2D")), QByteArray("a?b?"));
    // A character outside the basic plane is one character: one '?'.
    EXPECT_EQ(CCodePage::baToAnsi(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

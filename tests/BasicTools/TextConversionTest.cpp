/*
 * Checks hex coding, the grouping of digits by thousands and the conversion between HTML color
 * text and COLORREF. Each test walks a table of inputs with expected results and names the input
 * when a row fails, so one bad row does not hide the others. The hex and color tests also send
 * values through both directions, which ties each writer to its reader.
 */
#include "BasicTools/HexCoding.h"
#include "BasicTools/HtmlColor.h"
#include "BasicTools/ThousandsFormat.h"

#include <gtest/gtest.h>

TEST(HexCoding, EncodesTwoUpperCaseDigitsPerByteAndAtLeastOneByte)
{
    struct Case { QByteArray baBytes; qsizetype iCount; QString clStrExpected; };
    const Case aCases[] = {
        {"AB", 2, QStringLiteral("4142")},
        {QByteArray("\xFF\x00\x7F", 3), 3, QStringLiteral("FF007F")},
        {"AB", 1, QStringLiteral("41")},
        {"AB", 0, QStringLiteral("41")},   // a count of 0 still encodes the first byte
        {"", 0, QStringLiteral("00")},     // the terminating zero of an empty text
        {"AB", 9, QStringLiteral("4142")},
    };
    for (const Case& c : aCases) {
        // The old content shows that encoding replaces the text instead of appending to it.
        QString clStr = QStringLiteral("alt");
        vHexEncode(clStr, c.baBytes, c.iCount);
        EXPECT_EQ(clStr, c.clStrExpected) << c.baBytes.toHex().toStdString() << "/" << c.iCount;
    }
}

TEST(HexCoding, DecodesPairsUntilALowerCaseOrOtherCharacterAboveG)
{
    // In "414a42" the pair 41 gives "A", then the lower-case digit ends the reading and the valid
    // 42 behind it is lost. A length beyond the text, as 99 here, reads to its end only.
    struct Case { QString clStrText; qsizetype iLength; QByteArray baExpected; };
    const Case aCases[] = {
        {QStringLiteral("4142"), 4, "AB"},
        {QStringLiteral("4a42"), 4, ""},
        {QStringLiteral("414a42"), 6, "A"},
        {QStringLiteral("414243"), 4, "AB"},
        {QStringLiteral("414"), 3, "A"},        // a pair cut off by the end is not read
        {QStringLiteral("00"), 2, QByteArray(1, '\0')},
        {QStringLiteral("4142"), 0, ""},
        {QStringLiteral("4142"), 99, "AB"},
    };
    for (const Case& c : aCases) {
        QByteArray ba = "alt";
        vHexDecode(ba, c.clStrText, c.iLength);
        EXPECT_EQ(ba, c.baExpected) << c.clStrText.toStdString();
    }

    // Every byte value makes the round trip, so zero bytes and those above 0x7F must survive, and
    // the encoder may write only digits the decoder takes.
    QByteArray baAll;
    for (int i = 0; i < 256; ++i)
        baAll += static_cast<char>(i);
    QString clStrHex;
    vHexEncode(clStrHex, baAll, baAll.size());
    QByteArray baBack;
    vHexDecode(baBack, clStrHex, clStrHex.size());
    EXPECT_EQ(baBack, baAll);
}

TEST(ThousandsFormat, PointsBeforeEveryGroupOfThreeFromTheRight)
{
    // The tail form sets the last three characters aside and groups the rest: "1234567" splits
    // into "1234" and "567" and gives "1.234567". With ",89" as the tail the whole number is
    // grouped.
    struct Case { QString clStrIn; QString clStrPlain; QString clStrTail; };
    const Case aCases[] = {
        {QStringLiteral("1234567"), QStringLiteral("1.234.567"), QStringLiteral("1.234567")},
        // The plain form counts the decimals as a group; the tail form keeps them apart.
        {QStringLiteral("1234567,89"), QStringLiteral("1.234.567.,89"), QStringLiteral("1.234.567,89")},
        {QStringLiteral("1000"), QStringLiteral("1.000"), QStringLiteral("1000")},
        {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")},
        {QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12")},
        {QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("7")},
        {QStringLiteral("123456"), QStringLiteral("123.456"), QStringLiteral("123456")},
    };
    for (const Case& c : aCases) {
        QString clStr;
        EXPECT_TRUE(fFormatThousands(c.clStrIn, clStr));
        EXPECT_EQ(clStr, c.clStrPlain) << c.clStrIn.toStdString();
        EXPECT_TRUE(fFormatThousandsTail(c.clStrIn, clStr));
        EXPECT_EQ(clStr, c.clStrTail) << c.clStrIn.toStdString();
    }
    // Empty input is refused; only the return value is checked here, not what becomes of the text.
    QString clStr = QStringLiteral("alt");
    EXPECT_FALSE(fFormatThousands(QString(), clStr));
    EXPECT_FALSE(fFormatThousandsTail(QString(), clStr));
}

TEST(HtmlColor, RedComesFirstInTheTextAndLastInTheValue)
{
    // A COLORREF holds red in its lowest byte, so "FF8000" (red FF, green 80, blue 00) becomes
    // 0x000080FF. Short text counts as a number without leading zeros: "12" is 000012, blue alone.
    struct Case { QString clStrText; COLORREF crExpected; };
    const Case aCases[] = {
        {QStringLiteral("FF8000"), 0x000080FF},
        {QStringLiteral("ff8000"), 0x000080FF},
        {QStringLiteral("0000FF"), 0x00FF0000},
        {QStringLiteral("0x00FF00"), 0x0000FF00},
        {QStringLiteral("12"), 0x00120000},
        {QStringLiteral("12xyz"), 0x00120000},   // reading stops at the first non-digit
        {QStringLiteral("#FF0000"), 0},
        {QString(), 0},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(crHtmlColorToColorRef(c.clStrText), c.crExpected) << c.clStrText.toStdString();

    // The text has six digits without a prefix, even for small values.
    EXPECT_EQ(cStrColorRefToHtml(0x000080FF), QStringLiteral("FF8000"));
    EXPECT_EQ(cStrColorRefToHtml(0x000000FF), QStringLiteral("FF0000"));
    EXPECT_EQ(cStrColorRefToHtml(0), QStringLiteral("000000"));
    for (COLORREF cr : {0x00123456u, 0x00FFFFFFu, 0x00010203u})
        EXPECT_EQ(crHtmlColorToColorRef(cStrColorRefToHtml(cr)), cr);
}

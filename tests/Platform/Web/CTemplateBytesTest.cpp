// Template encodings: what the editor detects and how it writes characters back.
#include "Platform/Web/CTemplateBytes.h"

#include <gtest/gtest.h>

using CTemplateBytes::En_Encoding;

TEST(CTemplateBytesTest, DetectsTheDeclaredEncoding)
{
    struct Case { QByteArray baBytes; En_Encoding eExpected; };
    const Case aCases[] = {
        {"<html><body>\xE4</body></html>", En_Encoding::Windows1252},
        {"\xEF\xBB\xBF<html></html>", En_Encoding::Utf8WithBom},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">", En_Encoding::Utf8},
        {"<META CHARSET='utf8'>", En_Encoding::Utf8},
        {"<meta charset=\"windows-1252\">", En_Encoding::Windows1252},
        {"<p>charset=utf-8 outside a meta</p>", En_Encoding::Windows1252},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CTemplateBytes::eDetectEncoding(c.baBytes), c.eExpected) << c.baBytes.constData();
}

TEST(CTemplateBytesTest, WindowsTemplatesKeepTheirBytesAndReferenceTheRest)
{
    const QString clStrText = QStringLiteral("Grüße € ? \u0142 \U0001D11E");
    EXPECT_EQ(CTemplateBytes::baEncode(clStrText, En_Encoding::Windows1252),
              QByteArray("Gr\xFC\xDF" "e \x80 ? &#322; &#119070;"));
    EXPECT_EQ(CTemplateBytes::baEncode(clStrText, En_Encoding::Utf8WithBom), "\xEF\xBB\xBF" + clStrText.toUtf8());
    // A lone surrogate is no character: it is written as the replacement character.
    EXPECT_EQ(CTemplateBytes::baEncode(QString(QChar(0xD800)) + u'x', En_Encoding::Windows1252), QByteArray("&#65533;x"));
    const QByteArray baAnsi("Gr\xFC\xDF" "e \x80");
    EXPECT_EQ(CTemplateBytes::clStrDecode(baAnsi, En_Encoding::Windows1252), QStringLiteral("Grüße €"));
    EXPECT_EQ(CTemplateBytes::clStrDecode("\xEF\xBB\xBF\xC3\xA4", En_Encoding::Utf8WithBom), QStringLiteral("ä"));
}

TEST(CTemplateBytesTest, ActionCodeBlocksComeBackByteForByte)
{
    const QString clStrText = QStringLiteral("<a href=\"<**Ziel**>\">x</a><**If a < b Then**>\r\n<** unclosed");
    QStringList clStrLstBlocks;
    const QString clStrProtected = CTemplateBytes::clStrProtectBlocks(clStrText, clStrLstBlocks);
    EXPECT_EQ(clStrLstBlocks, QStringList({QStringLiteral("<**Ziel**>"), QStringLiteral("<**If a < b Then**>")}));
    EXPECT_FALSE(clStrProtected.contains(QLatin1String("<**Ziel")));
    EXPECT_EQ(CTemplateBytes::clStrRestoreBlocks(clStrProtected, clStrLstBlocks), clStrText);
}

TEST(CTemplateBytesTest, SavedTextGetsTheTemplatesLineEnds)
{
    struct Case { QString clStrFromEngine; bool fCrLf; QString clStrExpected; };
    const Case aCases[] = {
        {QStringLiteral("a\nb\r\nc"), true, QStringLiteral("a\r\nb\r\nc")},
        {QStringLiteral("a\nb\r\nc"), false, QStringLiteral("a\nb\nc")},
        {QStringLiteral("\r\r\n\n\r"), true, QStringLiteral("\r\r\n\r\n\r")},
        {QStringLiteral("\r\r\n\n\r"), false, QStringLiteral("\r\n\n\r")},
        {QString(), true, QString()},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CTemplateBytes::clStrWithLineEnds(c.clStrFromEngine, c.fCrLf), c.clStrExpected) << c.fCrLf;
}

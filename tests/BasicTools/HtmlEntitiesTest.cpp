/*
 * Checks the conversion between characters and HTML references in both directions. Tables of input
 * and expected text are run through one helper that takes the encoder or the decoder as a function
 * pointer, and a last test sends the characters from 160 to 255 and the four special ones through
 * both in turn.
 */
#include "BasicTools/HtmlEntities.h"

#include "Platform/System/CCodePage.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* pszWhat;
    QString clStrIn;
    QString clStrOut;
};

// Takes Windows-1252 bytes up to the first zero, so a test text cannot contain a zero byte.
QString clStrAnsi(const char* psz)
{
    return CCodePage::clStrFromAnsi(QByteArray(psz));
}

template <size_t N>
void vExpectCoded(void (*pfnCode)(QString&), const Case (&aCases)[N])
{
    for (const Case& c : aCases) {
        // The coders change their argument in place, so each row is copied and the table stays
        // constant.
        QString clStr = c.clStrIn;
        pfnCode(clStr);
        EXPECT_EQ(clStr, c.clStrOut) << c.pszWhat;
    }
}

TEST(HtmlEntities, Encoding)
{
    // An ampersand is left alone only if it starts a known name in exact letter case that ends
    // with a semicolon; otherwise it becomes "&amp;". Decimal references are not spared: "&#65;"
    // turns into "&amp;#65;", although the decoder would accept it.
    const Case aCases[] = {
        {"the four special characters", QStringLiteral("a<b>\"c\""), QStringLiteral("a&lt;b&gt;&quot;c&quot;")},
        {"a lone ampersand", QStringLiteral("A & B"), QStringLiteral("A &amp; B")},
        {"a reference stays", QStringLiteral("x &lt; y"), QStringLiteral("x &lt; y")},
        {"a reference that ends the text", QStringLiteral("x &lt;"), QStringLiteral("x &lt;")},
        {"a named reference of the upper half stays", QStringLiteral("&auml;&amp;&yuml;"), QStringLiteral("&auml;&amp;&yuml;")},
        {"a decimal reference", QStringLiteral("&#65;"), QStringLiteral("&amp;#65;")},
        {"a name without its semicolon", QStringLiteral("&lt"), QStringLiteral("&amp;lt")},
        {"a name in other letter case", QStringLiteral("&LT;"), QStringLiteral("&amp;LT;")},
        {"an unknown name", QStringLiteral("&euro;"), QStringLiteral("&amp;euro;")},
        {"an ampersand at the end", QStringLiteral("a&"), QStringLiteral("a&amp;")},
        {"the upper half", clStrAnsi("\xa0\xe4\xc4\xdf\xff"), QStringLiteral("&nbsp;&auml;&Auml;&szlig;&yuml;")},
        {"bytes 128 to 159 stay", clStrAnsi("\x80\x84\x93\x9f"), clStrAnsi("\x80\x84\x93\x9f")},
        {"the empty text", QString(), QString()},
    };
    vExpectCoded(vEncodeHtmlEntities, aCases);
}

TEST(HtmlEntities, Decoding)
{
    // What cannot be decoded stays as written. In "&x;&quot;;" the unknown "&x;" is kept, the scan
    // resumes behind its semicolon, "&quot;" becomes a quotation mark and the last semicolon is
    // plain text.
    const Case aCases[] = {
        {"less and greater than", QStringLiteral("&lt;b&gt;"), QStringLiteral("<b>")},
        {"a decimal reference", QStringLiteral("&#65;"), QStringLiteral("A")},
        {"a decimal reference after another reference", QStringLiteral("&amp;x&#65;"), QStringLiteral("&xA")},
        {"leading zeros", QStringLiteral("&#0065;"), QStringLiteral("A")},
        {"a decimal reference is a Windows-1252 byte", QStringLiteral("&#128;&#228;"), clStrAnsi("\x80\xe4")},
        {"above 255", QStringLiteral("&#256;"), QStringLiteral("&#256;")},
        {"a hexadecimal reference", QStringLiteral("&#x41;"), QStringLiteral("&#x41;")},
        {"a number sign alone", QStringLiteral("&#;"), QStringLiteral("&#;")},
        {"a sign before the number", QStringLiteral("&#+65;"), QStringLiteral("&#+65;")},
        {"a name in other letter case", QStringLiteral("&LT;&Amp;"), QStringLiteral("&LT;&Amp;")},
        {"a name not in the table", QStringLiteral("&euro;"), QStringLiteral("&euro;")},
        {"letter case tells the names apart", QStringLiteral("&Auml;&auml;"), clStrAnsi("\xc4\xe4")},
        {"a later ampersand starts anew", QStringLiteral("& &lt;"), QStringLiteral("& <")},
        {"no semicolon", QStringLiteral("&lt &gt"), QStringLiteral("&lt &gt")},
        {"the empty reference", QStringLiteral("&;"), QStringLiteral("&;")},
        {"the scan goes on after the semicolon", QStringLiteral("&x;&quot;;"), QStringLiteral("&x;\";")},
        {"a reference that ends the text", QStringLiteral("a&amp;"), QStringLiteral("a&")},
        {"the whole upper half", QStringLiteral("&nbsp;&iexcl;&times;&divide;&thorn;&yuml;"), clStrAnsi("\xa0\xa1\xd7\xf7\xfe\xff")},
    };
    vExpectCoded(vDecodeHtmlEntities, aCases);
    QString clStr = QStringLiteral("x&amp;");
    vDecodeHtmlEntities(clStr);
    // The length shows that the text really shrank from six characters to two, with nothing left
    // behind the decoded ampersand.
    EXPECT_EQ(clStr.size(), 2);
}

TEST(HtmlEntities, EveryTableCharacterSurvivesEncodingAndDecoding)
{
    QString clStrAll = QStringLiteral("\"&<>");
    for (int i = 160; i <= 255; ++i)
        clStrAll.append(QChar(static_cast<char16_t>(i)));
    QString clStr = clStrAll;
    vEncodeHtmlEntities(clStr);
    // Four special characters and the 96 from 160 to 255 make 100, each giving exactly one
    // reference. The original ampersand adds no extra one, since it becomes the start of "&amp;".
    EXPECT_EQ(clStr.count(u'&'), 100);
    EXPECT_EQ(clStr.count(u';'), 100);
    vDecodeHtmlEntities(clStr);
    EXPECT_EQ(clStr, clStrAll);
}

} // namespace

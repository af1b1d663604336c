#include "Applikationen/Kestrum/Applikation/Exception/CHTMLLexerException.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Tokens = std::vector<std::pair<int, QByteArray>>;

Tokens tokens(const QByteArray& baText, bool fHtml = true)
{
    CHTMLLexer clLexer(baText.constData(), baText.size(), fHtml);
    Tokens a;
    while (clLexer.fNextToken())
        a.emplace_back(clLexer.iGetKind(), clLexer.clGetToken().bvText().toByteArray());
    return a;
}

std::string show(const Tokens& a)
{
    std::string str;
    for (const auto& [iKind, ba] : a)
        str += std::to_string(iKind) + ":[" + ba.toStdString() + "] ";
    return str;
}

// The exception the text raises; fails the test when it parses.
CHTMLLexerException clError(const QByteArray& baText, bool fHtml = true)
{
    try {
        tokens(baText, fHtml);
    } catch (const CHTMLLexerException& e) {
        return e;
    }
    ADD_FAILURE() << "no error for " << baText.toStdString();
    return CHTMLLexerException(CHTMLLexer(nullptr, 0, true), QString());
}

} // namespace

TEST(CHTMLLexer, CutsTextIntoTokens)
{
    struct Case { QByteArray baText; bool fHtml; Tokens aExpected; };
    const Case aCases[] = {
        {"", true, {}},
        {"<!DOCTYPE html>x", true, {{67, "<!DOCTYPE html"}, {66, ">x"}}},
        {"<!X \"a>b\">", true, {{67, "<!X \"a>b\""}, {66, ">"}}},
        {"a<b><INPUT id=x>", false, {{66, "a"}, {66, "<b>"}, {39, "<INPUT id=x>"}}},
        {"<INPUT\tid=x>", false, {{66, "<INPUT\tid=x>"}}},
        {"<input value=1 >;", false, {{39, "<input value=1 >"}, {66, ";"}}},
        {"<SCRIPT>if (a<b) x();</SCRIPT>", true, {{52, "<SCRIPT>"}, {66, "if (a<b) x();"}, {308, "</SCRIPT>"}}},
        {"<Script>a</script>b", true, {{52, "<Script>"}, {66, "a"}, {308, "</script>"}, {66, "b"}}},
        {"<SCRIPT></SCRIPT>", true, {{52, "<SCRIPT>"}, {308, "</SCRIPT>"}}},
        {"<!-- a --->", true, {{68, "<!-- a --->"}}},
        {"<!-->x", true, {{68, "<!-->"}, {66, "x"}}},
        {"<!-x>y<B>", true, {{66, "<!-x>y"}, {6, "<B>"}}},
        {"<% x", true, {{69, "<% x"}}},
        {"<%>a", true, {{69, "<%>"}, {66, "a"}}},
        {"<?php x ?>y", true, {{70, "<?php x ?>"}, {66, "y"}}},
        {"a\r\n b <BR>", true, {{66, "a\r\n b "}, {12, "<BR>"}}},
        {QByteArray("a\0b<B>\0", 7), true, {{66, QByteArray("a\0b", 3)}, {6, "<B>"}, {66, QByteArray("\0", 1)}}},
        {"\xE4<P>\xFC", true, {{66, "\xE4"}, {49, "<P>"}, {66, "\xFC"}}},
        // "/>" closes a start tag; a SCRIPT closed so has no body.
        {"<BR/>x<br />", true, {{12, "<BR/>"}, {66, "x"}, {12, "<br />"}}},
        {"<SCRIPT SRC=\"a.js\"/>a<B>", true, {{52, "<SCRIPT SRC=\"a.js\"/>"}, {66, "a"}, {6, "<B>"}}},
        {"<INPUT id=x />;", false, {{39, "<INPUT id=x />"}, {66, ";"}}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(tokens(c.baText, c.fHtml), c.aExpected) << c.baText.toStdString() << " gives " << show(tokens(c.baText, c.fHtml));
}

TEST(CHTMLLexer, LooksNamesUpOverTheirOwnLength)
{
    struct Case { const char* pszName; int iKind; };
    const Case aCases[] = {
        {"TAB", 57}, {"table", 57}, {"X", 2}, {"/TABLE", 313}, {"font", 24}, {"FORM", 23}, {"H", 27},
        {"H6", 32}, {"U", 63}, {"UN", 64}, {"S", 51}, {"/", 259}, {"BRX", 2}, {"a:b", 2}, {"/1a", 258},
        {"UNIQUECODE", 64}, {"UNIQUECODEX", 2}, {"VAR", 65}, {"VARX", 2}, {"ZZ", 2}, {"A", 3},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CHTMLLexer::iLookUpTag(c.pszName), c.iKind) << c.pszName;
    EXPECT_EQ(tokens("<TAB>")[0].first, 57);
    EXPECT_EQ(tokens("</>")[0].first, 259);
}

TEST(CHTMLLexer, KeepsAttributesAsWritten)
{
    const QByteArray ba = "<IMG SRC = \"a b.gif\"\r\n ALT='x' NOSHADE data-x_y=1>";
    CHTMLLexer cl(ba.constData(), ba.size(), true);
    ASSERT_TRUE(cl.fNextToken());
    const CHTMLToken& clToken = cl.clGetToken();
    EXPECT_EQ(clToken.bvName(), "IMG");
    ASSERT_EQ(clToken.iAttributeCount(), 4);
    EXPECT_EQ(clToken.aclAttributes[0].bvName(), "SRC");
    EXPECT_EQ(clToken.aclAttributes[0].bvValue(), "\"a b.gif\"");
    EXPECT_EQ(clToken.aclAttributes[1].bvValue(), "'x'");
    EXPECT_EQ(clToken.aclAttributes[2].bvName(), "NOSHADE");
    EXPECT_EQ(clToken.aclAttributes[2].pszValue, nullptr);
    EXPECT_EQ(clToken.aclAttributes[2].iValueLength, 0);
    EXPECT_EQ(clToken.aclAttributes[3].bvName(), "data-x_y");
    EXPECT_EQ(clToken.aclAttributes[3].bvValue(), "1");

    // The copy is independent of the lexer's next token.
    std::unique_ptr<CHTMLToken> pclCopy = cl.pclCopyToken();
    EXPECT_FALSE(cl.fNextToken());
    EXPECT_EQ(pclCopy->iAttributeCount(), 4);
    EXPECT_EQ(pclCopy->bvText(), ba);
}

TEST(CHTMLLexer, ReadsSelfClosingTagsAndNamesWithDigits)
{
    struct Case { QByteArray baText; bool fSelfClosing; std::vector<std::pair<QByteArray, QByteArray>> aAttributes; };
    const Case aCases[] = {
        {"<br/>", true, {}},
        {"<meta charset=\"utf-8\" />", true, {{"charset", "\"utf-8\""}}},
        {"<IMG SRC='a.gif' ALT=x\r\n/>", true, {{"SRC", "'a.gif'"}, {"ALT", "x"}}},
        {"<input disabled/>", true, {{"disabled", {}}}},
        {"<path d=\"M0 0h24v24H0z\" data-x1=2 aria-label=a xml:lang=\"en\"/>", true,
         {{"d", "\"M0 0h24v24H0z\""}, {"data-x1", "2"}, {"aria-label", "a"}, {"xml:lang", "\"en\""}}},
        // An unquoted value takes the "/" (HTML reads it so, too).
        {"<A NAME=x/>", false, {{"NAME", "x/"}}},
        {"<A NAME=x>", false, {{"NAME", "x"}}},
    };
    for (const Case& c : aCases) {
        CHTMLLexer cl(c.baText.constData(), c.baText.size(), true);
        ASSERT_TRUE(cl.fNextToken()) << c.baText.toStdString();
        const CHTMLToken& clToken = cl.clGetToken();
        EXPECT_EQ(clToken.bvText(), c.baText);
        EXPECT_EQ(clToken.fSelfClosing, c.fSelfClosing) << c.baText.toStdString();
        std::vector<std::pair<QByteArray, QByteArray>> aAttributes;
        for (const CHTMLAttribute& clAttribute : clToken.aclAttributes)
            aAttributes.emplace_back(clAttribute.bvName().toByteArray(), clAttribute.bvValue().toByteArray());
        EXPECT_EQ(aAttributes, c.aAttributes) << c.baText.toStdString();
        EXPECT_FALSE(cl.fNextToken());
    }
}

TEST(CHTMLLexer, KeepsEveryAttributeOfALongTag)
{
    QByteArray ba = "<TD";
    for (int i = 0; i < 150; ++i)
        ba += " A=" + QByteArray::number(i);
    ba += '>';
    CHTMLLexer cl(ba.constData(), ba.size(), true);
    ASSERT_TRUE(cl.fNextToken());
    EXPECT_EQ(cl.clGetToken().iAttributeCount(), 150);
    EXPECT_EQ(cl.clGetToken().aclAttributes[149].bvValue(), "149");
    EXPECT_EQ(cl.clGetToken().bvText(), ba);
}

TEST(CHTMLLexer, FindsAttributesByEitherPrefixRule)
{
    const QByteArray ba = "<INPUT S=a VALUES=b>";
    CHTMLLexer cl(ba.constData(), ba.size(), true);
    ASSERT_TRUE(cl.fNextToken());
    // The lexer's look-up: the attribute's own name begins the wanted one.
    ASSERT_NE(cl.pclFindAttribute(QStringLiteral("SRC")), nullptr);
    EXPECT_EQ(cl.pclFindAttribute(QStringLiteral("src"))->bvValue(), "a");
    EXPECT_EQ(cl.pclFindAttribute(QStringLiteral("VALUE")), nullptr);
    // The object's look-up: the attribute's name begins with the given one.
    EXPECT_EQ(cl.clGetToken().iFindAttributeBeginningWith("value"), 1);
    EXPECT_EQ(cl.clGetToken().iFindAttributeBeginningWith("SRC"), -1);
}

TEST(CHTMLLexer, ReportsMalformedInputWithLineAndColumn)
{
    struct Case { QByteArray baText; const char* pszReason; int iLine; int iColumn; };
    const Case aCases[] = {
        {"<IMG SRC=>", "TAG-Attributwert erwartet", 1, 10},
        {"<IMG SRC=", "TAG-Attributwert erwartet", 1, 10},
        {"<TD 1x=2>", "TAG-Attributname erwartet", 1, 5},
        {"<A / >", "TAG-Attributname erwartet", 1, 4},
        {"</A/>", "TAG-Attributname erwartet", 1, 4},
        {"<A \"x\">", "TAG-Attributname erwartet", 1, 4},
        {"a < b", "Ungültiger Tag", 1, 4},
        {"<", "Ungültiger Tag", 1, 2},
        {"x<", "Ungültiger Tag", 1, 3},
        {"<1>", "Ungültiger Tag", 1, 2},
        {"<A", "TAG nicht abgeschlossen", 1, 3},
        {"<A ", "TAG nicht abgeschlossen", 1, 4},
        {"<A HREF=\"x>", "TAG nicht abgeschlossen", 1, 12},
        {"<!-- x", "Kommentar nicht abgeschlossen", 1, 7},
        {"<!DOCTYPE \">\"", "DTD-Definition nicht abgeschlossen", 1, 14},
        // The column names the character at fault and starts again after CR
        // or LF alike.
        {"<P>\r\nab\r\n<1", "Ungültiger Tag", 3, 2},
        {"<P>\nab\n<1", "Ungültiger Tag", 3, 2},
        {"<P>abcdef\n  <IMG 1>", "TAG-Attributname erwartet", 2, 8},
    };
    for (const Case& c : aCases) {
        const CHTMLLexerException e = clError(c.baText);
        EXPECT_TRUE(e.cStrGetMessage().startsWith(QStringLiteral("Fehler in der lexikalischen Analyse:\r\n Grund: %1\r\nZeile:%2, Spalte: %3, Code:\r\n")
                                                      .arg(QString::fromUtf8(c.pszReason), QString::number(c.iLine), QString::number(c.iColumn))))
            << c.baText.toStdString() << ": " << e.cStrGetMessage().toStdString();
        EXPECT_EQ(e.iGetLine(), c.iLine) << c.baText.toStdString();
        EXPECT_EQ(e.iGetColumn(), c.iColumn) << c.baText.toStdString();
    }
}

TEST(CHTMLLexer, PositionTextShowsAnExcerptWithACaret)
{
    // For a missing value the caret stands under the character that is no value.
    EXPECT_EQ(clError("<IMG SRC=>").cStrGetMessage(),
              QStringLiteral("Fehler in der lexikalischen Analyse:\r\n Grund: TAG-Attributwert erwartet\r\n"
                             "Zeile:1, Spalte: 10, Code:\r\n...<IMG SRC=>...\r\n            ^"));
    // And so under any other character at fault; the excerpt spans 15
    // characters either side, control and non-ASCII bytes as blanks.
    const CHTMLLexerException e = clError("0123456789abcdefghij\tk\xE4<1mnopqrstuvwxyzABCDEFG");
    EXPECT_TRUE(e.cStrGetMessage().endsWith(QStringLiteral("...9abcdefghij k <1mnopqrstuvwxyz...\r\n                  ^")))
        << e.cStrGetMessage().toStdString();
    EXPECT_TRUE(e.cStrGetFullText().contains(QStringLiteral("[ CHTMLLexer.cpp#"))) << "the cause names the throwing line";
}

TEST(CHTMLLexer, MissingScriptEndIsReportedWithoutPositionText)
{
    const CHTMLLexerException e = clError("<SCRIPT>x\r\n</SCRIPT");
    EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Scripttag nicht abgeschlossen"));
    EXPECT_EQ(e.pclGetCause(), nullptr);
    EXPECT_EQ(e.iGetLine(), 2);
    EXPECT_EQ(e.iGetColumn(), 9);
}

// The conversion of action bodies into VBScript programs, the output
// statement of literal text, the code added to BODY event attributes and the
// label cache text, each as a table of cases.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CActionOutput.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPagePlacement.h"

#include <gtest/gtest.h>

TEST(ActionScriptConversion, BodiesBecomeOneProgram)
{
    const struct {
        const char* pszBody;
        const char* pszProgram;
    } aclCases[] = {
        // Literal text, an expression block, and the line break after it swallowed.
        {"Hallo<**=1+1**>\r\n", "\r\nACTION.Write \"Hallo\" \r\nACTION.Write 1+1"},
        // Empty blocks and blocks of blanks give no program text.
        {"a<****>b<**   **>c", "\r\nACTION.Write \"a\"\r\nACTION.Write \"b\"\r\nACTION.Write \"c\""},
        // A block without its end runs to the end of the body.
        {"<** x = 1\r\nACTION.Write x", " \r\nx = 1\r\nACTION.Write x"},
        // A block that is only "=" adds the blank alone.
        {"<**=**>", " "},
        // The user's own string literals stay as written, empty operands and all.
        {"<**ACTION.Write \"\"+\"a\"\"+\"\"b\"+\"\"**>", " \r\nACTION.Write \"\"+\"a\"\"+\"\"b\"+\"\""},
        // A block followed by CR LF at the very end leaves no trailing line break.
        {"x<**y=1**>\r\n", "\r\nACTION.Write \"x\" \r\ny=1"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CDBDocument::cStrBodyToVBScript(QString::fromUtf8(clCase.pszBody)), QString::fromUtf8(clCase.pszProgram)) << clCase.pszBody;
}

TEST(ActionScriptConversion, LiteralTextBecomesOneOutputStatement)
{
    const struct {
        const char* pszText;
        const char* pszStatement;
    } aclCases[] = {
        {"Hallo", "\r\nACTION.Write \"Hallo\""},
        {"\"", "\r\nACTION.Write chr(34)"},
        {"a\"b", "\r\nACTION.Write \"a\"+chr(34)+\"b\""},
        {"a\r\nb", "\r\nACTION.Write \"a\"+chr(13)+chr(10)+\"b\""},
        // A lone CR or LF cannot stand inside a string literal either.
        {"a\rb\nc", "\r\nACTION.Write \"a\"+chr(13)+\"b\"+chr(10)+\"c\""},
        {"\r\n", "\r\nACTION.Write chr(13)+chr(10)"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CDBDocument::cStrHTML2VBScript(QString::fromUtf8(clCase.pszText)), QString::fromUtf8(clCase.pszStatement)) << clCase.pszText;
}

TEST(BodyEventCode, IsAddedToTheAttributeItsWay)
{
    const struct {
        const char* pszCurrent;
        const char* pszCode;
        const char* pszValue;
    } aclCases[] = {
        {"", " init() ", "\"init()\""},
        {"start()", "init()", "\"start();init()\""},
        {"start();", "init()", "\"start();init()\""},
        // Quotes run through eval with the quote characters escaped.
        {"", "alert(\"a'b\")", "\"eval('alert(\\x22a\\x27b\\x22)');\""},
        // Backslashes stay backslashes inside the eval literal.
        {"", "f(\"C:\\\\x\")", "\"eval('f(\\x22C:\\\\\\\\x\\x22)');\""},
        // Line breaks inside the code keep the statements apart.
        {"", "a()\r\nb()", "\"eval('a()\\r\\nb()');\""},
        // A value that stood in apostrophes keeps its quotes as entities.
        {"f(\"x\")", "g()", "\"f(&quot;x&quot;);g()\""},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CPagePlacement::cStrBodyHandlerValue(QString::fromUtf8(clCase.pszCurrent), QString::fromUtf8(clCase.pszCode)),
                  QString::fromUtf8(clCase.pszValue))
            << clCase.pszCode;
}

TEST(ActionOutputCache, KeepsFlagAndElevenBuffersInOrder)
{
    CActionOutput clOutput;
    for (int i = 0; i < CActionOutput::s_iBufferCount; ++i)
        clOutput.m_aclStrBuffers[size_t(i)] = QString::number(i);
    clOutput.m_fClientDbApplet = true;
    const QString clStrCache = clOutput.cStrToCache();
    EXPECT_EQ(clStrCache, QStringLiteral("10\x01" "1\x01" "2\x01" "3\x01" "4\x01" "5\x01" "6\x01" "7\x01" "8\x01" "9\x01" "10\x01"));
    const CActionOutput clBack = CActionOutput::clFromCache(clStrCache);
    EXPECT_TRUE(clBack.m_fClientDbApplet);
    EXPECT_EQ(clBack.m_aclStrBuffers, clOutput.m_aclStrBuffers);

    // '1' and eleven separators: eleven empty buffers and the flag.
    const CActionOutput clEmpty = CActionOutput::clFromCache(QStringLiteral("1") + QString(11, CActionOutput::s_cSeparator));
    EXPECT_TRUE(clEmpty.m_fClientDbApplet);
    for (const QString& clStr : clEmpty.m_aclStrBuffers)
        EXPECT_TRUE(clStr.isEmpty());

    // A text holding the separator would come back cut apart: it is not cached.
    EXPECT_TRUE(clOutput.fFitsCache());
    clOutput.m_aclStrBuffers[CActionOutput::AO_Inplace] = QStringLiteral("a\x01" "b");
    EXPECT_FALSE(clOutput.fFitsCache());
}

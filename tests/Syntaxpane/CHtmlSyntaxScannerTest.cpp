/*
 * Checks the line scanner, which splits one line into coloured runs and returns a cookie, the
 * state the next line starts with. SScanner joins a scanner with its keywords and a buffer of
 * sufficient size; most checks compare colours per character, so that empty runs make no
 * difference. Lines that belong together must be scanned in order, each with the cookie of the one
 * before. Further tests cover the limits: a buffer that is too small, random input and an empty
 * line.
 */
#include "SyntaxTestKeywords.h"

#include "Syntaxpane/CHtmlSyntaxScanner.h"

#include <random>
#include <utility>

namespace {

// The colour of every character of the line, from the runs.
std::vector<int> aiColoursPerChar(const std::vector<TEXTBLOCK>& aclRuns, int iCount, qsizetype iLength)
{
    // A -1 that remains marks a character before the first run, and no expected colour matches it.
    std::vector<int> ai(size_t(iLength), -1);
    for (int i = 0; i < iCount; ++i) {
        // A run has no length of its own: it reaches to the start of the next one, and the last
        // reaches to the end of the line. Two runs at the same position make the first one empty.
        const int iEnd = i + 1 < iCount ? aclRuns[i + 1].m_nCharPos : int(iLength);
        for (int p = aclRuns[i].m_nCharPos; p < iEnd && p < iLength; ++p)
            ai[size_t(p)] = aclRuns[i].m_nColorIndex;
    }
    return ai;
}

// The scanner gets a pointer to the keywords in the same object. They are declared first, so they
// are built before the scanner and destroyed after it; a copy of this struct would still point to
// the keywords of the original.
struct SScanner {
    CSyntaxKeywords clKeywords = clSyntaxTestKeywords();
    CHtmlSyntaxScanner clScanner;
    SScanner() { clScanner.vSetKeywords(&clKeywords); }

    // Scans the line and gives the runs and the cookie handed on.
    std::pair<std::vector<TEXTBLOCK>, quint32> clScan(quint32 uiCookie, const QString& clStrLine) const
    {
        std::vector<TEXTBLOCK> aclRuns(size_t(CHtmlSyntaxScanner::iRunCapacity(clStrLine.size())));
        // The fields are the storage, its capacity and the number of runs written so far, which
        // the scanner counts up from 0.
        CHtmlSyntaxScanner::SRunBuffer clRuns{aclRuns.data(), int(aclRuns.size()), 0};
        const quint32 uiOut = clScanner.uiParseLine(uiCookie, clStrLine, &clRuns);
        // Cuts off the unused entries, so the size of the result is the number of runs.
        aclRuns.resize(size_t(clRuns.iCount));
        return {aclRuns, uiOut};
    }
};

TEST(CHtmlSyntaxScanner, ElementGivesThePartsRunsExactly)
{
    const SScanner cl;
    const auto [aclRuns, uiCookie] = cl.clScan(0, QStringLiteral("<b>"));
    std::vector<std::pair<int, int>> aclPairs;
    for (const TEXTBLOCK& clRun : aclRuns)
        aclPairs.emplace_back(clRun.m_nCharPos, clRun.m_nColorIndex);
    // The exact list shows what the comparison per character hides: an empty plain run at 0 before
    // the delimiter, and a closing plain run at 3, which is the length of the line and so behind
    // its last character.
    EXPECT_EQ(aclPairs, (std::vector<std::pair<int, int>>{{0, 2}, {0, 6}, {1, 5}, {2, 6}, {3, 2}}));
    EXPECT_EQ(uiCookie, 0u);
}

// One line of a case: the line as fragments, each with the colour it must show.
using Fragments = std::vector<std::pair<const char*, int>>;

// The cookie is the one expected after the last line of the case. The fields with defaults need to
// be given only where a case departs from normal HTML scanning.
struct SScanCase {
    const char* pszName;
    std::vector<Fragments> aclLines;
    quint32 uiCookieAfter;
    bool fKts = true;
    bool fAlwaysScript = false;
    const char* pszMarker = "";
};

TEST(CHtmlSyntaxScanner, LinesGiveTheirColourRunsAndCookies)
{
    // The fragments of a line joined together are its text. In the first case < and > have colour
    // 6, the known name a has 5, href has 8 and the quoted value 11; the unknown names zz and qq
    // get 7 and 9 instead. Where a case has two lines, the second shows what the cookie carried
    // over: after an open <a href the text x=1> is merely plain, whereas an open comment goes on
    // in its own colour.
    const std::vector<SScanCase> aclCases = {
        {"attribute with quoted value",
         {{{"<", 6}, {"a", 5}, {" ", 2}, {"href", 8}, {"=", 2}, {"\"x\"", 11}, {">", 6}}}, 0},
        {"unknown element and attribute", {{{"<", 6}, {"zz", 7}, {" ", 2}, {"qq", 9}, {">", 6}}}, 0},
        {"KTS block", {{{"<**", 14}, {" x ", 2}, {"**>", 14}}}, 0},
        {"KTS recognition off: a < that opens no tag", {{{"<** x **>", 6}}}, 0, false},
        {"parameter between markers", {{{"a", 2}, {"##p##", 12}, {"b", 2}}}, 0, true, false, "##"},
        {"a less-than sign before a blank opens no tag", {{{"a ", 2}, {"< b", 6}}}, 0},
        {"a tag left open hands on only the attribute part",
         {{{"<", 6}, {"a", 5}, {" ", 2}, {"href", 8}}, {{"x=1>", 2}}},
         COOKIE_AFTER_NAME},
        {"SCRIPT element content is plain until its end tag",
         {{{"<", 6}, {"script", 5}, {">", 6}}, {{"x = \"a\" <b>", 2}}, {{"</", 6}, {"script", 5}, {">", 6}}},
         0},
        {"SCRIPT element stays open over lines",
         {{{"<", 6}, {"script", 5}, {">", 6}}, {{"<b>", 2}}},
         COOKIE_SCRIPT_ELEMENT},
        {"l\"javascript in the SCRIPT tag keeps its content HTML",
         {{{"<", 6}, {"script", 5}, {" ", 2}, {"language", 8}, {"=l", 2}, {"\"javascript\"", 11}, {">", 6}},
          {{"<", 6}, {"b", 5}, {">", 6}}},
         0},
        {"HTML comment over two lines",
         {{{"a ", 2}, {"<!-- b", 10}}, {{"c -->", 10}, {" d", 2}}},
         0},
        {"REM comments to the line end", {{{"REM", 19}, {" x", 16}}}, COOKIE_SCRIPT, true, true},
        {"single quote comments to the line end", {{{"a ", 2}, {"'c", 16}}}, COOKIE_SCRIPT, true, true},
        {"number and word with digits", {{{"x = ", 2}, {"12", 17}, {" a1", 2}}}, COOKIE_SCRIPT, true, true},
        {"keyword at the line end", {{{"x ", 2}, {"dim", 19}}}, COOKIE_SCRIPT, true, true},
        {"script string over two lines",
         {{{"x = ", 2}, {"\"ab", 18}}, {{"cd\"", 18}, {" y", 2}}},
         COOKIE_SCRIPT, true, true},
        {"KTS block inside an attribute value keeps the value open",
         {{{"<", 6}, {"a", 5}, {" ", 2}, {"href", 8}, {"=", 2}, {"\"v", 11}, {"<**", 14}, {"x", 2}, {"**>", 14},
           {"w\"", 11}, {">", 6}}},
         0},
    };
    for (const SScanCase& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszName);
        // Each case gets a new scanner, because the options set below would otherwise last into
        // the next one.
        SScanner cl;
        cl.clScanner.vSetKts(clCase.fKts);
        cl.clScanner.vSetAlwaysScript(clCase.fAlwaysScript);
        cl.clScanner.vSetParameterMarker(QString::fromUtf8(clCase.pszMarker));
        quint32 uiCookie = 0;
        for (const Fragments& aclFragments : clCase.aclLines) {
            QString clStrLine;
            std::vector<int> aiExpected;
            for (const auto& [pszText, iColour] : aclFragments) {
                clStrLine += QString::fromUtf8(pszText);
                // strlen counts bytes while the line counts UTF-16 units, so the fragments must be
                // plain ASCII to get one colour per character.
                aiExpected.insert(aiExpected.end(), std::strlen(pszText), iColour);
            }
            SCOPED_TRACE(clStrLine.toStdString());
            const auto [aclRuns, uiOut] = cl.clScan(uiCookie, clStrLine);
            EXPECT_EQ(aiColoursPerChar(aclRuns, int(aclRuns.size()), clStrLine.size()), aiExpected);
            // The cookie alone comes out the same without a run buffer.
            EXPECT_EQ(cl.clScanner.uiParseLine(uiCookie, clStrLine, nullptr), uiOut);
            // The next line starts in the state in which this one ended.
            uiCookie = uiOut;
        }
        EXPECT_EQ(uiCookie, clCase.uiCookieAfter);
    }
}

TEST(CHtmlSyntaxScanner, NeverWritesPastTheRunBuffer)
{
    const SScanner cl;
    const QString clStrLine = QStringLiteral("<a b c d e f g h>");
    TEXTBLOCK aclRuns[4];
    CHtmlSyntaxScanner::SRunBuffer clRuns{aclRuns, 4, 0};
    cl.clScanner.uiParseLine(0, clStrLine, &clRuns);
    // The tag has far more parts than 4 runs can hold. The count stops at the capacity instead of
    // going on, so a caller may use it as the number of valid entries.
    EXPECT_EQ(clRuns.iCount, 4);
}

TEST(CHtmlSyntaxScanner, RandomLinesGiveOrderedRunsInsideTheLineAndRoomToSpare)
{
    SScanner cl;
    cl.clScanner.vSetParameterMarker(QStringLiteral("##"));
    const QString clStrAlphabet = QStringLiteral("<>!-\"'*#/= aZs09_\tä");
    // The fixed seed gives the same lines in each run, so a failure can be repeated.
    std::mt19937 clRandom(14);
    quint32 uiCookie = 0;
    for (int iLine = 0; iLine < 2000; ++iLine) {
        // The options change between lines while the cookie is carried on, so the scanner also
        // meets states that were left under other settings.
        cl.clScanner.vSetAlwaysScript(iLine % 7 == 0);
        cl.clScanner.vSetKts(iLine % 5 != 0);
        QString clStrLine;
        // Lengths run from 0 to 39, so empty lines occur too.
        for (int i = int(clRandom() % 40); i > 0; --i)
            clStrLine += clStrAlphabet[int(clRandom() % clStrAlphabet.size())];
        std::vector<TEXTBLOCK> aclRuns(size_t(CHtmlSyntaxScanner::iRunCapacity(clStrLine.size())));
        CHtmlSyntaxScanner::SRunBuffer clRuns{aclRuns.data(), int(aclRuns.size()), 0};
        uiCookie = cl.clScanner.uiParseLine(uiCookie, clStrLine, &clRuns);
        // At least one entry must stay free. A completely full buffer could not be told from one
        // in which runs were dropped.
        ASSERT_LT(clRuns.iCount, clRuns.iCapacity) << clStrLine.toStdString();
        for (int i = 0; i < clRuns.iCount; ++i) {
            ASSERT_GE(aclRuns[size_t(i)].m_nCharPos, 0) << clStrLine.toStdString();
            // The line length itself is allowed, because the closing run may start behind the last
            // character.
            ASSERT_LE(aclRuns[size_t(i)].m_nCharPos, clStrLine.size()) << clStrLine.toStdString();
            // Equal positions are allowed, since empty runs occur.
            ASSERT_TRUE(i == 0 || aclRuns[size_t(i - 1)].m_nCharPos <= aclRuns[size_t(i)].m_nCharPos);
            // Runs use the colour indexes 2 to 19 only.
            ASSERT_GE(aclRuns[size_t(i)].m_nColorIndex, 2);
            ASSERT_LT(aclRuns[size_t(i)].m_nColorIndex, 20);
        }
        // Only the bits in the mask may pass to the next line.
        ASSERT_EQ(uiCookie & ~quint32(COOKIE_CARRIED_MASK), 0u);
    }
}

TEST(CHtmlSyntaxScanner, EmptyLineHandsOnTheMaskedCookie)
{
    const SScanner cl;
    // An empty line has nothing to scan but must still drop the bits that hold only within a line:
    // of the three given, the string state alone goes on.
    EXPECT_EQ(cl.clScanner.uiParseLine(COOKIE_IN_TAG | COOKIE_PARAMETER | COOKIE_STRING, QString(), nullptr),
              quint32(COOKIE_STRING));
}

} // namespace

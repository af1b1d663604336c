/*
 * Checks an expression class from pattern to result: a pattern is compiled, a text is searched,
 * and then the position, the found text, its length and a filled replace template are read. These
 * results belong to the last search, so each test compiles first, searches second and reads last.
 * A refused pattern leaves no program behind and a failed search leaves no result, which the tests
 * confirm by reading after the failure. The static conversion from wildcards to expressions stands
 * before that path and rewrites the pattern in place.
 */
#include "BasicTools/CRegularExpression.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compiles or fails the test.
void vCompile(CRegularExpression& clRegex, const char* pszPattern)
{
    // On success the compile call returns the address of the object itself, on refusal a null
    // pointer, so comparing with &clRegex tells the two apart.
    ASSERT_EQ(clRegex.pclCompile(pszPattern), &clRegex) << pszPattern;
}

std::string strReplace(const CRegularExpression& clRegex, const char* pszTemplate)
{
    // The caller owns the returned buffer. Null means that there is no replacement at all, and it
    // becomes "<null>" because a std::string must not be built from a null pointer and an empty
    // replacement must stay distinguishable.
    const std::unique_ptr<char[]> pszResult = clRegex.pszGetReplaceString(pszTemplate);
    return pszResult ? std::string(pszResult.get()) : std::string("<null>");
}

} // namespace

TEST(CRegularExpression, SearchesByteExactWithTheSyntaxTable)
{
    struct Case {
        const char* pszPattern;
        const char* pszText;
        int iPos;
        const char* pszFound;
    };
    // A position of -1 stands for no match and goes with an empty found text. The leftmost start
    // wins before any length counts: "ab+" on "aabbb" fails at 0, where the second character is an
    // a, and matches "abbb" from 1. In "a.*b" on "a1b2b3" the run first takes everything, then
    // gives back "3" and the last b, which leaves "a1b2b".
    const Case aCases[] = {
        {"y+", "xyz", 1, "y"},
        {"^", "abc", 0, ""},
        {"^", "", 0, ""},
        {"$", "abc", 3, ""},
        {"abc", "xxabcx", 2, "abc"},
        {"abc", "ABC", -1, ""},                 // case counts
        {"a.c", "abxc axc", 5, "axc"},
        {"[a-c]+", "xxbcaz", 2, "bca"},
        {"[^a-c]+", "abxyc", 2, "xy"},
        {"[]x]+", "a]x]b", 1, "]x]"},            // a leading ] is literal
        {"[-a]+", "b-a-", 1, "-a-"},             // so is a leading -
        {"[a-]+", "b-a-", 1, "-a-"},             // and one before the ]
        {"[\xe4-\xf6]", "A\xfc\xf6", 2, "\xf6"}, // bytes above 127 in ranges
        {"a|bc|d", "xbcd", 1, "bc"},
        {"(ab)*c", "ababc", 0, "ababc"},
        {"(a|b)+c", "xabac", 1, "abac"},
        {"ab?c", "ac abc", 0, "ac"},
        {"ab*c", "abbbc", 0, "abbbc"},
        {"a.*b", "a1b2b3", 0, "a1b2b"},         // the longest run first
        {"a.*\\.dll", "a.b.dll.gz", 0, "a.b.dll"},
        {"^ab$", "ab", 0, "ab"},
        {"^ab$", "abc", -1, ""},
        {"x\\*", "ax*", 1, "x*"},
        {"ab+", "aabbb", 1, "abbb"},            // a repetition takes the last character of a run
        {"a\\|b", "a|b", 0, "a|b"},
        {"()", "q", 0, ""},
        {"a||b", "b", 0, ""},                   // an empty alternative matches at once
    };
    // One object serves all rows, so each compile also has to replace the program and the result
    // of the row before.
    CRegularExpression clRegex;
    for (const Case& c : aCases) {
        vCompile(clRegex, c.pszPattern);
        EXPECT_EQ(clRegex.iExecute(c.pszText), c.iPos) << c.pszPattern << " in " << c.pszText;
        EXPECT_EQ(clRegex.strGetFoundText(), c.pszFound) << c.pszPattern << " in " << c.pszText;
        // Rows without a match expect length 0 here, so a length kept from the preceding row would
        // show.
        EXPECT_EQ(clRegex.iGetFindLen(), static_cast<int>(std::strlen(c.pszFound)));
    }
}

TEST(CRegularExpression, RefusesWhatDoesNotCompileAndLeavesNoProgram)
{
    // The first row holds doubled repetitions, repetitions with nothing before them, unbalanced
    // groups, an open set, a reversed range and a lone backslash at the end. The second row
    // repeats groups that can match without taking a character, where a repetition could go round
    // without advancing.
    const char* const apszBad[] = {
        "a**", "a*+", "a?*", "a+?", "*a", "+", "?", "(a", "a)", "a(b", "(a))", "[abc", "[b-a]", "a\\",
        "(a*)*", "(a?)+", "()*", "(^)*", "(a||b)+",
    };
    CRegularExpression clRegex;
    for (const char* pszPattern : apszBad) {
        // A working program is compiled before each bad pattern. If the failed compile left it in
        // place, the search for "x" below would answer 0 instead of -1.
        vCompile(clRegex, "x");
        EXPECT_EQ(clRegex.pclCompile(pszPattern), nullptr) << pszPattern;
        EXPECT_FALSE(clRegex.fIsCompiled()) << pszPattern;
        EXPECT_EQ(clRegex.iExecute("x"), -1) << pszPattern;
    }
    EXPECT_EQ(clRegex.pclCompile(nullptr), nullptr);
    EXPECT_EQ(clRegex.iExecute(nullptr), -1);
}

TEST(CRegularExpression, AllowsNineGroupsAndProgramsThatFitSixteenBitOffsets)
{
    CRegularExpression clRegex;
    // All nine groups enclose the same a, so \9 and \1 each yield "a" and the template gives "aa".
    // A tenth group is refused, whether nested or side by side.
    vCompile(clRegex, "(((((((((a)))))))))");
    EXPECT_EQ(clRegex.iExecute("ba"), 1);
    EXPECT_EQ(strReplace(clRegex, "\\9\\1"), "aa");
    EXPECT_EQ(clRegex.pclCompile("((((((((((a))))))))))"), nullptr);
    EXPECT_EQ(clRegex.pclCompile("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)"), nullptr);

    // A long literal needs one node; many small nodes overflow the offsets.
    const std::string strLong(60000, 'a');
    vCompile(clRegex, strLong.c_str());
    EXPECT_EQ(clRegex.iExecute(("b" + strLong).c_str()), 1);
    std::string strMany;
    // This pattern has 40000 characters, fewer than the literal of 60000 that compiled above, so
    // the number of nodes decides and not the length of the pattern.
    for (int i = 0; i < 20000; ++i)
        strMany += "a*";
    EXPECT_EQ(clRegex.pclCompile(strMany.c_str()), nullptr);
    EXPECT_FALSE(clRegex.fIsCompiled());
}

TEST(CRegularExpression, GroupsKeepTheirLastPassageAndFeedTheReplaceTemplate)
{
    struct Case {
        const char* pszPattern;
        const char* pszText;
        const char* pszTemplate;
        const char* pszResult;
    };
    // In "(a|ab)(c|bcd)(d*)" on "abcd" the first group takes its first alternative a, the second
    // then needs bcd, and nothing is left for the third: "a-bcd-". "(a)*b" passes its group three
    // times and keeps only the last a. \0 stands for the whole match, and \5 without such a group
    // adds nothing.
    const Case aCases[] = {
        {"y+", "xyz", "[&]", "[y]"},
        {"(a)*b", "aaab", "<\\1>", "<a>"},
        {"(a|ab)(c|bcd)(d*)", "abcd", "\\1-\\2-\\3", "a-bcd-"},
        {"(x)|(y)", "y", "1=\\1 2=\\2", "1= 2=y"},        // a group not passed adds nothing
        {"b", "abc", "\\\\ \\& \\q &&", "\\ & \\q bb"},  // escapes; a backslash before another character stays
        {"(b)", "abc", "\\0\\1\\5", "bb"},
    };
    CRegularExpression clRegex;
    for (const Case& c : aCases) {
        vCompile(clRegex, c.pszPattern);
        // The template is filled from the groups of the last search, so a row without a match has
        // nothing to compare and ends the test.
        ASSERT_GE(clRegex.iExecute(c.pszText), 0) << c.pszPattern;
        EXPECT_EQ(strReplace(clRegex, c.pszTemplate), c.pszResult) << c.pszPattern;
    }
    // The last row did match, so the null result here comes from the missing template alone.
    EXPECT_EQ(strReplace(clRegex, nullptr), "<null>");
    // A failed search also discards the earlier match: the length drops to 0 and even a plain "&"
    // yields no replacement.
    EXPECT_EQ(clRegex.iExecute("zzz"), -1);
    EXPECT_EQ(clRegex.iGetFindLen(), 0);
    EXPECT_EQ(strReplace(clRegex, "&"), "<null>");
}

TEST(CRegularExpression, BacktracksThroughLongTextsWithoutTheCallStack)
{
    std::string strText;
    for (int i = 0; i < 100000; ++i)
        strText += "ab";
    CRegularExpression clRegex;
    // The text has 200000 characters and the group is passed once for each, so a matcher calling
    // itself per pass would need that many nested calls. The match is one longer because of the c,
    // and the last passage is a b.
    vCompile(clRegex, "^(a|b)*c");
    EXPECT_EQ(clRegex.iExecute((strText + "c").c_str()), 0);
    EXPECT_EQ(clRegex.iGetFindLen(), static_cast<int>(strText.size()) + 1);
    EXPECT_EQ(strReplace(clRegex, "\\1"), "b");
    // The ^ allows only the start at 0, so this failure comes after the passes have been taken
    // back in search of a c.
    EXPECT_EQ(clRegex.iExecute((strText + "d").c_str()), -1);
    vCompile(clRegex, "(ab)+$");
    EXPECT_EQ(clRegex.iExecute(strText.c_str()), 0);
}

// Repetitions in a row try every split of the text between them: without
// the step budget these searches would not end in any sensible time.
TEST(CRegularExpression, GivesUpPatternsWhoseTriesMultiply)
{
    // Neither text can match: the run of a's offers no Z after the A, and the only b stands in
    // front, where the pattern needs it last.
    const std::string strRun(300, 'a');
    for (const char* pszWildcard : {"*a*a*a*a*a*a*a*a*a*a*a*a*b", "A**********************Z"}) {
        QByteArray baPattern(pszWildcard);
        CRegularExpression::vWildcardToRegex(baPattern);
        CRegularExpression clRegex;
        vCompile(clRegex, baPattern.constData());
        // Giving up is answered like no match, with -1 and length 0.
        EXPECT_EQ(clRegex.iExecute((pszWildcard[0] == 'A' ? "A" + strRun : "b" + strRun).c_str()), -1) << pszWildcard;
        EXPECT_EQ(clRegex.iGetFindLen(), 0);
        // The budget belongs to one search: the next one finds its match.
        EXPECT_EQ(clRegex.iExecute(pszWildcard[0] == 'A' ? "AaZ" : "aaaaaaaaaaaab"), 0) << pszWildcard;
    }
}

TEST(CRegularExpression, WildcardsBecomeExpressionsThatKeepTheirOtherMetacharacters)
{
    struct Case {
        const char* pszWildcard;
        const char* pszRegex;
    };
    // A star becomes ".*", a question mark ".", and a dot gets a backslash. The anchors ^ and $
    // are added only when the wildcard is not empty and does not begin with a star or question
    // mark. Other characters pass unchanged, so in the last row the backslash already present and
    // the added one form an escaped backslash, and the dot after them matches any character.
    const Case aCases[] = {
        {"*.DLL", ".*\\.DLL"},
        {"SETUP?.EXE", "^SETUP.\\.EXE$"},
        {"README", "^README$"},
        {"", ""},
        {"?A", ".A"},
        {"C++(1)[2]|$^\\.H", "^C++(1)[2]|$^\\\\.H$"},
    };
    for (const Case& c : aCases) {
        QByteArray baPattern(c.pszWildcard);
        CRegularExpression::vWildcardToRegex(baPattern);
        EXPECT_EQ(baPattern, QByteArray(c.pszRegex)) << c.pszWildcard;
    }

    struct Match {
        const char* pszWildcard;
        const char* pszName;
        bool fMatch;
    };
    // With no anchor at the end, "*.DLL" also accepts "A.DLL.GZ", while "README" has both anchors
    // and refuses "README.TXT". Brackets keep their meaning as a set, so "[AB].H" does not match
    // its own spelling.
    const Match aMatches[] = {
        {"*.DLL", "A.DLL.GZ", true}, {"*.DLL", "ADLL", false}, {"SETUP?.EXE", "SETUP1.EXE", true},
        {"SETUP?.EXE", "SETUP.EXE", false}, {"README", "README.TXT", false}, {"README", "README", true},
        {"[AB].H", "B.H", true}, {"[AB].H", "C.H", false}, {"[AB].H", "[AB].H", false},
        {"(A|B)+.H", "ABBA.H", true}, {"(A|B)+.H", "AC.H", false}, {"*.HTM$", "X.HTM", true},
    };
    CRegularExpression clRegex;
    for (const Match& c : aMatches) {
        QByteArray baPattern(c.pszWildcard);
        CRegularExpression::vWildcardToRegex(baPattern);
        vCompile(clRegex, baPattern.constData());
        EXPECT_EQ(clRegex.iExecute(c.pszName) >= 0, c.fMatch) << c.pszWildcard << " " << c.pszName;
    }

    // A wildcard that is no expression then does not compile, and matches nothing.
    for (const char* pszWildcard : {"C++.H", "F(1.H", "[B-A].H"}) {
        // "C++.H" fails through its doubled repetition, "F(1.H" through the open group and
        // "[B-A].H" through the reversed range.
        QByteArray baPattern(pszWildcard);
        CRegularExpression::vWildcardToRegex(baPattern);
        CRegularExpression clBroken;
        EXPECT_EQ(clBroken.pclCompile(baPattern.constData()), nullptr) << pszWildcard;
        EXPECT_EQ(clBroken.iExecute(pszWildcard), -1) << pszWildcard;
    }
}

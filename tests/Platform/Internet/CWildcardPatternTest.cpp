/*
 * Runs a table of patterns and names through the wildcard matcher and compares each verdict with
 * the expected one.
 */
#include "Platform/Internet/CWildcardPattern.h"

#include <gtest/gtest.h>

TEST(CWildcardPattern, MatchesAsTheWindowsFileFindersDo)
{
    struct Case {
        const char* pszPattern;
        const char* pszName;
        bool fMatches;
    };
    // *.* also takes a name without a dot, such as LIESMICH. A ? needs one character in its place,
    // so s?ite.* refuses site.gif. Case is ignored, for Ü too, and brackets match themselves.
    const Case aCases[] = {
        {"*.*", "index.html", true},   {"*.*", "LIESMICH", true},  {"*.*", ".htaccess", true},
        {"*", "a", true},              {"*.htm", "SEITE.HTM", true}, {"*.htm", "seite.html", false},
        {"s?ite.*", "seite.gif", true}, {"s?ite.*", "site.gif", false}, {"*a*b", "xxaxxb", true},
        {"*a*b", "xxaxxbc", false},    {"über*", "Übersicht", true}, {"[a].txt", "[a].txt", true},
        {"[a].txt", "a.txt", false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CWildcardPattern(QString::fromUtf8(c.pszPattern)).fMatches(QString::fromUtf8(c.pszName)), c.fMatches)
            << c.pszPattern << " " << c.pszName;
}

/*
 * Feeds keyword files as byte strings to CSyntaxKeywords and checks the lists and lookups that
 * come out. Content goes in through vReadContent, or through vReadFile for the failing case, and
 * is read back with clStrAryList and fFindKeyword. Every test builds its own object, so no state
 * passes between them.
 */
#include "SyntaxTestKeywords.h"

#include "Platform/System/CException.h"

namespace {

TEST(CSyntaxKeywords, UnsortedFileGivesTheSameLookupsAsTheSortedOne)
{
    CSyntaxKeywords clSorted = clSyntaxTestKeywords();
    CSyntaxKeywords clUnsorted;
    // Sections and words stand in the reverse order of the shared file, and "body" is in small
    // letters, so equal lists need both sorting and upper-casing.
    clUnsorted.vReadContent("[VBScript KeyWords]\r\nREM\r\nIF\r\nDIM\r\n[HTML-Attribute]\r\nLANGUAGE\r\nHREF\r\n"
                            "[HTML-Elemente]\r\nSCRIPT\r\nbody\r\nB\r\nA\r\n");
    for (int i = 0; i < CSyntaxKeywords::ListCount; ++i)
        EXPECT_EQ(clUnsorted.clStrAryList(CSyntaxKeywords::List(i)), clSorted.clStrAryList(CSyntaxKeywords::List(i)));
    // Besides real entries the words include a mere beginning ("Bo"), an overlong form ("scripts")
    // and initials without an entry ("z").
    for (const char* pszWord : {"a", "B", "body", "Bo", "script", "scripts", "c", "z", "href", "rem", "if", "dim", "x"})
        for (int i = 0; i < CSyntaxKeywords::ListCount; ++i)
            EXPECT_EQ(clUnsorted.fFindKeyword(QString::fromUtf8(pszWord), CSyntaxKeywords::List(i)),
                      clSorted.fFindKeyword(QString::fromUtf8(pszWord), CSyntaxKeywords::List(i)))
                << pszWord;
    QString clStrWord;
    EXPECT_TRUE(clSorted.fFindKeyword(u"Body", CSyntaxKeywords::Elements, &clStrWord));
    EXPECT_EQ(clStrWord, QStringLiteral("BODY"));
    EXPECT_FALSE(clSorted.fFindKeyword(u"BOD", CSyntaxKeywords::Elements));
}

TEST(CSyntaxKeywords, LinesBeforeTheFirstSectionAndBlankLinesAreIgnored)
{
    CSyntaxKeywords cl;
    cl.vReadContent("TABLE\r\n\r\n[HTML-Elemente]\r\n  tr  \r\n\r\n[Sonstiges]\r\n1X\r\n");
    // An unknown section name does not end the current section but becomes an entry of it. The
    // order is by character code: "1", then "T", then "[".
    EXPECT_EQ(cl.clStrAryList(CSyntaxKeywords::Elements),
              (QStringList{QStringLiteral("1X"), QStringLiteral("TR"), QStringLiteral("[SONSTIGES]")}));
    EXPECT_FALSE(cl.fFindKeyword(u"table", CSyntaxKeywords::Elements));
    EXPECT_TRUE(cl.fFindKeyword(u"tr", CSyntaxKeywords::Elements));
    // An entry without a letter initial is kept but never found.
    EXPECT_FALSE(cl.fFindKeyword(u"1x", CSyntaxKeywords::Elements));
}

TEST(CSyntaxKeywords, LineFeedOnlyFileKeepsEveryCharacter)
{
    CSyntaxKeywords cl;
    cl.vReadContent("[HTML-Elemente]\nTABLE\nTD\n");
    EXPECT_EQ(cl.clStrAryList(CSyntaxKeywords::Elements), (QStringList{QStringLiteral("TABLE"), QStringLiteral("TD")}));
}

TEST(CSyntaxKeywords, MissingFileThrowsAndLeavesTheListsEmpty)
{
    // Starting with filled lists shows that a failed read also drops the old entries.
    CSyntaxKeywords cl = clSyntaxTestKeywords();
    QTemporaryDir clDir;
    EXPECT_THROW(cl.vReadFile(clDir.filePath(QStringLiteral("Keywords.txt"))), CFileException);
    EXPECT_TRUE(cl.clStrAryList(CSyntaxKeywords::Elements).isEmpty());
}

} // namespace

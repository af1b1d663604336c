// Request paths joined to a root: separators, "." and ".." resolved before the
// join, what climbs above the root refused; the first root with the whole
// path, a further one with the file name only.
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CUrlMapper.h"

#include <gtest/gtest.h>

TEST(CUrlMapper, PathJoinTable)
{
    // One request path and the part expected behind the root; an empty string stands for the root
    // itself, without a slash at the end.
    struct Case {
        const char* pszUrlPath;
        const char* pszMapped;   // behind the root; nullptr: refused
    };
    // A ".." takes back the part before it: "/a/x/../b.htm" loses x, while in "/a/../../x" the
    // second one has nothing left to take back and the path is refused. Names that merely begin
    // with dots, such as "..." or "...b", stay as they are, and backslashes separate like slashes.
    const Case aCases[] = {
        {"/a/b.htm", "/a/b.htm"},
        {"a/b.htm", "/a/b.htm"},
        {"///a//b.htm", "/a/b.htm"},
        {"/a/./b.htm", "/a/b.htm"},
        {"/./a/b.htm", "/a/b.htm"},
        {"/a/b/", "/a/b"},
        {"/a/b/.", "/a/b"},
        {"/a/x/../b.htm", "/a/b.htm"},
        {"/a/..", ""},
        {"/", ""},
        {"", ""},
        {"/.", ""},
        {"/...", "/..."},
        {"/a/...b", "/a/...b"},
        {"/.hidden", "/.hidden"},
        {"\\a\\b.htm", "/a/b.htm"},
        {"/..", nullptr},
        {"/../x", nullptr},
        {"/a/../../x", nullptr},
        {"/a\\..\\..\\x", nullptr},
    };
    // Three spellings of one root, with a slash at the end and with backslashes, must all come out
    // as the same clean root.
    for (const char* pszRoot : {"/nonexistent-map-root/site", "/nonexistent-map-root/site/", "\\nonexistent-map-root\\site"}) {
        CPortRecord clRecord;
        clRecord.m_clStrAryRootDirectorys = {pszRoot};
        // The result must be the same whether the record already carries the cleaned root or its
        // list of clean roots is empty.
        for (const bool fCleanedOnce : {false, true}) {
            clRecord.m_clStrAryCleanRoots.clear();
            if (fCleanedOnce)
                clRecord.m_clStrAryCleanRoots = {CUrlMapper::cStrCleanRoot(pszRoot)};
            for (const Case& c : aCases) {
                QString clStrMapped, clStrRoot;
                const bool fMapped = CUrlMapper(clRecord).fMapUrlToPath(c.pszUrlPath, clStrMapped, clStrRoot);
                ASSERT_EQ(fMapped, c.pszMapped != nullptr) << pszRoot << " " << c.pszUrlPath;
                if (fMapped) {
                    EXPECT_EQ(clStrRoot, "/nonexistent-map-root/site") << pszRoot << " " << c.pszUrlPath;
                    EXPECT_EQ(clStrMapped, "/nonexistent-map-root/site" + QString(c.pszMapped))
                        << pszRoot << " " << c.pszUrlPath;
                }
            }
        }
    }
}

// Under the first root the path would be one/sub/dir/x.gif; the second root drops sub/dir and
// takes x.gif alone.
TEST(CUrlMapper, FurtherRootsTakeTheFileNameOnly)
{
    CPortRecord clRecord;
    clRecord.m_clStrAryRootDirectorys = {"/nonexistent-map-root/one", "/nonexistent-map-root/two"};
    QString clStrMapped, clStrRoot;
    // Nothing exists: the last candidate is used.
    ASSERT_TRUE(CUrlMapper(clRecord).fMapUrlToPath("/sub/dir/x.gif", clStrMapped, clStrRoot));
    EXPECT_EQ(clStrMapped, "/nonexistent-map-root/two/x.gif");
    EXPECT_EQ(clStrRoot, "/nonexistent-map-root/two");
}

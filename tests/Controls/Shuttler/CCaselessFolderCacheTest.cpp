// The copier's case-less lookup finds what CPathTools finds, and stays true
// for the files its owner adds and removes after a folder has been read.
#include "Controls/Shuttler/CCaselessFolderCache.h"

#include "BasicTools/CPathTools.h"
#include "support/TempDirFixture.h"

#include <QFile>

namespace {

// Uses CPathTools as the measure: the tests state no expected paths of their own but compare both
// lookups on the same real folder.
class CCaselessFolderCacheTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        // Two pairs of names differ in case alone, so the lookup has to choose between them; this
        // needs a file system that tells case apart.
        writeFile("Hilfe/Logo.GIF", "x");
        writeFile("Hilfe/logo.gif", "y");
        writeFile("Hilfe/B.txt", "x");
        writeFile("Hilfe/b.TXT", "x");
        writeFile(QStringLiteral("Hilfe/Über Uns.htm"), "x");
    }

    // Asks the cache, and expects what CPathTools finds.
    void vExpectLikePathTools(CCaselessFolderCache& clCache, const QString& clStrAsked)
    {
        // Both lookups take the path by reference and may rewrite it, so each gets its own copy.
        // The texts are compared after a miss as well.
        QString clStrByCache = clStrAsked;
        QString clStrByTools = clStrAsked;
        const bool fByTools = CPathTools::fFindPathIgnoringCase(clStrByTools);
        EXPECT_EQ(clCache.fFindPathIgnoringCase(clStrByCache), fByTools) << clStrAsked.toStdString();
        EXPECT_EQ(clStrByCache, clStrByTools) << clStrAsked.toStdString();
    }
};

} // namespace

TEST_F(CCaselessFolderCacheTest, FindsWhatPathToolsFindsWithTheFolderReadOnce)
{
    CCaselessFolderCache clCache;
    // One cache serves all the questions, so later ones meet what earlier ones left in it. Besides
    // hits there are missing files and folders, a trailing slash, dot parts, a drive path and an
    // empty path.
    for (const QString& clStrAsked : {path("Hilfe/Logo.GIF"), path("hilfe/LOGO.gif"), path("HILFE\\logo.gif"),
                                      path("Hilfe/b.txt"), path(QStringLiteral("hilfe/über uns.HTM")),
                                      path("Hilfe/fehlt.gif"), path("Fehlt/logo.gif"), path("Hilfe/"), path("hilfe"),
                                      path("Hilfe/./B.TXT"), path("Hilfe/.."), QStringLiteral("C:\\Hilfe\\b.txt"), QString()})
        vExpectLikePathTools(clCache, clStrAsked);
}

TEST_F(CCaselessFolderCacheTest, KeepsTheNamesTrueForWhatItsOwnerAddsAndRemoves)
{
    CCaselessFolderCache clCache;
    QString clStrAsked = path("hilfe/neu.HTM");
    ASSERT_FALSE(clCache.fFindPathIgnoringCase(clStrAsked)) << "the folder is read now";

    writeFile("Hilfe/Neu.htm", "x");
    clCache.vNoteAdded(path("Hilfe/Neu.htm"));
    writeFile("Hilfe/Teil/Seite.htm", "x");
    clCache.vNoteAdded(path("Hilfe/Teil"));
    // b.TXT stays on disk, so removing B.txt must take out just one of two names that are equal
    // without case; "hilfe/B.TXT" still has a match afterwards.
    ASSERT_TRUE(QFile::remove(path("Hilfe/B.txt")));
    clCache.vNoteRemoved(path("Hilfe/B.txt"));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Hilfe/Über Uns.htm"))));
    clCache.vNoteRemoved(path(QStringLiteral("Hilfe/Über Uns.htm")));

    // The expected answers come from the disk as it is now, so a change the cache did not take in
    // shows up as a difference.
    for (const QString& clStrName : {QStringLiteral("hilfe/neu.HTM"), QStringLiteral("hilfe/TEIL"),
                                     QStringLiteral("hilfe/B.TXT"), QStringLiteral("Hilfe/über uns.htm")})
        vExpectLikePathTools(clCache, path(clStrName));
}

/*
 * Checks two helpers for directory entries against real files, folders and links: one tells
 * whether an entry exists, the other renames without ever overwriting. Both have to treat a link
 * whose target is missing as an entry in its own right. Failed renames are also judged by the
 * errno they leave behind.
 */
#include "Platform/System/FileEntries.h"

#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

class FileEntriesTest : public TempDirFixture {};

TEST_F(FileEntriesTest, AnEntryOfAnyKindExistsADanglingLinkIncluded)
{
    writeFile(QStringLiteral("datei.txt"), "x");
    QDir().mkdir(path(QStringLiteral("Ordner")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("fehlt.txt")), path(QStringLiteral("verwaist"))));
    const struct {
        const char* pszName;
        bool fExists;
    } aclCases[] = {{"datei.txt", true}, {"Ordner", true}, {"verwaist", true}, {"fehlt.txt", false}, {"Ordner/fehlt", false}};
    // The link "verwaist" counts while its target "fehlt.txt" does not, so the answer concerns the
    // entry itself and not what it points to.
    for (const auto& c : aclCases)
        EXPECT_EQ(FileEntries::fEntryExists(path(QLatin1String(c.pszName))), c.fExists) << c.pszName;
}

TEST_F(FileEntriesTest, ARenameMovesFilesAndFoldersButNeverReplacesWhatLiesAtTheTarget)
{
    writeFile(QStringLiteral("neu.txt"), "neu");
    writeFile(QStringLiteral("alt.txt"), "alt");
    QDir().mkdir(path(QStringLiteral("Ordner")));
    writeFile(QStringLiteral("Ordner/innen.txt"), "innen");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("fehlt.txt")), path(QStringLiteral("verwaist"))));

    // Cleared first, so that a value left over from an earlier call cannot satisfy the check.
    errno = 0;
    EXPECT_FALSE(FileEntries::fRenameNoReplace(path(QStringLiteral("neu.txt")), path(QStringLiteral("alt.txt"))));
    EXPECT_EQ(errno, EEXIST);
    // The dangling link occupies its name: a rename that followed it would find nothing there and
    // overwrite it.
    EXPECT_FALSE(FileEntries::fRenameNoReplace(path(QStringLiteral("neu.txt")), path(QStringLiteral("verwaist"))));
    EXPECT_FALSE(FileEntries::fRenameNoReplace(path(QStringLiteral("Ordner")), path(QStringLiteral("alt.txt"))));
    EXPECT_EQ(readFile(path(QStringLiteral("neu.txt"))), "neu");
    EXPECT_EQ(readFile(path(QStringLiteral("alt.txt"))), "alt");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("verwaist"))).isSymLink());

    EXPECT_TRUE(FileEntries::fRenameNoReplace(path(QStringLiteral("neu.txt")), path(QStringLiteral("Ordner/neu.txt"))));
    // The folder is moved after neu.txt went into it, so both files must turn up under the new
    // name.
    EXPECT_TRUE(FileEntries::fRenameNoReplace(path(QStringLiteral("Ordner")), path(QStringLiteral("Verschoben"))));
    EXPECT_EQ(readFile(path(QStringLiteral("Verschoben/neu.txt"))), "neu");
    EXPECT_EQ(readFile(path(QStringLiteral("Verschoben/innen.txt"))), "innen");
    EXPECT_FALSE(FileEntries::fEntryExists(path(QStringLiteral("neu.txt"))));
    EXPECT_FALSE(FileEntries::fEntryExists(path(QStringLiteral("Ordner"))));

    errno = 0;
    EXPECT_FALSE(FileEntries::fRenameNoReplace(path(QStringLiteral("fehlt.txt")), path(QStringLiteral("irgendwo.txt"))));
    EXPECT_EQ(errno, ENOENT);
}

} // namespace

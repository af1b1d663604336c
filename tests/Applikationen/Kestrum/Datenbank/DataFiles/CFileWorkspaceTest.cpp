/*
 * Exercises a staging area for file writes: a CSafeFile that is given a CFileWorkspace puts its
 * content into a private folder under Temp, and iCommit later carries it to the targets in Out.
 * The helpers vWrite and baRead go through the workspace, while readFile, inode and mode look at
 * the real disk, so a test can hold the staged state against the visible one. The tests stage
 * writes, deletes, moves and copies, then commit or roll back and compare exact folder listings,
 * which would also show leftovers. The last test uses CSafeFile without a workspace, where the
 * content goes straight to its path.
 */
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"

#include "Applikationen/Kestrum/Datenbank/DataFiles/CSafeFile.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class CFileWorkspaceTest : public TempDirFixture {
protected:
    void SetUp() override { QDir().mkpath(path("Out")); }

    QString out(const QString& clStrName) const { return path("Out/" + clStrName); }
    QString temp() const { return path("Temp"); }

    // The CSafeFile ends with the call, so the content is staged by the time the helper returns
    // and a test may look at the workspace at once.
    static void vWrite(CFileWorkspace& clWorkspace, const QString& clStrPath, const QByteArray& baData)
    {
        CSafeFile clFile(clStrPath, CFile::modeCreate | CFile::modeWrite, &clWorkspace);
        clFile.Write(baData.constData(), static_cast<unsigned>(baData.size()));
    }

    // The buffer takes its size from GetLength, asked through the workspace; for a staged path
    // both length and content are therefore those of the staged version, not of the file on disk.
    static QByteArray baRead(CFileWorkspace& clWorkspace, const QString& clStrPath)
    {
        CSafeFile clFile(clStrPath, CFile::modeRead, &clWorkspace);
        QByteArray ba(static_cast<qsizetype>(clFile.GetLength()), '\0');
        clFile.Read(ba.data(), static_cast<unsigned>(ba.size()));
        return ba;
    }

    // A file put in place of another has a different inode, which tells a replacement from a file
    // left alone even when the content is equal. A failed stat gives 0, so two missing files would
    // compare equal.
    static ino_t inode(const QString& clStrPath)
    {
        struct stat clStat {};
        return ::stat(QFile::encodeName(clStrPath).constData(), &clStat) == 0 ? clStat.st_ino : 0;
    }

    static mode_t mode(const QString& clStrPath)
    {
        struct stat clStat {};
        // The mask drops the file type bits of st_mode, so a regular file with mode 0100600
        // compares as 0600.
        return ::stat(QFile::encodeName(clStrPath).constData(), &clStat) == 0 ? clStat.st_mode & 07777 : 0;
    }

    // Every entry of the output folder, hidden ones included.
    QStringList clStrAryOut() const
    {
        return QDir(path("Out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// A replaced file keeps its mode; a new one can be read by all, whatever
// the creating process's mask.
TEST_F(CFileWorkspaceTest, StagesUntilCommitAndReadsStagedContent)
{
    writeFile("Out/a.sdb", "alt");
    ::chmod(QFile::encodeName(out("a.sdb")).constData(), 0600);
    // Under this mask a file created with 0666 would end up as 0600, so the 0644 expected for
    // b.sdb must have been set explicitly. The mask belongs to the whole process and has to be
    // restored; the checks up to that point are EXPECTs, which do not leave the test early.
    const mode_t uMask = ::umask(077);
    CFileWorkspace clWorkspace(temp());
    vWrite(clWorkspace, out("a.sdb"), "erst");
    vWrite(clWorkspace, out("a.sdb"), "neu");
    vWrite(clWorkspace, out("b.sdb"), "b");
    // Written twice, staged once.
    EXPECT_EQ(QDir(clWorkspace.cStrGetFolder()).entryList(QDir::Files), QStringList({"0", "1"}));
    // Reading through the workspace sees the second write, while the disk still holds the old
    // content and b.sdb does not exist yet.
    EXPECT_EQ(baRead(clWorkspace, out("a.sdb")), QByteArray("neu"));
    EXPECT_EQ(readFile(out("a.sdb")), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(out("b.sdb")));

    QString clStrError;
    EXPECT_EQ(clWorkspace.iCommit(&clStrError, false), 0);
    EXPECT_EQ(readFile(out("a.sdb")), QByteArray("neu"));
    EXPECT_EQ(readFile(out("b.sdb")), QByteArray("b"));
    ::umask(uMask);
    // The exact listing, hidden entries included, also shows that the commit leaves no helper or
    // backup file next to the targets.
    EXPECT_EQ(clStrAryOut(), QStringList({"a.sdb", "b.sdb"}));
    EXPECT_EQ(mode(out("a.sdb")), 0600u);
    EXPECT_EQ(mode(out("b.sdb")), 0644u);
    EXPECT_TRUE(QDir(clWorkspace.cStrGetFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(CFileWorkspaceTest, SafeFileKeepsContentUnlessTheOpenEmptiesIt)
{
    struct SOpenCase {
        const char* pszName;
        unsigned uFlags;
        QByteArray baExpected;
    };
    // Truncation needs modeCreate without modeNoTruncate. In the other two cases the staged copy
    // has to start with the old content, so "alt" becomes "alt+".
    const SOpenCase aclCases[] = {
        {"create empties", CFile::modeCreate | CFile::modeWrite, "+"},
        {"create without truncation keeps", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, "alt+"},
        {"write without create keeps", CFile::modeReadWrite, "alt+"},
    };
    int iFile = 0;
    for (const SOpenCase& clCase : aclCases) {
        // The counter gives each case its own target (0.js, 1.js, 2.js), so no case sees what
        // another one committed.
        const QString clStrPath = writeFile(QStringLiteral("Out/%1.js").arg(iFile++), "alt");
        CFileWorkspace clWorkspace(temp());
        {
            CSafeFile clFile(clStrPath, clCase.uFlags, &clWorkspace);
            // Without this step the kept content would be overwritten from its start, giving "+lt"
            // instead of "alt+".
            clFile.Seek(0, CFile::end);
            clFile.Write("+", 1);
        }
        // The file object is already destroyed here, yet the target is unchanged: even an open
        // that empties the file acts on the staged copy.
        EXPECT_EQ(readFile(clStrPath), QByteArray("alt")) << clCase.pszName;
        ASSERT_EQ(clWorkspace.iCommit(nullptr, false), 0);
        EXPECT_EQ(readFile(clStrPath), clCase.baExpected) << clCase.pszName;
    }
}

TEST_F(CFileWorkspaceTest, DeleteRollbackMoveAndCopy)
{
    writeFile("Out/weg.js", "1");
    writeFile("Out/alt.js", "bewegt");
    writeFile("Out/bleibt.js", "2");
    CFileWorkspace clWorkspace(temp());
    vWrite(clWorkspace, out("weg.js"), "neu");
    // The delete comes after a staged write to the same path and must win over it, otherwise the
    // commit would bring weg.js back with "neu".
    EXPECT_TRUE(clWorkspace.fDelete(out("weg.js")));
    // Nothing is staged under this name and nothing is on disk, so there is nothing to delete and
    // the result is false.
    EXPECT_FALSE(clWorkspace.fDelete(out("nie.js")));
    clWorkspace.vMove(out("alt.js"), out("neu.js"));
    clWorkspace.vCopyFile(out("bleibt.js"), out("kopie.js"));
    ASSERT_EQ(clWorkspace.iCommit(nullptr, false), 0);
    EXPECT_EQ(clStrAryOut(), QStringList({"bleibt.js", "kopie.js", "neu.js"}));
    EXPECT_EQ(readFile(out("neu.js")), QByteArray("bewegt"));
    EXPECT_EQ(readFile(out("kopie.js")), QByteArray("2"));

    // The same workspace is used again after its commit, so a commit must leave it ready for new
    // changes.
    vWrite(clWorkspace, out("bleibt.js"), "verworfen");
    clWorkspace.vRollback();
    EXPECT_TRUE(QDir(clWorkspace.cStrGetFolder()).entryList(QDir::Files).isEmpty());
    // After the rollback the list is empty; committing it succeeds and changes nothing.
    ASSERT_EQ(clWorkspace.iCommit(nullptr, false), 0);
    EXPECT_EQ(readFile(out("bleibt.js")), QByteArray("2"));
}

TEST_F(CFileWorkspaceTest, ChangedOnlyLeavesEqualFilesUntouched)
{
    // Both versions have 3000 bytes and differ at index 2500 alone, so neither the length nor a
    // look at the beginning is enough to find the change.
    const QByteArray baLong(3000, 'g');
    QByteArray baLateDifference = baLong;
    baLateDifference[2500] = 'h';
    writeFile("Out/gleich.sdb", baLong);
    writeFile("Out/anders.sdb", baLong);
    const ino_t ulSame = inode(out("gleich.sdb"));
    const ino_t ulOther = inode(out("anders.sdb"));
    CFileWorkspace clWorkspace(temp());
    vWrite(clWorkspace, out("gleich.sdb"), baLong);
    vWrite(clWorkspace, out("anders.sdb"), baLateDifference);
    EXPECT_FALSE(clWorkspace.fHasChanged(out("gleich.sdb")));
    EXPECT_TRUE(clWorkspace.fHasChanged(out("anders.sdb")));
    // A path that was never staged counts as unchanged.
    EXPECT_FALSE(clWorkspace.fHasChanged(out("fremd.sdb")));
    QString clStrError;
    ASSERT_EQ(clWorkspace.iCommit(&clStrError, true), 0);
    // The equal file keeps its inode, so it was not replaced although it was staged; the different
    // one gets a new inode, so it was replaced and not rewritten in place.
    EXPECT_EQ(inode(out("gleich.sdb")), ulSame);
    EXPECT_NE(inode(out("anders.sdb")), ulOther);
    EXPECT_EQ(readFile(out("anders.sdb")), baLateDifference);
}

TEST_F(CFileWorkspaceTest, TestPhaseReportsTheFirstUnwritableTarget)
{
    writeFile("Out/a.sdb", "alt");
    QDir().mkpath(out("Ordner"));
    struct STestCase {
        const char* pszName;
        QString clStrTarget;
        int iClass;
        QString clStrText;
    };
    const STestCase aclCases[] = {
        {"missing folder", path("Fehlt/x.sdb"), 1, "Eine Datei besitzt einen ungültigen Namen/Pfad\r\n\r\n"},
        {"a folder in the way", out("Ordner"), 1, "Eine Datei besitzt einen ungültigen Namen/Pfad\r\n\r\n"},
    };
    for (const STestCase& clCase : aclCases) {
        CFileWorkspace clWorkspace(temp());
        // The valid target is staged ahead of the bad one. That it still holds "alt" afterwards
        // shows that the targets are tested before the first one is replaced.
        vWrite(clWorkspace, out("a.sdb"), "neu");
        vWrite(clWorkspace, clCase.clStrTarget, "x");
        QString clStrError;
        EXPECT_EQ(clWorkspace.iCommit(&clStrError, false), clCase.iClass) << clCase.pszName;
        EXPECT_TRUE(clStrError.startsWith(clCase.clStrText)) << clCase.pszName;
        // The message must go on after the fixed text and its blank line.
        EXPECT_GT(clStrError.size(), clCase.clStrText.size()) << clCase.pszName;
        EXPECT_EQ(readFile(out("a.sdb")), QByteArray("alt")) << clCase.pszName;
        clWorkspace.vRollback();
    }
    // Sorting by name is case-sensitive here, so the capital letter puts Ordner first.
    EXPECT_EQ(clStrAryOut(), QStringList({"Ordner", "a.sdb"}));
}

TEST_F(CFileWorkspaceTest, ReadOnlyTargetIsClassThree)
{
    // Permission bits do not stop root, so the commit would succeed and the expected class could
    // not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes read-only files";
    writeFile("Out/fest.sdb", "alt");
    QFile::setPermissions(out("fest.sdb"), QFileDevice::ReadOwner);
    CFileWorkspace clWorkspace(temp());
    vWrite(clWorkspace, out("fest.sdb"), "neu");
    QString clStrError;
    EXPECT_EQ(clWorkspace.iCommit(&clStrError, false), 3);
    EXPECT_TRUE(clStrError.startsWith("Eine Datei ist schreibgeschützt\r\n\r\n"));
    EXPECT_EQ(readFile(out("fest.sdb")), QByteArray("alt"));
    clWorkspace.vRollback();
}

TEST_F(CFileWorkspaceTest, FailedCommitPutsBackWhatItReplaced)
{
    // Without the test phase the obstacle is met while files are placed:
    // a folder stands where the second file goes.
    writeFile("Out/a.sdb", "alt a");
    writeFile("Out/c.sdb", "alt c");
    writeFile("Out/d.sdb", "alt d");
    // The folder has a subfolder, so neither a rename over it nor a plain rmdir can clear the way
    // for the file.
    QDir().mkpath(out("b.sdb/drin"));
    CFileWorkspace clWorkspace(temp());
    // The changes staged ahead of b.sdb are a replacement, a deletion and a new file, and each
    // needs a different undo: put the old content back, restore the file, remove the new one.
    // c.sdb is staged behind the obstacle.
    vWrite(clWorkspace, out("a.sdb"), "neu a");
    clWorkspace.fDelete(out("d.sdb"));
    vWrite(clWorkspace, out("neu.sdb"), "neu");
    vWrite(clWorkspace, out("b.sdb"), "neu b");
    vWrite(clWorkspace, out("c.sdb"), "neu c");
    QString clStrError;
    // Asking for no text skips the test phase.
    EXPECT_EQ(clWorkspace.iCommit(nullptr, false), 5);
    EXPECT_EQ(readFile(out("a.sdb")), QByteArray("alt a"));
    EXPECT_EQ(readFile(out("c.sdb")), QByteArray("alt c"));
    EXPECT_EQ(readFile(out("d.sdb")), QByteArray("alt d"));
    // neu.sdb must be absent and d.sdb present, as before the commit.
    EXPECT_EQ(clStrAryOut(), QStringList({"a.sdb", "b.sdb", "c.sdb", "d.sdb"}));

    // The list stays: once the obstacle is gone, the commit applies everything.
    QDir(out("b.sdb")).removeRecursively();
    EXPECT_EQ(clWorkspace.iCommit(&clStrError, false), 0) << clStrError.toStdString();
    EXPECT_EQ(clStrAryOut(), QStringList({"a.sdb", "b.sdb", "c.sdb", "neu.sdb"}));
    EXPECT_EQ(readFile(out("b.sdb")), QByteArray("neu b"));
    EXPECT_EQ(readFile(out("a.sdb")), QByteArray("neu a"));
}

TEST_F(CFileWorkspaceTest, StagingFoldersAreUniqueAndRemovedWhenEmpty)
{
    QString clStrFirst;
    {
        CFileWorkspace clFirst(temp());
        CFileWorkspace clSecond(temp());
        clStrFirst = clFirst.cStrGetFolder();
        EXPECT_NE(clStrFirst, clSecond.cStrGetFolder());
        EXPECT_TRUE(clStrFirst.startsWith(temp() + "/FWs"));
        vWrite(clSecond, out("s.sdb"), "s");
        ASSERT_EQ(clSecond.iCommit(nullptr, false), 0);
    }
    // Both workspaces are destroyed by now. The first never staged anything and the second was
    // emptied by its commit, so both folders are gone.
    EXPECT_TRUE(QDir(temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(CSafeFileTest, WithoutWorkspaceWritesThroughWhenDestroyed)
{
    QTemporaryDir clDir;
    const QString clStrPath = clDir.filePath("direkt.js");
    {
        CSafeFile clFile(clStrPath, CFile::modeCreate | CFile::modeWrite, nullptr);
        clFile.vPrintf("qkDB%d_%d=", 7, 2);
        // A result of 5000 characters must arrive uncut, however the formatting buffers its text.
        clFile.vPrintf("%s", std::string(5000, 'z').c_str());
        EXPECT_EQ(clFile.GetFilePath(), clStrPath);
        EXPECT_EQ(clFile.GetFileName(), "direkt.js");
        EXPECT_EQ(clFile.GetFileTitle(), "direkt");
        // Nothing is on disk while the object lives; the content appears when the scope ends.
        EXPECT_FALSE(QFile::exists(clStrPath));
    }
    QFile clRead(clStrPath);
    ASSERT_TRUE(clRead.open(QIODevice::ReadOnly));
    EXPECT_EQ(clRead.readAll(), "qkDB7_2=" + QByteArray(5000, 'z'));
}

} // namespace

/*
 * Runs CFileTransaction against real files in a temporary folder. A test stages removals, takes
 * and folders on a transaction object, then calls vPlace or lets the object go out of scope
 * unplaced. The outcome is mostly judged by comparing the whole project tree with an expected map,
 * so a leftover staging file fails a test as surely as a wrong content. Where a snapshot follows
 * an inner block, that block's end matters: the transaction's destructor has run before the tree
 * is read.
 */
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileTransaction.h"

#include "Platform/System/CException.h"
#include "Platform/System/FileEntries.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The tree below "Projekt" is what snapshot() sees; "Unpacked" lies outside it, so sources that
// are moved or stay behind never show up in a comparison.
class CFileTransactionTest : public TempDirFixture {
protected:
    // Every file and folder below the project folder with its contents
    // (folders as "<dir>"), hidden ones included.
    QMap<QString, QByteArray> snapshot() const
    {
        // The map sorts by path, so the order in which the iterator finds entries does not affect
        // equality.
        QMap<QString, QByteArray> clFiles;
        // Without QDir::Hidden the dot-named staging files would go unseen, and a leftover one
        // would pass the comparison.
        QDirIterator clIt(path("Projekt"), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (clIt.hasNext()) {
            const QString clStrPath = clIt.next();
            // Keys are relative to the project folder: "Projekt/Hilfe/Start/index.htm" is stored
            // as "Hilfe/Start/index.htm". Folders get an entry of their own so that an empty one
            // counts too.
            clFiles.insert(QDir(path("Projekt")).relativeFilePath(clStrPath),
                           QFileInfo(clStrPath).isDir() ? QByteArray("<dir>") : readFile(clStrPath));
        }
        return clFiles;
    }

    QString project(const QString& clStrName) const { return path("Projekt/" + clStrName); }

    void SetUp() override
    {
        // The same file name holds different contents in the two trees, "alt" here and "neu" in
        // Unpacked, so reading it tells which of the two lies at the target.
        writeFile("Projekt/Ressourcen/logo.gif", "alt");
        writeFile("Projekt/Ressourcen/andere.gif", "bleibt");
        writeFile("Projekt/Hilfe/Start/index.htm", "alte Hilfe");
        writeFile("Unpacked/logo.gif", "neu");
        writeFile("Unpacked/index.htm", "neue Hilfe");
        writeFile("Unpacked/bild.gif", "Bild");
    }
};

} // namespace

TEST_F(CFileTransactionTest, PlacingReplacesWhatIsGivenUpAndLeavesNoHiddenFiles)
{
    {
        CFileTransaction clFiles;
        EXPECT_TRUE(clFiles.fIsPathTaken(project("Ressourcen/logo.gif")));
        // This frees the name only within the transaction. The file itself stays on disk until
        // vPlace, which is why it still reads "alt" further down.
        clFiles.vStageRemoval(project("Ressourcen/logo.gif"));
        EXPECT_FALSE(clFiles.fIsPathTaken(project("Ressourcen/logo.gif"))) << "a given-up file frees its name";
        clFiles.fStageFile(path("Unpacked/logo.gif"), project("Ressourcen/logo.gif"));
        EXPECT_TRUE(clFiles.fIsPathTaken(project("Ressourcen/logo.gif"))) << "the take holds it now";

        clFiles.vStageFolderRemoval(project("Hilfe/Start"));
        // Neither Neu nor Tief exists yet, so one call has to make both levels. Nothing is put
        // into them, and they must still be there after placing.
        ASSERT_TRUE(clFiles.fCreateFolder(project("Hilfe/Neu/Tief")));
        const QString clStrStaged = clFiles.cStrStageFolder(project("Hilfe/Start"));
        CFileTransaction::vCopyFile(path("Unpacked/index.htm"), clStrStaged + "/index.htm");
        CFileTransaction::vCopyFile(path("Unpacked/bild.gif"), clStrStaged + "/bild.gif");
        EXPECT_EQ(readFile(project("Ressourcen/logo.gif")), "alt") << "nothing changes before placing";
        clFiles.vPlace();
    }
    const QMap<QString, QByteArray> clExpected{
        {"Ressourcen", "<dir>"}, {"Ressourcen/logo.gif", "neu"}, {"Ressourcen/andere.gif", "bleibt"},
        {"Hilfe", "<dir>"}, {"Hilfe/Start", "<dir>"}, {"Hilfe/Start/index.htm", "neue Hilfe"}, {"Hilfe/Start/bild.gif", "Bild"},
        {"Hilfe/Neu", "<dir>"}, {"Hilfe/Neu/Tief", "<dir>"}};
    EXPECT_EQ(snapshot(), clExpected);
}

TEST_F(CFileTransactionTest, NamesAsLongAsTheFileSystemTakesArePlacedAndReplaced)
{
    // 255 bytes, the most a name may have, replacing a file of that name; 241 bytes, new.
    const QString clStrLongest = QString(251, u'l') + QStringLiteral(".gif");
    // 237 letters and the four characters of ".gif" make 241 bytes, as 251 and four make 255
    // above. A hidden name formed by lengthening the target's name could not be created for the
    // 255-byte one.
    const QString clStrLong = QString(237, u'k') + QStringLiteral(".gif");
    writeFile("Projekt/Ressourcen/" + clStrLongest, "alt");
    writeFile("Unpacked/" + clStrLongest, "neu");
    writeFile("Unpacked/" + clStrLong, "auch neu");
    {
        CFileTransaction clFiles;
        clFiles.vStageRemoval(project("Ressourcen/" + clStrLongest));
        clFiles.fStageFile(path("Unpacked/" + clStrLongest), project("Ressourcen/" + clStrLongest));
        clFiles.fStageFile(path("Unpacked/" + clStrLong), project("Ressourcen/" + clStrLong));
        // The other tests go straight to vPlace, so preparing first is optional; here both steps
        // run one after the other.
        clFiles.vPrepare();
        clFiles.vPlace();
    }
    const QMap<QString, QByteArray> clExpected{{"Hilfe", "<dir>"}, {"Hilfe/Start", "<dir>"}, {"Hilfe/Start/index.htm", "alte Hilfe"},
                                               {"Ressourcen", "<dir>"}, {"Ressourcen/andere.gif", "bleibt"},
                                               {"Ressourcen/logo.gif", "alt"}, {"Ressourcen/" + clStrLongest, "neu"},
                                               {"Ressourcen/" + clStrLong, "auch neu"}};
    EXPECT_EQ(snapshot(), clExpected);
}

TEST_F(CFileTransactionTest, ATransactionThatIsNotPlacedLeavesTheFoldersAsTheyWere)
{
    const QMap<QString, QByteArray> clBefore = snapshot();
    {
        CFileTransaction clFiles;
        clFiles.vStageRemoval(project("Ressourcen/logo.gif"));
        clFiles.fStageFile(path("Unpacked/logo.gif"), project("Ressourcen/logo.gif"));
        // Gruppe is new as well, so undoing has to remove two levels, not just the innermost
        // folder.
        ASSERT_TRUE(clFiles.fCreateFolder(project("Hilfe/Gruppe/Start")));
        const QString clStrStaged = clFiles.cStrStageFolder(project("Hilfe/Gruppe/Start"));
        CFileTransaction::vCopyFile(path("Unpacked/index.htm"), clStrStaged + "/index.htm");
        clFiles.vStageFolderRemoval(project("Hilfe/Start"));
        EXPECT_NE(snapshot(), clBefore) << "staged copies lie beside their targets";
    }
    // Only the end of the block lies between this and the previous comparison: destroying an
    // unplaced transaction is what undoes the staging.
    EXPECT_EQ(snapshot(), clBefore);
}

TEST_F(CFileTransactionTest, AFailureWhilePlacingPutsEverythingBack)
{
    const QMap<QString, QByteArray> clBefore = snapshot();
    {
        CFileTransaction clFiles;
        clFiles.vStageRemoval(project("Ressourcen/logo.gif"));
        clFiles.fStageFile(path("Unpacked/logo.gif"), project("Ressourcen/logo.gif"));
        // The target is still free at this point, so the collision arises only once vPlace runs.
        clFiles.fStageFile(path("Unpacked/bild.gif"), project("Ressourcen/bild.gif"));
        clFiles.vStageFolderRemoval(project("Hilfe/Start"));
        // Another program puts a file where the second take goes.
        writeFile("Projekt/Ressourcen/bild.gif", "fremd");
        // The checks that follow stay inside the block on purpose: clFiles is still alive, so the
        // old files must have been put back by the failing vPlace itself and not by the
        // destructor.
        EXPECT_THROW(clFiles.vPlace(), CFileException);
        EXPECT_EQ(readFile(project("Ressourcen/logo.gif")), "alt") << "the given-up file is back at once";
        EXPECT_EQ(readFile(project("Hilfe/Start/index.htm")), "alte Hilfe");
    }
    QMap<QString, QByteArray> clExpected = clBefore;
    // The other program's file is the only difference allowed from the state before; the staged
    // "Bild" must not have replaced it.
    clExpected.insert("Ressourcen/bild.gif", "fremd");
    EXPECT_EQ(snapshot(), clExpected) << "a take never overwrites";
}

TEST_F(CFileTransactionTest, ANameIsTakenInAnyCaseAndByDanglingLinks)
{
    CFileTransaction clFiles;
    EXPECT_TRUE(clFiles.fIsPathTaken(project("Ressourcen/LOGO.GIF")));
    EXPECT_FALSE(clFiles.fIsPathTaken(project("Ressourcen/frei.gif")));
    // The link's target does not exist, so QFileInfo::exists would report false for it, yet the
    // directory entry occupies the name.
    ASSERT_TRUE(QFile::link(path("nirgends"), project("Ressourcen/link.gif")));
    EXPECT_TRUE(clFiles.fIsPathTaken(project("Ressourcen/link.gif")));
    clFiles.vStageRemoval(project("Ressourcen/logo.gif"));
    // Giving up logo.gif frees the name in other spellings too, here with a capital L.
    EXPECT_FALSE(clFiles.fIsPathTaken(project("Ressourcen/Logo.gif")));
}

TEST_F(CFileTransactionTest, AGivenUpFolderWithSubfoldersKeepsThemAndItsName)
{
    writeFile("Projekt/Hilfe/Start/Bilder/a.gif", "a");
    CFileTransaction clFiles;
    clFiles.vStageFolderRemoval(project("Hilfe/Start"));
    // Unlike a folder holding only files, whose name can be staged anew, this one remains because
    // of Bilder, so its name is not free.
    EXPECT_TRUE(clFiles.fIsPathTaken(project("Hilfe/Start")));
    clFiles.vPlace();
    // Start/index.htm is missing here: the files directly in the given-up folder go, while Bilder
    // and its a.gif stay.
    const QMap<QString, QByteArray> clExpected{
        {"Ressourcen", "<dir>"}, {"Ressourcen/logo.gif", "alt"}, {"Ressourcen/andere.gif", "bleibt"},
        {"Hilfe", "<dir>"}, {"Hilfe/Start", "<dir>"}, {"Hilfe/Start/Bilder", "<dir>"}, {"Hilfe/Start/Bilder/a.gif", "a"}};
    EXPECT_EQ(snapshot(), clExpected);
}

TEST_F(CFileTransactionTest, ANameStaysTakenWhileAnySpellingOfItOnDiskStaysOrIsTakenAlready)
{
    // Needs a file system that tells case apart, so that Logo.gif and logo.gif are two files.
    writeFile("Projekt/Ressourcen/Logo.gif", "zweites");
    CFileTransaction clFiles;
    clFiles.vStageRemoval(project("Ressourcen/logo.gif"));
    clFiles.fStageFile(path("Unpacked/bild.gif"), project("Ressourcen/bild.gif"));
    // Written after the folder was read, by someone else.
    EXPECT_FALSE(clFiles.fIsPathTaken(project("Ressourcen/spaet.gif")));
    writeFile("Projekt/Ressourcen/spaet.gif", "spät");
    // The rows also cover a path with a "./" in it, a folder part in other case, and a folder that
    // does not exist, where the name is free.
    const struct {
        const char* pszName;
        bool fTaken;
    } aclCases[] = {
        {"Ressourcen/LOGO.gif", true},   // Logo.gif stays, only logo.gif goes
        {"Ressourcen/BILD.GIF", true},   // staged for a take
        {"Ressourcen/./bild.gif", true},
        {"Ressourcen/spaet.gif", true},
        {"ressourcen/ANDERE.gif", true},
        {"Ressourcen/frei.gif", false},
        {"Neu/frei.gif", false},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(clFiles.fIsPathTaken(project(QString::fromUtf8(clCase.pszName))), clCase.fTaken) << clCase.pszName;
    // With the second spelling gone, giving up logo.gif leaves none on disk, so LOGO.gif turns
    // from taken, as in the first row above, to free.
    QFile::remove(project("Ressourcen/Logo.gif"));
    CFileTransaction clOther;
    clOther.vStageRemoval(project("Ressourcen/logo.gif"));
    EXPECT_FALSE(clOther.fIsPathTaken(project("Ressourcen/LOGO.gif")));
    // A folder the transaction makes is taken from then on, and so is a folder staged for a take.
    ASSERT_TRUE(clOther.fCreateFolder(project("Neu/Tief")));
    EXPECT_TRUE(clOther.fIsPathTaken(project("NEU/tief")));
    EXPECT_FALSE(clOther.fIsPathTaken(project("Hilfe/Ziel")));
    // The returned path is not needed: staging alone turns the name from free to taken, without
    // vPlace.
    clOther.cStrStageFolder(project("Hilfe/Ziel"));
    EXPECT_TRUE(clOther.fIsPathTaken(project("Hilfe/ZIEL")));
}

TEST_F(CFileTransactionTest, AnOwnCopyIsPlacedFromWhereItLiesAndTheProjectStaysAsItWasWhenNotPlaced)
{
    {
        CFileTransaction clFiles;
        // The third argument offers the source itself for moving. The result is true when it will
        // be moved from where it lies, and false when a copy was staged, as for index.htm below.
        EXPECT_TRUE(clFiles.fStageFile(path("Unpacked/bild.gif"), project("Ressourcen/bild.gif"), true));
        EXPECT_FALSE(clFiles.fStageFile(path("Unpacked/index.htm"), project("Ressourcen/index.htm")));
        EXPECT_EQ(readFile(path("Unpacked/bild.gif")), "Bild") << "not moved before the placement";
        EXPECT_EQ(readFile(path("Unpacked/index.htm")), "neue Hilfe") << "copied";
        EXPECT_TRUE(clFiles.fIsPathTaken(project("Ressourcen/bild.gif")));
    }
    const QMap<QString, QByteArray> clBefore{
        {"Ressourcen", "<dir>"}, {"Ressourcen/logo.gif", "alt"}, {"Ressourcen/andere.gif", "bleibt"},
        {"Hilfe", "<dir>"}, {"Hilfe/Start", "<dir>"}, {"Hilfe/Start/index.htm", "alte Hilfe"}};
    EXPECT_EQ(snapshot(), clBefore);
    CFileTransaction clFiles;
    clFiles.fStageFile(path("Unpacked/logo.gif"), project("Ressourcen/neu.gif"), true);
    clFiles.vPlace();
    EXPECT_EQ(readFile(project("Ressourcen/neu.gif")), "neu");
    // An own copy is moved, not copied, so placing it removes it from Unpacked.
    EXPECT_FALSE(QFileInfo::exists(path("Unpacked/logo.gif")));
}

TEST_F(CFileTransactionTest, AnOwnCopyOnAnotherFileSystemIsStagedAsACopyBesideItsTarget)
{
    // Shared memory is a file system of its own where there is one.
    QTemporaryDir clElsewhere(QStringLiteral("/dev/shm/Entpackt-XXXXXX"));
    // Also skips where the temporary folder could not be created, as on systems without /dev/shm.
    if (!clElsewhere.isValid() || FileEntries::fOnOneFileSystem(clElsewhere.path(), path()))
        GTEST_SKIP() << "no second file system";
    const QString clStrCopy = clElsewhere.filePath(QStringLiteral("bild.gif"));
    QFile clCopy(clStrCopy);
    ASSERT_TRUE(clCopy.open(QIODevice::WriteOnly) && clCopy.write("anderswo") == 8);
    // Closing flushes QFile's buffer, so the eight bytes are on disk before the transaction copies
    // them.
    clCopy.close();
    CFileTransaction clFiles;
    // Although the copy is offered for moving, the result is false: a rename cannot cross file
    // systems, so a copy is staged beside the target.
    EXPECT_FALSE(clFiles.fStageFile(clStrCopy, project("Ressourcen/bild.gif"), true));
    // The dot at the start makes the staged copy hidden, so the listing needs QDir::Hidden to find
    // it.
    const QStringList clStrStaged = QDir(project("Ressourcen")).entryList({QStringLiteral(".import-*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(clStrStaged.size(), 1);
    clFiles.vPlace();
    EXPECT_EQ(readFile(project("Ressourcen/bild.gif")), "anderswo");
    EXPECT_EQ(readFile(clStrCopy), "anderswo") << "the caller's copy stays the caller's";
}

/*
 * Checks how files of a project travel through an archive. A collection set over files in place is
 * written as one block, the bytes are compared with a block built by hand, and reading the block
 * yields a collection over an unpacked copy below Temp/FileWorkspaces that disappears with its
 * owner. Further tests feed damaged blocks, unusable names and a full disk and then look for
 * leftover files, compare collections with each other, and carry out decisions through an
 * archive's file transaction. The path handler of the fixture ties them together, as it decides
 * which folders each kind of collection refers to.
 */
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/ArchiveBytes.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileTransaction.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Platform/System/CFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

// An installation in a temporary folder: resources, templates and help of
// the release layout, the temporary folder of the application in "Temp".
class CFileCollectionTest : public TempDirFixture {
protected:
    // The folders returned by the helpers below are where the handler looks once it has this
    // module path, so tests create their files under the same relative names.
    void SetUp() override { m_clPaths.vSetModulePath(path("Container/Pellmoor")); }

    QString resources() const { return path("Applikationen/Kestrum/Ressourcen"); }
    QString actionHelp() const { return path("Hilfe/Aktionen"); }
    QString workspaces() const { return path("Temp/FileWorkspaces"); }

    // The file block the collection writes.
    QByteArray block(CFileCollection& clCollection)
    {
        // An exception from vWriteToArchive passes through to the caller, which the tests of
        // failing writes rely on. On success the stream is closed before its file, so what it
        // still holds reaches the file before it is read back.
        const QString clStrPath = path("Export.qka");
        CFile clFile(clStrPath, CFile::modeCreate | CFile::modeWrite);
        CArchiveStream clStream(&clFile, CArchiveStream::store);
        clCollection.vWriteToArchive(clStream);
        clStream.Close();
        clFile.Close();
        return readFile(clStrPath);
    }

    // Reads one file block from the bytes; the text of what is raised goes
    // to pclStrError (empty when nothing is).
    std::unique_ptr<CFileCollection> read(const QByteArray& baBytes, QString* pclStrError = nullptr)
    {
        // Each call overwrites Import.qka, and messages that name the archive quote this path.
        CFile clFile(writeFile("Import.qka", baBytes), CFile::modeRead);
        CArchiveStream clStream(&clFile, CArchiveStream::load);
        try {
            auto pclCollection = CFileCollection::pcReadFromArchive(clStream, &m_clPaths);
            if (pclStrError)
                pclStrError->clear();
            // The collection outlives the stream and the file, because its contents have been
            // unpacked into the workspace by now.
            return pclCollection;
        } catch (const CException& e) {
            // Callers that pass no string expect success, so for them an exception is a test
            // failure carrying the whole message chain; the others get the text and a null result.
            if (!pclStrError)
                ADD_FAILURE() << cStrChainText(e).toStdString();
            else
                *pclStrError = cStrChainText(e);
        }
        return nullptr;
    }

    // Sets a collection over a path below the base folder of the kind. The file need not exist
    // yet: some tests create it afterwards or leave it out on purpose.
    std::unique_ptr<CFileCollection> inPlace(En_BasisDir eKind, const QString& clStrPath, bool fFolder = false)
    {
        auto pclCollection = std::make_unique<CFileCollection>(&m_clPaths);
        pclCollection->vSetSource(eKind, clStrPath, fFolder);
        return pclCollection;
    }

    // Every file below the temporary test folder but the archive files.
    QStringList allFiles() const
    {
        // Used to prove that nothing was left behind. Hidden files count as well, and the sorted
        // relative paths make a failure message readable.
        QStringList aclStrFiles;
        QDirIterator clIt(path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (clIt.hasNext()) {
            const QString clStrFile = QDir(path()).relativeFilePath(clIt.next());
            if (!clStrFile.startsWith("Import.") && !clStrFile.startsWith("Export."))
                aclStrFiles.append(clStrFile);
        }
        aclStrFiles.sort();
        return aclStrFiles;
    }

    // The pattern repeats every 23 bytes, which does not divide 1024, so exchanged or repeated
    // blocks show up. With the default salt byte 0 is 'a', while byte 1024 is 'm', since 1024 % 23
    // is 12.
    static QByteArray content(int iLength, char cSalt = 'a')
    {
        QByteArray ba;
        for (int i = 0; i < iLength; ++i)
            ba.append(char(cSalt + i % 23));
        return ba;
    }

    // Collections receive the address of this handler, so it has to outlive them; the ones created
    // in a test body are gone before the fixture is.
    CKestrumPathHandler m_clPaths;
};

TEST_F(CFileCollectionTest, DecisionsAreCarriedOutOnlyWhenPlacedAndOnlyOnWhatTheyConcern)
{
    // Both archives of this test sit on this one file, which is declared first and therefore
    // destroyed last.
    CFile clFile(path("Export.qkm"), CFile::modeCreate | CFile::modeWrite);
    CQKArchive clArchive(&clFile, false);
    const QString clStrInPlace = writeFile("Applikationen/Kestrum/Ressourcen/alt.gif", "alt");

    // No decision: nothing to carry out.
    auto pclUndecided = inPlace(BD_Resources, "alt.gif");
    try {
        pclUndecided->vExecuteDecision(clArchive, DBD_Resource, 1);
        ADD_FAILURE() << "carried out without a decision";
    } catch (const CException& e) {
        // Position records contain source line numbers and are cut out, so the comparison covers
        // the messages alone.
        EXPECT_EQ(cStrChainText(e).remove(QRegularExpression(QStringLiteral("\\[ [A-Za-z]+\\.cpp#\\d+ \\]\r\n"))),
                  QStringLiteral("Fehler beim Ausführen der Entscheidung über eine FileCollection\r\nKeine oder ungültige Entscheidung getroffen\r\n"));
    }

    // Discarding an unpacked copy gives up nothing in the project; taking
    // files in place copies nothing.
    std::unique_ptr<CFileCollection> pclUnpacked =
        read(ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).text("alt.gif").dword(3).raw("neu"));
    ASSERT_TRUE(pclUnpacked);
    // The copy bears the same name as the file in place. If discarding went by name and folder
    // instead of by what the collection holds, alt.gif of the project would be lost at vPlace.
    pclUnpacked->vDecideDiscard();
    pclUnpacked->vExecuteDecision(clArchive, DBD_Resource, 2);
    pclUndecided->vDecideTake();
    pclUndecided->vExecuteDecision(clArchive, DBD_Resource, 1);
    clArchive.clGetFileTransaction().vPlace();
    EXPECT_EQ(readFile(clStrInPlace), QByteArray("alt"));
    // Hidden entries are listed too, so a file set aside by the transaction under a hidden name
    // would be noticed.
    EXPECT_EQ(QDir(resources()).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.gif"});

    // Discarding the file in place gives it up when the transaction is placed.
    auto pclGivenUp = inPlace(BD_Resources, "alt.gif");
    pclGivenUp->vDecideDiscard();
    // The first archive's transaction has already been placed, so this decision gets an archive
    // with a transaction of its own.
    CQKArchive clSecond(&clFile, false);
    pclGivenUp->vExecuteDecision(clSecond, DBD_Resource, 1);
    // vExecuteDecision merely registers the removal; the file goes at vPlace. Between the two
    // calls the project is still unchanged.
    EXPECT_TRUE(QFile::exists(clStrInPlace)) << "nothing moves before the transaction is placed";
    clSecond.clGetFileTransaction().vPlace();
    EXPECT_FALSE(QFile::exists(clStrInPlace));
    clArchive.clGetArchive().Close();
    clSecond.clGetArchive().Close();
}

} // namespace

TEST_F(CFileCollectionTest, OneFileTravelsAsItsNameLengthAndContentsAndUnpacksIntoAFolderOfItsOwn)
{
    const QByteArray baLogo = content(3000);
    writeFile("Applikationen/Kestrum/Ressourcen/bilder/logo.gif", baLogo);
    // Stored paths may be in Windows form; only the last component travels.
    auto pclSource = inPlace(BD_Resources, "bilder\\logo.gif");
    const QByteArray baBlock = block(*pclSource);
    // The block is magic, kind (1 for resources), folder flag, reserved value, name, length and
    // contents. The folder "bilder" is missing from it. Hex on both sides keeps a mismatch
    // legible.
    EXPECT_EQ(baBlock.toHex(),
              QByteArray(ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).text("logo.gif").dword(3000).raw(baLogo)).toHex());

    auto pclCopy = read(baBlock);
    ASSERT_TRUE(pclCopy);
    EXPECT_TRUE(pclCopy->fIsTemporaryCopy());
    EXPECT_EQ(pclCopy->eGetBasisDir(), BD_Resources);
    EXPECT_FALSE(pclCopy->fIsFolder());
    EXPECT_EQ(pclCopy->cStrGetPath(), "logo.gif");
    EXPECT_EQ(pclCopy->dwGetReserved(), 1u);
    EXPECT_EQ(pclCopy->eGetDecision(), FCD_None);
    const QString clStrTemp = pclCopy->cStrGetTempDirectory();
    EXPECT_EQ(QFileInfo(clStrTemp).path(), workspaces() + "/Ressourcen");
    EXPECT_EQ(QFileInfo(pclCopy->cStrGetFilePath()).path(), clStrTemp);
    EXPECT_EQ(readFile(pclCopy->cStrGetFilePath()), baLogo);
    // Equality is about contents: the two paths differ, "logo.gif" here and "bilder\logo.gif" in
    // the source, and so do the base folders.
    EXPECT_TRUE(pclCopy->fIsEqual(*pclSource));

    // Destroying the collection deletes what it unpacked. The path was copied into clStrTemp
    // beforehand, because the object can't be asked afterwards.
    pclCopy.reset();
    EXPECT_FALSE(QFileInfo::exists(clStrTemp)) << "the unpacked copy goes with its collection";
    EXPECT_EQ(readFile(resources() + "/bilder/logo.gif"), baLogo) << "the file in place stays";
}

TEST_F(CFileCollectionTest, ContentsOfEveryLengthAroundTheBlockSizeArriveWhole)
{
    // Covers an empty file, lengths one below, at and one above 1024, an exact multiple, and
    // several blocks with a remainder.
    for (const int iLength : {0, 1, 1023, 1024, 1025, 2048, 5000}) {
        const QByteArray baData = content(iLength, 'A');
        writeFile("Applikationen/Kestrum/Vorlagen/seite.htm", baData);
        auto pclSource = inPlace(BD_Templates, "seite.htm");
        const QByteArray baBlock = block(*pclSource);
        // 16 bytes are the four dwords up to the reserved value, 10 are the length byte and the
        // nine characters of "seite.htm", and 4 are the file length. An empty file thus gives 30
        // bytes, one of 1024 gives 1054.
        EXPECT_EQ(baBlock.size(), 16 + 10 + 4 + iLength) << iLength;
        auto pclCopy = read(baBlock);
        ASSERT_TRUE(pclCopy) << iLength;
        EXPECT_EQ(readFile(pclCopy->cStrGetFilePath()), baData) << iLength;
    }
}

TEST_F(CFileCollectionTest, AFolderCarriesOnlyTheFilesDirectlyInIt)
{
    writeFile("Hilfe/Aktionen/Start/index.htm", "<html>Hilfe</html>");
    writeFile("Hilfe/Aktionen/Start/bild.gif", content(1500));
    // Lies one level deeper and must appear neither in the block nor in its file count.
    writeFile("Hilfe/Aktionen/Start/Unterordner/tief.htm", "nicht dabei");
    auto pclSource = inPlace(BD_ActionHelp, "Start", true);
    const QByteArray baBlock = block(*pclSource);
    // A folder has flag 1, its name and a file count, then name, length and contents per file. The
    // files are expected in name order, bild.gif first, although index.htm was created earlier.
    EXPECT_EQ(baBlock.toHex(), QByteArray(ArchiveBytes()
                                              .dword(0xF11EC1C7).dword(3).dword(1).dword(1)
                                              .text("Start").dword(2)
                                              .text("bild.gif").dword(1500).raw(content(1500))
                                              .text("index.htm").dword(18).raw("<html>Hilfe</html>"))
                                   .toHex());

    auto pclCopy = read(baBlock);
    ASSERT_TRUE(pclCopy);
    EXPECT_TRUE(pclCopy->fIsFolder());
    EXPECT_EQ(pclCopy->cStrGetPath(), "Start");
    EXPECT_EQ(QFileInfo(pclCopy->cStrGetTempDirectory()).path(), workspaces() + "/AktionsHilfen");
    // AllEntries includes directories, so an empty "Unterordner" in the copy would fail the
    // comparison as well.
    EXPECT_EQ(QDir(pclCopy->cStrGetTempDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"bild.gif", "index.htm"}));
}

TEST_F(CFileCollectionTest, AnEmptyCollectionIsMagicAndKindOnly)
{
    auto pclNone = std::make_unique<CFileCollection>(&m_clPaths);
    // Eight bytes in all. Kind 0 ends the block, so neither flag nor reserved value nor name
    // follows.
    EXPECT_EQ(block(*pclNone).toHex(), QByteArray(ArchiveBytes().dword(0xF11EC1C7).dword(0)).toHex());
    auto pclCopy = read(ArchiveBytes().dword(0xF11EC1C7).dword(0));
    ASSERT_TRUE(pclCopy);
    EXPECT_EQ(pclCopy->eGetBasisDir(), BD_None);
    // The block carries no reserved value for kind 0, so the collection reports 0 where the other
    // blocks here deliver 1.
    EXPECT_EQ(pclCopy->dwGetReserved(), 0u);
    EXPECT_TRUE(pclCopy->cStrGetPath().isEmpty());
    EXPECT_TRUE(pclCopy->cStrGetTempDirectory().isEmpty());
    EXPECT_TRUE(allFiles().isEmpty());
}

TEST_F(CFileCollectionTest, TwoUnpackedFilesOfTheSameNameKeepTheirOwnContents)
{
    // Both blocks are identical up to the three bytes of contents, so a clash of names in the
    // workspace would show as one copy overwriting the other.
    auto pclFirst = read(ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).text("logo.gif").dword(3).raw("AAA"));
    auto pclSecond = read(ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).text("logo.gif").dword(3).raw("BBB"));
    ASSERT_TRUE(pclFirst && pclSecond);
    EXPECT_FALSE(pclFirst->fIsEqual(*pclSecond));
    const QString clStrSecond = pclSecond->cStrGetFilePath();
    // Single files share one folder under names of their own.
    EXPECT_EQ(pclFirst->cStrGetTempDirectory(), pclSecond->cStrGetTempDirectory());
    EXPECT_NE(pclFirst->cStrGetFilePath(), clStrSecond);
    const QString clStrFirst = pclFirst->cStrGetFilePath();
    // Removes the first file but must leave the shared folder alone, since the second copy still
    // lives in it.
    pclFirst.reset();
    EXPECT_FALSE(QFileInfo::exists(clStrFirst));
    EXPECT_EQ(readFile(clStrSecond), "BBB");
    const QString clStrShared = pclSecond->cStrGetTempDirectory();
    pclSecond.reset();
    EXPECT_FALSE(QFileInfo::exists(clStrShared)) << "the shared folder goes with its last copy";
    // The workspace folder has just been removed with its last user, so this read has to create it
    // anew.
    auto pclThird = read(ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).text("logo.gif").dword(3).raw("CCC"));
    ASSERT_TRUE(pclThird);
    EXPECT_EQ(readFile(pclThird->cStrGetFilePath()), "CCC");
}

TEST_F(CFileCollectionTest, NamesFromAnArchiveNeverLeadOutOfTheirFolder)
{
    struct Case {
        QByteArray baName;
        bool fFolder;
    };
    // A single file must be a bare name: separators of both kinds, drive prefixes, dot names and
    // the empty name are refused. A folder may have several levels but must stay below its base;
    // "Start/../../.." goes one level down and three up, ending two above it.
    const Case aclCases[] = {
        {"../boese.gif", false},
        {"..", false},
        {".", false},
        {"", false},
        {"unter/datei.gif", false},
        {"unter\\datei.gif", false},
        {"/tmp/boese.gif", false},
        {"\\boese.gif", false},
        {"C:\\Windows\\boese.gif", false},
        {"C:boese.gif", false},
        {"../../Container", true},
        {"Start/../../..", true},
        {"..\\Start", true},
        {"/etc", true},
        {"D:\\Hilfe", true},
        {"", true},
    };
    for (const Case& c : aclCases) {
        ArchiveBytes clBytes;
        clBytes.dword(0xF11EC1C7);
        // The folder block announces one file with the harmless name index.htm, so a refusal can
        // come from the folder's path alone.
        if (c.fFolder)
            clBytes.dword(3).dword(1).dword(1).text(c.baName).dword(1).text("index.htm").dword(4).raw("boes");
        else
            clBytes.dword(1).dword(0).dword(1).text(c.baName).dword(4).raw("boes");
        QString clStrError;
        EXPECT_FALSE(read(clBytes, &clStrError)) << c.baName.constData();
        // The two kinds fail with different messages. A folder path is checked against the base
        // folder of the action help, so that folder is quoted, whereas a file name is refused
        // while its entry is read, so the archive is quoted.
        const QString clStrExpected =
            c.fFolder ? QStringLiteral("Der Pfad \"%1\" führt aus dem Verzeichnis \"%2\" heraus").arg(QString::fromLatin1(c.baName), actionHelp())
                      : QStringLiteral("Fehler beim Lesen einer Datei aus dem Archiv \"%1\" :\r\n"
                                       "Der Dateiname \"%2\" im Archiv ist ungültig: er darf keinen Pfad enthalten")
                            .arg(path("Import.qka"), QString::fromLatin1(c.baName));
        EXPECT_TRUE(clStrError.startsWith(clStrExpected)) << c.baName.constData() << ": " << clStrError.toStdString();
        // The refusal has to come before anything is written, inside the workspace or outside it.
        EXPECT_TRUE(allFiles().isEmpty()) << c.baName.constData() << ": " << allFiles().join(", ").toStdString();
    }
    // Plain names and folders below the base folder are fine.
    EXPECT_TRUE(read(ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).text("..logo.gif").dword(0)));
    EXPECT_TRUE(read(ArchiveBytes().dword(0xF11EC1C7).dword(3).dword(1).dword(1).text("Gruppe\\Start").dword(0)));
}

TEST_F(CFileCollectionTest, ANameLongerThanTheFileSystemTakesIsRefusedWithItsLength)
{
    // Names of the archive are Windows-1252; the file system counts the bytes of their UTF-8 form.
    struct Case {
        QByteArray baName;
        bool fRefused;
    };
    // The limit lies at 255 bytes. 251 letters plus ".gif" make exactly 255 and pass; 200 umlauts
    // take two bytes each, 404 with the extension, and fail although the name has 204 characters;
    // 125 umlauts give 254 and pass.
    const Case aclCases[] = {
        {QByteArray(300, 'l') + ".gif", true},
        {QByteArray(251, 'l') + ".gif", false},
        {QByteArray(200, '\xE4') + ".gif", true},
        {QByteArray(125, '\xE4') + ".gif", false},
    };
    for (const Case& c : aclCases) {
        // The length is written in the long form, 0xFF followed by a 16-bit word, because a single
        // length byte cannot hold 304. The shorter names use the same form.
        const auto wLength = static_cast<std::uint16_t>(c.baName.size());
        QString clStrError;
        // The collection is a temporary that dies at the end of this statement, taking its
        // unpacked copy along. That is why the accepted names leave no file for the final check
        // either.
        const bool fRead = bool(read(ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).byte(0xFF).word(wLength)
                                         .raw(c.baName).dword(4).raw("lang"),
                                     &clStrError));
        EXPECT_EQ(fRead, !c.fRefused) << c.baName.size() << ": " << clStrError.toStdString();
        if (c.fRefused) {
            const QString clStrName = QString::fromLatin1(c.baName);
            // The message counts characters, not the bytes that exceeded the limit: 204 for the
            // refused umlaut name.
            EXPECT_TRUE(clStrError.contains(QStringLiteral("Der Dateiname \"%1\" im Archiv ist mit %2 Zeichen zu lang")
                                                .arg(clStrName, QString::number(clStrName.size()))))
                << clStrError.toStdString();
        }
    }
    EXPECT_TRUE(allFiles().isEmpty()) << allFiles().join(", ").toStdString();
}

TEST_F(CFileCollectionTest, AnUnpackedCopyThatCannotBeWrittenIsNoReadingError)
{
    // A file of the archive larger than the disk takes.
    const QByteArray baBytes = ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).text("gross.gif").dword(20000).raw(content(20000));
    // The helper read() is not used, since it would write Import.qka under the size limit, and the
    // archive itself is larger than 4096 bytes. It is therefore complete before the limit is set.
    CFile clFile(writeFile("Import.qka", baBytes), CFile::modeRead);
    CArchiveStream clStream(&clFile, CArchiveStream::load);
    QString clStrError;
    {
        // The limit applies until the end of this block, so evaluating the result happens without
        // it.
        const CFileSizeLimit clFull(4096);
        ASSERT_TRUE(clFull.fSet());
        try {
            CFileCollection::pcReadFromArchive(clStream, &m_clPaths);
            ADD_FAILURE() << "a copy larger than the disk was written";
        } catch (const CException& e) {
            clStrError = cStrChainText(e);
        }
    }
    EXPECT_TRUE(clStrError.contains(QStringLiteral("Fehler beim Schreiben der entpackten Datei \""))) << clStrError.toStdString();
    // The archive was fine, so the failure must not be wrapped in the message about reading from
    // it, and the writing message may occur once in the chain, not once per level.
    EXPECT_FALSE(clStrError.contains(QStringLiteral("Fehler beim Lesen"))) << clStrError.toStdString();
    EXPECT_EQ(clStrError.count(QStringLiteral("Fehler beim Schreiben der entpackten Datei")), 1) << clStrError.toStdString();
}

TEST_F(CFileCollectionTest, DamagedBlocksAreRefusedWithTheirMessages)
{
    const QString clStrArchive = path("Import.qka");
    struct Case {
        const char* pszWhat;
        QByteArray baBytes;
        QString clStrError;
    };
    // The cases are a magic that is off by one, kind 7 which no folder belongs to, 2000 bytes
    // announced with 1500 present, and a name of nine characters ending after three. In the last
    // text %1 stands twice, and one arg() call fills both.
    const Case aclCases[] = {
        {"no magic", ArchiveBytes().dword(0xF11EC1C8).dword(0),
         QStringLiteral("Fehler beim Lesen einer Dateisammlung aus einem Archiv :\r\nMagicMarker nicht vorhanden\r\n")},
        {"unknown kind", ArchiveBytes().dword(0xF11EC1C7).dword(7).dword(0).dword(1),
         QStringLiteral("Fehler beim Ermitteln eines konkreten Verzeichnisses für ein BasisDir-Enum :\r\nEnum 7 unbekannt\r\n")},
        {"contents cut off", ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).text("a.gif").dword(2000).raw(content(1500)),
         QStringLiteral("Fehler beim Lesen einer Datei aus dem Archiv \"%1\" :\r\nEnde des Archivstroms erreicht\r\n").arg(clStrArchive)},
        {"name cut off", ArchiveBytes().dword(0xF11EC1C7).dword(1).dword(0).dword(1).byte(9).raw("a.g"),
         QStringLiteral("Fehler beim Lesen einer Datei aus dem Archiv \"%1\" :\r\nUnerwartetes Dateiende beim Lesen von %1.\r\n").arg(clStrArchive)},
    };
    for (const Case& c : aclCases) {
        QString clStrError;
        EXPECT_FALSE(read(c.baBytes, &clStrError)) << c.pszWhat;
        // Position records stand between the messages.
        clStrError.remove(QRegularExpression(QStringLiteral("\\[ [A-Za-z]+\\.cpp#\\d+ \\]\r\n")));
        // Compares the beginning, so records that follow the expected messages do not matter.
        EXPECT_TRUE(clStrError.startsWith(c.clStrError)) << c.pszWhat << ": " << clStrError.toStdString();
    }
    EXPECT_TRUE(allFiles().isEmpty()) << "a failed read leaves no unpacked file: " << allFiles().join(", ").toStdString();
}

TEST_F(CFileCollectionTest, AFileThatCannotBeReadFailsTheWriting)
{
    // Setting the source does not touch the disk, so the missing file comes to light when the
    // block is written.
    auto pclMissing = inPlace(BD_Resources, "fehlt.gif");
    try {
        block(*pclMissing);
        ADD_FAILURE() << "no error";
    } catch (const CException& e) {
        EXPECT_TRUE(cStrChainText(e).startsWith(QStringLiteral("Fehler beim Schreiben einer Datei in das Archiv \"%1\" :\r\n").arg(path("Export.qka"))))
            << cStrChainText(e).toStdString();
    }
    auto pclOutside = inPlace(BD_Resources, "../Vorlagen/seite.htm");
    // The file exists at the place the path leads to, so the exception below comes from the path
    // and not from a missing file.
    writeFile("Applikationen/Kestrum/Vorlagen/seite.htm", "geheim");
    EXPECT_THROW(block(*pclOutside), CException) << "a record's path never leads out of its folder either";
}

TEST_F(CFileCollectionTest, ComparingLooksAtLengthAndEveryByte)
{
    struct Case {
        const char* pszWhat;
        QByteArray baFirst;
        QByteArray baSecond;    // empty name: the second file is missing
        bool fMissing;
        bool fEqual;
    };
    const QByteArray baLong = content(2500);
    QByteArray baLastByte = baLong;
    // content() yields lowercase letters here, so 'X' is certain to differ. The change sits in the
    // last, partly filled block, behind two equal ones of 1024 bytes.
    baLastByte[baLastByte.size() - 1] = 'X';
    const Case aclCases[] = {
        {"same contents", baLong, baLong, false, true},
        {"last byte differs", baLong, baLastByte, false, false},
        {"both empty", QByteArray(), QByteArray(), false, true},
        {"1024 and 1025 equal bytes", content(1024), content(1025), false, false},
        {"exactly one block", content(1024), content(1024), false, true},
        {"second missing", baLong, QByteArray(), true, false},
    };
    for (const Case& c : aclCases) {
        // b.gif of the previous case would otherwise still be there, and the case with the missing
        // file would compare against it.
        QFile::remove(resources() + "/b.gif");
        writeFile("Applikationen/Kestrum/Ressourcen/a.gif", c.baFirst);
        if (!c.fMissing)
            writeFile("Applikationen/Kestrum/Ressourcen/b.gif", c.baSecond);
        // Asked in both directions, so the answer cannot depend on which side is longer or absent.
        // A missing file counts as unequal and raises nothing.
        EXPECT_EQ(inPlace(BD_Resources, "a.gif")->fIsEqual(*inPlace(BD_Resources, "b.gif")), c.fEqual) << c.pszWhat;
        EXPECT_EQ(inPlace(BD_Resources, "b.gif")->fIsEqual(*inPlace(BD_Resources, "a.gif")), c.fEqual) << c.pszWhat;
    }
}

TEST_F(CFileCollectionTest, FoldersAndEmptyCollectionsCannotBeCompared)
{
    struct Case {
        const char* pszWhat;
        std::function<std::unique_ptr<CFileCollection>()> fnOther;
        QString clStrError;
    };
    const Case aclCases[] = {
        {"folder", [&] { return inPlace(BD_ActionHelp, "Start", true); },
         QStringLiteral("In einer CFileCollection erfasste Verzeichnisse können nicht verglichen werden")},
        {"empty", [&] { return std::make_unique<CFileCollection>(&m_clPaths); },
         QStringLiteral("Leere CFileCollection können nicht verglichen werden")},
    };
    for (const Case& c : aclCases) {
        try {
            // a.gif is not created in this test, so the expected message also shows that the kind
            // of the other collection is judged before a missing file matters.
            inPlace(BD_Resources, "a.gif")->fIsEqual(*c.fnOther());
            ADD_FAILURE() << c.pszWhat;
        } catch (const CException& e) {
            // Just the first line of the chain is compared; what follows it is left open.
            EXPECT_EQ(cStrChainText(e).section("\r\n", 0, 0), c.clStrError) << c.pszWhat;
        }
    }
}

TEST_F(CFileCollectionTest, TheFoldersAreThoseOfTheGivenHandlerEvenWhenTheSettingsFileSaysOtherwise)
{
    // The application set its template folder; then another program on the
    // same installation wrote a different one into the shared settings file.
    m_clPaths.vSetTemplateDirectory(path("Projekt/Vorlagen"));
    // Has the same module path and so the same settings file. It sets its folder last, which
    // leaves "Anderes/Vorlagen" in the file while m_clPaths still holds "Projekt/Vorlagen".
    CKestrumPathHandler clOther;
    clOther.vSetModulePath(path("Container/Pellmoor"));
    clOther.vSetTemplateDirectory(path("Anderes/Vorlagen"));
    writeFile("Projekt/Vorlagen/seite.htm", "<p>Projekt</p>");
    writeFile("Anderes/Vorlagen/seite.htm", "<p>Anderes</p>");

    auto pclSource = inPlace(BD_Templates, "seite.htm");
    EXPECT_EQ(pclSource->cStrGetBaseDirectory(), path("Projekt/Vorlagen"));
    auto pclCopy = read(block(*pclSource));
    ASSERT_TRUE(pclCopy);
    // The two pages differ in their text, so the contents reveal which folder was actually read.
    EXPECT_EQ(readFile(pclCopy->cStrGetFilePath()), QByteArray("<p>Projekt</p>"));
    EXPECT_TRUE(pclCopy->fIsEqual(*pclSource));
}

TEST_F(CFileCollectionTest, WithoutAHandlerTheFoldersAreTheApplications)
{
    m_clPaths.vSetTemplateDirectory(path("Projekt/Vorlagen"));
    CApplikationInterface clInterface;
    clInterface.m_pclPathHandler = &m_clPaths;
    // The default constructor below gets no handler, so the collection has to find one through the
    // interface registered here.
    CDB::pcGetBOD()->vInit(nullptr, &clInterface);
    CFileCollection clCollection;
    clCollection.vSetSource(BD_Templates, QStringLiteral("seite.htm"), false);
    const QString clStrFolder = clCollection.cStrGetBaseDirectory();
    // The registration is global and points to the local clInterface, so it is withdrawn before
    // the test ends. The folder was fetched before that, while the interface was still in place.
    CDB::pcGetBOD()->vInit(nullptr, nullptr);
    EXPECT_EQ(clStrFolder, path("Projekt/Vorlagen"));
}

// The path tools: splitting and joining paths, existence tests, folders,
// copies and look-ups without case.
#include "BasicTools/CPathTools.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CGetLastErrorException.h"
#include "Platform/System/CException.h"
#include "Platform/System/CFileStatus.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/GermanSystemMessages.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Adds helpers for files with known content and a known time to the temporary folder.
class CPathToolsTest : public TempDirFixture {
protected:
    // A file of the given size whose bytes are not all alike.
    QString makeFile(const QString& clStrName, int iSize)
    {
        QByteArray baData(iSize, Qt::Uninitialized);
        // i * 7 alone repeats after 256 bytes, and a block of 51200 bytes is a multiple of that.
        // The term i / 251 shifts the pattern, so byte 0 is 0 and byte 51200 is 203. A block that
        // is copied twice or in the wrong place therefore shows up in the comparison.
        for (int i = 0; i < iSize; ++i)
            baData[i] = static_cast<char>(i * 7 + i / 251);
        return writeFile(clStrName, baData);
    }

    // The file is opened for writing, so this has to run before its write permission is taken
    // away. The ASSERT macros return from the function, which is why it is void.
    static void setModified(const QString& clStrPath, const QDateTime& clTime)
    {
        QFile clFile(clStrPath);
        ASSERT_TRUE(clFile.open(QIODevice::ReadWrite));
        ASSERT_TRUE(clFile.setFileTime(clTime, QFileDevice::FileModificationTime));
    }

    // Takes a copy, so the caller's path keeps its slashes.
    static QString windowsForm(QString clStr) { return clStr.replace('/', '\\'); }
};

// A local time with whole seconds, which keeps comparisons free of the file system's finer
// resolution.
const QDateTime s_clPast(QDate(2024, 3, 5), QTime(7, 8, 9));

} // namespace

TEST(CPathTools, SplitsPathsIntoFolderNameTitleAndExtension)
{
    struct Case { const char* pszPath; const char* pszFolder; const char* pszFolderBuffer; const char* pszName; const char* pszTitle; const char* pszExtension; };
    // The extension starts at the first dot of the whole path, even one in a folder name:
    // "C:\x.y\f.txt" gives "y/f.txt". The title ends at the last dot of the file name. The buffer
    // form of the folder drops the final separator except for the roots "/" and "C:/", where it
    // would change the meaning.
    const Case aCases[] = {
        {"a.b.c", "", "", "a.b.c", "a.b", "b.c"},                 // extension from the first dot, title to the last
        {"C:\\x.y\\f.txt", "C:/x.y/", "C:/x.y", "f.txt", "f", "y/f.txt"},
        {"C:\\file.txt", "C:/", "C:/", "file.txt", "file", "txt"},
        {"C:\\a\\b\\x", "C:/a/b/", "C:/a/b", "x", "x", ""},
        {"C:file.txt", "C:", "C:", "file.txt", "file", "txt"},
        {"/home/u/Seite.htm", "/home/u/", "/home/u", "Seite.htm", "Seite", "htm"},
        {"/Seite.htm", "/", "/", "Seite.htm", "Seite", "htm"},
        {"Vorlagen\\Kopf.htm", "Vorlagen/", "Vorlagen", "Kopf.htm", "Kopf", "htm"},
        {"/a/b/", "/a/b/", "/a/b", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : aCases) {
        const QString clStrPath = QString::fromUtf8(c.pszPath);
        EXPECT_EQ(CPathTools::cStrGetFolder(clStrPath), c.pszFolder) << c.pszPath;
        // The old text must be replaced even when the folder is empty.
        QString clStrBuffer = "alt";
        CPathTools::vGetFolderBuffer(clStrBuffer, 260, clStrPath);
        EXPECT_EQ(clStrBuffer, c.pszFolderBuffer) << c.pszPath;
        EXPECT_EQ(CPathTools::cStrGetFileName(clStrPath), c.pszName) << c.pszPath;
        EXPECT_EQ(CPathTools::cStrGetFileTitle(clStrPath), c.pszTitle) << c.pszPath;
        EXPECT_EQ(CPathTools::cStrGetExtension(clStrPath), c.pszExtension) << c.pszPath;
    }
}

TEST(CPathTools, BufferFormsWriteOnlyWhatFits)
{
    QString clStrBuffer = "alt";
    // The size counts a closing zero as in a C buffer, so 7 characters need 8. One less, and the
    // buffer keeps its old text instead of a shortened one.
    CPathTools::vGetFolderBuffer(clStrBuffer, 8, "/home/u/x");    // "/home/u" has 7 characters
    EXPECT_EQ(clStrBuffer, "/home/u");
    clStrBuffer = "alt";
    CPathTools::vGetFolderBuffer(clStrBuffer, 7, "/home/u/x");
    EXPECT_EQ(clStrBuffer, "alt");
    // "lang.txt" would need 9 places and is not written, whereas the title "lang" fits exactly
    // into 5.
    CPathTools::vGetFileNameBuffer(clStrBuffer, 5, "/a/lang.txt");
    EXPECT_EQ(clStrBuffer, "alt");
    CPathTools::vGetFileTitleBuffer(clStrBuffer, 5, "/a/lang.txt");
    EXPECT_EQ(clStrBuffer, "lang");

    struct Case { const char* pszText; int iSize; bool fFits; const char* pszResult; };
    // Adding the separator needs room for text, slash and closing zero: "abc" takes 5. "ab\" has
    // its separator already, so 4 is enough and only the backslash is turned. "abcd" does not even
    // fit without a slash and is cut to 3 characters.
    const Case aCases[] = {{"abc", 5, true, "abc/"}, {"abc", 4, false, "abc"}, {"abcd", 4, false, "abc"}, {"ab\\", 4, true, "ab/"}, {"", 2, true, "/"}};
    for (const Case& c : aCases) {
        QString clStr = c.pszText;
        EXPECT_EQ(CPathTools::fAddBackslash(clStr, c.iSize), c.fFits) << c.pszText;
        EXPECT_EQ(clStr, c.pszResult) << c.pszText;
    }
}

TEST(CPathTools, LastComponentEndsAtSeparatorColonOrDot)
{
    struct Case { const char* pszPath; const char* pszComponent; int iPos; };
    // The position is that of the separator before the component, not of its first letter: in
    // "C:\a\Datenbank.alt" the dot is character 14, counted from 0. One trailing separator is
    // dropped before the search, which is why "/a//" still ends in an empty component.
    const Case aCases[] = {
        {"C:\\a\\Datenbank.alt", "alt", 14},
        {"/srv/Kestrum/Datenbank/", "Datenbank", 12},    // a trailing separator does not count
        {"/srv/Kestrum\\Datenbank", "Datenbank", 12},
        {"C:Prog", "Prog", 1},
        {"/srv/x/", "x", 4},
        {"/srv/", "", -7},                               // the leading separator is never examined
        {"Container", "", -7},
        {"/a//", "", 2},                                  // an empty component
    };
    for (const Case& c : aCases) {
        // -7 is a value that no search can produce. If it is still there afterwards, no separator
        // was found and the output was left alone.
        int iPos = -7;
        EXPECT_EQ(CPathTools::cStrGetLastComponent(c.pszPath, &iPos), c.pszComponent) << c.pszPath;
        EXPECT_EQ(iPos, c.iPos) << c.pszPath;
        QString clStrBuffer = "unverändert";
        CPathTools::vGetLastComponent(clStrBuffer, c.pszPath);
        // The buffer form follows the same rule: without a separator the old text stays, while an
        // empty component replaces it.
        EXPECT_EQ(clStrBuffer, c.iPos == -7 ? QString("unverändert") : QString(c.pszComponent)) << c.pszPath;
    }
}

TEST(CPathTools, JoiningPutsOneSlashBetweenPathAndName)
{
    struct Case { const char* pszPath; const char* pszName; const char* pszResult; };
    // A separator is put after the path unless it already ends in one, also after an empty path.
    // Separators inside either part become slashes, but none are removed, so "a\" and "\b" give
    // two.
    const Case aCases[] = {
        {"", "Temp", "/Temp"},
        {"C:\\a/", "b", "C:/a/b"},
        {"a\\", "\\b", "a//b"},                          // a leading separator of the name stays
        {"/opt/Borvane", "Hilfe\\Index.htm", "/opt/Borvane/Hilfe/Index.htm"},
        {"/opt/", "Temp", "/opt/Temp"},
    };
    for (const Case& c : aCases) {
        // Three names must behave alike. The list of function pointers compiles only while the
        // three have the same signature.
        for (auto pfnJoin : {&CPathTools::vAppendPath, &CPathTools::vAddPathPart, &CPathTools::vPathAppend}) {
            QString clStr = c.pszPath;
            pfnJoin(clStr, c.pszName);
            EXPECT_EQ(clStr, c.pszResult) << c.pszPath << " + " << c.pszName;
        }
        QString clStrBuffer = c.pszPath;
        // The leading & takes the address of the returned reference, which proves that the
        // function hands back the caller's own text and not a copy.
        EXPECT_EQ(&CPathTools::pszAppendPath(clStrBuffer, c.pszName), &clStrBuffer);
        EXPECT_EQ(clStrBuffer, c.pszResult);
        EXPECT_EQ(CPathTools::cStrAppendPath(c.pszPath, c.pszName), c.pszResult);
    }
}

TEST(CPathTools, TrailingSeparatorsAreAddedAndRemovedOnce)
{
    struct Case { const char* pszText; const char* pszAdded; const char* pszRemoved; };
    // Only one separator is added or removed. With two at the end nothing is added, and removing
    // leaves one: "C:/a/".
    const Case aCases[] = {{"", "/", ""}, {"a", "a/", "a"}, {"a\\", "a/", "a"}, {"a/", "a/", "a"}, {"C:\\a\\\\", "C:/a//", "C:/a/"}};
    for (const Case& c : aCases) {
        QString clStr = c.pszText;
        CPathTools::vAddBackslash(clStr);
        EXPECT_EQ(clStr, c.pszAdded) << c.pszText;
        clStr = c.pszText;
        CPathTools::vRemoveBackslash(clStr);
        EXPECT_EQ(clStr, c.pszRemoved) << c.pszText;
        EXPECT_EQ(CPathTools::cStrWithoutBackslash(c.pszText), c.pszRemoved) << c.pszText;
    }
    // A null QString is accepted and gives an empty text.
    EXPECT_EQ(CPathTools::cStrWithoutBackslash(QString()), "");
}

TEST_F(CPathToolsTest, ExistenceTestsTakeBothSeparatorsAndNoDrives)
{
    const QString clStrFile = writeFile("Ordner/Datei.txt", "x");
    const QString clStrFolder = path("Ordner");
    struct Case { QString clStrPath; bool fFile; bool fFolder; };
    // Each test answers true only for its own kind, so a file is no folder and the reverse. A path
    // with a drive letter does not exist here and must not be taken for a relative name.
    const Case aCases[] = {
        {clStrFile, true, false},
        {windowsForm(clStrFile), true, false},
        {clStrFolder, false, true},
        {clStrFolder + "/", false, true},
        {windowsForm(clStrFolder) + "\\", false, true},
        {path("fehlt"), false, false},
        {"C:\\Windows", false, false},
        {"", false, false},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(CPathTools::fIstDateiVorhanden(c.clStrPath), c.fFile) << c.clStrPath.toStdString();
        EXPECT_EQ(CPathTools::fIstVerzeichnisVorhanden(c.clStrPath), c.fFolder) << c.clStrPath.toStdString();
    }
    // A path without a drive letter, or no path at all, counts as lying on an existing drive; only
    // a drive letter, large or small, gives false.
    EXPECT_TRUE(CPathTools::fIstLaufwerkVorhanden());
    EXPECT_TRUE(CPathTools::fIstLaufwerkVorhanden("/usr"));
    EXPECT_TRUE(CPathTools::fIstLaufwerkVorhanden("relativ/pfad"));
    EXPECT_FALSE(CPathTools::fIstLaufwerkVorhanden("c:\\"));
    EXPECT_FALSE(CPathTools::fIstLaufwerkVorhanden("D:"));
}

TEST_F(CPathToolsTest, CreatesMissingParentsButNotAnExistingFolder)
{
    EXPECT_TRUE(CPathTools::fCreateDirectoryTree(path("a/b/c")));
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    EXPECT_FALSE(CPathTools::fCreateDirectoryTree(path("a/b/c"))) << "an existing folder answers false";
    // Backslashes and a separator at the end are accepted and still count as a newly created
    // folder.
    EXPECT_TRUE(CPathTools::fCreateDirectoryTree(windowsForm(path("x\\y\\"))));
    EXPECT_TRUE(QFileInfo(path("x/y")).isDir());
    writeFile("datei", "x");
    // A file in the place of a parent folder cannot be entered, so nothing can be created below
    // it.
    EXPECT_FALSE(CPathTools::fCreateDirectoryTree(path("datei/unter")));
    EXPECT_FALSE(CPathTools::fCreateDirectoryTree("C:\\Neu"));
    // Without the check for drives, a folder named "C:" would have appeared in the current folder.
    EXPECT_FALSE(QFileInfo::exists("C:"));
}

TEST_F(CPathToolsTest, CopiesKeepContentAndTimesAtEverySize)
{
    // Below, at and above one block, and several blocks with a rest.
    for (const int iSize : {0, 100, 51199, 51200, 51201, 3 * 51200 + 17}) {
        const QString clStrSource = makeFile(QString("q%1.bin").arg(iSize), iSize);
        // The time has to be set before the source becomes read-only in the next step, since
        // setting it opens the file for writing.
        setModified(clStrSource, s_clPast);
        QFile::setPermissions(clStrSource, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup);
        const QString clStrTarget = path(QString("z%1.bin").arg(iSize));
        ASSERT_TRUE(CPathTools::fCopyFile(windowsForm(clStrSource), clStrTarget, false)) << iSize;
        EXPECT_EQ(readFile(clStrTarget), readFile(clStrSource)) << iSize;
        const QFileInfo clInfo(clStrTarget);
        EXPECT_EQ(clInfo.lastModified(), s_clPast) << iSize;
        // The source has no write permission here. The copy gets it back, so that it can be
        // changed or deleted later, but keeps the permission to execute.
        EXPECT_TRUE(clInfo.permissions() & QFile::WriteOwner) << "the copy gets normal attributes, " << iSize;
        EXPECT_TRUE(clInfo.permissions() & QFile::ExeOwner) << "a program stays a program, " << iSize;
    }
}

TEST_F(CPathToolsTest, CopyRespectsFailIfExistsForSmallAndLargeFiles)
{
    // The two sizes lie on either side of the block size of 51200 bytes, so that both small and
    // large files are covered.
    for (const int iSize : {10, 60000}) {
        const QString clStrSource = makeFile(QString("q%1").arg(iSize), iSize);
        const QString clStrTarget = writeFile(QString("z%1").arg(iSize), "alter Inhalt");
        EXPECT_FALSE(CPathTools::fCopyFile(clStrSource, clStrTarget, true)) << iSize;
        // The old content must be complete: the refusal has to come before the target is opened
        // for writing, which would empty it.
        EXPECT_EQ(readFile(clStrTarget), QByteArray("alter Inhalt")) << iSize;
        EXPECT_TRUE(CPathTools::fCopyFile(clStrSource, clStrTarget, false)) << iSize;
        EXPECT_EQ(readFile(clStrTarget), readFile(clStrSource)) << iSize;
    }
}

TEST_F(CPathToolsTest, ACopyOntoTheSourceItselfKeepsTheFile)
{
    // The same name, another spelling of it and a link to the file, for a
    // small and a large file.
    for (const int iSize : {10, 60000}) {
        const QString clStrSource = makeFile(QString("q%1").arg(iSize), iSize);
        const QByteArray baBytes = readFile(clStrSource);
        ASSERT_TRUE(QFile::link(clStrSource, path(QString("verweis%1").arg(iSize))));
        // The four names all lead to the same file. Opening such a target for writing would empty
        // the source before it is read, so the file itself has to be compared and not the text of
        // the path.
        for (const QString& clStrTarget : {clStrSource, path(QString("./q%1").arg(iSize)), windowsForm(clStrSource),
                                           path(QString("verweis%1").arg(iSize))}) {
            EXPECT_TRUE(CPathTools::fCopyFile(clStrSource, clStrTarget, false)) << clStrTarget.toStdString();
            EXPECT_EQ(readFile(clStrSource), baBytes) << clStrTarget.toStdString();
            // Even onto itself, a copy that must not overwrite answers false, because the target
            // exists.
            EXPECT_FALSE(CPathTools::fCopyFile(clStrSource, clStrTarget, true)) << clStrTarget.toStdString();
            EXPECT_EQ(readFile(clStrSource), baBytes) << clStrTarget.toStdString();
        }
        // The copies were made through the link and must not have replaced it by an ordinary file.
        EXPECT_TRUE(QFileInfo(path(QString("verweis%1").arg(iSize))).isSymLink());
    }
}

TEST_F(CPathToolsTest, CopyTakesTheCallersStatus)
{
    // The source has just been written and is writable, so the old time and the missing write
    // permission checked below can only come from clStatus.
    const QString clStrSource = makeFile("q", 70000);
    CFileStatus clStatus;
    clStatus.m_mtime = s_clPast;
    clStatus.m_attribute = CFileStatus::readOnly;
    ASSERT_TRUE(CPathTools::fCopyFile(clStrSource, path("z"), false, &clStatus));
    EXPECT_EQ(QFileInfo(path("z")).lastModified(), s_clPast);
    EXPECT_FALSE(QFileInfo(path("z")).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

TEST_F(CPathToolsTest, CopyFailuresAreReportedByFalseOrAFileException)
{
    // Failure at the target is reported differently by size: the small file gives false, while the
    // file of 51200 bytes, exactly one block, throws. A source that cannot be read throws in the
    // cases below.
    const QString clStrSmall = makeFile("klein", 10);
    const QString clStrLarge = makeFile("gross", 51200);
    EXPECT_FALSE(CPathTools::fCopyFile(clStrSmall, path("fehlt/ziel"), false));
    EXPECT_FALSE(CPathTools::fCopyFile(clStrSmall, "C:\\ziel", false));

    struct Case { QString clStrSource; QString clStrTarget; int iCause; QString clStrFile; };
    // The exception names the side that failed: the source in the first three cases, the target in
    // the last. Its text is the path as the caller wrote it, backslashes included. A folder as the
    // source is badPath.
    const Case aCases[] = {
        {path("fehlt"), path("ziel"), CFileException::fileNotFound, path("fehlt")},
        {"C:\\quelle", path("ziel"), CFileException::fileNotFound, "C:\\quelle"},
        {path(), path("ziel"), CFileException::badPath, path()},
        {clStrLarge, path("fehlt/ziel"), CFileException::fileNotFound, path("fehlt/ziel")},
    };
    for (const Case& c : aCases) {
        try {
            CPathTools::fCopyFile(c.clStrSource, c.clStrTarget, false);
            ADD_FAILURE() << "no exception for " << c.clStrSource.toStdString();
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.iCause) << c.clStrSource.toStdString();
            EXPECT_EQ(e.m_strFileName, c.clStrFile);
        }
    }
    // A failed source must not leave an empty target behind, so it has to be opened first.
    EXPECT_FALSE(QFileInfo::exists(path("ziel")));
}

TEST_F(CPathToolsTest, FileFactsForAFileList)
{
    struct Case { const char* pszName; int iSize; QFile::Permissions perms; const char* pszAttributes; int iBits; const char* pszSize; };
    const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner;
    // The bits add up: 1 for read-only, 2 for a name with a leading dot, 3 for both, and 128 if
    // neither applies. The size is written with the German point between groups of three digits.
    const Case aCases[] = {
        {"normal.txt", 0, rw, "- - - - ", 128, "0 Byte"},
        {"nur-lesen.txt", 999, QFile::ReadOwner, "r - - - ", 1, "999 Byte"},
        {".versteckt", 1000, rw, "- - - h ", 2, "1.000 Byte"},
        {".beides", 1234567, QFile::ReadOwner | QFile::ReadGroup, "r - - h ", 3, "1.234.567 Byte"},
    };
    for (const Case& c : aCases) {
        const QString clStrPath = writeFile(c.pszName, "");
        // Only the length counts, so the file is stretched without content. The order matters: a
        // change of size would touch the time, and a read-only file could not be opened to set it.
        QFile(clStrPath).resize(c.iSize);
        setModified(clStrPath, s_clPast);
        QFile::setPermissions(clStrPath, c.perms);
        QString clStrError = "unberührt", clStrAttributes, clStrSize, clStrCreated, clStrModified;
        int iBits = 0;
        quint32 ulSize = 7;
        QDateTime clCreated, clModified;
        CPathTools::vGetFileInfo(windowsForm(clStrPath), &clStrError, &clStrAttributes, &iBits, &clStrSize, &ulSize,
                                 &clStrCreated, &clCreated, &clStrModified, &clModified);
        // On success the error text is left alone, so a caller has to empty it beforehand to
        // recognise an error by it.
        EXPECT_EQ(clStrError, "unberührt") << c.pszName;
        EXPECT_EQ(clStrAttributes, c.pszAttributes) << c.pszName;
        EXPECT_EQ(iBits, c.iBits) << c.pszName;
        EXPECT_EQ(clStrSize, c.pszSize) << c.pszName;
        EXPECT_EQ(ulSize, quint32(c.iSize)) << c.pszName;
        EXPECT_EQ(clStrModified, "05.03.2024  07:08") << c.pszName;
        EXPECT_EQ(clModified, s_clPast) << c.pszName;
        // The time of creation cannot be chosen by the test, so it only has to be valid and agree
        // with its text.
        EXPECT_TRUE(clCreated.isValid()) << c.pszName;
        EXPECT_EQ(clStrCreated, clCreated.toString("dd.MM.yyyy  hh:mm")) << c.pszName;
    }

    // Old values in the outputs show that a missing file clears them, so a caller does not go on
    // with the facts of the file before.
    QString clStrError, clStrAttributes = "alt", clStrSize = "alt", clStrModified = "alt";
    int iBits = 5;
    quint32 ulSize = 5;
    QDateTime clModified = s_clPast;
    CPathTools::vGetFileInfo(path("fehlt.txt"), &clStrError, &clStrAttributes, &iBits, &clStrSize, &ulSize, nullptr, nullptr,
                             &clStrModified, &clModified);
    QString clStrExpected;
    // The expected text comes from the same system function, so the comparison holds whatever
    // language the system messages have.
    vGetSystemErrorText(clStrExpected, ENOENT);
    EXPECT_EQ(clStrError, clStrExpected);
    EXPECT_EQ(clStrAttributes + clStrSize + clStrModified, "");
    EXPECT_EQ(iBits + int(ulSize), 0);
    EXPECT_TRUE(clModified.isNull());

    // Outputs passed as null or left out are skipped, so a caller can ask for the size text alone.
    CPathTools::vGetFileInfo(path(), nullptr, nullptr, nullptr, &clStrSize);
    EXPECT_EQ(clStrSize, "0 Byte") << "a folder has no size";
}

TEST_F(CPathToolsTest, FileFactsReportASizeBeyond32Bits)
{
    // Takes the place of the message box and collects the reports; it has to exist before the call
    // that raises one.
    CScriptedInteraction clInteraction;
    const QString clStrPath = writeFile("riesig.bin", "");
    ASSERT_TRUE(QFile(clStrPath).resize(0x100000000LL + 5));    // sparse: takes no room
    quint32 ulSize = 0;
    CPathTools::vGetFileInfo(clStrPath, nullptr, nullptr, nullptr, nullptr, &ulSize);
    // The length is 4294967296 + 5. The 32-bit output keeps only the lower part, 5, and the report
    // tells the user of the difference.
    EXPECT_EQ(ulSize, 5u);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(
        "Unerwartetes Ereignis:\r\nclFileFind.GetLength64() == clFileFind.GetLength () \r\n"));
}

TEST_F(CPathToolsTest, FileFactListsHaveOneEntryPerPath)
{
    writeFile("eins.txt", "12345");
    writeFile("zwei.txt", "12");
    // The old entries must be gone afterwards, so these lists are replaced and not appended to.
    QStringList aclStrErrors = {"alt"}, aclStrSizes = {"alt"};
    QList<quint32> aulSizes = {99};
    QList<QDateTime> aclModified;
    CPathTools::vGetFileInfoListInFolder(windowsForm(path()), {"eins.txt", "fehlt.txt", "zwei.txt"}, &aclStrErrors, nullptr,
                                         nullptr, &aclStrSizes, &aulSizes, nullptr, nullptr, nullptr, &aclModified);
    // The missing file has an empty entry in each list. Thus one index belongs to the same name
    // everywhere, and the error text tells which entries to ignore.
    EXPECT_EQ(aclStrSizes, QStringList({"5 Byte", "", "2 Byte"}));
    EXPECT_EQ(aulSizes, QList<quint32>({5, 0, 2}));
    ASSERT_EQ(aclStrErrors.size(), 3);
    EXPECT_EQ(aclStrErrors[0], "");
    EXPECT_NE(aclStrErrors[1], "");
    EXPECT_EQ(aclModified.size(), 3);
    EXPECT_TRUE(aclModified[1].isNull());
}

TEST(CPathTools, LastErrorTextHasAFallbackForUnknownNumbers)
{
    QString clStr;
    // The function reads errno, which nearly any system call can change, so it is set directly
    // before the call.
    errno = ENOENT;
    CPathTools::vGetLastErrorText(clStr);
    QString clStrExpected;
    vGetSystemErrorText(clStrExpected, ENOENT);
    EXPECT_EQ(clStr, clStrExpected);
    // The system words its answer for an unknown number differently in each language. The function
    // has to recognise it in both cases and use its own sentence instead.
    for (const bool fGerman : {false, true}) {
        // The optional switches the German messages on for one round only; its destructor ends
        // them with the round.
        std::optional<CGermanSystemMessages> clGerman;
        if (fGerman)
            clGerman.emplace();
        // Set after the switch to German, which could itself change errno.
        errno = 98765;
        CPathTools::vGetLastErrorText(clStr);
        EXPECT_EQ(clStr, "Es ist ein Fehler bei einer Funktion des Betriebssystemes aufgeteten. Für die Fehlernummer 98765 "
                         "konnte jedoch kein Fehlertext ermittelt werden.") << (fGerman ? "German" : "C");
    }
}

TEST_F(CPathToolsTest, DeletesReadOnlyFilesAndIgnoresMissingOnes)
{
    const QString clStrPath = writeFile("Ordner/alt.txt", "x");
    // The path tools have to lift the read-only state themselves before deleting.
    QFile::setPermissions(clStrPath, QFile::ReadOwner);
    bool fSuccess = false;
    CPathTools::vDeleteFile(windowsForm(clStrPath), &fSuccess);
    EXPECT_TRUE(fSuccess);
    EXPECT_FALSE(QFileInfo::exists(clStrPath));
    // Reset, so that the second call has to set it again: a file that is already gone counts as
    // deleted.
    fSuccess = false;
    CPathTools::vDeleteFile(clStrPath, &fSuccess, true);
    EXPECT_TRUE(fSuccess);
}

TEST_F(CPathToolsTest, ADeleteThatFailsThrowsOrIsShown)
{
    QDir().mkpath(path("Ordner"));    // a folder cannot be deleted as a file
    try {
        // Without a flag for the result the failure can only be reported by an exception, whose
        // file name stands in angle brackets.
        CPathTools::vDeleteFile(path("Ordner"));
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_strFileName, "<" + path("Ordner") + ">");
    }

    CScriptedInteraction clInteraction;
    bool fSuccess = true;
    // With the flag and a third argument of true, the failure is shown as a message and answered
    // in the flag; no exception may leave the call.
    CPathTools::vDeleteFile(path("Ordner"), &fSuccess, true);
    EXPECT_FALSE(fSuccess);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(clInteraction.m_aclReports[0].uiType, unsigned(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.contains("<" + path("Ordner") + ">"));
    EXPECT_TRUE(QFileInfo(path("Ordner")).isDir());
}

namespace {

// Builds a tree with the hard cases for deleting: a read-only file, a hidden one, nested folders,
// a link to a folder outside the tree and a dangling link.
class CDeleteTreeTest : public CPathToolsTest {
protected:
    void SetUp() override
    {
        for (const char* pszName : {"Daten/a.txt", "Daten/behalten.txt", "Daten/Bilder/b.gif", "Daten/Bilder/Alt/c.gif",
                                    "Daten/Texte/d.txt", "Daten/Texte/behalten.txt", "Daten/.versteckt", "Draussen/e.txt"})
            writeFile(pszName, "x");
        QFile::setPermissions(path("Daten/a.txt"), QFile::ReadOwner);
        // Draussen lies beside Daten. If deletion followed this link, e.txt would be lost, which
        // the tests check through remaining().
        QFile::link(path("Draussen"), path("Daten/Verweis"));
        QFile::link(path("nirgends"), path("Daten/Texte/Tot"));    // a dangling link
    }

    // Lists what is left as sorted paths relative to the temporary folder. Hidden entries and
    // dangling links are included, the latter through QDir::System, and the iterator does not
    // enter linked folders.
    QStringList remaining() const
    {
        QStringList aclStr;
        QDirIterator it(path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            aclStr.append(QDir(path()).relativeFilePath(it.next()));
        aclStr.sort();
        return aclStr;
    }
};

} // namespace

TEST_F(CDeleteTreeTest, ContentsOnlyKeepsEveryFolder)
{
    // Makes sure the dangling link was really created; otherwise its absence at the end would
    // prove nothing.
    ASSERT_TRUE(QFileInfo(path("Daten/Texte/Tot")).isSymLink());
    EXPECT_TRUE(CPathTools::fDeleteDirectoryTree(windowsForm(path("Daten")), true));
    EXPECT_EQ(remaining(), QStringList({"Daten", "Daten/Bilder", "Daten/Bilder/Alt", "Daten/Texte", "Draussen", "Draussen/e.txt"}));
    // isSymLink looks at the link itself, whereas an existence test would follow it and answer
    // false even while it is there.
    EXPECT_FALSE(QFileInfo(path("Daten/Texte/Tot")).isSymLink()) << "a dangling link is removed too";
}

TEST_F(CDeleteTreeTest, DeletesTheWholeTreeWithoutFollowingLinks)
{
    EXPECT_TRUE(CPathTools::fDeleteDirectoryTree(path("Daten") + "/", false));
    EXPECT_EQ(remaining(), QStringList({"Draussen", "Draussen/e.txt"}));
}

TEST_F(CDeleteTreeTest, ALinkGivenAsTheFolderIsNeverFollowed)
{
    struct Case { QString clStrFolder; bool fContentsOnly; bool fLinkStays; };
    // Deleting removes the link only, deleting the contents leaves even the link, and the target
    // keeps its files both ways. The separators at the end matter because the system then resolves
    // the link to its target.
    const Case aCases[] = {
        {path("Daten/Verweis"), false, false},
        {windowsForm(path("Daten/Verweis")) + "\\", false, false},
        {path("Daten/Verweis") + "/", true, true},
    };
    for (const Case& c : aCases) {
        // Earlier rounds may have removed the link or left it, so each round starts by making it
        // anew.
        QFile::remove(path("Daten/Verweis"));
        ASSERT_TRUE(QFile::link(path("Draussen"), path("Daten/Verweis")));
        EXPECT_TRUE(CPathTools::fDeleteDirectoryTree(c.clStrFolder, c.fContentsOnly)) << c.clStrFolder.toStdString();
        EXPECT_EQ(QFileInfo(path("Daten/Verweis")).isSymLink(), c.fLinkStays) << c.clStrFolder.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path("Draussen/e.txt"))) << "the link's target keeps its files: " << c.clStrFolder.toStdString();
    }
}

TEST_F(CDeleteTreeTest, KeepListSparesPathsNamesAndTheFoldersAbove)
{
    // An entry with a path spares that folder with everything in it, and a bare name spares files
    // so named in any folder. Both are compared without case. The list itself is changed, so a
    // caller must not rely on its old text.
    QStringList aclStrKeep = {windowsForm(path("daten/bilder")) + "\\", "BEHALTEN.txt"};
    // The answer is true although Texte could not be removed. The next test shows that only the
    // folder that was asked for decides.
    EXPECT_TRUE(CPathTools::fDeleteDirectoryTree(path("Daten"), false, &aclStrKeep));
    EXPECT_EQ(aclStrKeep[0], windowsForm(path("daten/bilder"))) << "the caller's entry loses its separator";
    EXPECT_EQ(remaining(), QStringList({"Daten", "Daten/Bilder", "Daten/Bilder/Alt", "Daten/Bilder/Alt/c.gif", "Daten/Bilder/b.gif",
                                        "Daten/Texte", "Daten/Texte/behalten.txt", "Daten/behalten.txt", "Draussen", "Draussen/e.txt"}))
        << "the kept file keeps Texte, which then cannot be removed; Daten stays for the kept Bilder";
}

TEST_F(CDeleteTreeTest, AFolderThatCannotBeRemovedAnswersFalse)
{
    // Here the kept file lies in the folder to be deleted itself, which therefore stays, and the
    // answer is false.
    QStringList aclStrKeep = {"d.txt"};
    EXPECT_FALSE(CPathTools::fDeleteDirectoryTree(path("Daten/Texte"), false, &aclStrKeep));
    EXPECT_TRUE(QFileInfo::exists(path("Daten/Texte/d.txt")));
    EXPECT_FALSE(CPathTools::fDeleteDirectoryTree("", false)) << "an empty folder name would mean the file-system root";
    // A folder that is already missing counts as deleted, as with vDeleteFile.
    EXPECT_TRUE(CPathTools::fDeleteDirectoryTree(path("fehlt"), false));
}

TEST(CPathTools, WebNamesKeepOnlySafeCharacters)
{
    struct Case { const char* pszIn; const char* pszOut; };
    // Umlauts and ß become two letters, and other characters outside letters, digits, point,
    // hyphen and underscore become one "_". The emoji takes two UTF-16 units in a QString but must
    // still give a single "_".
    const Case aCases[] = {
        {"Über uns", "Ueber_uns"}, {"Größe-1_a.htm", "Groesse-1_a.htm"}, {"ÄÖÜäöüß", "AeOeUeaeoeuess"},
        {"a/b\\c:d", "a_b_c_d"}, {"café", "caf_"}, {"x\U0001F600y", "x_y"}, {"", ""},
    };
    for (const Case& c : aCases) {
        QString clStr = QString::fromUtf8(c.pszIn);
        CPathTools::vMakeWebName(clStr);
        EXPECT_EQ(clStr, QString::fromUtf8(c.pszOut)) << c.pszIn;
    }
}

TEST(CPathTools, LocalAddressCutsTheRootByItsLength)
{
    struct Case { const char* pszPath; const char* pszRoot; int iPort; const char* pszUrl; };
    // The root only says how many characters to drop, here 7 or 9, and a slash is put before the
    // rest. "C:\Root" leaves "\a\b.htm" and so gives two slashes, while "/srv/www/" leaves
    // "a/b.htm". Port 80 is the default of http and is left out.
    const Case aCases[] = {
        {"C:\\Root\\a\\b.htm", "C:\\Root", 8080, "http://localhost:8080//a/b.htm"},
        {"/srv/www/a/b.htm", "/srv/www/", 80, "http://localhost/a/b.htm"},
        {"/srv/www/a/b.htm", "/SRV/XYZ/", 81, "http://localhost:81/a/b.htm"},    // the root is not compared
    };
    for (const Case& c : aCases) {
        QString clStr = c.pszPath;
        EXPECT_TRUE(CPathTools::fPathToURL(clStr, c.pszRoot, c.iPort));
        EXPECT_EQ(clStr, c.pszUrl) << c.pszPath;
    }
}

TEST_F(CPathToolsTest, FindsNamesFromDataWithoutCase)
{
    const QString clStrLogo = writeFile("Ressourcen/Bilder/Logo.GIF", "x");
    // Two names that differ only in case need a file system that tells them apart.
    writeFile("Ressourcen/Bilder/logo.gif", "y");
    writeFile("Ressourcen/Texte/A.txt", "x");
    writeFile("Ressourcen/Texte/a.TXT", "x");
    writeFile(QStringLiteral("Ressourcen/Texte/Über Uns.htm"), "x");
    struct Case { QString clStrAsked; bool fFound; QString clStrFound; };
    // Each component is searched for itself, an exact match first. Otherwise the first in
    // character order wins, where capitals come before small letters: Logo.GIF before logo.gif.
    // Dots and a separator at the end are kept, and without a match the text stays as it was,
    // backslashes included.
    const Case aCases[] = {
        {clStrLogo, true, clStrLogo},
        {path("ressourcen/BILDER/logo.gif"), true, path("Ressourcen/Bilder/logo.gif")},     // the exact name first
        {windowsForm(path("RESSOURCEN\\bilder\\LOGO.gif")), true, path("Ressourcen/Bilder/Logo.GIF")},
        {path("ressourcen/texte/a.txt"), true, path("Ressourcen/Texte/A.txt")},              // else the first by name
        {path(QStringLiteral("ressourcen/texte/über uns.HTM")), true, path(QStringLiteral("Ressourcen/Texte/Über Uns.htm"))},
        {path("ressourcen/texte/a.tx"), false, path("ressourcen/texte/a.tx")},
        {path("Ressourcen/./texte/../Bilder/"), true, path("Ressourcen/./Texte/../Bilder/")},
        {path("RESSOURCEN"), true, path("Ressourcen")},
        {path("ressourcen/fehlt.gif"), false, path("ressourcen/fehlt.gif")},
        {"C:\\Ressourcen", false, "C:\\Ressourcen"},
        {"", false, ""},
    };
    for (const Case& c : aCases) {
        QString clStr = c.clStrAsked;
        EXPECT_EQ(CPathTools::fFindPathIgnoringCase(clStr), c.fFound) << c.clStrAsked.toStdString();
        EXPECT_EQ(clStr, c.clStrFound) << c.clStrAsked.toStdString();
    }

    const QString clStrCurrent = QDir::currentPath();
    // A relative path is searched from the current folder and stays relative in the answer. The
    // folder is changed for the whole process and therefore restored below.
    QDir::setCurrent(path("Ressourcen"));
    QString clStrRelative = "bilder\\LOGO.gif";
    EXPECT_TRUE(CPathTools::fFindPathIgnoringCase(clStrRelative));
    EXPECT_EQ(clStrRelative, "Bilder/Logo.GIF");
    QDir::setCurrent(clStrCurrent);
}

/*
 * Runs the file helpers of CDBFileServices against real files and, for the verbs, against keys
 * written through CRegistry. The tests build a small tree below the fixture's temporary folder,
 * call the static services and then list what is left on disk or read a file back. Dialogs raised
 * by a service end up in the fixture's CScriptedInteraction, where an answer can be queued before
 * the call and the reports looked at after it. Verb tests have to register extension, class and
 * command before the look-up or launch.
 */
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBFileServices.h"

#include "BasicTools/CRegistry.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"
#include "support/RegistryDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Republishes CompareFiles as public, so that the comparison can be called directly and not only
// through another service.
class CFileServices : public CDBFileServices {
public:
    using CDBFileServices::CompareFiles;
};

class CDBFileServicesTest : public RegistryDirFixture {
protected:
    // Files and folders below the temporary folder that still exist, sorted.
    QStringList remaining(const QString& clStrFolder) const
    {
        // Works depth first: each folder is followed at once by its own contents, and names are
        // sorted within one level. The paths stay relative to the temporary folder, not to
        // clStrFolder, because the recursive call needs them in that form.
        QStringList aclNames;
        const QDir clBase(path());
        QDir clDir(path(clStrFolder));
        // Hidden is needed to see baum/.versteckt; without it a deletion that misses hidden files
        // would go unnoticed.
        for (const QFileInfo& clInfo : clDir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
            aclNames << clBase.relativeFilePath(clInfo.filePath());
            // isDir also holds for a link to a folder, so the link is ruled out separately.
            // Otherwise the contents of draussen would show up a second time below baum/verweis.
            if (clInfo.isDir() && !clInfo.isSymLink())
                aclNames << remaining(clBase.relativeFilePath(clInfo.filePath()));
        }
        return aclNames;
    }

    void writeTree()
    {
        writeFile("baum/a.htm", "a");
        writeFile("baum/.versteckt", "h");
        writeFile("baum/unter/b.htm", "b");
        writeFile("draussen/c.htm", "c");
        // The link leads out of the tree to a sibling folder. A deletion that followed it would
        // take draussen/c.htm along, which the tests would notice.
        ASSERT_TRUE(QFile::link(path("draussen"), path("baum/verweis")));
    }

    // Registers the class of the extension with a command for the verb under HKEY_CLASSES_ROOT.
    static void registerVerb(const QString& clStrExtension, const QString& clStrClass, const QString& clStrVerb, const QString& clStrCommand)
    {
        CRegistry clRegistry(HKEY_CLASSES_ROOT);
        clRegistry.REG_vCreateKey(clStrExtension);
        // The length passed is one more than the character count: jpegfile has 8 characters, so 9
        // is handed over.
        clRegistry.REG_vSetStringIn(clStrExtension, QString(""), clStrClass, clStrClass.size() + 1);
        // For .jpg, jpegfile and open this gives jpegfile\Shell\open\Command.
        const QString clStrKey = clStrClass + QStringLiteral("\\Shell\\") + clStrVerb + QStringLiteral("\\Command");
        clRegistry.REG_vCreateKey(clStrKey);
        clRegistry.REG_vSetStringIn(clStrKey, QString(""), clStrCommand, clStrCommand.size() + 1);
    }

    // It is never handed to the services. That it exists is enough for their dialogs to reach it,
    // so it has to live through the whole test.
    CScriptedInteraction m_clInteraction;
};

} // namespace

TEST_F(CDBFileServicesTest, WholeTreeGoesAndLinksAreNotFollowed)
{
    writeTree();
    CDBFileServices::vDeleteDirectory(path("baum"), true, "eines Baums", true);
    EXPECT_FALSE(QFileInfo::exists(path("baum")));
    // draussen keeps its file although baum/verweis pointed to it: the link itself was removed,
    // not its target.
    EXPECT_EQ(remaining(QString()), (QStringList{"draussen", "draussen/c.htm"}));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(CDBFileServicesTest, WithoutRemovingFoldersOnlyFilesGo)
{
    writeTree();
    CDBFileServices::vDeleteDirectory(path("baum"), false, "eines Baums", true);
    // The link goes like a file, and b.htm goes because the last argument asks for subfolders too.
    // Only the real folder unter is left.
    EXPECT_EQ(remaining(QStringLiteral("baum")), (QStringList{"baum/unter"}));
    CDBFileServices::vDeleteDirectory(QString(), true, "nichts", true);   // an empty name does nothing
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(CDBFileServicesTest, AFolderThatCannotGoIsOfferedForRetryAndCancelReturns)
{
    writeTree();
    // Just one answer is queued. The first failure is therefore retried, and the second question
    // finds the queue empty, upon which the call gives up and returns.
    m_clInteraction.vQueueAnswer(IDRETRY);
    // Not descending leaves the subfolder, so the folder cannot be removed.
    CDBFileServices::vDeleteDirectory(path("baum"), true, "eines Baums", false);
    EXPECT_EQ(remaining(QStringLiteral("baum")), (QStringList{"baum/unter", "baum/unter/b.htm"}));
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 2) << "the first try and the retry";
    const auto& clReport = m_clInteraction.m_aclReports[1];
    EXPECT_EQ(clReport.uiType, unsigned(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
    EXPECT_TRUE(clReport.clStrText.startsWith(QStringLiteral("Fehler beim Löschen des Verzeichnisses\r\n<") + path("baum") +
                                              QStringLiteral(">. \r\nBeachten Sie bitte das der Explorer, oder ein anderen "
                                                             "Dateimanager nicht den Verzeichnisinhalt darstellt. \r\n")))
        << clReport.clStrText.toStdString();
}

TEST_F(CDBFileServicesTest, TemporaryActionHelpFoldersGo)
{
    // Only i_ folders directly below the given folder are to go. i_19 sits one level deeper and
    // has to survive, as does the plain file archiv.chm.
    writeFile("Hilfe/i_17/index.htm", "x");
    writeFile("Hilfe/i_18/bild.gif", "x");
    writeFile("Hilfe/archiv.chm", "x");
    writeFile("Hilfe/bleibt/i_19/seite.htm", "x");
    CDBFileServices::vDeleteTemporaryCodingHelpDirs(path("Hilfe"));
    EXPECT_EQ(remaining(QStringLiteral("Hilfe")),
              (QStringList{"Hilfe/archiv.chm", "Hilfe/bleibt", "Hilfe/bleibt/i_19", "Hilfe/bleibt/i_19/seite.htm"}));
}

TEST_F(CDBFileServicesTest, FilesCompareByLengthThenByEveryByte)
{
    const QByteArray baBlock(1024, 'q');
    // 1024 + 1024 + 100 gives 2148 bytes. Index 2000 lies in the second run of 1024 (1024 to
    // 2047), so a comparison that stops after the first block would miss the change.
    QByteArray baChanged = baBlock + baBlock + QByteArray(100, 'q');
    baChanged[2000] = 'r';
    struct Case {
        const char* pszWhat;
        QByteArray baFirst;
        QByteArray baSecond;
        bool fEqual;
    };
    const Case aclCases[] = {
        {"two empty files", {}, {}, true},
        {"one exact block", baBlock, baBlock, true},
        {"1024 and 1025 equal bytes", baBlock, baBlock + "q", false},
        {"three blocks", baBlock + baBlock + "abc", baBlock + baBlock + "abc", true},
        {"a difference in the second block", baBlock + baBlock + QByteArray(100, 'q'), baChanged, false},
        {"a difference in the last byte", "abc", "abd", false},
    };
    // writeFile returns the path it wrote, and both files are overwritten under the same names for
    // each case.
    for (const Case& c : aclCases)
        EXPECT_EQ(CFileServices::CompareFiles(writeFile("eins", c.baFirst), writeFile("zwei", c.baSecond)), c.fEqual) << c.pszWhat;

    try {
        CFileServices::CompareFiles(writeFile("eins", "x"), path("fehlt"));
        FAIL() << "a missing file raises";
    } catch (const CKestrumException& e) {
        EXPECT_TRUE(e.cStrGetFullText().startsWith(QStringLiteral("Fehler beim Vergleich zweier Dateien\r\n"))) << e.cStrGetFullText().toStdString();
    }
}

TEST_F(CDBFileServicesTest, AVerbIsLookedUpUnderTheClassOfTheLowerCaseExtension)
{
    // Registered in lower case, while the first file asked for ends in .Jpg; it is found only if
    // the extension is lowered before the look-up.
    registerVerb(QStringLiteral(".jpg"), QStringLiteral("jpegfile"), QStringLiteral("open"), QStringLiteral("bildbetrachter \"%1\""));
    EXPECT_TRUE(CDBFileServices::bCheckVerbForFile(QStringLiteral("C:\\Bilder\\bild.Jpg"), QStringLiteral("open")));
    EXPECT_TRUE(CDBFileServices::bCheckVerbForFile(QStringLiteral("/home/jo/Fotos 2.0/v1.2/bild.jpg"), QStringLiteral("open")))
        << "a dot in a folder is no extension";
    // The three refusals differ: a known extension without this verb, an extension that is not
    // registered, and a name without a dot.
    EXPECT_FALSE(CDBFileServices::bCheckVerbForFile(QStringLiteral("bild.jpg"), QStringLiteral("print")));
    EXPECT_FALSE(CDBFileServices::bCheckVerbForFile(QStringLiteral("text.unbekannt"), QStringLiteral("open")));
    EXPECT_FALSE(CDBFileServices::bCheckVerbForFile(QStringLiteral("ohne_endung"), QStringLiteral("open")));
}

TEST_F(CDBFileServicesTest, AVerbRunsItsCommandWithTheFileAsOneArgument)
{
    // The command copies the file; a name with blanks and a quote must reach it whole.
    registerVerb(QStringLiteral(".txt"), QStringLiteral("txtfile"), QStringLiteral("kopieren"),
                 QStringLiteral("/bin/cp %1 \"") + path("kopie.txt") + QStringLiteral("\""));
    // %1 stands without quotes in the command, so keeping the name whole is up to the service.
    // Split at the blanks, cp would look for files called mit, blank and so on, and the copy would
    // not appear.
    const QString clStrFile = writeFile("mit blank 'und' zeichen.txt", "Inhalt");
    CDBFileServices::ExecuteVerbForFile(clStrFile, QStringLiteral("kopieren"));
    // The command runs on its own, so the copy is polled for up to 2000 times 10 ms, about 20
    // seconds. Comparing the content and not just the existence avoids reading a file that cp has
    // created but not yet filled.
    for (int i = 0; i < 2000 && readFile(path("kopie.txt")) != "Inhalt"; ++i)
        QThread::msleep(10);
    EXPECT_EQ(readFile(path("kopie.txt")), "Inhalt");
    CDBFileServices::ExecuteVerbForFile(clStrFile, QStringLiteral("fehlt"));   // no command, no opener: nothing happens
}

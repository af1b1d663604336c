/*
 * Changes one folder on the directories page of the settings sheet, applies the sheet, and checks
 * the files on disk, the folder in force, the change flags and the questions shown. The edits are
 * 1102 for documents, 1103 for templates and 1104 for resources. Most cases write files with
 * vWrite, go through iApply with a prepared answer, and look at the result with baRead or
 * aclStrNames. One case starts this test program again as a child process and kills it in the
 * middle of a copy, to check how the journal helps to clean up.
 */
#include "SettingSheetFixture.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMove.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMoveJournal.h"
#include "Platform/Internet/CLocalDownloadFile.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/NextModalDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

const QString s_clStrQuestionStart = QStringLiteral("Ein oder mehrere Telluvo!-Verzeichnisse wurden verändert");
// The killed move: so many files, the copier stopped once this many are on their way.
constexpr int s_iMovedFiles = 400;
// Has to stay well below s_iMovedFiles, or the copier could finish before the child is stopped.
constexpr int s_iStopAfter = 100;
// A file of the user's in the new folder, named like a temporary file of the copier.
const QString s_clStrLookAlike = QStringLiteral("bild_007.bin.alt");

// Lists hidden entries too, so that no leftover goes unnoticed, and sorts by name so that the
// result can be compared with a fixed list. Subfolders appear by name and are not entered.
QStringList aclStrNames(const QString& clStrFolder)
{
    return QDir(clStrFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class CDirectoriesPageTest : public SettingSheetFixture {
protected:
    void SetUp() override
    {
        // Comes first because path() and m_clPaths, used below, are inherited from the base
        // fixture.
        SettingSheetFixture::SetUp();
        for (const char* pszFolder : {"Daten/Ressourcen", "Daten/Vorlagen", "Daten/Dokumente", "Daten/Sdb"})
            QDir().mkpath(path(QString::fromLatin1(pszFolder)));
        m_clPaths.vSetResourceDirectory(path(QStringLiteral("Daten/Ressourcen")));
        m_clPaths.vSetTemplateDirectory(path(QStringLiteral("Daten/Vorlagen")));
        m_clPaths.vSetDocumentDirectory(path(QStringLiteral("Daten/Dokumente")));
        // The generation page, applied first, renews the currency script there.
        vWrite(QStringLiteral("Daten/Ressourcen/qkUtil.js"), "// --- Konfigurierbares Array Start\r\n// --- Konfigurierbares Array Ende\r\n");
    }

    CSettingSheet& clDirectoriesShown()
    {
        return clNewSheetShowing(s_iTabDirectories);
    }

    // Creates missing parent folders and replaces an existing file. A failed ASSERT leaves only
    // this helper; the calling test runs on.
    void vWrite(const QString& clStrRelative, const QByteArray& baContent)
    {
        const QString clStrFile = path(clStrRelative);
        QDir().mkpath(QFileInfo(clStrFile).path());
        QFile clFile(clStrFile);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write(baContent);
    }
    QByteArray baRead(const QString& clStrRelative) const
    {
        QFile clFile(path(clStrRelative));
        // The marker tells a file that cannot be opened from an empty one, so a test can expect a
        // file to be absent by comparing with "<fehlt>".
        return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray("<fehlt>");
    }
    // Applies the page with the edit changed and the question answered.
    int iApply(const char* pszEdit, const QString& clStrFolder, int iAnswer)
    {
        CSettingSheet& clSheet = clDirectoriesShown();
        pclControl<QLineEdit>(pszEdit)->setText(clStrFolder);
        // The answer has to be waiting before fApply, since the question is asked while the page
        // is being applied. If no question comes up, it is simply not used.
        m_clInteraction.vQueueAnswer(iAnswer);
        EXPECT_TRUE(clSheet.fApply());
        // The flags are 0 when no folder was put in force and SETTINGS_CHANGED_FOLDERS when one
        // was.
        return clSheet.m_iChangeFlags;
    }
};

} // namespace

TEST_F(CDirectoriesPageTest, TheDocumentTreeMovesWholeByRelativePath)
{
    vWrite(QStringLiteral("Daten/Dokumente/start.htm"), "oben");
    // The same file name in three folders with different contents: a copy that went by bare names
    // would leave a single index.htm.
    vWrite(QStringLiteral("Daten/Dokumente/A/index.htm"), "A");
    vWrite(QStringLiteral("Daten/Dokumente/B/index.htm"), "B");
    vWrite(QStringLiteral("Daten/Dokumente/A/Bilder/index.htm"), "A-Bilder");
    // An empty folder has no file that would bring it along, so it has to be copied for its own
    // sake.
    QDir().mkpath(path(QStringLiteral("Daten/Dokumente/Leer")));

    // Blanks and a trailing backslash around the new folder do not matter.
    const QString clStrNew = path(QStringLiteral("Neu/Dokumente"));
    EXPECT_EQ(iApply("1102", QStringLiteral("  ") + clStrNew + QStringLiteral("\\ "), IDNO), int(SETTINGS_CHANGED_FOLDERS));
    EXPECT_EQ(baRead(QStringLiteral("Neu/Dokumente/start.htm")), "oben");
    EXPECT_EQ(baRead(QStringLiteral("Neu/Dokumente/A/index.htm")), "A");
    EXPECT_EQ(baRead(QStringLiteral("Neu/Dokumente/B/index.htm")), "B");
    EXPECT_EQ(baRead(QStringLiteral("Neu/Dokumente/A/Bilder/index.htm")), "A-Bilder");
    EXPECT_TRUE(QDir(path(QStringLiteral("Neu/Dokumente/Leer"))).exists());
    EXPECT_EQ(m_clPaths.cStrGetDocumentDirectory(), clStrNew);

    // Exactly one question, the one about deletion: the new folder did not exist, so there was
    // nothing to replace. The ASSERT also guards first() below against an empty list.
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    const CScriptedInteraction::Report& clQuestion = m_clInteraction.m_aclReports.first();
    EXPECT_EQ(clQuestion.clStrText, s_clStrQuestionStart + QStringLiteral(" und deren Inhalte in neue Verzeichnisse kopiert. Sollen "
                                                                           "die folgenden alten Verzeichnisse mitsamt Inhalt gelöscht "
                                                                           "werden?\r\n<")
                                        + path(QStringLiteral("Daten/Dokumente")) + QLatin1Char('>'));
    EXPECT_EQ(clQuestion.clStrCaption, "Verzeichnisänderung");
    EXPECT_EQ(clQuestion.uiType, unsigned(MB_YESNO | MB_ICONEXCLAMATION));
    // No keeps the old folder.
    EXPECT_EQ(baRead(QStringLiteral("Daten/Dokumente/A/index.htm")), "A");
}

TEST_F(CDirectoriesPageTest, ANewFolderInsideTheOldSurvivesTheDeletion)
{
    // The new folder lies inside the old one, which brings two dangers: the copy could take in its
    // own target, and the deletion of the old folder could take the new one with it.
    vWrite(QStringLiteral("Daten/Ressourcen/bild.gif"), "gif");
    vWrite(QStringLiteral("Daten/Ressourcen/Neu/alt.txt"), "war schon da");
    vWrite(QStringLiteral("Daten/Ressourcen/Sub/bild.gif"), "sub");
    // The template folder in force lies inside the old resource folder too.
    m_clPaths.vSetTemplateDirectory(path(QStringLiteral("Daten/Ressourcen/Vorlagen")));
    vWrite(QStringLiteral("Daten/Ressourcen/Vorlagen/seite.htm"), "vorlage");

    EXPECT_EQ(iApply("1104", path(QStringLiteral("Daten/Ressourcen/Neu")), IDYES), int(SETTINGS_CHANGED_FOLDERS));
    EXPECT_EQ(baRead(QStringLiteral("Daten/Ressourcen/Neu/bild.gif")), "gif");
    EXPECT_EQ(baRead(QStringLiteral("Daten/Ressourcen/Neu/Sub/bild.gif")), "sub");
    EXPECT_EQ(baRead(QStringLiteral("Daten/Ressourcen/Neu/alt.txt")), "war schon da");
    // Neu is left out when its parent is copied, or it would turn up once more inside itself.
    EXPECT_FALSE(QDir(path(QStringLiteral("Daten/Ressourcen/Neu/Neu"))).exists());
    // Yes has removed bild.gif, Sub and qkUtil.js from the old folder. What remains are the new
    // resource folder and the template folder, both in force.
    EXPECT_EQ(QDir(path(QStringLiteral("Daten/Ressourcen"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"Neu", "Vorlagen"}));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Daten/Ressourcen/Neu/qkUtil.js"))));
    EXPECT_EQ(baRead(QStringLiteral("Daten/Ressourcen/Vorlagen/seite.htm")), "vorlage");
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1);
}

TEST_F(CDirectoriesPageTest, APathThatLeadsToTheFolderInForceIsNoChange)
{
    vWrite(QStringLiteral("Daten/Vorlagen/seite.htm"), "vorlage");
    // Verweis is a symbolic link to the template folder, so the same folder can be reached by a
    // second name.
    QFile::link(path(QStringLiteral("Daten/Vorlagen")), path(QStringLiteral("Verweis")));
    // Three spellings of the folder in force: through the link, through a ".." and with a slash at
    // the end. The second one needs Daten/Sdb to exist, which SetUp takes care of.
    const QString aclStrSame[] = {path(QStringLiteral("Verweis")), path(QStringLiteral("Daten/Sdb/../Vorlagen")),
                                  path(QStringLiteral("Daten/Vorlagen/"))};
    for (const QString& clStrSame : aclStrSame) {
        // The waiting answer is Yes on purpose: if the path were taken for a new folder, the
        // deletion would hit the only copy of the templates.
        EXPECT_EQ(iApply("1103", clStrSame, IDYES), 0) << clStrSame.toStdString();
        EXPECT_EQ(m_clPaths.cStrGetTemplateDirectory(), path(QStringLiteral("Daten/Vorlagen")));
    }
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_EQ(baRead(QStringLiteral("Daten/Vorlagen/seite.htm")), "vorlage");
}

TEST_F(CDirectoriesPageTest, AFolderThatCannotBeMadeIsReportedAndNotPutInForce)
{
    vWrite(QStringLiteral("Daten/Ressourcen/bild.gif"), "gif");
    // A plain file stands where a parent folder is needed, so the folder cannot be made whatever
    // rights the test runs with.
    vWrite(QStringLiteral("Datei"), "keine Mappe");
    const QString clStrBlocked = path(QStringLiteral("Datei/Ressourcen"));
    EXPECT_EQ(iApply("1104", clStrBlocked, IDYES), 0);
    EXPECT_EQ(m_clPaths.cStrGetResourceDirectory(), path(QStringLiteral("Daten/Ressourcen")));
    // The error message is the only report. No question about deletion may follow, since nothing
    // was copied and the waiting Yes would cost the user the files.
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrText,
              QStringLiteral("Das Verzeichnis \"%1\" konnte nicht angelegt werden.").arg(clStrBlocked));
    EXPECT_EQ(baRead(QStringLiteral("Daten/Ressourcen/bild.gif")), "gif");
}

TEST_F(CDirectoriesPageTest, AnEmptyOldFolderChangesAtOnceAndTheQuestionListsIt)
{
    // A change of case names another folder on this file system.
    const QString clStrNew = path(QStringLiteral("Daten/ressourcen"));
    EXPECT_EQ(iApply("1104", clStrNew, IDYES), int(SETTINGS_CHANGED_FOLDERS));
    EXPECT_EQ(m_clPaths.cStrGetResourceDirectory(), clStrNew);
    EXPECT_TRUE(QDir(clStrNew).exists());
    EXPECT_FALSE(QDir(path(QStringLiteral("Daten/Ressourcen"))).exists());
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    // The old folder's path and its closing bracket end the text, so no further folder and no
    // remark follows it.
    EXPECT_TRUE(m_clInteraction.m_aclReports.first().clStrText.endsWith(path(QStringLiteral("Daten/Ressourcen")) + QLatin1Char('>')));
}

TEST_F(CDirectoriesPageTest, TheChooserStartsInTheEditsFolderAndOnlyOkTakesItsFolder)
{
    QDir().mkpath(path(QStringLiteral("Daten/Vorlagen/Neu")));
    clDirectoriesShown();
    // The handler is set before the click, because the click does not return until the modal
    // dialog is closed.
    vInNextDialog([this](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), "Verzeichnisauswahl Vorlagen");
        // The cast is unchecked and relies on the chooser being a QFileDialog.
        auto& clChooser = static_cast<QFileDialog&>(clDialog);
        EXPECT_EQ(clChooser.directory().absolutePath(), path(QStringLiteral("Daten/Vorlagen")));
        // Goes to another folder before cancelling, so that the unchanged edit below shows that
        // the cancelled choice was dropped.
        clChooser.setDirectory(path(QStringLiteral("Daten/Vorlagen/Neu")));
        clDialog.reject();
    });
    QTest::mouseClick(pclControl<QPushButton>("1106"), Qt::LeftButton);
    EXPECT_EQ(pclControl<QLineEdit>("1103")->text(), path(QStringLiteral("Daten/Vorlagen")));

    // The same choice once more, now confirmed; the edit has to take it over.
    vInNextDialog([this](QDialog& clDialog) {
        static_cast<QFileDialog&>(clDialog).setDirectory(path(QStringLiteral("Daten/Vorlagen/Neu")));
        clDialog.accept();
    });
    QTest::mouseClick(pclControl<QPushButton>("1106"), Qt::LeftButton);
    EXPECT_EQ(pclControl<QLineEdit>("1103")->text(), path(QStringLiteral("Daten/Vorlagen/Neu")));
}

// The child of AKilledMoveLeavesNothingForTheNextStartOrMove: copies as a
// move does and stops itself once the copier is well under way.
TEST(CDirectoriesPageChild, CopiesUntilStopped)
{
    const QString clStrFrom = qEnvironmentVariable("BORVANE_MOVE_FROM");
    // In a normal run the variable is not set, and the test skips itself instead of copying.
    if (clStrFrom.isEmpty())
        GTEST_SKIP() << "only as the child of AKilledMoveLeavesNothingForTheNextStartOrMove";
    const QString clStrTo = qEnvironmentVariable("BORVANE_MOVE_TO");
    QTimer clWatch;
    // The timer can fire only while events are processed, so this watch depends on fCopyFolder
    // running an event loop during the copy.
    QObject::connect(&clWatch, &QTimer::timeout, [&clStrTo] {
        // The pattern asks for something after ".bin.", so finished copies such as bild_007.bin
        // are not counted.
        const QStringList aclStrNames = QDir(clStrTo).entryList({QStringLiteral("bild_*.bin.*")}, QDir::Files);
        const auto iTemporaries = std::count_if(aclStrNames.begin(), aclStrNames.end(), [](const QString& clStrName) {
            // Leaves out the user's look-alike and checks the rest against the name of the final
            // file: sections 0 to 1 of "bild_007.bin.x" give "bild_007.bin".
            return clStrName != s_clStrLookAlike && CLocalDownloadFile::fIsTemporaryName(clStrName, clStrName.section(u'.', 0, 1));
        });
        if (iTemporaries >= s_iStopAfter) {
            std::puts("angehalten");
            // Output to a pipe is buffered. Without the flush the word would stay in the stopped
            // process and the parent would wait for it in vain.
            std::fflush(stdout);
            // SIGSTOP freezes the process where it is, so no further file is finished or cleaned
            // up before the parent kills it.
            std::raise(SIGSTOP);
        }
    });
    clWatch.start(1);
    CFolderMove::fCopyFolder(QStringLiteral("Ressourcen"), clStrFrom, clStrTo, nullptr, qEnvironmentVariable("BORVANE_MOVE_JOURNAL"));
    // Reached when the copy ends; the parent then stops waiting and fails if it has not seen the
    // other word.
    std::puts("fertig");
}

TEST_F(CDirectoriesPageTest, AKilledMoveLeavesNothingForTheNextStartOrMove)
{
    // 400 files of 128 KiB make 50 MiB to copy, which keeps the copier busy while the child's
    // timer looks on.
    const QByteArray baPicture(128 * 1024, 'b');
    for (int i = 1; i <= s_iMovedFiles; ++i)
        vWrite(QStringLiteral("Daten/Ressourcen/bild_%1.bin").arg(i, 3, 10, QLatin1Char('0')), baPicture);
    // The new folder holds the user's own files, one of them named like a copier's temporary file.
    const QStringList aclStrOwn{s_clStrLookAlike, QStringLiteral("eigen.txt")};
    for (const QString& clStrOwn : aclStrOwn)
        vWrite(QStringLiteral("Neu/") + clStrOwn, "eigen");
    const QString clStrNew = path(QStringLiteral("Neu"));
    // The child writes its journal to the same file that the clean-up derives from m_clPaths; with
    // another path the leftovers would not be found.
    const QString clStrJournal = CFolderMoveJournal::cStrFile(m_clPaths);
    // Taken before the first run: the 400 pictures and the qkUtil.js from SetUp.
    QStringList aclStrMoved = aclStrNames(path(QStringLiteral("Daten/Ressourcen")));

    enum EAfter { NextStart, NextMove };
    // The order matters: the clean-up of the first pass leaves only the user's two files in Neu,
    // which is the state the second pass starts from. The real move comes last because it fills
    // the folder.
    for (const EAfter eAfter : {NextStart, NextMove}) {
        SCOPED_TRACE(eAfter == NextStart ? "next start" : "next move");
        QProcess clChild;
        QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
        clEnvironment.insert(QStringLiteral("BORVANE_MOVE_FROM"), path(QStringLiteral("Daten/Ressourcen")));
        clEnvironment.insert(QStringLiteral("BORVANE_MOVE_TO"), clStrNew);
        clEnvironment.insert(QStringLiteral("BORVANE_MOVE_JOURNAL"), clStrJournal);
        // The killed child cannot clean up its run folder: it lies in this test's folder.
        QDir().mkpath(path(QStringLiteral("Lauf")));
        clEnvironment.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("Lauf")));
        clChild.setProcessEnvironment(clEnvironment);
        // Starts this same program with a filter that lets only the child's test run.
        clChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CDirectoriesPageChild.CopiesUntilStopped")});
        ASSERT_TRUE(clChild.waitForStarted());
        QByteArray baOutput;
        // Collects output until one of the two words arrives, or until nothing has come for 60
        // seconds; the ASSERT below then shows what was received.
        while (!baOutput.contains("angehalten") && !baOutput.contains("fertig") && clChild.waitForReadyRead(60000))
            baOutput += clChild.readAllStandardOutput();
        ASSERT_TRUE(baOutput.contains("angehalten")) << baOutput.toStdString();
        // kill() sends SIGKILL, which ends even a stopped process. A SIGTERM would stay pending
        // until the process was continued.
        clChild.kill();
        ASSERT_TRUE(clChild.waitForFinished());
        // What the killed copier left: its temporary files beside the user's.
        ASSERT_TRUE(QFile::exists(clStrJournal));
        // At least 100 + 2 entries, which proves that there is something to clean up; otherwise
        // the checks below would pass without meaning.
        ASSERT_GE(aclStrNames(clStrNew).size(), s_iStopAfter + aclStrOwn.size());

        if (eAfter == NextStart) {
            CFolderMoveJournal::vRemoveUnfinished(m_clPaths);
            // The exact list shows both sides: every file of the broken copy is gone, and
            // bild_007.bin.alt is kept in spite of its name.
            EXPECT_EQ(aclStrNames(clStrNew), aclStrOwn);
        } else {
            // Moves into the folder with the leftovers still in it, with no clean-up call from the
            // test in between. The answer No keeps the old folder.
            EXPECT_EQ(iApply("1104", clStrNew, IDNO), int(SETTINGS_CHANGED_FOLDERS));
            QStringList aclStrExpected = aclStrMoved + aclStrOwn;
            // The user's names belong among the moved ones, so the joined list needs sorting
            // before it is compared with the sorted folder.
            aclStrExpected.sort();
            EXPECT_EQ(aclStrNames(clStrNew), aclStrExpected);
            EXPECT_EQ(baRead(QStringLiteral("Neu/bild_400.bin")), baPicture);
            EXPECT_EQ(baRead(QStringLiteral("Neu/bild_007.bin.alt")), "eigen");
        }
        // Both ways have to remove the journal, or a later start would treat a settled move as
        // unfinished.
        EXPECT_FALSE(QFile::exists(clStrJournal));
    }
}

// Templates kept in the resource folder and then moved away: the question
// keeps the folder, which is still the resource folder, and Yes takes only
// the templates out of it.
TEST_F(CDirectoriesPageTest, AnOldFolderStillInUseKeepsItsOtherFilesAndLosesTheMovedOnes)
{
    // From here on one folder serves as template and resource folder, so its files can be told
    // apart only by the records inserted below.
    m_clPaths.vSetTemplateDirectory(path(QStringLiteral("Daten/Ressourcen")));
    vWrite(QStringLiteral("Daten/Ressourcen/seite.htm"), "vorlage");
    vWrite(QStringLiteral("Daten/Ressourcen/bild.gif"), "gif");
    m_clDatabase.Execute(QStringLiteral("INSERT INTO Template (Name, Source) VALUES ('Seite', 'seite.htm')"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO Resource (Name, Source) VALUES ('Bild', 'bild.gif')"));
    const QString clStrNew = path(QStringLiteral("Neu/Vorlagen"));

    EXPECT_EQ(iApply("1103", clStrNew, IDYES), int(SETTINGS_CHANGED_FOLDERS));
    EXPECT_EQ(m_clPaths.cStrGetTemplateDirectory(), clStrNew);
    EXPECT_EQ(baRead(QStringLiteral("Neu/Vorlagen/seite.htm")), "vorlage");
    // The resources stay with the resource folder.
    EXPECT_EQ(baRead(QStringLiteral("Neu/Vorlagen/bild.gif")), "<fehlt>");
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports.first().clStrText.endsWith(
        QStringLiteral("\r\n<%1> (bleibt als Ressourcenverzeichnis erhalten, nur die Vorlagen werden daraus gelöscht)")
            .arg(path(QStringLiteral("Daten/Ressourcen")))))
        << m_clInteraction.m_aclReports.first().clStrText.toStdString();
    // Only seite.htm is gone. qkUtil.js has no record at all and stays with the resources.
    EXPECT_EQ(aclStrNames(path(QStringLiteral("Daten/Ressourcen"))), (QStringList{"bild.gif", "qkUtil.js"}));
}

// A new folder that holds the user's own versions of files the move brings:
// the question names them (and not a file there with the same bytes), No
// copies nothing and keeps the folder in force, Yes replaces them.
TEST_F(CDirectoriesPageTest, FilesOfTheNewFolderAreReplacedOnlyWhenTheUserAgrees)
{
    // One row per kind of folder answered with No, then the templates again with Yes. The earlier
    // No left Daten/Vorlagen in force, so the last row can start from it.
    const struct {
        const char* pszEdit;
        const char* pszOld;
        const char* pszTitle;
        const char* pszFile;   // relative to the folder; a presentation's page below its folder
        int iAnswer;
    } aclCases[] = {
        {"1104", "Daten/Ressourcen", "Ressourcen", "Kontakt.htm", IDNO},
        {"1103", "Daten/Vorlagen", "Vorlagen", "Kontakt.htm", IDNO},
        {"1102", "Daten/Dokumente", "Dokumente", "Firma/Kontakt.htm", IDNO},
        {"1103", "Daten/Vorlagen", "Vorlagen", "Kontakt.htm", IDYES},
    };
    int iTarget = 0;
    for (const auto& c : aclCases) {
        SCOPED_TRACE(std::string(c.pszTitle) + (c.iAnswer == IDYES ? " yes" : " no"));
        // Forgets the reports of the previous row, so that first() and size() below speak of this
        // row only.
        m_clInteraction.m_aclReports.clear();
        const QString clStrOld = QString::fromLatin1(c.pszOld);
        const QString clStrFile = QString::fromLatin1(c.pszFile);
        // Each row gets a target of its own, Ziel1 to Ziel4, so files left by an earlier row
        // cannot cause a conflict.
        const QString clStrTarget = QStringLiteral("Ziel%1").arg(++iTarget);
        // A file without a counterpart in the target. For "Kontakt.htm" the path is "." and gives
        // "./neu.htm", for "Firma/Kontakt.htm" it gives "Firma/neu.htm".
        const QString clStrOther = QFileInfo(clStrFile).path() + QStringLiteral("/neu.htm");
        vWrite(clStrOld + u'/' + clStrFile, "vom Projekt");
        vWrite(clStrOld + u'/' + clStrOther, "neu");
        vWrite(clStrOld + QStringLiteral("/gleich.htm"), "gleich");
        vWrite(clStrTarget + u'/' + clStrFile, "vom Benutzer");
        vWrite(clStrTarget + QStringLiteral("/eigene.htm"), "eigene");
        vWrite(clStrTarget + QStringLiteral("/gleich.htm"), "gleich");
        // A Yes row meets two questions: this answer is for replacing the files, and the IDNO from
        // iApply is for deleting the old folder. In a No row the IDNO answers the first question,
        // and no second one follows.
        if (c.iAnswer == IDYES)
            m_clInteraction.vQueueAnswer(IDYES);
        const int iChanged = iApply(c.pszEdit, path(clStrTarget), IDNO);

        ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty());
        const CScriptedInteraction::Report& clQuestion = m_clInteraction.m_aclReports.first();
        EXPECT_EQ(clQuestion.clStrCaption, "Verzeichnisänderung");
        // The blank line directly after the one name shows that no other file is listed.
        EXPECT_TRUE(clQuestion.clStrText.startsWith(
            QStringLiteral("Im Verzeichnis <%1> liegen bereits Dateien mit den Namen der %2, die beim Kopieren ersetzt würden:\r\n%3\r\n\r\n")
                .arg(path(clStrTarget), QLatin1String(c.pszTitle), clStrFile)))
            << clQuestion.clStrText.toStdString();
        EXPECT_FALSE(clQuestion.clStrText.contains(QStringLiteral("gleich.htm")));
        EXPECT_EQ(baRead(clStrTarget + QStringLiteral("/eigene.htm")), "eigene");
        if (c.iAnswer == IDNO) {
            EXPECT_EQ(iChanged, 0);
            EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1);
            EXPECT_EQ(baRead(clStrTarget + u'/' + clStrFile), "vom Benutzer");
            // Even a file that would replace nothing is not copied after No: the move is dropped
            // as a whole.
            EXPECT_EQ(baRead(clStrTarget + u'/' + clStrOther), "<fehlt>");
        } else {
            EXPECT_EQ(iChanged, int(SETTINGS_CHANGED_FOLDERS));
            EXPECT_EQ(baRead(clStrTarget + u'/' + clStrFile), "vom Projekt");
            EXPECT_EQ(baRead(clStrTarget + u'/' + clStrOther), "neu");
            EXPECT_EQ(m_clPaths.cStrGetTemplateDirectory(), path(clStrTarget));
        }
        // Holds in both cases: after No nothing was moved, and after Yes the deletion was
        // declined.
        EXPECT_EQ(baRead(clStrOld + u'/' + clStrFile), "vom Projekt");
    }
    // Every "No" kept its folder in force.
    EXPECT_EQ(m_clPaths.cStrGetResourceDirectory(), path(QStringLiteral("Daten/Ressourcen")));
    // The template folder is not checked here because the last row has moved it to Ziel4.
    EXPECT_EQ(m_clPaths.cStrGetDocumentDirectory(), path(QStringLiteral("Daten/Dokumente")));
}

// One folder serves several kinds; the kind that moves out takes only its
// own files: templates and documents what their records name, resources
// every file the others' records do not name.
TEST_F(CDirectoriesPageTest, AKindMovingOutOfASharedFolderTakesOnlyItsOwnFiles)
{
    // All three kinds share this folder at the start, and each row below moves one of them out.
    const QString clStrShared = path(QStringLiteral("Daten/Ressourcen"));
    m_clPaths.vSetTemplateDirectory(clStrShared);
    m_clPaths.vSetDocumentDirectory(clStrShared);
    vWrite(QStringLiteral("Daten/Ressourcen/seite.htm"), "vorlage");
    vWrite(QStringLiteral("Daten/Ressourcen/bild.gif"), "gif");
    vWrite(QStringLiteral("Daten/Ressourcen/Firma/index.htm"), "seite");
    m_clDatabase.Execute(QStringLiteral("INSERT INTO Template (Name, Source) VALUES ('Seite', 'seite.htm')"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO Resource (Name, Source) VALUES ('Bild', 'bild.gif')"));
    // The record names a folder, not a file, so everything in Firma belongs to the documents.
    m_clDatabase.Execute(QStringLiteral("INSERT INTO Presentation (Name, Destination) VALUES ('Firma', 'Firma')"));
    // Yes takes the moved kind's files out of the shared folder, so that the
    // resources, moving last, take what is left.
    const struct {
        const char* pszEdit;
        const char* pszNew;
        // The complete content expected in the new folder, sorted by name as aclStrNames returns
        // it. qkUtil.js, named by no record, counts as a resource.
        QStringList aclStrTaken;
    } aclCases[] = {
        {"1103", "Neu/Vorlagen", {"seite.htm"}},
        {"1102", "Neu/Dokumente", {"Firma"}},
        {"1104", "Neu/Ressourcen", {"bild.gif", "qkUtil.js"}},
    };
    for (const auto& c : aclCases) {
        SCOPED_TRACE(c.pszNew);
        EXPECT_EQ(iApply(c.pszEdit, path(QString::fromLatin1(c.pszNew)), IDYES), int(SETTINGS_CHANGED_FOLDERS));
        // Comparing the whole list also shows that no file of another kind came along.
        EXPECT_EQ(aclStrNames(path(QString::fromLatin1(c.pszNew))), c.aclStrTaken);
    }
    EXPECT_EQ(baRead(QStringLiteral("Neu/Dokumente/Firma/index.htm")), "seite");
}

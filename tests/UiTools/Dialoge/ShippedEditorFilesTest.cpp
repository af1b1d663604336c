// The files a fresh installation ships in its database folder, as the build
// stages them: every source editor opens without a message and colours the
// tags, attributes and script words it knows; "Neue Vorlage" offers the
// shipped template schemes and makes a template of each. A damaged keyword
// file is reported once per editor, a damaged scheme file lists nothing, and
// the dialogs open all the same.
#include "UiTools/Dialoge/CEditTextSheet.h"
#include "UiTools/Dialoge/CImportCompletedDlg.h"
#include "UiTools/Dialoge/CNewTemplateDlg.h"
#include "UiTools/Dialoge/CTextEditDlg.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CSyntaxColors.h"

#include "support/ShippedDatabaseFiles.h"
#include "support/TempDirFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::HasSubstr;

namespace {

// Colour indexes of the source editor: a known and an unknown element name, a known attribute name.
constexpr int s_iKnownElement = 5;
constexpr int s_iUnknownElement = 7;
constexpr int s_iKnownAttribute = 8;

// The fixture puts the shipped files into the run's database folder before each test and takes
// them out afterwards, so a test may damage them freely. Tests reach an installed file through
// cStrInstalled, open the dialogs through aclEditors and compare what clShownColor finds with what
// clEditorColor expects.
class ShippedEditorFilesTest : public TempDirFixture {
protected:
    // The folder is stored before the copy is asserted, so TearDown has a valid path to clean even
    // when the copy fails. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        // The run's installation, as a fresh one holds the shipped files.
        m_clStrDatabaseFolder = CKestrumPathHandler().cStrGetDatabaseDirectory();
        ASSERT_TRUE(fCopyShippedDatabaseFiles(QStringLiteral(SHIPPED_DATABASE_FOLDER), m_clStrDatabaseFolder));
    }
    void TearDown() override
    {
        // The run's installation is shared with the other tests.
        QDir(cStrInstalled(QStringLiteral("TemplateScheme"))).removeRecursively();
        // One test puts a folder in the place of Keywords.txt, which QFile::remove would not
        // delete. When the path is a regular file, this call does nothing and the loop below
        // removes it.
        QDir(cStrInstalled(QStringLiteral("Keywords.txt"))).removeRecursively();
        QDir(cStrInstalled(QStringLiteral("DBVorlagen"))).removeRecursively();
        for (const char* pszFile : {"Keywords.txt", "Provider.txt"})
            QFile::remove(cStrInstalled(QLatin1String(pszFile)));
    }

    // The name may contain a subfolder, as in "TemplateScheme/TemplateScheme.txt".
    QString cStrInstalled(const QString& clStrName) const { return QDir(m_clStrDatabaseFolder).filePath(clStrName); }

    // The three source editors of the dialogs, each opened on a line with a tag.
    struct SEditorCase {
        const char* pszWhat;
        // A factory instead of a finished dialog, so a test can first put the files into the state
        // it wants and then open the editor on them.
        std::function<std::unique_ptr<QDialog>()> fnOpen;
    };
    // The lambdas outlive this function, so they capture the text by value.
    static std::vector<SEditorCase> aclEditors()
    {
        // The tests address characters of this line by position: 0 is "<", 1 the H of HTML, 6 the
        // second "<", 7 the A and 9 the H of HREF. A change to the text has to be carried over to
        // those positions.
        const QString clStrText = QStringLiteral("<HTML><A HREF=\"x\">");
        return {
            {"text-edit dialog", [clStrText] { return std::make_unique<CTextEditDlg>(clStrText); }},
            {"text-edit sheet",
             [clStrText] {
                 return std::make_unique<CEditTextSheet>(clStrText, CEditTextSheet::PageSource,
                                                         CEditTextSheet::PagePlain | CEditTextSheet::PageSource, nullptr);
             }},
            {"import report",
             [clStrText] {
                 // Unlike the other two dialogs, the report receives its text after construction.
                 auto pclReport = std::make_unique<CImportCompletedDlg>();
                 pclReport->vSetText(clStrText);
                 // With its details, so the editor shows.
                 CInteraction::CImportReportPlacement clDetails;
                 clDetails.fDetails = true;
                 pclReport->vSetPlacement(clDetails);
                 return pclReport;
             }},
        };
    }

    // The colour the editor shows the character at the position of its first line in.
    static QColor clShownColor(CHtmlCodeView& clView, int iPosition)
    {
        // Reads the formats laid over the text in the block's layout, not the character formats of
        // the document itself. A range covers start up to, but not including, start + length: with
        // start 1 and length 4 it holds positions 1 to 4. The first range that covers the position
        // decides.
        const QTextBlock clBlock = clView.document()->firstBlock();
        for (const QTextLayout::FormatRange& clRange : clBlock.layout()->formats())
            if (iPosition >= clRange.start && iPosition < clRange.start + clRange.length)
                return clRange.format.foreground().color();
        // No format covers the position. An invalid colour differs from any valid one, so a
        // comparison with a colour of the editor fails.
        return QColor();
    }
    static QColor clEditorColor(CHtmlCodeView& clView, int iIndex)
    {
        // The expected colour comes from the view's own table, so the tests hold no colour values
        // and keep working when those change.
        return CSyntaxColors::clToQColor(clView.clColors().GetColor(iIndex));
    }

    // Collects reported messages in m_aclReports. As a member of the base fixture it is
    // constructed before the derived fixture's database and outlives it.
    CScriptedInteraction m_clUser;
    QString m_clStrDatabaseFolder;
};

TEST_F(ShippedEditorFilesTest, EverySourceEditorOfAFreshInstallationOpensWithoutAMessageAndKnowsTheWords)
{
    for (const SEditorCase& clCase : aclEditors()) {
        std::unique_ptr<QDialog> pclDialog = clCase.fnOpen();
        pclDialog->show();
        // Lets the pending events of the newly shown dialog run before its reports and colours are
        // examined.
        QApplication::processEvents();
        EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << clCase.pszWhat << ": " << qPrintable(m_clUser.m_aclReports.value(0).clStrText);
        // findChild searches the whole tree below the dialog, so the same call works however
        // deeply the editor is nested.
        auto* pclView = pclDialog->findChild<CHtmlCodeView*>();
        ASSERT_NE(pclView, nullptr) << clCase.pszWhat;
        const CSyntaxKeywords& clKeywords = pclView->clKeywords();
        // The lookup goes by category: "table" has to be found among the elements but not among
        // the script words checked below.
        EXPECT_TRUE(clKeywords.fFindKeyword(u"table", CSyntaxKeywords::Elements)) << clCase.pszWhat;
        EXPECT_TRUE(clKeywords.fFindKeyword(u"onclick", CSyntaxKeywords::Attributes)) << clCase.pszWhat;
        EXPECT_TRUE(clKeywords.fFindKeyword(u"ReDim", CSyntaxKeywords::VBScript)) << clCase.pszWhat;
        EXPECT_FALSE(clKeywords.fFindKeyword(u"table", CSyntaxKeywords::VBScript)) << clCase.pszWhat;
        EXPECT_EQ(clShownColor(*pclView, 1), clEditorColor(*pclView, s_iKnownElement)) << clCase.pszWhat << ": HTML";
        EXPECT_EQ(clShownColor(*pclView, 9), clEditorColor(*pclView, s_iKnownAttribute)) << clCase.pszWhat << ": HREF";
    }
}

TEST_F(ShippedEditorFilesTest, ADamagedKeywordFileIsReportedOncePerEditorAndTheEditorStillOpens)
{
    struct SDamageCase {
        const char* pszWhat;
        std::function<void(const QString&)> fnDamage;
        int iReports;
    };
    // The damage stays in place from one case to the next, so the order matters. The second case
    // can remove the file the first one wrote, but the first could not open the folder the second
    // one leaves.
    const SDamageCase aclDamages[] = {
        // Bytes of anything: read as entries, nothing to report.
        {"garbage",
         [](const QString& clStrFile) {
             QFile clFile(clStrFile);
             ASSERT_TRUE(clFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
             const char aszGarbage[] = "\x00\xff[HTML-Elem\r\n\x01\x02\n";
             // The data begins with a zero byte, so its length must come from the array and not
             // from a string function. The subtraction drops just the terminating zero.
             clFile.write(aszGarbage, sizeof aszGarbage - 1);
         },
         0},
        // A file that cannot be read: the platform's file error.
        {"unreadable",
         [](const QString& clStrFile) {
             ASSERT_TRUE(QFile::remove(clStrFile));
             // A folder under the file's name exists but cannot be opened for reading, which gives
             // the error without changing permissions. The file has to go first, since mkpath
             // cannot create a folder over it.
             ASSERT_TRUE(QDir().mkpath(clStrFile));
         },
         1},
    };
    const QString clStrKeywords = cStrInstalled(QStringLiteral("Keywords.txt"));
    for (const SDamageCase& clDamage : aclDamages) {
        clDamage.fnDamage(clStrKeywords);
        for (const SEditorCase& clCase : aclEditors()) {
            // Cleared for every editor, so the count below belongs to this one dialog and shows
            // that a later editor reports the error again.
            m_clUser.m_aclReports.clear();
            std::unique_ptr<QDialog> pclDialog = clCase.fnOpen();
            pclDialog->show();
            QApplication::processEvents();
            // Fatal on a mismatch, because the next check reads the first report by index.
            ASSERT_EQ(m_clUser.m_aclReports.size(), clDamage.iReports) << clDamage.pszWhat << ", " << clCase.pszWhat;
            if (clDamage.iReports > 0) {
                EXPECT_THAT(m_clUser.m_aclReports[0].clStrText.toStdString(),
                            HasSubstr(QStringLiteral("Der Zugriff auf %1 wurde verweigert.").arg(clStrKeywords).toStdString()));
            }
            EXPECT_TRUE(pclDialog->isVisible()) << clDamage.pszWhat << ", " << clCase.pszWhat;
            auto* pclView = pclDialog->findChild<CHtmlCodeView*>();
            ASSERT_NE(pclView, nullptr);
            EXPECT_TRUE(pclView->document()->toPlainText().startsWith(QStringLiteral("<HTML>")));
            // Without usable keywords HTML is still recognised as a tag, but takes the colour of
            // an unknown element.
            EXPECT_EQ(clShownColor(*pclView, 1), clEditorColor(*pclView, s_iUnknownElement)) << clDamage.pszWhat;
        }
    }
}

// Adds an open project database in the test's temporary folder, which the template dialog needs
// besides the shipped schemes.
class ShippedTemplateSchemesTest : public ShippedEditorFilesTest {
protected:
    void SetUp() override
    {
        ShippedEditorFilesTest::SetUp();
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the database is closed before the base fixture cleans up.
        m_clDatabase.Close();
        ShippedEditorFilesTest::TearDown();
    }

    CApplikationInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    // Takes the workspace's address, so the workspace is declared first and is destroyed after the
    // database.
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

TEST_F(ShippedTemplateSchemesTest, NeueVorlageOffersEachShippedSchemeAndMakesATemplateOfItWithoutAMessage)
{
    // This dialog is never shown; it supplies the number of schemes and the initial selection.
    CNewTemplateDlg clFirst(&m_clDatabase, &m_clInterface, 0, m_clStrDatabaseFolder);
    auto* pclSchemes = clFirst.findChild<QComboBox*>("1205");
    ASSERT_GE(pclSchemes->count(), 3) << "a few useful schemes";
    EXPECT_EQ(pclSchemes->currentIndex(), 0);
    const int iSchemes = pclSchemes->count();
    for (int i = 0; i < iSchemes; ++i) {
        // Confirming ends a dialog, so every scheme gets a new one.
        CNewTemplateDlg clDialog(&m_clDatabase, &m_clInterface, 0, m_clStrDatabaseFolder);
        clDialog.show();
        clDialog.findChild<QComboBox*>("1205")->setCurrentIndex(i);
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        // The steps below need the new template's ID, so a refusal ends the test. value(0) yields
        // an empty report when the dialog refused without a message.
        ASSERT_EQ(clDialog.result(), IDOK) << i << ": " << qPrintable(m_clUser.m_aclReports.value(0).clStrText);
        EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << i << ": " << qPrintable(m_clUser.m_aclReports.value(0).clStrText);
        CDBTemplate clNew(&m_clDatabase);
        clNew.vInit(&m_clDatabase, &m_clInterface);
        clNew.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(clDialog.lGetTemplateId()));
        // The path is taken from the open record, before Close.
        const QByteArray baPage = readFile(clNew.cStrSourcePath());
        clNew.Close();
        EXPECT_TRUE(baPage.startsWith("<!DOCTYPE HTML")) << i;
        EXPECT_TRUE(baPage.contains("</HTML>\r\n")) << i;
        // A scheme links no file of its own: the new template registers no resource.
        CDaoRecordset clLinks(&m_clDatabase);
        // Count(*) returns one row even when nothing matches, so the value can be read without an
        // end-of-rows check.
        clLinks.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM TRESOURCE WHERE TemplateId=%1").arg(clDialog.lGetTemplateId()));
        EXPECT_EQ(clLinks.GetFieldValue(0).dGetDouble(), 0.0) << i;
    }
}

TEST_F(ShippedTemplateSchemesTest, ADamagedSchemeFileListsNoSchemeWithoutAMessage)
{
    QFile clFile(cStrInstalled(QStringLiteral("TemplateScheme/TemplateScheme.txt")));
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The section name lacks its closing bracket and follows two stray bytes, and the count is a
    // word instead of a number.
    const char aszGarbage[] = "\x00\xff[TemplateScheme\r\nAnzahl=zwei\r\n";
    clFile.write(aszGarbage, sizeof aszGarbage - 1);
    // Closing writes out the buffered bytes. The file object lives to the end of the test, so the
    // dialog could otherwise read a file without them.
    clFile.close();
    CNewTemplateDlg clDialog(&m_clDatabase, &m_clInterface, 0, m_clStrDatabaseFolder);
    clDialog.show();
    EXPECT_EQ(clDialog.findChild<QComboBox*>("1205")->count(), 0);
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty());
    EXPECT_TRUE(clDialog.isVisible());
}

} // namespace

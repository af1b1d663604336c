/*
 * Drives the modal list of object scripts against a database in a temporary directory and checks
 * what the clicks leave behind in the table, in the recorded message boxes and in the counters of
 * the application object. The call to fnObjectScriptListDlg does not return while its dialog is
 * open, so a test first hands vInNextDialog a lambda that works the coming dialog and then makes
 * the call. Dialogs opened from within a dialog are prepared the same way inside the outer lambda,
 * before the click that opens them. Widgets are found by numeric object names, and the table is
 * read back after the list has closed.
 */
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/ObjectScriptDlgRegistration.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/NextModalDialog.h"
#include "support/TempDirFixture.h"
#include "support/RowClick.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The application the list reports to: it counts the errors handed to it and the rows changed.
class CReportingApplication : public CApplikationInterface {
public:
    // Counts and returns without rethrowing, so the dialog carries on and the test can check the
    // number after it has closed.
    void vCompleteDaoException(CException&) override { ++m_iErrors; }
    void vNotifyChange(En_DbDataType, long, En_KindOfChange) override { ++m_iChanges; }
    int m_iErrors = 0;
    int m_iChanges = 0;
};

// Gives a test an open database, the registered list dialog and an empty keyword file. The
// function pointer and the keyword file do not belong to the fixture object, so TearDown has to
// undo both by hand.
class CObjectScriptListDlgTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        TempDirFixture::SetUp();
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        vRegisterObjectScriptListDlg();
        // The installation brings the editor's keyword file along.
        QDir().mkpath(CDB::pcGetKPH()->cStrGetDatabaseDirectory());
        m_clStrKeywords = QDir(CDB::pcGetKPH()->cStrGetDatabaseDirectory()).filePath(QStringLiteral("Keywords.txt"));
        QFile clKeywords(m_clStrKeywords);
        // Opening with WriteOnly creates the file or empties an existing one; nothing is written,
        // and the QFile destructor closes it.
        ASSERT_TRUE(clKeywords.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        // The pointer sits in a singleton that outlives the test, so it is cleared here and set
        // again by the next SetUp.
        CMenuDialogs::instance().fnObjectScriptListDlg = nullptr;
        QFile::remove(m_clStrKeywords);
        // The database file lies in the temporary directory, so it is closed before the base class
        // cleans up.
        m_clDatabase.Close();
        TempDirFixture::TearDown();
    }
    // Name → Extensions of every script, in id order.
    QStringList aclStrScripts()
    {
        QStringList aclStrRows;
        CDBObjectScript clScripts(&m_clDatabase);
        clScripts.vInit(&m_clDatabase, nullptr);
        clScripts.vOpen();
        // A row reads name, arrow, extensions, bar, data: "zeige" with extensions " htm " and no
        // data gives "zeige → htm |", where the blanks around htm come from the stored value. The
        // no-break space that separates data values is shown as '_', so data of a, separator, 1
        // would end in "|a_1" and a leftover separator cannot go unnoticed.
        for (; !clScripts.IsEOF(); clScripts.MoveNext())
            aclStrRows.append(clScripts.m_clStrName + QStringLiteral(" →") + clScripts.m_clStrExtensions + QLatin1Char('|')
                              + QString(clScripts.m_clStrData).replace(QChar(0xA0), QLatin1Char('_')));
        clScripts.Close();
        return aclStrRows;
    }
    static void vClick(QWidget& clDialog, const char* pszId)
    {
        QTest::mouseClick(clDialog.findChild<QPushButton*>(QString::fromLatin1(pszId)), Qt::LeftButton);
    }
    // Selects the old text first so that the typed characters replace it. An empty clStrText sends
    // no key and leaves the old text standing.
    static void vType(QWidget& clDialog, const char* pszId, const QString& clStrText)
    {
        auto* pclEdit = clDialog.findChild<QLineEdit*>(QString::fromLatin1(pszId));
        pclEdit->selectAll();
        QTest::keyClicks(pclEdit, clStrText);
    }
    // Wants exactly one row whose first column equals the name, so "voll" does not hit "voll (2)".
    // The click goes to the viewport because that is the widget of an item view that receives the
    // mouse. A failed assertion leaves this helper, not the calling test.
    static void vSelectRow(QDialog& clDialog, const QString& clStrName)
    {
        auto* pclList = clDialog.findChild<QTreeWidget*>(QStringLiteral("1008"));
        const QList<QTreeWidgetItem*> aclFound = pclList->findItems(clStrName, Qt::MatchExactly, 0);
        ASSERT_EQ(aclFound.size(), 1) << clStrName.toStdString();
        QTest::mouseClick(pclList->viewport(), Qt::LeftButton, Qt::NoModifier, clRowClickPoint(pclList, aclFound.first()));
    }

    CScriptedInteraction m_clInteraction;
    CDaoDatabase m_clDatabase;
    CReportingApplication m_clApplication;
    QString m_clStrKeywords;
};

} // namespace

// Three dialogs nest here: the list opens the wizard, and the wizard opens the editor. The program
// is called zeige.bin while "zeige" and "zeige (2)" are taken, so the first free name to propose
// is "zeige (3)".
TEST_F(CObjectScriptListDlgTest, NeuMakesTheWizardsScriptUnderAFreeName)
{
    lAddRecord(m_clDatabase, DBD_DBObjectScript, {{"Name", "zeige"}, {"Extensions", " htm "}});
    lAddRecord(m_clDatabase, DBD_DBObjectScript, {{"Name", "zeige (2)"}, {"Extensions", " htm "}});
    const QString clStrProgram = writeFile(QStringLiteral("zeige.bin"), "#!/bin/sh\n");
    QString clStrShownName;
    vInNextDialog([&](QDialog& clList) {
        EXPECT_EQ(clList.windowTitle(), "Definierte Skripte");
        // Has to be set up before the click on 1010 further down, since that click does not come
        // back until the wizard is closed.
        vInNextDialog([&](QDialog& clWizard) {
            QTest::mouseClick(clWizard.findChild<QRadioButton*>(QStringLiteral("1093")), Qt::LeftButton);
            // An empty path is refused, the wizard stays.
            vClick(clWizard, "1");
            // value(0) yields an empty report if no message came, so a missing refusal fails the
            // comparison instead of reading past the end of the list.
            EXPECT_EQ(m_clInteraction.m_aclReports.value(0).clStrText, "Die Pfadangabe muss auf eine gültige Datei verweisen");
            vType(clWizard, "1095", clStrProgram);
            vInNextDialog([&](QDialog& clEditor) {
                clStrShownName = clEditor.findChild<QLineEdit*>(QStringLiteral("1012"))->text();
                // No extension, then the name of another script: both refused.
                vClick(clEditor, "1");
                // Typed with two blanks at both ends; the row expected after the dialog shows "
                // gif jpg ", with one blank left on either side.
                vType(clEditor, "1013", QStringLiteral("  gif jpg  "));
                vType(clEditor, "1012", QStringLiteral("zeige"));
                vClick(clEditor, "1");
                EXPECT_TRUE(clEditor.isVisible());
                // Puts the proposed name back, so that the third click on 1 meets neither of the
                // two refusals.
                vType(clEditor, "1012", clStrShownName);
                vClick(clEditor, "1");
            });
            vClick(clWizard, "1");
        });
        vClick(clList, "1010");
        vClick(clList, "1");
    });
    EXPECT_TRUE(CMenuDialogs::instance().fnObjectScriptListDlg(&m_clDatabase, &m_clApplication, nullptr));
    EXPECT_EQ(clStrShownName, "zeige (3)");
    EXPECT_EQ(aclStrScripts(), (QStringList{"zeige → htm |", "zeige (2) → htm |", "zeige (3) → gif jpg |"}));
    QStringList aclStrMessages;
    for (const CScriptedInteraction::Report& clReport : m_clInteraction.m_aclReports)
        aclStrMessages.append(clReport.clStrText);
    // Comparing the whole list checks number and order as well: one message from the wizard, two
    // from the editor and none from the clicks that were accepted.
    EXPECT_EQ(aclStrMessages, (QStringList{"Die Pfadangabe muss auf eine gültige Datei verweisen",
                                           "Sie müssen mindestens eine Dateinamenerweiterung (Fileextension) angeben",
                                           "Der angegebene Name ist schon vergeben."}));
}

// Works 1012 (duplicate), 1013 (reset) and 1009 (delete) on two scripts, one with values in its
// data and one without.
TEST_F(CObjectScriptListDlgTest, DuplicateResetAndDeleteWorkOnTheSelectedScript)
{
    // Two separators with nothing between them: text that is not empty but holds no value, so
    // there is nothing to reset and 1013 must stay disabled.
    const QString clStrOnlySeparators(2, QChar(0xA0));
    lAddRecord(m_clDatabase, DBD_DBObjectScript, {{"Name", "leer"}, {"Extensions", " htm "}, {"Data", clStrOnlySeparators}});
    lAddRecord(m_clDatabase, DBD_DBObjectScript,
               {{"Name", "voll"}, {"Extensions", " gif "}, {"Data", QStringLiteral("a") + QChar(0xA0) + QStringLiteral("1")}});
    // Queued in the order of the two delete clicks: the first question is answered with No, the
    // second with Yes.
    m_clInteraction.vQueueAnswer(IDNO);
    m_clInteraction.vQueueAnswer(IDYES);
    vInNextDialog([&](QDialog& clList) {
        vSelectRow(clList, QStringLiteral("leer"));
        EXPECT_TRUE(clList.findChild<QPushButton*>(QStringLiteral("1012"))->isEnabled());
        EXPECT_FALSE(clList.findChild<QPushButton*>(QStringLiteral("1013"))->isEnabled());
        vSelectRow(clList, QStringLiteral("voll"));
        EXPECT_TRUE(clList.findChild<QPushButton*>(QStringLiteral("1013"))->isEnabled());
        vClick(clList, "1012");
        // Selects the original again by name, so the reset hits "voll" wherever duplicating left
        // the selection.
        vSelectRow(clList, QStringLiteral("voll"));
        vClick(clList, "1013");
        EXPECT_FALSE(clList.findChild<QPushButton*>(QStringLiteral("1013"))->isEnabled());
        vSelectRow(clList, QStringLiteral("leer"));
        vClick(clList, "1009");
        // The row is not selected again: after the No, "leer" must still be there and still be
        // selected for this click to ask a second time.
        vClick(clList, "1009");
        vClick(clList, "1");
    });
    EXPECT_TRUE(CMenuDialogs::instance().fnObjectScriptListDlg(&m_clDatabase, &m_clApplication, nullptr));
    // The copy was made while "voll" still held data and only the original was reset, yet nothing
    // follows the bar in either row: a duplicate takes the extensions but not the data.
    EXPECT_EQ(aclStrScripts(), (QStringList{"voll → gif |", QStringLiteral("voll (2) → gif |")}));
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 2);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText, "Sind sie sicher, daß sie das ObjektSkript \"leer\" löschen wollen?");
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrCaption, "ObjektSkript löschen?");
    // MB_DEFBUTTON2 makes No the default button, so a careless Enter keeps the script.
    EXPECT_EQ(m_clInteraction.m_aclReports[0].uiType, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
}

TEST_F(CObjectScriptListDlgTest, TheListOpensWithOnlyNeuEnabledAndItsChangesAndErrorsReachTheApplication)
{
    lAddRecord(m_clDatabase, DBD_DBObjectScript, {{"Name", "zeige"}, {"Extensions", " htm "}, {"Data", "a"}});
    vInNextDialog([&](QDialog& clList) {
        EXPECT_TRUE(clList.findChild<QTreeWidget*>(QStringLiteral("1008"))->selectedItems().isEmpty());
        for (const char* pszId : {"1011", "1012", "1013", "1009"})
            EXPECT_FALSE(clList.findChild<QPushButton*>(QString::fromLatin1(pszId))->isEnabled()) << pszId;
        EXPECT_TRUE(clList.findChild<QPushButton*>(QStringLiteral("1010"))->isEnabled());
        vSelectRow(clList, QStringLiteral("zeige"));
        vClick(clList, "1012");
        vClick(clList, "1");
    });
    EXPECT_TRUE(CMenuDialogs::instance().fnObjectScriptListDlg(&m_clDatabase, &m_clApplication, nullptr));
    // Asks just for more than none, leaving open how many notices one duplicate sends.
    EXPECT_GT(m_clApplication.m_iChanges, 0);

    // A list that cannot be read goes to the application's error report before the user's.
    m_clDatabase.Execute(QStringLiteral("DROP TABLE OBJECTSCRIPT"));
    // The dialog opens even though its table is gone, so it needs a lambda of its own to close it.
    vInNextDialog([&](QDialog& clList) { vClick(clList, "1"); });
    EXPECT_TRUE(CMenuDialogs::instance().fnObjectScriptListDlg(&m_clDatabase, &m_clApplication, nullptr));
    EXPECT_EQ(m_clApplication.m_iErrors, 1);
    ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_TRUE(m_clInteraction.m_aclReports.last().clStrText.startsWith(QStringLiteral("Fehler beim Aktualisieren der ObjektSkript-Liste")))
        << qPrintable(m_clInteraction.m_aclReports.last().clStrText);
}

// The names are added unsorted and in mixed case. A comparison by character code would put "Mitte"
// and "Zeitung" ahead of "anzeigen"; the expected order ignores case.
TEST_F(CObjectScriptListDlgTest, TheRowsAreInTheOrderTheHeadersArrowShows)
{
    for (const char* pszName : {"Zeitung", "anzeigen", "Mitte", "bilder"})
        lAddRecord(m_clDatabase, DBD_DBObjectScript, {{"Name", pszName}, {"Extensions", " htm "}});
    QStringList aclStrOpened;
    QStringList aclStrAfterDuplicate;
    // Both start values differ from the expected ones, so the checks fail if the lambda below does
    // not run.
    Qt::SortOrder eShown = Qt::DescendingOrder;
    int iShownColumn = -1;
    const auto fnRows = [](QDialog& clList) {
        auto* pclList = clList.findChild<QTreeWidget*>(QStringLiteral("1008"));
        QStringList aclStrRows;
        for (int i = 0; i < pclList->topLevelItemCount(); ++i)
            aclStrRows.append(pclList->topLevelItem(i)->text(0));
        return aclStrRows;
    };
    vInNextDialog([&](QDialog& clList) {
        auto* pclHeader = clList.findChild<QTreeWidget*>(QStringLiteral("1008"))->header();
        // A hidden arrow is turned into DescendingOrder, which makes the later check for
        // AscendingOrder fail for it too.
        eShown = pclHeader->isSortIndicatorShown() ? pclHeader->sortIndicatorOrder() : Qt::DescendingOrder;
        iShownColumn = pclHeader->sortIndicatorSection();
        aclStrOpened = fnRows(clList);
        // A new row takes its place in the order.
        vSelectRow(clList, QStringLiteral("anzeigen"));
        vClick(clList, "1012");
        aclStrAfterDuplicate = fnRows(clList);
        vClick(clList, "1");
    });
    EXPECT_TRUE(CMenuDialogs::instance().fnObjectScriptListDlg(&m_clDatabase, &m_clApplication, nullptr));
    EXPECT_EQ(eShown, Qt::AscendingOrder);
    EXPECT_EQ(iShownColumn, 0);
    EXPECT_EQ(aclStrOpened, (QStringList{"anzeigen", "bilder", "Mitte", "Zeitung"}));
    EXPECT_EQ(aclStrAfterDuplicate, (QStringList{"anzeigen", "anzeigen (2)", "bilder", "Mitte", "Zeitung"}));
}

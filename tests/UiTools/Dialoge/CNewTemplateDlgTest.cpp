// "Neue Vorlage" on a real project database with a scheme file in the test
// folder: the schemes as listed, the group "Allgemein" of an empty project,
// the file name from the template name, and the refusals that store nothing.
#include "UiTools/Dialoge/CNewTemplateDlg.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/MessageBoxTypes.h"

#include "support/TempDirFixture.h"
#include "support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every test works on a project database and a scheme folder written below path() in SetUp. The
// three schemes stand for the three outcomes: index 0 has its file, index 1 names a file that is
// never written, index 2 points out of the scheme folder. The tests pick them by these indexes, so
// a change of order in the scheme text changes the cases too.
class CNewTemplateDlgTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        // The text is written as single bytes, so \xfc is the ü of the Windows code page. The
        // doubled backslash puts the two characters \n into the file, not a line break. Anzahl
        // must match the numbered sections. Scheme 3 climbs two folders up from
        // Datenbank/TemplateScheme and lands on the database opened just above, so its refusal
        // cannot come from an absent file.
        writeFile(QStringLiteral("Datenbank/TemplateScheme/TemplateScheme.txt"),
                  "[TemplateScheme]\r\nAnzahl=3\r\n[TemplateScheme1]\r\nName=Startseite\\nmit Men\xfc\r\nDatei=start.htm\r\n"
                  "[TemplateScheme2]\r\nName=Fehlt\r\nDatei=fehlt.htm\r\n[TemplateScheme3]\r\nName=Ausbruch\r\nDatei=..\\..\\Kestrum.mdb\r\n");
        writeFile(QStringLiteral("Datenbank/TemplateScheme/start.htm"), "<html><body>Schema</body></html>");
    }
    // Runs before the members are destroyed, so the database closes while its workspace still
    // exists.
    void TearDown() override { m_clDatabase.Close(); }

    // Meant for Count(*) queries, which give one row even when nothing matches; field 0 is read
    // without asking for the end of the set first.
    long lCount(const QString& clStrSql)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        return long(clSet.GetFieldValue(0).dGetDouble());
    }

    // Works as a user would: the proposed name is selected and deleted before the typing, so
    // nothing of "Neue Vorlage" stays in front of the new name. The controls are found by object
    // names that are numbers.
    void vSetName(CNewTemplateDlg& clDialog, const QString& clStrName)
    {
        auto* pclName = clDialog.findChild<QLineEdit*>("1017");
        pclName->setFocus();
        pclName->selectAll();
        QTest::keyClick(pclName, Qt::Key_Delete);
        vTypeText(pclName, clStrName);
    }

    // No test hands this object to the dialog, yet the messages the dialog raises are read back
    // from its m_aclReports.
    CScriptedInteraction m_clUser;
    CApplikationInterface m_clInterface;
    // Must stand before the database, whose initializer takes its address; members are destroyed
    // in reverse order, so the workspace also outlives the database.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

} // namespace

TEST_F(CNewTemplateDlgTest, SchemesAreListedAndOneLeadingOutOfItsFolderNamesNoFile)
{
    const QList<CTemplateSchemes::SScheme> aclSchemes = CTemplateSchemes::aclRead(path(QStringLiteral("Datenbank")));
    ASSERT_EQ(aclSchemes.size(), 3);
    // The escaped \n of the scheme file arrives as CR LF and the byte 0xFC as ü.
    EXPECT_EQ(aclSchemes[0].clStrName, QStringLiteral("Startseite\r\nmit Menü"));
    EXPECT_EQ(aclSchemes[0].clStrFile, QStringLiteral("start.htm"));
    // Reading the list does not check that the file exists; a scheme without its file is refused
    // only on OK.
    EXPECT_EQ(aclSchemes[1].clStrFile, QStringLiteral("fehlt.htm"));
    // The scheme keeps its place in the list and loses only its file name, so the indexes still
    // follow the section numbers.
    EXPECT_TRUE(aclSchemes[2].clStrFile.isEmpty());
    EXPECT_TRUE(CTemplateSchemes::aclRead(path(QStringLiteral("Leer"))).isEmpty()) << "no scheme file, no scheme";
}

// Goes the whole way from the proposed values through OK to the stored row and the file on disk.
TEST_F(CNewTemplateDlgTest, ASchemeMakesTheTemplateInTheGroupAllgemein)
{
    CNewTemplateDlg clDialog(&m_clDatabase, &m_clInterface, 0, path(QStringLiteral("Datenbank")));
    clDialog.show();
    EXPECT_EQ(clDialog.findChild<QLineEdit*>("1017")->text(), QStringLiteral("Neue Vorlage"));
    EXPECT_EQ(clDialog.findChild<QComboBox*>("1028")->currentText(), QStringLiteral("Allgemein"));
    EXPECT_FALSE(clDialog.findChild<QRadioButton*>("1202")->isEnabled()) << "no template to copy";
    EXPECT_TRUE(clDialog.findChild<QRadioButton*>("1201")->isChecked());
    EXPECT_EQ(clDialog.findChild<QComboBox*>("1205")->itemText(0), QStringLiteral("Startseite\r\nmit Menü"));
    vSetName(clDialog, QStringLiteral("Meine Seite"));
    QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    // The dialog was opened with show(), so the click has run its handler by now and result() can
    // be read directly. The checks below need the new ID, hence ASSERT.
    ASSERT_EQ(clDialog.result(), IDOK);
    ASSERT_GT(clDialog.lGetTemplateId(), 0);
    CDBTemplate clNew(&m_clDatabase);
    // A second record reads the row back by its ID, so the checks see what was stored and not what
    // the dialog still holds.
    clNew.vInit(&m_clDatabase, &m_clInterface);
    clNew.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(clDialog.lGetTemplateId()));
    EXPECT_EQ(clNew.m_clStrName, QStringLiteral("Meine Seite"));
    // The file name comes from the template name: "Meine Seite" becomes Meine_Seite.htm, with the
    // blank turned into an underscore.
    EXPECT_EQ(clNew.m_clStrSource, QStringLiteral("Meine_Seite.htm"));
    EXPECT_EQ(readFile(clNew.cStrSourcePath()), QByteArray("<html><body>Schema</body></html>"));
    clNew.Close();
    // Exactly one row has to match: 0 would mean the group was only shown in the combo box, 2 that
    // it was stored twice.
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM TEMPLATEGROUP WHERE Name='Allgemein' AND Description='Allgemeine Vorlagengruppe'")), 1);
}

TEST_F(CNewTemplateDlgTest, RefusalsKeepTheDialogOpenAndStoreNothing)
{
    struct SRefusalCase {
        int iScheme;
        const char* pszName;
        QString clStrMessage;
    };
    // Both counts are taken before the first dialog is built, so a row written by merely opening a
    // dialog would be noticed at the end as well.
    const long lTemplatesBefore = lCount(QStringLiteral("SELECT Count(*) FROM TEMPLATE"));
    const long lGroupsBefore = lCount(QStringLiteral("SELECT Count(*) FROM TEMPLATEGROUP"));
    // iScheme is the zero-based row of the combo box, so 1 is [TemplateScheme2]. The message names
    // the full path of the unreadable file; for the scheme leading outside the file name is empty,
    // and only the folder is left in the text.
    const SRefusalCase aclCases[] = {
        {1, "Zweite", QStringLiteral("Die Datei \"%1\" des Vorlagenschemas kann nicht gelesen werden.")
                          .arg(path(QStringLiteral("Datenbank/TemplateScheme/fehlt.htm")))},
        {2, "Dritte", QStringLiteral("Die Datei \"%1\" des Vorlagenschemas kann nicht gelesen werden.")
                          .arg(path(QStringLiteral("Datenbank/TemplateScheme")))},
    };
    for (const SRefusalCase& clCase : aclCases) {
        // Each case gets a new dialog, so no choice or name carries over from the one before.
        CNewTemplateDlg clDialog(&m_clDatabase, &m_clInterface, 0, path(QStringLiteral("Datenbank")));
        clDialog.show();
        clDialog.findChild<QComboBox*>("1205")->setCurrentIndex(clCase.iScheme);
        vSetName(clDialog, QString::fromUtf8(clCase.pszName));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_TRUE(clDialog.isVisible()) << clCase.pszName;
        // last() must not be called on an empty list, so the test stops here if no message came.
        ASSERT_FALSE(m_clUser.m_aclReports.isEmpty());
        EXPECT_EQ(m_clUser.m_aclReports.last().clStrText, clCase.clStrMessage) << clCase.pszName;
        EXPECT_EQ(m_clUser.m_aclReports.last().clStrCaption, QStringLiteral("Neue Vorlage"));
    }
    // A local file source without a file.
    CNewTemplateDlg clDialog(&m_clDatabase, &m_clInterface, 0, path(QStringLiteral("Datenbank")));
    clDialog.show();
    // Choosing the local file swaps the inputs: the file field 1029 opens and the scheme box 1205
    // closes.
    QTest::mouseClick(clDialog.findChild<QRadioButton*>("1039"), Qt::LeftButton);
    EXPECT_TRUE(clDialog.findChild<QLineEdit*>("1029")->isEnabled());
    EXPECT_FALSE(clDialog.findChild<QComboBox*>("1205")->isEnabled());
    QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(m_clUser.m_aclReports.last().clStrText, QStringLiteral("Geben Sie eine lokale Datei an."));
    // A local file that was read but does not parse: only the parse error, with its place.
    clDialog.findChild<QLineEdit*>("1029")->setText(writeFile(QStringLiteral("kaputt.htm"), "<HTML>\r\n<IMG SRC=>"));
    vSetName(clDialog, QStringLiteral("Vierte"));
    // Messages of the earlier refusals are still in the list, so the next check counts from here.
    // One more is right; two would mean that a second message followed the parse error.
    const qsizetype iReportsBefore = m_clUser.m_aclReports.size();
    QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_TRUE(clDialog.isVisible());
    ASSERT_EQ(m_clUser.m_aclReports.size(), iReportsBefore + 1);
    EXPECT_TRUE(m_clUser.m_aclReports.last().clStrText.startsWith(QStringLiteral("Fehler in der lexikalischen Analyse:")))
        << m_clUser.m_aclReports.last().clStrText.toStdString();
    // The place is that of the closing bracket: in the second line, <IMG SRC=> has its equals sign
    // in column 9 and the bracket, found where a value should stand, in column 10.
    EXPECT_TRUE(m_clUser.m_aclReports.last().clStrText.contains(QStringLiteral("Zeile:2, Spalte: 10")));
    // Covers all four refusals above at once.
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM TEMPLATE")), lTemplatesBefore);
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM TEMPLATEGROUP")), lGroupsBefore);
}

// Every presentation template the build ships, made into a presentation by
// the wizard on a fresh project as a new user does, passes the database
// check: every document and every template has its group, so the check
// reports nothing and a correction has nothing to delete.
#include "Applikationen/Kestrum/Dbaudit/CDbauditDlg.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CPresentationWizardRun.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "UiTools/Dialoge/PresentationWizard/CPresentationWizard.h"
#include "support/TempDirFixture.h"
#include "support/TypeText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps what stays the same for all templates: the folder holding the copies, the application
// interface and the scripted interaction. The database is local to the test body instead, because
// each template needs a project of its own.
class CDbauditShippedTemplatesTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        // The build-on-demand service keeps its list in the installation's database folder.
        QDir().mkpath(CDB::pcGetKPH()->cStrGetDatabaseDirectory());
        m_clStrTemplates = CPresentationWizardRun::cStrGetTemplateFolder();
        // Emptied first, since QFile::copy does not overwrite an existing file and a leftover
        // template would be listed among the shipped ones.
        QDir(m_clStrTemplates).removeRecursively();
        const QDir clShipped(QStringLiteral(SHIPPED_PRESENTATION_TEMPLATES));
        QDirIterator clFiles(clShipped.path(), QDir::Files, QDirIterator::Subdirectories);
        while (clFiles.hasNext()) {
            // The path relative to the shipped folder is kept, so a file in a subfolder lands in
            // the same subfolder here. The call of next() moves the iterator on; filePath() below
            // then names that same file.
            const QString clStrCopy = QDir(m_clStrTemplates).filePath(clShipped.relativeFilePath(clFiles.next()));
            // QFile::copy creates no folders, so the target's folder has to exist beforehand.
            QDir().mkpath(QFileInfo(clStrCopy).path());
            ASSERT_TRUE(QFile::copy(clFiles.filePath(), clStrCopy));
        }
    }
    void TearDown() override { QDir(m_clStrTemplates).removeRecursively(); }

    // Returns nothing because ASSERT_TRUE needs a void function. A failed assertion leaves only
    // this function; the caller goes on with its next step.
    void vClick(QWidget& clDialog, const char* pszId)
    {
        auto* pclButton = clDialog.findChild<QPushButton*>(QString::fromLatin1(pszId));
        ASSERT_TRUE(pclButton && pclButton->isEnabled()) << pszId;
        QTest::mouseClick(pclButton, Qt::LeftButton);
    }
    // The wizard's steps for a presentation of the template, under its name.
    void vRunWizard(CDaoDatabase& clDatabase, const QString& clStrTemplate)
    {
        // Shown without an event loop of its own, so the clicks below drive it step by step from
        // the test.
        CPresentationWizard clWizard(&clDatabase, &m_clInterface);
        clWizard.show();
        vClick(clWizard, "1093");
        QWidget* pclName = clWizard.findChild<QWidget*>(QStringLiteral("1017"));
        ASSERT_TRUE(pclName);
        pclName->setFocus();
        // Ctrl+A selects a name already in the field, so that the typed one replaces it instead of
        // being added to it.
        QTest::keyClick(pclName, Qt::Key_A, Qt::ControlModifier);
        vTypeText(pclName, QStringLiteral("Meine ") + clStrTemplate);
        vClick(clWizard, "1093");
        auto* pclTemplates = clWizard.findChild<QComboBox*>(QStringLiteral("1204"));
        ASSERT_TRUE(pclTemplates);
        // An unknown name gives index -1, which clears the selection; the comparison below then
        // fails instead of letting the wizard run with another template.
        pclTemplates->setCurrentIndex(pclTemplates->findText(clStrTemplate));
        ASSERT_EQ(pclTemplates->currentText(), clStrTemplate);
        vClick(clWizard, "1093");
        vClick(clWizard, "1");
        // Read between the two clicks on button "1": the first must have finished the creation by
        // the time it returns.
        const QString clStrProtocol = clWizard.findChild<QPlainTextEdit*>(QStringLiteral("1210"))->toPlainText();
        ASSERT_TRUE(clStrProtocol.contains(QStringLiteral("Präsentation erstellt."))) << clStrProtocol.toStdString();
        ASSERT_FALSE(clStrProtocol.contains(QStringLiteral("Fehler"))) << clStrProtocol.toStdString();
        vClick(clWizard, "1");
    }
    // "Extras -> Datenbankprüfung" with both passes, as a simulation: its protocol.
    QString cStrCheck(CDaoDatabase& clDatabase)
    {
        // The switches are set before the click, as the run takes them from the dialog. A
        // simulation leaves a fault in place and reports it, so it shows in the returned text.
        CDbauditDlg clDialog(&clDatabase, &m_clInterface);
        clDialog.vSetSwitches(true, true, true);
        clDialog.show();
        vClick(clDialog, "6002");
        return clDialog.findChild<QPlainTextEdit*>(QStringLiteral("6001"))->toPlainText();
    }
    long lCount(CDaoDatabase& clDatabase, const char* pszSql)
    {
        // The query must yield a row, because the first field is read without a test for the end.
        // Count(*) does so for an empty table too, with 0.
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenSnapshot, QString::fromUtf8(pszSql));
        return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
    }

    // Collects the messages reported while the wizard and the check run. It is not emptied between
    // templates, so one report also fails the templates after it.
    CScriptedInteraction m_clDialogs;
    CApplikationInterface m_clInterface;
    QString m_clStrTemplates;
};

} // namespace

TEST_F(CDbauditShippedTemplatesTest, APresentationFromEachShippedTemplatePassesTheCheck)
{
    const QStringList clStrAryTemplates = CPresentationWizardRun::clStrAryGetTemplateNames(m_clStrTemplates);
    // With no template found the loop would not run at all and the test would pass without having
    // checked anything.
    ASSERT_FALSE(clStrAryTemplates.isEmpty());
    for (const QString& clStrTemplate : clStrAryTemplates) {
        SCOPED_TRACE(clStrTemplate.toStdString());
        // Declared before the database that points to it, so it is destroyed after it.
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        CProjectDatabase::vOpen(clDatabase, path(clStrTemplate + QStringLiteral(".mdb")));
        // The list is reached through a static function and does not belong to one database, so
        // entries of an earlier project are dropped before the service is bound to the new one.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        CDB::pcGetBOD()->vInit(&clDatabase, &m_clInterface);

        vRunWizard(clDatabase, clStrTemplate);
        // An empty project would pass the check without proving anything. This also ends the test
        // when the wizard stopped early and left no documents.
        ASSERT_GT(lCount(clDatabase, "SELECT Count(*) FROM DOCUMENT"), 0);
        ASSERT_GT(lCount(clDatabase, "SELECT Count(*) FROM TEMPLATE"), 0);
        // The window's text separates lines with a plain \n, which the expected texts follow. For
        // the object pass, results are counted against headings: five tables need five times OK.
        // The referential heading has no quotation mark before its colon and is not counted.
        const QString clStrProtocol = cStrCheck(clDatabase);
        EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Überprüfe referenzielle Integrität :\nOK\n"))) << clStrProtocol.toStdString();
        EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("ungültig"))) << clStrProtocol.toStdString();
        EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("Folgende Objekte"))) << clStrProtocol.toStdString();
        // The object pass finds every table in order.
        EXPECT_EQ(clStrProtocol.count(QStringLiteral("\" :\nOK\n")), clStrProtocol.count(QStringLiteral("Überprüfe Tabelle \"")))
            << clStrProtocol.toStdString();
        EXPECT_TRUE(m_clDialogs.m_aclReports.isEmpty()) << m_clDialogs.m_aclReports.value(0).clStrText.toStdString();

        // The services end as at the program's exit; the next project gets fresh ones.
        CDB::vExitModule();
        // Closed after the services have ended, as they were bound to this database.
        clDatabase.Close();
    }
}

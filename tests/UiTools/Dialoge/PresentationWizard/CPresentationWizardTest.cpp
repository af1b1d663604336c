// The presentation wizard driven with real clicks and keys on a fresh project
// database: without templates it counts three steps and makes an empty
// presentation; a taken name keeps the name page; with a template of our own
// export it counts four steps, shows the template's description and imports
// it under the typed name; Cancel makes nothing. The shipped template gives
// a site whose every link leads to a file, also after a page is renamed.
#include "UiTools/Dialoge/PresentationWizard/CPresentationWizard.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/MessageBoxTypes.h"

#include "support/TypeText.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CPresentationWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The project database where the installation keeps it, so the
        // build-on-demand service's status goes beside it.
        m_clStrDatabase = CDB::pcGetKPH()->cStrGetDatabaseFile();
        QFile::remove(m_clStrDatabase);
        CProjectDatabase::vOpen(m_clDatabase, m_clStrDatabase);
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        CDB::pcGetBOD()->vInit(&m_clDatabase, nullptr);
        m_clStrTemplates = CPresentationWizardRun::cStrGetTemplateFolder();
        QDir(m_clStrTemplates).removeRecursively();
    }
    void TearDown() override
    {
        // The services end as at a program's exit: the build-on-demand
        // service saves its list beside this database and the next test
        // gets a fresh one.
        CDB::vExitModule();
        QDir(m_clStrTemplates).removeRecursively();
        m_clDatabase.Close();
        QFile::remove(m_clStrDatabase);
    }
    QStringList clPresentationNames()
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM PRESENTATION ORDER BY ID"));
        QStringList clNames;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clNames.append(clSet.GetFieldValue(0).cStrGetText());
        return clNames;
    }
    // A presentation template exported from a project of its own.
    void vShipTemplate(const QString& clStrName, const QByteArray& baInfo)
    {
        QDir().mkpath(m_clStrTemplates);
        CDaoWorkspace clWorkspace;
        CDaoDatabase clSource(&clWorkspace);
        CProjectDatabase::vOpen(clSource, m_clDir.filePath(QStringLiteral("Vorlage.mdb")));
        CDBPresentation clPresentation(&clSource);
        clPresentation.vInit(&clSource, nullptr);
        clPresentation.lAddPresentation(QStringLiteral("Vorlage"), QStringLiteral("Vorlage"));
        clPresentation.vExport(CPresentationWizardRun::cStrGetArchivePath(m_clStrTemplates, clStrName), nullptr);
        clPresentation.Close();
        clSource.Close();
        QFile clInfo(QDir(m_clStrTemplates).filePath(clStrName + QStringLiteral(".inf")));
        ASSERT_TRUE(clInfo.open(QIODevice::WriteOnly));
        clInfo.write(baInfo);
    }
    // Every link of every page of the site leads to a file, as the preview
    // and the published site hold them: a page to a page of the site beside
    // it, anything else also to a resource by its file name. And every page
    // links every page of the site.
    void vExpectEveryLinkLeadsToAFile(const QString& clStrSite)
    {
        const QDir clSite(clStrSite);
        const QStringList clStrAryPages = clSite.entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(clStrAryPages.isEmpty()) << clStrSite.toStdString();
        const QDir clResources(CDB::pcGetKPH()->cStrGetResourceDirectory());
        for (const QString& clStrPage : clStrAryPages) {
            CHTMLDocument clDocument(true);
            ASSERT_TRUE(clDocument.fLoad(clSite.filePath(clStrPage))) << clStrPage.toStdString();
            CHTMLObjectArray aclLinks;
            clDocument.vGetResourceLinks(aclLinks);
            QStringList clStrAryReached;
            for (const CHTMLObject* pclLink : aclLinks) {
                const QString clStrLink = pclLink->cStrGetLink().section(u'#', 0, 0);
                // Addresses elsewhere and anchors of the page itself.
                if (clStrLink.isEmpty() || clStrLink.contains(u':'))
                    continue;
                const bool fPage = pclLink->m_bLinkKind == HLK_Page;
                const bool fBeside = QFileInfo(clSite.filePath(clStrLink)).isFile();
                const bool fResource = !fPage && QFileInfo(clResources.filePath(QFileInfo(clStrLink).fileName())).isFile();
                EXPECT_TRUE(fBeside || fResource) << clStrPage.toStdString() << " links " << clStrLink.toStdString();
                if (fPage && fBeside)
                    clStrAryReached.append(QFileInfo(clStrLink).fileName());
            }
            clStrAryReached.sort();
            clStrAryReached.removeDuplicates();
            EXPECT_EQ(clStrAryReached, clStrAryPages) << clStrPage.toStdString();
        }
    }
    template <typename T>
    T* pclChild(CPresentationWizard& clWizard, const char* pszId)
    {
        T* pclWidget = clWizard.findChild<T*>(QString::fromLatin1(pszId));
        EXPECT_TRUE(pclWidget) << pszId;
        return pclWidget;
    }
    void vClick(CPresentationWizard& clWizard, const char* pszId)
    {
        auto* pclButton = pclChild<QPushButton>(clWizard, pszId);
        ASSERT_TRUE(pclButton && pclButton->isEnabled()) << pszId;
        QTest::mouseClick(pclButton, Qt::LeftButton);
    }
    void vTypeName(CPresentationWizard& clWizard, const QString& clStrName)
    {
        QWidget* pclEdit = pclChild<QWidget>(clWizard, "1017");
        ASSERT_TRUE(pclEdit);
        pclEdit->setFocus();
        QTest::keyClick(pclEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pclEdit, Qt::Key_Delete);
        vTypeText(pclEdit, clStrName);
    }

    QTemporaryDir m_clDir;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CScriptedInteraction m_clDialogs;
    QString m_clStrTemplates;
    QString m_clStrDatabase;
};

TEST_F(CPresentationWizardTest, WithoutTemplatesItMakesAnEmptyPresentationInThreeSteps)
{
    CPresentationWizard clWizard(&m_clDatabase, nullptr);
    clWizard.show();
    EXPECT_EQ(clWizard.windowTitle(), QStringLiteral("Präsentationsassistent - Schritt 1 von 4"));
    EXPECT_FALSE(pclChild<QPushButton>(clWizard, "1092")->isEnabled());
    vClick(clWizard, "1093");
    EXPECT_EQ(clWizard.windowTitle(), QStringLiteral("Präsentationsassistent - Schritt 2 von 3"));
    EXPECT_FALSE(pclChild<QRadioButton>(clWizard, "1202")->isEnabled());
    EXPECT_TRUE(pclChild<QRadioButton>(clWizard, "1201")->isChecked());
    vTypeName(clWizard, QStringLiteral("Mein Web"));
    vClick(clWizard, "1093");
    EXPECT_EQ(clWizard.windowTitle(), QStringLiteral("Präsentationsassistent - Schritt 3 von 3"));
    EXPECT_TRUE(pclChild<QPlainTextEdit>(clWizard, "1210")->toPlainText().endsWith(QStringLiteral("Leerpräsentation")));

    vClick(clWizard, "1");
    EXPECT_EQ(clPresentationNames(), QStringList({"Mein Web"}));
    EXPECT_EQ(pclChild<QPushButton>(clWizard, "1")->text(), QStringLiteral("&Beenden"));
    for (const char* pszId : {"1092", "1093", "2", "9"})
        EXPECT_FALSE(pclChild<QPushButton>(clWizard, pszId)->isEnabled()) << pszId;
    EXPECT_TRUE(pclChild<QPlainTextEdit>(clWizard, "1210")->toPlainText().contains(QStringLiteral("Präsentation erstellt.")));
    vClick(clWizard, "1");
    EXPECT_EQ(clWizard.result(), IDOK);
    EXPECT_GT(clWizard.lGetCreatedId(), 0);
}

TEST_F(CPresentationWizardTest, ATakenNameKeepsTheNamePageAndCancelMakesNothing)
{
    CDBPresentation clExisting(&m_clDatabase);
    clExisting.vInit(&m_clDatabase, nullptr);
    clExisting.lAddPresentation(QStringLiteral("Alt"), QStringLiteral("Alt"));
    clExisting.Close();

    CPresentationWizard clWizard(&m_clDatabase, nullptr);
    clWizard.show();
    vClick(clWizard, "1093");
    vTypeName(clWizard, QStringLiteral("Alt"));
    vClick(clWizard, "1093");
    ASSERT_EQ(m_clDialogs.m_aclReports.size(), 1);
    EXPECT_EQ(m_clDialogs.m_aclReports[0].clStrCaption, QStringLiteral("Neue Präsentation"));
    EXPECT_TRUE(clWizard.findChild<QWidget*>(QStringLiteral("1017")));
    EXPECT_EQ(clWizard.iGetStep(), 2);

    vClick(clWizard, "2");
    EXPECT_EQ(clWizard.result(), IDCANCEL);
    EXPECT_EQ(clPresentationNames(), QStringList({"Alt"}));
}

TEST_F(CPresentationWizardTest, ATemplateIsChosenDescribedAndImportedUnderTheTypedName)
{
    vShipTemplate(QStringLiteral("Erste Schritte"), "[Index]\r\nBeschreibung=Eine kleine Seite\\nmit Start\r\n");
    CPresentationWizard clWizard(&m_clDatabase, nullptr);
    clWizard.show();
    vClick(clWizard, "1093");
    EXPECT_EQ(clWizard.windowTitle(), QStringLiteral("Präsentationsassistent - Schritt 2 von 4"));
    EXPECT_TRUE(pclChild<QRadioButton>(clWizard, "1202")->isChecked());
    vTypeName(clWizard, QStringLiteral("Mein Shop"));
    vClick(clWizard, "1093");
    EXPECT_EQ(pclChild<QComboBox>(clWizard, "1204")->currentText(), QStringLiteral("Erste Schritte"));
    EXPECT_EQ(pclChild<QPlainTextEdit>(clWizard, "1018")->toPlainText(), QStringLiteral("Eine kleine Seite\nmit Start"));
    EXPECT_FALSE(pclChild<QWidget>(clWizard, "1042")->isEnabled()) << "no preview site";
    vClick(clWizard, "1093");
    EXPECT_EQ(clWizard.windowTitle(), QStringLiteral("Präsentationsassistent - Schritt 4 von 4"));
    vClick(clWizard, "1");
    EXPECT_EQ(clPresentationNames(), QStringList({"Mein Shop"}))
        << pclChild<QPlainTextEdit>(clWizard, "1210")->toPlainText().toStdString();
    EXPECT_TRUE(m_clDialogs.m_aclReports.isEmpty());
}

TEST_F(CPresentationWizardTest, TheShippedTemplateGivesASiteWhoseEveryLinkLeadsToAFile)
{
    QDir().mkpath(m_clStrTemplates);
    QDirIterator clShipped(QStringLiteral(SHIPPED_PRESENTATION_TEMPLATES), QDir::Files, QDirIterator::Subdirectories);
    while (clShipped.hasNext()) {
        const QString clStrFile = clShipped.next();
        const QString clStrCopy =
            QDir(m_clStrTemplates).filePath(QDir(QStringLiteral(SHIPPED_PRESENTATION_TEMPLATES)).relativeFilePath(clStrFile));
        QDir().mkpath(QFileInfo(clStrCopy).path());
        ASSERT_TRUE(QFile::copy(clStrFile, clStrCopy));
    }
    CPresentationWizard clWizard(&m_clDatabase, nullptr);
    clWizard.show();
    vClick(clWizard, "1093");
    vTypeName(clWizard, QStringLiteral("Meine Seite"));
    vClick(clWizard, "1093");
    EXPECT_EQ(pclChild<QComboBox>(clWizard, "1204")->currentText(), QStringLiteral("Erste Schritte"));
    EXPECT_TRUE(pclChild<QWidget>(clWizard, "1042")->isEnabled()) << "the shipped template has its preview";
    vExpectEveryLinkLeadsToAFile(QDir(m_clStrTemplates).filePath(QStringLiteral("Erste_Schritte")));
    vClick(clWizard, "1093");
    vClick(clWizard, "1");
    ASSERT_EQ(clPresentationNames(), QStringList({"Meine Seite"}))
        << pclChild<QPlainTextEdit>(clWizard, "1210")->toPlainText().toStdString()
        << (m_clDialogs.m_aclReports.isEmpty() ? std::string() : m_clDialogs.m_aclReports[0].clStrText.toStdString());
    EXPECT_TRUE(m_clDialogs.m_aclReports.isEmpty());
    CDBPresentation clMade(&m_clDatabase);
    clMade.vInit(&m_clDatabase, nullptr);
    clMade.vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE ID = %1").arg(clWizard.lGetCreatedId()));
    ASSERT_FALSE(clMade.IsEOF());
    const QString clStrSite = clMade.clGetUploadDirectory();
    const QString clStrStartPage = QDir(clStrSite).filePath(QStringLiteral("default.htm"));
    QFile clPage(clStrStartPage);
    ASSERT_TRUE(clPage.open(QIODevice::ReadOnly)) << clStrStartPage.toStdString();
    EXPECT_TRUE(clPage.readAll().contains("Meine erste Präsentation"));
    vExpectEveryLinkLeadsToAFile(clStrSite);

    // The links follow a page that gets another file name.
    CDBDocument clContact(&m_clDatabase);
    clContact.vInit(&m_clDatabase, nullptr);
    clContact.vOpen(QStringLiteral("SELECT * FROM DOCUMENT WHERE PresentationId = %1 AND Name = 'Kontakt'").arg(clWizard.lGetCreatedId()));
    ASSERT_FALSE(clContact.IsEOF());
    QString clStrNewName = QStringLiteral("kontaktseite.htm");
    clContact.vRenameSource(clStrNewName);
    clContact.vUpdateInvalideRecords();
    CDB::pcGetBOD()->vEnsureUptodate();
    EXPECT_TRUE(QFileInfo(QDir(clStrSite).filePath(clStrNewName)).isFile());
    vExpectEveryLinkLeadsToAFile(clStrSite);
    EXPECT_TRUE(m_clDialogs.m_aclReports.isEmpty());
}

} // namespace

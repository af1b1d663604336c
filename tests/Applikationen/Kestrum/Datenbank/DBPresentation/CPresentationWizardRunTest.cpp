// The presentation wizard's work without its windows, on a real project
// database: the templates of the help folder, the name check, an empty
// presentation with its Destination and folder, a presentation imported from
// a template archive made by our own export, and a damaged archive, which
// ends in its report and never in "Präsentation erstellt.".
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CPresentationWizardRun.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPResource.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Runs the wizard's work in the order a user would cause it: look up templates and names, create a
// presentation with lCreateEmpty or lCreateFromTemplate, then hand the returned id to vComplete.
// Both steps append to one protocol string through the callback of fnCollect, so a test can judge
// the whole text and its order. SetUp connects the shared BOD and the list of invalid records to
// this test's database, and TearDown disconnects the BOD before the base fixture goes. An id of 0
// stands for a failed creation and is passed on to vComplete as well.
class CPresentationWizardRunTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The list is shared through CDB, so entries from an earlier test in the same process
        // would otherwise show up here.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clInterface);
        // The folder is asked from the wizard itself, so the files written by vWrite lie where it
        // looks for them.
        m_clStrTemplates = CPresentationWizardRun::cStrGetTemplateFolder();
        QDir().mkpath(m_clStrTemplates);
    }
    void TearDown() override
    {
        // The BOD outlives the fixture, whose database and interface it was given by address, so
        // it has to let go of them before they are destroyed.
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
        ProjectFixture::TearDown();
    }
    // An ASSERT in here leaves only this helper; the test reports a failure but goes on. The file
    // is closed by its destructor, so the content is on disk when the caller continues.
    void vWrite(const QString& clStrName, const QByteArray& baContent)
    {
        const QString clStrPath = QDir(m_clStrTemplates).filePath(clStrName);
        // The name may contain a folder, as in "Shop_Neu/default.htm", which open would not
        // create.
        QDir().mkpath(QFileInfo(clStrPath).path());
        QFile clFile(clStrPath);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write(baContent);
    }
    // The protocol a run writes, in one text.
    CPresentationWizardRun::FnProtocol fnCollect()
    {
        // The lambda holds the fixture's address and may be used only while the test lives. Each
        // call of fnCollect appends to the same string, so creation and completion end up in one
        // text.
        return [this](const QString& clStrText) { m_clStrProtocol += clStrText; };
    }

    const CDBRecordClassRegistration<CDBPresentation> m_clPresentations{DBD_Presentation};
    const CDBRecordClassRegistration<CDBPResource> m_clLinks{DBD_PResource};
    const CDBRecordClassRegistration<CDBPublication> m_clPublications{DBD_Publication};
    CScriptedInteraction m_clDialogs;
    QString m_clStrTemplates;
    QString m_clStrProtocol;
};

TEST_F(CPresentationWizardRunTest, TheHelpFolderOffersItsArchivesWithDescriptionsAndPreviews)
{
    vWrite(QStringLiteral("Shop Neu.qkp"), "x");
    vWrite(QStringLiteral("Shop.qkp"), "x");
    vWrite(QStringLiteral("Notizen.txt"), "x");
    // The doubled backslash puts the two characters backslash and n into the file, and the
    // description read back has a real line break "\r\n" in their place.
    vWrite(QStringLiteral("Shop.inf"), "[Index]\r\nBeschreibung=Erste Zeile\\nZweite Zeile\r\n");
    // The preview folder carries the template's name with an underscore for the blank: "Shop Neu"
    // becomes "Shop_Neu".
    vWrite(QStringLiteral("Shop_Neu/default.htm"), "<html></html>");

    // The names come sorted and without their extension, although "Shop Neu" was written first;
    // the .txt and .inf files and the folder are left out.
    EXPECT_EQ(CPresentationWizardRun::clStrAryGetTemplateNames(m_clStrTemplates), QStringList({"Shop", "Shop Neu"}));
    struct SCase {
        const char* pszTemplate;
        const char* pszDescription;
        bool fPreview;
    };
    // Each template has just one of the two extras: "Shop" a description but no preview page,
    // "Shop Neu" a preview page but no description, which gives the fallback text.
    for (const SCase& clCase : {SCase{"Shop", "Erste Zeile\r\nZweite Zeile", false},
                                SCase{"Shop Neu", "Keine Beschreibung vorhanden", true}}) {
        const QString clStrTemplate = QString::fromUtf8(clCase.pszTemplate);
        EXPECT_EQ(CPresentationWizardRun::cStrReadDescription(m_clStrTemplates, clStrTemplate),
                  QString::fromUtf8(clCase.pszDescription));
        EXPECT_EQ(!CPresentationWizardRun::cStrGetPreviewPage(m_clStrTemplates, clStrTemplate).isEmpty(), clCase.fPreview)
            << clCase.pszTemplate;
    }
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(CPresentationWizardRun::clStrAryGetTemplateNames(path(QStringLiteral("fehlt"))).isEmpty());
}

TEST_F(CPresentationWizardRunTest, AnEmptyPresentationGetsAFreeDestinationItsFolderAndTheClosingTexts)
{
    // Occupies the Destination that the name "Mein Web" would get, while the name itself stays
    // free.
    lAdd(DBD_Presentation, {{"Name", "Alt"}, {"Destination", "Mein_Web"}});
    CPresentationWizardRun clRun(&m_clDatabase, &m_clInterface);
    EXPECT_FALSE(clRun.fIsNameFree(QStringLiteral("Alt")));
    EXPECT_FALSE(clRun.fIsNameFree(QString()));
    // Quotation marks in a name must not upset the lookup.
    EXPECT_TRUE(clRun.fIsNameFree(QStringLiteral("Ein \"Web\"")));
    EXPECT_EQ(CPresentationWizardRun::cStrCreatedAt(QDateTime(QDate(2001, 12, 24), QTime(17, 30))),
              QStringLiteral("Erstellt am 24.12.2001 17:30"));

    const long lId = clRun.lCreateEmpty(QStringLiteral("Mein Web"), QStringLiteral("Erstellt am 24.12.2001 17:30"), fnCollect());
    clRun.vComplete(false, lId, fnCollect(), nullptr);
    ASSERT_GT(lId, 0);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM PRESENTATION WHERE ID = %1").arg(lId)), QStringList({"Mein Web"}));
    // "Mein Web" turns its blank into an underscore and gives "Mein_Web"; as the first row has
    // that already, the new one gets "Mein_Web (2)".
    EXPECT_EQ(clNames(QStringLiteral("SELECT Destination AS Name FROM PRESENTATION ORDER BY ID")),
              QStringList({"Mein_Web", "Mein_Web (2)"}))
        << "the taken Destination is counted up";
    EXPECT_TRUE(QFileInfo(QDir(CDB::pcGetKPH()->cStrGetDocumentDirectory()).filePath(QStringLiteral("Mein_Web (2)"))).isDir());
    EXPECT_FALSE(clRun.fIsNameFree(QStringLiteral("Mein Web")));
    // The shipped target is found by its protocol and start document, so the test does not depend
    // on a fixed id.
    const long lShippedTarget = lScalar(QStringLiteral("SELECT ID FROM PUBLICATION WHERE Protocol = 0 AND DefaultDocument = 'default.htm'"));
    EXPECT_GT(lShippedTarget, 0) << "a new project database ships the default target";
    EXPECT_EQ(lScalar(QStringLiteral("SELECT PublicationId FROM PRESENTATION WHERE ID = %1").arg(lId)), lShippedTarget);
    // Compared as a whole, so an extra line, a missing one or another order fails too.
    EXPECT_EQ(m_clStrProtocol, QStringLiteral("\r\n\r\nErstelle leere Präsentation...\r\n"
                                              "\r\n\r\nPräsentation erstellt.\r\n"
                                              "\r\nÜber das Präsentations-Kontextmenü können Sie der neuen\r\n"
                                              "Präsentation Dokumente hinzufügen.\r\n"));
}

TEST_F(CPresentationWizardRunTest, ATemplateArchiveOfOurOwnExportBecomesTheNamedPresentation)
{
    CDaoWorkspace clOtherWorkspace;
    CDaoDatabase clOther(&clOtherWorkspace);
    CProjectDatabase::vOpen(clOther, path(QStringLiteral("Vorlage.mdb")));
    lAdd(DBD_Presentation, {{"Name", "Vorlage"}, {"Destination", "Vorlage"}, {"Description", "aus der Vorlage"}}, &clOther);
    {
        CDBPresentation clExport(&clOther);
        clExport.vInit(&clOther, nullptr);
        clExport.vOpen();
        clExport.vExport(QDir(m_clStrTemplates).filePath(QStringLiteral("Erste Schritte.qkp")), nullptr);
    }
    clOther.Close();

    CPresentationWizardRun clRun(&m_clDatabase, &m_clInterface);
    // Name and description given here take the place of those in the archive, which are "Vorlage"
    // and "aus der Vorlage".
    const long lId = clRun.lCreateFromTemplate(
        QStringLiteral("Mein Shop"), QStringLiteral("Meine Beschreibung"),
        CPresentationWizardRun::cStrGetArchivePath(m_clStrTemplates, QStringLiteral("Erste Schritte")), fnCollect());
    clRun.vComplete(true, lId, fnCollect(), nullptr);
    ASSERT_GT(lId, 0) << m_clStrProtocol.toStdString();
    // The query has no condition, so it also shows that the import left exactly one presentation
    // and no second one under the template's name.
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM PRESENTATION")), QStringList({"Mein Shop"}));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM PRESENTATION WHERE Description = 'Meine Beschreibung'")), 1);
    // The pages keep the template's output folder; renaming the presentation moves it to the name's.
    EXPECT_EQ(clNames(QStringLiteral("SELECT Destination AS Name FROM PRESENTATION")), QStringList({"Vorlage"}));
    EXPECT_TRUE(m_clDialogs.m_aclReports.isEmpty());
    // The pattern fixes only the order of the five messages; the groups between them let further
    // text and line ends stand there.
    EXPECT_THAT(m_clStrProtocol.toStdString(),
                ::testing::ContainsRegex("Erstelle vorlagenbasierte Präsentation(.|\r|\n)*Importiere Vorlagenarchiv "
                                         "\"Erste Schritte\"(.|\r|\n)*Validiere importierte Archivdaten(.|\r|\n)*"
                                         "Aktualisiere Dokumente und Datensichten(.|\r|\n)*Präsentation erstellt\\."));
}

TEST_F(CPresentationWizardRunTest, ADamagedArchiveIsReportedAndNeverEndsInSuccess)
{
    // The file has the right extension but its content is no archive, so it is found as a template
    // and fails only while being imported.
    vWrite(QStringLiteral("Kaputt.qkp"), "keine Vorlage");
    CPresentationWizardRun clRun(&m_clDatabase, &m_clInterface);
    const long lId = clRun.lCreateFromTemplate(
        QStringLiteral("Mein Shop"), QString(), CPresentationWizardRun::cStrGetArchivePath(m_clStrTemplates, QStringLiteral("Kaputt")),
        fnCollect());
    // Called in spite of the failed creation, because it must not write the success text for id 0.
    clRun.vComplete(true, lId, fnCollect(), nullptr);
    EXPECT_EQ(lId, 0);
    // A failed import leaves no half-made presentation behind.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM PRESENTATION")), 0);
    EXPECT_FALSE(m_clDialogs.m_aclReports.isEmpty());
    EXPECT_THAT(m_clStrProtocol.toStdString(), HasSubstr("Fehler beim Erzeugen der Präsentation:\r\n"));
    EXPECT_THAT(m_clStrProtocol.toStdString(), Not(HasSubstr("Präsentation erstellt.")));
}

} // namespace

// The build-on-demand service on a real project database, with document and
// data-view classes that register their objects as the real ones do and
// record what they were asked to build.
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CBODStatusFile.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBuildOnDemand.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The service the test classes register with, and what they built.
CBOD* s_pclService = nullptr;
// One entry for each vBuildOnDemand call, with the ids it was asked for, so the tests see both the
// grouping and the order of builds.
QStringList s_clStrAryBuilt;
// Name of the document whose build is to throw; empty when none should.
QString s_clStrFailingBuild;

// A document list that can be built on demand. It reaches the service through s_pclService, so
// service() has to have run before vUpdateAll is called.
class CBodDocument : public CTestRecordOf<DBD_Document>, public CBuildOnDemand {
public:
    using CTestRecordOf::CTestRecordOf;
    // Enters every record of the list as pending under its Source, together with the presentation
    // whose folder the key gets.
    void vUpdateAll() override
    {
        for (MoveFirst(); !IsEOF(); MoveNext())
            s_pclService->vDefine(GetFieldValue(QStringLiteral("Source")).cStrGetText(), DBD_Document, GetID(),
                                  static_cast<long>(GetFieldValue(QStringLiteral("PresentationId")).dGetDouble()));
    }
    void vBuildOnDemand() override
    {
        // Logged before the throw, so a failing build appears in the list too.
        s_clStrAryBuilt << QStringLiteral("Dokumente ") + cStrEnumerateIds();
        if (!s_clStrFailingBuild.isEmpty() && GetName() == s_clStrFailingBuild)
            THROW_KESTRUM(QStringLiteral("Testfehler beim Erzeugen"));
    }
};

// A data view has two files and therefore two keys with the same value. Record 7 gives
// "qkDB7_inf.sdb" and "qkDB7_2.js", both without a folder because the presentation is passed as
// -1.
class CBodDataView : public CTestRecordOf<DBD_SourceTable>, public CBuildOnDemand {
public:
    using CTestRecordOf::CTestRecordOf;
    void vUpdateAll() override
    {
        for (MoveFirst(); !IsEOF(); MoveNext()) {
            s_pclService->vDefine(QStringLiteral("qkDB%1_inf.sdb").arg(GetID()), DBD_SourceTable, GetID(), -1);
            s_pclService->vDefine(QStringLiteral("qkDB%1_2.js").arg(GetID()), DBD_SourceTable, GetID(), -1);
        }
    }
    void vBuildOnDemand() override { s_clStrAryBuilt << QStringLiteral("Datensichten ") + cStrEnumerateIds(); }
};

// The project's folders in the test's temporary folder.
class CTestFolders : public CKestrumPathHandler {
public:
    explicit CTestFolders(QString clStrFolder) : m_clStrFolder(std::move(clStrFolder)) {}
    QString cStrGetDatabaseDirectory() const override { return m_clStrFolder; }
    QString cStrGetTemplateDirectory() const override { return m_clStrFolder + QStringLiteral("/Vorlagen"); }
    QString m_clStrFolder;
};

using CPending = CBODStatusFile::Map;

// Each test works on a fresh project with two presentations. The service is created on the first
// call of service(), so a test can lay out files and records before it starts, and end() followed
// by service() plays a restart of the program.
class CBODTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        m_pclFolders = std::make_unique<CTestFolders>(path());
        // The interface gets a plain pointer and the fixture keeps the object. It is set before
        // any service is bound, since the status file and the marker lie in the folder it names.
        m_clInterface.m_pclPathHandler = m_pclFolders.get();
        // These are globals and would carry entries over from the test before.
        s_clStrAryBuilt.clear();
        s_clStrFailingBuild.clear();
        // The invalid records are reached through a static call and not through the fixture's
        // database, so they are emptied here as well.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        // Name and Destination differ on purpose: the keys have to use "site", not "Firma".
        m_lSite = lAdd(DBD_Presentation, {{"Name", "Firma"}, {"Destination", "site"}});
        m_lOther = lAdd(DBD_Presentation, {{"Name", "Andere"}, {"Destination", "andere"}});
    }
    void TearDown() override
    {
        // The service goes first, because its destructor saves and still needs the folders and the
        // project. The base class ends the project after that.
        m_pclService.reset();
        s_pclService = nullptr;
        m_clInterface.m_pclPathHandler = nullptr;
        ProjectFixture::TearDown();
    }

    // Creates and binds the service on first use; later calls return the same one until end().
    CBOD& service()
    {
        if (!m_pclService) {
            m_pclService = std::make_unique<CBOD>(nullptr);
            // Set before vInit, which rebuilds the list after an unclean end. That runs vUpdateAll
            // of the classes above, and they register through this pointer.
            s_pclService = m_pclService.get();
            m_pclService->vInit(&m_clDatabase, &m_clInterface);
        }
        return *m_pclService;
    }
    // The end of a run: the destructor saves.
    void end()
    {
        m_pclService.reset();
        s_pclService = nullptr;
    }
    // Looks at the file itself, without asking the service.
    bool marker() const { return QFileInfo::exists(path(QStringLiteral("BOD.MRK"))); }

    long document(const char* pszName, const char* pszSource, long lPresentation)
    {
        return lAdd(DBD_Document, {{"Name", pszName}, {"Source", pszSource}, {"PresentationId", int(lPresentation)}});
    }

    // From here on the two tables are opened with the test classes. As members they are registered
    // before SetUp adds the first record.
    const CDBRecordClassRegistration<CBodDocument> m_clDocuments{DBD_Document};
    const CDBRecordClassRegistration<CBodDataView> m_clDataViews{DBD_SourceTable};
    std::unique_ptr<CTestFolders> m_pclFolders;
    std::unique_ptr<CBOD> m_pclService;
    // Collects the error reports, so that a test can check their text or that there were none.
    CScriptedInteraction m_clReports;
    long m_lSite = 0;
    long m_lOther = 0;
};

} // namespace

TEST_F(CBODTest, KeysArePrefixedWithThePresentationsDestination)
{
    service().vDefine(QStringLiteral("index.htm"), DBD_Document, 4, m_lSite);
    service().vDefine(QStringLiteral("index.htm"), DBD_Document, 5, m_lSite);
    service().vDefine(QStringLiteral("qkDB7_inf.sdb"), DBD_SourceTable, 7, -1);
    // 999 is no presentation: the key is "/", an empty folder, "/" and the name. Bit 30 of the id
    // is kept and does not turn the document into a data view.
    service().vDefine(QStringLiteral("los.htm"), DBD_Document, 0x40000003L, 999);
    const CPending clExpected{{QStringLiteral("/site/index.htm"), 5u},
                              {QStringLiteral("qkDB7_inf.sdb"), 0x80000007u},
                              {QStringLiteral("//los.htm"), 0x40000003u}};
    EXPECT_EQ(service().clGetPending(), clExpected) << "the latest value wins; an unknown presentation has an empty path";
}

TEST_F(CBODTest, ARequestBuildsThePendingObjectOnceAndOnlyWhenPending)
{
    const long lView = lAdd(DBD_SourceTable, {{"Name", "Kunden"}});
    // Data file keys have no folder; "site" in the request is just where the browser found the
    // file.
    service().vEnsureUptodate(QStringLiteral("/site/qkDB%1_inf.sdb").arg(lView));
    EXPECT_TRUE(s_clStrAryBuilt.isEmpty()) << "nothing pending, nothing built";

    auto pclViews = pclOpen(DBD_SourceTable);
    // Enters both files of the view as pending.
    pclViews->vUpdateAll();
    service().vEnsureUptodate(QStringLiteral("/site/qkDB%1_inf.sdb").arg(lView));
    EXPECT_EQ(s_clStrAryBuilt, QStringList{QStringLiteral("Datensichten %1").arg(lView)});
    EXPECT_TRUE(service().clGetPending().isEmpty()) << "the view's .js file went with it";
    // The .js key was removed together with the view's value, so the number of builds stays at
    // one.
    service().vEnsureUptodate(QStringLiteral("/site/qkDB%1_2.js").arg(lView));
    EXPECT_EQ(s_clStrAryBuilt.size(), 1);

    // A pending object whose record is gone: the entry goes, nothing is built.
    service().vDefine(QStringLiteral("weg.htm"), DBD_Document, 77, m_lSite);
    // No document has the id 77, so there is no record to call a build on. Were the entry kept,
    // each request for the path would look for it again.
    service().vEnsureUptodate(QStringLiteral("/site/weg.htm"));
    EXPECT_EQ(s_clStrAryBuilt.size(), 1);
    EXPECT_TRUE(service().clGetPending().isEmpty());
}

TEST_F(CBODTest, APresentationsFolderBuildsItsDocumentsAndEveryDataView)
{
    const long lA = document("A", "a.htm", m_lSite);
    const long lB = document("B", "b.htm", m_lSite);
    const long lC = document("C", "c.htm", m_lOther);
    const long lView = lAdd(DBD_SourceTable, {{"Name", "Kunden"}});
    // Creates the service before the two vUpdateAll calls, which register with it through
    // s_pclService.
    service();
    pclOpen(DBD_Document)->vUpdateAll();
    pclOpen(DBD_SourceTable)->vUpdateAll();

    service().vEnsureUptodate(QStringLiteral("site"));
    EXPECT_TRUE(s_clStrAryBuilt.isEmpty()) << "without a \"/\" nothing is asked";
    service().vEnsureUptodate(QStringLiteral("/gibtsnicht"));
    EXPECT_TRUE(s_clStrAryBuilt.isEmpty());
    // Takes a.htm, b.htm and the view. Both documents arrive in one build call and the views in a
    // second one, while c.htm belongs to the other presentation and stays pending.
    service().vEnsureUptodate(QStringLiteral("/SITE"));
    EXPECT_EQ(s_clStrAryBuilt, (QStringList{QStringLiteral("Dokumente %1,%2").arg(QString::number(lA), QString::number(lB)), QStringLiteral("Datensichten %1").arg(lView)}))
        << "the database finds the Destination without case";
    EXPECT_EQ(service().clGetPending(), (CPending{{QStringLiteral("/andere/c.htm"), static_cast<std::uint32_t>(lC)}}));
}

TEST_F(CBODTest, AFolderRequestInAnotherCaseIsAnsweredFromTheCache)
{
    const long lA = document("A", "a.htm", m_lSite);
    // Nothing is pending yet; the call is there to have the presentation read into the cache.
    service().vEnsureUptodate(QStringLiteral("/SITE"));
    // The cache keeps the Destination it read, so the database no longer finds it by its new one.
    m_clDatabase.Execute(QStringLiteral("UPDATE PRESENTATION SET Destination = 'neu'"));
    pclOpen(DBD_Document)->vUpdateAll();
    // A third spelling, so the match in the cache has to ignore case as well.
    service().vEnsureUptodate(QStringLiteral("/Site"));
    EXPECT_EQ(s_clStrAryBuilt, QStringList{QStringLiteral("Dokumente %1").arg(lA)});
    EXPECT_TRUE(service().clGetPending().isEmpty());
}

TEST_F(CBODTest, OneObjectIsBuiltByIdAndStaysPendingWhenItsBuildFails)
{
    const long lA = document("A", "a.htm", m_lSite);
    const long lB = document("Kaputt", "b.htm", m_lSite);
    auto pclDocuments = pclOpen(DBD_Document);
    // Marks the records as invalid without entering them in the service's map.
    pclDocuments->vInvalidateAll();
    service().vEnsureUptodate(DBD_Document, lA);
    EXPECT_TRUE(s_clStrAryBuilt.isEmpty()) << "invalid is not pending";

    pclDocuments->vUpdateAll();
    // Asks by table and id instead of by path. The other document's entry is left alone.
    service().vEnsureUptodate(DBD_Document, lA);
    EXPECT_EQ(s_clStrAryBuilt, QStringList{QStringLiteral("Dokumente %1").arg(lA)});
    EXPECT_EQ(service().clGetPending(), (CPending{{QStringLiteral("/site/b.htm"), static_cast<std::uint32_t>(lB)}}));

    s_clStrFailingBuild = QStringLiteral("Kaputt");
    // By id, the entry is removed after the build, so the exception leaves it in place and the
    // next call can try again.
    EXPECT_THROW(service().vEnsureUptodate(DBD_Document, lB), CKestrumException);
    EXPECT_EQ(service().clGetPending().size(), 1) << "a failed build stays pending";
    // A request takes the entries before the build, so there it is not pending any more.
    EXPECT_THROW(service().vEnsureUptodate(QStringLiteral("/site/b.htm")), CKestrumException);
    EXPECT_TRUE(service().clGetPending().isEmpty());
}

TEST_F(CBODTest, EveryPresentationInTurn)
{
    const long lA = document("A", "a.htm", m_lSite);
    const long lC = document("C", "c.htm", m_lOther);
    service();
    pclOpen(DBD_Document)->vUpdateAll();
    service().vEnsureUptodate();
    // Two entries with one id each: every presentation gets a build call of its own, in the order
    // the two were added.
    EXPECT_EQ(s_clStrAryBuilt, (QStringList{QStringLiteral("Dokumente %1").arg(lA), QStringLiteral("Dokumente %1").arg(lC)}));
    EXPECT_TRUE(service().clGetPending().isEmpty());
}

TEST_F(CBODTest, ACleanEndKeepsTheListAndAnUncleanOneRebuildsIt)
{
    const long lA = document("A", "a.htm", m_lSite);
    const long lB = document("B", "b.htm", m_lOther);
    const long lView = lAdd(DBD_SourceTable, {{"Name", "Kunden"}});
    // No service exists yet, so this is the state of a project folder that was left in order.
    EXPECT_FALSE(marker());
    service().vDefine(QStringLiteral("a.htm"), DBD_Document, lA, m_lSite);
    EXPECT_TRUE(marker()) << "the first entry marks the list as changed";
    // A copy, because the service it comes from is destroyed on the next line.
    const CPending clBefore = service().clGetPending();
    end();
    EXPECT_FALSE(marker());
    // Reads the file with a separate object, so what is compared is what the destructor wrote.
    EXPECT_EQ(CBODStatusFile(path()).clRestore(), clBefore);
    EXPECT_EQ(service().clGetPending(), clBefore) << "restored at the next start";

    // A change after the restore marks the list again, so a crash now loses nothing.
    service().vDefine(QStringLiteral("b.htm"), DBD_Document, lB, m_lOther);
    EXPECT_TRUE(marker());
    // release() gives up the pointer without running the destructor. BOD.PER still holds just
    // a.htm from the first run, and the marker stays beside it.
    m_pclService.release();   // the run ends without its destructor
    s_pclService = nullptr;
    // More than was ever defined here: the view was not entered by the test. Its two keys show
    // that the list comes from the project's records and not from BOD.PER.
    const CPending clRebuilt{{QStringLiteral("/site/a.htm"), static_cast<std::uint32_t>(lA)},
                             {QStringLiteral("/andere/b.htm"), static_cast<std::uint32_t>(lB)},
                             {QStringLiteral("qkDB%1_inf.sdb").arg(lView), 0x80000000u | static_cast<std::uint32_t>(lView)},
                             {QStringLiteral("qkDB%1_2.js").arg(lView), 0x80000000u | static_cast<std::uint32_t>(lView)}};
    EXPECT_EQ(service().clGetPending(), clRebuilt);
    EXPECT_TRUE(marker()) << "kept until the next save";
    EXPECT_TRUE(m_clReports.m_aclReports.isEmpty());
}

TEST_F(CBODTest, BindingToNoProjectAfterAnUncleanEndKeepsTheMarkerForTheNextBinding)
{
    const long lA = document("A", "a.htm", m_lSite);
    service().vDefine(QStringLiteral("a.htm"), DBD_Document, lA, m_lSite);
    ASSERT_TRUE(marker());
    // Let go of the project, as a caller does when it is done with it.
    EXPECT_NO_THROW(service().vInit(nullptr, &m_clInterface));
    // With no project there is nothing to rebuild from. If the marker went now, the next binding
    // would take the status file for complete and lose a.htm.
    EXPECT_TRUE(marker());
    service().vInit(&m_clDatabase, &m_clInterface);
    EXPECT_EQ(service().clGetPending(), (CPending{{QStringLiteral("/site/a.htm"), static_cast<std::uint32_t>(lA)}}))
        << "rebuilt from the project once it is bound again";
    EXPECT_TRUE(m_clReports.m_aclReports.isEmpty());
}

TEST_F(CBODTest, AnEmptyStatusGivesAnEmptyListAndADamagedOneIsReportedAndRebuilt)
{
    const long lA = document("A", "a.htm", m_lSite);
    // Four zero bytes are a count of 0. Document A exists and is still not pending, because
    // without a marker the file is taken as it is and no rebuild runs.
    writeFile(QStringLiteral("BOD.PER"), QByteArray(4, '\0'));
    EXPECT_TRUE(service().clGetPending().isEmpty());
    end();

    // Count 1 and a key length of 5, but just three characters follow. The size 8 is given because
    // the literal contains null bytes, at which it would otherwise end.
    writeFile(QStringLiteral("BOD.PER"), QByteArray("\x01\0\0\0\x05/si", 8));
    EXPECT_EQ(service().clGetPending(), (CPending{{QStringLiteral("/site/a.htm"), static_cast<std::uint32_t>(lA)}}));
    // One report for the damaged file, and the service goes on with the rebuilt list.
    ASSERT_EQ(m_clReports.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clReports.m_aclReports[0].clStrText.startsWith(QStringLiteral("Fehler beim Lesen des offenen Datenarchiv-/Dokumentenstatus\r\n")));
    EXPECT_TRUE(m_clReports.m_aclReports[0].clStrText.contains(path(QStringLiteral("BOD.PER")))) << m_clReports.m_aclReports[0].clStrText.toStdString();
    // The rebuilt list is not saved yet, so an unclean end now has to lead to another rebuild.
    EXPECT_TRUE(marker());
}

TEST_F(CBODTest, AFailedSaveIsReportedAndKeepsTheMarker)
{
    // No record is needed for the id 1, since nothing is built here.
    service().vDefine(QStringLiteral("a.htm"), DBD_Document, 1, m_lSite);
    // A folder with the status file's name keeps the file from being written.
    ASSERT_TRUE(QDir(path()).mkdir(QStringLiteral("BOD.PER")));
    end();
    // The save runs in the destructor, where an exception could not reach the caller; the failure
    // has to arrive as a report.
    ASSERT_EQ(m_clReports.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clReports.m_aclReports[0].clStrText.startsWith(QStringLiteral("Fehler beim Schreiben des offenen Datenarchiv-/Dokumentenstatus\r\n")));
    EXPECT_TRUE(marker()) << "the next start rebuilds";
}

TEST_F(CBODTest, TheWatchLoopNeedsTheTemplateFolder)
{
    try {
        // Called directly and not on a thread of its own, so the exception can be caught here. The
        // folder it asks for is "Vorlagen" below the temporary folder, which this fixture does not
        // create.
        CBOD::StartDirectoryWatchProcess(&service());
        FAIL() << "no template folder";
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler beim Installieren der Überwachungsfunktion für das Vorlagenverzeichnis"));
    }
    end();   // the loop did not run, so the end does not wait
}

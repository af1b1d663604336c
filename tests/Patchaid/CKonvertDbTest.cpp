// The conversion between data-model versions on a project database one
// version back: the version index, the steps that run, a second run and
// failing steps that change nothing and say why in German, and a rollback
// that saves and cuts the descriptions that do not fit.
#include "PatchaidFixture.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Patchaid/CKonvertDb.h"
#include "Patchaid/PatchaidExports.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const char* const s_apszDescribed[] = {"Codinggroup", "Document", "Documentgroup", "Resource", "ResourceGroup", "TemplateGroup"};

} // namespace

TEST(CKonvertDbVersions, TheIndexOfAVersionTextAndSize)
{
    struct Case {
        const char* pszVersion;
        quint32 dwSize;
        int iIndex;
    };
    const Case aCases[] = {
        {"1.0.0.1", 1200128, 0}, {"1.0.0.1", 1265664, 1}, {"1.0.0.1", 4711, -1}, {"1.0.1.0", 5, 2},
        {"1.0.2.0", 0, 3},       {"2.0.0.0", 9, 4},       {"2.6.0.0", 1, 4},     {"2.6.5.0", 1, 4},
        {"1.0.1.5", 1, 2},       {"1.0.0.0", 1, -1},      {"0.9", 1, -1},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CKonvertDb::iGetVersionIndex(c.pszVersion, c.dwSize), c.iIndex) << c.pszVersion << " " << c.dwSize;
}

class CKonvertDbTest : public PatchaidFixture {
protected:
    // The model of version 1.0.1.0: Position, OBJECTSCRIPT and Language are
    // there, the descriptions are still text and ResourceGroupId is missing.
    void SetUp() override
    {
        PatchaidFixture::SetUp();
        for (const char* pszTable : s_apszDescribed)
            vCreateTable(pszTable, {"Name:50", "Description:255"});
        vCreateTable("VARIABLEPARAMETER", {"Name:50"});
        vCreateTable("Coding", {"Name:50", "Language:25"});
        vCreateTable("TVariable", {"Name:50", "Position:long"});
        vCreateTable("OBJECTSCRIPT", {"Name:50"});
        vExecute("INSERT INTO Document (Name, Description) VALUES ('Start', 'Die Startseite')");
        vExecute("INSERT INTO VARIABLEPARAMETER (Name) VALUES ('p')");
        vInstallDbLibrary("1.0.1.0");
    }
};

TEST_F(CKonvertDbTest, TheStepsBetweenTheVersionsRunOnceAndASecondRunChangesNothing)
{
    vWriteDbListEntry("_update.inf", "2.0.0.0");
    int aiVersions[2] = {6, 7};
    EXPECT_EQ(fPreUpdate(m_pclDatabase.get(), aiVersions), 1);
    for (const char* pszTable : s_apszDescribed)
        EXPECT_EQ(clFieldType(pszTable, "Description").first, dbMemo) << pszTable;
    EXPECT_EQ(clValues("SELECT Description FROM Document"), QStringList{"Die Startseite"});
    EXPECT_EQ(clValues("SELECT ResourceGroupId FROM VARIABLEPARAMETER"), QStringList{"0"}) << "a new field takes its default";

    // A second run finds everything done; a value set since is not reset to the default.
    vExecute("UPDATE VARIABLEPARAMETER SET ResourceGroupId = 5");
    EXPECT_EQ(fPreUpdate(m_pclDatabase.get(), aiVersions), 1);
    EXPECT_EQ(clValues("SELECT ResourceGroupId FROM VARIABLEPARAMETER"), QStringList{"5"});
    EXPECT_EQ(clValues("SELECT Description FROM Document"), QStringList{"Die Startseite"});
}

TEST_F(CKonvertDbTest, AFailingStepRollsTheWholeConversionBackAndTheHookAnswersZero)
{
    vWriteDbListEntry("_update.inf", "2.0.0.0");
    m_pclDatabase->DeleteTableDef("TemplateGroup");   // the last table of step 2 is missing
    CScriptedInteraction clInteraction;
    int aiVersions[2] = {6, 7};
    EXPECT_EQ(fPreUpdate(m_pclDatabase.get(), aiVersions), 0);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(clInteraction.m_aclReports[0].clStrText,
              QStringLiteral("Quelle : DAO.Database\r\nBeschreibung : Das Element »TemplateGroup« wurde in dieser Auflistung nicht "
                             "gefunden. (Errorcode 3265)\r\n"));
    EXPECT_EQ(clFieldType("Codinggroup", "Description"), std::make_pair(short(dbText), 255L));
    EXPECT_EQ(clFieldType("VARIABLEPARAMETER", "ResourceGroupId").first, 0);
    EXPECT_EQ(clValues("SELECT Description FROM Document"), QStringList{"Die Startseite"});

    // Without the installed library there is nothing to convert from.
    QFile::remove(cStrInstallRoot() + "/SharedDll/libDB.so");
    EXPECT_EQ(fPreUpdate(m_pclDatabase.get(), aiVersions), 0);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 2);
    EXPECT_TRUE(clInteraction.m_aclReports[1].clStrText.startsWith("Die Datei DB.DLL wurde nicht gefunden."));
}

TEST_F(CKonvertDbTest, ARollbackSavesTheOverLongDescriptionsThenCutsThemAndTakesTheLanguageAway)
{
    vWriteDbListEntry("_update.inf", "2.0.0.0");
    int aiVersions[2] = {6, 7};
    ASSERT_EQ(fPreUpdate(m_pclDatabase.get(), aiVersions), 1);
    const QString clStrLong = QString(300, u'ä');
    vExecute("UPDATE Document SET Description = '" + clStrLong + "'");
    vWriteDbListEntry("Rollback/_rollback.inf", "1.0.0.1", 1265664);   // index 1

    CScriptedInteraction clInteraction;
    clInteraction.vQueueAnswer(IDOK);
    clInteraction.vQueueChosenFile(path("gesichert.txt"));
    EXPECT_EQ(fPreRollback(m_pclDatabase.get(), aiVersions), 1);
    EXPECT_EQ(clFieldType("Document", "Description"), std::make_pair(short(dbText), 255L));
    EXPECT_EQ(clFieldType("Codinggroup", "Description"), std::make_pair(short(dbText), 192L));
    EXPECT_EQ(clValues("SELECT Description FROM Document"), QStringList{clStrLong.left(255)});
    EXPECT_EQ(clFieldType("Coding", "Language").first, 0);
    EXPECT_NE(clFieldType("TVariable", "Position").first, 0) << "undoing step 0 is not asked for";
    EXPECT_NE(clFieldType("VARIABLEPARAMETER", "ResourceGroupId").first, 0);
    const QByteArray baSaved = readFile(path("gesichert.txt"));
    EXPECT_TRUE(baSaved.startsWith("\r\nSicherheitskopie zu grosser Felddaten des Feldes <Description> aus der Tabelle <Document>"));
    EXPECT_TRUE(baSaved.endsWith("\r\n\r\nStart:\r\n" + QByteArray(300, '\xe4')));
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(
        "In der Tabelle <Document> ist in folgenden Datensätzen der Inhalt des Feldes <Description> (max 255 Zeichen)"));
}

TEST_F(CKonvertDbTest, ARollbackTheUserStopsChangesNothing)
{
    vWriteDbListEntry("_update.inf", "2.0.0.0");
    int aiVersions[2] = {6, 7};
    ASSERT_EQ(fPreUpdate(m_pclDatabase.get(), aiVersions), 1);
    vExecute("UPDATE Document SET Description = '" + QString(300, u'x') + "'");
    vWriteDbListEntry("Rollback/_rollback.inf", "1.0.0.1", 1265664);
    CScriptedInteraction clInteraction;
    // OK, then the file choice cancelled: the question comes again, and is refused.
    clInteraction.vQueueAnswer(IDOK);
    clInteraction.vQueueAnswer(IDCANCEL);
    EXPECT_EQ(fPreRollback(m_pclDatabase.get(), aiVersions), 0);
    EXPECT_EQ(clInteraction.m_aclReports.size(), 2);
    EXPECT_EQ(clInteraction.m_aclFileChoices.size(), 1);
    EXPECT_EQ(clFieldType("Document", "Description").first, dbMemo);
    EXPECT_EQ(clFieldType("Codinggroup", "Description").first, dbMemo) << "what was converted before is rolled back too";
    EXPECT_NE(clFieldType("Coding", "Language").first, 0);
    EXPECT_EQ(clValues("SELECT Len(Description) FROM Document"), QStringList{"300"});
}

namespace {

const QString s_clStrTitle = QStringLiteral("BORVANE Telluvo! OnlineUpdate");
const QString s_clStrFailedCreation =
    QStringLiteral("Unerwartetes Ereignis:\r\nfCreateNewTableDef( pcDDIn, \"OBJECTSCRIPT\", &pDaoTableDef ) \r\n");

} // namespace

// A conversion step that fails: the database as the case leaves it, the
// direction, and what the user is told, in order.
class CKonvertDbFailureTest : public CKonvertDbTest, public ::testing::WithParamInterface<int> {
public:
    struct Case {
        const char* pszCase;
        void (CKonvertDbFailureTest::*pfnArrange)();
        bool fRollback;
        QList<CScriptedInteraction::Report> aclReports;
    };
    static const Case s_aCases[];

protected:
    // A model from before the object scripts: every step runs, from the first.
    void vBeforeObjectScripts()
    {
        vInstallDbLibrary("1.0.0.1");
        m_pclDatabase->DeleteTableDef("OBJECTSCRIPT");
    }
    void vReadOnlyFile()
    {
        vBeforeObjectScripts();
        m_pclDatabase->Close();
        m_pclDatabase->Open(path("Kestrum.mdb"), false, true);
    }
    // Step 0 adds TVariable.Position before it meets the view.
    void vViewOfTheTablesName()
    {
        vBeforeObjectScripts();
        CDaoTableDef clTable(m_pclDatabase.get());
        clTable.Open("TVariable");
        clTable.DeleteField("Position");
        clTable.Close();
        vExecuteInFile("CREATE VIEW OBJECTSCRIPT AS SELECT Name FROM Coding");
    }
    // The first three descriptions are cut back before the missing table is met.
    void vUpdatedWithoutResource()
    {
        vWriteDbListEntry("_update.inf", "2.0.0.0");
        int aiVersions[2] = {6, 7};
        ASSERT_EQ(fPreUpdate(m_pclDatabase.get(), aiVersions), 1);
        m_pclDatabase->DeleteTableDef("Resource");
        vWriteDbListEntry("Rollback/_rollback.inf", "1.0.0.1", 1265664);
    }
};

const CKonvertDbFailureTest::Case CKonvertDbFailureTest::s_aCases[] = {
    {"ReadOnlyFile", &CKonvertDbFailureTest::vReadOnlyFile, false,
     {{"Die Tabelle [OBJECTSCRIPT] konnte nicht erstellt werden:\r\nQuelle : DAO.Database\r\nBeschreibung : Aktualisieren nicht "
       "möglich: Die Datenbank oder das Objekt ist schreibgeschützt. (Errorcode 3027)\r\n",
       MB_OK | MB_ICONHAND, false, s_clStrTitle, {}, {}},
      {s_clStrFailedCreation, MB_OK, true, {}, {}, {}}}},
    {"ViewOfTheTablesName", &CKonvertDbFailureTest::vViewOfTheTablesName, false,
     {{"Die Tabelle [OBJECTSCRIPT] konnte nicht erstellt werden:\r\nQuelle : DAO.Database\r\nBeschreibung : Fehler des "
       "Datenbankmoduls (Code 1). (Errorcode 3000)\r\n",
       MB_OK | MB_ICONHAND, false, s_clStrTitle, {}, {}},
      {s_clStrFailedCreation, MB_OK, true, {}, {}, {}}}},
    {"RollbackMissingATable", &CKonvertDbFailureTest::vUpdatedWithoutResource, true,
     {{"Quelle : DAO.Database\r\nBeschreibung : Die Eingabetabelle oder -abfrage »Resource« wurde nicht gefunden. (Errorcode 3078)\r\n"
       "\r\nAnweisung: Select [Name], [Description] FROM [Resource] WHERE LEN ( [Description] ) > 255",
       MB_OK, true, {}, {}, {}}}},
};

TEST_P(CKonvertDbFailureTest, SaysWhyInGermanAndChangesNothing)
{
    const Case& c = s_aCases[GetParam()];
    (this->*c.pfnArrange)();
    vWriteDbListEntry("_update.inf", "2.0.0.0");
    const QStringList clStrAryBefore = clFileImage();
    CScriptedInteraction clInteraction;
    int aiVersions[2] = {6, 7};
    EXPECT_EQ(c.fRollback ? fPreRollback(m_pclDatabase.get(), aiVersions) : fPreUpdate(m_pclDatabase.get(), aiVersions), 0);
    ASSERT_EQ(clInteraction.m_aclReports.size(), c.aclReports.size());
    for (qsizetype i = 0; i < c.aclReports.size(); ++i) {
        SCOPED_TRACE(i);
        const CScriptedInteraction::Report& clReport = clInteraction.m_aclReports[i];
        EXPECT_EQ(clReport.clStrText, c.aclReports[i].clStrText) << qPrintable(clReport.clStrText);
        EXPECT_EQ(clReport.uiType, c.aclReports[i].uiType);
        EXPECT_EQ(clReport.fException, c.aclReports[i].fException);
        EXPECT_EQ(clReport.clStrCaption, c.aclReports[i].clStrCaption);
    }
    EXPECT_EQ(clFileImage(), clStrAryBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, CKonvertDbFailureTest, ::testing::Range(0, int(std::size(CKonvertDbFailureTest::s_aCases))),
                         [](const ::testing::TestParamInfo<int>& clInfo) { return std::string(CKonvertDbFailureTest::s_aCases[clInfo.param].pszCase); });

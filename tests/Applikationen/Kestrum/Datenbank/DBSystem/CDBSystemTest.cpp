// Constants on a real project database: descriptions, new constants,
// renaming, new values with their invalidation, deletion handing the value
// to the parameters.
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"

#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/Datenbank/support/ReimportedTable.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Exception/CKestrumException.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs CDBSystem sets on the SYSTEM table and checks the effect in the set itself and by separate
// queries on the tables. constants() opens a set over the whole table or over the rows of a given
// statement. Changes show up in two further places: reports collected by the fixture's interface,
// and the shared list of invalid records, which SetUp empties. The dialog class stands in for the
// manager window and notes how many constants it was shown.
class CManagerDialog : public CScriptedInteraction {
public:
    void vShowConstantsManager(CDB& clConstants, QObject*) override { m_lShownOn = clConstants.GetRecordCount(); }
    // Tells "never shown" from "shown with no constants", which would be 0.
    long m_lShownOn = -1;
};

class CDBSystemTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The list is shared by all sets and survives a test, so old marks would spoil the checks
        // for an empty list.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
    }
    // Without a statement the set covers all constants. It uses the fixture's database, so it has
    // to be gone before the fixture is torn down.
    std::unique_ptr<CDBSystem> constants(const QString& clStrSql = QString())
    {
        auto pclConstants = std::make_unique<CDBSystem>(&m_clDatabase);
        pclConstants->vInit(&m_clDatabase, &m_clInterface);
        pclConstants->vOpen(clStrSql);
        return pclConstants;
    }
    const CDBRecordClassRegistration<CDBSystem> m_clRealClass{DBD_System};
};

} // namespace

TEST_F(CDBSystemTest, DescriptionsNameTheTypeWord)
{
    struct Case {
        const char* pszName;
        const char* pszValue;
        int iType;
        const char* pszText;
    };
    // The IDs in the texts follow from adding the rows to an empty table in this order. An unknown
    // type such as 9 leaves the type word empty. In the last case "%1" and "%2" belong to the data
    // and must not be filled in like placeholders.
    const Case aclCases[] = {
        {"Firma", "Muster GmbH", 1, "Konstante \"Firma\" (ID 1 / Wert Muster GmbH / Typ Text)\r\n"},
        {"Breite", "640", 2, "Konstante \"Breite\" (ID 2 / Wert 640 / Typ Zahl)\r\n"},
        {"Hintergrund", "#ffffff", 3, "Konstante \"Hintergrund\" (ID 3 / Wert #ffffff / Typ Farbe)\r\n"},
        {"Seltsam", "x", 9, "Konstante \"Seltsam\" (ID 4 / Wert x / Typ )\r\n"},
        {"Rabatt%2", "%1", 1, "Konstante \"Rabatt%2\" (ID 5 / Wert %1 / Typ Text)\r\n"},
    };
    for (const Case& c : aclCases)
        lAdd(DBD_System, {{"Name", c.pszName}, {"Value", c.pszValue}, {"Type", c.iType}});
    auto pclConstants = constants();
    for (const Case& c : aclCases) {
        EXPECT_EQ(pclConstants->toString(), QString::fromUtf8(c.pszText));
        pclConstants->MoveNext();
    }
    // The loop has moved past the last row, and without a current record the description says so
    // instead of failing.
    EXPECT_EQ(pclConstants->toString(), QStringLiteral("Konstante \"???\" (ungültig)\r\n"));
    // The condition compares name, value and type, and its last part keeps a record from
    // conflicting with itself.
    EXPECT_EQ(pclConstants->cStrGetConflictCriteria(), QStringLiteral("Name = [Name] AND Value = [Value] AND Type = [Type] AND ID <> [ID]"));

    // Nothing hands the dialog to vShow; it only has to exist by then to receive the call.
    CManagerDialog clDialog;
    pclConstants->vShow(nullptr);
    EXPECT_EQ(clDialog.m_lShownOn, 5);
}

TEST_F(CDBSystemTest, NewConstantsTakeTheirTypesDefaultAndNamesStayUnique)
{
    auto pclConstants = constants();
    const long lColor = pclConstants->lNewConstant(pclConstants->cStrGenerateUniqueName(QStringLiteral("Neue Konstante"), QString()), CDBSystem::TypeColor);
    EXPECT_EQ(pclConstants->m_clStrValue, QStringLiteral("#0000cc"));
    EXPECT_EQ(pclConstants->m_clStrName, QStringLiteral("Neue Konstante"));
    // The first constant has taken the plain name, so the same request now yields "Neue Konstante
    // (2)".
    const long lNumber = pclConstants->lNewConstant(pclConstants->cStrGenerateUniqueName(QStringLiteral("Neue Konstante"), QString()), CDBSystem::TypeNumber);
    EXPECT_EQ(pclConstants->m_clStrName, QStringLiteral("Neue Konstante (2)"));
    EXPECT_EQ(pclConstants->m_clStrValue, QStringLiteral("12345"));
    EXPECT_EQ(CDBSystem::cStrDefaultValue(CDBSystem::TypeText), QStringLiteral("Textkonstante"));
    // One report for each new constant, in the order of creation, carrying the ID that
    // lNewConstant returned.
    EXPECT_EQ(m_clInterface.m_aclReports, (std::vector<CChangeReport>{{DBD_System, lColor, KoC_New}, {DBD_System, lNumber, KoC_New}}));

    EXPECT_FALSE(pclConstants->fRenameConstant(QStringLiteral("neue KONSTANTE"))) << "taken, whatever the case";
    EXPECT_EQ(pclConstants->m_clStrName, QStringLiteral("Neue Konstante (2)"));
    EXPECT_TRUE(pclConstants->fRenameConstant(QStringLiteral("Zahl")));
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM SYSTEM ORDER BY ID")), (QStringList{"Neue Konstante", "Zahl"}));
    // The ID names the record to leave out, so a constant's own name counts as free for itself.
    EXPECT_TRUE(pclConstants->fIsNameFree(QStringLiteral("Zahl"), lNumber));

    // A placeholder in a name is text: it neither hides a namesake nor makes one up.
    pclConstants->lNewConstant(QStringLiteral("Rabatt0"), CDBSystem::TypeNumber);
    // If the name were put into the query first and the ID 0 filled in afterwards, "Rabatt%2"
    // would turn into "Rabatt0" and wrongly appear as taken.
    EXPECT_TRUE(pclConstants->fIsNameFree(QStringLiteral("Rabatt%2"), 0));
    const long lPercent = pclConstants->lNewConstant(QStringLiteral("Rabatt%2"), CDBSystem::TypeNumber);
    // No constant has the ID 0, so this time no record is left out and the namesake is found.
    EXPECT_FALSE(pclConstants->fIsNameFree(QStringLiteral("Rabatt%2"), 0));
    EXPECT_TRUE(pclConstants->fIsNameFree(QStringLiteral("Rabatt%2"), lPercent));
}

TEST_F(CDBSystemTest, ANewValueMarksTheUsersForRegeneration)
{
    const long lConstant = lAdd(DBD_System, {{"Name", "Firma"}, {"Value", "alt"}, {"Type", 1}});
    const long lDocument = lAdd(DBD_Document, {{"Name", "Seite"}});
    const long lLabel = lAdd(DBD_Variable, {{"Name", "L"}, {"DocumentId", int(lDocument)}});
    // The parameter links the constant with both the label and the document, and both are expected
    // in the list of invalid records.
    lAdd(DBD_VariableParameter, {{"VariableId", int(lLabel)}, {"DocumentId", int(lDocument)}, {"SystemId", int(lConstant)}});
    auto pclConstants = constants();
    // Storing the value already there must not cause a regeneration.
    pclConstants->vChangeValue(QStringLiteral("alt"));
    EXPECT_TRUE(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_Document).isEmpty()) << "no change, nothing marked";
    pclConstants->vChangeValue(QStringLiteral("neu"));
    EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_Document), (MyCArray<long, long>{lDocument}));
    EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_Variable), (MyCArray<long, long>{lLabel}));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM SYSTEM WHERE Value = 'neu'")), 1);
}

TEST_F(CDBSystemTest, DeletingHandsTheValueToEveryUser)
{
    const long lUsed = lAdd(DBD_System, {{"Name", "Farbe"}, {"Value", "#ff0000"}, {"Type", 3}});
    const long lUnused = lAdd(DBD_System, {{"Name", "Frei"}, {"Value", "x"}, {"Type", 1}});
    // Three users, so that a deletion serving only the first of them would be noticed.
    for (int i = 0; i < 3; ++i)
        lAdd(DBD_VariableParameter, {{"Value", "vorher"}, {"SystemId", int(lUsed)}});
    // A parameter without a constant; its own value has to outlast both deletions.
    lAdd(DBD_VariableParameter, {{"Value", "eigen"}, {"SystemId", 0}});

    // The set is a temporary and is destroyed at the end of the statement, before the next query
    // counts. Deleting the unused constant must leave the parameters of the other one alone.
    constants(QStringLiteral("SELECT * FROM SYSTEM WHERE ID = %1").arg(lUnused))->vDeleteConstant();
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM VARIABLEPARAMETER WHERE Value = 'vorher' AND SystemId = %1").arg(lUsed)), 3);

    constants(QStringLiteral("SELECT * FROM SYSTEM WHERE ID = %1").arg(lUsed))->vDeleteConstant();
    // The value moves into the parameters and the link is cleared, so they keep their colour
    // without the constant.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM VARIABLEPARAMETER WHERE Value = '#ff0000' AND SystemId = 0")), 3);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM VARIABLEPARAMETER WHERE Value = 'eigen'")), 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM SYSTEM")), 0);
}

TEST_F(CDBSystemTest, TheSchemaCheckLeavesTheColumnsOfAnOlderDatabaseAlone)
{
    {
        // Adds a column that CDBSystem does not know. The block ends the table definition's life
        // before rows are written.
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Open(QStringLiteral("SYSTEM"));
        clTable.CreateField(QStringLiteral("Bemerkung"), dbText, 50);
        clTable.Close();
    }
    m_clDatabase.Execute(QStringLiteral("INSERT INTO SYSTEM (Name, Value, Type, Bemerkung) VALUES ('Firma', 'x', 1, 'alt')"));
    // Both the check of all tables and the opening below could alter the table; the extra column
    // and its content must come through both.
    CDB::vCheckAllTableDefinitions(&m_clDatabase);
    constants()->vCreateAndOrOpen();
    EXPECT_EQ(clNames(QStringLiteral("SELECT Bemerkung AS Name FROM SYSTEM")), QStringList{QStringLiteral("alt")});
}

TEST(CDBSystemDatabaseTest, ANewProjectDatabaseHoldsTheTablesOfConstantsGroupsAndScripts)
{
    QTemporaryDir clFolder;
    // Declared after the folder and before the database, so that destruction runs from database to
    // workspace to folder.
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clFolder.filePath(QStringLiteral("Kestrum.mdb")));
    for (const char* pszSql : {"SELECT ID, Name, Value, Type FROM SYSTEM", "SELECT ID, Name, Description FROM DocumentGroup",
                               "SELECT ID, Name, Script, Object, Extensions, Data FROM OBJECTSCRIPT"}) {
        CDaoRecordset clSet(&clDatabase);
        // The columns are named one by one instead of using "*", so opening fails if a table or
        // one of the columns is missing.
        EXPECT_NO_THROW(clSet.Open(dbOpenSnapshot, QString::fromUtf8(pszSql))) << pszSql;
        EXPECT_TRUE(clSet.IsEOF()) << "no rows come with a new database";
        clSet.Close();
    }
    // Closed explicitly, so that the file is free when the temporary folder is removed.
    clDatabase.Close();
}

TEST_F(CDBSystemTest, AnImportedIdenticalConstantGivesWayToTheExistingOneWithItsReport)
{
    lAdd(DBD_System, {{"Name", "Leer"}, {"Value", "-"}, {"Type", 1}});
    const long lExisting = lAdd(DBD_System, {{"Name", "Rabatt 10%"}, {"Value", "%1 %2"}, {"Type", 2}});
    std::unique_ptr<CDB> pclImported = pclReimportedTable(m_clDatabase, &m_clInterface, DBD_System, path(QStringLiteral("k.qkm")));
    // The table now holds the original and its imported copy under the same name; the higher ID
    // singles out the copy. The "%" of the name is followed by a quote, not a digit, so arg leaves
    // it alone.
    ASSERT_TRUE(pclImported->FindFirst(QStringLiteral("ID > %1 AND Name = 'Rabatt 10%'").arg(lExisting)));
    const long lImported = pclImported->GetID();
    std::unique_ptr<CDB> pclExisting = pclRecordById(m_clDatabase, DBD_System, lExisting);

    pclImported->vDecideAbout(pclExisting.get());

    const CImportIdMap* pclMap = pclImported->pcGetImportIdMap();
    // References to the imported constant are to end at the existing one, which the map gives as
    // its final replacement.
    EXPECT_EQ(pclMap->lGetFinalReplacementId(lImported), lExisting);
    const QString* pclStrText = pclMap->pcGetReplacementText(lImported, lExisting);
    // The text is looked up by the pair of imported and existing ID; the test has to stop here if
    // there is none, since the pointer is dereferenced next.
    ASSERT_NE(pclStrText, nullptr);
    // Joined with "+" rather than arg, because the value "%1 %2" within the text would itself be
    // taken for placeholders.
    EXPECT_EQ(*pclStrText, QStringLiteral("Die importierte Konstante \"Rabatt 10%\" (ID ") + QString::number(lImported) +
                               QStringLiteral(" / Wert %1 %2 / Typ Zahl)\r\nersetzt die Konstante \"Rabatt 10%\" (ID ") +
                               QString::number(lExisting) + QStringLiteral(" / Wert %1 %2 / Typ Zahl)\r\nda sie identisch ist.\r\n\r\n"))
        << "the %-signs of the value stay as they are";

    // A set that read no archive has no imported records to decide about.
    EXPECT_THROW(constants()->vDecideAbout(pclExisting.get()), CKestrumException);
}

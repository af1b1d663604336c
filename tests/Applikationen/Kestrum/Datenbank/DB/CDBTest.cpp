// The record base on a real project database: change reports, the factory,
// names and keys, descriptions and the id list.
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Adds nothing to ProjectFixture, which supplies the database, the recording interface and the
// helpers; it just gives these tests their suite name.
class CDBTest : public ProjectFixture {};

TEST_F(CDBTest, EveryChangeIsReportedOnceWithItsKind)
{
    // This row takes the first id, so the new record's id must be above 1, and it is the one row
    // left after the deletion at the end. Rows added through lAdd leave no entry in the reports,
    // or the exact list below would not match.
    lAdd(DBD_Template, {{"Name", "Basis"}});
    auto pclTemplates = pclOpen(DBD_Template);

    pclTemplates->AddNew();
    // The cast is unchecked: it holds only while the fixture's record objects really are
    // CTestRecord. The field is set between AddNew and Update, since Update is what writes it.
    static_cast<CTestRecord&>(*pclTemplates).m_clStrName = QStringLiteral("Neu");
    pclTemplates->Update();
    // The set stands on the new record.
    const long lNewId = pclTemplates->GetID();
    EXPECT_EQ(pclTemplates->GetName(), QStringLiteral("Neu"));
    EXPECT_GT(lNewId, 1);

    pclTemplates->Edit();
    static_cast<CTestRecord&>(*pclTemplates).m_clStrName = QStringLiteral("Geändert");
    pclTemplates->Update();
    pclTemplates->Delete();

    // The comparison covers order as well as content, so an extra or repeated report fails the
    // test too. All three must carry the same id, including the one sent after the record is gone.
    const std::vector<CChangeReport> aclExpected = {
        {DBD_Template, lNewId, KoC_New}, {DBD_Template, lNewId, KoC_Modified}, {DBD_Template, lNewId, KoC_Deleted}};
    EXPECT_EQ(m_clInterface.m_aclReports, aclExpected);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM TEMPLATE")), 1);
}

TEST_F(CDBTest, AFailingUpdateReportsNothingAndNoInterfaceMeansNoReports)
{
    lAdd(DBD_Template, {{"Name", "Basis"}});
    auto pclTemplates = pclOpen(DBD_Template);
    // An Update with no pending AddNew or Edit has nothing to write and throws. The empty list
    // afterwards shows that the report does not go out ahead of a successful write.
    EXPECT_THROW(pclTemplates->Update(), CDaoException) << "Update without AddNew or Edit";
    EXPECT_TRUE(m_clInterface.m_aclReports.empty());

    // Made without an interface, this object has nowhere to send reports, yet editing and deleting
    // must still work on the data.
    auto pclSilent = CDB::GetInstanceFromId(DBD_Template, &m_clDatabase, nullptr);
    pclSilent->vOpen();
    pclSilent->Edit();
    pclSilent->Update();
    EXPECT_EQ(static_cast<CTestRecord&>(*pclSilent).iGetEditMode(), KoC_Modified) << "the mode keeps its last value";
    pclSilent->Delete();
    EXPECT_EQ(static_cast<CTestRecord&>(*pclSilent).iGetEditMode(), KoC_Deleted);
    EXPECT_TRUE(m_clInterface.m_aclReports.empty());
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM TEMPLATE")), 0);
}

TEST_F(CDBTest, TheFactoryMakesBoundObjectsForRegisteredTablesOnly)
{
    // These ids yield a null pointer, not an exception, so callers have to test the result before
    // using it.
    for (long lTableId : {0L, 10L, 13L, 26L, 30L, 31L, -1L})
        EXPECT_EQ(CDB::GetInstanceFromId(static_cast<En_DbDataType>(lTableId), &m_clDatabase, &m_clInterface), nullptr) << lTableId;
    auto pclDocument = CDB::GetInstanceFromId(DBD_Document, &m_clDatabase, &m_clInterface);
    // ASSERT rather than EXPECT, because the following lines dereference the pointer.
    ASSERT_NE(pclDocument, nullptr);
    EXPECT_EQ(pclDocument->eGetTableId(), DBD_Document);
    EXPECT_EQ(pclDocument->m_pDatabase, &m_clDatabase);
    EXPECT_EQ(pclDocument->pcGetApplicationInterfaceOfRecord(), &m_clInterface);
    // The member overload takes just a table id and passes on the interface of the object it is
    // called on.
    auto pclSibling = pclDocument->GetInstanceFromId(DBD_Variable);
    EXPECT_EQ(pclSibling->pcGetApplicationInterfaceOfRecord(), &m_clInterface);
}

TEST(CDBNames, EnumeratorTextsDisplayNamesAndKeys)
{
    // A null pszPlural means that the function must not write to the plural argument at all, which
    // is different from setting it to an empty text.
    struct Case { long lTableId; const char* pszEnumerator; const char* pszSingular; const char* pszPlural; };
    const Case aCases[] = {
        {1, "ungültige TabellenId", "", nullptr},
        {2, "DBD_Presentation", "Präsentation", "Präsentationen"},
        {4, "DBD_DocumentGroup", "Dokumentengruppe", "Dokumentgruppen"},
        {5, "DBD_PResource", "", nullptr},
        {21, "DBD_VariableParameter", "Aktionsmarkenparameter", "Aktionsmarkenparameter"},
        {26, "ungültige TabellenId", "", nullptr},
        {29, "DBD_DBObjectScript", "", nullptr},
        {31, "ungültige TabellenId", "", nullptr},
    };
    for (const Case& c : aCases) {
        const auto eTableId = static_cast<En_DbDataType>(c.lTableId);
        EXPECT_EQ(CDB::GetNameFromId(eTableId).toStdString(), c.pszEnumerator) << c.lTableId;
        // The preset text shows whether the plural was written: it must survive for tables without
        // a display name.
        QString clStrPlural = QStringLiteral("unberührt");
        EXPECT_EQ(CDB::clStrGetTableName(eTableId, &clStrPlural).toStdString(), c.pszSingular) << c.lTableId;
        EXPECT_EQ(clStrPlural.toStdString(), c.pszPlural ? c.pszPlural : "unberührt") << c.lTableId;
    }
    // The table id counts in steps of 2^32 and the record id is added: 3 * 4294967296 + 12 =
    // 12884901900. The addition is signed, so -1 with table 2 gives 8589934592 - 1 = 8589934591.
    // 0xFFFFFFFF is read as the same 32-bit -1 and gives the same key.
    EXPECT_EQ(CDB::Int64Key(DBD_Document, 12), 12884901900LL);
    EXPECT_EQ(CDB::Int64Key(DBD_Presentation, -1), 8589934591LL);
    EXPECT_EQ(CDB::Int64Key(DBD_Presentation, 0xFFFFFFFFL), 8589934591LL) << "the id counts as 32 bits";
}

TEST_F(CDBTest, DescriptionsOfRecordsWithAndWithoutNames)
{
    const long lStart = lAdd(DBD_Document, {{"Name", "Start"}});
    // No name is given, so the description must leave out the quoted part instead of showing empty
    // quotes.
    const long lUnnamed = lAdd(DBD_Document, {});
    auto pclDocuments = pclOpen(DBD_Document);
    EXPECT_EQ(pclDocuments->toString(), QStringLiteral("DOCUMENT \"Start\" (ID %1)\r\n").arg(lStart));
    pclDocuments->MoveNext();
    EXPECT_EQ(pclDocuments->toString(), QStringLiteral("DOCUMENT (ID %1)\r\n").arg(lUnnamed));
    // This step moves past the second and last record; without a current record the text says so
    // instead of throwing.
    pclDocuments->MoveNext();
    EXPECT_EQ(pclDocuments->toString(), QStringLiteral("[DOCUMENT] : ungültig\r\n"));

    // By id: through a second object while this one is open, else through itself.
    EXPECT_EQ(pclDocuments->toString(lStart), QStringLiteral("DOCUMENT \"Start\" (ID %1)\r\n").arg(lStart));
    EXPECT_EQ(pclDocuments->toString(999), QStringLiteral("[DOCUMENT] : ungültig\r\n"));
    pclDocuments->Close();
    // The object is closed here, so it has to open itself for the lookup. The check after it makes
    // sure it is closed again.
    EXPECT_EQ(pclDocuments->toString(lUnnamed), QStringLiteral("DOCUMENT (ID %1)\r\n").arg(lUnnamed));
    EXPECT_FALSE(pclDocuments->IsOpen());

    // A placeholder in a name stays as it is and does not take the id.
    const long lPercent = lAdd(DBD_Document, {{"Name", "Rabatt%3"}});
    // The expected text is joined piece by piece so that no arg() call on the test's side can
    // touch the %3 in the name.
    EXPECT_EQ(pclDocuments->toString(lPercent), QStringLiteral("DOCUMENT \"Rabatt%3\" (ID ") + QString::number(lPercent) + QStringLiteral(")\r\n"));
}

TEST_F(CDBTest, IdListKeepsThePosition)
{
    auto pclEmpty = pclOpen(DBD_Template);
    // With no records the list is "0", not an empty text.
    EXPECT_EQ(pclEmpty->cStrEnumerateIds(), QStringLiteral("0"));
    EXPECT_TRUE(pclEmpty->IsEmpty());

    QStringList clStrAryIds;
    for (const char* pszName : {"a", "b", "c", "d"})
        clStrAryIds << QString::number(lAdd(DBD_Template, {{"Name", pszName}}));
    // Deleting a row in the middle leaves a gap in the ids, so the list has to come from the
    // records themselves and not from counting up.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM TEMPLATE WHERE Name = 'b'"));
    clStrAryIds.removeAt(1);
    auto pclTemplates = pclOpen(DBD_Template);
    // The set is moved to "c", the second remaining record. The list must still start with the
    // first id, and the set must stand on "c" again afterwards.
    pclTemplates->MoveNext();
    EXPECT_EQ(pclTemplates->cStrEnumerateIds(), clStrAryIds.join(u','));
    EXPECT_EQ(pclTemplates->GetName(), QStringLiteral("c"));
    EXPECT_TRUE(pclTemplates->IsRecord());
}

TEST_F(CDBTest, NameReadingAndFailedOpens)
{
    lAdd(DBD_PResource, {{"ResourceId", 4}});
    auto pclLinks = pclOpen(DBD_PResource);
    EXPECT_EQ(pclLinks->GetName(), QString()) << "no Name column";
    EXPECT_EQ(pclLinks->GetNameValue(), QString());
    // A plain record object binds nothing: any statement will do.
    CDB clPlain(&m_clDatabase);
    // The alias turns a numeric column into one called nAmE. GetNameValue must find it regardless
    // of letter case and return the number 4 as text.
    clPlain.Open(dbOpenDynaset, QStringLiteral("SELECT ID, ResourceId AS nAmE FROM PRESOURCE"));
    EXPECT_EQ(clPlain.GetNameValue(), QStringLiteral("4"));

    auto pclBroken = CDB::GetInstanceFromId(DBD_Template, &m_clDatabase, nullptr);
    // A plain try block instead of EXPECT_THROW, since the message and the cause are examined. The
    // message names the object's own table, TEMPLATE, and not the one in the failing statement;
    // the original error stays reachable as the cause.
    try {
        pclBroken->vOpen(QStringLiteral("SELECT * FROM GIBTESNICHT"));
        FAIL() << "no exception";
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler beim Öffnen der Datenbanktabelle(n) [TEMPLATE].\r\n"));
        EXPECT_NE(e.pclGetCause(), nullptr);
    }
}

TEST_F(CDBTest, AnIdChangeWritesOnlyItsColumn)
{
    const long lId = lAdd(DBD_Document, {{"Name", "Start"}, {"TemplateId", 3}});
    auto pclDocuments = pclOpen(DBD_Document);
    auto& clDocument = static_cast<CTestRecord&>(*pclDocuments);
    // This value is changed in memory and deliberately not saved. If the id change wrote the whole
    // record, it would reach the database and the Name check below would fail.
    clDocument.m_clStrName = QStringLiteral("nicht speichern");
    // Replaces reference 3 by 8 in one column. The column index is looked up in lower case,
    // although the column is called TemplateId.
    clDocument.vChangeIdRef(3, 8, clDocument.iGetFieldIndexFromName(QStringLiteral("templateid")), nullptr);

    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM DOCUMENT")), QStringList{QStringLiteral("Start")});
    EXPECT_EQ(lScalar(QStringLiteral("SELECT TemplateId FROM DOCUMENT")), 8);
    const std::vector<CChangeReport> aclExpected = {{DBD_Document, lId, KoC_Modified}};
    EXPECT_EQ(m_clInterface.m_aclReports, aclExpected);
}

TEST_F(CDBTest, CreateAndOrOpenMakesAMissingDeclaredTableFirst)
{
    // With the table dropped, the open below can succeed only if the table is created first.
    m_clDatabase.DeleteTableDef(QStringLiteral("TEMPLATEGROUP"));
    auto pclGroups = CDB::GetInstanceFromId(DBD_TemplateGroup, &m_clDatabase, &m_clInterface);
    pclGroups->vCreateAndOrOpen();
    EXPECT_TRUE(pclGroups->IsOpen());
    EXPECT_TRUE(pclGroups->IsEmpty());
    // The statement names a table that does not exist, so running it would raise an error; getting
    // past this line proves that it was not run.
    pclGroups->vCreateAndOrOpen(QStringLiteral("SELECT * FROM GIBTESNICHT")) /* open already: nothing happens */;

    // A database opened read-only cannot take the table.
    m_clDatabase.DeleteTableDef(QStringLiteral("TEMPLATEGROUP"));
    m_clDatabase.Close();
    // The table was dropped beforehand, while the database could still be written. The creation
    // must now fail, and the failure must reach the caller.
    m_clDatabase.Open(m_clStrPath, false, true);
    auto pclReadOnly = CDB::GetInstanceFromId(DBD_TemplateGroup, &m_clDatabase, nullptr);
    EXPECT_THROW(pclReadOnly->vCreateAndOrOpen(), CException);
}

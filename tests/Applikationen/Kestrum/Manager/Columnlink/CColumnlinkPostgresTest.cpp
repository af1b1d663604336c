// The record form over a data view of a PostgreSQL server through its ODBC
// driver: a save, a new record kept or rolled back, a new record the server
// refuses, and a delete, each checked on the server itself.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CPostgresTestServer.h"
#include "Platform/System/MessageBoxTypes.h"
#include "ColumnlinkFormFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

class ColumnlinkPostgresTest : public ColumnlinkFormFixture {
protected:
    static void SetUpTestSuite()
    {
        s_pclServer = std::make_unique<CPostgresTestServer>();
        s_pclServer->fStart(s_clStrSkipReason);
    }
    static void TearDownTestSuite() { s_pclServer.reset(); }

    void SetUp() override
    {
        ColumnlinkFormFixture::SetUp();
        if (!s_clStrSkipReason.isEmpty())
            GTEST_SKIP() << "no PostgreSQL server can be started here: " << s_clStrSkipReason.toStdString();
        QString clStrError;
        ASSERT_TRUE(s_pclServer->fRunSql(QStringLiteral(
                                             "DROP TABLE IF EXISTS kunden;"
                                             "CREATE TABLE kunden (id serial PRIMARY KEY, name varchar(80) NOT NULL, preis numeric(12,2));"
                                             "INSERT INTO kunden (name, preis) VALUES ('Anna', 1.5), ('Bert', 2), ('Carla', NULL);"),
                                         clStrError))
            << clStrError.toStdString();
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Kunden"}, {"TableName", "kunden"}, {"SqlCommand", "SELECT * FROM kunden ORDER BY id"}});
        std::unique_ptr<CDB> pclRow = CDB::GetInstanceFromId(DBD_SourceTable, &m_clDatabase, nullptr);
        auto* pclView = dynamic_cast<CDBSourceTable*>(pclRow.get());
        pclView->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = %1").arg(m_lView));
        pclView->Edit();
        pclView->vSetDatabaseOpenParameters(s_pclServer->cStrOdbcConnect());
        pclView->Update();
        // Field, DAO type, value type: a long key, a text, an amount.
        const std::tuple<const char*, long, long> aclBindings[] = {{"id", 4, 1}, {"name", 10, 1}, {"preis", 5, 3}};
        int iPosition = 0;
        for (const auto& [pszField, lDaoType, lValueType] : aclBindings)
            lAdd(DBD_FieldBinding, {{"Name", pszField}, {"FieldName", pszField}, {"SourceTableId", m_lView}, {"Type", lValueType},
                                    {"FieldType", lDaoType}, {"BlockSize", 64}, {"Position", iPosition++}});
    }
    // True when the condition holds on the server; otherwise false, and the
    // test shows the rows.
    static bool fHolds(const char* pszCondition)
    {
        QString clStrError;
        const bool fHeld = s_pclServer->fRunSql(
            QStringLiteral("DO $$ BEGIN IF NOT (%1) THEN RAISE EXCEPTION 'Zeilen: %', (SELECT string_agg(id || '|' || name || '|' ||"
                           " coalesce(preis::text, ''), ', ' ORDER BY id) FROM kunden); END IF; END $$;")
                .arg(QString::fromUtf8(pszCondition)),
            clStrError);
        EXPECT_TRUE(fHeld) << pszCondition << ": " << clStrError.toStdString();
        return fHeld;
    }

    static inline std::unique_ptr<CPostgresTestServer> s_pclServer;
    static inline QString s_clStrSkipReason;
    long m_lView = 0;
};

TEST_F(ColumnlinkPostgresTest, SavesAndAddsOrRollsBackANewRecordThroughOdbc)
{
    vOpen(m_lView);
    ASSERT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 3")) << cStrReports().toStdString();
    vRetype("1009", QStringLiteral("Anne"));
    vRetype("1013", QStringLiteral("1.234,50"));
    vToolbar(TOOLBAR_APPLY);
    fHolds("(SELECT name = 'Anne' AND preis = 1234.50 FROM kunden WHERE id = 1)");
    EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_SourceTable).GetSize(), 1);

    vClick("1064");
    vTypeText(pclEdit("1009"), QStringLiteral("Dora"));
    vToolbar(TOOLBAR_RESTORE);
    fHolds("(SELECT count(*) FROM kunden) = 3");
    EXPECT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 3"));

    vClick("1064");
    vTypeText(pclEdit("1009"), QStringLiteral("Dora"));
    vTypeText(pclEdit("1013"), QStringLiteral("7,25"));
    vToolbar(TOOLBAR_APPLY);
    fHolds("(SELECT count(*) FROM kunden WHERE name = 'Dora' AND preis = 7.25) = 1 AND (SELECT count(*) FROM kunden) = 4");
    EXPECT_EQ(cStrText("1065"), QStringLiteral("4. Datensatz von 4"));
}

TEST_F(ColumnlinkPostgresTest, ANewRecordTheServerRefusesStaysPendingUntilItIsComplete)
{
    vOpen(m_lView);
    vClick("1064");
    vTypeText(pclEdit("1013"), QStringLiteral("7,25"));
    // name is NOT NULL: the server refuses, and the question answers "stay".
    m_clInteraction.vQueueAnswer(IDOK);
    EXPECT_FALSE(fIsHideAble(false));
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Fehler beim Speichern der geänderten Daten"))) << cStrReports().toStdString();
    EXPECT_EQ(pclEdit("1013")->text(), QStringLiteral("7,25"));
    fHolds("(SELECT count(*) FROM kunden) = 3");
    vTypeText(pclEdit("1009"), QStringLiteral("Emil"));
    vToolbar(TOOLBAR_APPLY);
    fHolds("(SELECT count(*) FROM kunden WHERE name = 'Emil' AND preis = 7.25) = 1");
}

TEST_F(ColumnlinkPostgresTest, DeletesOnTheServerAndMarksTheDataViewOutOfDate)
{
    vOpen(m_lView);
    vClick("1062");
    // Declining the question deletes nothing.
    m_clInteraction.vQueueAnswer(IDNO);
    vClick("1100");
    fHolds("(SELECT count(*) FROM kunden) = 3");
    m_clInteraction.vQueueAnswer(IDYES);
    vClick("1100");
    fHolds("NOT EXISTS (SELECT 1 FROM kunden WHERE name = 'Bert') AND (SELECT count(*) FROM kunden) = 2");
    EXPECT_EQ(cStrText("1065").endsWith(QStringLiteral(" von 2")), true) << cStrText("1065").toStdString();
    EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_SourceTable).GetSize(), 1);
}

// The grid manager over a data view of a PostgreSQL server through its ODBC
// driver: an edit and a new record written when their rows are left, a
// required field the server refuses, a delete, each checked on the server;
// hiding after them marks nothing, as the open parameters name no DSN.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CPostgresTestServer.h"
#include "ViewsmithGridFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

class ViewsmithPostgresTest : public ViewsmithGridFixture {
protected:
    static void SetUpTestSuite()
    {
        s_pclServer = std::make_unique<CPostgresTestServer>();
        s_pclServer->fStart(s_clStrSkipReason);
    }
    static void TearDownTestSuite() { s_pclServer.reset(); }

    void SetUp() override
    {
        ViewsmithGridFixture::SetUp();
        if (!s_clStrSkipReason.isEmpty())
            GTEST_SKIP() << "no PostgreSQL server can be started here: " << s_clStrSkipReason.toStdString();
        QString clStrError;
        ASSERT_TRUE(s_pclServer->fRunSql(QStringLiteral("DROP TABLE IF EXISTS artikel;"
                                                        "CREATE TABLE artikel (id serial PRIMARY KEY, name varchar(80) NOT NULL, preis numeric(12,2));"
                                                        "INSERT INTO artikel (name, preis) VALUES ('Schraube', 1.5), ('Mutter', -2.25);"),
                                         clStrError))
            << clStrError.toStdString();
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Artikel"}, {"TableName", "artikel"}, {"SqlCommand", "SELECT * FROM artikel ORDER BY id"}});
        std::unique_ptr<CDB> pclRow = CDB::GetInstanceFromId(DBD_SourceTable, &m_clDatabase, nullptr);
        auto* pclView = dynamic_cast<CDBSourceTable*>(pclRow.get());
        pclView->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = %1").arg(m_lView));
        pclView->Edit();
        pclView->vSetDatabaseOpenParameters(s_pclServer->cStrOdbcConnect());
        pclView->Update();
        const std::tuple<const char*, long, long> aclBindings[] = {{"id", 4, 2}, {"name", 10, 1}, {"preis", 7, 3}};
        int iPosition = 0;
        for (const auto& [pszField, lDaoType, lValueType] : aclBindings)
            lAdd(DBD_FieldBinding, {{"Name", pszField}, {"FieldName", pszField}, {"SourceTableId", m_lView}, {"Type", lValueType},
                                    {"FieldType", lDaoType}, {"BlockSize", 64}, {"Position", iPosition++}});
    }
    // True when the condition holds on the server; otherwise false, and the test shows the rows.
    static bool fHolds(const char* pszCondition)
    {
        QString clStrError;
        const bool fHeld = s_pclServer->fRunSql(
            QStringLiteral("DO $$ BEGIN IF NOT (%1) THEN RAISE EXCEPTION 'Zeilen: %', (SELECT string_agg(id || '|' || name || '|' ||"
                           " coalesce(preis::text, ''), ', ' ORDER BY id) FROM artikel); END IF; END $$;")
                .arg(QString::fromUtf8(pszCondition)),
            clStrError);
        EXPECT_TRUE(fHeld) << pszCondition << ": " << clStrError.toStdString();
        return fHeld;
    }

    static inline std::unique_ptr<CPostgresTestServer> s_pclServer;
    static inline QString s_clStrSkipReason;
    long m_lView = 0;
};

TEST_F(ViewsmithPostgresTest, EditsAddsAndDeletesThroughOdbc)
{
    vOpen(m_lView);
    ASSERT_EQ(pclModel()->rowCount(), 3) << cStrReports().toStdString();
    // A numeric column is a double to the data model, which writes its amounts with a point.
    EXPECT_EQ(clRow(1), (QStringList{"2", "Mutter", "-2.25 EUR"}));
    EXPECT_EQ(clRow(2), (QStringList{"(AutoWert)", "", ""}));

    vEdit(0, 1, QStringLiteral("Schraube M4"));
    vEdit(0, 2, QStringLiteral("-1,23456"));
    vGoTo(1);
    fHolds("(SELECT name = 'Schraube M4' AND preis = -1.23 FROM artikel WHERE id = 1)");

    // The server refuses a new record without its name; Cancel drops it.
    m_clInteraction.vQueueAnswer(IDCANCEL);
    vEdit(2, 2, QStringLiteral("3"));
    vGoTo(0);
    EXPECT_FALSE(m_clInteraction.m_aclReports.isEmpty());
    fHolds("(SELECT count(*) = 2 FROM artikel)");
    vEdit(2, 1, QStringLiteral("Dübel"));
    vEdit(2, 2, QStringLiteral("0,5"));
    vGoTo(0);
    fHolds("(SELECT name = 'Dübel' AND preis = 0.50 FROM artikel WHERE id = 3)");
    EXPECT_EQ(pclModel()->rowCount(), 4);

    m_clInteraction.vQueueAnswer(IDYES);
    pclGrid()->OnDeleteRecord(1);
    fHolds("(SELECT string_agg(name, ',' ORDER BY id) = 'Schraube M4,Dübel' FROM artikel)");
    EXPECT_EQ(clRow(1)[1], QStringLiteral("Dübel"));

    clChangedViews();
    vSend(CMD_HIDE);
    EXPECT_TRUE(clChangedViews().isEmpty()) << "open parameters without a DSN name no other data view";
    EXPECT_TRUE(pclControl("1204")->isVisibleTo(m_pclView));
}

// The record form over a data view of a PostgreSQL server through its ODBC
// driver: a save, a new record kept or rolled back, a new record the server
// refuses, and a delete, each checked on the server itself.
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Platform/System/MessageBoxTypes.h"
#include "ColumnlinkFormFixture.h"
#include "../support/PostgresDataViewFixture.h"

#include <gtest/gtest.h>

class ColumnlinkPostgresTest : public PostgresDataViewFixture<ColumnlinkFormFixture> {
protected:
    // A long key, a text, an amount.
    void vAddServerView() override { m_lView = lAddCustomersView("SELECT * FROM kunden ORDER BY id", {{"id", 4, 1}, {"name", 10, 1}, {"preis", 5, 3}}); }

    long m_lView = 0;
};

TEST_F(ColumnlinkPostgresTest, SavesAndAddsOrRollsBackANewRecordThroughOdbc)
{
    vOpen(m_lView);
    ASSERT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 3")) << cStrReports().toStdString();
    vRetype("1009", QStringLiteral("Anne"));
    vRetype("1013", QStringLiteral("1234.5"));
    vToolbar(TOOLBAR_APPLY);
    fHolds("(SELECT name = 'Anne' AND preis = 1234.50 FROM kunden WHERE id = 1)");
    EXPECT_EQ(pclEdit("1013")->text(), QStringLiteral("1234,50"));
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

// A bigint field keeps every digit of a whole number typed into the form,
// also where a double would round it.
TEST_F(ColumnlinkPostgresTest, ABigintFieldKeepsEveryDigitOfATypedWholeNumber)
{
    const long lView = lAddPostgresView("Lager", "lager",
                                        "DROP TABLE IF EXISTS lager;"
                                        "CREATE TABLE lager (id serial PRIMARY KEY, menge bigint);"
                                        "INSERT INTO lager (menge) VALUES (3000000000);",
                                        "SELECT * FROM lager ORDER BY id", {{"id", 4, 1}, {"menge", 4, 2}});
    vOpen(lView);
    ASSERT_EQ(pclEdit("1009")->text(), QStringLiteral("3000000000")) << cStrReports().toStdString();
    vRetype("1009", QStringLiteral("-9007199254740993"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrReports(), QString());
    fHolds("(SELECT menge = -9007199254740993 FROM lager WHERE id = 1)");
}

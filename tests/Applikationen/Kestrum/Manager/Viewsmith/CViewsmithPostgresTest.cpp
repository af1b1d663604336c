// The grid manager over a data view of a PostgreSQL server through its ODBC
// driver: an edit and a new record written when their rows are left, a
// required field the server refuses, a delete, each checked on the server;
// hiding after them marks nothing, as the open parameters name no DSN.
#include "ViewsmithGridFixture.h"
#include "../support/PostgresDataViewFixture.h"

#include <gtest/gtest.h>

class ViewsmithPostgresTest : public PostgresDataViewFixture<ViewsmithGridFixture> {
protected:
    void vAddServerView() override
    {
        m_lView = lAddPostgresView("Artikel", "artikel",
                                  "DROP TABLE IF EXISTS artikel;"
                                  "CREATE TABLE artikel (id serial PRIMARY KEY, name varchar(80) NOT NULL, preis numeric(12,2));"
                                  "INSERT INTO artikel (name, preis) VALUES ('Schraube', 1.5), ('Mutter', -2.25);",
                                  "SELECT * FROM artikel ORDER BY id", {{"id", 4, 2}, {"name", 10, 1}, {"preis", 7, 3}});
    }

    long m_lView = 0;
};

TEST_F(ViewsmithPostgresTest, EditsAddsAndDeletesThroughOdbc)
{
    vOpen(m_lView);
    ASSERT_EQ(pclModel()->rowCount(), 3) << cStrReports().toStdString();
    // A numeric column is a double to the data model; its amount shows as the record form shows it.
    EXPECT_EQ(clRow(1), (QStringList{"2", "Mutter", "-2,25 EUR"}));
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

// A bigint column takes every 64-bit whole number typed into its cells, digit
// for digit, also where a double would round it.
TEST_F(ViewsmithPostgresTest, ABigintColumnKeepsEveryDigitOfATypedWholeNumber)
{
    const long lView = lAddPostgresView("Lager", "lager",
                                        "DROP TABLE IF EXISTS lager;"
                                        "CREATE TABLE lager (id serial PRIMARY KEY, menge bigint);"
                                        "INSERT INTO lager (menge) VALUES (3000000000);",
                                        "SELECT * FROM lager ORDER BY id", {{"id", 4, 2}, {"menge", 4, 2}});
    vOpen(lView);
    ASSERT_EQ(clRow(0), (QStringList{"1", "3000000000"})) << cStrReports().toStdString();
    vEdit(0, 1, QStringLiteral("-9007199254740993"));
    vGoTo(1);
    fHolds("(SELECT menge = -9007199254740993 FROM lager WHERE id = 1)");
    vEdit(1, 1, QStringLiteral("9223372036854775807"));
    vGoTo(0);
    fHolds("(SELECT menge = 9223372036854775807 FROM lager WHERE id = 2)");
    EXPECT_EQ(cStrReports(), QString());
}

// A boolean column the driver gives as a truth value (BoolsAsChar=0) shows
// and takes "Ja" and "Nein", and the server stores them as true and false.
TEST_F(ViewsmithPostgresTest, ABooleanColumnTakesJaAndNein)
{
    const long lView = lAddPostgresView("Status", "status",
                                        "DROP TABLE IF EXISTS status;"
                                        "CREATE TABLE status (id serial PRIMARY KEY, aktiv boolean);"
                                        "INSERT INTO status (aktiv) VALUES (true), (NULL);",
                                        "SELECT * FROM status ORDER BY id", {{"id", 4, 2}, {"aktiv", 1, 1}}, "BoolsAsChar=0;");
    vOpen(lView);
    ASSERT_EQ(clRow(0), (QStringList{"1", "Ja"})) << cStrReports().toStdString();
    EXPECT_EQ(clRow(1), (QStringList{"2", ""}));
    vEdit(0, 1, QStringLiteral("Nein"));
    vEdit(1, 1, QStringLiteral("Ja"));
    vGoTo(0);
    vEdit(2, 1, QStringLiteral("Ja"));
    vGoTo(0);
    EXPECT_EQ(cStrReports(), QString());
    fHolds("(SELECT string_agg(id || '=' || aktiv, ',' ORDER BY id) = '1=false,2=true,3=true' FROM status)");
}

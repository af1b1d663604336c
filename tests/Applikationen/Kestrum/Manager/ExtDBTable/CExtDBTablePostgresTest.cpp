// The definition form over a data view of a PostgreSQL server through its
// ODBC driver: the server's table and fields to choose from, the commands
// the choice stores run on the server, the type names its fields offer, a
// typed command tested on the server (one that would change data is refused
// and the table keeps its rows), and switching back to the table choice.
#include "Platform/System/MessageBoxTypes.h"
#include "ExtDBTableFormFixture.h"
#include "../support/PostgresDataViewFixture.h"

#include <gtest/gtest.h>

class ExtDBTablePostgresTest : public PostgresDataViewFixture<ExtDBTableFormFixture> {
protected:
    // The form makes the field bindings itself.
    void vAddServerView() override { m_lView = lAddCustomersView("SELECT * FROM [kunden]", {}); }
};

TEST_F(ExtDBTablePostgresTest, TheTableChoiceOffersTheServersTableAndStoresCommandsThatRunThere)
{
    vOpen();
    const auto* pclTables = pclControl<QComboBox>("1011");
    ASSERT_GE(pclTables->count(), 2) << cStrReports().toStdString();
    EXPECT_EQ(pclTables->itemText(0), QStringLiteral("(Keine)"));
    EXPECT_EQ(pclTables->currentText(), QStringLiteral("kunden"));
    EXPECT_EQ(clSelectedFields(), (QStringList{"id", "name", "preis"}));
    ASSERT_EQ(pclProperties()->iGetRowCount(), 3) << cStrReports().toStdString();
    EXPECT_EQ(clOfferedTypes(0), (QStringList{"Zahl", "Betrag", "Text"}));
    EXPECT_EQ(clOfferedTypes(1), (QStringList{"Text", "Text (HTML-sicher)", "Betrag", "Grafik", "Hyperlink"}));
    vEditCell(1, 1, QStringLiteral("Kundenname"));
    EXPECT_EQ(cStrBinding("Name", "name"), QStringLiteral("Kundenname"));

    pclFields()->item(0)->setSelected(false);
    EXPECT_EQ(cStrRow("SqlCommand"), QStringLiteral("SELECT [name], [preis] FROM [kunden]"));
    EXPECT_FALSE(pclControl("1019")->isVisibleTo(m_pclView)) << pclControl<QPlainTextEdit>("1019")->toPlainText().toStdString();
    EXPECT_EQ(pclProperties()->iGetRowCount(), 2);
    EXPECT_EQ(pclProperties()->cStrGetItemText(1, 0), QStringLiteral("Kundenname")) << "the alias stays with its field";

    pclControl<QComboBox>("1011")->setCurrentIndex(0);
    EXPECT_EQ(cStrRow("TableName & \"|\" & SqlCommand"), QStringLiteral("???|SELECT * FROM [???]"));
    EXPECT_TRUE(pclControl("1019")->isVisibleTo(m_pclView));
}

TEST_F(ExtDBTablePostgresTest, ATypedCommandIsTestedOnTheServerAndOneThatWouldChangeDataIsRefused)
{
    vOpen();
    pclControl<QRadioButton>("1202")->click();
    for (const char* pszCommand : {"DELETE FROM kunden", "SELECT * FROM kunden; DELETE FROM kunden"}) {
        vApplyCommand(QString::fromUtf8(pszCommand), IDCANCEL);
        ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty()) << pszCommand;
        EXPECT_TRUE(m_clInteraction.m_aclReports.front().clStrText.startsWith(
            QStringLiteral("Fehler beim Ausführen des SQL-Kommandos :\r\n%1").arg(QString::fromUtf8(pszCommand))))
            << m_clInteraction.m_aclReports.front().clStrText.toStdString();
        EXPECT_EQ(cStrRow("SqlCommand"), QStringLiteral("SELECT * FROM [kunden]"));
    }
    fHolds("(SELECT count(*) FROM kunden) = 3");

    m_clInteraction.m_aclReports.clear();
    vTypeCommand(QStringLiteral("SELECT name FROM kunden WHERE preis > 1"));
    QTest::mouseClick(pclControl<QPushButton>("1203"), Qt::LeftButton);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
    EXPECT_EQ(cStrRow("TableName & \"|\" & CustomSqlCommand & \"|\" & SqlCommand"), QStringLiteral("???|-1|SELECT name FROM kunden WHERE preis > 1"));
    EXPECT_EQ(pclProperties()->iGetRowCount(), 1);

    // Back to the table choice: a typed command had no table, so none is chosen.
    m_clInteraction.vQueueAnswer(IDYES);
    pclControl<QRadioButton>("1201")->click();
    EXPECT_EQ(cStrRow("CustomSqlCommand & \"|\" & SqlCommand"), QStringLiteral("0|SELECT * FROM [???]"));
    EXPECT_TRUE(pclFields()->isEnabled());
}

// Editing in the grid manager with the mouse and the keys over an SQLite
// table of typed fields (a double, a date kept as text, a truth value 1 and
// an integer above 32 bits, as another program writes them): a row writes
// only the cells the user changed, each read by its field's type; a cell
// its field cannot take is refused with the field's name and leaves the row
// unwritten; a row the database refuses is reported in German only; the new-record row is left and written like every other row,
// also in an empty table.
#include "ViewsmithGridFixture.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridCellValue.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/System/CException.h"
#include "../support/TypedNumberCases.h"
#include "../support/UserDatabaseShell.h"
#include "../support/WaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

enum Column { Id, Name, Wert, Zeitpunkt, Aktiv, Zaehler };

} // namespace

class ViewsmithGridEditingTest : public ViewsmithGridFixture {
protected:
    void SetUp() override
    {
        ViewsmithGridFixture::SetUp();
        m_clStrUserDb = path(QStringLiteral("Messwerte.db"));
        vRunUserSql(m_clStrUserDb, QStringLiteral("CREATE TABLE Messwerte (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Wert REAL, "
                                                  "Zeitpunkt DATETIME, Aktiv BOOLEAN, Zaehler INTEGER);"));
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Messwerte"}, {"DatabasePath", m_clStrUserDb}, {"TableName", "Messwerte"},
                                         {"SqlCommand", "SELECT * FROM [Messwerte] ORDER BY ID"}});
        const struct {
            const char* pszField;
            long lDaoType;
            long lValueType;
        } aclBindings[] = {{"ID", 4, 2}, {"Name", 10, 1}, {"Wert", 7, 2}, {"Zeitpunkt", 8, 1}, {"Aktiv", 1, 1}, {"Zaehler", 4, 2}};
        int iPosition = 0;
        for (const auto& clBinding : aclBindings)
            lAdd(DBD_FieldBinding, {{"Name", clBinding.pszField}, {"FieldName", clBinding.pszField}, {"SourceTableId", m_lView},
                                    {"Type", clBinding.lValueType}, {"FieldType", clBinding.lDaoType}, {"BlockSize", 64},
                                    {"Position", iPosition++}});
    }
    void vFillTwoRecords()
    {
        vRunUserSql(m_clStrUserDb, QStringLiteral("INSERT INTO Messwerte (Name, Wert, Zeitpunkt, Aktiv, Zaehler) VALUES "
                                                  "('Pi', 3.14159265, '2024-03-06 14:30:15', 1, 3000000000), "
                                                  "('E', 2.718281828, '2024-03-07 08:00:00', 0, 5);"));
    }
    // Types the name into the first row and leaves it; the database refuses,
    // the report shows the German text and no words of the engine, and Cancel keeps the row as stored.
    void vExpectRefusalInGermanOnly(const QString& clStrTyped, const QString& clStrShown, const char* pszEngineText)
    {
        ASSERT_NE(pclType(0, Name, clStrTyped), nullptr);
        m_clInteraction.vQueueAnswer(IDCANCEL);
        vClick(1, Name);
        ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1) << cStrReports().toStdString();
        const QString clStrReport = m_clInteraction.m_aclReports[0].clStrText;
        EXPECT_TRUE(clStrReport.contains(clStrShown)) << clStrReport.toStdString();
        for (const char* pszEngine : {pszEngineText, "Meldung des Datenbankmoduls"})
            EXPECT_FALSE(clStrReport.contains(QLatin1String(pszEngine))) << clStrReport.toStdString();
        EXPECT_EQ(clRow(0)[Name], QStringLiteral("Pi"));
    }
    QString cStrUser(const QString& clStrSql) { return cStrUserQuery(m_clStrUserDb, clStrSql); }
    void vExpectEscapeAfterRetryRestores(int iRow, int iLeaveTo);
    QString cStrStored(int iId) { return cStrUser(QStringLiteral("SELECT Name, Wert, Zeitpunkt, Aktiv, Zaehler FROM Messwerte WHERE ID = %1;").arg(iId)); }

    QString m_clStrUserDb;
    long m_lView = 0;
};

TEST_F(ViewsmithGridEditingTest, ARowWritesOnlyItsChangedCellsEachByItsFieldsType)
{
    vFillTwoRecords();
    vOpenShown(m_lView);
    ASSERT_EQ(clRow(0), (QStringList{"1", "Pi", "3,14159265", "06.03.2024 14:30:15", "Ja", "3000000000"}));
    const QString clStrUntouched = QStringLiteral("Pi|3.14159265|2024-03-06 14:30:15|1|3000000000");
    ASSERT_EQ(cStrStored(1), clStrUntouched);

    // One cell typed, the row left by a click on the other one: the other
    // fields keep their values and their storage kinds exactly.
    const struct {
        Column eColumn;
        const char* pszTyped;
        const char* pszStored;
    } aclCases[] = {
        {Name, "Tau", "Tau|3.14159265|2024-03-06 14:30:15|1|3000000000"},
        {Wert, "2,5", "Tau|2.5|2024-03-06 14:30:15|1|3000000000"},
        // Without a comma a point is the decimal separator, not the thousands'.
        {Wert, "1.250", "Tau|1.25|2024-03-06 14:30:15|1|3000000000"},
        {Aktiv, "Nein", "Tau|1.25|2024-03-06 14:30:15|0|3000000000"},
        {Aktiv, "ja", "Tau|1.25|2024-03-06 14:30:15|-1|3000000000"},
        // An INTEGER of the file holds 64 bits, beyond what a double holds exactly too.
        {Zaehler, "3000000001", "Tau|1.25|2024-03-06 14:30:15|-1|3000000001"},
        {Zaehler, "-9007199254740993", "Tau|1.25|2024-03-06 14:30:15|-1|-9007199254740993"},
        {Zaehler, "42", "Tau|1.25|2024-03-06 14:30:15|-1|42"},
        // A date is stored as the day number the record-set layer keeps for dates.
        {Zeitpunkt, "07.03.2024 08:00:00", "Tau|1.25|45358.3333333333|-1|42"},
    };
    for (const auto& clCase : aclCases) {
        ASSERT_NE(pclType(0, clCase.eColumn, QString::fromUtf8(clCase.pszTyped)), nullptr) << clCase.pszTyped;
        vClick(1, Name);
        EXPECT_EQ(pclGrid()->currentIndex().row(), 1) << clCase.pszTyped;
        EXPECT_EQ(cStrStored(1), QString::fromUtf8(clCase.pszStored)) << clCase.pszTyped << '\n' << cStrReports().toStdString();
    }
    EXPECT_EQ(clRow(0)[Zeitpunkt], QStringLiteral("07.03.2024 08:00:00"));
    EXPECT_EQ(cStrUser(QStringLiteral("SELECT typeof(Wert), typeof(Aktiv), typeof(Zaehler) FROM Messwerte WHERE ID = 1;")),
              QStringLiteral("real|integer|integer"));
    // The other record was never touched.
    EXPECT_EQ(cStrStored(2), QStringLiteral("E|2.718281828|2024-03-07 08:00:00|0|5"));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}

// The record form's table of typed numbers: read alike, shown as the form shows them.
TEST_F(ViewsmithGridEditingTest, NumbersAreReadAsTheFormReadsThemAndShownAsTheyAreTypedBack)
{
    vFillTwoRecords();
    vOpenShown(m_lView);
    QLineEdit* pclEditor = pclOpenEditor(0, Wert);
    ASSERT_NE(pclEditor, nullptr);
    EXPECT_EQ(pclEditor->text(), QStringLiteral("3,14159265")) << "the editor starts from every stored digit";
    QTest::keyClick(pclEditor, Qt::Key_Escape);
    const QString clStrWert = QStringLiteral("SELECT Wert FROM Messwerte WHERE ID = 1;");
    for (const CTypedNumberCase& clCase : s_aclTypedNumbers) {
        ASSERT_NE(pclType(0, Wert, QString::fromUtf8(clCase.pszTyped)), nullptr) << clCase.pszTyped;
        vClick(1, Name);
        EXPECT_EQ(cStrUser(clStrWert), QString::fromUtf8(clCase.pszStored)) << clCase.pszTyped << '\n' << cStrReports().toStdString();
        EXPECT_EQ(clRow(0)[Wert], QString::fromUtf8(clCase.pszShown)) << clCase.pszTyped;
    }
    // Texts that are no number are refused by the cell's reader; one of them
    // through the grid (a second refusal within moments is not asked again).
    CDaoFieldInfo clDouble;
    clDouble.m_strName = QStringLiteral("Wert");
    clDouble.m_nType = dbDouble;
    for (const char* pszTyped : s_apszNoNumbers) {
        const QString clStrTyped = QString::fromUtf8(pszTyped);
        EXPECT_THROW(CGridCellValue::clValue(clDouble, FVT_Number, clStrTyped, QStringLiteral("EUR")), CException) << pszTyped;
    }
    const QString clStrLast = cStrUser(clStrWert);
    const QString clStrTyped = QString::fromUtf8(s_apszNoNumbers[0]);
    ASSERT_NE(pclType(0, Wert, clStrTyped), nullptr);
    m_clInteraction.vQueueAnswer(IDCANCEL);
    vClick(1, Name);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.contains(QStringLiteral("Der eingegebene Wert \"%1\" ist keine gültige Zahl.").arg(clStrTyped)))
        << m_clInteraction.m_aclReports[0].clStrText.toStdString();
    EXPECT_EQ(cStrUser(clStrWert), clStrLast);
}

TEST_F(ViewsmithGridEditingTest, ACellItsFieldCannotTakeIsRefusedByNameAndNothingOfTheRowIsWritten)
{
    vFillTwoRecords();
    vOpenShown(m_lView);
    const QString clStrStored = cStrStored(1);
    const struct {
        Column eColumn;
        const char* pszTyped;
        const char* pszRefusal;
    } aclCases[] = {
        {Wert, "abc", "Der eingegebene Wert \"abc\" ist keine gültige Zahl."},
        {Zaehler, "1,5", "Der eingegebene Wert \"1,5\" ist keine gültige Ganzzahl."},
        {Zeitpunkt, "gestern", "Der eingegebene Wert \"gestern\" ist kein gültiges Datum."},
        {Aktiv, "vielleicht", "Der eingegebene Wert \"vielleicht\" ist weder \"Ja\" noch \"Nein\"."},
    };
    const char* const apszFields[] = {"ID", "Name", "Wert", "Zeitpunkt", "Aktiv", "Zaehler"};
    for (const auto& clCase : aclCases) {
        m_clInteraction.m_aclReports.clear();
        // The name changes in the same row, then the cell that cannot be taken.
        ASSERT_NE(pclType(0, Name, QStringLiteral("Neu")), nullptr);
        ASSERT_NE(pclType(0, clCase.eColumn, QString::fromUtf8(clCase.pszTyped)), nullptr);
        m_clInteraction.vQueueAnswer(IDCANCEL);
        vClick(1, Name);
        ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1) << cStrReports().toStdString();
        const QString clStrReport = m_clInteraction.m_aclReports[0].clStrText;
        EXPECT_TRUE(clStrReport.startsWith(QStringLiteral("Fehler beim Schreiben der Daten für das Feld \"%1\" in die Datenbank")
                                               .arg(QLatin1String(apszFields[clCase.eColumn]))))
            << clStrReport.toStdString();
        EXPECT_TRUE(clStrReport.contains(QString::fromUtf8(clCase.pszRefusal))) << clStrReport.toStdString();
        // Cancel drops the whole change: the row shows what is stored, and that is as before.
        EXPECT_EQ(pclGrid()->currentIndex().row(), 1) << clCase.pszTyped;
        EXPECT_EQ(clRow(0)[Name], QStringLiteral("Pi"));
        EXPECT_EQ(cStrStored(1), clStrStored) << clCase.pszTyped;
    }
}

// "Wiederholen" on a refused row keeps the typed texts; Escape then puts the
// stored values back, in a stored record and in the new-record row alike.
// Each in a grid of its own: a second refusal within moments is not asked.
void ViewsmithGridEditingTest::vExpectEscapeAfterRetryRestores(int iRow, int iLeaveTo)
{
    vFillTwoRecords();
    vOpenShown(m_lView);
    const QString clStrStored = cStrStored(1);
    const QStringList clStrAryShown = clRow(0);
    ASSERT_NE(pclType(iRow, Name, QStringLiteral("Neu")), nullptr);
    ASSERT_NE(pclType(iRow, Wert, QStringLiteral("abc")), nullptr);
    m_clInteraction.vQueueAnswer(IDRETRY);
    vClick(iLeaveTo, Name);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1) << cStrReports().toStdString();
    ASSERT_EQ(pclGrid()->currentIndex().row(), iRow);
    ASSERT_EQ(clRow(iRow)[Wert], QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(pclGrid()->fHasPendingRow());
    EXPECT_EQ(clRow(0), clStrAryShown);
    EXPECT_EQ(clRow(2)[Name], QString());
    EXPECT_EQ(pclModel()->rowCount(), 3) << "two records and the new-record row";
    // Leaving the row afterwards writes nothing and asks nothing.
    vClick(iLeaveTo, Name);
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1) << cStrReports().toStdString();
    EXPECT_EQ(cStrStored(1), clStrStored);
    EXPECT_EQ(cStrUser(QStringLiteral("SELECT count(*) FROM Messwerte;")), QStringLiteral("2"));
}

TEST_F(ViewsmithGridEditingTest, EscapeAfterRetryPutsTheStoredValuesBack)
{
    vExpectEscapeAfterRetryRestores(0, 1);
}

TEST_F(ViewsmithGridEditingTest, EscapeAfterRetryDropsTheNewRecord)
{
    vExpectEscapeAfterRetryRestores(2, 0);
}

// Each case in a grid of its own: a second refusal within moments of the first is not asked again.
TEST_F(ViewsmithGridEditingTest, ARowTheDatabaseRefusesIsReportedInGermanOnly)
{
    vFillTwoRecords();
    vRunUserSql(m_clStrUserDb, QStringLiteral("CREATE UNIQUE INDEX EinName ON Messwerte (Name);"));
    vOpenShown(m_lView);
    vExpectRefusalInGermanOnly(QStringLiteral("E"),
                               QStringLiteral("Die Änderungen wurden nicht übernommen, weil sie im Index, im Primärschlüssel oder in "
                                              "einer Beziehung doppelte Werte erzeugen würden."),
                               "UNIQUE constraint failed");
}

TEST_F(ViewsmithGridEditingTest, ATriggersRefusalIsReportedInItsAuthorsWords)
{
    vFillTwoRecords();
    vRunUserSql(m_clStrUserDb, QStringLiteral("CREATE TRIGGER Sperre BEFORE UPDATE ON Messwerte WHEN NEW.Name = 'Tau' BEGIN"
                                              " SELECT RAISE(ABORT, 'Tau ist gesperrt'); END;"));
    vOpenShown(m_lView);
    vExpectRefusalInGermanOnly(QStringLiteral("Tau"), QStringLiteral("Tau ist gesperrt"), "Meldung des Datenbankmoduls");
}

TEST_F(ViewsmithGridEditingTest, TheFirstRecordOfAnEmptyTableIsWrittenWhenItsRowIsLeftAnyWay)
{
    const struct {
        const char* pszWay;
        Column eColumn;
        std::function<void(QLineEdit*)> fnLeave;
        int iCurrentRow;
        int iRows;
    } aclWays[] = {
        {"Enter", Name, [](QLineEdit* pclEdit) { QTest::keyClick(pclEdit, Qt::Key_Return); }, 0, 2},
        {"Down", Name, [](QLineEdit* pclEdit) { QTest::keyClick(pclEdit, Qt::Key_Down); }, 1, 2},
        // Tab in the last column goes on editing in the next row, the new
        // new-record row, which shows the row after it again.
        {"Tab", Zaehler, [](QLineEdit* pclEdit) { QTest::keyClick(pclEdit, Qt::Key_Tab); }, 1, 3},
        {"click below", Name, [this](QLineEdit*) { vClick(1, Wert); }, 1, 2},
    };
    for (const auto& clWay : aclWays) {
        vRunUserSql(m_clStrUserDb, QStringLiteral("DELETE FROM Messwerte;"));
        if (!m_pclView) {
            vOpenShown(m_lView);
        } else {
            // Hidden and shown again, the grid reads the emptied table anew.
            vSend(CMD_HIDE);
            vShow();
        }
        ASSERT_EQ(pclModel()->rowCount(), 1) << clWay.pszWay;
        QLineEdit* pclEdit = pclType(0, clWay.eColumn, QStringLiteral("7"));
        ASSERT_NE(pclEdit, nullptr) << clWay.pszWay;
        clWay.fnLeave(pclEdit);
        // The record is written (its row shows its id) and a new-record row follows it.
        EXPECT_TRUE(fWaitFor([this] { return !pclGrid()->fHasPendingRow() && clRow(0)[Id] != QLatin1String("(AutoWert)"); }))
            << clWay.pszWay;
        EXPECT_EQ(pclModel()->rowCount(), clWay.iRows) << clWay.pszWay;
        EXPECT_EQ(cStrUser(QStringLiteral("SELECT count(*) FROM Messwerte;")), QStringLiteral("1")) << clWay.pszWay;
        EXPECT_EQ(cStrUser(QStringLiteral("SELECT %1 FROM Messwerte;").arg(clWay.eColumn == Name ? "Name" : "Zaehler")), QStringLiteral("7"))
            << clWay.pszWay;
        EXPECT_EQ(clRow(1)[Id], QStringLiteral("(AutoWert)")) << clWay.pszWay;
        EXPECT_EQ(pclGrid()->currentIndex().row(), clWay.iCurrentRow) << clWay.pszWay;
        EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << clWay.pszWay << cStrReports().toStdString();
    }

    // An editor closed on the new-record row without a change adds nothing.
    QLineEdit* pclEdit = pclType(1, Name, QString());
    ASSERT_NE(pclEdit, nullptr);
    EXPECT_EQ(pclModel()->rowCount(), 3);
    QTest::keyClick(pclEdit, Qt::Key_Escape);
    EXPECT_TRUE(fWaitFor([this] { return pclModel()->rowCount() == 2; }));
    EXPECT_EQ(cStrUser(QStringLiteral("SELECT count(*) FROM Messwerte;")), QStringLiteral("1"));
}

// What the record form stores from what the user types, over a table made
// as the internal database makes its tables (field types, required fields
// in our catalogue): German numbers read alike whatever their digits, shown
// as they are typed back; a cleared date stored as no value or refused;
// the first record of an empty table laid out as any and shown as saved
// with its new key.
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "../support/TypedNumberCases.h"
#include "../support/WaitFor.h"
#include "ColumnlinkFormFixture.h"

#include <QLocale>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

struct CUserField {
    const char* pszName;
    short nType;
    bool fRequired;
    // The default as the structure dialog keeps it, for the tests of defaults.
    const char* pszDefault;
};

// Slot 1 ID, 2 Name, 3 Preis, 4 Wert, 5 Datum, 6 Termin.
const CUserField s_aclFields[] = {
    {"Name", dbText, true, "\"Grüße aus Köln\""}, {"Preis", dbCurrency, false, "1.5"}, {"Wert", dbDouble, false, "0.25"},
    {"Datum", dbDate, false, "#2025-12-24#"},       {"Termin", dbDate, true, ""},
};

} // namespace

class ColumnlinkSaveTest : public ColumnlinkFormFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        m_clStrUserDb = path(QStringLiteral("User.mdb"));
        {
            CDaoDatabase clUser(&m_clWorkspace);
            clUser.Create(m_clStrUserDb);
        }
        vMakeTable(false);
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Posten"}, {"DatabasePath", m_clStrUserDb}, {"TableName", "Posten"},
                                         {"SqlCommand", "SELECT * FROM [Posten] ORDER BY ID"}});
        int iPosition = 0;
        lAdd(DBD_FieldBinding, {{"Name", "ID"}, {"FieldName", "ID"}, {"SourceTableId", m_lView}, {"Type", 1}, {"FieldType", long{dbLong}},
                                {"BlockSize", 64}, {"Position", iPosition++}});
        for (const CUserField& clField : s_aclFields)
            lAdd(DBD_FieldBinding, {{"Name", clField.pszName}, {"FieldName", clField.pszName}, {"SourceTableId", m_lView}, {"Type", 1},
                                    {"FieldType", long{clField.nType}}, {"BlockSize", 64}, {"Position", iPosition++}});
    }
    // Makes the table "Posten" anew, its fields with or without their defaults.
    void vMakeTable(bool fWithDefaults)
    {
        CDaoDatabase clUser(&m_clWorkspace);
        clUser.Open(m_clStrUserDb);
        if (clUser.GetTableDefCount() > 0)
            clUser.DeleteTableDef(QStringLiteral("Posten"));
        CDaoTableDef clTable(&clUser);
        clTable.Create(QStringLiteral("Posten"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        for (const CUserField& clField : s_aclFields) {
            CDaoFieldInfo clInfo;
            clInfo.m_strName = QString::fromUtf8(clField.pszName);
            clInfo.m_nType = clField.nType;
            clInfo.m_lSize = clField.nType == dbText ? 50 : 8;
            clInfo.m_bRequired = clField.fRequired;
            if (fWithDefaults)
                clInfo.m_strDefaultValue = QString::fromUtf8(clField.pszDefault);
            clTable.CreateField(clInfo);
        }
        clTable.Append();
        clTable.Close();
        clUser.Close();
    }
    void vUserSql(const QString& clStrSql)
    {
        CDaoDatabase clUser(&m_clWorkspace);
        clUser.Open(m_clStrUserDb);
        clUser.Execute(clStrSql);
        clUser.Close();
    }
    void vInsert(const char* pszValues)
    {
        vUserSql(QStringLiteral("INSERT INTO Posten (Name, Preis, Wert, Datum, Termin) VALUES %1").arg(QString::fromUtf8(pszValues)));
    }
    // The stored values of the fields, "|" between them: numbers and dates
    // (their serial days) in C notation, NULL for no value.
    QString cStrStored(const QString& clStrFields, const QString& clStrWhere = QStringLiteral("ID = 1"))
    {
        CDaoDatabase clUser(&m_clWorkspace);
        clUser.Open(m_clStrUserDb);
        CDaoRecordset clRows(&clUser);
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT %1 FROM [Posten] WHERE %2").arg(clStrFields, clStrWhere));
        QStringList clStrAryRows;
        for (; !clRows.IsEOF(); clRows.MoveNext()) {
            QStringList clStrAryValues;
            for (short i = 0; i < clRows.GetFieldCount(); ++i) {
                const COleVariant clValue = clRows.GetFieldValue(i);
                if (clValue.vt == VT_NULL)
                    clStrAryValues << QStringLiteral("NULL");
                else if (clValue.vt == VT_BSTR)
                    clStrAryValues << clValue.bstrVal;
                else
                    clStrAryValues << QString::number(clValue.dGetDouble(), 'g', QLocale::FloatingPointShortest);
            }
            clStrAryRows << clStrAryValues.join(u'|');
        }
        clRows.Close();
        clUser.Close();
        return clStrAryRows.join(u'\n');
    }
    void vOpen() { ColumnlinkFormFixture::vOpen(m_lView); }
    // Clears the entry with the keys a user presses: select all, Backspace.
    void vClear(const char* pszId)
    {
        pclEdit(pszId)->setFocus();
        QTest::keyClick(pclEdit(pszId), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pclEdit(pszId), Qt::Key_Backspace);
    }

    QString m_clStrUserDb;
    long m_lView = 0;
};

// A point is a decimal comma in every value without a comma; what the form shows afterwards
// is what the user types to store the same value again.
TEST_F(ColumnlinkSaveTest, TypedNumbersAreReadAlikeAndShownAsTheyAreTypedBack)
{
    vInsert("('Anna', 1.5, 1.5, NULL, 46000)");
    vOpen();
    EXPECT_EQ(pclEdit("1013")->text(), QStringLiteral("1,50"));
    EXPECT_EQ(pclEdit("1016")->text(), QStringLiteral("1,5")) << "not the C library's 1.500000";
    const struct {
        const char* pszEntry;
        const char* pszTyped;
        const char* pszStored;
        const char* pszShown;
    } aclCases[] = {
        {"1016", "1.5", "1.5", "1,5"},
        {"1016", "1.234", "1.234", "1,234"},
        {"1016", "1.500", "1.5", "1,5"},
        {"1016", "1,25", "1.25", "1,25"},
        {"1016", "-0.001", "-0.001", "-0,001"},
        {"1016", "1234", "1234", "1234"},
        {"1016", "0.1", "0.1", "0,1"},
        {"1013", "1.234", "1.234", "1,234"},
        {"1013", "1.500", "1.5", "1,50"},
        {"1013", "12.5", "12.5", "12,50"},
        {"1013", "0,0051", "0.0051", "0,0051"},
        {"1013", "-7", "-7", "-7,00"},
    };
    for (const auto& clCase : aclCases) {
        const QString clStrColumn = QString::fromLatin1(clCase.pszEntry) == QStringLiteral("1013") ? QStringLiteral("Preis") : QStringLiteral("Wert");
        vRetype(clCase.pszEntry, QString::fromUtf8(clCase.pszTyped));
        vToolbar(TOOLBAR_APPLY);
        EXPECT_EQ(cStrStored(clStrColumn), QString::fromUtf8(clCase.pszStored))
            << clCase.pszTyped;
        EXPECT_EQ(pclEdit(clCase.pszEntry)->text(), QString::fromUtf8(clCase.pszShown)) << clCase.pszTyped;
    }
    // The numbers the grid reads alike.
    for (const CTypedNumberCase& clCase : s_aclTypedNumbers) {
        vRetype("1016", QString::fromUtf8(clCase.pszTyped));
        vToolbar(TOOLBAR_APPLY);
        EXPECT_EQ(cStrStored(QStringLiteral("Wert")), QString::fromUtf8(clCase.pszStored)) << clCase.pszTyped;
        EXPECT_EQ(pclEdit("1016")->text(), QString::fromUtf8(clCase.pszShown)) << clCase.pszTyped;
    }
    // A German amount with thousands dots.
    vRetype("1013", QStringLiteral("1.234,50"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrStored(QStringLiteral("Preis")), QStringLiteral("1234.5"));
    EXPECT_EQ(pclEdit("1013")->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(cStrReports(), QString());

    // Texts that are no number: refused, nothing stored, the text kept.
    for (const char* pszTyped : s_apszNoNumbers) {
        m_clInteraction.m_aclReports.clear();
        vRetype("1013", QString::fromUtf8(pszTyped));
        vToolbar(TOOLBAR_APPLY);
        EXPECT_TRUE(cStrReports().contains(QStringLiteral("Der eingegebene Wert \"%1\" ist keine gültige Zahl.").arg(QString::fromUtf8(pszTyped))))
            << cStrReports().toStdString();
        EXPECT_EQ(cStrStored(QStringLiteral("Preis")), QStringLiteral("1234.5"));
        EXPECT_EQ(pclEdit("1013")->text(), QString::fromUtf8(pszTyped));
    }
}

TEST_F(ColumnlinkSaveTest, AClearedDateIsStoredAsNoValueOrRefusedWhereTheFieldNeedsOne)
{
    vInsert("('Anna', NULL, NULL, 46015, 46016)");
    vOpen();
    EXPECT_EQ(pclEdit("1019")->text(), QStringLiteral("24.12.2025"));
    vClear("1019");
    EXPECT_EQ(cStrText("1018"), QStringLiteral("Datum *"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrReports(), QString());
    EXPECT_EQ(cStrStored(QStringLiteral("Datum, Termin")), QStringLiteral("NULL|46016"));
    EXPECT_EQ(pclEdit("1019")->text(), QString());
    EXPECT_EQ(cStrText("1018"), QStringLiteral("Datum"));

    // A German date typed into the cleared field is stored and shown again.
    vTypeText(pclEdit("1019"), QStringLiteral("1.2.2026"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrStored(QStringLiteral("Datum")), QStringLiteral("46054"));
    EXPECT_EQ(pclEdit("1019")->text(), QStringLiteral("01.02.2026"));

    // The required date refuses to be cleared: a message, the row as it was, the typed state kept.
    vClear("1022");
    vToolbar(TOOLBAR_APPLY);
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Das Feld »Termin« muss einen Wert enthalten."))) << cStrReports().toStdString();
    EXPECT_EQ(cStrStored(QStringLiteral("Termin")), QStringLiteral("46016"));
    EXPECT_EQ(cStrText("1021"), QStringLiteral("Termin *"));
    EXPECT_EQ(cStrStored(QStringLiteral("ID"), QStringLiteral("Datum = 0 OR Termin = 0")), QString());
}

// Each typed into the first record of the empty table, which is laid out as
// every other record: single-line entries, every field on the page (ID 1,
// Name 2, Preis 3, Wert 4, Datum 5, Termin 6). The saved record is shown with
// its new key, without a rebuild of the form.
TEST_F(ColumnlinkSaveTest, TheFirstRecordOfAnEmptyTableIsLaidOutAsAnyAndShownAsSavedWithItsNewKey)
{
    const struct {
        const char* pszEntry;
        const char* pszTyped;
        const char* pszShown;
        const char* pszColumn;
        const char* pszStored;
    } aclCases[] = {
        {"1009", "Anna", "Anna", "Name", "Anna"},
        {"1013", "7.5", "7,50", "Preis", "7.5"},
        {"1016", "2.25", "2,25", "Wert", "2.25"},
        {"1019", "24.12.2025", "24.12.2025", "Datum", "46015"},
    };
    int iRecord = 0;
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszColumn);
        vUserSql(QStringLiteral("DELETE FROM [Posten]"));
        if (iRecord == 0)
            vOpen();
        else
            vNotify(DBD_SourceTable, m_lView);
        // The empty table starts a new record at once.
        ASSERT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 1"));
        for (const char* pszEntry : {"1006", "1009", "1013", "1016", "1019", "1022"}) {
            EXPECT_TRUE(pclEdit(pszEntry)->isVisible()) << pszEntry;
        }
        for (const char* pszEntry : {"1007", "1014", "1020"})
            EXPECT_FALSE(pclControl<QPlainTextEdit>(pszEntry)->isVisible()) << pszEntry;
        QLineEdit* pclEntry = pclEdit(clCase.pszEntry);
        vTypeText(pclEntry, QString::fromUtf8(clCase.pszTyped));
        // The required fields get their values.
        if (pclEntry != pclEdit("1009"))
            vTypeText(pclEdit("1009"), QStringLiteral("Anna"));
        vTypeText(pclEdit("1022"), QStringLiteral("1.1.2026"));
        const int iReloads = m_clInterface.m_iRenotified;
        vToolbar(TOOLBAR_APPLY);
        ++iRecord;
        EXPECT_EQ(cStrReports(), QString());
        EXPECT_EQ(cStrStored(QStringLiteral("ID, %1").arg(QString::fromLatin1(clCase.pszColumn)), QStringLiteral("True")),
                  QStringLiteral("%1|%2").arg(QString::number(iRecord), QString::fromUtf8(clCase.pszStored)));
        EXPECT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 1"));
        EXPECT_EQ(pclEdit("1006")->text(), QString::number(iRecord)) << "the new key";
        EXPECT_EQ(pclEntry->text(), QString::fromUtf8(clCase.pszShown));
        EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 3) << "nothing left to save";
        EXPECT_EQ(m_clInterface.m_iRenotified, iReloads) << "the layout fits the saved record";
    }
}

// A new record shows each field's default as the form shows such a value
// (the grid's new-record row shows the same), empty where a field has none;
// a save stores what was shown, as untouched fields take their defaults.
TEST_F(ColumnlinkSaveTest, ANewRecordShowsTheFieldsDefaultsAndStoresWhatItShowed)
{
    vMakeTable(true);
    vInsert("('Anna', NULL, NULL, NULL, 46000)");
    vOpen();
    vClick("1064");
    ASSERT_EQ(cStrText("1065"), QStringLiteral("2. Datensatz von 2"));
    const struct {
        const char* pszEntry;
        const char* pszShown;
    } aclCases[] = {{"1006", ""}, {"1009", "Grüße aus Köln"}, {"1013", "1,50"}, {"1016", "0,25"}, {"1019", "24.12.2025"}, {"1022", ""}};
    for (const auto& clCase : aclCases)
        EXPECT_EQ(pclEdit(clCase.pszEntry)->text(), QString::fromUtf8(clCase.pszShown)) << clCase.pszEntry;
    EXPECT_EQ(cStrText("1011"), QStringLiteral("Preis")) << "a default is no change of the user's";
    vTypeText(pclEdit("1022"), QStringLiteral("1.1.2026"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrReports(), QString());
    EXPECT_EQ(cStrStored(QStringLiteral("Name, Preis, Wert, Datum, Termin"), QStringLiteral("ID = 2")),
              QStringLiteral("Grüße aus Köln|1.5|0.25|46015|46023"));
    // The saved record shows the same values, its new key and the typed date too.
    for (const auto& clCase : aclCases) {
        if (*clCase.pszShown) {
            EXPECT_EQ(pclEdit(clCase.pszEntry)->text(), QString::fromUtf8(clCase.pszShown)) << "after the save: " << clCase.pszEntry;
        }
    }
    EXPECT_EQ(pclEdit("1006")->text(), QStringLiteral("2"));
    EXPECT_EQ(pclEdit("1022")->text(), QStringLiteral("01.01.2026"));
}

// A cleared number is no value, as a cleared date is and as the grid stores
// an emptied cell: stored empty and shown empty, an amount, a double and a
// whole number alike (slot 7 holds the whole number).
TEST_F(ColumnlinkSaveTest, AClearedNumberIsStoredAsNoValue)
{
    {
        CDaoDatabase clUser(&m_clWorkspace);
        clUser.Open(m_clStrUserDb);
        CDaoTableDef clTable(&clUser);
        clTable.Open(QStringLiteral("Posten"));
        clTable.CreateField(QStringLiteral("Menge"), dbLong, 4);
    }
    lAdd(DBD_FieldBinding, {{"Name", "Menge"}, {"FieldName", "Menge"}, {"SourceTableId", m_lView}, {"Type", 1}, {"FieldType", long{dbLong}},
                            {"BlockSize", 64}, {"Position", 6}});
    vUserSql(QStringLiteral("INSERT INTO Posten (Name, Preis, Wert, Termin, Menge) VALUES ('Anna', 1.5, 2.5, 46000, 7)"));
    vOpen();
    ASSERT_EQ(pclEdit("1025")->text(), QStringLiteral("7")) << cStrReports().toStdString();
    for (const char* pszEntry : {"1013", "1016", "1025"})
        vClear(pszEntry);
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrReports(), QString());
    EXPECT_EQ(cStrStored(QStringLiteral("Preis, Wert, Menge")), QStringLiteral("NULL|NULL|NULL"));
    for (const char* pszEntry : {"1013", "1016", "1025"})
        EXPECT_EQ(pclEdit(pszEntry)->text(), QString()) << pszEntry;
}

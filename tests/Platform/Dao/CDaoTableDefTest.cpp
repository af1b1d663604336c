// Table definitions and the catalogue: the DAO properties of every field
// survive closing the file, fields are added, renamed and deleted on stored
// tables, and the rebuild of a changed column keeps its data.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <gtest/gtest.h>

// Exercises table definitions in both their forms: built in memory with Create and stored by
// Append, and opened on a stored table and changed in place. The results are checked by reading
// the definitions back, by writing rows on which the stored properties take effect, and by opening
// record sets after the schema has changed. Refused calls are compared by their DAO error number.
// The last test works with two connections to one file and shows that a set opened again gives the
// table's present fields, whichever connection changed them.
class CDaoTableDefTest : public DaoFixture {};

TEST_F(CDaoTableDefTest, EveryFieldPropertySurvivesReopeningTheFile)
{
    // Each row is one field as it is asked for, with lStoredSize as the size that must be read
    // back. The two differ where 0 is asked for and the type has a size of its own: the text Kurz
    // becomes 255 and the long Anzahl 4, while memo and long binary stay at 0.
    const struct {
        const char* pszName;
        short nType;
        long lSize;
        long lAttributes;
        bool fRequired;
        bool fZeroLength;
        const char* pszDefault;
        long lStoredSize;
    } aclCases[] = {
        {"ID", dbLong, 4, dbAutoIncrField, false, false, "", 4},
        {"Name", dbText, 50, 0, true, false, "", 50},
        {"Kurz", dbText, 0, 0, false, true, "\"x\"", 255},
        {"Memo", dbMemo, 0, 0, false, true, "", 0},
        {"Anzahl", dbLong, 0, 0, false, false, "0", 4},
        {"Klein", dbInteger, 2, 0, false, false, "-1", 2},
        {"Wenig", dbByte, 1, 0, false, false, "", 1},
        {"Aktiv", dbBoolean, 1, 0, false, false, "True", 1},
        {"Wann", dbDate, 8, 0, false, false, "", 8},
        {"Betrag", dbCurrency, 8, 0, false, false, "", 8},
        {"Anteil", dbSingle, 4, 0, false, false, "", 4},
        {"Wert", dbDouble, 8, 0, false, false, "", 8},
        {"Bild", dbLongBinary, 0, 0, false, false, "", 0},
        {"Kennung", dbBinary, 16, 0, false, false, "", 16},
        {"Teil %1", dbText, 10, 0, false, true, "", 10},   // a placeholder in a name stays a name
    };
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Create(QStringLiteral("ALLES"));
    for (const auto& clCase : aclCases) {
        CDaoFieldInfo clField;
        clField.m_strName = QString::fromUtf8(clCase.pszName);
        clField.m_nType = clCase.nType;
        clField.m_lSize = clCase.lSize;
        clField.m_lAttributes = clCase.lAttributes;
        clField.m_bRequired = clCase.fRequired;
        clField.m_bAllowZeroLength = clCase.fZeroLength;
        clField.m_strDefaultValue = QString::fromUtf8(clCase.pszDefault);
        clField.m_strValidationRule = QStringLiteral("<> 7");
        clTable.CreateField(clField);
    }
    // Append stores the table with the fields collected so far. Closing and opening the database
    // afterwards makes the properties come from the file and not from this definition.
    clTable.Append();
    m_clDatabase.Close();
    m_clDatabase.Open(m_clStrPath);

    CDaoTableDef clRead(&m_clDatabase);
    clRead.Open(QStringLiteral("alles"));
    // The table was opened as "alles"; GetName must give the spelling it was created with.
    EXPECT_EQ(clRead.GetName(), QStringLiteral("ALLES"));
    // The loop below uses the field number as index into aclCases, so a wrong count has to end the
    // test here.
    ASSERT_EQ(clRead.GetFieldCount(), static_cast<short>(std::size(aclCases)));
    for (int i = 0; i < clRead.GetFieldCount(); ++i) {
        const auto& clCase = aclCases[i];
        CDaoFieldInfo clField;
        // The full level is needed because the default value is not part of the smaller ones.
        clRead.GetFieldInfo(i, clField, AFX_DAO_ALL_INFO);
        SCOPED_TRACE(clCase.pszName);
        EXPECT_EQ(clField.m_strName, QString::fromUtf8(clCase.pszName));
        EXPECT_EQ(clField.m_nType, clCase.nType);
        EXPECT_EQ(clField.m_lSize, clCase.lStoredSize);
        // Only the auto-increment bit has to survive; other bits may differ from what was asked.
        EXPECT_EQ(clField.m_lAttributes & dbAutoIncrField, clCase.lAttributes & dbAutoIncrField);
        EXPECT_EQ(clField.m_bRequired, clCase.fRequired);
        EXPECT_EQ(clField.m_bAllowZeroLength, clCase.fZeroLength);
        EXPECT_EQ(clField.m_strDefaultValue, QString::fromUtf8(clCase.pszDefault));
        EXPECT_EQ(clField.m_nOrdinalPosition, i);
    }
    // Defaults apply to rows added without the field.
    m_clDatabase.Execute(QStringLiteral("INSERT INTO ALLES (Name) VALUES ('a')"));
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("ALLES"));
    // The stored default is the expression "x" with its quotes; the row receives its value, the
    // bare letter.
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Kurz")).bstrVal, QStringLiteral("x"));
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Klein")).iVal, -1);
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Aktiv")).boolVal, VARIANT_TRUE);
    clSet.Edit();
    // This text has exactly the 10 characters the field allows. The 11 of 'elf Zeichen' below are
    // refused with 3163, so the size is checked for SQL statements too.
    clSet.SetFieldValue(QStringLiteral("Teil %1"), COleVariant(QStringLiteral("zehn Zeich")));
    clSet.Update();
    EXPECT_EQ(clScalar(QStringLiteral("SELECT [Teil %1] FROM ALLES")).bstrVal, QStringLiteral("zehn Zeich"));
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.Execute(QStringLiteral("UPDATE ALLES SET [Teil %1] = 'elf Zeichen'")); }), 3163);
    // Name is missing here and has no default, which gives 3314.
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.Execute(QStringLiteral("INSERT INTO ALLES (Kurz) VALUES ('b')")); }), 3314);
    // A byte field ends at 255, so 300 is out of range and gives 3349.
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.Execute(QStringLiteral("INSERT INTO ALLES (Name, Wenig) VALUES ('c', 300)")); }), 3349);
    // A text that is no number cannot be converted for a long field and gives 3421, instead of
    // being stored as it stands.
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.Execute(QStringLiteral("INSERT INTO ALLES (Name, Anzahl) VALUES ('d', 'viele')")); }), 3421);
}

TEST_F(CDaoTableDefTest, TablesAreListedWithTheCatalogueAsASystemTable)
{
    QStringList clNames;
    QList<long> clAttributes;
    for (int i = 0; i < m_clDatabase.GetTableDefCount(); ++i) {
        CDaoTableDefInfo clInfo;
        m_clDatabase.GetTableDefInfo(i, clInfo, AFX_DAO_SECONDARY_INFO);
        clNames << clInfo.m_strName;
        clAttributes << clInfo.m_lAttributes;
        if (clInfo.m_strName == QLatin1String("KUNDE")) {
            EXPECT_EQ(clInfo.m_lRecordCount, 3);
        }
    }
    // The catalogue is listed along with the user's table, and its place in front is what the two
    // attribute checks by position rely on.
    EXPECT_EQ(clNames, (QStringList{QStringLiteral("__DaoCatalog"), QStringLiteral("KUNDE")}));
    EXPECT_EQ(clAttributes[0] & dbSystemObject, dbSystemObject);
    EXPECT_EQ(clAttributes[1], 0);
    CDaoTableDefInfo clInfo;
    // Asking for an unknown table raises an error; the caller does not get an empty description.
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.GetTableDefInfo(QStringLiteral("Fehlt"), clInfo); }), CDaoException::eItemNotFound);
}

TEST_F(CDaoTableDefTest, StoredTablesTakeNewRenamedAndDeletedFields)
{
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Open(QStringLiteral("KUNDE"));
    // On a stored table each of these calls takes effect at once, without an Append.
    clTable.CreateField(QStringLiteral("Telefon"), dbText, 20);
    // Fields are found without regard to case: "ort" renames Ort.
    clTable.RenameField(QStringLiteral("ort"), QStringLiteral("Stadt"));
    clTable.DeleteField(QStringLiteral("Notiz"));
    // Five refusals follow: a name taken in other case, an unknown field, an auto-increment field
    // on a stored table, a dot in a name, and an unknown type. None of them may leave a trace in
    // the field list read afterwards.
    EXPECT_EQ(lErrorOf([&] { clTable.CreateField(QStringLiteral("name"), dbText, 10); }), 3191);
    EXPECT_EQ(lErrorOf([&] { clTable.DeleteField(QStringLiteral("Fehlt")); }), 3265);
    EXPECT_EQ(lErrorOf([&] { clTable.CreateField(QStringLiteral("Nummer"), dbLong, 4, dbAutoIncrField); }), 3219);
    EXPECT_EQ(lErrorOf([&] { clTable.CreateField(QStringLiteral("A.B"), dbText, 10); }), 3125);
    EXPECT_EQ(lErrorOf([&] { clTable.CreateField(QStringLiteral("Seltsam"), 99, 10); }), 3259);
    QStringList clFields;
    for (int i = 0; i < clTable.GetFieldCount(); ++i) {
        CDaoFieldInfo clField;
        clTable.GetFieldInfo(i, clField);
        clFields << clField.m_strName;
    }
    // Stadt keeps the place of Ort, Notiz is gone, and Telefon stands at the end because it was
    // added last.
    EXPECT_EQ(clFields, (QStringList{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Stadt"), QStringLiteral("Punkte"),
                                     QStringLiteral("Aktiv"), QStringLiteral("Seit"), QStringLiteral("Umsatz"), QStringLiteral("Telefon")}));
    CDaoFieldInfo clStadt;
    clTable.GetFieldInfo(QStringLiteral("Stadt"), clStadt);
    // Size and zero-length flag come from Ort unchanged. The 30 is also why the update at the end
    // of the test, with 31 characters, is refused.
    EXPECT_EQ(clStadt.m_lSize, 30);
    EXPECT_TRUE(clStadt.m_bAllowZeroLength);
    clTable.SetName(QStringLiteral("KUNDEN"));
    // The row's value is still there under the new table name and the new field name.
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Stadt FROM KUNDEN WHERE ID = 2")).bstrVal, QStringLiteral("Hamburg"));
    // The size check moved with the field.
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.Execute(QStringLiteral("UPDATE KUNDEN SET Stadt = '1234567890123456789012345678901'")); }), 3163);
}

TEST_F(CDaoTableDefTest, AChangedColumnIsRebuiltWithItsData)
{
    // Name is text 20; the declaration wants 50: rename, add, copy, delete.
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Open(QStringLiteral("KUNDE"));
    CDaoFieldInfo clOld;
    // Read before the rename and at the full level, so that clNew takes over the old column's
    // properties and differs in size alone.
    clTable.GetFieldInfo(QStringLiteral("Name"), clOld, AFX_DAO_ALL_INFO);
    // The old column has to step aside first, since a second field called Name would be refused
    // with 3191.
    clTable.RenameField(QStringLiteral("Name"), QStringLiteral("Name_xxx"));
    CDaoFieldInfo clNew = clOld;
    clNew.m_lSize = 50;
    clTable.CreateField(clNew);
    CDaoRecordset clCopy(&m_clDatabase);
    // Opened only after the new column exists, so that each record has both the old and the new
    // field.
    clCopy.Open(&clTable, dbOpenTable);
    for (; !clCopy.IsEOF(); clCopy.MoveNext()) {
        // Each record needs its own Edit and Update around the assignment, and the step to the
        // next one comes after Update.
        clCopy.Edit();
        clCopy.SetFieldValue(QStringLiteral("Name"), clCopy.GetFieldValue(QStringLiteral("Name_xxx")));
        clCopy.Update();
    }
    // The set still covers Name_xxx, so it is closed before that column is deleted.
    clCopy.Close();
    clTable.DeleteField(QStringLiteral("Name_xxx"));
    CDaoFieldInfo clResult;
    // The rebuilt column was added last and therefore ends up as the last field instead of in its
    // old place.
    clTable.GetFieldInfo(clTable.GetFieldCount() - 1, clResult);
    EXPECT_EQ(clResult.m_strName, QStringLiteral("Name"));
    EXPECT_EQ(clResult.m_lSize, 50);
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Meier"), QStringLiteral("Müller"), QStringLiteral("Schulz")}));
}

TEST_F(CDaoTableDefTest, ANewDefinitionNeedsFieldsAndAFreeName)
{
    CDaoTableDef clTable(&m_clDatabase);
    // Create accepts a name that is already taken, here in other case; the clash with KUNDE comes
    // up at Append, with 3010.
    clTable.Create(QStringLiteral("kunde"));
    clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    // Duplicate fields, in contrast, are refused as soon as they are added, even while the
    // definition is only in memory.
    EXPECT_EQ(lErrorOf([&] { clTable.CreateField(QStringLiteral("id"), dbLong, 4); }), 3191);
    EXPECT_EQ(lErrorOf([&] { clTable.Append(); }), 3010);
    CDaoTableDef clEmpty(&m_clDatabase);
    clEmpty.Create(QStringLiteral("LEER"));
    // A table needs at least one field, and this too is checked at Append.
    EXPECT_EQ(lErrorOf([&] { clEmpty.Append(); }), 3264);
    CDaoTableDef clNameless(&m_clDatabase);
    clNameless.Create(QString());
    clNameless.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    EXPECT_EQ(lErrorOf([&] { clNameless.Append(); }), 3125);
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.DeleteTableDef(QStringLiteral("Fehlt")); }), 3265);
    m_clDatabase.DeleteTableDef(QStringLiteral("KUNDE"));
    // With KUNDE deleted the catalogue is the one table left, so none of the refused definitions
    // was stored.
    EXPECT_EQ(m_clDatabase.GetTableDefCount(), 1);
}

TEST_F(CDaoTableDefTest, SetsOpenedAgainSeeTheTablesAsTheyAreNowWhoeverChangedThem)
{
    // The field names of a dynaset over a table, or the DAO error of its opening.
    const auto clStrFields = [this](const QString& clStrTable, int iId) {
        // A new set for each call, because the test is about what an opening sees, not about a set
        // that stays open.
        CDaoRecordset clSet(&m_clDatabase);
        const long lError = lErrorOf(
            [&] { clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(clStrTable, QString::number(iId))); });
        // A failed opening becomes part of the result, so a missing table can be expected like a
        // field list: "Fehler 3078".
        if (lError != 0)
            return QStringLiteral("Fehler %1").arg(lError);
        QStringList clNames;
        for (int i = 0; i < clSet.GetFieldCount(); ++i) {
            CDaoFieldInfo clField;
            clSet.GetFieldInfo(i, clField);
            // Each field is written as name and type number, so a text field Telefon gives
            // "Telefon:10" and a long ID gives "ID:4".
            clNames << clField.m_strName + QLatin1Char(':') + QString::number(clField.m_nType);
        }
        return clNames.join(QLatin1Char(' '));
    };
    // A workspace and database of its own on the same file make this a second connection, whose
    // schema changes do not pass through m_clDatabase.
    CDaoWorkspace clOtherWorkspace;
    CDaoDatabase clOther(&clOtherWorkspace);
    clOther.Open(m_clStrPath);
    const QString clStrKunde = QStringLiteral("ID:4 Name:10 Ort:10 Punkte:4 Aktiv:1 Seit:8 Umsatz:5 Notiz:12");
    // Each step changes the schema by this connection or by another one, after
    // both sets were opened once with the same statements as afterwards.
    const struct {
        // The steps run in array order, and each one builds on the schema the step before it left,
        // so moving or removing one changes what the later ones must expect.
        const char* pszStep;
        std::function<void()> fnChange;
        QString clStrKundeAfter;
        QString clStrNeuAfter;
    } aclSteps[] = {
        {"nothing changed", [] {}, clStrKunde, QStringLiteral("Fehler 3078")},
        {"another connection adds a field",
         [&] {
             CDaoTableDef clTable(&clOther);
             clTable.Open(QStringLiteral("KUNDE"));
             clTable.CreateField(QStringLiteral("Telefon"), dbText, 20);
         },
         clStrKunde + QStringLiteral(" Telefon:10"), QStringLiteral("Fehler 3078")},
        {"this connection renames a field",
         [&] {
             CDaoTableDef clTable(&m_clDatabase);
             clTable.Open(QStringLiteral("KUNDE"));
             clTable.RenameField(QStringLiteral("Telefon"), QStringLiteral("Fax"));
         },
         clStrKunde + QStringLiteral(" Fax:10"), QStringLiteral("Fehler 3078")},
        // The rollback brings the schema version back, and the other
        // connection's change moves it to the number the undone one had.
        {"this connection's change is rolled back, then another connection adds a field",
         [&] {
             m_clWorkspace.BeginTrans();
             {
                 // The inner block ends the definition before the rollback takes its field away.
                 CDaoTableDef clTable(&m_clDatabase);
                 clTable.Open(QStringLiteral("KUNDE"));
                 clTable.CreateField(QStringLiteral("Zwischen"), dbLong, 4);
             }
             // Inside the transaction this connection sees its own new field. Anything remembered
             // from this opening belongs to a schema that the rollback undoes, and the next
             // openings must not use it.
             EXPECT_EQ(clStrFields(QStringLiteral("KUNDE"), 3), clStrKunde + QStringLiteral(" Fax:10 Zwischen:4"));
             // The rollback has to come before the other connection's change, as SQLite lets one
             // connection write at a time.
             m_clWorkspace.Rollback();
             CDaoTableDef clTable(&clOther);
             clTable.Open(QStringLiteral("KUNDE"));
             clTable.CreateField(QStringLiteral("Mobil"), dbText, 20);
         },
         clStrKunde + QStringLiteral(" Fax:10 Mobil:10"), QStringLiteral("Fehler 3078")},
        {"another connection creates the missing table",
         [&] {
             // Until this step every opening of NEU failed with 3078; the failure must not stick
             // once the table exists.
             CDaoTableDef clTable(&clOther);
             clTable.Create(QStringLiteral("NEU"));
             clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
             clTable.CreateField(QStringLiteral("Wann"), dbDate, 8);
             clTable.Append();
         },
         clStrKunde + QStringLiteral(" Fax:10 Mobil:10"), QStringLiteral("ID:4 Wann:8")},
        {"another connection renames the table",
         [&] {
             // After the rename the old name must fail, although the same statement opened just
             // before, and NEU must stay as it was.
             CDaoTableDef clTable(&clOther);
             clTable.Open(QStringLiteral("KUNDE"));
             clTable.SetName(QStringLiteral("KUNDEN"));
         },
         QStringLiteral("Fehler 3078"), QStringLiteral("ID:4 Wann:8")},
    };
    for (const auto& clStep : aclSteps) {
        // The results are of no interest here. The two openings make sure that there is something
        // from the old schema that could be out of date after the change.
        clStrFields(QStringLiteral("KUNDE"), 1);
        clStrFields(QStringLiteral("NEU"), 1);
        clStep.fnChange();
        // The id is 2 where it was 1 before the change: the statement is the same but for its
        // number.
        EXPECT_EQ(clStrFields(QStringLiteral("KUNDE"), 2), clStep.clStrKundeAfter) << clStep.pszStep;
        EXPECT_EQ(clStrFields(QStringLiteral("NEU"), 2), clStep.clStrNeuAfter) << clStep.pszStep;
    }
    // Under its new name the table still has the fields the earlier steps gave it: Fax from this
    // connection's rename, Mobil from the other one.
    EXPECT_EQ(clStrFields(QStringLiteral("KUNDEN"), 2), clStrKunde + QStringLiteral(" Fax:10 Mobil:10"));
    clOther.Close();
}

// Editing through record sets: bound members of a record class, field values
// by name, the checks Jet makes before it stores a value, and what a failed
// Update leaves behind.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

class CDaoRecordsetEditTest : public DaoFixture {};

// Open loads the first record into the members and each move loads the next one, so the test reads
// them without fetching anything itself.
TEST_F(CDaoRecordsetEditTest, BoundMembersFollowTheCurrentRecord)
{
    CKundeSet clSet(&m_clDatabase);
    clSet.Open();
    EXPECT_EQ(clSet.m_lID, 1);
    EXPECT_EQ(clSet.m_clStrName, QStringLiteral("Meier"));
    EXPECT_TRUE(clSet.m_fAktiv);
    EXPECT_EQ(clSet.m_clSeit.GetYear(), 2020);
    // A currency value counts ten-thousandths: 100.5 * 10000 = 1005000.
    EXPECT_EQ(clSet.m_clUmsatz.m_cur.int64, 1005000);
    // An empty string member does not tell NULL from an empty text, so the set is asked, with the
    // member's address naming the field.
    EXPECT_TRUE(clSet.IsFieldNull(&clSet.m_clStrNotiz));
    clSet.MoveLast();
    EXPECT_EQ(clSet.m_clStrName, QStringLiteral("Schulz"));
    EXPECT_EQ(clSet.m_clSeit.GetStatus(), COleDateTime::null);
    EXPECT_FALSE(clSet.IsFieldNull(&clSet.m_lPunkte));
}

TEST_F(CDaoRecordsetEditTest, EditWritesOnlyTheMembersThatChanged)
{
    CKundeSet clSet(&m_clDatabase);
    clSet.Open();
    // Another writer changes the town after the members were loaded.
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Ort = 'Potsdam' WHERE ID = 1"));
    clSet.Edit();
    clSet.m_clStrName = QStringLiteral("Meyer");
    // Nothing here calls SetFieldDirty: assigning to the member after Edit is enough for the set
    // to see the change.
    EXPECT_TRUE(clSet.IsFieldDirty(&clSet.m_clStrName));
    EXPECT_FALSE(clSet.IsFieldDirty(&clSet.m_clStrOrt));
    clSet.Update();
    EXPECT_EQ(clSet.m_clStrName, QStringLiteral("Meyer"));
    // The member still held the old town during the edit. Writing it back would have undone the
    // other writer's change; instead Update leaves Ort alone and then reloads the members, which
    // brings in Potsdam.
    EXPECT_EQ(clSet.m_clStrOrt, QStringLiteral("Potsdam"));
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Ort FROM KUNDE WHERE Name = 'Meyer'")).bstrVal, QStringLiteral("Potsdam"));
}

TEST_F(CDaoRecordsetEditTest, ClearedChangeMarksLeaveOnlyExplicitFieldValues)
{
    CKundeSet clSet(&m_clDatabase);
    clSet.Open();
    clSet.Edit();
    clSet.m_clStrName = QStringLiteral("Vergessen");
    clSet.SetFieldValue(QStringLiteral("Ort"), COleVariant(QStringLiteral("Bonn")));
    // A null address means every field. The mark on the name is dropped, but the value given
    // through SetFieldValue stays pending, so Update stores Bonn and reloads Meier over the
    // forgotten name.
    clSet.SetFieldDirty(nullptr, false);
    clSet.Update();
    EXPECT_EQ(clSet.m_clStrName, QStringLiteral("Meier"));
    EXPECT_EQ(clSet.m_clStrOrt, QStringLiteral("Bonn"));
}

TEST_F(CDaoRecordsetEditTest, AddNewStoresEveryMemberThatHoldsAValue)
{
    CKundeSet clSet(&m_clDatabase);
    clSet.Open();
    clSet.AddNew();
    // AddNew empties the members, so nothing of the record shown before slips into the new one.
    EXPECT_TRUE(clSet.m_clStrName.isEmpty());
    clSet.m_clStrName = QStringLiteral("Neu");
    // Zero is a value and not a sign for "not set"; the count at the end finds the row by Punkte =
    // 0.
    clSet.m_lPunkte = 0;
    clSet.m_clSeit = COleDateTime(2024, 12, 31, 10, 30, 0);
    clSet.Update();
    // Update does not move to the new record, so the test goes there itself.
    clSet.MoveLast();
    EXPECT_EQ(clSet.m_lID, 4);
    EXPECT_EQ(clSet.m_clStrName, QStringLiteral("Neu"));
    EXPECT_EQ(clSet.m_clSeit.Format(), QStringLiteral("31.12.2024 10:30:00"));
    // Members that were not assigned are stored as NULL, whereas the boolean Aktiv ends up False,
    // as the count below shows.
    EXPECT_TRUE(clSet.IsFieldNull(&clSet.m_clStrOrt));
    EXPECT_TRUE(clSet.IsFieldNull(&clSet.m_clUmsatz));
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Count(*) FROM KUNDE WHERE Punkte = 0 AND Aktiv = False")).lVal, 1);
}

TEST_F(CDaoRecordsetEditTest, IdsOnlyGrow)
{
    // Removes the highest ID. A plain SQLite rowid would hand out 3 again, since it takes the
    // largest one present plus one; the table must go on with 4, so that an old ID cannot come to
    // mean another record.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE WHERE ID = 3"));
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("KUNDE"));
    clSet.AddNew();
    clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Neu")));
    clSet.Update();
    // The added record is not the current one, so it is reached through the bookmark of the last
    // change.
    clSet.SetBookmark(clSet.GetLastModifiedBookmark());
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("ID")).lVal, 4);
}

TEST_F(CDaoRecordsetEditTest, ValuesAreCheckedAgainstTheirFields)
{
    struct Case {
        const char* pszField;
        COleVariant clValue;
        long lError;  // 0: stored
    };
    // Name takes 20 characters and no empty text, while Ort accepts an empty one. A number beyond
    // the Long range (3000000000 against 2147483647) is an overflow, 3349, whether it comes as a
    // double or as text; text that is no number or date at all is 3421. The counter field ID takes
    // no value, 3164.
    const Case aclCases[] = {
        {"Name", COleVariant(QString(20, QLatin1Char('x'))), 0},
        {"Name", COleVariant(QString(21, QLatin1Char('x'))), 3163},
        {"Name", COleVariant(QString()), 3315},
        {"Ort", COleVariant(QString()), 0},
        {"Punkte", COleVariant(QStringLiteral("12")), 0},
        {"Punkte", COleVariant(QStringLiteral("zwölf")), 3421},
        {"Punkte", COleVariant(3.0e9), 3349},
        {"Punkte", COleVariant(QStringLiteral("3000000000")), 3349},
        {"Aktiv", COleVariant(QStringLiteral("Wahr")), 0},
        {"Seit", COleVariant(QStringLiteral("31.12.2024")), 0},
        {"Seit", COleVariant(QStringLiteral("gestern")), 3421},
        {"Umsatz", COleVariant(QStringLiteral("1.234,56")), 0},
        {"ID", COleVariant(99L), 3164},
    };
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    for (const Case& clCase : aclCases) {
        clSet.Edit();
        // The check happens when the value is set and does not wait for Update.
        EXPECT_EQ(lErrorOf([&] { clSet.SetFieldValue(QString::fromUtf8(clCase.pszField), clCase.clValue); }), clCase.lError) << clCase.pszField;
        // Ends the edit of each case, accepted or refused, so that no value reaches the file and
        // the next Edit starts from the stored record.
        clSet.CancelUpdate();
    }
    clSet.Edit();
    // Read the German way, with the point grouping and the comma before the decimals: 1234.56 *
    // 10000 = 12345600.
    clSet.SetFieldValue(QStringLiteral("Umsatz"), COleVariant(QStringLiteral("1.234,56")));
    clSet.Update();
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Umsatz")).cyVal.int64, 12345600);
}

// A currency field keeps its amount in a double: what comes back from it to
// the ten-thousandth is stored, what would come back otherwise (the fourth
// decimal lost above about 9·10^11, NULL near the type's limits) is refused
// with the field's name, through a bound member as through a field value.
TEST_F(CDaoRecordsetEditTest, ACurrencyAmountIsStoredOnlyWhenItReadsBackAsItWas)
{
    struct Case {
        int64_t lTenThousandths;
        bool fStored;
    };
    // Between 2^39 and 2^40 doubles lie 2^-13, about 0.00012, apart, which is wider than a
    // ten-thousandth. Some fourth decimals there survive and others do not, so two amounts near
    // 900 billion can differ in outcome. A large whole amount such as 10^14 is exact. Near
    // INT64_MAX the step is 0.125: .5807 becomes .625, which lies past the largest currency value.
    const Case aclCases[] = {
        {1, true},
        {-1, true},
        {9007199254740991, true},       // 900.719.925.474,0991
        {-9007199254740991, true},
        {9007199254540993, false},      // 900.719.925.454,0993 would read back ...0992
        {12345678901234567, false},     // 1.234.567.890.123,4567
        {1000000000000000000, true},    // 100.000.000.000.000,0000
        {INT64_MAX, false},             // 922.337.203.685.477,5807 would read back as NULL
        {INT64_MIN, false},
    };
    for (const bool fBound : {false, true}) {
        for (const Case& clCase : aclCases) {
            SCOPED_TRACE(testing::Message() << clCase.lTenThousandths << (fBound ? " bound" : " field value"));
            CY cyAmount;
            cyAmount.int64 = clCase.lTenThousandths;
            CKundeSet clSet(&m_clDatabase);
            clSet.Open();
            clSet.Edit();
            // Stays empty unless an exception fills it, and so also tells below whether the amount
            // was stored.
            QString clStrMessage;
            try {
                // Assigning a bound member is a plain assignment and cannot refuse anything; its
                // check can come no earlier than Update. Therefore both the assignment and Update
                // stand inside the try.
                if (fBound)
                    clSet.m_clUmsatz = COleCurrency(cyAmount);
                else
                    clSet.SetFieldValue(QStringLiteral("Umsatz"), COleVariant(COleCurrency(cyAmount)));
                clSet.Update();
            } catch (const CDaoException& e) {
                EXPECT_EQ(e.lGetErrorCode(), 3349);
                clStrMessage = e.cStrGetErrorMessage();
                // A refused value leaves the edit open, so it has to be ended here.
                clSet.CancelUpdate();
            }
            EXPECT_EQ(clStrMessage.isEmpty(), clCase.fStored) << clStrMessage.toStdString();
            if (!clCase.fStored) {
                EXPECT_TRUE(clStrMessage.contains(QStringLiteral("»Umsatz«"))) << clStrMessage.toStdString();
            }
            // What the file holds now, read by a record set of its own.
            CDaoRecordset clRead(&m_clDatabase);
            clRead.Open(dbOpenSnapshot, QStringLiteral("SELECT Umsatz FROM KUNDE WHERE ID = 1"));
            const COleVariant clBack = clRead.GetFieldValue(QStringLiteral("Umsatz"));
            // cyVal means something only under VT_CY; a NULL that came back must stop the test
            // here and not be read as an amount.
            ASSERT_EQ(clBack.vt, VT_CY);
            // A refused amount leaves the fixture's 100.5, which is 1005000 ten-thousandths.
            EXPECT_EQ(clBack.cyVal.int64, clCase.fStored ? clCase.lTenThousandths : 1005000);
            clRead.Close();
            // The next case starts from the fixture's amount.
            m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Umsatz = 100.5 WHERE ID = 1"));
        }
    }
}

TEST_F(CDaoRecordsetEditTest, AFailedUpdateLeavesSetAndFileAsTheyWereAndKeepsTheEdit)
{
    CKundeSet clSet(&m_clDatabase);
    clSet.Open();
    clSet.MoveNext();
    clSet.AddNew();
    // 25 characters against the 20 that Name holds. The member takes them, and the error comes
    // from Update.
    clSet.m_clStrName = QString(25, QLatin1Char('x'));
    EXPECT_EQ(lErrorOf([&] { clSet.Update(); }), 3163);
    EXPECT_EQ(clSet.GetEditMode(), dbEditAdd);
    EXPECT_EQ(clSet.GetRecordCount(), 3);
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Count(*) FROM KUNDE")).lVal, 3);
    // The add is still pending, so correcting the member and calling Update again is enough; a
    // second AddNew is not needed.
    clSet.m_clStrName = QStringLiteral("Kurz");
    clSet.Update();
    // After the add the members show the record that was current before AddNew, which MoveNext had
    // made Müller.
    EXPECT_EQ(clSet.m_clStrName, QStringLiteral("Müller"));
    EXPECT_EQ(clSet.GetRecordCount(), 4);
}

TEST_F(CDaoRecordsetEditTest, EditingNeedsAnEditAndACurrentRecord)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    // Update, CancelUpdate and SetFieldValue all need a pending Edit or AddNew and fail with 3020
    // without one. Reading needs none, so an unknown name gets its own error, 3265.
    EXPECT_EQ(lErrorOf([&] { clSet.Update(); }), 3020);
    EXPECT_EQ(lErrorOf([&] { clSet.CancelUpdate(); }), 3020);
    EXPECT_EQ(lErrorOf([&] { clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("x"))); }), 3020);
    EXPECT_EQ(lErrorOf([&] { clSet.GetFieldValue(QStringLiteral("Unbekannt")); }), 3265);
    clSet.MoveLast();
    clSet.MoveNext();
    // MoveNext from the last record leaves the set past its end, where there is no record to edit.
    EXPECT_EQ(lErrorOf([&] { clSet.Edit(); }), 3021);
    // A move drops a pending edit.
    clSet.MoveFirst();
    clSet.Edit();
    clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Weg")));
    clSet.MoveNext();
    EXPECT_EQ(clSet.GetEditMode(), dbEditNone);
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Count(*) FROM KUNDE WHERE Name = 'Weg'")).lVal, 0);
}

TEST_F(CDaoRecordsetEditTest, ADuplicateKeyIsRefused)
{
    try {
        // ID 2 is Müller's.
        m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (ID, Name) VALUES (2, 'Doppelt')"));
        FAIL() << "no error";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), CDaoException::eDuplicateKey);
        EXPECT_EQ(e.cStrGetStatement(), QStringLiteral("INSERT INTO KUNDE (ID, Name) VALUES (2, 'Doppelt')"));
    }
}

TEST_F(CDaoRecordsetEditTest, FieldInformationComesFromTheCatalogue)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT ID, Name AS Kunde, Punkte * 2 AS Doppelt, Seit FROM KUNDE"));
    ASSERT_EQ(clSet.GetFieldCount(), 4);
    struct Case {
        int iIndex;
        const char* pszName;
        short nType;
        long lSize;
        bool fAuto;
    };
    // An alias changes the name that is reported but not what lies beneath: Kunde keeps the type
    // and the size 20 of Name. The expression has no field of its own and gets its type from its
    // value, a Long of 4 bytes.
    const Case aclCases[] = {{0, "ID", dbLong, 4, true}, {1, "Kunde", dbText, 20, false}, {2, "Doppelt", dbLong, 4, false}, {3, "Seit", dbDate, 8, false}};
    for (const Case& clCase : aclCases) {
        CDaoFieldInfo clInfo;
        clSet.GetFieldInfo(clCase.iIndex, clInfo, AFX_DAO_ALL_INFO);
        EXPECT_EQ(clInfo.m_strName, QString::fromUtf8(clCase.pszName));
        EXPECT_EQ(clInfo.m_nType, clCase.nType) << clCase.pszName;
        EXPECT_EQ(clInfo.m_lSize, clCase.lSize) << clCase.pszName;
        EXPECT_EQ((clInfo.m_lAttributes & dbAutoIncrField) != 0, clCase.fAuto) << clCase.pszName;
    }
    // The column of an expression cannot take a value.
    clSet.Edit();
    // The refusal does not end the edit; the value set next goes through the alias into Name with
    // the same Update.
    EXPECT_EQ(lErrorOf([&] { clSet.SetFieldValue(QStringLiteral("Doppelt"), COleVariant(1L)); }), 3164);
    clSet.SetFieldValue(QStringLiteral("Kunde"), COleVariant(QStringLiteral("Meier-Lüdenscheid")));
    clSet.Update();
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Name FROM KUNDE WHERE ID = 1")).bstrVal, QStringLiteral("Meier-Lüdenscheid"));
}

TEST_F(CDaoRecordsetEditTest, ATriggersRefusalIsReportedInItsAuthorsWordsAndLeavesTheRow)
{
    // Triggers hold semicolons, which one statement of the record-set layer may not.
    sqlite3* pDb = nullptr;
    // Opened with SQLite directly, on a second connection. The temporary from toUtf8 lives until
    // the call has returned, so its pointer is good for that long.
    ASSERT_EQ(sqlite3_open(m_clStrPath.toUtf8().constData(), &pDb), SQLITE_OK);
    // The WHEN clause limits the trigger to the one name. RAISE(ABORT) undoes the statement and
    // hands its text to the caller as the error message.
    EXPECT_EQ(sqlite3_exec(pDb, "CREATE TRIGGER Sperre BEFORE UPDATE ON KUNDE WHEN NEW.Name = 'Tau' BEGIN"
                                " SELECT RAISE(ABORT, 'Tau ist gesperrt'); END;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(pDb);
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [KUNDE] ORDER BY ID"));
    clSet.Edit();
    // Fields count from 0 in the order of the columns, so 1 is Name, after ID.
    clSet.SetFieldValue(1, COleVariant(QStringLiteral("Tau")));
    try {
        clSet.Update();
        // ADD_FAILURE lets the test go on, unlike FAIL(), so the stored row is checked in either
        // case.
        ADD_FAILURE() << "the trigger's refusal was not thrown";
    } catch (CDaoException& e) {
        EXPECT_EQ(e.m_pErrorInfo->m_lErrorCode, 3316);
        EXPECT_EQ(e.m_pErrorInfo->m_strDescription, QStringLiteral("Tau ist gesperrt"));
    }
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Name FROM KUNDE WHERE ID = 1")).bstrVal, QStringLiteral("Meier"));
}

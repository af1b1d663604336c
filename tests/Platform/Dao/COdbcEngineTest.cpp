// ODBC sources behind the record-set interface, through the SQLite ODBC
// driver on a real file that another program wrote (plain SQLite types, no
// catalogue), by DSN-less connect text and by a DSN of a private odbc.ini.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

// Runs the DAO classes against an ODBC source and checks column types, reading, searching,
// writing, transactions and refused connections. SetUp writes a small SQLite file with the plain
// sqlite3 interface, so nothing in it comes from the DAO layer, and builds the connect text that
// leads the driver to it. Tests open a CDaoDatabase on the shared workspace with that text and
// work through record sets or Execute. The file is written anew for each test, so the changes one
// test makes do not reach the next.
class COdbcEngineTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        m_clStrFile = path(QStringLiteral("kunden.db"));
        sqlite3* pDb = nullptr;
        // A fatal assertion in SetUp keeps the test body from running, so a missing file is not
        // reported as a fault of the driver.
        ASSERT_EQ(sqlite3_open(m_clStrFile.toUtf8().constData(), &pDb), SQLITE_OK);
        // The declared types matter more than the values, since the driver derives its column
        // types from them. Schulz has no date and Orte no rows; both are used by the tests.
        const char* pszSql =
            "CREATE TABLE Kunden (ID INTEGER PRIMARY KEY, Name VARCHAR(40), Preis DOUBLE, Seit TIMESTAMP, Aktiv BIT, Notiz TEXT);"
            "INSERT INTO Kunden VALUES (1, 'Meier', 10.5, '2020-01-15 00:00:00', 1, NULL);"
            "INSERT INTO Kunden VALUES (2, 'Müller', 20, '2021-02-15 12:30:00', 0, 'lang');"
            "INSERT INTO Kunden VALUES (3, 'Schulz', 30, NULL, 1, NULL);"
            "CREATE TABLE Orte (ID INTEGER PRIMARY KEY, Ort VARCHAR(20));";
        ASSERT_EQ(sqlite3_exec(pDb, pszSql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the driver opens the same file, so that no second connection holds it.
        sqlite3_close(pDb);
        m_clStrConnect = QStringLiteral("ODBC;DRIVER={SQLite3};Database=%1;").arg(m_clStrFile);
    }

    QString m_clStrFile;
    QString m_clStrConnect;
    CDaoWorkspace m_clWorkspace;
};

// The types come from the driver's description of the columns, as the file carries no catalogue of
// DAO types.
TEST_F(COdbcEngineTest, ListsTablesAndColumnsWithDaoTypes)
{
    CDaoDatabase clDatabase(&m_clWorkspace);
    clDatabase.Open(QString(), false, false, m_clStrConnect);
    ASSERT_EQ(clDatabase.GetTableDefCount(), 2);
    CDaoTableDefInfo clInfo;
    // The record count belongs to the secondary information and has to be asked for with this
    // flag.
    clDatabase.GetTableDefInfo(0, clInfo, AFX_DAO_SECONDARY_INFO);
    EXPECT_EQ(clInfo.m_strName, QStringLiteral("Kunden"));
    EXPECT_EQ(clInfo.m_lRecordCount, 3);
    CDaoTableDef clTable(&clDatabase);
    // Spelled in lower case on purpose of the lookup: the table is called Kunden.
    clTable.Open(QStringLiteral("kunden"));
    // VARCHAR(40) keeps its length as the field size, while TEXT without a length becomes a memo
    // of size 0. The fixed types report their DAO sizes, such as 8 for a date.
    const struct {
        const char* pszName;
        short nType;
        long lSize;
    } aclCases[] = {{"ID", dbLong, 4}, {"Name", dbText, 40}, {"Preis", dbDouble, 8}, {"Seit", dbDate, 8}, {"Aktiv", dbBoolean, 1}, {"Notiz", dbMemo, 0}};
    ASSERT_EQ(clTable.GetFieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        CDaoFieldInfo clField;
        clTable.GetFieldInfo(i, clField);
        EXPECT_EQ(clField.m_strName, QString::fromUtf8(aclCases[i].pszName));
        EXPECT_EQ(clField.m_nType, aclCases[i].nType) << aclCases[i].pszName;
        EXPECT_EQ(clField.m_lSize, aclCases[i].lSize) << aclCases[i].pszName;
    }
    // The structure of an ODBC table cannot be changed from here; adding a field throws.
    EXPECT_THROW(clTable.CreateField(QStringLiteral("Neu"), dbText, 10), CDaoException);
}

TEST_F(COdbcEngineTest, RecordSetsReadFindAndSortThroughTheDriver)
{
    CDaoDatabase clDatabase(&m_clWorkspace);
    clDatabase.Open(QString(), false, false, m_clStrConnect);
    for (const int nType : {dbOpenSnapshot, dbOpenDynaset}) {
        CDaoRecordset clSet(&clDatabase);
        // Filter and sort are set before Open because they take part in the statement that is
        // opened. M* keeps Meier at 10.5 and Müller at 20, and the descending price puts Müller
        // first.
        clSet.m_strFilter = QStringLiteral("Name LIKE \"M*\"");
        clSet.m_strSort = QStringLiteral("Preis DESC");
        clSet.Open(nType, QStringLiteral("SELECT * FROM [Kunden]"));
        EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Müller"), QStringLiteral("Meier")}));
        // Back to Müller, wherever reading the names has left the position.
        clSet.MoveFirst();
        EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Seit")).vt, VT_DATE);
        EXPECT_EQ(COleDateTime(clSet.GetFieldValue(QStringLiteral("Seit")).date).Format(), QStringLiteral("15.02.2021 12:30:00"));
        EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Aktiv")).vt, VT_BOOL);
        // Both kinds read alike, but a snapshot never allows updates.
        EXPECT_EQ(clSet.CanUpdate(), nType == dbOpenDynaset);
    }
    CDaoRecordset clAll(&clDatabase);
    // A bare table name is accepted in place of a SELECT.
    clAll.Open(dbOpenSnapshot, QStringLiteral("Kunden"));
    // SQLite itself folds the case of ASCII letters only, so a match of Ü with ü shows that the
    // search compares text by wider rules.
    ASSERT_TRUE(clAll.FindFirst(QStringLiteral("Name = 'MÜLLER' AND Preis > 15")));
    EXPECT_EQ(clAll.GetFieldValue(QStringLiteral("ID")).lVal, 2);
    // The search goes on after Müller and so finds Schulz; Meier is active as well but lies before
    // the current row.
    EXPECT_TRUE(clAll.FindNext(QStringLiteral("Aktiv = True")));
    EXPECT_EQ(clAll.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Schulz"));
    // Schulz has no date, and a null satisfies no comparison, which leaves Meier with 2020.
    EXPECT_TRUE(clAll.FindFirst(QStringLiteral("Seit < #1/1/2021#")));
    EXPECT_EQ(clAll.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Meier"));
    EXPECT_EQ(clAll.GetRecordCount(), 3);
}

// Follows one set through edit, insert and delete, then reads the table again through another.
TEST_F(COdbcEngineTest, ADynasetOverATableWithAKeyWritesThroughTheDriver)
{
    CDaoDatabase clDatabase(&m_clWorkspace);
    clDatabase.Open(QString(), false, false, m_clStrConnect);
    CDaoRecordset clSet(&clDatabase);
    // The set starts with Müller at 20 and Schulz at 30; Meier at 10.5 stays outside and must
    // survive untouched.
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Kunden WHERE Preis > 15"));
    ASSERT_TRUE(clSet.CanUpdate());
    clSet.Edit();
    clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Müller-Lüdenscheid")));
    clSet.SetFieldValue(QStringLiteral("Seit"), COleVariant(COleDateTime(2024, 12, 31, 10, 30, 0)));
    clSet.SetFieldValue(QStringLiteral("Aktiv"), COleVariant(true));
    clSet.Update();
    // After Update the edited row is still the current one and shows the new values.
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Müller-Lüdenscheid"));
    EXPECT_EQ(COleDateTime(clSet.GetFieldValue(QStringLiteral("Seit")).date).Format(), QStringLiteral("31.12.2024 10:30:00"));
    EXPECT_TRUE(clSet.GetFieldValue(QStringLiteral("Aktiv")).boolVal);
    // Values are checked against the driver's column types before they go out.
    clSet.Edit();
    // 41 characters exceed the 40 of VARCHAR(40). The error comes from SetFieldValue already,
    // before Update; the edit is still open then and has to be cancelled.
    EXPECT_EQ(lErrorOf([&] { clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QString(41, QLatin1Char('x')))); }), 3163);
    clSet.CancelUpdate();

    clSet.AddNew();
    clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Neu")));
    clSet.SetFieldValue(QStringLiteral("Preis"), COleVariant(99.5));
    clSet.Update();
    // AddNew does not make the new row the current one, so the bookmark is needed to reach it.
    clSet.SetBookmark(clSet.GetLastModifiedBookmark());
    // No ID was given: SQLite assigns the highest key plus one, 3 + 1 = 4.
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("ID")).lVal, 4);
    // Müller, Schulz and the added row, which the open set takes in.
    EXPECT_EQ(clSet.GetRecordCount(), 3);
    clSet.MoveFirst();
    clSet.Delete();
    // The position stays on the deleted row until the next move.
    EXPECT_TRUE(clSet.IsDeleted());
    clSet.Close();

    CDaoRecordset clCheck(&clDatabase);
    // A fresh set shows what really arrived in the file: Müller is gone, and Neu stands last by
    // its ID 4.
    clCheck.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM Kunden ORDER BY ID"));
    EXPECT_EQ(clNamesOf(clCheck), (QStringList{QStringLiteral("Meier"), QStringLiteral("Schulz"), QStringLiteral("Neu")}));
    // A statement over two tables stays read-only.
    CDaoRecordset clJoin(&clDatabase);
    clJoin.Open(dbOpenDynaset, QStringLiteral("SELECT K.Name, O.Ort FROM Kunden K, Orte O"));
    EXPECT_FALSE(clJoin.CanUpdate());
}

TEST_F(COdbcEngineTest, StatementsAndTransactionsRunOnTheSource)
{
    CDaoDatabase clDatabase(&m_clWorkspace);
    clDatabase.Open(QString(), false, false, m_clStrConnect);
    // Changes Schulz alone. It runs before BeginTrans, so the rollback below must not undo it.
    clDatabase.Execute(QStringLiteral("UPDATE Kunden SET Preis = 0 WHERE Name LIKE \"S*\""));
    EXPECT_EQ(clDatabase.GetRecordsAffected(), 1);
    // The transaction belongs to the workspace and covers the database opened on it, although that
    // was opened earlier.
    m_clWorkspace.BeginTrans();
    clDatabase.Execute(QStringLiteral("DELETE FROM Kunden"));
    m_clWorkspace.Rollback();
    CDaoRecordset clSet(&clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) AS Anzahl, Sum(Preis) FROM Kunden"));
    // The three rows are back, and the sum is 10.5 + 20 + 0 = 30.5 with the price set to 0 before.
    EXPECT_EQ(clSet.GetFieldValue(0).dGetDouble(), 3.0);
    EXPECT_EQ(clSet.GetFieldValue(1).dGetDouble(), 30.5);
    try {
        clDatabase.Execute(QStringLiteral("UPDATE Fehlt SET x = 1"));
        FAIL() << "no error";
    } catch (const CDaoException& e) {
        // A failure in the source is reported as 3146, the general ODBC error; what went wrong is
        // told by the driver's message, which names the table.
        EXPECT_EQ(e.lGetErrorCode(), 3146);
        EXPECT_EQ(e.cStrGetStatement(), QStringLiteral("UPDATE Fehlt SET x = 1"));
        EXPECT_TRUE(e.cStrGetEngineMessage().contains(QStringLiteral("Fehlt"))) << e.cStrGetEngineMessage().toStdString();
    }
}

TEST_F(COdbcEngineTest, ASourceNamedByDsnOpensAndARefusedOneSaysWhy)
{
    const QString clStrIni = writeFile(QStringLiteral("odbc.ini"),
                                       QStringLiteral("[KundenDSN]\nDriver=SQLite3\nDatabase=%1\n").arg(m_clStrFile).toUtf8());
    // Kept for the end of the test, as the variable belongs to the whole process and would affect
    // later tests.
    const QByteArray baOld = qgetenv("ODBCINI");
    // Has to be set before Open, because the driver manager looks up the DSN in the file this
    // variable names.
    qputenv("ODBCINI", clStrIni.toLocal8Bit());
    {
        CDaoDatabase clDatabase(&m_clWorkspace);
        // The third argument opens the database read-only; the test only reads through it.
        clDatabase.Open(QString(), false, true, QStringLiteral("ODBC;DSN=KundenDSN;"));
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenDynaset, QStringLiteral("SELECT Name FROM Kunden WHERE ID = 3"));
        EXPECT_EQ(clSet.GetFieldValue(0).bstrVal, QStringLiteral("Schulz"));
    }
    // An unknown DSN, an empty connect text and the bare prefix without a semicolon lead to the
    // same error, 3151, a failed connection.
    const struct {
        const char* pszConnect;
        long lError;
    } aclCases[] = {{"ODBC;DSN=Fehlt;PWD=geheim;", 3151}, {"ODBC;", 3151}, {"ODBC", 3151}};
    for (const auto& clCase : aclCases) {
        CDaoDatabase clDatabase(&m_clWorkspace);
        try {
            clDatabase.Open(QString(), false, false, QString::fromUtf8(clCase.pszConnect));
            ADD_FAILURE() << clCase.pszConnect;
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.lGetErrorCode(), clCase.lError) << clCase.pszConnect;
            // The password never appears in a message.
            EXPECT_FALSE(e.cStrGetErrorMessage().contains(QStringLiteral("geheim"))) << e.cStrGetErrorMessage().toStdString();
        }
    }
    // A null array means the variable was not set at all, which differs from set but empty; it is
    // then removed rather than set to an empty text.
    if (baOld.isNull())
        qunsetenv("ODBCINI");
    else
        qputenv("ODBCINI", baOld);
}

// Counted as skipped and not as passed, so the test report keeps showing that this path was not
// exercised.
TEST_F(COdbcEngineTest, AJetFileOpensReadOnlyThroughMdbTools)
{
    // Nothing installed here writes Jet files (mdbtools only reads them), and
    // no such file ships with the system's packages.
    GTEST_SKIP() << "no Jet .mdb file can be made on this system; the MDBTools driver path opens one read-only";
}

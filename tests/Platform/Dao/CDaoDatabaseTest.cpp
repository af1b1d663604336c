// Opening database files: what is refused, and that a refused file is left
// exactly as it was; exclusive and read-only opening.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Returns the error number that Open raises, or 0 when the file opens. The workspace and the
// database are locals, so a file that did open is let go again on return and cannot disturb the
// next check. The database is declared after its workspace and is therefore destroyed before it.
long lOpenError(const QString& clStrPath, bool fExclusive = false, bool fReadOnly = false, const QString& clStrConnect = QString())
{
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    return lErrorOf([&] { clDatabase.Open(clStrPath, fExclusive, fReadOnly, clStrConnect); });
}

} // namespace

class CDaoDatabaseTest : public DaoFixture {};

TEST_F(CDaoDatabaseTest, FilesThatAreNoDatabasesAreRefusedAndLeftUntouched)
{
    const QByteArray baText("Dies ist keine Datenbank, sondern ein Brief.\r\n");
    // The third case starts with the 16-byte SQLite header, 15 characters and a zero byte,
    // followed by 100 bytes of 0xFF, so a look at the header alone would let it pass. The zero
    // byte is added separately because a QByteArray built from a C string ends before the first
    // zero.
    const struct {
        const char* pszName;
        QByteArray baContent;
        long lError;
    } aclCases[] = {
        {"brief.mdb", baText, 3343},
        {"leer.mdb", QByteArray(), 3343},
        {"kaputt.mdb", QByteArray("SQLite format 3") + QByteArray(1, '\0') + QByteArray(100, '\xff'), 3343},
    };
    for (const auto& clCase : aclCases) {
        const QString clStrFile = writeFile(QString::fromUtf8(clCase.pszName), clCase.baContent);
        EXPECT_EQ(lOpenError(clStrFile), clCase.lError) << clCase.pszName;
        EXPECT_EQ(readFile(clStrFile), clCase.baContent) << clCase.pszName;
        // SQLite puts a "-wal" file beside a database in write-ahead mode; a refused open may not
        // leave one behind.
        EXPECT_FALSE(QFile::exists(clStrFile + QStringLiteral("-wal"))) << clCase.pszName;
    }
    // A missing file, a path without a file name and a foreign connect string each have their own
    // number. The last is refused although the file itself is a good database.
    EXPECT_EQ(lOpenError(path(QStringLiteral("fehlt.mdb"))), 3024);
    EXPECT_EQ(lOpenError(path()), 3044);
    EXPECT_EQ(lOpenError(m_clStrPath, false, false, QStringLiteral("dBASE III;")), 3170);
}

TEST_F(CDaoDatabaseTest, CreateRefusesAnExistingFile)
{
    const QByteArray baBefore = readFile(m_clStrPath);
    CDaoDatabase clOther(&m_clWorkspace);
    try {
        clOther.Create(m_clStrPath);
        // FAIL() returns from the test, so the comparison of the bytes below is reached only after
        // the expected exception.
        FAIL() << "created over an existing file";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3204);
    }
    EXPECT_EQ(readFile(m_clStrPath), baBefore);
}

TEST_F(CDaoDatabaseTest, AReadOnlyDatabaseRefusesChanges)
{
    // The fixture's own connection is closed first, so that clReader alone holds the file.
    m_clDatabase.Close();
    CDaoDatabase clReader(&m_clWorkspace);
    clReader.Open(m_clStrPath, false, true);
    EXPECT_FALSE(clReader.CanUpdate());
    try {
        clReader.Execute(QStringLiteral("DELETE FROM KUNDE"));
        FAIL() << "deleted from a read-only database";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3027);
    }
    // Reading still works: the dynaset opens and counts the three rows that the refused DELETE
    // left, but reports that it cannot be updated.
    CDaoRecordset clSet(&clReader);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    EXPECT_FALSE(clSet.CanUpdate());
    EXPECT_EQ(clSet.GetRecordCount(), 3);
}

TEST_F(CDaoDatabaseTest, AnExclusiveDatabaseCannotBeOpenedTwice)
{
    m_clDatabase.Close();
    CDaoDatabase clOwner(&m_clWorkspace);
    clOwner.Open(m_clStrPath, true);
    // lOpenError asks for an ordinary shared opening from another workspace. It gets 3045 while
    // clOwner holds the file and 0 once clOwner has closed it, so the lock ends with Close and
    // does not wait for the destructor.
    EXPECT_EQ(lOpenError(m_clStrPath), 3045);
    clOwner.Close();
    EXPECT_EQ(lOpenError(m_clStrPath), 0);
}

TEST_F(CDaoDatabaseTest, ClosingADatabaseClosesItsRecordSets)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    m_clDatabase.Close();
    EXPECT_FALSE(clSet.IsOpen());
    // The set object outlives its database and may still be asked: the count is -1 instead of an
    // exception. Execute on the closed database does throw.
    EXPECT_EQ(clSet.GetRecordCount(), -1);
    try {
        m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE"));
        FAIL() << "ran on a closed database";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3420);
    }
}

TEST_F(CDaoDatabaseTest, ARecordSetWithoutDatabaseOpensItsDefaultDatabase)
{
    // Passes no database to the base class, so Open has to ask GetDefaultDBName for the file.
    // After Close the set's m_pDatabase is null again, as it was before Open.
    class CDefaultSet : public CKundeSet {
    public:
        explicit CDefaultSet(QString clStrPath) : CKundeSet(nullptr), m_clStrPath(std::move(clStrPath)) {}
        QString GetDefaultDBName() override { return m_clStrPath; }
        QString m_clStrPath;
    };
    CDefaultSet clSet(m_clStrPath);
    clSet.Open();
    EXPECT_EQ(clSet.m_clStrName, QStringLiteral("Meier"));
    clSet.Close();
    EXPECT_EQ(clSet.m_pDatabase, nullptr);
}

TEST_F(CDaoDatabaseTest, ErrorsCarryNumberTextEngineMessageAndStatement)
{
    try {
        m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Unbekannt = 1"));
        FAIL() << "no error";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3061);
        // An ASSERT, because the next lines dereference the pointer.
        ASSERT_NE(e.m_pErrorInfo, nullptr);
        EXPECT_EQ(e.m_pErrorInfo->m_strDescription, QStringLiteral("Zu wenig Parameter: »Unbekannt« ist weder ein Feld noch ein Parameter der Abfrage."));
        EXPECT_EQ(e.GetErrorCount(), 1);
        const QString clStrMessage = e.cStrGetErrorMessage();
        // The message joins the translated text, the engine's own "no such column" and, on a line
        // of its own, the statement as it was passed in.
        EXPECT_TRUE(clStrMessage.contains(QStringLiteral("\r\nAnweisung: UPDATE KUNDE SET Unbekannt = 1"))) << clStrMessage.toStdString();
        EXPECT_TRUE(clStrMessage.contains(QStringLiteral("no such column"))) << clStrMessage.toStdString();
        // Copies keep their own error information.
        const CDaoException clCopy = e;
        EXPECT_EQ(clCopy.m_pErrorInfo->m_strDescription, e.m_pErrorInfo->m_strDescription);
        EXPECT_NE(clCopy.m_pErrorInfo, e.m_pErrorInfo);
    }
}

TEST_F(CDaoDatabaseTest, HasRowsBindsItsValuesAndNeverReadsThemAsSql)
{
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Ort, Punkte) VALUES (\"O'Brien\", \"Köln\", 40)"));
    // The second condition leaves out one ID. The value 0 belongs to no row and so leaves out
    // none, while 3 is the ID of Schulz, which turns the same search for Schulz from true to
    // false.
    const QString clStrByName = QStringLiteral("SELECT ID FROM KUNDE WHERE Name = ? AND ID <> ?");
    const struct {
        const char* pszWhat;
        QString clStrSql;
        std::vector<COleVariant> clValues;
        bool fRows;
    } aclCases[] = {
        {"a text", clStrByName, {COleVariant(QStringLiteral("Schulz")), COleVariant(0L)}, true},
        {"without case, umlauts too", clStrByName, {COleVariant(QStringLiteral("MÜLLER")), COleVariant(0L)}, true},
        {"the other condition", clStrByName, {COleVariant(QStringLiteral("Schulz")), COleVariant(3L)}, false},
        {"a quote", clStrByName, {COleVariant(QStringLiteral("O'Brien")), COleVariant(0L)}, true},
        {"SQL in a value", clStrByName, {COleVariant(QStringLiteral("x' OR '1'='1")), COleVariant(0L)}, false},
        {"NULL", QStringLiteral("SELECT ID FROM KUNDE WHERE Seit = ?"), {COleVariant()}, false},
        {"a number", QStringLiteral("SELECT ID FROM KUNDE WHERE Punkte > ?"), {COleVariant(35L)}, true},
        {"a boolean", QStringLiteral("SELECT ID FROM KUNDE WHERE Aktiv = ? AND Punkte = 20"), {COleVariant(false)}, true},
        {"no parameters", QStringLiteral("SELECT ID FROM KUNDE WHERE Ort = 'Bonn'"), {}, false},
    };
    // Pasted into the SQL, the value x' OR '1'='1 would make the condition true for every row;
    // bound, it is just a name that no row has. The NULL case finds nothing although Schulz has no
    // date, because = NULL is not true in SQL.
    for (const auto& clCase : aclCases)
        EXPECT_EQ(m_clDatabase.fHasRows(clCase.clStrSql, clCase.clValues), clCase.fRows) << clCase.pszWhat;
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.fHasRows(clStrByName, {COleVariant(QStringLiteral("Meier"))}); }), 3061);
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.fHasRows(QStringLiteral("DELETE FROM KUNDE"), {}); }), 3219);
    // Three fixture rows and O'Brien: the refused DELETE removed nothing.
    EXPECT_EQ(clScalar(QStringLiteral("SELECT COUNT(*) FROM KUNDE")).lVal, 4);
}

TEST_F(CDaoDatabaseTest, ExecuteBindsItsValuesInOrderAndNeverReadsThemAsSql)
{
    // The first value goes to Notiz and the second to Name. The same text runs for each case, so a
    // value left over from the run before would show.
    const QString clStrUpdate = QStringLiteral("UPDATE KUNDE SET Notiz = ?, Aktiv = True WHERE Name = ?");
    const struct {
        const char* pszWhat;
        std::vector<COleVariant> clValues;
        long lChanged;
    } aclCases[] = {
        {"a text", {COleVariant(QStringLiteral("erste")), COleVariant(QStringLiteral("Meier"))}, 1},
        {"again with others, umlauts and a quote", {COleVariant(QStringLiteral("O'Brien \"zwei\"")), COleVariant(QStringLiteral("Müller"))}, 1},
        {"SQL in a value", {COleVariant(QStringLiteral("x")), COleVariant(QStringLiteral("x' OR '1'='1"))}, 0},
        {"NULL", {COleVariant(), COleVariant(QStringLiteral("Schulz"))}, 1},
    };
    for (const auto& clCase : aclCases) {
        m_clDatabase.Execute(clStrUpdate, clCase.clValues);
        EXPECT_EQ(m_clDatabase.GetRecordsAffected(), clCase.lChanged) << clCase.pszWhat;
    }
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Notiz FROM KUNDE WHERE Name = 'Meier'")).cStrGetText(), QStringLiteral("erste"));
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Notiz FROM KUNDE WHERE Name = 'Müller'")).cStrGetText(), QStringLiteral("O'Brien \"zwei\""));
    // A bound NULL is stored as NULL. Had the previous run's value stayed bound, the note would
    // read "x".
    EXPECT_TRUE(clScalar(QStringLiteral("SELECT Notiz FROM KUNDE WHERE Name = 'Schulz'")).IsNull());
    // Müller was the inactive one and became active with the second case.
    EXPECT_EQ(clScalar(QStringLiteral("SELECT COUNT(*) FROM KUNDE WHERE Aktiv = True")).lVal, 3);
    // Too few values change nothing.
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.Execute(clStrUpdate, {COleVariant(QStringLiteral("y"))}); }), 3061);
    EXPECT_EQ(clScalar(QStringLiteral("SELECT COUNT(*) FROM KUNDE WHERE Notiz = 'y'")).lVal, 0);
}

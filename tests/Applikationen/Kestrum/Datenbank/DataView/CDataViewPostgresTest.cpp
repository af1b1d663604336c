// A data view over a real PostgreSQL server through its ODBC driver: a
// private cluster on a loopback port with a table of German text, numbers,
// amounts, dates, truth values and NULLs in 10,000 rows, read back through
// the data view and checked against what each row must hold.
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

#include "Applikationen/Kestrum/Applikation/SDB/SDBTestReader.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CPostgresTestServer.h"
#include "Applikationen/Kestrum/Datenbank/DataView/DataViewFixture.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/System/CCodePage.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Must match the 10000 written out in generate_series below; the constant is not put into the SQL
// text.
constexpr int s_iPostgresRows = 10000;

// Same rows as the SQLite user database, written in PostgreSQL's SQL.
const char* const s_pszPostgresTable =
    "CREATE TABLE kunden (id integer PRIMARY KEY, nr integer, name varchar(80), bemerkung text, preis numeric(12,2),"
    " menge double precision, datum date, aktiv boolean);\n"
    "INSERT INTO kunden SELECT i, i * 7 - 30000,"
    " CASE WHEN i % 10 = 0 THEN NULL ELSE (ARRAY['Ulrike Straße', 'Jürgen Weiß', 'Änne Größer', 'Ödön Maßmann'])[i % 4 + 1] || ' ' || i END,"
    " 'Zeile ' || i || ': \"zitiert\" & <b>fett</b>',"
    " CASE WHEN i % 7 = 0 THEN NULL ELSE i * 1.25 END,"
    " i / 4.0,"
    " CASE WHEN i % 13 = 0 THEN NULL ELSE date '2024-01-01' + i END,"
    " i % 3 = 0"
    " FROM generate_series(1, 10000) AS i;\n";

// The texts of a JavaScript data library, read from its bytes alone: the
// values, then the field name and the type number.
QStringList clStrAryPostgresLibraryTexts(const QString& clStrPath, const QByteArray& baVariable)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly)) {
        // The empty list returned after this failure makes the size checks of the caller stop the
        // test before it indexes into the texts.
        ADD_FAILURE() << "missing " << clStrPath.toStdString();
        return {};
    }
    QByteArray baContent = clFile.readAll();
    const QByteArray baHead = baVariable + "=\"";
    const QByteArray baTail = QByteArray("\".split(\"\xA0\");");
    EXPECT_TRUE(baContent.startsWith(baHead) && baContent.endsWith(baTail)) << clStrPath.toStdString();
    // Cuts off the head with its opening quote and the tail with the split call, leaving the
    // escaped texts and their separators.
    baContent = baContent.mid(baHead.size(), baContent.size() - baHead.size() - baTail.size());
    QStringList clStrAryTexts;
    // Splitting before unescaping is sound because the library turns a no-break space inside a
    // value into a blank, so each remaining one is a separator.
    for (const QByteArray& baText : baContent.split('\xA0')) {
        QByteArray baPlain;
        for (qsizetype i = 0; i < baText.size(); ++i) {
            // A backslash in last place has no partner and is taken as it stands, which keeps the
            // read below inside the text.
            if (baText[i] != '\\' || i + 1 == baText.size()) {
                baPlain += baText[i];
                continue;
            }
            // Moving the index on uses up the escaped character. Two backslashes followed by r
            // therefore give a backslash and an r, not a carriage return.
            const char c = baText[++i];
            baPlain += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
        }
        clStrAryTexts << CCodePage::clStrFromAnsi(baPlain);
    }
    return clStrAryTexts;
}

} // namespace

class CDataViewPostgresTest : public DataViewFixture {
protected:
    // Runs once for the suite, so the tests share one server and one filled table. A failure is
    // kept as text here, and SetUp reports it in each test.
    static void SetUpTestSuite()
    {
        s_pclServer = std::make_unique<CPostgresTestServer>();
        QString clStrError;
        if (!s_pclServer->fStart(s_clStrSkipReason))
            return;
        // The script holds umlauts as UTF-8 bytes, so it has to be decoded as UTF-8 before it is
        // sent.
        if (!s_pclServer->fRunSql(QString::fromUtf8(s_pszPostgresTable), clStrError))
            s_clStrSetupError = clStrError;
    }
    // Ends the server after the last test of the suite instead of leaving it to the destruction of
    // statics at program exit.
    static void TearDownTestSuite() { s_pclServer.reset(); }

    void SetUp() override
    {
        DataViewFixture::SetUp();
        // A server that cannot be started fails the test and does not skip it, so a machine
        // without PostgreSQL cannot pass unnoticed.
        if (!s_clStrSkipReason.isEmpty())
            GTEST_FAIL() << "no PostgreSQL server can be started here: " << s_clStrSkipReason.toStdString();
        ASSERT_TRUE(s_clStrSetupError.isEmpty()) << s_clStrSetupError.toStdString();
    }

    static inline std::unique_ptr<CPostgresTestServer> s_pclServer;
    static inline QString s_clStrSkipReason;
    static inline QString s_clStrSetupError;
};

TEST_F(CDataViewPostgresTest, TenThousandRowsReadThroughOdbc)
{
    // BoolsAsChar=0 tells the ODBC driver to report boolean columns as bits and not as characters,
    // so aktiv can be read as a truth value.
    const long lId = lAddView(QStringLiteral("Kunden"), QString(), 
                              QStringLiteral("SELECT nr, name, bemerkung, preis, menge, datum, aktiv FROM kunden"),
                              s_pclServer->cStrOdbcConnect(QStringLiteral("BoolsAsChar=0;")));
    std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
    CDataView clView(true);
    // The server promises no order of its own. nr is i * 7 - 30000 and grows with the id, so
    // sorting by it makes the n-th record row n: row 1 has -29993, row 2 has -29986.
    clView.AddOrder(QStringLiteral("Nr ASC"));
    pclRow->InitializeDataView(clView, dbReadOnly);
    ASSERT_FALSE(clView.IsDefault()) << clView.GetErrorMessages().toStdString();
    QStringList clStrAryKinds;
    clView.EnumerateDBFieldTypes(clStrAryKinds);
    EXPECT_EQ(clStrAryKinds, (QStringList{"TZ", "TZ", "T", "TZ", "TZ", "T", "TZ"}));
    // In DAO the record count covers the records visited so far, so the count is complete after a
    // move to the end.
    clView.MoveLast();
    ASSERT_EQ(clView.GetRecordCount(), s_iPostgresRows);
    int iRow = 0;
    int iMismatches = 0;
    // Stops after five mismatches, so that one systematic error does not print thousands of
    // failures; the row count check below then fails as well.
    for (clView.MoveFirst(); !clView.IsEOF() && iMismatches < 5; clView.MoveNext()) {
        ++iRow;
        // Entry 4 is the amount and is replaced below. Row 3 gives "3.75" with a point, and row 7,
        // whose preis is NULL, gives "0,00".
        QStringList clStrAryExpected = cStrAryExpectedUserRow(iRow);
        // numeric(12,2) arrives as a double: its amount text keeps the point.
        clStrAryExpected[4] = iRow % 7 == 0 ? QStringLiteral("0,00") : QString::asprintf("%.2f", iRow * 1.25);
        const QStringList clStrAryRead = cStrAryReadUserRow(clView);
        if (clStrAryRead != clStrAryExpected) {
            ++iMismatches;
            ADD_FAILURE() << "row " << iRow << ": " << clStrAryRead.join(u'|').toStdString() << " instead of "
                          << clStrAryExpected.join(u'|').toStdString();
        }
    }
    EXPECT_EQ(iRow, s_iPostgresRows);
    // -1 is the stored form of true.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT SQLValid FROM SOURCETABLE WHERE ID = %1").arg(lId)), -1);
}

TEST_F(CDataViewPostgresTest, ARecordLimitAndAFailingQueryOnTheServer)
{
    const long lGood = lAddView(QStringLiteral("Erste"), QString(), QStringLiteral("SELECT * FROM kunden"), s_pclServer->cStrOdbcConnect());
    std::unique_ptr<CDBSourceTable> pclGood = pclOpenView(lGood);
    CDataView clLimited(true);
    // The limit has to be set before the view is initialized, since the records are opened there.
    clLimited.m_lRecordLimit = 25;
    pclGood->InitializeDataView(clLimited, dbReadOnly);
    ASSERT_FALSE(clLimited.IsDefault()) << clLimited.GetErrorMessages().toStdString();
    clLimited.MoveLast();
    EXPECT_EQ(clLimited.GetRecordCount(), 25);

    // The connection works and the statement alone fails, which is why DBValid must read -1
    // afterwards and SQLValid 0, and why the message speaks of access to the view, not of
    // connecting.
    const long lBad = lAddView(QStringLiteral("Kaputt"), QString(), QStringLiteral("SELECT * FROM fehlt"), s_pclServer->cStrOdbcConnect(), true, true);
    std::unique_ptr<CDBSourceTable> pclBad = pclOpenView(lBad);
    CDataView clFailing(true);
    pclBad->InitializeDataView(clFailing, dbReadOnly);
    EXPECT_TRUE(clFailing.IsDefault());
    EXPECT_TRUE(clFailing.GetErrorMessages().startsWith(QStringLiteral("Fehler beim Zugriff auf Datensicht \"Kaputt\" :\r\n")));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT DBValid FROM SOURCETABLE WHERE ID = %1").arg(lBad)), -1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT SQLValid FROM SOURCETABLE WHERE ID = %1").arg(lBad)), 0);
}

TEST_F(CDataViewPostgresTest, TheDataFilesOfTheViewHoldEveryRow)
{
    const long lId = lAddView(QStringLiteral("Kunden"), QString(), QStringLiteral("SELECT nr, name, datum FROM kunden ORDER BY nr"),
                              s_pclServer->cStrOdbcConnect());
    const QString clStrFolder = CDB::pcGetKPH()->cStrGetSdbDirectory();
    QDir().mkpath(clStrFolder);
    // Removes what an earlier run left under the same id; otherwise a build that writes nothing
    // could pass on old files.
    const QStringList clStrAryStale = QDir(clStrFolder).entryList({QStringLiteral("qkDB%1_*").arg(lId)}, QDir::Files);
    for (const QString& clStrName : clStrAryStale)
        QFile::remove(QDir(clStrFolder).filePath(clStrName));
    std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
    // The field bindings are made from the types of the query's fields and have to exist before
    // the files are built.
    pclRow->UpdateFieldBindings();
    lAdd(m_clDatabase, QStringLiteral("VARIABLEPARAMETER"), {{QStringLiteral("SourceTableId"), COleVariant(lId)}, {QStringLiteral("Value"), COleVariant(QStringLiteral("Js"))}});
    lAdd(m_clDatabase, QStringLiteral("VARIABLEPARAMETER"), {{QStringLiteral("SourceTableId"), COleVariant(lId)}, {QStringLiteral("Value"), COleVariant(QStringLiteral("Java"))}});
    // Opens the row again now that its bindings and the two parameters, Js and Java, are stored,
    // so the build starts from the current state.
    pclRow = pclOpenView(lId);
    pclRow->vBuildOnDemand();

    // nr is a number (Zahl), name and datum texts, as the bindings were made from the field types.
    const QStringList clStrAryNumbers = clStrAryPostgresLibraryTexts(QDir(clStrFolder).filePath(QStringLiteral("qkDB%1_0.js").arg(lId)),
                                                                     QStringLiteral("qkDB%1_0").arg(lId).toLatin1());
    const QStringList clStrAryNames = clStrAryPostgresLibraryTexts(QDir(clStrFolder).filePath(QStringLiteral("qkDB%1_1.js").arg(lId)),
                                                                   QStringLiteral("qkDB%1_1").arg(lId).toLatin1());
    // The two extra texts are the field name and the type number. The ASSERTs also guard the
    // indexing in the loop below.
    ASSERT_EQ(clStrAryNumbers.size(), s_iPostgresRows + 2);
    ASSERT_EQ(clStrAryNames.size(), s_iPostgresRows + 2);
    EXPECT_EQ(clStrAryNumbers.mid(s_iPostgresRows), (QStringList{"nr", "2"}));
    EXPECT_EQ(clStrAryNames.mid(s_iPostgresRows), (QStringList{"name", "1"}));
    const SDBTestReader::STable clTable = SDBTestReader::clRead(clStrFolder, lId);
    ASSERT_EQ(clTable.clAryFields.size(), 3);
    int iMismatches = 0;
    for (int iRow = 1; iRow <= s_iPostgresRows && iMismatches < 5; ++iRow) {
        const QStringList clStrAryExpected = cStrAryExpectedUserRow(iRow);
        // The two formats treat a missing name differently: for row 10, whose name is NULL, the
        // JavaScript library holds an empty text and the SDB table a single blank.
        const QString clStrStoredName = clStrAryExpected[2].isEmpty() ? QStringLiteral(" ") : clStrAryExpected[2];
        // Rows count from 1 and the texts from 0. The query sorts by nr, so row n stands at index
        // n - 1 in both formats.
        const QStringList clStrAryRead{clStrAryNumbers[iRow - 1], clStrAryNames[iRow - 1],
                                       CCodePage::clStrFromAnsi(clTable.clAryFields[1].clAryValues.value(iRow - 1))};
        const QStringList clStrAryWanted{clStrAryExpected[0], clStrAryExpected[2], clStrStoredName};
        if (clStrAryRead != clStrAryWanted) {
            ++iMismatches;
            ADD_FAILURE() << "row " << iRow << ": " << clStrAryRead.join(u'|').toStdString() << " instead of " << clStrAryWanted.join(u'|').toStdString();
        }
    }
    // Clears the folder again, so the files do not reach another test that uses it.
    for (const QString& clStrName : QDir(clStrFolder).entryList({QStringLiteral("qkDB%1_*").arg(lId)}, QDir::Files))
        QFile::remove(QDir(clStrFolder).filePath(clStrName));
}

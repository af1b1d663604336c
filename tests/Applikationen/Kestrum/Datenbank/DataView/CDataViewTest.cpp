// The data view record set: values as texts of their kind, sort terms,
// connecting to the project database and to SQLite user databases (as files
// and through the SQLite ODBC driver), the validity flags of the row, the
// replacement table, the record limit, the listings and the errors.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CAnsiValues.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

#include "Applikationen/Kestrum/Datenbank/DataView/DataViewFixture.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/DaoFieldValue.h"
#include "Platform/System/CCodePage.h"

#include <QFileInfo>

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

// A CY counts ten-thousandths in 64 bits, so 123450 stands for 12.3450.
COleVariant clDataViewCurrency(long long llTenThousandths)
{
    return COleVariant(COleCurrency(CY{llTenThousandths}));
}

// Sets the type tag alone, with no object behind it; the expected error depends on nothing but the
// tag.
COleVariant clDataViewDispatch()
{
    COleVariant clValue;
    clValue.vt = VT_DISPATCH;
    return clValue;
}

// A variant type that the conversion has no text for. Its expected result is an empty text and not
// an error text.
COleVariant clDataViewOtherType()
{
    COleVariant clValue;
    clValue.vt = VT_VARIANT;
    return clValue;
}

// Builds the text that a failed conversion returns in place of the value; such a conversion does
// not throw. The second part is the German name of the wanted kind.
QString cStrDataViewError(const char* pszType, const char* pszKind)
{
    return QStringLiteral("??? Fehler beim Konvertieren von '%1' nach '%2'").arg(QLatin1String(pszType), QLatin1String(pszKind));
}

} // namespace

TEST(CDataViewConversionTest, ValuesBecomeTheTextsOfTheirKind)
{
    const COleDateTime clDate(2024, 12, 31, 0, 0, 0);
    // A 32-bit integer taken as an amount counts cents, so 12345 gives "123,45", while a 16-bit
    // 300 stays "300". For -5 the whole part is 0 and carries no sign, so the minus of "-0,05" has
    // to be added separately. Currency is cut and not rounded: 12.3450 gives "12,34". The double
    // 2.125 is exact in binary and lies halfway, so it becomes "2.12". Amounts from doubles and
    // texts have a point, those from integers and currency a comma.
    const struct {
        const char* pszCase;
        COleVariant clValue;
        // Held as a plain number so that cases can pass 7 and 0, which are no known kinds. With 7
        // an object still gives an error text that names the kind as unknown, while a number with
        // 0 gives an empty text.
        long lKind;
        QString clStrExpected;
    } aclCases[] = {
        {"null as text", COleVariant::Null(), FVT_Text, QString()},
        {"null as number", COleVariant::Null(), FVT_Number, QStringLiteral("0")},
        {"empty as amount", COleVariant(), FVT_Amount, QStringLiteral("0,00")},
        {"null as image", COleVariant::Null(), FVT_Image, QString()},
        {"byte as number", COleVariant(uint8_t{200}), FVT_Number, QStringLiteral("200")},
        {"byte as amount", COleVariant(uint8_t{200}), FVT_Amount, cStrDataViewError("VT_UI1", "Betrag")},
        {"16-bit as number", COleVariant(short{300}), FVT_Number, QStringLiteral("300")},
        {"16-bit as amount", COleVariant(short{300}), FVT_Amount, QStringLiteral("300")},
        {"16-bit as link", COleVariant(short{300}), FVT_Link, cStrDataViewError("VT_I2", "Link")},
        {"32-bit as amount", COleVariant(12345L), FVT_Amount, QStringLiteral("123,45")},
        {"negative 32-bit as amount", COleVariant(-12345L), FVT_Amount, QStringLiteral("-123,45")},
        {"negative cents keep their sign", COleVariant(-5L), FVT_Amount, QStringLiteral("-0,05")},
        {"32-bit as HTML-safe text", COleVariant(-7L), FVT_HtmlText, QStringLiteral("-7")},
        {"32-bit as image", COleVariant(7L), FVT_Image, cStrDataViewError("VT_I4", "Grafik")},
        {"double as text", COleVariant(1.5), FVT_Text, QStringLiteral("1.500000")},
        {"double as amount", COleVariant(2.125), FVT_Amount, QStringLiteral("2.12")},
        {"single as number", COleVariant(0.25f), FVT_Number, QStringLiteral("0.250000")},
        {"currency as text", clDataViewCurrency(123450), FVT_Text, QStringLiteral("12,34")},
        {"currency as amount", clDataViewCurrency(123450), FVT_Amount, QStringLiteral("12,34")},
        {"negative currency below one", clDataViewCurrency(-500), FVT_Amount, QStringLiteral("-0,05")},
        {"currency beyond 32 bits", clDataViewCurrency(1234567890120000LL), FVT_Text, QStringLiteral("123456789012,00")},
        {"currency as number", clDataViewCurrency(123450), FVT_Number, cStrDataViewError("VT_CY", "Zahl")},
        {"date as text", COleVariant(clDate), FVT_Text, QStringLiteral("31.12.2024")},
        {"date as amount", COleVariant(clDate), FVT_Amount, cStrDataViewError("VT_DATE", "Betrag")},
        {"text as text", COleVariant(QStringLiteral("Grüße")), FVT_Text, QStringLiteral("Grüße")},
        {"text as number", COleVariant(QStringLiteral("12")), FVT_Number, cStrDataViewError("VT_BSTR", "Zahl")},
        {"text as amount", COleVariant(QStringLiteral("1.234,50 EUR")), FVT_Amount, QStringLiteral("1.234.50")},
        {"text as image", COleVariant(QStringLiteral("logo.gif")), FVT_Image, QStringLiteral("logo.gif")},
        {"true as text", COleVariant(true), FVT_Text, QStringLiteral("Ja")},
        {"false as HTML-safe text", COleVariant(false), FVT_HtmlText, QStringLiteral("Nein")},
        {"boolean as number", COleVariant(true), FVT_Number, cStrDataViewError("VT_BOOL", "Zahl")},
        {"binary as text", COleVariant(QByteArray("\x01\x02", 2)), FVT_Text, cStrDataViewError("VT_ARRAY", "Text")},
        {"object as text", clDataViewDispatch(), FVT_Text, cStrDataViewError("VT_DISPATCH", "Text")},
        {"object of an unknown kind", clDataViewDispatch(), 7, cStrDataViewError("VT_DISPATCH", "Unbekannter Telluvo!-Datentyp")},
        {"number of an unknown kind", COleVariant(7L), 0, QString()},
        {"other variant type", clDataViewOtherType(), FVT_Number, QString()},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CDataView::cStrOleVariant2Kestrum(clCase.clValue, static_cast<OP_FIELDVALUETYPE>(clCase.lKind)), clCase.clStrExpected)
            << clCase.pszCase;
}

// A stored cell gives the text its variant gives, or raises as reading its
// variant does; its Windows-1252 bytes are that text's, also for UTF-8 that
// is not well formed or has characters without a byte.
TEST(CDataViewConversionTest, CellsGiveTheTextsOfTheirVariants)
{
    // A buffer of one column, so each appended row is a single cell.
    CDaoRowBuffer clCells(1);
    const auto fnInteger = [&clCells](int64_t lValue) {
        CDaoCell* pclCell = clCells.pclAppendRow();
        pclCell->m_eType = CDaoCell::Integer;
        pclCell->m_lInt = lValue;
    };
    const auto fnReal = [&clCells](double dValue) {
        CDaoCell* pclCell = clCells.pclAppendRow();
        pclCell->m_eType = CDaoCell::Real;
        pclCell->m_dReal = dValue;
    };
    // The bytes of texts and blobs lie in the row buffer and not in the cell, which is why the
    // calls below pass pcBytes() along with each cell.
    const auto fnBytes = [&clCells](CDaoCell::Type eType, const QByteArray& baValue) {
        CDaoCell* pclCell = clCells.pclAppendRow();
        clCells.vSetBytes(*pclCell, eType, baValue.constData(), static_cast<size_t>(baValue.size()));
    };
    // A row left as it was appended, with neither type nor value set.
    clCells.pclAppendRow();
    // The values include the lowest 32-bit number and the one just above the highest, 2147483648,
    // so both sides of the 32-bit range are covered.
    for (const int64_t lValue : {int64_t{0}, int64_t{12345}, int64_t{-5}, int64_t{INT32_MAX} + 1, int64_t{INT32_MIN}})
        fnInteger(lValue);
    // 1e20 and 1e300 exceed 64-bit integers, and negative zero, infinity and NaN have texts of
    // their own, so shortcuts that format a double by hand would show here.
    for (const double dValue : {2.125, -1.5, 0.0, 1e20, -0.0, 1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        fnReal(dValue);
    // Besides ordinary texts, amounts and a date, the list has a character beyond 16 bits, a byte
    // order mark, an encoded surrogate, overlong forms and sequences that are cut short, one of
    // them at the very end of the cell. The direct path to bytes must replace them just as the
    // path through QString does.
    for (const QByteArray& baText : {QByteArray("Grüße"), QByteArray("1.234,50 EUR"), QByteArray("12"), QByteArray(), QByteArray("2024-12-31"),
                                     QByteArray(" 5 € für „Süßes“ ™\t\r\n"), QByteArray("\xF0\x9F\x98\x80 Smiley"), QByteArray("\xEF\xBB\xBF" "BOM"),
                                     QByteArray("\xED\x9F\xBF\xED\xA0\x80 Ersatz"), QByteArray("\xC0\xAF \xE0\x80\xAF zu lang"),
                                     QByteArray("\x80 \xC3 \xE2\x82 Bruchstücke \xC3"), QByteArray("\xEE\x80\x80 \xEF\xBF\xBF privat")})
        fnBytes(CDaoCell::Text, baText);
    fnBytes(CDaoCell::Blob, QByteArray("\x01\x02", 2));
    // Each cell is read as each type, fitting or not, for example a text as a date or a blob as a
    // number. 0 is no DAO field type.
    const short anTypes[] = {0, dbBoolean, dbByte, dbInteger, dbLong, dbCurrency, dbSingle, dbDouble, dbDate, dbText, dbMemo, dbBinary, dbLongBinary};
    for (size_t iRow = 0; iRow < clCells.iRows(); ++iRow) {
        const CDaoCell& clCell = *clCells.pclRow(iRow);
        for (const short nType : anTypes) {
            // The range runs past the known kinds on purpose: 0 and 7 have no meaning of their own
            // but must still give equal results on each path.
            for (long lKind = 0; lKind <= 8; ++lKind) {
                const auto eKind = static_cast<OP_FIELDVALUETYPE>(lKind);
                QString clStrExpected;
                bool fRaises = false;
                // The variant path sets the expectation, including whether reading raises at all.
                // The two cell paths are then held against it, so this test needs no table of
                // expected texts.
                try {
                    clStrExpected = CDataView::cStrOleVariant2Kestrum(DaoFieldValue::clVariant(clCell, clCells.pcBytes(), nType), eKind);
                } catch (const CDaoException&) {
                    fRaises = true;
                }
                // Names the row, the field type and the kind, which is enough to find the failing
                // combination among the nested loops.
                const std::string clCase = "row " + std::to_string(iRow) + ", type " + std::to_string(nType) + ", kind " + std::to_string(lKind);
                CAnsiValues clBytes;
                if (fRaises) {
                    EXPECT_THROW(CDataView::cStrCell2Kestrum(clCell, clCells.pcBytes(), nType, eKind), CDaoException) << clCase;
                    EXPECT_THROW(CDataView::vAppendCellAnsi(clCell, clCells.pcBytes(), nType, eKind, clBytes), CDaoException) << clCase;
                    // A conversion that raises must not leave a half-written value behind, or the
                    // values after it would shift by one.
                    EXPECT_EQ(clBytes.iSize(), 0) << clCase;
                } else {
                    EXPECT_EQ(CDataView::cStrCell2Kestrum(clCell, clCells.pcBytes(), nType, eKind), clStrExpected) << clCase;
                    CDataView::vAppendCellAnsi(clCell, clCells.pcBytes(), nType, eKind, clBytes);
                    // One value is expected even when its text is empty. The check also guards the
                    // access to value 0 in the next line.
                    ASSERT_EQ(clBytes.iSize(), 1) << clCase;
                    EXPECT_EQ(clBytes.baValue(0).toByteArray(), CCodePage::baToAnsi(clStrExpected)) << clCase;
                }
            }
        }
    }
}

TEST(CDataViewOrderTest, SortTermsBecomeOneOrderBy)
{
    // A statement that already has an ORDER BY, in either case and with a line break between the
    // words, comes back unchanged and without an added ";". Otherwise the terms go before the
    // closing ";", which is added if missing. Names that are not plain are put in brackets, with
    // ASC or DESC left outside, so "Ort (alt)" becomes [Ort (alt)].
    const struct {
        const char* pszSql;
        QStringList clStrAryTerms;
        const char* pszExpected;
    } aclCases[] = {
        {"SELECT * FROM T;", {"A ASC", "B DESC"}, "SELECT * FROM T ORDER BY A ASC,B DESC;"},
        // Trailing blanks go before the ";", not the blank before it.
        {"SELECT * FROM T ; \r\n", {"A"}, "SELECT * FROM T  ORDER BY A;"},
        {"SELECT * FROM T", {"Größe desc"}, "SELECT * FROM T ORDER BY Größe desc;"},
        {"SELECT * FROM T ORDER BY A", {"B ASC"}, "SELECT * FROM T ORDER BY A"},
        {"select * from T order by A", {"B ASC"}, "select * from T order by A"},
        {"SELECT * FROM T ORDER\r\n  BY A", {"B ASC"}, "SELECT * FROM T ORDER\r\n  BY A"},
        {"SELECT * FROM T;", {}, "SELECT * FROM T;"},
        // A term that is no plain name cannot change the statement.
        {"SELECT * FROM T", {"A; DELETE FROM T ASC"}, "SELECT * FROM T ORDER BY [A; DELETE FROM T] ASC;"},
        {"SELECT * FROM T", {"[Kunden Nr] DESC", "Ort (alt)"}, "SELECT * FROM T ORDER BY [Kunden Nr] DESC,[Ort (alt)];"},
    };
    for (const auto& clCase : aclCases) {
        // No database is opened here; preparing the statement works on its text and the added
        // terms alone.
        CDataView clView(true);
        for (const QString& clStrTerm : clCase.clStrAryTerms)
            clView.AddOrder(clStrTerm);
        EXPECT_EQ(clView.cStrPrepareSQL(QString::fromUtf8(clCase.pszSql)), QString::fromUtf8(clCase.pszExpected)) << clCase.pszSql;
    }
}

TEST(CDataViewOrderTest, NamesThatCannotBeQuotedAreRefused)
{
    // A name is quoted by brackets, so one with a closing bracket inside would end its own
    // quoting. Empty and blank terms and empty brackets name no column and are refused too.
    for (const char* pszTerm : {"A] DESC, [B", "", "  ", "[x]]", "[] DESC"}) {
        CDataView clView(true);
        EXPECT_THROW(clView.AddOrder(QString::fromUtf8(pszTerm)), CKestrumException) << pszTerm;
        // The refused term must leave no trace: the statement comes back as it went in, without
        // even the ";" that an added term would bring.
        EXPECT_EQ(clView.cStrPrepareSQL(QStringLiteral("SELECT * FROM T")), QStringLiteral("SELECT * FROM T")) << pszTerm;
    }
}

class CDataViewTest : public DataViewFixture {};

TEST_F(CDataViewTest, TheProjectDatabaseIsNamedWithoutCaseAndOnlyExactly)
{
    const struct {
        const char* pszPath;
        // One flag sets all the expectations of a case: the result, the borrowed database, the
        // stored DBValid and whether an error text exists.
        bool fConnects;
    } aclCases[] = {{"KESTRUM.MDB", true}, {"Kestrum.mdb", true}, {"Kestrum.mdb.bak", false}, {"Kestrum", false}};
    for (const auto& clCase : aclCases) {
        const long lId = lAddView(QStringLiteral("Sicht"), QString::fromUtf8(clCase.pszPath), QStringLiteral("SELECT * FROM [SOURCETABLE]"));
        std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
        CDataView clView(true);
        EXPECT_EQ(clView.TestDbConnect(pclRow.get()), clCase.fConnects) << clCase.pszPath;
        // Comparing addresses shows that the view borrows the open project connection and does not
        // open a second one to the same file.
        EXPECT_EQ(clView.m_pDatabase == &m_clDatabase, clCase.fConnects) << clCase.pszPath;
        EXPECT_EQ(lScalar(QStringLiteral("SELECT DBValid FROM SOURCETABLE WHERE ID = %1").arg(lId)) != 0, clCase.fConnects) << clCase.pszPath;
        EXPECT_EQ(clView.GetErrorMessages().isEmpty(), clCase.fConnects) << clCase.pszPath;
        // The project database stays open when the view lets it go.
        clView.CloseDatabase();
        EXPECT_TRUE(m_clDatabase.IsOpen());
    }
}

// The project's own file named by its path, in any spelling of it, is the
// project database: a second connection would wait for the project's own
// write transaction and would read the project's secrets.
TEST_F(CDataViewTest, TheProjectFileNamedByItsPathIsTheProjectDatabase)
{
    const QFileInfo clProject(m_clDatabase.GetName());
    // The second spelling has "/./" before the file name, so it differs as text but leads to the
    // same file; comparing the two strings would miss it.
    for (const QString& clStrPath : {clProject.absoluteFilePath(), clProject.absolutePath() + QStringLiteral("/./") + clProject.fileName()}) {
        const long lId = lAddView(QStringLiteral("Sicht"), clStrPath, QStringLiteral("SELECT * FROM [SOURCETABLE]"));
        std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
        EXPECT_TRUE(pclRow->fIsOnProjectDatabase()) << qPrintable(clStrPath);
        CDataView clView(true);
        EXPECT_TRUE(clView.TestDbConnect(pclRow.get())) << qPrintable(clStrPath);
        EXPECT_EQ(clView.m_pDatabase, &m_clDatabase) << qPrintable(clStrPath);
    }
}

TEST_F(CDataViewTest, MissingPathAndConnectionClearDBValid)
{
    // Both the path and the connect string are empty, and DBValid starts out set, so the 0 read
    // back below was written by the failed connection test.
    const long lId = lAddView(QStringLiteral("Leer"), QString(), QStringLiteral("SELECT * FROM [T]"), QString(), true);
    std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
    CDataView clView(true);
    EXPECT_FALSE(clView.TestDbConnect(pclRow.get()));
    EXPECT_EQ(clView.GetErrorMessages(), QStringLiteral("Fehler beim Verbindungsaufbau zur Datenbank der Datensicht \"Leer\"\r\n"
                                                        "Fehlende/falsche Angaben zu Pfad/Name und Verbindung\r\n"));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT DBValid FROM SOURCETABLE WHERE ID = %1").arg(lId)), 0);
    // The failed test must also have sent something through the interface, not just changed the
    // stored row.
    EXPECT_GE(m_clInterface.m_iSends, 1);
}

TEST_F(CDataViewTest, AFailingDataViewReadsTheReplacementTable)
{
    // The replacement table gets a single row, whose name "Ersatz" shows below that the view reads
    // this table and not the one asked for.
    lAdd(m_clDatabase, QStringLiteral("_DefaultDataView"), {{QStringLiteral("Name"), QStringLiteral("Ersatz")}});
    const QString clStrUserDb = cStrCreateUserDatabase(QStringLiteral("User.mdb"), 3);
    const struct {
        const char* pszCase;
        QString clStrPath;
        QString clStrSql;
        // An unknown table fails after the connection was made, so DBValid stays set; a missing
        // file fails earlier and clears it. SQLValid is cleared in both cases.
        bool fDBValid;
        const char* pszError;
    } aclCases[] = {
        {"unknown table", clStrUserDb, QStringLiteral("SELECT * FROM [Fehlt]"), true, "Fehler beim Zugriff auf Datensicht \"Sicht\" :\r\n"},
        {"missing file", path(QStringLiteral("Weg.mdb")), QStringLiteral("SELECT * FROM [Kunden]"), false,
         "Fehler beim Verbindungsaufbau zur Datenbank der Datensicht \"Sicht\""},
    };
    for (const auto& clCase : aclCases) {
        const long lId = lAddView(QStringLiteral("Sicht"), clCase.clStrPath, clCase.clStrSql, QString(), true, true);
        std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
        CDataView clView(true);
        pclRow->InitializeDataView(clView, dbReadOnly);
        EXPECT_TRUE(clView.IsDefault()) << clCase.pszCase;
        // Reading a field needs a current record, so an empty replacement table has to stop the
        // test here.
        ASSERT_FALSE(clView.IsEmpty()) << clCase.pszCase;
        EXPECT_EQ(clView.GetFieldValue(QStringLiteral("Name"), FVT_Text), QStringLiteral("Ersatz")) << clCase.pszCase;
        EXPECT_TRUE(clView.GetErrorMessages().startsWith(QString::fromUtf8(clCase.pszError))) << clCase.pszCase;
        EXPECT_EQ(lScalar(QStringLiteral("SELECT DBValid FROM SOURCETABLE WHERE ID = %1").arg(lId)) != 0, clCase.fDBValid) << clCase.pszCase;
        EXPECT_EQ(lScalar(QStringLiteral("SELECT SQLValid FROM SOURCETABLE WHERE ID = %1").arg(lId)), 0) << clCase.pszCase;
        // Closing ends the replacement state as well. The project database, where the replacement
        // row was added, must stay open for its other users.
        clView.CloseDatabase();
        EXPECT_FALSE(clView.IsDefault());
        EXPECT_TRUE(m_clDatabase.IsOpen());
    }
}

TEST_F(CDataViewTest, AWorkingDataViewSetsItsFlagsAndOwnsItsDatabase)
{
    const QString clStrUserDb = cStrCreateUserDatabase(QStringLiteral("User.mdb"), 3);
    const long lId = lAddView(QStringLiteral("Kunden"), clStrUserDb, QStringLiteral("SELECT * FROM [Kunden] ORDER BY Nr DESC;"));
    std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
    {
        // The inner scope destroys the view before the flags are read, so they must have been
        // stored by then and a second view can start afresh.
        CDataView clView(true);
        pclRow->InitializeDataView(clView, dbReadOnly);
        EXPECT_FALSE(clView.IsDefault());
        EXPECT_EQ(clView.GetErrorMessages(), QString());
        // Read-only access gives a snapshot; the second view below passes 0 instead and gets a
        // dynaset.
        EXPECT_EQ(clView.GetType(), dbOpenSnapshot);
        EXPECT_EQ(clView.GetRecordCount(), 3);
        // The statement sorts by Nr downwards, so the first record is the third row created.
        EXPECT_EQ(clView.GetFieldValue(QStringLiteral("Nr"), FVT_Number), QString::number(iUserNumber(3)));
        EXPECT_NE(clView.m_pDatabase, &m_clDatabase);
    }
    EXPECT_EQ(lScalar(QStringLiteral("SELECT DBValid FROM SOURCETABLE WHERE ID = %1").arg(lId)), -1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT SQLValid FROM SOURCETABLE WHERE ID = %1").arg(lId)), -1);
    // A second view of the same row opens without a database of its own left behind by the first.
    CDataView clAgain(true);
    EXPECT_TRUE(clAgain.TestDataView(pclRow.get(), 0, true));
    EXPECT_EQ(clAgain.GetType(), dbOpenDynaset);
}

TEST_F(CDataViewTest, TheRecordLimitNarrowsCountAndEnd)
{
    const QString clStrUserDb = cStrCreateUserDatabase(QStringLiteral("User.mdb"), 8);
    const long lId = lAddView(QStringLiteral("Kunden"), clStrUserDb, QStringLiteral("SELECT * FROM [Kunden]"));
    std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
    // The table has 8 rows, so the limits stand for none (0), a narrowing one (5), one equal to
    // the size (8) and one beyond it (20).
    for (const long lLimit : {0L, 5L, 8L, 20L}) {
        CDataView clView(true);
        clView.m_lRecordLimit = lLimit;
        pclRow->InitializeDataView(clView, dbReadOnly);
        // Limit 5 leaves 5 rows visible, while 0, 8 and 20 leave all 8.
        const long lVisible = lLimit > 0 && lLimit < 8 ? lLimit : 8;
        // The read-only view is a snapshot, loaded no further than the limit.
        ASSERT_NE(clView.pclHeldRows(), nullptr);
        EXPECT_EQ(clView.pclHeldRows()->iRows(), static_cast<size_t>(lVisible)) << lLimit;
        clView.MoveLast();
        EXPECT_EQ(clView.GetRecordCount(), lVisible) << lLimit;
        // Walking to the end must agree with the record count; the limit has to stop the movement
        // as well as the number reported.
        long lRows = 0;
        for (clView.MoveFirst(); !clView.IsEOF(); clView.MoveNext())
            ++lRows;
        EXPECT_EQ(lRows, lVisible) << lLimit;
    }
}

TEST_F(CDataViewTest, ErrorsOfAViewThatIsNotQuietAreShown)
{
    // Catches the messages that would be shown to the user and keeps them in m_aclReports, where
    // the test can count and read them.
    CScriptedInteraction clInteraction;
    const long lId = lAddView(QStringLiteral("Laut"), path(QStringLiteral("Weg.mdb")), QStringLiteral("SELECT * FROM [T]"));
    std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
    CDataView clView(false);
    EXPECT_FALSE(clView.TestDataView(pclRow.get(), dbReadOnly, true));
    // Errors go one of two ways: a view that is not quiet shows them and collects nothing, a quiet
    // one collects them and shows nothing.
    EXPECT_EQ(clView.GetErrorMessages(), QString());
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Fehler beim Verbindungsaufbau zur Datenbank der Datensicht \"Laut\"")));
    clView.SetQuiet(true);
    EXPECT_FALSE(clView.TestDataView(pclRow.get(), dbReadOnly, true));
    // Still 1 from the first attempt: the repeated failure was collected and not shown.
    EXPECT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_FALSE(clView.GetErrorMessages().isEmpty());
    clView.ClearErrorMessages();
    EXPECT_EQ(clView.GetErrorMessages(), QString());
}

TEST_F(CDataViewTest, ListsTablesFieldsAndKindCodes)
{
    const QString clStrUserDb = cStrCreateUserDatabase(QStringLiteral("User.mdb"), 1);
    const long lId = lAddView(QStringLiteral("Kunden"), clStrUserDb, QStringLiteral("SELECT * FROM [Kunden]"));
    std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
    CDataView clView(true);
    pclRow->InitializeDataView(clView, dbReadOnly);
    // The lists are filled beforehand to tell the two behaviours apart: the table listing appends
    // to what it is given, while the field listing further down replaces it and "weg" disappears.
    QStringList clStrAryTables{QStringLiteral("bleibt")};
    clView.EnumerateDBTables(clStrAryTables);
    EXPECT_EQ(clStrAryTables, (QStringList{QStringLiteral("bleibt"), QStringLiteral("Kunden")}));
    QStringList clStrAryColumns;
    // Reads the columns by table name, whereas EnumerateDBFields reads those of the open record
    // set; for SELECT * the two must agree.
    clView.EnumerateDBTableFields(QStringLiteral("Kunden"), clStrAryColumns);
    EXPECT_EQ(clStrAryColumns, cStrAryUserColumns());
    QStringList clStrAryFields{QStringLiteral("weg")};
    clView.EnumerateDBFields(clStrAryFields);
    EXPECT_EQ(clStrAryFields, cStrAryUserColumns());
    QStringList clStrAryKinds;
    clView.EnumerateDBFieldTypes(clStrAryKinds);
    // ID Long, Nr Long, Name Text, Bemerkung Memo, Preis Currency, Menge Double, Datum Date, Aktiv Boolean, Bild Binary
    EXPECT_EQ(clStrAryKinds, (QStringList{"TZ", "TZ", "TZ", "T", "BT", "TZ", "T", "TZ", "T"}));
}

TEST_F(CDataViewTest, TenThousandRowsOfAUserDatabaseReadAsFileAndThroughOdbc)
{
    constexpr int iRows = 10000;
    const QString clStrUserDb = cStrCreateUserDatabase(QStringLiteral("Gross.mdb"), iRows);
    // The same file is reached in two ways, by its path and by a connect string for the SQLite
    // ODBC driver; just one of the two columns is filled in each case.
    const struct {
        const char* pszCase;
        QString clStrPath;
        QString clStrConnect;
    } aclCases[] = {
        {"file", clStrUserDb, QString()},
        {"ODBC", QString(), QStringLiteral("ODBC;DRIVER={SQLite3};Database=%1;").arg(clStrUserDb)},
    };
    for (const auto& clCase : aclCases) {
        const long lId = lAddView(QString::fromUtf8(clCase.pszCase), clCase.clStrPath, QStringLiteral("SELECT * FROM Kunden"), clCase.clStrConnect);
        std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
        CDataView clView(true);
        // Sorting downwards makes the first record row 10000, so the expected row counts down
        // along with the loop.
        clView.AddOrder(QStringLiteral("Nr DESC"));
        pclRow->InitializeDataView(clView, dbReadOnly);
        ASSERT_FALSE(clView.IsDefault()) << clCase.pszCase << ": " << clView.GetErrorMessages().toStdString();
        clView.MoveLast();
        ASSERT_EQ(clView.GetRecordCount(), iRows) << clCase.pszCase;
        int iRow = iRows;
        int iMismatches = 0;
        for (clView.MoveFirst(); !clView.IsEOF() && iMismatches < 5; clView.MoveNext(), --iRow) {
            // The amount is the one entry that depends on the route. Through ODBC row 3 gives
            // "3.75" and row 4 gives "5", without trailing zeros. Each seventh row has no amount,
            // so its expected text is kept.
            QStringList clStrAryExpected = cStrAryExpectedUserRow(iRow);
            // The driver hands a CURRENCY column over as text, whose amount keeps the point.
            if (clCase.clStrConnect.startsWith(QStringLiteral("ODBC")) && iRow % 7 != 0)
                clStrAryExpected[4] = QString::number(iRow * 1.25, 'g', 15);
            const QStringList clStrAryRead = cStrAryReadUserRow(clView);
            if (clStrAryRead != clStrAryExpected) {
                ++iMismatches;
                ADD_FAILURE() << clCase.pszCase << " row " << iRow << ": " << clStrAryRead.join(u'|').toStdString() << " instead of "
                              << clStrAryExpected.join(u'|').toStdString();
            }
        }
        // Reaches 0 when exactly the 10000 rows were read; too few, too many or a stop after five
        // mismatches leaves another number.
        EXPECT_EQ(iRow, 0) << clCase.pszCase;
    }
}

TEST_F(CDataViewTest, PasswordsOfConnectStringsNeverReachTheErrorTexts)
{
    CScriptedInteraction clInteraction;
    // A value in braces may hold ";" and "}}".
    for (const char* pszPassword : {"Sesam0ffneDich", "{Sesam;0ffne}}Dich}"}) {
        // The checks look for "0ffne", which is part of both passwords. In the second it stands
        // after a ";" inside the braces, so a masking that stops at the first ";" would leave it
        // readable.
        const QString clStrPassword = QString::fromUtf8(pszPassword);
        // The data source does not exist, so connecting fails and error texts are produced for the
        // checks below.
        const long lId = lAddView(QStringLiteral("Geheim"), QString(), QStringLiteral("SELECT * FROM Kunden"),
                                  QStringLiteral("ODBC;DSN=GibtEsNicht;UID=ich;PWD=%1;").arg(clStrPassword));
        std::unique_ptr<CDBSourceTable> pclRow = pclOpenView(lId);
        // The password must already be absent from the parameters the opened row holds in memory,
        // not just from the messages.
        EXPECT_FALSE(pclRow->m_clStrDatabaseOpenParameters.contains(QStringLiteral("0ffne"))) << pszPassword;
        // Runs both ways an error can take: collected in the view when quiet, shown through the
        // interaction when not.
        for (const bool fQuiet : {true, false}) {
            CDataView clView(fQuiet);
            pclRow->InitializeDataView(clView, dbReadOnly);
            EXPECT_TRUE(clView.IsDefault());
            EXPECT_FALSE(clView.GetErrorMessages().contains(QStringLiteral("0ffne"))) << clView.GetErrorMessages().toStdString();
        }
    }
    // Without any report the loop below would pass without checking anything.
    ASSERT_FALSE(clInteraction.m_aclReports.isEmpty());
    for (const auto& clReport : clInteraction.m_aclReports)
        EXPECT_FALSE(clReport.clStrText.contains(QStringLiteral("0ffne"))) << clReport.clStrText.toStdString();
}

TEST_F(CDataViewTest, AFlagThatCannotBeStoredIsShownEvenWhenQuiet)
{
    CScriptedInteraction clInteraction;
    const long lId = lAddView(QStringLiteral("Fest"), QString(), QStringLiteral("SELECT * FROM [T]"), QString(), true, true);
    // The factory returns the base class, so the row is cast to its real type before it is opened
    // by hand; the test needs its own kind of record set.
    std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(DBD_SourceTable, &m_clDatabase, &m_clInterface);
    std::unique_ptr<CDBSourceTable> pclRow(dynamic_cast<CDBSourceTable*>(pclRecords.release()));
    // A snapshot cannot be edited, so the attempt to clear DBValid after the failed connection
    // must fail too.
    pclRow->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = %1").arg(lId));
    CDataView clView(true);
    EXPECT_FALSE(clView.TestDataView(pclRow.get(), dbReadOnly, true));
    // Storing the flag fails while the view is quiet, and this error is shown nevertheless, in two
    // reports. The connection error itself is still collected, as the last check shows.
    ASSERT_EQ(clInteraction.m_aclReports.size(), 2);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Fehler beim Löschen von DBValid in der Datensicht \"Fest\"")));
    EXPECT_TRUE(clInteraction.m_aclReports[1].clStrText.startsWith(QStringLiteral("Fehler beim Setzen des Validitäts-Status einer Datensicht")));
    // The row keeps what it had, and no edit is left pending.
    EXPECT_TRUE(pclRow->m_fDBValid);
    // An edit begun for the flag has to be cancelled when it fails, otherwise the row would stay
    // in edit mode for its next user.
    EXPECT_EQ(pclRow->GetEditMode(), dbEditNone);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT DBValid FROM SOURCETABLE WHERE ID = %1").arg(lId)), -1);
    EXPECT_TRUE(clView.GetErrorMessages().startsWith(QStringLiteral("Fehler beim Verbindungsaufbau zur Datenbank der Datensicht \"Fest\"")));
}

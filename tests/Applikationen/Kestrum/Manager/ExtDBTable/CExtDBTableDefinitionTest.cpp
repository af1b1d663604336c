// The definition logic of the data-view definition form: the commands of a
// table and field choice, the test and storing of a typed command on a
// SQLite user database and on PostgreSQL through ODBC (a command that would
// change data is refused and the table keeps its rows), the type names per
// field type and the checks of an alias and a block size.
#include "Applikationen/Kestrum/Manager/ExtDBTable/CExtDBTableDefinition.h"

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CPostgresTestServer.h"
#include "Applikationen/Kestrum/Datenbank/DataView/DataViewFixture.h"
#include "Exception/CKestrumException.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The static functions of CExtDBTableDefinition are called directly, without the form. Building
// commands, naming types and checking input need no database and are covered by plain tests.
// Testing and storing a command runs against a user table with this many rows, once in a SQLite
// file and once on a PostgreSQL server. There a view record is added to the project database and
// opened, the function is called on it, and the view is requeried to see what was really stored.
constexpr int s_iRows = 5;

// One choice in the form and the command it must give.
struct CommandCase {
    const char* pszTable;
    QStringList clStrAryChosen;
    // The number of fields the table has. When as many are chosen, the command becomes SELECT *: 2
    // of 3 are listed by name, 3 of 3 are not.
    qsizetype iFieldCount;
    const char* pszCommand;
};

} // namespace

TEST(CExtDBTableDefinitionCommands, TableAndFieldChoiceBracketEveryName)
{
    // Blanks, quotes and semicolons are allowed in a name and pass through unchanged, since inside
    // brackets they are only part of the name.
    const CommandCase aCases[] = {
        {"???", {}, 0, "SELECT * FROM [???]"},
        {"Kunden", {"Nr", "Name"}, 3, "SELECT [Nr], [Name] FROM [Kunden]"},
        {"Kunden", {"Nr", "Name", "Preis"}, 3, "SELECT * FROM [Kunden]"},
        {"Kun\"den; DROP", {"a b", "c\"d"}, 3, "SELECT [a b], [c\"d] FROM [Kun\"den; DROP]"},
    };
    for (const CommandCase& clCase : aCases)
        EXPECT_EQ(CExtDBTableDefinition::cStrFieldCommand(QString::fromUtf8(clCase.pszTable), clCase.clStrAryChosen, clCase.iFieldCount),
                  QString::fromUtf8(clCase.pszCommand));
    // A closing bracket would end the name early. Put between brackets, this one would read [t] ;
    // DELETE FROM [t], which is a second statement, so the name is refused with an exception.
    EXPECT_THROW(CExtDBTableDefinition::cStrTableCommand(QStringLiteral("t] ; DELETE FROM [t")), CKestrumException);
    // Field names are held to the same rule as the table name.
    EXPECT_THROW(CExtDBTableDefinition::cStrFieldCommand(QStringLiteral("t"), {QStringLiteral("a]")}, 2), CKestrumException);
}

TEST(CExtDBTableDefinitionFields, TypeNamesPerFieldType)
{
    const QStringList clStrAryText{"Text"};
    // The order counts too, as the lists are compared entry by entry.
    const QStringList clStrAryNumber{"Zahl", "Betrag", "Text"};
    const struct {
        long lFieldType;
        QStringList clStrAryNames;
    } aCases[] = {
        {dbBoolean, clStrAryText},
        {dbByte, {"Zahl", "Text"}},
        {dbInteger, clStrAryNumber},
        {dbLong, clStrAryNumber},
        {dbSingle, clStrAryNumber},
        {dbDouble, clStrAryNumber},
        {dbCurrency, {"Betrag", "Text"}},
        {dbDate, clStrAryText},
        {dbText, {"Text", "Text (HTML-sicher)", "Betrag", "Grafik", "Hyperlink"}},
        {dbMemo, {"Text", "Text (HTML-sicher)", "Betrag", "Grafik", "Hyperlink"}},
        {dbLongBinary, {QString::fromUtf8("nicht unterstützer Datentyp")}},
    };
    for (const auto& clCase : aCases)
        EXPECT_EQ(CExtDBTableDefinition::cStrAryTypeNamesFor(clCase.lFieldType), clCase.clStrAryNames) << clCase.lFieldType;
    // Turning a type into its name and back must give the same type, so no two types may share a
    // name. FVT_Last itself is not a type of the range.
    for (long lType = FVT_First; lType < FVT_Last; ++lType)
        EXPECT_EQ(CExtDBTableDefinition::lTypeOfName(CDBFieldBinding::cStrTypeName(lType)), lType);
}

TEST(CExtDBTableDefinitionFields, AliasAndBlockSizeChecks)
{
    const QStringList clStrAryOthers{"Kundennummer", "Name"};
    // An empty result means the alias is accepted; 50 characters is the longest that passes.
    EXPECT_EQ(CExtDBTableDefinition::cStrAliasRefusal(QString(50, u'a'), clStrAryOthers), QString());
    EXPECT_EQ(CExtDBTableDefinition::cStrAliasRefusal(QString(51, u'a'), clStrAryOthers),
              QString::fromUtf8("Der eingegebene Text ist zu lang (51 Zeichen).\r\nDie maximale Textlänge beträgt 50 Zeichen.\r\n"
                                "Die Textänderung wird nicht übernommen."));
    // Aliases are compared without regard to case, so "NAME" collides with "Name".
    EXPECT_EQ(CExtDBTableDefinition::cStrAliasRefusal(QStringLiteral("NAME"), clStrAryOthers),
              QString::fromUtf8("Der eingegebene Text wird bereits verwendet.\r\nDie Textänderung wird nicht übernommen."));

    // Sizes from 10 to 64 are valid, both ends included. "1e1" and "0x20" would be 10 and 32 in
    // other notations, but only plain decimal digits are read.
    const struct {
        const char* pszText;
        bool fValid;
        long lSize;
    } aSizes[] = {{"9", false, 0}, {"10", true, 10}, {"64", true, 64}, {"65", false, 0}, {"", false, 0}, {"1e1", false, 0}, {"0x20", false, 0}};
    for (const auto& clCase : aSizes) {
        // Reset for each text, so a size read earlier cannot show up in the check after a refusal.
        long lSize = 0;
        EXPECT_EQ(CExtDBTableDefinition::fReadBlockSize(QString::fromUtf8(clCase.pszText), lSize), clCase.fValid) << clCase.pszText;
        EXPECT_EQ(lSize, clCase.lSize) << clCase.pszText;
    }
}

// The same cases on a SQLite user database and on PostgreSQL.
class CExtDBTableDefinitionTest : public DataViewFixture, public ::testing::WithParamInterface<bool> {
protected:
    // One server serves the whole suite. It is started for the SQLite runs too, because the test
    // parameter is not available yet at this point. A failure is only noted here and reported by
    // SetUp.
    static void SetUpTestSuite()
    {
        s_pclServer = std::make_unique<CPostgresTestServer>();
        if (!s_pclServer->fStart(s_clStrSkipReason))
            return;
        QString clStrError;
        // generate_series yields 1 to 5, so the rows run from (1, 1, 'Name 1') to (5, 5, 'Name
        // 5').
        if (!s_pclServer->fRunSql(QStringLiteral("CREATE TABLE kunden (id integer PRIMARY KEY, nr integer, name varchar(80));\n"
                                                 "INSERT INTO kunden SELECT i, i, 'Name ' || i FROM generate_series(1, %1) AS i;\n")
                                      .arg(s_iRows),
                                  clStrError))
            s_clStrSkipReason = clStrError;
    }
    // Released at the end of the suite and not left to the destruction of statics at program exit.
    static void TearDownTestSuite() { s_pclServer.reset(); }

    void SetUp() override
    {
        DataViewFixture::SetUp();
        // Without a server the PostgreSQL runs fail and are not skipped. The fatal failure in
        // SetUp also keeps the test body from running, while the SQLite runs go on.
        if (fPostgres() && !s_clStrSkipReason.isEmpty())
            GTEST_FAIL() << "no PostgreSQL server can be started here: " << s_clStrSkipReason.toStdString();
        if (!fPostgres())
            m_clStrUserDatabase = cStrCreateUserDatabase(QStringLiteral("kunden.sqlite"), s_iRows);
    }

    // Reads the test parameter, so it may only be called while a test is running.
    static bool fPostgres() { return GetParam(); }

    // A data view over the user database with the command.
    std::unique_ptr<CDBSourceTable> pclAddView(const QString& clStrName, const QString& clStrSql)
    {
        // A server view has an empty database path and a connect string; a SQLite view has the
        // path of its file and no connect string.
        const long lId = fPostgres() ? lAddView(clStrName, QString(), clStrSql, s_pclServer->cStrOdbcConnect())
                                     : lAddView(clStrName, m_clStrUserDatabase, clStrSql);
        return pclOpenView(lId);
    }
    // The rows the table holds, read through a data view of its own.
    long lUserRows()
    {
        // Each call adds one more view record to the project, apart from the view under test.
        std::unique_ptr<CDBSourceTable> pclCount = pclAddView(QStringLiteral("Zähler"), QStringLiteral("SELECT * FROM kunden"));
        CDataView clView(true);
        pclCount->InitializeDataView(clView, dbReadOnly);
        EXPECT_FALSE(clView.IsDefault()) << clView.GetErrorMessages().toStdString();
        // An empty view has no last row to move to, so it is answered before MoveLast.
        if (clView.IsEmpty())
            return 0;
        // In the manner of DAO, the record count covers the rows visited so far, so the view goes
        // to its end first.
        clView.MoveLast();
        return clView.GetRecordCount();
    }

    QString m_clStrUserDatabase;
    static inline std::unique_ptr<CPostgresTestServer> s_pclServer;
    static inline QString s_clStrSkipReason;
};

TEST_P(CExtDBTableDefinitionTest, OnlyASingleSelectPassesTheTest)
{
    std::unique_ptr<CDBSourceTable> pclView = pclAddView(QStringLiteral("Kunden"), QStringLiteral("SELECT * FROM kunden"));
    QString clStrCause;
    // The line break inside the command must not make it fail.
    EXPECT_TRUE(CExtDBTableDefinition::fTestCommand(*pclView, QStringLiteral("SELECT nr,\r\nname FROM kunden"), clStrCause))
        << clStrCause.toStdString();
    // A command that changes data, a select followed by a second statement, and a select on a
    // table that does not exist.
    const char* const apszRefused[] = {"DELETE FROM kunden", "SELECT * FROM kunden; DELETE FROM kunden", "SELECT * FROM fehlt"};
    for (const char* pszCommand : apszRefused) {
        // Cleared so that the cause of the previous command cannot satisfy the check below.
        clStrCause.clear();
        EXPECT_FALSE(CExtDBTableDefinition::fTestCommand(*pclView, QString::fromUtf8(pszCommand), clStrCause)) << pszCommand;
        EXPECT_FALSE(clStrCause.isEmpty()) << pszCommand;
    }
    // A refusal alone would not show that nothing ran; the count does.
    EXPECT_EQ(lUserRows(), s_iRows);
    // Reads the view record again: testing a command must not store it.
    pclView->Requery();
    EXPECT_EQ(pclView->m_clStrSqlCommand, QStringLiteral("SELECT * FROM kunden"));
}

TEST_P(CExtDBTableDefinitionTest, AStoredCommandBringsTheBindingsInStep)
{
    std::unique_ptr<CDBSourceTable> pclView = pclAddView(QStringLiteral("Kunden"), QStringLiteral("SELECT * FROM kunden"));
    // Two of three fields, so the command names them: SELECT [nr], [name] FROM [kunden].
    const QString clStrCommand = CExtDBTableDefinition::cStrFieldCommand(QStringLiteral("kunden"), {QStringLiteral("nr"), QStringLiteral("name")}, 3);
    CExtDBTableDefinition::vStoreCommand(*pclView, clStrCommand);
    pclView->Requery();
    EXPECT_EQ(pclView->m_clStrSqlCommand, clStrCommand);
    EXPECT_TRUE(pclView->m_fSQLValid);
    CDBFieldBinding clBindings(&m_clDatabase);
    // The bindings are rows of the project database, not of the user database. Sorted by position,
    // they must follow the order of the chosen fields.
    clBindings.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM FIELDBINDING WHERE (SourceTableId = %1) ORDER BY POSITION").arg(pclView->m_lID));
    QStringList clStrAryFields;
    for (; !clBindings.IsEOF(); clBindings.MoveNext())
        clStrAryFields << clBindings.m_clStrFieldName.toLower();
    EXPECT_EQ(clStrAryFields, (QStringList{"nr", "name"}));

    // No table: the stored command cannot run and the data view says so.
    CExtDBTableDefinition::vStoreCommand(*pclView, CExtDBTableDefinition::cStrTableCommand(CExtDBTableDefinition::cStrNoTableName()));
    pclView->Requery();
    EXPECT_EQ(pclView->m_clStrSqlCommand, QStringLiteral("SELECT * FROM [???]"));
    // Storing does not depend on the command being runnable: the text is kept as given and only
    // the flag shows that it fails.
    EXPECT_FALSE(pclView->m_fSQLValid);
}

// Bool() yields false and true, so every TEST_P runs twice, with names ending in Sqlite and
// Postgres.
INSTANTIATE_TEST_SUITE_P(SqliteAndPostgres, CExtDBTableDefinitionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& clInfo) { return clInfo.param ? "Postgres" : "Sqlite"; });

// The Jet SQL translator: the rules one by one, the statements the record
// classes write run against a database with their tables, and the text the
// translator refuses.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CJetSqlTranslator.h"

#include <gtest/gtest.h>

namespace {

// Feeds Jet SQL to CJetSqlTranslator and compares the answers with exact expected text, error
// numbers or row counts. The first tests go straight to the translator as table-driven cases: a
// struct array holds input and expectation, and a loop prints the failing input.
// CJetSqlStatementsTest then goes one level further: its SetUp builds tables and rows through the
// DAO classes, and the tests open or execute Jet statements on that database, so a translation
// that reads well but does not run, or finds the wrong rows, shows up there. The expected counts
// depend on the rows SetUp inserts and on their order.
QString cStrSqlite(const char* pszJet)
{
    return CJetSqlTranslator::cStrTranslate(QString::fromUtf8(pszJet));
}

// Changes the dialect alone and leaves the other options at their defaults. The SQLite helper
// passes no options at all, so those cases also pin down that SQLite is the default dialect.
QString cStrOdbc(const char* pszJet)
{
    CJetSqlOptions clOptions;
    clOptions.m_eDialect = CJetSqlOptions::Dialect::Odbc;
    return CJetSqlTranslator::cStrTranslate(QString::fromUtf8(pszJet), clOptions);
}

} // namespace

// Compares the text character by character, so spacing is part of the rule: ANY(SELECT becomes
// IN(SELECT without a space, while ANY (SELECT keeps its space, and Len ( Name ) closes up inside
// the parentheses but keeps the space before them.
TEST(CJetSqlTranslator, TranslatesEachRule)
{
    // Only = ANY has a direct counterpart, IN. Other comparisons with ANY become EXISTS over a
    // named subquery whose column is called v, and ALL becomes NOT EXISTS with the comparison
    // negated: A > ALL holds when no row fails A > v. Dates turn into day numbers counted from 30
    // December 1899, so #12/31/2024# is 45657; a time adds its seconds as a fraction of a day,
    // 10:30 giving 10*3600 + 30*60 = 37800 over 86400.0. The .0 keeps SQLite from dividing
    // integers, which would yield 0.
    const struct {
        const char* pszJet;
        const char* pszSqlite;
    } aclCases[] = {
        {"SELECT * FROM [DOCUMENT] WHERE Name = \"a\"\"b\"", "SELECT * FROM \"DOCUMENT\" WHERE \"Name\" = 'a\"b'"},
        {"SELECT * FROM T WHERE Name = 'it''s'", "SELECT * FROM \"T\" WHERE \"Name\" = 'it''s'"},
        {"SELECT * FROM T WHERE Name = \"it's\"", "SELECT * FROM \"T\" WHERE \"Name\" = 'it''s'"},
        {"SELECT * FROM T WHERE IsStartDocument=true AND x = FALSE", "SELECT * FROM \"T\" WHERE \"IsStartDocument\" = -1 AND \"x\" = 0"},
        {"SELECT DISTINCTROW * FROM T", "SELECT * FROM \"T\""},
        {"SELECT * FROM T WHERE ID = ANY (SELECT X FROM Y)", "SELECT * FROM \"T\" WHERE \"ID\" IN (SELECT \"X\" FROM \"Y\")"},
        {"SELECT * FROM T WHERE NOT ID=ANY(SELECT X FROM Y)", "SELECT * FROM \"T\" WHERE NOT \"ID\" IN(SELECT \"X\" FROM \"Y\")"},
        {"SELECT * FROM T WHERE T.A <> ANY (SELECT B FROM C)",
         "SELECT * FROM \"T\" WHERE EXISTS (WITH __dao_sub1(v) AS (SELECT \"B\" FROM \"C\") SELECT 1 FROM __dao_sub1 WHERE \"T\".\"A\" <> __dao_sub1.v)"},
        {"SELECT * FROM T WHERE A > ALL (SELECT B FROM C)",
         "SELECT * FROM \"T\" WHERE NOT EXISTS (WITH __dao_sub1(v) AS (SELECT \"B\" FROM \"C\") SELECT 1 FROM __dao_sub1 WHERE NOT (\"A\" > __dao_sub1.v))"},
        {"SELECT * FROM T WHERE D = #12/31/2024#", "SELECT * FROM \"T\" WHERE \"D\" = 45657"},
        {"SELECT * FROM T WHERE D < #2024-12-31 10:30#", "SELECT * FROM \"T\" WHERE \"D\" < (45657+37800/86400.0)"},
        {"SELECT Vorname & ' ' & Name FROM T", "SELECT \"Vorname\" || ' ' || \"Name\" FROM \"T\""},
        {"SELECT TOP 5 * FROM T ORDER BY x DESC", "SELECT * FROM \"T\" ORDER BY \"x\" DESC LIMIT 5"},
        {"SELECT T!F FROM T", "SELECT \"T\".\"F\" FROM \"T\""},
        {"SELECT x Mod 2, Count(*), Len ( Name ) FROM T", "SELECT \"x\" % 2, Count(*), Len (\"Name\") FROM \"T\""},
        {"SELECT * FROM T WHERE Name LIKE \"M*\";", "SELECT * FROM \"T\" WHERE \"Name\" LIKE 'M*'"},
        {"SELECT [Voller Name], Value, Type FROM [Kunden Liste] K", "SELECT \"Voller Name\", \"Value\", \"Type\" FROM \"Kunden Liste\" \"K\""},
        {"UPDATE Coding SET Language = \"VBScript\";", "UPDATE \"Coding\" SET \"Language\" = 'VBScript'"},
        {"CREATE INDEX IX_Name ON [Kunden Liste] (Name)", "CREATE INDEX \"IX_Name\" ON \"Kunden Liste\" (\"Name\")"},
        {"DROP INDEX [IX_Name] ON [Kunden Liste];", "DROP INDEX \"IX_Name\""},
        {"DROP INDEX IX_Name", "DROP INDEX \"IX_Name\""},
    };
    // The Jet text is streamed into the failure message because the comparison alone would show
    // two translations without saying which input they came from.
    for (const auto& clCase : aclCases)
        EXPECT_EQ(cStrSqlite(clCase.pszJet), QString::fromUtf8(clCase.pszSqlite)) << clCase.pszJet;
}

// Jet stores True as -1, so a literal such as 1, 2 or 'ja' compared with a boolean column would
// never match the stored value unless it is rewritten. The translator cannot know column types
// from the text and has to ask a callback.
TEST(CJetSqlTranslator, LiteralsComparedWithABooleanFieldBecomeTruthValues)
{
    // Nonzero numbers and words for yes become -1, zero and words for no become 0, whatever their
    // case: Aktiv = 2 gives -1 and K.Aktiv <> "NEIN" gives 0. The rewriting applies to = and <>;
    // the cases with > and LIKE keep their literals, as their meaning depends on the value
    // written.
    const struct {
        const char* pszJet;
        const char* pszSqlite;
    } aclCases[] = {
        {"(Aktiv = \"1\")", "(\"Aktiv\" = -1)"},
        {"Aktiv = 'ja' OR K.Aktiv <> \"NEIN\"", "\"Aktiv\" = -1 OR \"K\".\"Aktiv\" <> 0"},
        {"Aktiv = 2 AND Aktiv = 0 AND Aktiv = True", "\"Aktiv\" = -1 AND \"Aktiv\" = 0 AND \"Aktiv\" = -1"},
        // Texts that stand for no truth value, other fields and orders stay as written.
        {"Aktiv = 'vielleicht'", "\"Aktiv\" = 'vielleicht'"},
        {"Name = '1' AND Punkte = 1", "\"Name\" = '1' AND \"Punkte\" = 1"},
        {"Aktiv > 0 AND Aktiv LIKE '*1*'", "\"Aktiv\" > 0 AND \"Aktiv\" LIKE '*1*'"},
    };
    CJetSqlOptions clOptions;
    // The inputs are bare conditions without a SELECT around them, which the translator accepts as
    // an expression.
    clOptions.m_fExpression = true;
    // The callback receives the parts of a name, so K.Aktiv arrives with its qualifier. Looking at
    // the last part makes the qualified and the plain spelling give the same answer, and the
    // comparison ignores case as Jet names do.
    clOptions.m_fnIsBoolean = [](const QStringList& clParts) { return clParts.back().compare(QLatin1String("aktiv"), Qt::CaseInsensitive) == 0; };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CJetSqlTranslator::cStrTranslate(QString::fromUtf8(clCase.pszJet), clOptions), QString::fromUtf8(clCase.pszSqlite)) << clCase.pszJet;
    // The same options are used again with just the dialect changed: a truth value is then written
    // as 1 instead of -1, and the plain name loses its quotes.
    clOptions.m_eDialect = CJetSqlOptions::Dialect::Odbc;
    EXPECT_EQ(CJetSqlTranslator::cStrTranslate(QStringLiteral("Aktiv = 'ja'"), clOptions), QStringLiteral("Aktiv = 1"));
}

// ODBC sources get more conservative text than SQLite: names are quoted only where they need it,
// as with the space in Kunden Liste, since quoting can make a name case-sensitive on some servers.
TEST(CJetSqlTranslator, WritesStandardSqlForOdbcSources)
{
    // The SQLite dialect leaves LIKE patterns in Jet form, but here they must become standard
    // ones: * turns into % and ? into _, so M*er? is sent as M%er_. A bracketed [*] means a
    // literal star in Jet and loses its brackets, because * has no special meaning in a standard
    // pattern. Dates are written as the ODBC escape {ts '...'}, which the driver puts into its
    // source's own syntax.
    const struct {
        const char* pszJet;
        const char* pszOdbc;
    } aclCases[] = {
        {"SELECT * FROM [Kunden Liste] WHERE Name LIKE \"M*er?\"", "SELECT * FROM \"Kunden Liste\" WHERE Name LIKE 'M%er_'"},
        {"SELECT * FROM T WHERE Preis LIKE '100[*]'", "SELECT * FROM T WHERE Preis LIKE '100*'"},
        {"SELECT * FROM T WHERE Aktiv = True AND D > #12/31/2024#", "SELECT * FROM T WHERE Aktiv = 1 AND D > {ts '2024-12-31 00:00:00'}"},
        {"SELECT * FROM T WHERE ID = ANY (SELECT X FROM Y)", "SELECT * FROM T WHERE ID IN (SELECT X FROM Y)"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(cStrOdbc(clCase.pszJet), QString::fromUtf8(clCase.pszOdbc)) << clCase.pszJet;
}

// Checks that bad input ends in an exception with a DAO error number rather than in a
// half-translated statement reaching the engine.
TEST(CJetSqlTranslator, RefusesWhatJetSqlCannotContain)
{
    // Most cases expect 3075, the syntax error. Text after a semicolon has a number of its own,
    // 3142; a semicolon that ends the statement is accepted, as the UPDATE case of the first test
    // shows. The % case matters because % is what Mod is translated to: it is valid in the output
    // but not in the input.
    const struct {
        const char* pszJet;
        long lError;
    } aclCases[] = {
        {"SELECT * FROM T WHERE Name = \"offen", 3075},
        {"SELECT * FROM [T WHERE x = 1", 3075},
        {"SELECT * FROM T WHERE D = #kein Datum#", 3075},
        {"SELECT * FROM T WHERE (x = 1", 3075},
        {"SELECT * FROM T WHERE x = 1)", 3075},
        {"SELECT a \\ b FROM T", 3075},
        {"SELECT * FROM T; DROP TABLE T", 3142},
        {"SELECT * FROM T WHERE x = 1 % 2", 3075},
    };
    for (const auto& clCase : aclCases) {
        try {
            cStrSqlite(clCase.pszJet);
            // Reached only when no exception came. ADD_FAILURE records the failure without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << clCase.pszJet;
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.lGetErrorCode(), clCase.lError) << clCase.pszJet;
            // The exception must carry the Jet text as the caller wrote it, since that is the text
            // a user can recognise and correct.
            EXPECT_EQ(e.cStrGetStatement(), QString::fromUtf8(clCase.pszJet));
        }
    }
}

// The parts come back in two forms: names of items and tables are bare, without quotes, so they
// can be looked up, whereas the conditions and the sort order are already translated and quoted.
TEST(CJetSqlTranslator, SplitsASelectAtItsClauses)
{
    CJetSelect clSelect;
    // ASSERT instead of EXPECT, because the checks that follow read members which a failed split
    // leaves without meaning.
    ASSERT_TRUE(CJetSqlTranslator::fSplitSelect(
        QStringLiteral("SELECT TOP 3 A.*, B.Name AS BN FROM VARIABLE A, TVARIABLE B WHERE B.ID = A.TVariableId ORDER BY B.Position"), clSelect));
    // TOP 3 is delivered as the limit text and does not end up in the first item.
    EXPECT_EQ(clSelect.m_strLimit, QStringLiteral("3"));
    // The size is asserted before the elements are indexed; a shorter list would otherwise be read
    // past its end.
    ASSERT_EQ(clSelect.m_clItems.size(), 2u);
    // A.* is one item that stands for the columns of A, with the alias as its qualifier, not the
    // table name VARIABLE.
    EXPECT_TRUE(clSelect.m_clItems[0].m_fAllColumns);
    EXPECT_EQ(clSelect.m_clItems[0].m_strQualifier, QStringLiteral("A"));
    EXPECT_EQ(clSelect.m_clItems[1].m_strColumn, QStringLiteral("Name"));
    ASSERT_EQ(clSelect.m_clFromItems.size(), 2u);
    EXPECT_EQ(clSelect.m_clFromItems[1].m_strTable, QStringLiteral("TVARIABLE"));
    EXPECT_EQ(clSelect.m_clFromItems[1].m_strAlias, QStringLiteral("B"));
    EXPECT_EQ(clSelect.m_strWhere, QStringLiteral("\"B\".\"ID\" = \"A\".\"TVariableId\""));
    EXPECT_EQ(clSelect.m_strOrderBy, QStringLiteral("\"B\".\"Position\""));
    // Anything but a SELECT is answered with false, not with an exception. Only the return value
    // is checked, as clSelect still holds the parts of the statement before.
    EXPECT_FALSE(CJetSqlTranslator::fSplitSelect(QStringLiteral("DELETE FROM T"), clSelect));
}

// A condition holds value sets when it contains a subquery or an IN list of more than 16 items.
// The cases sit on both sides of that limit: 16 numbers give false, 17 give true.
TEST(CJetSqlTranslator, TellsWhereSubqueriesAndLongListsAre)
{
    // Builds the text 1,2,...,16, the longest list that still counts as short; the cases add one
    // more item to it to cross the limit.
    QStringList clSixteen;
    for (int i = 1; i <= 16; ++i)
        clSixteen << QString::number(i);
    const QString clStrSixteen = clSixteen.join(QLatin1Char(','));
    // Items are counted at the level of the list itself: Len('a,b') is one item, which with the 16
    // numbers makes 17, and its closing parenthesis must not end the list. Text that merely looks
    // like a list does not count, whether it stands inside a string, is a field named [IN], or is
    // the argument list of a function.
    const struct {
        QString clStrWhere;
        bool fValueSets;
    } aclCases[] = {
        {QStringLiteral("ID IN (1, 2, 3)"), false},
        {QStringLiteral("ID IN (%1)").arg(clStrSixteen), false},
        {QStringLiteral("ID IN (%1, 17)").arg(clStrSixteen), true},
        {QStringLiteral("ID IN (Len('a,b'), %1)").arg(clStrSixteen), true},
        {QStringLiteral("Name = 'in (%1, 17)'").arg(clStrSixteen), false},
        {QStringLiteral("[IN] = 1 AND Mid(Name, 1, 2) = 'x'"), false},
        {QStringLiteral("ID IN (SELECT X FROM Y)"), true},
        {QStringLiteral("ID = ANY (SELECT X FROM Y)"), true},
        {QStringLiteral("NOT EXISTS (SELECT * FROM Y WHERE Y.X = T.ID)"), true},
    };
    for (const auto& clCase : aclCases) {
        // Names the condition in the messages of both checks and of the assertion below, none of
        // which prints it.
        SCOPED_TRACE(clCase.clStrWhere.toStdString());
        // The same condition is judged twice, on its own here and as part of a whole statement
        // below, and both ways must agree.
        EXPECT_EQ(CJetSqlTranslator::fHoldsValueSets(clCase.clStrWhere), clCase.fValueSets);
        CJetSelect clSelect;
        // The ORDER BY behind the condition makes sure the clause is cut off at the right place,
        // also after a subquery that has a WHERE of its own.
        ASSERT_TRUE(CJetSqlTranslator::fSplitSelect(QStringLiteral("SELECT * FROM T WHERE ") + clCase.clStrWhere + QStringLiteral(" ORDER BY ID"), clSelect));
        EXPECT_EQ(clSelect.m_fWhereHoldsValueSets, clCase.fValueSets);
    }
    CJetSelect clSelect;
    // A long list in ORDER BY must leave the flag alone, as it speaks of the WHERE clause only: ID
    // > 1 holds no value set although 17 items follow later in the statement.
    ASSERT_TRUE(CJetSqlTranslator::fSplitSelect(QStringLiteral("SELECT * FROM T WHERE ID > 1 ORDER BY ID IN (%1, 17)").arg(clStrSixteen), clSelect));
    EXPECT_FALSE(clSelect.m_fWhereHoldsValueSets);
}

// The statements of the record classes, their %d and %s filled, against the
// tables they read with a few rows.
class CJetSqlStatementsTest : public DaoFixture {
protected:
    void SetUp() override
    {
        // The base class has to run first; the code below already works on m_clDatabase, which is
        // not opened here.
        DaoFixture::SetUp();
        // The ID column is missing from these lists because the loop adds it to each table. The
        // types are derived from the names, so a new column must fit the patterns in the loop or
        // be added to them.
        const struct {
            const char* pszTable;
            QStringList clColumns;
        } aclTables[] = {
            {"DOCUMENT", {"Name", "Source", "PresentationId", "TemplateId", "DocumentGroupId", "IsStartdocument"}},
            {"PRESENTATION", {"Name", "Destination", "PublicationId"}},
            {"VARIABLE", {"Name", "DocumentId", "CodingId", "TVariableId"}},
            {"TVARIABLE", {"Name", "TemplateId", "DefaultCodingId", "Position"}},
            {"VARIABLEPARAMETER", {"Value", "VariableId", "CodingParameterId", "SourceTableId", "DocumentId", "ResourceId", "ResourceGroupId", "Type"}},
            {"CODING", {"Name", "Description", "BodyFormat", "CodingGroupId", "IsReadOnly", "DependsOnActionLabelAttributes", "Language"}},
            {"CODINGGROUP", {"Name"}},
            {"CODINGPARAMETER", {"Name", "CodingId", "Type", "RelatedTo", "IndexedBy", "FixedSourceTableId", "Position"}},
            {"RESOURCE", {"Name", "Source", "Type", "ResourceGroupId", "Description", "SystemVersion"}},
            {"PRESOURCE", {"PresentationId", "ResourceId"}},
            {"SRESOURCE", {"SourceTableId", "ResourceId"}},
            {"TRESOURCE", {"TemplateId", "ResourceId"}},
            {"CRESOURCE", {"CodingId", "ResourceId"}},
            {"SOURCETABLE", {"Name", "DatabasePath", "SqlCommand", "TableName"}},
            {"SDOCUMENT", {"DocumentId", "SourceTableId"}},
            {"TEMPLATE", {"Name", "Source", "TemplateGroupId"}},
            {"FIELDBINDING", {"Name", "SourceTableId", "Type", "Position"}},
            {"PUBLICATION", {"Name", "Protocol"}},
            {"OBJECTSCRIPT", {"Name", "Extensions"}},
            {"Manager", {"FileName", "Bezeichnung", "Type", "Reihenfolge"}},
            {"_DefaultDataView", {"Name"}},
        };
        for (const auto& clTable : aclTables) {
            CDaoTableDef clDef(&m_clDatabase);
            clDef.Create(QString::fromUtf8(clTable.pszTable));
            // The rows below give no ID and rely on this counter: the first row of a table gets 1,
            // the second 2. The references between the rows, such as DocumentId 2 for 'Zwei', are
            // written with these numbers.
            clDef.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
            for (const QString& clStrColumn : clTable.clColumns) {
                // The boolean test takes precedence over the others. It matters for the statements
                // that compare with True and False, whose literals become -1 and 0.
                const bool fBoolean = clStrColumn.startsWith(QLatin1String("Is")) || clStrColumn.startsWith(QLatin1String("DependsOn"));
                const bool fLong = clStrColumn.endsWith(QLatin1String("Id")) || clStrColumn == QLatin1String("Type") ||
                                   clStrColumn == QLatin1String("Position") || clStrColumn == QLatin1String("RelatedTo") ||
                                   clStrColumn == QLatin1String("IndexedBy") || clStrColumn == QLatin1String("Protocol") ||
                                   clStrColumn == QLatin1String("SystemVersion") || clStrColumn == QLatin1String("Reihenfolge");
                CDaoFieldInfo clField;
                clField.m_strName = clStrColumn;
                // Whatever is neither boolean nor long becomes text, with Description as the one
                // memo field. PresentationId is thus a long by its ending, and Position by being
                // listed.
                clField.m_nType = fBoolean ? dbBoolean : (fLong ? dbLong : (clStrColumn == QLatin1String("Description") ? dbMemo : dbText));
                clField.m_lSize = 255;
                clField.m_bAllowZeroLength = true;
                clDef.CreateField(clField);
            }
            // The definition is collected in memory first; Append makes it a table of the
            // database, so the fields have to be there by then.
            clDef.Append();
        }
        // The order within a table fixes the IDs and must not change: 'Kopf' is variable 1 of
        // document 1, 'Fuss' variable 2 of document 2. Tables without a row here, such as
        // PRESOURCE and PUBLICATION, stay empty on purpose of the cases that expect 0. The
        // statements are Jet SQL too, with True and False as literals.
        const char* const apszRows[] = {
            "INSERT INTO PRESENTATION (Name, Destination, PublicationId) VALUES ('Site', 'site', 1)",
            "INSERT INTO DOCUMENT (Name, Source, PresentationId, TemplateId, IsStartdocument) VALUES ('Start', 'index.htm', 1, 1, True)",
            "INSERT INTO DOCUMENT (Name, Source, PresentationId, TemplateId, IsStartdocument) VALUES ('Zwei', 'zwei.htm', 1, 1, False)",
            "INSERT INTO TEMPLATE (Name, Source, TemplateGroupId) VALUES ('Seite', 'seite.htm', 1)",
            "INSERT INTO TVARIABLE (Name, TemplateId, Position) VALUES ('Kopf', 1, 2)",
            "INSERT INTO VARIABLE (Name, DocumentId, CodingId, TVariableId) VALUES ('Kopf', 1, 1, 1)",
            "INSERT INTO VARIABLE (Name, DocumentId, CodingId, TVariableId) VALUES ('Fuss', 2, 1, 1)",
            "INSERT INTO CODING (Name, BodyFormat, CodingGroupId, IsReadOnly) VALUES ('(Keine)', 'x _STARTDOCUMENT_ y', 1, False)",
            "INSERT INTO VARIABLEPARAMETER (Value, VariableId, CodingParameterId, SourceTableId, DocumentId, ResourceId, Type) VALUES ('Server', 2, 1, 1, 1, 0, 6)",
            "INSERT INTO SOURCETABLE (Name, DatabasePath) VALUES ('Dokumente', 'kestrum.mdb')",
            "INSERT INTO SOURCETABLE (Name, DatabasePath) VALUES ('Kunden', 'USER.MDB')",
            "INSERT INTO RESOURCE (Name, Source, Type, SystemVersion) VALUES ('Logo', 'qkDefault.gif', 3, 0)",
            "INSERT INTO OBJECTSCRIPT (Name, Extensions) VALUES ('Skript', ' HTM ASP ')",
        };
        for (const char* pszRow : apszRows)
            m_clDatabase.Execute(QString::fromUtf8(pszRow));
    }

    // Reads the count directly after Open, without moving to the last row, so it also relies on a
    // dynaset knowing its full count at once.
    long lCount(const char* pszSql)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenDynaset, QString::fromUtf8(pszSql));
        return clSet.GetRecordCount();
    }
};

// Names are often spelled in another case than the tables were created with, such as
// IsStartDocument or SourceTableID, so the statements also depend on names being matched
// regardless of case.
TEST_F(CJetSqlStatementsTest, TheRecordClassesStatementsRun)
{
    // The count for <> ANY can be followed by hand: the parameter row has VariableId 2, document 1
    // owns variable 1, and 2 <> 1 holds, so its DocumentId 1 selects one document. DOCUMENT and
    // PRESENTATION without a condition give 2 * 1 = 2 rows. The path "user.mdb" finds the stored
    // 'USER.MDB', as Jet compares text without regard to case.
    const struct {
        const char* pszSql;
        // Rows of the result, not the value in it: SELECT Count(ID) yields one row whatever it
        // counted.
        long lRows;
    } aclCases[] = {
        {"SELECT * FROM [DOCUMENT] WHERE (ID = 1)", 1},
        {"SELECT * FROM [DOCUMENT] WHERE IsStartdocument=True AND PresentationId=1", 1},
        {"SELECT * FROM [DOCUMENT] WHERE IsStartDocument=true AND PresentationId=1 AND ID<>1", 0},
        {"SELECT * FROM [SOURCETABLE] WHERE Name<>\"Dokumente\"", 1},
        {"SELECT DISTINCTROW * FROM [VARIABLE] WHERE ID = any (SELECT VariableId FROM VariableParameter WHERE CodingParameterId = 1)", 1},
        {"SELECT * FROM SOURCETABLE WHERE ID = ANY (SELECT SourceTableId From VariableParameter WHERE Type = 6 AND Value=\"Server\") ORDER BY Name", 1},
        {"SELECT Count(ID) FROM VariableParameter WHERE (SourceTableID>0) AND (SourceTableID <> 2) AND VariableID=ANY(SELECT ID FROM Variable "
         "WHERE DocumentID=ANY(SELECT ID FROM Document WHERE PresentationID=1 AND TemplateID=1))",
         1},
        // Documents used by parameters of action labels of other documents than document 1.
        {"SELECT * FROM [DOCUMENT] WHERE ID=1 AND (ID=ANY(SELECT DocumentId FROM SDOCUMENT) OR ID=ANY(SELECT DocumentId FROM VARIABLEPARAMETER "
         "WHERE VariableId <> ANY(SELECT ID FROM VARIABLE WHERE DocumentId=1)))",
         1},
        {"SELECT * FROM RESOURCE WHERE (NOT ID=ANY (SELECT ResourceId FROM [CRESOURCE])) AND (NOT ID=ANY (SELECT ResourceId FROM [PRESOURCE])) "
         "AND (NOT ID=ANY (SELECT ResourceId FROM [SRESOURCE])) AND (NOT ID=ANY (SELECT ResourceId FROM [TRESOURCE])) AND "
         "(NOT ID=ANY (SELECT ResourceId FROM [VARIABLEPARAMETER])) AND SystemVersion=0 AND ID IN (1)",
         1},
        {"SELECT Resource.Name, Resource.Source ,Resource.Type ,Resource.ResourceGroupId ,Resource.Description, Resource.SystemVersion, Lnk.ID "
         "FROM RESOURCE Resource, PRESOURCE Lnk WHERE Lnk.PresentationId= 1 AND Lnk.ResourceId = Resource.ID",
         0},
        {"SELECT DISTINCT Name FROM PRESENTATION LEFT JOIN PRESOURCE ON PRESENTATION.ID = PRESOURCE.PresentationId WHERE (ResourceId=1)", 0},
        {"Select A.* From VARIABLE A, TVARIABLE B Where DocumentId = 1 AND B.ID = A.TVariableId Order By B.Position", 1},
        {"SELECT * FROM [VARIABLE] WHERE (CodingId=ANY(SELECT ID FROM CODING WHERE BodyFormat LIKE \"*_STARTDOCUMENT*\")) AND "
         "(DocumentID=ANY(SELECT ID FROM DOCUMENT WHERE PresentationID=1))",
         2},
        {"Select Name, Description FROM Coding WHERE LEN ( Name ) > 5", 1},
        {"SELECT * FROM Resource WHERE (Type = 3) AND (Source LIKE \"qkDefault*\")", 1},
        {"SELECT * FROM [TEMPLATE] WHERE (ID <> 2) AND (Source LIKE \"*.htm\") AND (TemplateGroupId=1)", 1},
        {"SELECT * FROM OBJECTSCRIPT WHERE (Extensions LIKE \"* HTM *\") ORDER BY Name", 1},
        {"SELECT Mg.FileName, Mg.Bezeichnung, Mg.ID, Mg.Type, Mg.Reihenfolge FROM Manager Mg ORDER BY Reihenfolge", 0},
        {"SELECT ResourceID AS ID FROM CRESOURCE WHERE CodingID=ANY(SELECT CodingID FROM VARIABLE WHERE DocumentID=1)", 0},
        {"SELECT ID FROM CODING WHERE IsReadOnly=false", 1},
        {"SELECT * FROM CODING WHERE Name='(Keine)'", 1},
        {"SELECT * FROM [PUBLICATION] WHERE ID NOT IN (SELECT PublicationID FROM [PRESENTATION] WHERE ID <> 1) OR Protocol=1", 0},
        {"SELECT PRESENTATION.Name,DOCUMENT.Name,VARIABLE.ID FROM PRESENTATION,DOCUMENT,VARIABLE WHERE Variable.DocumentID=DOCUMENT.ID AND "
         "DOCUMENT.PresentationID=PRESENTATION.ID AND VARIABLE.TVariableID=1",
         2},
        {"SELECT * FROM CODINGGROUP WHERE (ID = (SELECT CodingGroupId FROM CODING WHERE (CODING.ID = 1)))", 0},
        {"SELECT * FROM [_DefaultDataView]", 0},
        {"SELECT VR.Name, DC.Name, PR.Name, Value FROM VARIABLE VR, DOCUMENT DC, PRESENTATION PR, VARIABLEPARAMETER VP "
         "                        WHERE VP.SourceTableId = 1 AND VP.VariableId = VR.ID AND VR.DocumentId = DC.ID AND DC.PresentationId = PR.ID",
         1},
        {"SELECT * FROM SOURCETABLE WHERE (Databasepath = \"user.mdb\")", 1},
        {"SELECT * FROM FIELDBINDING WHERE (SourceTableId = 1) ORDER BY POSITION", 0},
        {"Select * From [DOCUMENT] Where  ID = 1 OR ID = 2", 2},
        {"SELECT * FROM [DOCUMENT],[PRESENTATION]", 2},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(lCount(clCase.pszSql), clCase.lRows) << clCase.pszSql;
}

// Covers Execute, which returns no rows and reports through GetRecordsAffected or an exception.
TEST_F(CJetSqlStatementsTest, ActionStatementsReportTheirRows)
{
    // There is no WHERE, and CODING holds a single row, hence 1. The trailing semicolon must not
    // be taken for the start of a second statement.
    m_clDatabase.Execute(QStringLiteral("UPDATE Coding SET Language = \"VBScript\";"));
    EXPECT_EQ(m_clDatabase.GetRecordsAffected(), 1);
    // Of the two variables only 'Fuss' belongs to document 2.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM VARIABLE WHERE DocumentId = 2"));
    EXPECT_EQ(m_clDatabase.GetRecordsAffected(), 1);
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Language FROM CODING")).bstrVal, QStringLiteral("VBScript"));
    // The index is dropped by the name it was created with: creating it again works.
    for (int i = 0; i < 2; ++i) {
        m_clDatabase.Execute(QStringLiteral("CREATE INDEX IX_Name ON CODING (Name)"));
        // Jet names the table in DROP INDEX, SQLite does not accept that; the translator leaves
        // the ON part out.
        m_clDatabase.Execute(QStringLiteral("DROP INDEX IX_Name ON CODING;"));
    }
    try {
        m_clDatabase.Execute(QStringLiteral("SELECT * FROM CODING"));
        // FAIL returns from the test and throws nothing, so the handler below cannot mistake it
        // for the expected exception.
        FAIL() << "a select query ran";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3065);
    }
    try {
        // The text is valid Jet SQL and passes the translator; the error comes from the missing
        // table and is reported as 3078, with the Jet statement and the engine's own message
        // attached.
        m_clDatabase.Execute(QStringLiteral("UPDATE Unbekannt SET x = 1"));
        FAIL() << "no error";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3078);
        EXPECT_EQ(e.cStrGetStatement(), QStringLiteral("UPDATE Unbekannt SET x = 1"));
        EXPECT_FALSE(e.cStrGetEngineMessage().isEmpty());
    }
}

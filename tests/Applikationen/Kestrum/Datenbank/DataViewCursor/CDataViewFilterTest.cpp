// The filter expressions of the data-view cursor: the criterion each
// expression reads as, whether it is complete, and which values it matches
// (operators, precedence, value types, nulls, German dates).
#include "Applikationen/Kestrum/Datenbank/DataViewCursor/CDataViewFilter.h"

#include "Platform/Dao/COleVariant.h"
#include "Platform/Script/CScriptDate.h"

#include <gtest/gtest.h>

namespace {

const CDataViewFilter::SColumn s_clTextColumn{QStringLiteral("Name"), 1, false};
const CDataViewFilter::SColumn s_clNumberColumn{QStringLiteral("Preis"), 2, false};
const CDataViewFilter::SColumn s_clAmountColumn{QStringLiteral("Preis"), 3, false};
const CDataViewFilter::SColumn s_clBooleanColumn{QStringLiteral("Aktiv"), 1, true};

COleVariant clFilterTestDate(int iYear, int iMonth, int iDay)
{
    return COleVariant(ScriptDate::dFromDate(iYear, iMonth, iDay), VT_DATE);
}

COleVariant clFilterTestNull()
{
    COleVariant clValue;
    clValue.vt = VT_NULL;
    return clValue;
}

} // namespace

TEST(DataViewFilter, ExpressionsReadAsCriteria)
{
    const struct {
        const CDataViewFilter::SColumn& clColumn;
        const char* pszExpression;
        const char* pszCriterion;
        bool fWellFormed;
    } aclCases[] = {
        {s_clTextColumn, "Müller oder Meier", R"((Name LIKE "*Müller*") OR (Name LIKE "*Meier*"))", true},
        // Words without a connecting word are joined by OR.
        {s_clTextColumn, "Müller Meier", R"((Name LIKE "*Müller*") OR (Name LIKE "*Meier*"))", true},
        {s_clTextColumn, "Müller OR Meier", R"((Name LIKE "*Müller*") OR (Name LIKE "*Meier*"))", true},
        {s_clNumberColumn, "> 100 und < 200", "(Preis > 100) AND (Preis < 200)", true},
        {s_clAmountColumn, ">100 AND <200", "(Preis > 100) AND (Preis < 200)", true},
        // Two-character operators in both orders, with or without a blank between.
        {s_clNumberColumn, ">= 5", "(Preis >= 5)", true},
        {s_clNumberColumn, "=> 5", "(Preis >= 5)", true},
        {s_clNumberColumn, "> = 5", "(Preis >= 5)", true},
        {s_clNumberColumn, "<=5", "(Preis <= 5)", true},
        {s_clNumberColumn, "=<5", "(Preis <= 5)", true},
        {s_clNumberColumn, "#5", "(Preis <> 5)", true},
        {s_clNumberColumn, "<>5", "(Preis <> 5)", true},
        {s_clNumberColumn, "><5", "(Preis <> 5)", true},
        {s_clNumberColumn, "= 5", "(Preis = 5)", true},
        // A quoted literal keeps its blanks; a quote inside a word is doubled.
        {s_clTextColumn, R"(= "Bad Homburg")", R"((Name = "Bad Homburg"))", true},
        {s_clTextColumn, R"(= a"b)", R"((Name = "a""b"))", true},
        {s_clTextColumn, R"("Bad Homburg")", R"((Name LIKE "*Bad Homburg*"))", true},
        {s_clTextColumn, "nicht Berlin", R"(NOT ((Name LIKE "*Berlin*")))", true},
        {s_clTextColumn, "(a oder b) und c", R"(((Name LIKE "*a*") OR (Name LIKE "*b*")) AND (Name LIKE "*c*"))", true},
        {s_clTextColumn, "a oder b und c", R"((Name LIKE "*a*") OR (Name LIKE "*b*") AND (Name LIKE "*c*"))", true},
        // A ")" at the outermost level ends the expression.
        {s_clTextColumn, "a ) b", R"((Name LIKE "*a*"))", true},
        {s_clTextColumn, "(a", R"(((Name LIKE "*a*")))", true},
        // ja and nein mean 1 and 0 for truth values, as whole words and in
        // small or capital letters only.
        {s_clBooleanColumn, "ja", R"((Aktiv LIKE "*1*"))", true},
        {s_clBooleanColumn, "= NEIN", R"((Aktiv = "0"))", true},
        {s_clBooleanColumn, "Ja", R"((Aktiv LIKE "*Ja*"))", true},
        {s_clBooleanColumn, "Januar keinen", R"((Aktiv LIKE "*Januar*") OR (Aktiv LIKE "*keinen*"))", true},
        {s_clTextColumn, "ja", R"((Name LIKE "*ja*"))", true},
        // Nothing to compare with, nothing at all.
        {s_clTextColumn, "", "", true},
        {s_clTextColumn, "   ", "", true},
        {s_clTextColumn, "=", "", true},
        // A leading ")" is a missing term, not the end.
        {s_clTextColumn, ") a", R"( OR (Name LIKE "*a*"))", false},
        // Operators without operands, and a number comparison with a name
        // in place of the number, give criteria no record matches.
        {s_clTextColumn, "Müller oder", R"((Name LIKE "*Müller*") OR )", false},
        {s_clTextColumn, "und Müller", R"( OR (Name LIKE "*Müller*"))", false},
        {s_clTextColumn, "nicht", "NOT ()", false},
        {s_clTextColumn, "()", "()", false},
        {s_clTextColumn, "a = ", R"((Name LIKE "*a*") OR )", false},
        {s_clNumberColumn, "> abc", "(Preis > abc)", false},
        {s_clNumberColumn, "> 1,5", "(Preis > 1,5)", false},
        {s_clNumberColumn, "=>= 5", R"( OR (Preis LIKE "*5*"))", false},
    };
    for (const auto& clCase : aclCases) {
        const CDataViewFilter clFilter(clCase.clColumn, QString::fromUtf8(clCase.pszExpression));
        EXPECT_EQ(clFilter.cStrCriterion(), QString::fromUtf8(clCase.pszCriterion)) << clCase.pszExpression;
        EXPECT_EQ(clFilter.fIsWellFormed(), clCase.fWellFormed) << clCase.pszExpression;
    }
}

TEST(DataViewFilter, MatchesValuesByTypeAndPrecedence)
{
    const struct {
        const CDataViewFilter::SColumn& clColumn;
        const char* pszExpression;
        COleVariant clValue;
        bool fMatches;
    } aclCases[] = {
        // Words are looked for anywhere in the text, without regard to case.
        {s_clTextColumn, "Müller oder Meier", COleVariant("Hans Müller"), true},
        {s_clTextColumn, "Müller oder Meier", COleVariant("HANS MÜLLER"), true},
        {s_clTextColumn, "Müller oder Meier", COleVariant("Meierhof"), true},
        {s_clTextColumn, "Müller oder Meier", COleVariant("Schmidt"), false},
        {s_clTextColumn, "M?ller", COleVariant("Möller"), true},
        {s_clTextColumn, "\"Bad Homburg\"", COleVariant("in Bad Homburg"), true},
        {s_clTextColumn, "\"Bad Homburg\"", COleVariant("Homburg"), false},
        // NOT binds tighter than AND, AND tighter than OR.
        {s_clTextColumn, "a oder b und c", COleVariant("a"), true},
        {s_clTextColumn, "a oder b und c", COleVariant("b"), false},
        {s_clTextColumn, "a oder b und c", COleVariant("bc"), true},
        {s_clTextColumn, "(a oder b) und c", COleVariant("a"), false},
        {s_clTextColumn, "nicht a oder b", COleVariant("ab"), true},
        {s_clTextColumn, "nicht a oder b", COleVariant("a"), false},
        {s_clTextColumn, "nicht a oder b", COleVariant("x"), true},
        {s_clTextColumn, "nicht Berlin", COleVariant("Hamburg"), true},
        {s_clTextColumn, "nicht Berlin", COleVariant("Berlin"), false},
        // A null value matches neither a test nor its negation.
        {s_clTextColumn, "nicht Berlin", clFilterTestNull(), false},
        {s_clTextColumn, "Berlin", clFilterTestNull(), false},
        {s_clNumberColumn, "<> 5", clFilterTestNull(), false},
        // Text comparisons compare without regard to case, in dictionary order.
        {s_clTextColumn, "= \"bad homburg\"", COleVariant("Bad Homburg"), true},
        {s_clTextColumn, "> M", COleVariant("Meier"), true},
        {s_clTextColumn, "> M", COleVariant("Albers"), false},
        {s_clTextColumn, "= a\"b", COleVariant("a\"b"), true},
        // Number comparisons.
        {s_clNumberColumn, "> 100 und < 200", COleVariant(150L), true},
        {s_clNumberColumn, "> 100 und < 200", COleVariant(100L), false},
        {s_clNumberColumn, "> 100 und < 200", COleVariant(250.5), false},
        {s_clNumberColumn, ">= 100", COleVariant(100L), true},
        {s_clNumberColumn, "=< 1.5", COleVariant(1.5), true},
        {s_clNumberColumn, "# 5", COleVariant(5L), false},
        {s_clNumberColumn, "<> 5", COleVariant(6L), true},
        {s_clNumberColumn, "= -2.5e1", COleVariant(-25.0), true},
        {s_clNumberColumn, "> 100", COleVariant("150"), true},
        {s_clNumberColumn, "> 100", COleVariant("viel"), false},
        {s_clAmountColumn, "< 20", COleVariant(12.5), true},
        // A word in a number column is looked for in the number's text.
        {s_clNumberColumn, "10", COleVariant(1100L), true},
        {s_clNumberColumn, "10", COleVariant(2200L), false},
        {s_clNumberColumn, "000", COleVariant(150.0), false},
        {s_clNumberColumn, "0,5", COleVariant(120.5), true},
        {s_clNumberColumn, "120.5", COleVariant(120.5), false},
        // A number comparison that names no number matches nothing.
        {s_clNumberColumn, "> abc", COleVariant(150L), false},
        // A text comparison on a number column reads the text as a number
        // the German way.
        {s_clTextColumn, "> 1,5", COleVariant(2.0), true},
        {s_clTextColumn, "> 1,5", COleVariant(1.0), false},
        {s_clTextColumn, "= zwei", COleVariant(2.0), false},
        // Dates compare with dates written the German way.
        {s_clTextColumn, "> 01.02.2024", clFilterTestDate(2024, 3, 1), true},
        {s_clTextColumn, "> 01.02.2024", clFilterTestDate(2024, 1, 15), false},
        {s_clTextColumn, "= 1.3.2024", clFilterTestDate(2024, 3, 1), true},
        {s_clTextColumn, "= \"kein Datum\"", clFilterTestDate(2024, 3, 1), false},
        // Truth values: ja is 1, nein is 0.
        {s_clBooleanColumn, "ja", COleVariant(true), true},
        {s_clBooleanColumn, "ja", COleVariant(false), false},
        {s_clBooleanColumn, "nein", COleVariant(false), true},
        {s_clBooleanColumn, "= ja", COleVariant(true), true},
        {s_clBooleanColumn, "<> JA", COleVariant(true), false},
        {s_clBooleanColumn, "Ja", COleVariant(true), false},
        // Incomplete expressions match nothing, whatever their complete part says.
        {s_clTextColumn, "Müller oder", COleVariant("Müller"), false},
        {s_clTextColumn, "nicht", COleVariant("Müller"), false},
    };
    for (size_t i = 0; i < std::size(aclCases); ++i) {
        const auto& clCase = aclCases[i];
        const CDataViewFilter clFilter(clCase.clColumn, QString::fromUtf8(clCase.pszExpression));
        EXPECT_EQ(clFilter.fMatches(clCase.clValue), clCase.fMatches) << "row " << i << ": " << clCase.pszExpression;
    }
}

TEST(DataViewFilter, LongRunsOfOperatorsAndParenthesesAreRefusedQuietly)
{
    // Deep nesting is refused instead of exhausting the stack; a long run of
    // operator characters is read in one pass.
    const CDataViewFilter clNested(s_clTextColumn, QString(100000, u'(') + QStringLiteral("a"));
    EXPECT_FALSE(clNested.fIsWellFormed());
    EXPECT_FALSE(clNested.fMatches(COleVariant("a")));
    const CDataViewFilter clNegations(s_clTextColumn, QStringLiteral("nicht ").repeated(50000) + QStringLiteral("a"));
    EXPECT_FALSE(clNegations.fIsWellFormed());
    const CDataViewFilter clOperators(s_clTextColumn, QString(200000, u'=') + QStringLiteral("a"));
    EXPECT_FALSE(clOperators.fIsWellFormed());
    const CDataViewFilter clShallow(s_clTextColumn, QString(50, u'(') + QStringLiteral("a") + QString(50, u')'));
    EXPECT_TRUE(clShallow.fIsWellFormed());
    EXPECT_TRUE(clShallow.fMatches(COleVariant("xax")));
}

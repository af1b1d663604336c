/*
 * Checks the renaming of columns and tables inside SQL text, with and without square brackets
 * around the new name. Rows of statements run through one helper, which takes the renaming
 * function as a pointer and checks both the rewritten text and the returned flag. The column and
 * table tests differ in the function they pass and in their rows. The rows that must stay
 * unchanged matter as much as the others, since they mark where a match ends.
 */
#include "Applikationen/Kestrum/Datenbank/DB/CDBSqlRenaming.h"

#include <gtest/gtest.h>

namespace {

struct CRenameCase {
    const char* pszStatement;
    const char* pszOld;
    const char* pszNew;
    bool fBrackets;
    const char* pszExpected;
};

using FnRename = bool (*)(QString&, const QString&, const QString&, bool);

// Works for both renaming functions because they share one signature. The statement is copied into
// a QString first, as the function rewrites it in place.
void vExpectRenames(FnRename fnRename, std::initializer_list<CRenameCase> aclCases)
{
    for (const CRenameCase& c : aclCases) {
        QString clStrStatement = QString::fromUtf8(c.pszStatement);
        const bool fChanged = fnRename(clStrStatement, QString::fromUtf8(c.pszOld), QString::fromUtf8(c.pszNew), c.fBrackets);
        EXPECT_EQ(clStrStatement.toStdString(), c.pszExpected) << c.pszStatement;
        // The expected flag is derived from the row: true exactly when the text should differ.
        // Wrapping one side in std::string makes this compare characters, not pointers.
        EXPECT_EQ(fChanged, std::string(c.pszStatement) != c.pszExpected) << c.pszStatement;
    }
}

} // namespace

TEST(CDBSqlRenaming, ColumnNamesAreReplacedWhereTheyStandAlone)
{
    // With brackets on, a qualified name is enclosed as a whole, so Kunden.Name becomes
    // [Kunden.Voller Name]. A name already in brackets gets no second pair.
    vExpectRenames(&CDBSqlRenaming::fChangeFieldNameAndSetBracketsInSQL_Command, {
        {"SELECT Kunden.Name FROM Kunden", "Name", "Voller Name", true, "SELECT [Kunden.Voller Name] FROM Kunden"},
        {"SELECT Kunden.Name FROM Kunden", "Name", "Titel", false, "SELECT Kunden.Titel FROM Kunden"},
        {"SELECT Name,Ort FROM K WHERE (Name=\"x\")", "Name", "Titel", false, "SELECT Titel,Ort FROM K WHERE (Titel=\"x\")"},
        {"SELECT [Name] FROM K", "Name", "Voller Name", true, "SELECT [Voller Name] FROM K"},
        {"Name", "Name", "Neu", true, "[Neu]"},
        // Part of a longer word: not the column.
        {"SELECT Vorname, NameX FROM K", "Name", "Titel", true, "SELECT Vorname, NameX FROM K"},
    });
}

TEST(CDBSqlRenaming, TableNamesAreReplacedOncePerSelect)
{
    // The table name is replaced both as the qualifier of a column and after FROM. A comma or
    // bracket ends the name, while further letters, as in Kundendaten, make it another word.
    vExpectRenames(&CDBSqlRenaming::fChangeTableNameAndSetBracketsInSQL_Command, {
        {"Select Kunden.Name FROM Kunden", "Kunden", "Alte Kunden", true, "Select [Alte Kunden.Name] FROM [Alte Kunden]"},
        {"Select Name FROM Kunden,Orte", "Kunden", "Leute", false, "Select Name FROM Leute,Orte"},
        {"Select Name FROM [Kunden]", "Kunden", "Alte Kunden", true, "Select Name FROM [Alte Kunden]"},
        // Only the stand-alone word "Select" in that letter case starts a run.
        {"SELECT Name FROM Kunden", "Kunden", "Leute", false, "SELECT Name FROM Kunden"},
        {"Selection FROM Kunden", "Kunden", "Leute", false, "Selection FROM Kunden"},
        {"Select Name FROM Kundendaten", "Kunden", "Leute", false, "Select Name FROM Kundendaten"},
    });
    // Handed a whole statement, the two section functions must answer false although T and a occur
    // in it. Both work on the same string, so the last check covers both calls.
    QString clStrStatement = QStringLiteral("Select a FROM T");
    EXPECT_FALSE(CDBSqlRenaming::fChangeTableNameAndSetBracketsInTableSection(clStrStatement, "T", "U", true));
    EXPECT_FALSE(CDBSqlRenaming::fChangeFieldNameAndSetBracketsInFieldSection(clStrStatement, "a", "b", true));
    EXPECT_EQ(clStrStatement, QStringLiteral("Select a FROM T"));
}

// Text comparison without case, umlauts included, and Jet LIKE patterns, as
// SQL in a real database sees them.
#include "DaoFixture.h"

#include "Platform/Dao/CJetLikePattern.h"
#include "Platform/Dao/DaoTextCompare.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

// Case does not count, but an umlaut does once the base letters are equal: Muller comes before
// Müller, yet Müller comes before Mullerz, because the extra z outweighs the umlaut. ß is near ss
// but not equal to it, so straße and STRASSE stay two different texts.
TEST(DaoTextCompare, EqualWithoutCaseAndOrderedLikeADictionary)
{
    const struct {
        const char* pszA;
        const char* pszB;
        int iSign;
    } aclCases[] = {
        {"Müller", "MÜLLER", 0},
        {"straße", "STRASSE", 1},
        {"Muller", "Müller", -1},
        {"Müller", "Mullerz", -1},
        {"Ärger", "Arm", -1},
        {"Zebra", "äpfel", 1},
        {"abc", "ABD", -1},
        {"", "a", -1},
        {"Öl", "ÖL", 0},
    };
    for (const auto& clCase : aclCases) {
        const int iResult = DaoTextCompare::iCompare(QString::fromUtf8(clCase.pszA), QString::fromUtf8(clCase.pszB));
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1 before it is
        // compared.
        EXPECT_EQ((iResult > 0) - (iResult < 0), clCase.iSign) << clCase.pszA << " / " << clCase.pszB;
        // With the texts swapped the sign must turn round as well; a sort order that broke this
        // rule would depend on which text came first.
        const int iReverse = DaoTextCompare::iCompare(QString::fromUtf8(clCase.pszB), QString::fromUtf8(clCase.pszA));
        EXPECT_EQ((iReverse > 0) - (iReverse < 0), -clCase.iSign) << clCase.pszB << " / " << clCase.pszA;
    }
}

// A pattern has to cover the whole text. A ? takes exactly one character, so M?ller does not match
// Mller, and # takes one digit. Ranges ignore case too: the b of beta lies in A-C, so [!A-C]*
// turns it down. A star in brackets is a plain star, and the SQL wildcard % is an ordinary
// character here.
TEST(CJetLikePattern, MatchesJetWildcards)
{
    const struct {
        const char* pszPattern;
        const char* pszText;
        bool fMatch;
    } aclCases[] = {
        {"M*", "Müller", true},
        {"m*", "MÜLLER", true},
        {"*ü*", "MÜLLER", true},
        {"M?ller", "Müller", true},
        {"M?ller", "Mller", false},
        {"*1#", "Raum 17", true},
        {"*1#", "Raum 1a", false},
        {"[A-C]*", "beta", true},
        {"[!A-C]*", "beta", false},
        {"100[*]", "100*", true},
        {"100[*]", "1000", false},
        {"a%b", "a%b", true},
        {"a%b", "axxb", false},
        {"*\n*", "zwei\nZeilen", true},
        {"* HTM *", " HTM ASP ", true},
        {"", "", true},
        {"*", "", true},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CJetLikePattern(QString::fromUtf8(clCase.pszPattern)).fMatch(QString::fromUtf8(clCase.pszText)), clCase.fMatch)
            << clCase.pszPattern << " ~ " << clCase.pszText;
}

class DaoTextCompareSqlTest : public DaoFixture {};

// The condition spells meier in lower case and must still drop the fixture's Meier row. In the
// second query ÄR* finds ärger and ZORN finds Zorn, which makes 2.
TEST_F(DaoTextCompareSqlTest, TextColumnsSortAndCompareThroughTheCollation)
{
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name) VALUES ('ärger')"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name) VALUES ('Zorn')"));
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM KUNDE WHERE Name <> 'meier' ORDER BY Name"));
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("ärger"), QStringLiteral("Müller"), QStringLiteral("Schulz"), QStringLiteral("Zorn")}));
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Count(*) FROM KUNDE WHERE Name LIKE 'ÄR*' OR Name = 'ZORN'")).lVal, 2);
}

// A file another program wrote declares its text columns without our
// collation; a data view over it sorts their text as the own tables do, and
// its numbers and IDs still as numbers.
TEST_F(DaoTextCompareSqlTest, AFileOfSqlitesOwnSortsTextAsTheOwnTablesAndNumbersAsNumbers)
{
    const QString clStrFile = path(QStringLiteral("Obst.db"));
    sqlite3* pDb = nullptr;
    // Written through the SQLite API itself, so that nothing of the DAO layer shapes the table.
    // sqlite3_open expects the file name in UTF-8.
    ASSERT_EQ(sqlite3_open(clStrFile.toUtf8().constData(), &pDb), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(pDb, "CREATE TABLE Obst (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Menge INTEGER);"
                                "INSERT INTO Obst (Name, Menge) VALUES ('Zebra', 9), ('über', 10), ('Äpfel', 100), ('Birne', 2), "
                                "('apfel', 1), ('Ärger', 30), ('zitrone', 4);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(pDb);
    const QStringList clStrAryByName = {QStringLiteral("apfel"), QStringLiteral("Äpfel"), QStringLiteral("Ärger"), QStringLiteral("Birne"),
                                        QStringLiteral("über"), QStringLiteral("Zebra"), QStringLiteral("zitrone")};
    // The same names go into the own table in another order than in the file, so neither result
    // can come from the order of insertion. Ort marks them, which keeps the fixture's three
    // customers out of the query.
    for (const QString& clStrName : {QStringLiteral("Zebra"), QStringLiteral("über"), QStringLiteral("Äpfel"), QStringLiteral("apfel"),
                                     QStringLiteral("Ärger"), QStringLiteral("zitrone"), QStringLiteral("Birne")})
        m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Ort) VALUES (\"%1\", \"Obst\")").arg(clStrName));
    CDaoRecordset clOwn(&m_clDatabase);
    clOwn.Open(dbOpenDynaset, QStringLiteral("SELECT Name FROM KUNDE WHERE Ort = 'Obst' ORDER BY Name"));
    EXPECT_EQ(clNamesOf(clOwn), clStrAryByName) << "the own table's order";

    CDaoDatabase clExternal;
    clExternal.Open(clStrFile);
    // Reversing gives the descending order only because no two of the names compare as equal;
    // apfel and Äpfel differ by the umlaut.
    QStringList clStrAryDescending = clStrAryByName;
    std::reverse(clStrAryDescending.begin(), clStrAryDescending.end());
    // The amounts tell numbers from texts: sorted as text, 10 and 100 would come before 2. Each
    // query has to return Name, since clNamesOf reads that column.
    const struct {
        const char* pszSql;
        QStringList clStrAryNames;
    } aclCases[] = {
        {"SELECT * FROM Obst ORDER BY Name", clStrAryByName},
        {"SELECT ID, Name FROM [Obst] AS o ORDER BY o.[Name] DESC", clStrAryDescending},
        {"SELECT * FROM Obst ORDER BY Menge", {"apfel", "Birne", "zitrone", "Zebra", "über", "Ärger", "Äpfel"}},
        {"SELECT * FROM Obst ORDER BY Menge DESC, Name", {"Äpfel", "Ärger", "über", "Zebra", "zitrone", "Birne", "apfel"}},
        {"SELECT * FROM Obst ORDER BY ID DESC", {"zitrone", "Ärger", "apfel", "Birne", "Äpfel", "über", "Zebra"}},
    };
    for (const auto& clCase : aclCases) {
        // Each query runs as a dynaset and as a snapshot, and both kinds must give the same order.
        for (const short nType : {dbOpenDynaset, dbOpenSnapshot}) {
            CDaoRecordset clSet(&clExternal);
            clSet.Open(nType, QString::fromUtf8(clCase.pszSql));
            EXPECT_EQ(clNamesOf(clSet), clCase.clStrAryNames) << clCase.pszSql << (nType == dbOpenDynaset ? " dynaset" : " snapshot");
        }
    }
    clExternal.Close();
}

// Find with Jet criteria on every kind of record set (the SQL search of
// id-ordered dynasets, the row search of sorted dynasets and snapshots), and
// the record set's filter and sort.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"

#include <gtest/gtest.h>

namespace {

// One search and the names of the records where FindFirst and FindLast must stop. A single match
// has the same name twice. The texts are UTF-8 and have to go through fromUtf8, or the umlauts in
// criteria and names would not compare.
struct FindCase {
    const char* pszCriteria;
    const char* pszFirst;  // nullptr: nothing found
    const char* pszLast;
};

// The criteria the record classes build: numbers, quoted texts in both
// quotes, umlauts without case, LIKE with Jet wildcards, dates, booleans, IN.
const FindCase s_aclCases[] = {
    {"Ort = 'Berlin'", "Meier", "Schulz"},
    {"Ort = \"BERLIN\"", "Meier", "Schulz"},
    {"Name = \"MÜLLER\"", "Müller", "Müller"},
    {"Name = 'Muller'", nullptr, nullptr},
    {"Name LIKE \"M*\"", "Meier", "Müller"},
    {"Name LIKE \"?ü*\"", "Müller", "Müller"},
    {"Name LIKE \"[!M]*\"", "Schulz", "Schulz"},
    {"(Punkte > 10) AND (Punkte < 40)", "Müller", "Schulz"},
    {"Seit >= #1/1/2021#", "Müller", "Müller"},
    {"Aktiv = True", "Meier", "Schulz"},
    {"Aktiv = False AND Ort <> 'Berlin'", "Müller", "Müller"},
    // Yes and no as a filter writes them, against the stored -1 and 0.
    {"(Aktiv = \"1\")", "Meier", "Schulz"},
    {"(Aktiv = \"ja\")", "Meier", "Schulz"},
    {"Aktiv = 1", "Meier", "Schulz"},
    {"Aktiv <> 'Nein'", "Meier", "Schulz"},
    {"(Aktiv = \"0\")", "Müller", "Müller"},
    {"(Aktiv LIKE \"*1*\")", "Meier", "Schulz"},
    {"ID IN (1, 3)", "Meier", "Schulz"},
    {"Seit IS NULL", "Schulz", "Schulz"},
    {"Len(Name) = 6", "Müller", "Schulz"},
    {"UCase(Ort) = 'HAMBURG'", "Müller", "Müller"},
};

// Every kind of set: id-ordered dynasets (searched in SQL), a WHERE, a sorted
// dynaset and a join (rows searched), a snapshot.
struct SetCase {
    int nType;
    const char* pszSql;
};

// One table of expected names serves every set because Meier, Müller, Schulz is both the ID order
// and the name order. The join pairs each row with itself, so it too yields the three rows once.
const SetCase s_aclSets[] = {
    {dbOpenDynaset, "SELECT * FROM KUNDE"},
    {dbOpenDynaset, "SELECT * FROM KUNDE ORDER BY ID"},
    {dbOpenDynaset, "SELECT * FROM KUNDE ORDER BY Name"},
    {dbOpenSnapshot, "SELECT * FROM KUNDE"},
    {dbOpenDynaset, "SELECT DISTINCTROW K.* FROM KUNDE K, KUNDE X WHERE K.ID = X.ID"},
};

// Reads the current record's field called Name, so it needs a set whose columns include that name
// and a record to stand on.
QString cStrName(CDaoRecordset& clSet)
{
    return clSet.GetFieldValue(QStringLiteral("Name")).bstrVal;
}

// Runs every criterion against an open set. The result is void because the ASSERT macros return
// from the function they stand in; a failure therefore ends the check of this set, and the caller
// goes on with the next.
void vCheckCases(CDaoRecordset& clSet)
{
    for (const FindCase& clCase : s_aclCases) {
        const QString clStrCriteria = QString::fromUtf8(clCase.pszCriteria);
        // FindFirst and FindLast search from the ends of the set, so the record the previous case
        // stopped on does not matter. 'Muller' must find nothing: case is ignored, but u and ü
        // stay different letters. Len(Name) = 6 finds Müller too, because it counts characters and
        // not the seven UTF-8 bytes.
        ASSERT_EQ(clSet.FindFirst(clStrCriteria), clCase.pszFirst != nullptr) << clCase.pszCriteria;
        if (!clCase.pszFirst)
            continue;
        EXPECT_EQ(cStrName(clSet), QString::fromUtf8(clCase.pszFirst)) << clCase.pszCriteria;
        ASSERT_TRUE(clSet.FindLast(clStrCriteria)) << clCase.pszCriteria;
        EXPECT_EQ(cStrName(clSet), QString::fromUtf8(clCase.pszLast)) << clCase.pszCriteria;
    }
}

} // namespace

class CDaoRecordsetFindTest : public DaoFixture {};

TEST_F(CDaoRecordsetFindTest, CriteriaFindTheSameRecordsInEveryKindOfSet)
{
    for (const SetCase& clSetCase : s_aclSets) {
        // The criteria repeat for each set, so a failure message needs the SQL to tell which set
        // it came from.
        SCOPED_TRACE(clSetCase.pszSql);
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(clSetCase.nType, QString::fromUtf8(clSetCase.pszSql));
        vCheckCases(clSet);
    }
}

TEST_F(CDaoRecordsetFindTest, FindNextAndFindPrevWalkTheMatchesAndStayOnTheLastOneFound)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    const QString clStrBerlin = QStringLiteral("Ort = 'Berlin'");
    ASSERT_TRUE(clSet.FindFirst(clStrBerlin));
    // The search starts behind the current record, so from Meier it reaches Schulz. The next one
    // finds nothing and must leave the set on Schulz, or the FindPrev after it would start from
    // the wrong place.
    ASSERT_TRUE(clSet.FindNext(clStrBerlin));
    EXPECT_EQ(cStrName(clSet), QStringLiteral("Schulz"));
    EXPECT_FALSE(clSet.FindNext(clStrBerlin));
    EXPECT_EQ(cStrName(clSet), QStringLiteral("Schulz"));
    ASSERT_TRUE(clSet.FindPrev(clStrBerlin));
    EXPECT_EQ(cStrName(clSet), QStringLiteral("Meier"));
    EXPECT_FALSE(clSet.FindPrev(clStrBerlin));
    // A deleted record is never found.
    clSet.FindLast(clStrBerlin);
    // FindLast has put the set on Schulz. With that row gone, Meier is the one match left, so
    // FindFirst succeeds and FindNext does not.
    clSet.Delete();
    EXPECT_TRUE(clSet.FindFirst(clStrBerlin));
    EXPECT_FALSE(clSet.FindNext(clStrBerlin));
}

TEST_F(CDaoRecordsetFindTest, ARowAddedThroughTheSetIsFound)
{
    CDaoRecordset clSet(&m_clDatabase);
    // The WHERE takes in Müller and Schulz but not Meier.
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE WHERE Punkte > 15"));
    clSet.AddNew();
    clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Zander")));
    clSet.SetFieldValue(QStringLiteral("Punkte"), COleVariant(5L));
    clSet.Update();
    // Zander's 5 points do not meet the WHERE, yet the row belongs to the set because it was added
    // through it. A search that simply repeated the WHERE would miss it.
    ASSERT_TRUE(clSet.FindFirst(QStringLiteral("Punkte < 15")));
    EXPECT_EQ(cStrName(clSet), QStringLiteral("Zander"));
    // Rows outside the key set are not.
    EXPECT_FALSE(clSet.FindFirst(QStringLiteral("Name = 'Meier'")));
}

TEST_F(CDaoRecordsetFindTest, BadCriteriaRaiseTheirErrorWithTheCriteria)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT Name AS Kunde FROM KUNDE"));
    // Criteria use the names of the set's columns, so the alias Kunde works where the table says
    // Name.
    EXPECT_TRUE(clSet.FindFirst(QStringLiteral("Kunde = 'Schulz'")));
    const struct {
        const char* pszCriteria;
        // 3070 stands for a name the set does not know, 3077 for criteria that cannot be parsed: a
        // text without its closing quote and a doubled operator.
        long lError;
    } aclCases[] = {{"Unbekannt = 1", 3070}, {"Kunde = 'offen", 3077}, {"Kunde = = 1", 3077}};
    for (const auto& clCase : aclCases) {
        try {
            clSet.FindFirst(QString::fromUtf8(clCase.pszCriteria));
            ADD_FAILURE() << clCase.pszCriteria;
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.lGetErrorCode(), clCase.lError) << clCase.pszCriteria;
            // The exception carries the criteria as the caller wrote them, not an SQL statement
            // built around them.
            EXPECT_EQ(e.cStrGetStatement(), QString::fromUtf8(clCase.pszCriteria));
        }
    }
}

TEST_F(CDaoRecordsetFindTest, FilterAndSortApplyAtOpenAndRequery)
{
    CKundeSet clSet(&m_clDatabase);
    // Filter and sort are plain members that take effect when the set is opened or queried again,
    // so they are set before Open.
    clSet.m_strFilter = QStringLiteral("Ort = 'Berlin'");
    clSet.m_strSort = QStringLiteral("Punkte DESC");
    clSet.Open();
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Schulz"), QStringLiteral("Meier")}));
    clSet.m_strFilter = QStringLiteral("Punkte >= 20");
    clSet.m_strSort.clear();
    // Without this call the set would keep its old rows. With the sort cleared, the order falls
    // back to the ID: Müller before Schulz.
    clSet.Requery();
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Müller"), QStringLiteral("Schulz")}));
    clSet.m_strFilter = QStringLiteral("(Aktiv = \"1\")");
    clSet.Requery();
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Meier"), QStringLiteral("Schulz")}));
    clSet.Close();
    // With filter and sort both empty, the WHERE of the SELECT given to Open alone chooses the
    // rows.
    clSet.m_strFilter.clear();
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE WHERE Ort = 'Berlin'"));
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Meier"), QStringLiteral("Schulz")}));
}

TEST_F(CDaoRecordsetFindTest, FindNextWalksManyMatchesAlsoWhileTheSetChangesThem)
{
    // One transaction for all the inserts; otherwise SQLite would commit each of the 200 on its
    // own, which is much slower.
    m_clWorkspace.BeginTrans();
    for (int i = 0; i < 200; ++i)
        m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Punkte) VALUES ('K%1', %2)").arg(QString::number(i), QString::number(i % 3)));
    m_clWorkspace.CommitTrans();
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    const QString clStrCriteria = QStringLiteral("Punkte = 1");
    int iFound = 0;
    for (bool f = clSet.FindFirst(clStrCriteria); f; f = clSet.FindNext(clStrCriteria))
        ++iFound;
    // i % 3 is 1 for 1, 4, ... 199, which makes (199 - 1) / 3 + 1 = 67. None of the fixture's own
    // rows has 1 point.
    EXPECT_EQ(iFound, 67);
    // Every second match is changed on the way; the walk still meets each once.
    iFound = 0;
    for (bool f = clSet.FindFirst(clStrCriteria); f; f = clSet.FindNext(clStrCriteria)) {
        if (++iFound % 2 == 0) {
            clSet.Edit();
            // Writes the value that is already there, so the row goes on matching. The walk has to
            // continue from it after Update without skipping a match or meeting one twice.
            clSet.SetFieldValue(QStringLiteral("Punkte"), COleVariant(1L));
            clSet.Update();
        }
    }
    EXPECT_EQ(iFound, 67);
    iFound = 0;
    // The same matches backwards, from the end of the set.
    for (bool f = clSet.FindLast(clStrCriteria); f; f = clSet.FindPrev(clStrCriteria))
        ++iFound;
    EXPECT_EQ(iFound, 67);
}

TEST_F(CDaoRecordsetFindTest, FindAgreesWithPositionsWhateverPartOfTheKeySetIsRead)
{
    m_clWorkspace.BeginTrans();
    for (int i = 0; i < 300; ++i)
        m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Punkte) VALUES ('K%1', %2)").arg(QString::number(i), QString::number(i % 4)));
    m_clWorkspace.CommitTrans();
    // Rows 4 to 303 hold K0 to K299; the WHERE keeps Punkte 0 and 1 (and none of the first three).
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE WHERE Punkte < 2"));
    // Goes 70 records into the set before any search, so that the search starts with the set
    // standing in the middle. Position 70 is 2m with m = 35, the row with i = 4 * 35 = 140.
    for (int i = 0; i < 70; ++i)
        clSet.MoveNext();
    ASSERT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("K140"));
    const QString clStrCriteria = QStringLiteral("Punkte = 1 AND Name LIKE 'K1*'");
    QStringList clFound;
    long lLastPosition = -1;
    // FindFirst has to start again at the top although the set stands on K140, since the first
    // match, K1, lies far before it.
    for (bool f = clSet.FindFirst(clStrCriteria); f; f = clSet.FindNext(clStrCriteria)) {
        clFound << clSet.GetFieldValue(QStringLiteral("Name")).bstrVal;
        // Overwritten at each match, so after the loop it holds the position of the last one.
        lLastPosition = clSet.GetAbsolutePosition();
    }
    // The names of rows with Punkte 1 (i = 4m + 1) that start with a 1, in id order.
    QStringList clExpected;
    // Works out the expected names without the set: K1, K13, K17 and the 25 from K101 to K197, 28
    // in all.
    for (int i = 0; i < 300; ++i)
        if (i % 4 == 1 && QString::number(i).startsWith(QLatin1Char('1')))
            clExpected << QStringLiteral("K%1").arg(i);
    EXPECT_EQ(clFound, clExpected);
    EXPECT_EQ(lLastPosition, 99);  // K197: rows 4m and 4m + 1 stand at 2m and 2m + 1
    // Two of every four rows pass the WHERE: 300 / 4 * 2 = 150.
    EXPECT_EQ(clSet.GetRecordCount(), 150);
    clSet.MoveLast();
    // The last row kept is i = 4 * 74 + 1 = 297, at position 2 * 74 + 1 = 149.
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("K297"));
    // Searches back over nearly the whole set, from the last record to the second.
    ASSERT_TRUE(clSet.FindPrev(QStringLiteral("Name = 'K1'")));
    EXPECT_EQ(clSet.GetAbsolutePosition(), 1);
}

TEST_F(CDaoRecordsetFindTest, FindFirstValueFindsWhatFindFirstFindsInEveryKindOfSet)
{
    // The key, a Long field that is not the key, and a value no row has.
    const struct {
        const char* pszField;
        long lValue;
    } aclValues[] = {{"ID", 1}, {"ID", 2}, {"ID", 3}, {"ID", 99}, {"Punkte", 20}, {"Punkte", 11}};
    for (const SetCase& clSetCase : s_aclSets) {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(clSetCase.nType, QString::fromUtf8(clSetCase.pszSql));
        for (const auto& clValue : aclValues) {
            SCOPED_TRACE(std::string(clSetCase.pszSql) + " / " + clValue.pszField + " = " + std::to_string(clValue.lValue));
            const QString clStrField = QString::fromUtf8(clValue.pszField);
            // Starting on the last record makes a miss visible: a search that failed but moved to
            // the front would show Meier instead of Schulz.
            clSet.MoveLast();
            const QString clStrBefore = cStrName(clSet);
            // FindFirst with the same condition as text gives the expected result. The name is
            // read afterwards, and then the set returns to the last record, so that both searches
            // begin at the same place.
            const bool fExpected = clSet.FindFirst(QStringLiteral("%1 = %2").arg(clStrField, QString::number(clValue.lValue)));
            const QString clStrExpected = cStrName(clSet);
            clSet.MoveLast();
            ASSERT_EQ(clSet.FindFirstValue(clStrField, clValue.lValue), fExpected);
            // Found: on the record; not found: unmoved.
            EXPECT_EQ(cStrName(clSet), fExpected ? clStrExpected : clStrBefore);
        }
    }
}

TEST_F(CDaoRecordsetFindTest, FindFirstValueNeverFindsARowThatIsGoneOrWasAddedElsewhere)
{
    // Nor a row outside the set's WHERE.
    CDaoRecordset clHigh(&m_clDatabase);
    clHigh.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE WHERE Punkte > 15"));
    // ID 1 exists in the table, but its row is not part of this set; looking up the key in the
    // table alone would wrongly find it.
    EXPECT_FALSE(clHigh.FindFirstValue(QStringLiteral("ID"), 1));
    EXPECT_TRUE(clHigh.FindFirstValue(QStringLiteral("ID"), 2));
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    ASSERT_TRUE(clSet.FindFirstValue(QStringLiteral("ID"), 2));
    // Removes Müller through the set itself; the statements below do the same to Schulz behind the
    // set's back.
    clSet.Delete();
    EXPECT_FALSE(clSet.FindFirstValue(QStringLiteral("ID"), 2));
    // Deleted, and added, through another statement of the same database.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE WHERE ID = 3"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Punkte) VALUES ('Zander', 5)"));
    EXPECT_FALSE(clSet.FindFirstValue(QStringLiteral("ID"), 3));
    // Zander got ID 4 after the set was opened, so the row is in the table but not among the set's
    // records.
    EXPECT_FALSE(clSet.FindFirstValue(QStringLiteral("ID"), 4));
    // Meier is the one original row left, and the misses before must not have spoiled the search
    // for it.
    ASSERT_TRUE(clSet.FindFirstValue(QStringLiteral("ID"), 1));
    EXPECT_EQ(cStrName(clSet), QStringLiteral("Meier"));
    // A row added through the set is in it.
    clSet.AddNew();
    clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Adler")));
    clSet.Update();
    // Adler's ID is 5 because Zander already took 4, even though this set does not see Zander.
    ASSERT_TRUE(clSet.FindFirstValue(QStringLiteral("ID"), 5));
    EXPECT_EQ(cStrName(clSet), QStringLiteral("Adler"));
    // An unknown field raises the same number as an unknown name in the criteria of FindFirst, and
    // does not just count as not found.
    EXPECT_EQ(lErrorOf([&] { clSet.FindFirstValue(QStringLiteral("Nummer"), 1); }), 3070);
}

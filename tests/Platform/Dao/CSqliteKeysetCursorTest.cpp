// The key sets of dynasets over one SQLite table: a long list of ids walked to
// its end while the rows change, key sets that stay whole and in id order
// whatever indexes the table has, and sets that differ only in the numbers of
// their WHERE and criteria, which share their statements; and searches of a
// whole table, taken as its ids, against those that read the keys.
#include "DaoFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int s_iRows = 6000;

// The IDs of the records from the current one to the end, then back from the last one.
struct Walk {
    std::vector<long> clForward;
    std::vector<long> clBackward;
};

long lId(CDaoRecordset& clSet)
{
    return clSet.GetFieldValue(QStringLiteral("ID")).lVal;
}

Walk clWalk(CDaoRecordset& clSet)
{
    Walk clResult;
    for (; !clSet.IsEOF(); clSet.MoveNext())
        clResult.clForward.push_back(lId(clSet));
    if (clResult.clForward.empty())
        return clResult;
    for (clSet.MoveLast(); !clSet.IsBOF(); clSet.MovePrev())
        clResult.clBackward.push_back(lId(clSet));
    std::reverse(clResult.clBackward.begin(), clResult.clBackward.end());
    return clResult;
}

} // namespace

class CSqliteKeysetCursorTest : public DaoFixture {
protected:
    // Rows 4 to s_iRows + 3 hold K0, K1, ... with Punkte i % 7.
    void SetUp() override
    {
        DaoFixture::SetUp();
        m_clWorkspace.BeginTrans();
        for (int i = 0; i < s_iRows; ++i)
            m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Punkte) VALUES ('K%1', %2)").arg(QString::number(i), QString::number(i % 7)));
        m_clWorkspace.CommitTrans();
    }

    long lPunkte(long lKey) const { return lKey <= 3 ? lKey * 10 : (lKey - 4) % 7; }
};

TEST_F(CSqliteKeysetCursorTest, ALongIdListIsWalkedToItsEndWhileOthersChangeTheRows)
{
    // Every third row, out of order, with repeats, ids that do not exist and
    // one that will exist only after the set was opened.
    const long lLater = s_iRows + 10;
    QStringList clIds;
    std::vector<long> clListed;
    for (long lKey = 4; lKey < s_iRows + 4; lKey += 3)
        clListed.push_back(lKey);
    for (size_t i = 0; i < clListed.size(); ++i)
        clIds << QString::number(clListed[(i * 7919) % clListed.size()]);
    clIds << QStringLiteral("7") << QStringLiteral("0") << QStringLiteral("-5") << QString::number(lLater);
    const QString clStrList = clIds.join(QLatin1Char(','));

    const struct {
        const char* pszSql;     // %1 is the list
        const char* pszFilter;  // the set's filter, %1 the list
        int iExcludedPunkte;    // -1 when none
    } aclCases[] = {
        {"SELECT * FROM KUNDE WHERE ID IN (%1)", "", -1},
        {"SELECT * FROM KUNDE WHERE ID IN (%1) ORDER BY ID", "", -1},
        {"SELECT * FROM KUNDE WHERE [Punkte] <> 3 AND ID IN (%1)", "", 3},
        {"SELECT * FROM KUNDE WHERE Punkte <> 3", "ID IN (%1)", 3},
        {"SELECT * FROM KUNDE WHERE ID IN (SELECT ID FROM KUNDE WHERE ID IN (%1))", "", -1},
        {"SELECT K.* FROM KUNDE AS K WHERE K.ID = ANY (SELECT ID FROM KUNDE WHERE ID IN (%1) AND Punkte <> 3)", "", 3},
    };
    std::vector<long> clGone;  // deleted by the cases before
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszSql);
        m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE WHERE ID >= %1").arg(s_iRows + 4));
        CDaoRecordset clSet(&m_clDatabase);
        clSet.m_strFilter = QString::fromLatin1(clCase.pszFilter).replace(QStringLiteral("%1"), clStrList);
        clSet.Open(dbOpenDynaset, QString::fromLatin1(clCase.pszSql).replace(QStringLiteral("%1"), clStrList));
        std::vector<long> clExpected;
        for (const long lKey : clListed)
            if (lPunkte(lKey) != clCase.iExcludedPunkte && std::find(clGone.begin(), clGone.end(), lKey) == clGone.end())
                clExpected.push_back(lKey);
        ASSERT_EQ(lId(clSet), clExpected.front());
        // While the first records are visited, others change one far ahead,
        // delete another and add rows up to one the list names.
        const long lChanged = clExpected[clExpected.size() - 10];
        const long lDeleted = clExpected[clExpected.size() - 20];
        for (int i = 0; i < 5; ++i)
            clSet.MoveNext();
        m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Name = 'geändert' WHERE ID = %1").arg(lChanged));
        m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE WHERE ID = %1").arg(lDeleted));
        while (clScalar(QStringLiteral("SELECT Max(ID) FROM KUNDE")).lVal < lLater)
            m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Punkte) VALUES ('neu', 1)"));
        QStringList clChangedNames;
        std::vector<long> clSeen(clExpected.begin(), clExpected.begin() + 5);
        for (; !clSet.IsEOF(); clSet.MoveNext()) {
            clSeen.push_back(lId(clSet));
            if (lId(clSet) == lChanged)
                clChangedNames << clSet.GetFieldValue(QStringLiteral("Name")).cStrGetText();
        }
        clExpected.erase(std::find(clExpected.begin(), clExpected.end(), lDeleted));
        clGone.push_back(lDeleted);
        EXPECT_EQ(clSeen, clExpected);
        EXPECT_EQ(clChangedNames, QStringList{QStringLiteral("geändert")});
        clSet.MoveFirst();
        const Walk clAgain = clWalk(clSet);
        EXPECT_EQ(clAgain.clForward, clExpected);
        EXPECT_EQ(clAgain.clBackward, clExpected);
        EXPECT_EQ(clSet.GetRecordCount(), static_cast<long>(clExpected.size()));
        // Bookmarks and Find agree with the walk.
        clSet.MoveFirst();
        clSet.Move(100);
        const COleVariant clBookmark = clSet.GetBookmark();
        const long lAtBookmark = lId(clSet);
        ASSERT_TRUE(clSet.FindFirst(QStringLiteral("Punkte = 2")));
        EXPECT_EQ(lId(clSet), *std::find_if(clExpected.begin(), clExpected.end(), [this](long lKey) { return lPunkte(lKey) == 2; }));
        clSet.SetBookmark(clBookmark);
        EXPECT_EQ(lId(clSet), lAtBookmark);
        EXPECT_TRUE(clSet.FindFirst(QStringLiteral("ID = %1").arg(lChanged)));
        EXPECT_FALSE(clSet.FindFirst(QStringLiteral("ID = %1").arg(lLater)));
    }
}

TEST_F(CSqliteKeysetCursorTest, KeySetsStayWholeAndInIdOrderWhateverIndexesTheTableHas)
{
    m_clDatabase.Execute(QStringLiteral("CREATE INDEX KundePunkte ON KUNDE (Punkte)"));
    m_clDatabase.Execute(QStringLiteral("CREATE INDEX KundeName ON KUNDE (Name)"));
    const struct {
        const char* pszSql;
        int iMinPunkte;  // the set holds the rows with at least these points
    } aclSets[] = {
        {"SELECT * FROM KUNDE", 0},
        {"SELECT * FROM KUNDE ORDER BY KUNDE.ID ASC", 0},
        {"SELECT * FROM KUNDE WHERE Punkte >= 3", 3},
        {"SELECT K.* FROM KUNDE AS K WHERE K.Punkte >= 3", 3},
        {"SELECT * FROM KUNDE WHERE Punkte > 4 OR Name > 'K9'", 5},
    };
    const char* const apszCriteria[] = {"Punkte = 5", "Name = 'K3001'", "Punkte > 5 AND Name LIKE 'K1*'", "ID = 3005", "ID > 3000 AND Punkte = 5",
                                         "ID IN (SELECT ID FROM KUNDE WHERE Name = 'K3001')"};
    for (const auto& clSetCase : aclSets) {
        std::vector<long> clExpected;
        for (long lKey = 1; lKey < s_iRows + 4; ++lKey) {
            const QString clStrName = lKey <= 3 ? QString() : QStringLiteral("K%1").arg(lKey - 4);
            if (lPunkte(lKey) >= clSetCase.iMinPunkte || (clSetCase.iMinPunkte == 5 && clStrName > QStringLiteral("K9")))
                clExpected.push_back(lKey);
        }
        for (const char* pszCriteria : apszCriteria) {
            SCOPED_TRACE(std::string(clSetCase.pszSql) + " / " + pszCriteria);
            // A fresh set searched first, then walked from the match on.
            CDaoRecordset clSet(&m_clDatabase);
            clSet.Open(dbOpenDynaset, QString::fromLatin1(clSetCase.pszSql));
            ASSERT_TRUE(clSet.FindFirst(QString::fromLatin1(pszCriteria)));
            const auto itFound = std::find(clExpected.begin(), clExpected.end(), lId(clSet));
            ASSERT_NE(itFound, clExpected.end());
            EXPECT_EQ(clSet.GetAbsolutePosition(), itFound - clExpected.begin());
            int iMatches = 1;
            while (clSet.FindNext(QString::fromLatin1(pszCriteria)))
                ++iMatches;
            int iFromTheEnd = 0;
            for (bool f = clSet.FindLast(QString::fromLatin1(pszCriteria)); f; f = clSet.FindPrev(QString::fromLatin1(pszCriteria)))
                ++iFromTheEnd;
            EXPECT_EQ(iMatches, iFromTheEnd);
            clSet.FindFirst(QString::fromLatin1(pszCriteria));
            const Walk clRest = clWalk(clSet);
            EXPECT_EQ(clRest.clForward, std::vector<long>(itFound, clExpected.end()));
            EXPECT_EQ(clRest.clBackward, clExpected);
            EXPECT_EQ(clSet.GetRecordCount(), static_cast<long>(clExpected.size()));
        }
    }
}

TEST_F(CSqliteKeysetCursorTest, SetsThatDifferOnlyInTheirNumbersEachGiveTheirOwnRows)
{
    // The rows of K<from> up to K<to> with the points asked for, in id order.
    const auto clExpected = [this](long lPoints, long lFrom, long lTo) {
        std::vector<long> clIds;
        for (long lKey = 4; lKey < s_iRows + 4; ++lKey)
            if (lPunkte(lKey) == lPoints && lKey - 4 >= lFrom && lKey - 4 <= lTo)
                clIds.push_back(lKey);
        return clIds;
    };
    const auto clFound = [](CDaoRecordset& clSet, const QString& clStrCriteria) {
        std::vector<long> clIds;
        for (bool f = clSet.FindFirst(clStrCriteria); f; f = clSet.FindNext(clStrCriteria))
            clIds.push_back(lId(clSet));
        return clIds;
    };
    const QString clStrSql = QStringLiteral("SELECT * FROM KUNDE WHERE Punkte = %1 AND ID > 3");
    // Two at once, then one opened after the others went, for other values.
    CDaoRecordset clThree(&m_clDatabase);
    clThree.Open(dbOpenDynaset, clStrSql.arg(3));
    CDaoRecordset clFive(&m_clDatabase);
    clFive.Open(dbOpenDynaset, clStrSql.arg(5));
    EXPECT_EQ(clFound(clThree, QStringLiteral("ID >= 1004 AND ID <= 2003")), clExpected(3, 1000, 1999));
    EXPECT_EQ(clFound(clFive, QStringLiteral("ID >= 2004 AND ID <= 5003")), clExpected(5, 2000, 4999));
    clThree.MoveFirst();
    EXPECT_EQ(clWalk(clThree).clForward, clExpected(3, 0, s_iRows));
    clThree.Close();
    clFive.Close();
    CDaoRecordset clSix(&m_clDatabase);
    clSix.Open(dbOpenDynaset, clStrSql.arg(6));
    EXPECT_EQ(clFound(clSix, QStringLiteral("ID >= 104 AND ID <= 5103")), clExpected(6, 100, 5099));
    clSix.MoveFirst();
    const Walk clSixes = clWalk(clSix);
    EXPECT_EQ(clSixes.clForward, clExpected(6, 0, s_iRows));
    EXPECT_EQ(clSixes.clBackward, clExpected(6, 0, s_iRows));
    // Numbers inside texts and names stay what they are.
    CDaoRecordset clNamed(&m_clDatabase);
    clNamed.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE WHERE Name = 'K1' OR Name = 'K12' AND Punkte = 5"));
    EXPECT_EQ(clNamesOf(clNamed), QStringList({QStringLiteral("K1"), QStringLiteral("K12")}));
}

TEST_F(CSqliteKeysetCursorTest, AWholeSmallSetIsSearchedUpToItsOwnEndAndFindsTheRowsAddedToIt)
{
    // Rows 1 to 20, all read with the first chunk; rows 9 and 16 match, and so
    // does every seventh row of the table after them.
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE WHERE ID <= 20"));
    const QString clStrCriteria = QStringLiteral("Punkte = 5");
    const auto clFound = [&] {
        std::vector<long> clIds;
        for (bool f = clSet.FindFirst(clStrCriteria); f; f = clSet.FindNext(clStrCriteria))
            clIds.push_back(lId(clSet));
        for (bool f = clSet.FindLast(clStrCriteria); f; f = clSet.FindPrev(clStrCriteria))
            clIds.push_back(lId(clSet));
        return clIds;
    };
    EXPECT_EQ(clFound(), (std::vector<long>{9, 16, 16, 9}));
    // A row added through the set comes after its last key, and is found there.
    clSet.AddNew();
    clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Neu")));
    clSet.SetFieldValue(QStringLiteral("Punkte"), COleVariant(5L));
    clSet.Update();
    const long lNew = s_iRows + 4;
    EXPECT_EQ(clFound(), (std::vector<long>{9, 16, lNew, lNew, 16, 9}));
}

TEST_F(CSqliteKeysetCursorTest, SearchesFindWhatAWalkFindsInThinAndDenseSetsAfterEditsThroughThem)
{
    // The first set holds 20 keys spread over the table's 6000 rows (searched
    // by its keys), the others most rows of their range (searched by a scan).
    // Through each set the first key's row gets 6 points (leaving the WHERE of
    // the first two, but staying in the set), the second stops meeting the
    // criteria, the third is deleted and a row is added; the searches must
    // find what a walk over the set finds.
    const char* const apszSets[] = {"SELECT * FROM KUNDE WHERE Punkte = 5 AND (ID < 74 OR ID > 5933)",
                                    "SELECT * FROM KUNDE WHERE Punkte <= 5", "SELECT * FROM KUNDE WHERE ID <= 20"};
    const QString clStrCriteria = QStringLiteral("Punkte >= 5");
    const auto vSetPunkte = [](CDaoRecordset& clSet, long lPunkte) {
        clSet.Edit();
        clSet.SetFieldValue(QStringLiteral("Punkte"), COleVariant(lPunkte));
        clSet.Update();
    };
    for (const char* pszSet : apszSets) {
        SCOPED_TRACE(pszSet);
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenDynaset, QString::fromLatin1(pszSet));
        vSetPunkte(clSet, 6);
        clSet.MoveNext();
        vSetPunkte(clSet, 2);
        clSet.MoveNext();
        clSet.Delete();
        clSet.AddNew();
        clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Neu")));
        clSet.SetFieldValue(QStringLiteral("Punkte"), COleVariant(6L));
        clSet.Update();
        std::vector<long> clExpected;
        for (clSet.MoveFirst(); !clSet.IsEOF(); clSet.MoveNext())
            if (clSet.GetFieldValue(QStringLiteral("Punkte")).lVal >= 5)
                clExpected.push_back(lId(clSet));
        ASSERT_GE(clExpected.size(), 3u);
        std::vector<long> clForward, clBackward;
        for (bool f = clSet.FindFirst(clStrCriteria); f; f = clSet.FindNext(clStrCriteria))
            clForward.push_back(lId(clSet));
        for (bool f = clSet.FindLast(clStrCriteria); f; f = clSet.FindPrev(clStrCriteria))
            clBackward.insert(clBackward.begin(), lId(clSet));
        EXPECT_EQ(clForward, clExpected);
        EXPECT_EQ(clBackward, clExpected);
    }
}

TEST_F(CSqliteKeysetCursorTest, ACountWithoutMovingAgreesWithTheCountAfterMoveLast)
{
    const struct {
        const char* pszSql;
        int iVisited;  // records moved over before the count
        bool fDelete;  // the current record is deleted through the set first
    } aclCases[] = {
        {"SELECT * FROM KUNDE", 0, false},
        {"SELECT * FROM KUNDE", 700, true},
        {"SELECT * FROM KUNDE WHERE Punkte <> 3", 0, false},
        {"SELECT * FROM KUNDE WHERE Punkte <> 3", 200, true},
        {"SELECT * FROM KUNDE WHERE ID > 5000 AND Punkte = 2", 3, false},
        {"SELECT * FROM KUNDE ORDER BY Name", 50, true},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszSql);
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenDynaset, QString::fromLatin1(clCase.pszSql));
        const long lAtOpen =
            clScalar(QString::fromLatin1(clCase.pszSql).replace(QStringLiteral("SELECT *"), QStringLiteral("SELECT Count(*)")).remove(QStringLiteral(" ORDER BY Name")))
                .lVal;
        // Rows added by others after the open belong to neither count.
        m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Punkte) VALUES ('später', 2)"));
        clSet.Move(clCase.iVisited);
        if (clCase.fDelete)
            clSet.Delete();
        const long lCounted = clSet.lCountRecords();
        EXPECT_EQ(lCounted, lAtOpen - (clCase.fDelete ? 1 : 0));
        clSet.MoveLast();
        EXPECT_EQ(clSet.GetRecordCount(), lCounted);
        m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE WHERE Name = 'später'"));
    }
}

namespace {

// A set's matches of a criteria, each as its ID, position and bookmark: from
// FindFirst on (going on after the changes of the middle), then from FindLast
// back; then the set's count and the IDs of a walk over it; minus the error
// for each record that others deleted.
struct Matches {
    std::vector<std::tuple<long, long, QString>> clForward;
    std::vector<std::tuple<long, long, QString>> clBackward;
    long lCount = 0;
    std::vector<long> clWalked;
    bool operator==(const Matches&) const = default;
};

long lIdOrError(CDaoRecordset& clSet)
{
    long lKey = 0;
    const long lError = lErrorOf([&] { lKey = lId(clSet); });
    return lError == 0 ? lKey : -lError;
}

// A match that others deleted after the search had met it has no bookmark.
std::tuple<long, long, QString> clMatch(CDaoRecordset& clSet)
{
    const long lKey = lIdOrError(clSet);
    return {lKey, clSet.GetAbsolutePosition(), lKey < 0 ? QString() : QString::fromLatin1(clSet.GetBookmark().binVal.toHex())};
}

struct GaplessCase {
    const char* pszName;
    const char* pszBeforeOpen;  // statements run before the set opens, split by '|'
    const char* pszMidway;      // run after the first matches
    const char* pszAtTheEnd;    // run after the last match, before the search back
    bool fByAnotherConnection;  // the midway and end statements; else through the set's own
    bool fThroughTheSet;        // midway the set deletes its match and adds a matching row
};

void PrintTo(const GaplessCase& clCase, std::ostream* pOut)
{
    *pOut << clCase.pszName;
}

} // namespace

// Sets over the whole table search it as the ids (while they run without a
// gap) and, with a WHERE that every row meets, by reading the keys on the
// way; both must find the same matches at the same positions. Each runs on
// its own copy of the file, through the same changes.
class CSqliteKeysetGaplessFindTest : public CSqliteKeysetCursorTest, public testing::WithParamInterface<GaplessCase> {
protected:
    Matches clRun(const QString& clStrPath, const QString& clStrSql)
    {
        const QString clStrCriteria = QStringLiteral("Punkte = 5");
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(clStrPath);
        CDaoWorkspace clOtherWorkspace;
        CDaoDatabase clOther(&clOtherWorkspace);
        clOther.Open(clStrPath);
        const auto vExecute = [](CDaoDatabase& clOn, const char* pszStatements) {
            for (const QString& clStrStatement : QString::fromUtf8(pszStatements).split(QLatin1Char('|'), Qt::SkipEmptyParts))
                clOn.Execute(clStrStatement);
        };
        vExecute(clDatabase, GetParam().pszBeforeOpen);
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenDynaset, clStrSql);
        Matches clMatches;
        if (!clSet.FindFirst(clStrCriteria))
            return clMatches;
        clMatches.clForward.push_back(clMatch(clSet));
        while (clMatches.clForward.size() < 20 && clSet.FindNext(clStrCriteria))
            clMatches.clForward.push_back(clMatch(clSet));
        CDaoDatabase& clWriter = GetParam().fByAnotherConnection ? clOther : clDatabase;
        vExecute(clWriter, GetParam().pszMidway);
        if (GetParam().fThroughTheSet) {
            clSet.Delete();
            clSet.AddNew();
            clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Neu")));
            clSet.SetFieldValue(QStringLiteral("Punkte"), COleVariant(5L));
            clSet.Update();
        }
        while (clSet.FindNext(clStrCriteria))
            clMatches.clForward.push_back(clMatch(clSet));
        vExecute(clWriter, GetParam().pszAtTheEnd);
        for (bool f = clSet.FindLast(clStrCriteria); f; f = clSet.FindPrev(clStrCriteria))
            clMatches.clBackward.insert(clMatches.clBackward.begin(), clMatch(clSet));
        clSet.MoveLast();
        clMatches.lCount = clSet.GetRecordCount();
        for (clSet.MoveFirst(); !clSet.IsEOF(); clSet.MoveNext())
            clMatches.clWalked.push_back(lIdOrError(clSet));
        return clMatches;
    }
};

TEST_P(CSqliteKeysetGaplessFindTest, FindsTheSameAsASearchThatReadsTheKeys)
{
    m_clDatabase.Close();
    const QString clStrCopy = path(QStringLiteral("Kopie.mdb"));
    ASSERT_TRUE(QFile::copy(m_clStrPath, clStrCopy));
    const Matches clAsIds = clRun(m_clStrPath, QStringLiteral("SELECT * FROM KUNDE"));
    const Matches clReadingKeys = clRun(clStrCopy, QStringLiteral("SELECT * FROM KUNDE WHERE ID > 0"));
    EXPECT_EQ(clAsIds, clReadingKeys);
    ASSERT_GT(clAsIds.clForward.size(), 20u);
    // Going back finds the same, but for the matches deleted on the way.
    std::vector<std::tuple<long, long, QString>> clForwardAlive;
    for (const auto& clEntry : clAsIds.clForward)
        if (std::find(clAsIds.clWalked.begin(), clAsIds.clWalked.end(), std::get<0>(clEntry)) != clAsIds.clWalked.end())
            clForwardAlive.push_back(clEntry);
    EXPECT_EQ(clAsIds.clBackward, clForwardAlive);
}

// Rows 9, 16, 23, ... match; the midway statements come at row 142, with
// the keys read up to row 513.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSqliteKeysetGaplessFindTest,
    testing::Values(
        GaplessCase{"NoGap", "", "", "", false, false}, GaplessCase{"AGap", "DELETE FROM KUNDE WHERE ID = 3000", "", "", false, false},
        GaplessCase{"FirstAndLastRowsGone", "DELETE FROM KUNDE WHERE ID < 10 OR ID > 5990", "", "", false, false},
        GaplessCase{"OthersDeleteBehindAndAheadAndAdd", "",
                    "DELETE FROM KUNDE WHERE ID IN (23, 3999, 4005, 5000)|INSERT INTO KUNDE (Name, Punkte) VALUES ('später', 5)", "", true, false},
        GaplessCase{"OthersDeleteTheFirstRowsPastThoseRead", "", "DELETE FROM KUNDE WHERE ID <= 600", "", true, false},
        GaplessCase{"OthersDeleteTheLastRowsThenBringOneBack", "", "DELETE FROM KUNDE WHERE ID > 5000",
                    "INSERT INTO KUNDE (ID, Name, Punkte) VALUES (5500, 'zurück', 5)", true, false},
        GaplessCase{"TheSetsConnectionDeletesAhead", "", "DELETE FROM KUNDE WHERE ID IN (3999, 4005)", "", false, false},
        GaplessCase{"TheSetDeletesAndAdds", "", "", "", false, true}),
    [](const testing::TestParamInfo<GaplessCase>& clInfo) { return std::string(clInfo.param.pszName); });

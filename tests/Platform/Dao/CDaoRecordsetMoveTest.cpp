// Positions of record sets: the ends, the key set of a dynaset (rows added
// through it at the end, deleted rows as holes, Requery), bookmarks and
// absolute positions, for id-ordered and sorted dynasets alike.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRowBuffer.h"

#include <gtest/gtest.h>

// Checks where the current record of a CDaoRecordset stands after moves, additions, deletions and
// requeries, on a KUNDE table that holds Meier, Müller and Schulz in id order. The tests change
// rows through a set or past it with Execute, then read names, counts and positions back.
// clNamesOf walks a set from its first record and leaves it at EOF, so a test has to move before
// it reads a field again. lErrorOf turns a refused call into its DAO error number.
class CDaoRecordsetMoveTest : public DaoFixture {};

namespace {

// A set whose readers see at most two records.
class CTwoRowSet : public CDaoRecordset {
public:
    using CDaoRecordset::CDaoRecordset;

protected:
    // Two is one less than the rows of KUNDE, so a load that ignored the limit would show as a
    // third row.
    long lOpenRowLimit() const override { return 2; }
};

} // namespace

TEST_F(CDaoRecordsetMoveTest, WalksInIdOrderAndStopsAtBothEnds)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    EXPECT_FALSE(clSet.IsBOF());
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Meier"));
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Meier"), QStringLiteral("Müller"), QStringLiteral("Schulz")}));
    // EOF is a position of its own, one step past Schulz: reading a field or moving further gives
    // 3021 there, while a single MovePrev returns to the last record.
    EXPECT_TRUE(clSet.IsEOF());
    EXPECT_FALSE(clSet.IsBOF());
    EXPECT_EQ(lErrorOf([&] { clSet.MoveNext(); }), 3021);
    EXPECT_EQ(lErrorOf([&] { clSet.GetFieldValue(0); }), 3021);
    clSet.MovePrev();
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Schulz"));
    clSet.MoveFirst();
    // BOF mirrors the far end: the first step back from Meier is allowed and lands before the
    // records, the second is refused.
    clSet.MovePrev();
    EXPECT_TRUE(clSet.IsBOF());
    EXPECT_EQ(lErrorOf([&] { clSet.MovePrev(); }), 3021);
    EXPECT_EQ(clSet.GetRecordCount(), 3);
}

TEST_F(CDaoRecordsetMoveTest, AnEmptySetIsAtBothEnds)
{
    CDaoRecordset clSet(&m_clDatabase);
    // A query that finds no rows opens without an error. BOF and EOF are then both true, so a loop
    // on IsEOF runs zero times, but moving to an end or taking a bookmark needs a record and gives
    // 3021.
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE WHERE Ort = \"Paris\""));
    EXPECT_TRUE(clSet.IsBOF());
    EXPECT_TRUE(clSet.IsEOF());
    EXPECT_EQ(clSet.GetRecordCount(), 0);
    EXPECT_EQ(lErrorOf([&] { clSet.MoveFirst(); }), 3021);
    EXPECT_EQ(lErrorOf([&] { clSet.MoveLast(); }), 3021);
    EXPECT_EQ(lErrorOf([&] { clSet.GetBookmark(); }), 3021);
}

TEST_F(CDaoRecordsetMoveTest, ARowAddedThroughTheSetAppearsAtItsEndAndTheCurrentRecordStays)
{
    // The new row does not meet the WHERE, and still belongs to the key set.
    CDaoRecordset clSet(&m_clDatabase);
    // Meier and Schulz live in Berlin, so the set starts with two keys and one MoveNext reaches
    // Schulz.
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE WHERE Ort = 'Berlin'"));
    clSet.MoveNext();
    ASSERT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Schulz"));
    clSet.AddNew();
    clSet.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Zander")));
    clSet.SetFieldValue(QStringLiteral("Ort"), COleVariant(QStringLiteral("Hamburg")));
    clSet.Update();
    // Update does not move to the new row. The position stays on Schulz while the count goes from
    // 2 to 3, and the new row is reached through the last modified bookmark.
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Schulz"));
    EXPECT_EQ(clSet.GetRecordCount(), 3);
    clSet.SetBookmark(clSet.GetLastModifiedBookmark());
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Zander"));
    // The test sets no ID; the row gets the next number after 1 to 3.
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("ID")).lVal, 4);
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Meier"), QStringLiteral("Schulz"), QStringLiteral("Zander")}));
    // Requery applies the WHERE again, and Zander from Hamburg drops out.
    clSet.Requery();
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Meier"), QStringLiteral("Schulz")}));
}

TEST_F(CDaoRecordsetMoveTest, ADeletedRowLeavesAHoleUntilTheNextMove)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    clSet.MoveNext();
    clSet.Delete();
    // The position stays on the hole where Müller was. Reading and editing give 3167 until a move
    // leaves it.
    EXPECT_TRUE(clSet.IsDeleted());
    EXPECT_EQ(lErrorOf([&] { clSet.GetFieldValue(QStringLiteral("Name")); }), 3167);
    EXPECT_EQ(lErrorOf([&] { clSet.Edit(); }), 3167);
    clSet.MoveNext();
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Schulz"));
    // Going back from Schulz passes over the hole and reaches Meier, so a deleted record is not
    // met a second time.
    clSet.MovePrev();
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Meier"));
    EXPECT_EQ(clSet.GetRecordCount(), 2);
    EXPECT_EQ(clScalar(QStringLiteral("SELECT Count(*) FROM KUNDE")).lVal, 2);
}

TEST_F(CDaoRecordsetMoveTest, RowsDeletedElsewhereAreSkippedAndNewRowsWaitForRequery)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    // These three changes go past the set, which keeps the keys of its opening: Müller's key no
    // longer finds a row, and Neu has no key in the set yet.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE WHERE Name = 'Müller'"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name) VALUES ('Neu')"));
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Ort = 'Köln' WHERE Name = 'Schulz'"));
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Meier"), QStringLiteral("Schulz")}));
    // clNamesOf left the set at EOF, so it has to return to Schulz first. The new town shows
    // without a Requery, because a dynaset reads a row when it is visited.
    clSet.MoveLast();
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Ort")).bstrVal, QStringLiteral("Köln"));
    clSet.Requery();
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Meier"), QStringLiteral("Schulz"), QStringLiteral("Neu")}));
}

TEST_F(CDaoRecordsetMoveTest, ASnapshotKeepsTheRowsOfItsOpening)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM KUNDE"));
    // The update reaches every row of the table, yet the open snapshot still gives Meier's old
    // town until Requery loads the rows anew.
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Ort = 'Köln'"));
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Ort")).bstrVal, QStringLiteral("Berlin"));
    EXPECT_FALSE(clSet.CanUpdate());
    EXPECT_EQ(lErrorOf([&] { clSet.AddNew(); }), 3027);
    EXPECT_EQ(lErrorOf([&] { clSet.Edit(); }), 3027);
    clSet.Requery();
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Ort")).bstrVal, QStringLiteral("Köln"));
}

TEST_F(CDaoRecordsetMoveTest, ASnapshotLoadsNoMoreRowsThanItsReadersSee)
{
    CTwoRowSet clSnapshot(&m_clDatabase);
    // Sorted by name downwards the table gives Schulz, Müller, Meier; the limit cuts off Meier.
    clSnapshot.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM KUNDE ORDER BY Name DESC"));
    EXPECT_EQ(clNamesOf(clSnapshot), QStringList({"Schulz", "Müller"}));
    // This has to be an ASSERT, since the next line goes through the pointer.
    ASSERT_NE(clSnapshot.pclHeldRows(), nullptr);
    EXPECT_EQ(clSnapshot.pclHeldRows()->iRows(), 2u);
    // Adler now sorts last, so the order becomes Müller, Meier, Adler. Requery must apply the
    // limit to this new order instead of keeping the records it held before.
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Name = 'Adler' WHERE Name = 'Schulz'"));
    clSnapshot.Requery();
    EXPECT_EQ(clNamesOf(clSnapshot), QStringList({"Müller", "Meier"}));
    // A dynaset reads its rows as they are visited: it has all of them, and no rows held.
    CTwoRowSet clDynaset(&m_clDatabase);
    clDynaset.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"));
    EXPECT_EQ(clNamesOf(clDynaset), QStringList({"Meier", "Müller", "Adler"}));
    EXPECT_EQ(clDynaset.pclHeldRows(), nullptr);
    // Without a limit a snapshot holds every row.
    CDaoRecordset clPlain(&m_clDatabase);
    clPlain.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM KUNDE"));
    ASSERT_NE(clPlain.pclHeldRows(), nullptr);
    EXPECT_EQ(clPlain.pclHeldRows()->iRows(), 3u);
}

TEST_F(CDaoRecordsetMoveTest, BookmarksAndAbsolutePositionsFindTheirRecordsAgain)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE ORDER BY Name DESC"));
    EXPECT_EQ(clNamesOf(clSet), (QStringList{QStringLiteral("Schulz"), QStringLiteral("Müller"), QStringLiteral("Meier")}));
    clSet.MoveFirst();
    // Positions count from 0 in the order of the set, here Schulz 0, Müller 1, Meier 2, so two
    // steps from the first record give position 2.
    clSet.Move(2);
    EXPECT_EQ(clSet.GetAbsolutePosition(), 2);
    const COleVariant clMeier = clSet.GetBookmark();
    // Moving away first makes sure that it is SetBookmark that brings Meier back.
    clSet.SetAbsolutePosition(1);
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Müller"));
    clSet.SetBookmark(clMeier);
    EXPECT_EQ(clSet.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Meier"));
    // With three records 2 is the last valid position, so 3 is refused with 3001. Bytes that are
    // no bookmark of the set give 3159.
    EXPECT_EQ(lErrorOf([&] { clSet.SetAbsolutePosition(3); }), 3001);
    EXPECT_EQ(lErrorOf([&] { clSet.SetBookmark(COleVariant(QByteArray("xy"))); }), 3159);
    clSet.MoveFirst();
    // A move of several steps that overshoots stops at EOF without an error, unlike a MoveNext
    // that starts there. Without a current record the absolute position is -1.
    clSet.Move(5);
    EXPECT_TRUE(clSet.IsEOF());
    EXPECT_EQ(clSet.GetAbsolutePosition(), -1);
}

TEST_F(CDaoRecordsetMoveTest, TableTypeAndAppendOnlySets)
{
    CDaoRecordset clTable(&m_clDatabase);
    // A table-type set takes the bare table name and knows its full count at once, but refuses the
    // Find methods with 3251.
    clTable.Open(dbOpenTable, QStringLiteral("KUNDE"));
    EXPECT_EQ(clTable.GetRecordCount(), 3);
    EXPECT_EQ(lErrorOf([&] { clTable.FindFirst(QStringLiteral("ID = 1")); }), 3251);

    CDaoRecordset clAppend(&m_clDatabase);
    // An append-only set leaves out the three rows already stored and is at EOF from the start.
    // Its count of 1 further down is the row added through it.
    clAppend.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"), dbAppendOnly);
    EXPECT_TRUE(clAppend.IsEOF());
    clAppend.AddNew();
    clAppend.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Neu")));
    clAppend.Update();
    EXPECT_EQ(clAppend.GetRecordCount(), 1);
    clAppend.MoveFirst();
    EXPECT_EQ(clAppend.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Neu"));

    CDaoRecordset clReadOnly(&m_clDatabase);
    clReadOnly.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM KUNDE"), dbReadOnly);
    EXPECT_FALSE(clReadOnly.CanUpdate());
    // A dynaset opened read-only refuses changes with the same 3027 as a snapshot.
    EXPECT_EQ(lErrorOf([&] { clReadOnly.Delete(); }), 3027);
}

// Snapshots of one statement opened for other whole numbers in the WHERE
// share its prepared statement, the numbers bound as values: each set holds
// the rows of its own numbers, also while the others are open and after a
// requery, and numbers outside the WHERE keep their meaning.
#include "DaoFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct CSnapshotCase {
    const char* pszSql;
    QStringList clNames;
};

// Pairs of the same text with other numbers, one after the other, so that
// the second of each pair meets the statement the first left in the cache.
const CSnapshotCase s_aclSnapshotCases[] = {
    {"SELECT * FROM KUNDE WHERE Punkte = 10", {"Meier"}},
    {"SELECT * FROM KUNDE WHERE Punkte = 20", {"Müller"}},
    {"SELECT * FROM KUNDE WHERE Punkte IN (10, 30) ORDER BY Punkte DESC", {"Schulz", "Meier"}},
    {"SELECT * FROM KUNDE WHERE Punkte IN (20, 30) ORDER BY Punkte DESC", {"Schulz", "Müller"}},
    {"SELECT * FROM KUNDE WHERE Punkte - 10 = 0", {"Meier"}},
    {"SELECT * FROM KUNDE WHERE Punkte - 30 = 0", {"Schulz"}},
    // The column's place in ORDER BY and the TOP stay numbers of the statement.
    {"SELECT Name, Punkte FROM KUNDE WHERE Punkte > 15 ORDER BY 2 DESC", {"Schulz", "Müller"}},
    {"SELECT Name, Punkte FROM KUNDE WHERE Punkte > 5 ORDER BY 2", {"Meier", "Müller", "Schulz"}},
    {"SELECT TOP 1 * FROM KUNDE WHERE Punkte > 5 ORDER BY Punkte", {"Meier"}},
    {"SELECT TOP 2 * FROM KUNDE WHERE Punkte > 15 ORDER BY Punkte", {"Müller", "Schulz"}},
    // Digits in a text are no number.
    {"SELECT * FROM KUNDE WHERE Ort = \"10\" OR Punkte = 20", {"Müller"}},
};

} // namespace

class CDaoSnapshotValuesTest : public DaoFixture {};

TEST_F(CDaoSnapshotValuesTest, EachSnapshotHoldsTheRowsOfItsOwnNumbers)
{
    std::vector<std::unique_ptr<CDaoRecordset>> aclOpen;
    for (const CSnapshotCase& clCase : s_aclSnapshotCases) {
        aclOpen.push_back(std::make_unique<CDaoRecordset>(&m_clDatabase));
        aclOpen.back()->Open(dbOpenSnapshot, QString::fromUtf8(clCase.pszSql), dbReadOnly);
        EXPECT_EQ(clNamesOf(*aclOpen.back()), clCase.clNames) << clCase.pszSql;
    }
    // Read again with all of them open, and after each read its rows anew.
    for (size_t i = 0; i < aclOpen.size(); ++i) {
        EXPECT_EQ(clNamesOf(*aclOpen[i]), s_aclSnapshotCases[i].clNames) << s_aclSnapshotCases[i].pszSql;
        aclOpen[i]->Requery();
        EXPECT_EQ(clNamesOf(*aclOpen[i]), s_aclSnapshotCases[i].clNames) << "after a requery: " << s_aclSnapshotCases[i].pszSql;
    }
}

TEST_F(CDaoSnapshotValuesTest, ASnapshotOpenedAgainSeesTheRowsWrittenMeanwhile)
{
    const QString clStrSql = QStringLiteral("SELECT * FROM KUNDE WHERE Punkte = 20");
    CDaoRecordset clBefore(&m_clDatabase);
    clBefore.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    clBefore.Close();
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = 20 WHERE Name = \"Schulz\""));
    CDaoRecordset clAfter(&m_clDatabase);
    clAfter.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    EXPECT_EQ(clNamesOf(clAfter), (QStringList{QStringLiteral("Müller"), QStringLiteral("Schulz")}));
}

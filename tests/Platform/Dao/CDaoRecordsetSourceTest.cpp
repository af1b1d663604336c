// What a record set opens as its source: a query, or one plain table name.
// Stored commands reach Open without a check of their own (data-file
// generation, the data-view test), so a text that is neither must be refused
// by the layer and leave the table as it was, on SQLite and through ODBC.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"

#include <gtest/gtest.h>

namespace {

struct CSourceCase {
    const char* pszSource;
    // 0 when the source opens, else the DAO error.
    long lError;
};

const CSourceCase s_aclSourceCases[] = {
    {"KUNDE", 0},
    {"[KUNDE]", 0},
    {"  KUNDE  ", 0},
    {"SELECT * FROM KUNDE", 0},
    {"DELETE FROM KUNDE", 3219},
    {"KUNDE; DELETE FROM KUNDE", 3219},
    {"[KUNDE]; DELETE FROM KUNDE", 3219},
    {"[KUNDE] WHERE 0 = 1", 3219},
    {"UPDATE KUNDE SET Punkte = 0", 3219},
    {"DROP TABLE KUNDE", 3219},
    {"[KU]NDE]", 3219},
};

// Opens every case on the database and checks the table keeps its rows.
void vOpenEveryCase(CDaoDatabase& clDatabase)
{
    for (const CSourceCase& clCase : s_aclSourceCases) {
        CDaoRecordset clSet(&clDatabase);
        EXPECT_EQ(lErrorOf([&] { clSet.Open(dbOpenDynaset, QString::fromUtf8(clCase.pszSource), dbReadOnly); }), clCase.lError)
            << clCase.pszSource;
        if (clCase.lError == 0) {
            EXPECT_EQ(clNamesOf(clSet).size(), 3) << clCase.pszSource;
        }
        CDaoRecordset clCount(&clDatabase);
        clCount.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM KUNDE WHERE Punkte > 0"));
        EXPECT_EQ(clCount.GetFieldValue(0).dGetDouble(), 3.0) << "after " << clCase.pszSource;
    }
}

} // namespace

class CDaoRecordsetSourceTest : public DaoFixture {};

TEST_F(CDaoRecordsetSourceTest, OnlyAQueryOrAPlainTableNameOpens)
{
    vOpenEveryCase(m_clDatabase);
}

TEST_F(CDaoRecordsetSourceTest, OnlyAQueryOrAPlainTableNameOpensThroughOdbc)
{
    m_clDatabase.Close();
    CDaoDatabase clOdbc(&m_clWorkspace);
    clOdbc.Open(QString(), false, false, QStringLiteral("ODBC;DRIVER={SQLite3};Database=%1;").arg(m_clStrPath));
    vOpenEveryCase(clOdbc);
}

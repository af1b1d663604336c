// Which data views a write through the grid makes out of date: those on the
// same database file, or those whose open parameters name the same DSN (in
// clear, also when a password seals them), and none for an ODBC source
// without a DSN.
#include "Applikationen/Kestrum/Manager/Viewsmith/CSameDatabaseViews.h"

#include "Applikationen/Kestrum/Datenbank/DataView/DataViewFixture.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(CSameDatabaseViews, TheDsnValueOfOpenParameters)
{
    const struct {
        const char* pszParameters;
        const char* pszDsn;
    } aCases[] = {
        {"DSN=Kunden;UID=a", "kunden"},
        {"UID=a; D S N = Kunden Archiv ;DSN=Zweite", "kundenarchiv"},
        {"FILEDSN=/etc/k.dsn", "/etc/k.dsn"},
        {"Driver={PostgreSQL};Server=localhost", ""},
        {"", ""},
    };
    for (const auto& clCase : aCases)
        EXPECT_EQ(CSameDatabaseViews::cStrDsnValue(QString::fromUtf8(clCase.pszParameters)), QString::fromUtf8(clCase.pszDsn)) << clCase.pszParameters;
}

class CSameDatabaseViewsTest : public DataViewFixture {
protected:
    // The ids of the data views marked by a write to the shown one; the list is emptied again.
    QList<long> clMarkedBy(long lShown)
    {
        std::unique_ptr<CDBSourceTable> pclShown = pclOpenView(lShown);
        CSameDatabaseViews::vMark(*pclShown, &m_clDatabase, &m_clInterface);
        QList<long> clIds;
        for (long lId : CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_SourceTable))
            clIds << lId;
        std::sort(clIds.begin(), clIds.end());
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        return clIds;
    }
};

TEST_F(CSameDatabaseViewsTest, SamePathOrDsnIsMarked)
{
    const QString clStrSql = QStringLiteral("SELECT * FROM Kunden");
    const long lFileA = lAddView(QStringLiteral("A"), QStringLiteral("kunden.db"), clStrSql);
    const long lFileB = lAddView(QStringLiteral("B"), QStringLiteral("kunden.db"), clStrSql);
    lAddView(QStringLiteral("C"), QStringLiteral("lager.db"), clStrSql);
    const long lDsn = lAddView(QStringLiteral("D"), QString(), clStrSql, QStringLiteral("DSN=Kunden;UID=a"));
    const long lLonger = lAddView(QStringLiteral("E"), QString(), clStrSql, QStringLiteral("dsn = KundenArchiv;UID=a;PWD=geheim"));
    lAddView(QStringLiteral("F"), QString(), clStrSql, QStringLiteral("DSN=Lager"));
    const long lNoDsn = lAddView(QStringLiteral("G"), QString(), clStrSql, QStringLiteral("Driver={PostgreSQL};Server=localhost"));

    EXPECT_EQ(clMarkedBy(lFileA), (QList<long>{lFileA, lFileB}));
    EXPECT_EQ(clMarkedBy(lDsn), (QList<long>{lDsn, lLonger}));
    EXPECT_EQ(clMarkedBy(lNoDsn), QList<long>{});
}

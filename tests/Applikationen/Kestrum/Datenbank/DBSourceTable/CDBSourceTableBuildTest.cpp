// The build-on-demand side of a data view over a real user database: the
// files its clients need are registered and written, a view nobody reads
// as a client gets none, and a stored record limit above what can be
// published is lowered for good.
#include "DataViewRecordFixture.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class CDBSourceTableBuildTest : public DataViewRecordFixture {
protected:
    QStringList clStrAryDataFiles(long lView)
    {
        return QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).entryList({QStringLiteral("qkDB%1_*").arg(lView)}, QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(CDBSourceTableBuildTest, ClientsOfKindJsGetOneLibraryPerFieldAndOthersNone)
{
    QDir().mkpath(CDB::pcGetKPH()->cStrGetSdbDirectory());
    const QString clStrUser = cStrUserDatabase(QStringLiteral("preise.db"), {QStringLiteral("CREATE TABLE T (Name TEXT, Preis TEXT)"),
                                                                              QStringLiteral("INSERT INTO T VALUES ('Tee', '12')")});
    const long lJs = lAddView(QStringLiteral("Preise"), clStrUser, QStringLiteral("SELECT * FROM T"));
    const long lNone = lAddView(QStringLiteral("Ohne"), clStrUser, QStringLiteral("SELECT * FROM T"));
    pclView(lJs)->UpdateFieldBindings();
    pclView(lNone)->UpdateFieldBindings();
    lAdd(DBD_VariableParameter, {{"SourceTableId", lJs}, {"Value", "Js"}});
    // An empty value (HTML clients) is stored as Null.
    lAdd(DBD_VariableParameter, {{"SourceTableId", lNone}});

    pclViews(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID IN (%1, %2)").arg(QString::number(lJs), QString::number(lNone)))->vBuildOnDemand();
    EXPECT_EQ(clStrAryDataFiles(lJs), (QStringList{QStringLiteral("qkDB%1_0.js").arg(lJs), QStringLiteral("qkDB%1_1.js").arg(lJs)}));
    EXPECT_TRUE(clStrAryDataFiles(lNone).isEmpty());
    QFile clLibrary(QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).filePath(QStringLiteral("qkDB%1_1.js").arg(lJs)));
    ASSERT_TRUE(clLibrary.open(QIODevice::ReadOnly));
    EXPECT_EQ(clLibrary.readAll(), QStringLiteral("qkDB%1_1=\"12\u00A0Preis\u00A01\".split(\"\u00A0\");").arg(lJs).toLatin1());

    // Deleting the data view takes its files along.
    std::unique_ptr<CDBSourceTable> pclGone = pclView(lJs);
    pclGone->Delete();
    EXPECT_TRUE(clStrAryDataFiles(lJs).isEmpty());
}

TEST_F(CDBSourceTableBuildTest, ARecordLimitAbove64000IsWrittenBackAs64000)
{
    QDir().mkpath(CDB::pcGetKPH()->cStrGetSdbDirectory());
    const QString clStrUser = cStrUserDatabase(QStringLiteral("zahlen.db"), {QStringLiteral("CREATE TABLE T (Zahl TEXT)"),
                                                                             QStringLiteral("INSERT INTO T VALUES ('1'), ('2'), ('3')")});
    const long lView = lAddView(QStringLiteral("Zahlen"), clStrUser, QStringLiteral("SELECT * FROM T"));
    pclView(lView)->UpdateFieldBindings();
    lAdd(DBD_VariableParameter, {{"SourceTableId", lView}, {"Value", "Js"}});
    CMemoryRegistry clSettings;
    m_clInterface.m_pclRegistry = &clSettings;
    struct SLimit {
        const char* pszStored;
        const char* pszAfter;
        const char* pszValues;
    };
    const SLimit aclCases[] = {{"70000", "64000", "1\xA0" "2\xA0" "3\xA0"}, {"64000", "64000", "1\xA0" "2\xA0" "3\xA0"},
                               {"2", "2", "1\xA0" "2\xA0"}, {"", "", "1\xA0" "2\xA0" "3\xA0"}};
    for (const SLimit& clCase : aclCases) {
        clSettings.m_clValues = {{DBSetting::LimitRecordsValid, QStringLiteral("1")}};
        if (*clCase.pszStored)
            clSettings.m_clValues.insert(DBSetting::LimitRecords, QString::fromLatin1(clCase.pszStored));
        pclView(lView)->vBuildOnDemand();
        EXPECT_EQ(clSettings.m_clValues.value(DBSetting::LimitRecords), QString::fromLatin1(clCase.pszAfter)) << clCase.pszStored;
        QFile clLibrary(QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).filePath(QStringLiteral("qkDB%1_0.js").arg(lView)));
        EXPECT_TRUE(clLibrary.open(QIODevice::ReadOnly));
        EXPECT_EQ(clLibrary.readAll(), QByteArray("qkDB") + QByteArray::number(lView) + "_0=\"" + clCase.pszValues + "Zahl\xA0" "1\".split(\"\xA0\");")
            << clCase.pszStored;
    }
    m_clInterface.m_pclRegistry = nullptr;
}

// "Datensätze begrenzen" as the generation page stores it, in the
// application's real settings store (the test's own registry folder): the
// data files of a data view over a three-row user database hold as many
// records as the limit lets through, and a limit above what can be
// published is written back lowered.
#include "Applikationen/Kestrum/Applikation/Kestrum/CApplicationSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/DataViewRecordFixture.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

class RecordLimitSettingTest : public DataViewRecordFixture {
protected:
    void SetUp() override
    {
        DataViewRecordFixture::SetUp();
        m_baPreviousRegistry = qgetenv("BORVANE_REGISTRY_DIR");
        qputenv("BORVANE_REGISTRY_DIR", path(QStringLiteral("Registry")).toLocal8Bit());
    }
    void TearDown() override
    {
        m_clInterface.m_pclSettings = nullptr;
        qputenv("BORVANE_REGISTRY_DIR", m_baPreviousRegistry);
        DataViewRecordFixture::TearDown();
    }

    QByteArray m_baPreviousRegistry;
};

} // namespace

TEST_F(RecordLimitSettingTest, TheStoredLimitDecidesHowManyRecordsArePublished)
{
    QDir().mkpath(CDB::pcGetKPH()->cStrGetSdbDirectory());
    const QString clStrUser = cStrUserDatabase(QStringLiteral("zahlen.db"), {QStringLiteral("CREATE TABLE T (Zahl TEXT)"),
                                                                             QStringLiteral("INSERT INTO T VALUES ('1'), ('2'), ('3')")});
    const long lView = lAddView(QStringLiteral("Zahlen"), clStrUser, QStringLiteral("SELECT * FROM T"));
    pclView(lView)->UpdateFieldBindings();
    lAdd(DBD_VariableParameter, {{"SourceTableId", lView}, {"Value", "Js"}});
    struct SLimit {
        const char* pszCase;
        std::optional<std::uint32_t> optLimit;   // none: never written
        std::uint32_t dwValid;
        std::uint32_t dwLimitAfter;
        const char* pszValues;
    };
    const SLimit aclCases[] = {
        {"limit on", 2, 1, 2, "1\xA0" "2\xA0"},
        {"limit off", 2, 0, 2, "1\xA0" "2\xA0" "3\xA0"},
        {"the default of 10", std::nullopt, 1, 10, "1\xA0" "2\xA0" "3\xA0"},
        {"above what can be published", 70000, 1, 64000, "1\xA0" "2\xA0" "3\xA0"},
    };
    for (const SLimit& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        QDir(path(QStringLiteral("Registry"))).removeRecursively();
        {
            // The generation page writes the two settings as numbers.
            CApplicationSettingsAccess clPage;
            clPage.vSetDWord(DBSetting::LimitRecordsValid, clCase.dwValid);
            if (clCase.optLimit)
                clPage.vSetDWord(DBSetting::LimitRecords, *clCase.optLimit);
        }
        CApplicationSettingsAccess clSettings;
        m_clInterface.m_pclSettings = &clSettings;
        pclView(lView)->vBuildOnDemand();
        m_clInterface.m_pclSettings = nullptr;
        QFile clLibrary(QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).filePath(QStringLiteral("qkDB%1_0.js").arg(lView)));
        ASSERT_TRUE(clLibrary.open(QIODevice::ReadOnly));
        EXPECT_EQ(clLibrary.readAll(), QByteArray("qkDB") + QByteArray::number(lView) + "_0=\"" + clCase.pszValues + "Zahl\xA0" "1\".split(\"\xA0\");");
        EXPECT_EQ(CApplicationSettingsAccess().dwGetDWord(DBSetting::LimitRecords), clCase.dwLimitAfter);
    }
}

// The registry interface of the settings: existence, the value operations and
// the registry's own errors.
#include "SettingsFixture.h"

#include "Exception/CGetLastErrorException.h"

#include <gtest/gtest.h>

namespace {

using CKestrumRegistryTest = SettingsFixture;

} // namespace

// What counts is whether the value has bytes. Empty text and empty binary have none and do not
// exist, while the number 0 has four and does.
TEST_F(CKestrumRegistryTest, OnlyAValueWithContentExists)
{
    // Each case on a setting of its own, in the order the key comes to exist.
    struct Case {
        const char* pszWhat;
        ERegistryNameId eId;
        // Brings about the state to be tested. The lambdas in the table capture nothing, so they
        // convert to this plain function pointer.
        void (*pfnPrepare)(CSettingsRegistryInterface&, ERegistryNameId);
        bool fExists;
    };
    const Case aCases[] = {
        {"no key", RNI_RoutingServerName, [](CSettingsRegistryInterface&, ERegistryNameId) {}, false},
        {"key without the value", RNI_RoutingServerUrl,
         [](CSettingsRegistryInterface& r, ERegistryNameId) { r.vWriteDWord(RNI_AutoSaving, 1); }, false},
        {"empty text", RNI_ImportDirectory,
         [](CSettingsRegistryInterface& r, ERegistryNameId e) { r.vWriteString(e, QString()); }, false},
        {"empty binary", RNI_NavigationStatus,
         [](CSettingsRegistryInterface& r, ERegistryNameId e) { r.vCreateValue(e, REG_BINARY); }, false},
        {"text", RNI_ExportDirectory,
         [](CSettingsRegistryInterface& r, ERegistryNameId e) { r.vWriteString(e, QStringLiteral("h")); }, true},
        {"number 0", RNI_LimitRecords,
         [](CSettingsRegistryInterface& r, ERegistryNameId e) { r.vCreateValue(e, REG_DWORD); }, true},
    };
    for (const Case& c : aCases) {
        // The cases build on one another: the first needs a registry without the key, and the
        // second creates the key by writing a different setting.
        c.pfnPrepare(m_clRegistry, c.eId);
        EXPECT_EQ(m_clRegistry.fExists(c.eId), c.fExists) << c.pszWhat;
    }
    m_clRegistry.vDeleteValue(RNI_LimitRecords);
    EXPECT_FALSE(m_clRegistry.fExists(RNI_LimitRecords));
}

TEST_F(CKestrumRegistryTest, CreatedValuesHaveTheirTypeAndAnUnknownTypeIsReported)
{
    m_clRegistry.vCreateValue(RNI_ImportDirectory, REG_SZ);
    m_clRegistry.vCreateValue(RNI_LimitRecords, REG_DWORD);
    EXPECT_EQ(m_clRegistry.cStrReadString(RNI_ImportDirectory), QString());
    // The size query shows the type: a created number has its four bytes at once, with the value
    // 0.
    EXPECT_EQ(m_clRegistry.iReadBinary(RNI_LimitRecords, nullptr, 0), 4);
    EXPECT_EQ(m_clRegistry.dwReadDWord(RNI_LimitRecords), 0u);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    // A type that vCreateValue does not handle ends in a report, not in an exception.
    m_clRegistry.vCreateValue(RNI_LimitRecords, 7);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Undefinierter Zustand:\r\n ")));
}

TEST_F(CKestrumRegistryTest, AbsentValuesReadAsNothingAndATooSmallBufferFails)
{
    char acBuffer[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(m_clRegistry.iReadBinary(RNI_NavigationStatus, acBuffer, 4), 0);
    // Reading an absent value must leave the caller's buffer as it was.
    EXPECT_EQ(QByteArray(acBuffer, 4), QByteArray("abcd"));
    EXPECT_EQ(m_clRegistry.cStrReadString(RNI_BaseCurrency), QString());
    EXPECT_EQ(m_clRegistry.dwReadDWord(RNI_ScriptEngineTimeout), 0u);

    m_clRegistry.vWriteBinary(RNI_NavigationStatus, "12345678", 8);
    EXPECT_EQ(m_clRegistry.iReadBinary(RNI_NavigationStatus, nullptr, 0), 8);
    // Eight bytes do not fit into four. This interface throws here, where the cached store would
    // hand out the first four.
    EXPECT_THROW(m_clRegistry.iReadBinary(RNI_NavigationStatus, acBuffer, 4), CGetLastErrorException);
}

TEST_F(CKestrumRegistryTest, KeysNamedAfterASettingAreCreatedAndDeleted)
{
    // The new key appears directly under the root of the user's hive, not below the application's
    // key.
    m_clRegistry.vCreateKey(RNI_ExportDirectory);
    CRegistry clRoot(HKEY_CURRENT_USER);
    QStringList clTopKeys;
    clRoot.REG_vQuerySubKeys(clTopKeys);
    EXPECT_TRUE(clTopKeys.contains(QStringLiteral("ExportDirectory"), Qt::CaseInsensitive)) << clTopKeys.join(',').toStdString();

    // vDeleteKey looks below the application's key, so the key made above is no use to it. A
    // second one is created there, named by its full path.
    clUserKey().REG_vCreateKey(QString::fromLatin1(CConvertId2RegistryName::s_pszUserKey) + QStringLiteral("\\ExportDirectory"));
    QStringList clBelow;
    clUserKey().REG_vQuerySubKeys(clBelow);
    ASSERT_EQ(clBelow.size(), 1);
    m_clRegistry.vDeleteKey(RNI_ExportDirectory);
    clBelow.clear();
    clUserKey().REG_vQuerySubKeys(clBelow);
    EXPECT_TRUE(clBelow.isEmpty());
}

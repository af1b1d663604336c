// The cached settings: defaults on a fresh installation, what is kept, and
// how the cache and the registry see each other's writes.
#include "SettingsFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using CDefaultSettingsTest = SettingsFixture;

// One setting and its expected default. fText picks the reader and the field compared: pszDefault
// for texts, dwDefault for numbers; the other field is a filler that is not looked at.
struct DefaultCase {
    ERegistryNameId eId;
    // The value name in the registry, which need not match the id: RNI_InterneHilfeAktiv is stored
    // as "Interne Hilfe Aktiv", with blanks.
    const char* pszName;
    bool fText;
    std::uint32_t dwDefault;
    const char* pszDefault;
};

// Every setting with its value name and default, written down independently
// of the store's own table.
const DefaultCase s_aDefaults[] = {
    {RNI_SimBaudRate, "SimBaudRate", false, 0, nullptr},
    {RNI_SimBaudRateValid, "SimBaudRateValid", false, 0, nullptr},
    {RNI_LimitRecords, "LimitRecords", false, 10, nullptr},
    {RNI_LimitRecordsValid, "LimitRecordsValid", false, 0, nullptr},
    {RNI_BoundVariableWarning, "BoundVariableWarning", false, 1, nullptr},
    {RNI_AutoSaving, "AutoSaving", false, 0, nullptr},
    {RNI_BaseCurrency, "BaseCurrency", true, 0, "DEM"},
    {RNI_ColorDialogSettings, "ColorDialogSettings", true, 0, "300,250,290,330"},
    {RNI_TreeWaitTimeForKeySelect, "TreeWaitTimeForKeySelect", false, 300, nullptr},
    {RNI_LastManagerId, "LastManagerId", false, 0, nullptr},
    {RNI_Layoutsettings, "Layoutsettings", false, 31, nullptr},
    {RNI_SimBaudRateForServer, "SimBaudRateForServer", true, 0, "P"},
    {RNI_RoutingForServer, "RoutingForServer", true, 0, "P"},
    {RNI_PreviewAutoPortId, "PreviewAutoPortId", false, 0, nullptr},
    {RNI_TemplateAutoPortId, "TemplateAutoPortId", false, 1, nullptr},
    {RNI_ResourceAutoPortId, "ResourceAutoPortId", false, 1, nullptr},
    {RNI_HelpAutoPortId, "HelpAutoPortId", false, 1, nullptr},
    {RNI_PreviewDefaultPortId, "PreviewDefaultPortId", false, 80, nullptr},
    {RNI_TemplateDefaultPortId, "TemplateDefaultPortId", false, 81, nullptr},
    {RNI_ResourceDefaultPortId, "ResourceDefaultPortId", false, 82, nullptr},
    {RNI_HelpDefaultPortId, "HelpDefaultPortId", false, 83, nullptr},
    {RNI_RoutingServerValid, "RoutingServerValid", false, 0, nullptr},
    {RNI_RoutingServerName, "RoutingServerName", true, 0, ""},
    {RNI_RoutingServerPort, "RoutingServerPort", false, 80, nullptr},
    {RNI_RoutingServerUrl, "RoutingServerUrl", true, 0, ""},
    {RNI_RoutingServerFilter, "RoutingServerFilter", true, 0, ""},
    {RNI_RoutingServerTimeout, "RoutingServerTimeout", false, 30, nullptr},
    {RNI_ScriptEngineTimeout, "ScriptEngineTimeout", false, 45, nullptr},
    {RNI_ReplaceTemplateSettings, "ReplaceTemplateSettings", true, 0, "000"},
    {RNI_Ansicht, "Ansicht", false, 1, nullptr},
    {RNI_InterneHilfeAktiv, "Interne Hilfe Aktiv", false, 1, nullptr},
    {RNI_ImportCompletedDlgMode, "ImportCompletedDlgMode", true, 0, "0,0,0,0,0"},
    {RNI_ImportDirectory, "ImportDirectory", true, 0, ""},
    {RNI_ExportDirectory, "ExportDirectory", true, 0, ""},
    {RNI_HTMLHelpWindowSettings, "HTMLHelpWindowSettings", true, 0, "0,0,800,550"},
    {RNI_Navigation, "Navigation", false, 0, nullptr},
    {RNI_ConfirmDeleteDlgMode, "ConfirmDeleteDlgMode", true, 0, "0,0,0,0,0"},
    {RNI_Dao360, "Dao360", false, 0, nullptr},
    {RNI_DataviewSettings, "DataviewSettings", true, 0, "0,0,0,0,0,0"},
    {RNI_DataviewDetailSettings, "DataviewDetailSettings", true, 0, "0,0,0,0"},
    {RNI_TextEditDialogSettings, "TextEditDialogSettings", true, 0, "40,58,737,492,0"},
    {RNI_UserWaehrungen, "UserWaehrungen", true, 0, "Schweizer Franken\rCHF\r1,5383\r"},
    {RNI_PostScriptValid, "PostScriptValid", false, 0, nullptr},
    {RNI_PostScript, "PostScript", true, 0, ""},
    {RNI_KontextMenuUeberschrift, "KontextMenuUeberschrift", false, 1, nullptr},
};

} // namespace

// Reads the whole table through the cached store while the registry is empty, then checks that the
// reading left no trace there.
TEST_F(CDefaultSettingsTest, AFreshInstallationAnswersEveryDefaultAndWritesNothing)
{
    CConvertId2RegistryName clConvert;
    for (const DefaultCase& c : s_aDefaults) {
        EXPECT_EQ(clConvert.cStrConvert(c.eId), QString::fromLatin1(c.pszName)) << c.eId;
        if (c.fText)
            EXPECT_EQ(m_clCached.cStrReadString(c.eId), QString::fromLatin1(c.pszDefault)) << c.pszName;
        else
            EXPECT_EQ(m_clCached.dwReadDWord(c.eId), c.dwDefault) << c.pszName;
    }
    // The one binary setting has no default and so no row in the table; its read answers 0 bytes.
    EXPECT_EQ(clConvert.cStrConvert(RNI_NavigationStatus), QStringLiteral("NavigationStatus"));
    char acBuffer[8] = {};
    EXPECT_EQ(m_clCached.iReadBinary(RNI_NavigationStatus, acBuffer, 8), 0);
    EXPECT_TRUE(fRegistryUntouched()) << "defaults are neither cached nor written";
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

// An empty text is stored but does not count as existing. The cached store therefore falls back to
// "DEM", while the registry interface, which knows no defaults, hands out the empty text.
TEST_F(CDefaultSettingsTest, AnEmptyTextReadsAsTheDefault)
{
    m_clCached.vWriteString(RNI_BaseCurrency, QString());
    EXPECT_FALSE(m_clRegistry.fExists(RNI_BaseCurrency));
    EXPECT_EQ(m_clCached.cStrReadString(RNI_BaseCurrency), QStringLiteral("DEM"));
    EXPECT_EQ(m_clRegistry.cStrReadString(RNI_BaseCurrency), QString());
}

// Covers the three forms of value at awkward sizes: a text with carriage returns and an umlaut, a
// script of 3019 characters, a number with its 32 bits set, and bytes that include a zero.
TEST_F(CDefaultSettingsTest, WrittenValuesComeBackWhateverTheirLength)
{
    const QString clStrCurrencies = QStringLiteral("Schweizer Franken\rCHF\r1,5383\rÖsterreichische Schilling\rATS\r13,7603\r");
    const QString clStrScript = QStringLiteral("' Nachbearbeitung\r\n") + QString(3000, QLatin1Char('x'));
    m_clCached.vWriteString(RNI_UserWaehrungen, clStrCurrencies);
    m_clCached.vWriteString(RNI_PostScript, clStrScript);
    m_clCached.vWriteDWord(RNI_SimBaudRate, 0xFFFFFFFFu);
    // The length is given explicitly because the second byte is 0, which would end a plain C
    // string after one byte.
    const QByteArray baState("\x01\x00\x02\xFF", 4);
    m_clCached.vWriteBinary(RNI_NavigationStatus, baState.constData(), 4);

    // A second store reads them from the registry, as the next start would.
    CDefaultSettings clNextStart;
    EXPECT_EQ(clNextStart.cStrReadString(RNI_UserWaehrungen), clStrCurrencies);
    EXPECT_EQ(clNextStart.cStrReadString(RNI_PostScript), clStrScript);
    EXPECT_EQ(clNextStart.dwReadDWord(RNI_SimBaudRate), 0xFFFFFFFFu);
    // The size has to be asked before the bytes are fetched: once the value is in the cache, the
    // same query with a null buffer answers 0.
    ASSERT_EQ(clNextStart.iReadBinary(RNI_NavigationStatus, nullptr, 0), 4);
    char acBuffer[4] = {};
    ASSERT_EQ(clNextStart.iReadBinary(RNI_NavigationStatus, acBuffer, 4), 4);
    EXPECT_EQ(QByteArray(acBuffer, 4), baState);
    EXPECT_EQ(clNextStart.clGetRegistryInterface().cStrReadString(RNI_PostScript), clStrScript)
        << "the page generator reads the script through the registry interface";
}

// A cached read still checks that the value exists in the registry, but takes its content from the
// cache if it is held there. The steps separate the two by changing the registry behind the
// cache's back.
TEST_F(CDefaultSettingsTest, ACachedValueIsNotReadAgainButItsExistenceIs)
{
    m_clCached.vWriteDWord(RNI_LastManagerId, 5);
    // clUserKey opens the key on its own, so the cache learns nothing of the 9.
    clUserKey().REG_vSetDWord(QStringLiteral("LastManagerId"), 9);
    EXPECT_EQ(m_clCached.dwReadDWord(RNI_LastManagerId), 5u) << "answered from the cache";
    EXPECT_EQ(m_clRegistry.dwReadDWord(RNI_LastManagerId), 9u);

    // A value written through the registry interface alone is not seen.
    EXPECT_EQ(m_clCached.dwReadDWord(RNI_ScriptEngineTimeout), 45u);
    // The read before this one answered the default 45 and kept nothing, so the 60 is found. That
    // next read caches the 60, which is why the 90 written afterwards stays unseen.
    m_clRegistry.vWriteDWord(RNI_ScriptEngineTimeout, 60);
    EXPECT_EQ(m_clCached.dwReadDWord(RNI_ScriptEngineTimeout), 60u) << "a default was not cached";
    m_clRegistry.vWriteDWord(RNI_ScriptEngineTimeout, 90);
    EXPECT_EQ(m_clCached.dwReadDWord(RNI_ScriptEngineTimeout), 60u);

    // The cache still holds the 5, but the missing registry value takes precedence and the default
    // 0 is answered.
    clUserKey().REG_vDeleteValue(QStringLiteral("LastManagerId"));
    EXPECT_EQ(m_clCached.dwReadDWord(RNI_LastManagerId), 0u) << "a value gone from the registry reads as the default";
}

// Shows that the same null-buffer query gives 16 before the value is cached and 0 after it, so
// callers must ask for the size first and must not rely on a later query.
TEST_F(CDefaultSettingsTest, ASizeQueryAnswersTheSizeUntilTheValueIsCached)
{
    const QByteArray baState(16, '\x5A');
    m_clRegistry.vWriteBinary(RNI_NavigationStatus, baState.constData(), 16);
    EXPECT_EQ(m_clCached.iReadBinary(RNI_NavigationStatus, nullptr, 0), 16);
    QByteArray baBuffer(16, '\0');
    EXPECT_EQ(m_clCached.iReadBinary(RNI_NavigationStatus, baBuffer.data(), 16), 16);
    EXPECT_EQ(baBuffer, baState);
    // The cached path copies as much as the buffer takes, and a length of 0 takes nothing.
    EXPECT_EQ(m_clCached.iReadBinary(RNI_NavigationStatus, nullptr, 0), 0);
    QByteArray baShort(10, '\0');
    // A buffer that is too small gets the first 10 of the 16 bytes and no error. The registry
    // interface throws in that case instead.
    EXPECT_EQ(m_clCached.iReadBinary(RNI_NavigationStatus, baShort.data(), 10), 10);
    EXPECT_EQ(baShort, baState.left(10));
}

// Dao360 is read from and written to the machine key, the other setting used here to the user's
// key. Both are inspected directly, so a value landing in the wrong key shows up.
TEST_F(CDefaultSettingsTest, TheEngineSettingLivesInTheMachineKey)
{
    clMachineKey().REG_vSetDWord(QStringLiteral("Dao360"), 1);
    EXPECT_EQ(m_clCached.dwReadDWord(RNI_Dao360), 1u);
    // The very next id is back in the user's key.
    m_clCached.vWriteDWord(RNI_AutoSaving, 1);
    EXPECT_EQ(clUserKey().REG_dwQueryDWord(QStringLiteral("AutoSaving")), 1u);
    // AutoSaving must not turn up in the machine key although the read just before went there: the
    // key is chosen anew for each access.
    EXPECT_EQ(clMachineKey().REG_dwQueryDWord(QStringLiteral("AutoSaving")), 0u);
    m_clRegistry.vWriteDWord(RNI_Dao360, 0);
    EXPECT_EQ(clMachineKey().REG_dwQueryDWord(QStringLiteral("Dao360")), 0u);
    EXPECT_FALSE(clUserKey().REG_fValueExists(nullptr, QStringLiteral("Dao360")));
}

// RNI_First and RNI_Last are bounds and stand for no setting. Converting either one reports a
// failed range check and then an undefined state, and gives an empty name.
TEST_F(CDefaultSettingsTest, AnIdWithoutASettingIsReportedTwiceAndTouchesNothing)
{
    for (ERegistryNameId eId : {RNI_First, RNI_Last}) {
        // Made anew in each pass so that the two reports are counted from zero for either id.
        CScriptedInteraction clInteraction;
        CConvertId2RegistryName clConvert;
        EXPECT_EQ(clConvert.cStrConvert(eId), QString());
        ASSERT_EQ(clInteraction.m_aclReports.size(), 2) << eId;
        EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(
            QStringLiteral("Unerwartetes Ereignis:\r\neRegistryNameId > RNI_First && eRegistryNameId < RNI_Last ")));
        EXPECT_TRUE(clInteraction.m_aclReports[1].clStrText.startsWith(QStringLiteral("Undefinierter Zustand:\r\n ")));

        // Neither write may store anything, so the reads below answer 0 and an empty text, and the
        // registry directory is still empty after the loop.
        m_clCached.vWriteDWord(eId, 7);
        m_clRegistry.vWriteString(eId, QStringLiteral("x"));
        EXPECT_EQ(m_clCached.dwReadDWord(eId), 0u);
        EXPECT_EQ(m_clCached.cStrReadString(eId), QString());
    }
    EXPECT_TRUE(fRegistryUntouched());
}

// A number setting is given two bytes instead of four. Writing raises no report; the read notices
// that the copied length is 2 and not sizeof(DWORD).
TEST_F(CDefaultSettingsTest, ADWordReadOfAnotherFormIsReported)
{
    m_clCached.vWriteBinary(RNI_SimBaudRate, "\x10\x20", 2);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    // The bytes 0x10 and 0x20 fill the low half of the number, lowest byte first, and the upper
    // half stays 0: 0x00002010.
    EXPECT_EQ(m_clCached.dwReadDWord(RNI_SimBaudRate), 0x2010u);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral(
        "Unerwartetes Ereignis:\r\nsizeof ( dwAktValue ) == iCopyMapDataToDestination ( pvDataInMap, (PVOID)&dwAktValue, sizeof ( dwAktValue ) ) ")));
}

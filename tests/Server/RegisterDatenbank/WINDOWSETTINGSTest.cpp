// The stored window settings record: its byte layout, its defaults for the
// screen, and how the registry values read when they are missing or foreign.
#include "Server/RegisterDatenbank/CWindowSettingsRegistry.h"
#include "Server/RegisterDatenbank/WINDOWSETTINGS.h"
#include "support/RegistryDirFixture.h"

#include "BasicTools/CRegistry.h"

#include <QtEndian>

#include <gtest/gtest.h>

// Checks the window settings at two levels: the record alone, turned into bytes and back and built
// with defaults for a given screen size, and the same record stored through the registry class.
// The registry tests use a fixture with its own registry directory and a raw key beside the class
// under test, to read or plant values directly. Across both, iLength tells a stored record from
// none: 56 when one is there, 0 when nothing usable was found.
TEST(WINDOWSETTINGSTest, TheRecordIsFourteenLittleEndianFieldsInTheirOrder)
{
    WINDOWSETTINGS clSettings;
    clSettings.iLength = 56;
    clSettings.iPlacementLength = 44;
    clSettings.iFlags = 2;
    clSettings.iShowCmd = 3;
    clSettings.clMinPosition = QPoint(-1, -2);
    clSettings.clMaxPosition = QPoint(7, 8);
    // The rectangle goes in as position and size but is stored as edges: 10 + 800 gives 810 and 20
    // + 600 gives 620, one more than QRect's own right() and bottom().
    clSettings.vSetNormalRect(QRect(10, 20, 800, 600));
    clSettings.iNavigationExtent = 156;
    clSettings.iNavigationState = WINDOWSETTINGS::NavZu;
    const QByteArray baRecord = clSettings.baToBytes();
    ASSERT_EQ(baRecord.size(), 56);
    const std::int32_t aiExpected[14] = {56, 44, 2, 3, -1, -2, 7, 8, 10, 20, 810, 620, 156, 2};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(qFromLittleEndian<std::int32_t>(baRecord.constData() + 4 * i), aiExpected[i]) << "field " << i;
    EXPECT_EQ(WINDOWSETTINGS::clFromBytes(baRecord).baToBytes(), baRecord);
    EXPECT_EQ(WINDOWSETTINGS::clFromBytes(baRecord).clGetNormalRect(), QRect(10, 20, 800, 600));
    // A short record reads as far as it goes.
    EXPECT_EQ(WINDOWSETTINGS::clFromBytes(baRecord.left(8)).iPlacementLength, 44);
    // Eight bytes hold just the first two fields, so iPlacementLength still reads 44 while this
    // later field stays 0.
    EXPECT_EQ(WINDOWSETTINGS::clFromBytes(baRecord.left(8)).iNavigationExtent, 0);
}

TEST(WINDOWSETTINGSTest, TheDefaultsCentreEightHundredBySixHundredOnTheScreen)
{
    // Spare room is halved: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84. Each side shrinks by
    // itself to a smaller screen, so 1920 by 500 keeps width 800 at x 560 but takes height 500 at
    // y 0.
    const struct {
        QSize clScreen;
        QRect clNormal;
    } aCases[] = {
        {QSize(1024, 768), QRect(112, 84, 800, 600)},
        {QSize(800, 600), QRect(0, 0, 800, 600)},
        {QSize(640, 480), QRect(0, 0, 640, 480)},
        {QSize(1920, 500), QRect(560, 0, 800, 500)},
    };
    for (const auto& clCase : aCases) {
        const WINDOWSETTINGS clDefault = WINDOWSETTINGS::clGetDefault(clCase.clScreen);
        EXPECT_EQ(clDefault.clGetNormalRect(), clCase.clNormal);
        EXPECT_EQ(clDefault.iLength, 56);
        EXPECT_EQ(clDefault.iPlacementLength, 44);
        EXPECT_EQ(clDefault.iShowCmd, WINDOWSETTINGS::SW_SHOWNORMAL);
        EXPECT_EQ(clDefault.clMinPosition, QPoint(-1, -1));
        EXPECT_EQ(clDefault.clMaxPosition, QPoint(0, 0));
        EXPECT_EQ(clDefault.iNavigationExtent, 156);
        EXPECT_EQ(clDefault.iNavigationState, WINDOWSETTINGS::NavAuf);
    }
}

class CWindowSettingsRegistryTest : public RegistryDirFixture {
protected:
    static CRegistry clKey()
    {
        CRegistry clRegistry(HKEY_CURRENT_USER);
        clRegistry.REG_vSetKey(QString::fromLatin1(CWindowSettingsRegistry::s_pszKey));
        return clRegistry;
    }
};

TEST_F(CWindowSettingsRegistryTest, MissingValuesReadAsNothingStoredAndWrittenOnesComeBack)
{
    CWindowSettingsRegistry clRegistry;
    EXPECT_EQ(clRegistry.vGetWindowSettings().iLength, 0);
    EXPECT_TRUE(clRegistry.vGetColorSchemeFile().isEmpty());

    const WINDOWSETTINGS clDefault = WINDOWSETTINGS::clGetDefault(QSize(1024, 768));
    clRegistry.vSetWindowSettings(clDefault);
    clRegistry.vSetColorSchemeFile(QStringLiteral("Blau.col"));
    EXPECT_EQ(clRegistry.vGetWindowSettings().baToBytes(), clDefault.baToBytes());
    EXPECT_EQ(clRegistry.vGetColorSchemeFile(), QStringLiteral("Blau.col"));
    // Read past the class, since a getter and setter sharing a wrong value name would still agree.
    EXPECT_EQ(clKey().REG_cStrGetString(QString(), QStringLiteral("FarbSchemaDatei")), QStringLiteral("Blau.col"));
}

TEST_F(CWindowSettingsRegistryTest, ValuesOfAnotherTypeOrSizeReadAsNothingStored)
{
    const struct {
        const char* pszCase;
        std::function<void(CRegistry&)> fnStore;
    } aCases[] = {
        {"a DWORD", [](CRegistry& clKey) { clKey.REG_vSetDWord(QStringLiteral("WindowSettings"), 56); }},
        {"a longer record", [](CRegistry& clKey) {
             // Four bytes more than a record, none of them zero: cutting it to 56 bytes would
             // yield a nonzero iLength.
             const QByteArray baLong(60, '\x38');
             clKey.REG_vSetBinary(QStringLiteral("WindowSettings"), baLong.constData(), 60);
         }},
    };
    for (const auto& clCase : aCases) {
        SCOPED_TRACE(clCase.pszCase);
        CRegistry clRegistryKey = clKey();
        clCase.fnStore(clRegistryKey);
        EXPECT_EQ(CWindowSettingsRegistry().vGetWindowSettings().iLength, 0);
    }
}

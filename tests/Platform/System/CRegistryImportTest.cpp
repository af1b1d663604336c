// The silent import of registry scripts: values of several keys and roots
// arrive typed in the store; a script that is none, or has a line that
// cannot be read, is refused with its reason and changes nothing.
#include "Platform/System/CRegistryImport.h"
#include "Platform/System/CRegistryStore.h"

#include "support/RegistryDirFixture.h"

namespace {

class CRegistryImportTest : public RegistryDirFixture {
protected:
    // Any result other than ERROR_SUCCESS counts as no key, so a failure to read the store looks
    // the same here as a key that is absent.
    static bool fHasKey(HKEY hRoot, const QString& clStrKey) { return CRegistryStore(hRoot).lOpenKey(clStrKey) == ERROR_SUCCESS; }
};

TEST_F(CRegistryImportTest, AScriptSetsItsTypedValuesBelowTheKeysItNames)
{
    QString clStrError;
    // The script carries single-byte text: \xF6 and \xDF are ö and ß. The literal is split before
    // the last e because a hex escape takes every hex digit that follows, and \xDFe would be read
    // as one number.
    ASSERT_TRUE(CRegistryImport::fImportScript("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Borvane\\BORVANE Telluvo!\\1.0]\r\n"
                                               "\"Dao360\"=dword:00000001\r\n; eine Bemerkung\r\n"
                                               "[HKEY_CURRENT_USER\\Software\\Borvane\\Neu]\r\n\"Text\"=\"Gr\xF6\xDF" "e\"\r\n",
                                               clStrError))
        << clStrError.toStdString();
    CRegistryValue clValue;
    ASSERT_EQ(CRegistryStore(HKEY_LOCAL_MACHINE).lQueryValue(QStringLiteral("SOFTWARE\\Borvane\\BORVANE Telluvo!\\1.0"),
                                                             QStringLiteral("Dao360"), clValue),
              ERROR_SUCCESS);
    EXPECT_EQ(clValue.ulGetType(), REG_DWORD);
    EXPECT_EQ(clValue.dwGetNumber(), 1u);
    ASSERT_EQ(CRegistryStore(HKEY_CURRENT_USER).lQueryValue(QStringLiteral("Software\\Borvane\\Neu"), QStringLiteral("Text"), clValue),
              ERROR_SUCCESS);
    EXPECT_EQ(clValue.cStrGetText(), QStringLiteral("Größe"));
}

TEST_F(CRegistryImportTest, AScriptThatCannotBeReadWhollyChangesNothing)
{
    const struct {
        const char* pszScript;
        const char* pszReason;
    } aclCases[] = {
        {"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Software\\Neu]\r\n", "REGEDIT4"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Neu]\r\n\"Wert\"=dword:00000001\r\nkaputt\r\n", "Zeile 4"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Neu]\r\n\"Wert\"=dword:zz\r\n", "Zeile 3"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Neu]\r\n[HKEY_CURRENT_CONFIG\\Software]\r\n", "Zeile 3"},
        {"REGEDIT4\r\n\"Wert\"=dword:00000001\r\n[HKEY_CURRENT_USER\\Software\\Neu]\r\n", "Zeile 2"},
    };
    for (const auto& clCase : aclCases) {
        QString clStrError;
        EXPECT_FALSE(CRegistryImport::fImportScript(clCase.pszScript, clStrError)) << clCase.pszScript;
        EXPECT_TRUE(clStrError.contains(QLatin1String(clCase.pszReason))) << clStrError.toStdString();
        // Each script also names this key in a readable header, so an import that wrote while it
        // was still reading would leave the key behind.
        EXPECT_FALSE(fHasKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Neu"))) << clCase.pszScript;
    }
}

} // namespace

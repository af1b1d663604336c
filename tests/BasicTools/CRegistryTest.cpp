/*
 * Exercises CRegistry against a registry kept in .reg files in a test directory, from building key
 * paths to the texts of its errors. Most tests set a base key, write values through one object,
 * then read them back through the same or a second object, or look at the file itself. Calls that
 * must fail go mostly through raised(), which unpacks the code and the message of the cause, while
 * the scripted interaction records whether an undefined state was also reported. Sizes of text
 * values count the terminating zero, and many cases sit exactly at such a limit.
 */
#include "BasicTools/CRegistry.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CGetLastErrorException.h"
#include "Platform/System/CRegistryStore.h"
#include "support/RegistryDirFixture.h"

#include <QFile>

#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

// GoogleTest builds a new fixture object for each test, so reports gathered in one test are not
// seen by the next.
class CRegistryTest : public RegistryDirFixture {
protected:
    // HKEY_CURRENT_USER is the root a default-built CRegistry starts with, so this is the file
    // that most writes here end up in.
    QString userFile() const { return registryDir() + QStringLiteral("/HKEY_CURRENT_USER.reg"); }

    // Runs the call, which must raise; answers the error code and the message of its cause.
    static std::pair<unsigned long, QString> raised(const std::function<void()>& fnCall)
    {
        // Only CGetLastErrorException is caught; an exception of another type leaves the helper
        // and fails the test through GoogleTest.
        try {
            fnCall();
        } catch (const CGetLastErrorException& e) {
            // The chain has three links: the outer exception holds the error code, its cause the
            // key and value names, and the cause of that the source position.
            const auto* pclCause = dynamic_cast<const CPellmoorException*>(e.pclGetCause());
            EXPECT_TRUE(pclCause);
            // EXPECT_TRUE records the failure but goes on, and ASSERT cannot be used in a function
            // that returns a value, so the null pointer has to be stopped here before it is
            // dereferenced.
            if (!pclCause)
                return {e.ulGetCode(), QString()};
            EXPECT_TRUE(dynamic_cast<const CExceptionPosition*>(pclCause->pclGetCause())) << "the cause carries the source position";
            EXPECT_FALSE(e.cStrGetMessage().isEmpty());
            return {e.ulGetCode(), pclCause->cStrGetMessage()};
        }
        // Reached only when the call returned normally. The pair 0 and empty text then fails the
        // caller's comparisons as well.
        ADD_FAILURE() << "no CGetLastErrorException";
        return {0, QString()};
    }

    CScriptedInteraction m_clInteraction;
};

TEST_F(CRegistryTest, TheRootIsOneOfTheFourKeptRoots)
{
    CRegistry clRegistry;
    EXPECT_EQ(clRegistry.REG_hGetRoot(), HKEY_CURRENT_USER);
    for (HKEY hRoot : {HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_USER}) {
        EXPECT_TRUE(clRegistry.REG_fSetRoot(hRoot));
        EXPECT_EQ(clRegistry.REG_hGetRoot(), hRoot);
    }
    // The loop above ended on HKEY_CURRENT_USER, which is also the default. Moving to another root
    // first shows that a refused root leaves the current one in place rather than falling back to
    // the default.
    clRegistry.REG_fSetRoot(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(clRegistry.REG_fSetRoot(HKEY_CURRENT_CONFIG));
    EXPECT_FALSE(clRegistry.REG_fSetRoot(0));
    EXPECT_EQ(clRegistry.REG_hGetRoot(), HKEY_LOCAL_MACHINE);
}

TEST_F(CRegistryTest, ServiceAndConfigKeysAreBuiltWithinTheirBuffers)
{
    struct Case {
        const char* pszBase;
        const char* pszSuffix;
        const char* pszName;  // null: BuildServiceKey
        // Room in characters including the terminating zero, so a result of n characters needs at
        // least n + 1.
        int iSize;
        bool fBuilt;
        const char* pszResult;
    };
    // Base and suffix are joined as they stand, without a separator: "SOFTWARE\X" and "1.0" give
    // "SOFTWARE\X1.0". A backslash goes before the config name unless the text so far ends in a
    // backslash or a slash, which is why an empty base still yields "\Fenster".
    const Case aCases[] = {
        {"SOFTWARE\\X", "\\1.0", nullptr, 260, true, "SOFTWARE\\X\\1.0"},
        {"SOFTWARE\\X", "1.0", nullptr, 260, true, "SOFTWARE\\X1.0"},
        {"SOFTWARE\\X", "\\1.0", nullptr, 15, true, "SOFTWARE\\X\\1.0"},   // 14 characters fit into 15
        {"SOFTWARE\\X", "\\1.0", nullptr, 14, false, ""},
        {"SOFTWARE\\X", "\\1.0", "Fenster", 260, true, "SOFTWARE\\X\\1.0\\Fenster"},
        {"SOFTWARE\\X\\", "", "Fenster", 260, true, "SOFTWARE\\X\\Fenster"},
        {"SOFTWARE/X/", "", "Fenster", 260, true, "SOFTWARE/X/Fenster"},
        {"SOFTWARE\\X", "\\1.0", "Fenster", 23, true, "SOFTWARE\\X\\1.0\\Fenster"},  // 14 + 7 + 1 = 22
        {"SOFTWARE\\X", "\\1.0", "Fenster", 22, false, ""},
        {"", "", "Fenster", 260, true, "\\Fenster"},
    };
    for (const Case& c : aCases) {
        CRegistry clRegistry;
        clRegistry.REG_vSetKey(QString::fromUtf8(c.pszBase));
        QString clStrOut;
        const bool fBuilt = c.pszName
            ? clRegistry.BuildConfigKey(QString::fromUtf8(c.pszSuffix), QString::fromUtf8(c.pszName), clStrOut, c.iSize)
            : clRegistry.BuildServiceKey(QString::fromUtf8(c.pszSuffix), clStrOut, c.iSize);
        EXPECT_EQ(fBuilt, c.fBuilt) << c.pszBase << " + " << c.pszSuffix << " size " << c.iSize;
        EXPECT_EQ(clStrOut, QString::fromUtf8(c.pszResult)) << c.pszBase << " + " << c.pszSuffix;
    }
    // A service key longer than its 260-character room gives no config key.
    CRegistry clRegistry;
    // 259 characters plus the "x" make 260, and with the terminating zero 261. The inner limit of
    // 260 therefore decides, although the caller offers 1000.
    clRegistry.REG_vSetKey(QString(259, u'k'));
    QString clStrOut;
    EXPECT_FALSE(clRegistry.BuildConfigKey(QStringLiteral("x"), QStringLiteral("n"), clStrOut, 1000));
}

TEST_F(CRegistryTest, ValuesAreWrittenAndReadBelowTheBaseKeyAndItsParts)
{
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\Borvane"));
    const QString clStrText = QStringLiteral("Größe €");
    // The count is 7 characters plus the terminating zero, so 8.
    clRegistry.REG_vSetString(QStringLiteral("Titel"), clStrText, clStrText.size() + 1);
    clRegistry.REG_vSetStringIn(QStringLiteral("Fenster\\Haupt"), QStringLiteral("Titel"), QStringLiteral("innen"), 6);
    // Lies above 2147483647, so a detour through a signed number on the way out or back would
    // show.
    clRegistry.REG_vSetDWord(QStringLiteral("Zahl"), 4000000000u);
    clRegistry.REG_vSetDWord(QStringLiteral("Fenster"), QStringLiteral("Zahl"), 7);
    const unsigned char aucBytes[] = {0, 1, 2, 0xFF};
    clRegistry.REG_vSetBinary(QStringLiteral("Fenster\\Haupt"), QStringLiteral("Lage"), aucBytes, sizeof aucBytes);

    // A second object has to find the values in the store, not in the writer's memory. Its key and
    // the name "titel" differ in case from what was written, so lookup must ignore case.
    CRegistry clReader;
    clReader.REG_vSetKey(QStringLiteral("SOFTWARE\\borvane"));
    QString clStrRead = QStringLiteral("unberührt");
    // The size goes in as the room available and comes back as the size of the value.
    unsigned long ulSize = 100;
    clReader.REG_vQueryString(QStringLiteral("titel"), clStrRead, ulSize);
    EXPECT_EQ(clStrRead, clStrText);
    // Seven characters and the zero. The euro sign and the umlaut count as one each; in UTF-8 the
    // text alone would take 11 bytes.
    EXPECT_EQ(ulSize, 8u);
    EXPECT_EQ(clReader.REG_cStrGetString(QStringLiteral("Fenster\\Haupt"), QStringLiteral("Titel")), QStringLiteral("innen"));
    EXPECT_EQ(clReader.REG_dwQueryDWord(QStringLiteral("Zahl")), 4000000000u);
    EXPECT_EQ(clReader.REG_dwQueryDWord(QStringLiteral("Fenster"), QStringLiteral("Zahl")), 7u);

    unsigned char aucRead[8] = {};
    ulSize = sizeof aucRead;
    clReader.REG_vQueryBinary(QStringLiteral("Fenster\\Haupt"), QStringLiteral("Lage"), aucRead, ulSize);
    // Asserted, not just expected, because the comparison below is meaningful only when the sizes
    // agree.
    ASSERT_EQ(ulSize, sizeof aucBytes);
    EXPECT_EQ(std::memcmp(aucRead, aucBytes, sizeof aucBytes), 0);

    // A smaller byte count cuts the text.
    clRegistry.REG_vSetString(QStringLiteral("Kurz"), QStringLiteral("abcdef"), 3);
    // The count of 3 left no room for a terminating zero, yet reading gives back all three
    // characters.
    EXPECT_EQ(clReader.REG_cStrGetString(QString(), QStringLiteral("Kurz")), QStringLiteral("abc"));
}

TEST_F(CRegistryTest, MissingValuesReadAsNothingWithoutAnError)
{
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\Leer"));
    EXPECT_EQ(clRegistry.REG_cStrGetString(QStringLiteral("Fehlt"), QStringLiteral("Name")), QString());
    // A missing number and a stored 0 look alike here; REG_fValueExists is what tells them apart.
    EXPECT_EQ(clRegistry.REG_dwQueryDWord(QStringLiteral("Name")), 0u);
    QString clStrBuffer = QStringLiteral("unberührt");
    unsigned long ulSize = 50;
    clRegistry.REG_vQueryString(QStringLiteral("Name"), clStrBuffer, ulSize);
    // The size of 0 is the only sign that nothing was found, since the buffer keeps its old
    // content. A caller that ignores the size would go on with stale text.
    EXPECT_EQ(ulSize, 0u);
    EXPECT_EQ(clStrBuffer, QStringLiteral("unberührt"));
    char acBuffer[4] = {'x', 'x', 'x', 'x'};
    ulSize = sizeof acBuffer;
    clRegistry.REG_vQueryBinary(QStringLiteral("Name"), acBuffer, ulSize);
    EXPECT_EQ(ulSize, 0u);
    EXPECT_EQ(acBuffer[0], 'x');
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(CRegistryTest, AValueExistsOnlyWithASizeAboveZero)
{
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\Da"));
    // A null pointer is accepted together with a length of 0. The value is written but does not
    // count as existing, as the table below shows.
    clRegistry.REG_vSetBinary(QStringLiteral("leer"), nullptr, 0);
    clRegistry.REG_vSetString(QStringLiteral("leerer Text"), QString(), 1);
    clRegistry.REG_vSetDWord(QStringLiteral("Zahl"), 0);
    const QString clStrOther = QStringLiteral("Software\\Anders");
    struct Case {
        // Null asks below the object's own base key; otherwise the key pointed to is asked
        // instead.
        const QString* pclStrKey;
        const char* pszName;
        bool fExists;
    };
    const Case aCases[] = {
        {nullptr, "Zahl", true},
        {nullptr, "ZAHL", true},
        {nullptr, "leerer Text", true},  // its terminating zero counts
        {nullptr, "leer", false},
        {nullptr, "Fehlt", false},
        {&clStrOther, "Zahl", false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(clRegistry.REG_fValueExists(c.pclStrKey, QString::fromUtf8(c.pszName)), c.fExists) << c.pszName;
}

TEST_F(CRegistryTest, TextValuesOfUpTo511CharactersCanBeGot)
{
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\Lang"));
    // 511 characters and the terminating zero take 512, the most that can be got. The same value
    // is overwritten on each pass, so a shorter text must not keep remains of a longer one.
    for (int iLength : {0, 1, 511}) {
        const QString clStrText(iLength, u'a');
        clRegistry.REG_vSetString(QStringLiteral("Text"), clStrText, iLength + 1);
        EXPECT_EQ(clRegistry.REG_cStrGetString(QString(), QStringLiteral("Text")), clStrText) << iLength;
    }
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());

    // 512 is the first length that fails, needing 513 with its zero. The write itself succeeds;
    // only the read raises.
    for (int iLength : {512, 600}) {
        clRegistry.REG_vSetString(QStringLiteral("Text"), QString(iLength, u'b'), iLength + 1);
        // Drops the report of the previous pass, so that the count of one below belongs to this
        // read alone.
        m_clInteraction.m_aclReports.clear();
        const auto [ulCode, clStrMessage] = raised([&] { clRegistry.REG_cStrGetString(QString(), QStringLiteral("Text")); });
        EXPECT_EQ(ulCode, static_cast<unsigned long>(ERROR_MORE_DATA)) << iLength;
        EXPECT_EQ(clStrMessage, QStringLiteral("Schlüssel = Software\\Lang\r\nName = Text"));
        // The failed read is reported as an undefined state before it raises.
        ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
        EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Undefinierter Zustand:\r\n ")));
    }
}

TEST_F(CRegistryTest, ValuesOfAnotherTypeAreReadAllTheSame)
{
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\Typen"));
    // Stored as the three bytes 61h, 62h, 00h. Read as a little-endian number they give 0x6261,
    // with the absent fourth byte as zero.
    clRegistry.REG_vSetString(QStringLiteral("ab"), QStringLiteral("ab"), 3);
    // In little-endian order the bytes are 41h, 42h, 43h, 00h, which read as the text "ABC" with
    // its terminating zero.
    clRegistry.REG_vSetDWord(QStringLiteral("Zahl"), 0x00434241);
    clRegistry.REG_vSetString(QStringLiteral("lang"), QStringLiteral("abcd"), 5);

    EXPECT_EQ(clRegistry.REG_dwQueryDWord(QStringLiteral("ab")), 0x6261u);
    EXPECT_EQ(clRegistry.REG_cStrGetString(QString(), QStringLiteral("Zahl")), QStringLiteral("ABC"));
    unsigned char aucBuffer[8] = {};
    unsigned long ulSize = sizeof aucBuffer;
    clRegistry.REG_vQueryBinary(QStringLiteral("ab"), aucBuffer, ulSize);
    EXPECT_EQ(ulSize, 3u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(aucBuffer), 3), QByteArray("ab\0", 3));
    // Five bytes do not fit a number.
    EXPECT_EQ(raised([&] { clRegistry.REG_dwQueryDWord(QStringLiteral("lang")); }).first, static_cast<unsigned long>(ERROR_MORE_DATA));
}

TEST_F(CRegistryTest, APartWithAnEmptyBaseKeyIsTheKeyItself)
{
    CRegistry clRegistry;
    // With no base key set, the part is used without a leading backslash. One in front would make
    // an empty first path element, which the store refuses as a bad path.
    clRegistry.REG_vSetStringIn(QStringLiteral("Software\\Y"), QStringLiteral("Name"), QStringLiteral("Wert"), 5);
    clRegistry.REG_vSetDWord(QStringLiteral("Software\\Y\\Z"), QStringLiteral("Zahl"), 3);
    CRegistry clReader;
    clReader.REG_vSetKey(QStringLiteral("Software\\Y"));
    EXPECT_EQ(clReader.REG_cStrGetString(QString(), QStringLiteral("Name")), QStringLiteral("Wert"));
    QStringList aclNames;
    clRegistry.REG_vQuerySubKeys(QStringLiteral("Software\\Y"), aclNames);
    EXPECT_EQ(aclNames, QStringList{QStringLiteral("Z")});
    // Removes only the value; the key Z stays, now empty, and is still below Y when Y is deleted
    // next.
    clRegistry.REG_vDeleteValue(QStringLiteral("Software\\Y\\Z"), QStringLiteral("Zahl"));
    clRegistry.REG_vDeleteKeyIn(QStringLiteral("Software"), QStringLiteral("Y"));
    // Deleting Y took its value and its subkey Z along, while the parent key stays as an empty
    // section.
    EXPECT_EQ(QString::fromUtf8(readFile(userFile())), QStringLiteral("[HKEY_CURRENT_USER\\Software]\n\n"));
}

TEST_F(CRegistryTest, SubkeysAreAppendedInStoredOrder)
{
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\Liste"));
    // REG_vCreateKey takes its path from the root, not from the base key. Were it relative, the
    // listing below would find a subkey "Software".
    clRegistry.REG_vCreateKey(QStringLiteral("Software\\Liste"));
    QStringList aclNames{QStringLiteral("vorher")};
    clRegistry.REG_vQuerySubKeys(aclNames);
    EXPECT_EQ(aclNames, QStringList{QStringLiteral("vorher")});

    // "Eins" is never created by itself; it comes into being on the way to "Tief". The listing
    // then shows direct subkeys only, in order of creation rather than of the alphabet.
    for (const char* pszKey : {"Software\\Liste\\Zwei", "Software\\Liste\\Eins\\Tief", "Software\\Liste\\Drei"})
        clRegistry.REG_vCreateKey(QString::fromUtf8(pszKey));
    clRegistry.REG_vQuerySubKeys(aclNames);
    EXPECT_EQ(aclNames, (QStringList{QStringLiteral("vorher"), QStringLiteral("Zwei"), QStringLiteral("Eins"), QStringLiteral("Drei")}));

    // The name is found despite its lower case, and "Eins" can be deleted although it still holds
    // the subkey "Tief".
    clRegistry.REG_vDeleteKey(QStringLiteral("eins"));
    // Listing appends, so without this the old names would remain in front.
    aclNames.clear();
    clRegistry.REG_vQuerySubKeys(aclNames);
    EXPECT_EQ(aclNames, (QStringList{QStringLiteral("Zwei"), QStringLiteral("Drei")}));
}

TEST_F(CRegistryTest, FailuresNameTheKeyAndTheValue)
{
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\F"));
    // Also creates Software\F, so the missing-subkey and missing-value cases fail on the name
    // asked for and not on the base key.
    clRegistry.REG_vSetDWord(QStringLiteral("Da"), 1);
    struct Case {
        const char* pszWhat;
        std::function<void()> fnCall;
        long lCode;
        QString clStrMessage;
    };
    // Deletes and creates label their message "Key", a listing "Schlüssel". The create case names
    // its path without the base key, as that path starts at the root. In the last case the part
    // "\Neu" is joined to the base by a further backslash, and the doubled one makes the path bad;
    // the value name is absent because the write never got past creating the key.
    const Case aCases[] = {
        {"delete a missing subkey", [&] { clRegistry.REG_vDeleteKey(QStringLiteral("Fehlt")); }, ERROR_FILE_NOT_FOUND,
         QStringLiteral("Key = Software\\F\r\nSubkey = Fehlt")},
        {"delete below a missing part", [&] { clRegistry.REG_vDeleteKeyIn(QStringLiteral("Nix"), QStringLiteral("A")); },
         ERROR_FILE_NOT_FOUND, QStringLiteral("Key = Software\\F\\Nix\r\nSubkey = A")},
        {"delete a missing value", [&] { clRegistry.REG_vDeleteValue(QStringLiteral("Fehlt")); }, ERROR_FILE_NOT_FOUND,
         QStringLiteral("Key = Software\\F\r\nItemname = Fehlt")},
        {"list a missing key", [&] { QStringList acl; clRegistry.REG_vQuerySubKeys(QStringLiteral("Nix"), acl); },
         ERROR_FILE_NOT_FOUND, QStringLiteral("Schlüssel = Software\\F\\Nix")},
        {"create a bad path", [&] { clRegistry.REG_vCreateKey(QStringLiteral("A\\\\B")); }, ERROR_BAD_PATHNAME,
         QStringLiteral("Key = A\\\\B")},
        {"a write fails at its create step", [&] { clRegistry.REG_vSetDWord(QStringLiteral("\\Neu"), QStringLiteral("x"), 1); },
         ERROR_BAD_PATHNAME, QStringLiteral("Key = Software\\F\\\\Neu")},
    };
    for (const Case& c : aCases) {
        const auto [ulCode, clStrMessage] = raised(c.fnCall);
        EXPECT_EQ(ulCode, static_cast<unsigned long>(c.lCode)) << c.pszWhat;
        EXPECT_EQ(clStrMessage, c.clStrMessage) << c.pszWhat;
    }
    // Deletes and lists report no undefined state; only failed reads and writes do.
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    // None of the failed calls has touched the value that was there before.
    EXPECT_EQ(clRegistry.REG_dwQueryDWord(QStringLiteral("Da")), 1u);
}

TEST_F(CRegistryTest, AFailedWriteNamesKeyValueAndData)
{
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\W"));
    // The registry refuses value names of more than 16383 characters once the key is open.
    const QString clStrName(16384, u'n');
    // Five bytes, as the hex escape E4 ends at the "z", which is no hex digit. With the twenty
    // added below that makes 25.
    QByteArray baBytes("A \x01\xE4z");
    baBytes.append(QByteArray(20, 'q'));
    struct Case {
        std::function<void()> fnCall;
        QString clStrMessage;
    };
    // A number is shown as signed, so 0xFFFFFFFF appears as -1. Of the 25 bytes the message shows
    // the first five and fifteen of the "q", twenty in all, yet the length still says 25. Byte E4h
    // appears as "ä", so bytes are shown as single characters and not decoded as UTF-8.
    const Case aCases[] = {
        {[&] { clRegistry.REG_vSetString(clStrName, QStringLiteral("Wert"), 5); },
         QStringLiteral("Schlüssel = Software\\W\r\nName = %1\r\nWert = Wert\r\nLänge = 5").arg(clStrName)},
        {[&] { clRegistry.REG_vSetDWord(clStrName, 0xFFFFFFFFu); },
         QStringLiteral("Schlüssel = Software\\W\r\nName = %1\r\nWert = -1").arg(clStrName)},
        // At most twenty bytes are shown; characters below "!" as a blank.
        {[&] { clRegistry.REG_vSetBinary(clStrName, baBytes.constData(), static_cast<unsigned long>(baBytes.size())); },
         QStringLiteral("Schlüssel = Software\\W\r\nName = %1\r\nWert:\r\n41h, 'A' 20h, ' ' 01h, ' ' e4h, 'ä' 7ah, 'z' ").arg(clStrName)
             + QStringLiteral("71h, 'q' ").repeated(15) + QStringLiteral("\r\nLänge = 25")},
    };
    for (const Case& c : aCases) {
        // Each failed write adds a report, so the list must be empty for the count of one below to
        // hold.
        m_clInteraction.m_aclReports.clear();
        const auto [ulCode, clStrMessage] = raised(c.fnCall);
        EXPECT_EQ(ulCode, static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(clStrMessage, c.clStrMessage);
        // A failed set is reported as an undefined state before it raises.
        ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
        EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Undefinierter Zustand:\r\n ")));
    }
}

TEST_F(CRegistryTest, AKeyInAFileTheUserMayNotChangeOpensNeitherForWritingNorForReading)
{
    // Permission bits do not hold root back, so the write below would succeed and the test would
    // fail for no fault of the class.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write every file";
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\Fest"));
    clRegistry.REG_vSetDWord(QStringLiteral("Zahl"), 1);
    // Without this change in force the following calls would simply succeed, so the test stops
    // here if it fails.
    ASSERT_TRUE(QFile::setPermissions(userFile(), QFile::ReadOwner));
    // Keys are created with full access, so writes fail at their create step.
    const auto [ulCode, clStrMessage] = raised([&] { clRegistry.REG_vSetDWord(QStringLiteral("Zahl"), 2); });
    EXPECT_EQ(ulCode, static_cast<unsigned long>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(clStrMessage, QStringLiteral("Key = Software\\Fest"));
    // Listing raises on a key it may not open, unlike the value reads below, which treat it as
    // missing.
    EXPECT_EQ(raised([&] { QStringList acl; clRegistry.REG_vQuerySubKeys(acl); }).first, static_cast<unsigned long>(ERROR_ACCESS_DENIED));
    // Reads open with full access too: the value counts as missing.
    EXPECT_FALSE(clRegistry.REG_fValueExists(nullptr, QStringLiteral("Zahl")));
    // The stored number is 1. A caller therefore cannot tell from the 0 whether access was denied
    // or nothing was stored.
    EXPECT_EQ(clRegistry.REG_dwQueryDWord(QStringLiteral("Zahl")), 0u);
    QFile::setPermissions(userFile(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(CRegistryTest, ARootTheStoreDoesNotKeepFailsEveryWriteAtItsCreateStep)
{
    // The constructor takes this root without complaint, although REG_fSetRoot refuses it; the
    // error comes only with the first write.
    CRegistry clRegistry(HKEY_CURRENT_CONFIG);
    clRegistry.REG_vSetKey(QStringLiteral("K"));
    const auto [ulCode, clStrMessage] = raised([&] { clRegistry.REG_vSetBinary(QStringLiteral("Daten"), "ab", 2); });
    EXPECT_EQ(ulCode, static_cast<unsigned long>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(clStrMessage, QStringLiteral("Key = K"));
    // A read or an existence check on such a root does not raise but answers as for a missing
    // value.
    EXPECT_FALSE(clRegistry.REG_fValueExists(nullptr, QStringLiteral("Daten")));
}

TEST_F(CRegistryTest, ADamagedValueExistsAndReadingItSaysWhereTheFileIsDamaged)
{
    // The third line is the damaged one: its number has two hex digits where the good line above
    // has eight. The file must be in place before the registry is first asked.
    writeFile(QStringLiteral("Registry/HKEY_CURRENT_USER.reg"),
              "[HKEY_CURRENT_USER\\Software\\K]\n\"gut\"=dword:00000002\n\"kaputt\"=dword:00\n");
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(QStringLiteral("Software\\K"));
    // Existence is answered without decoding the value, so true does not promise that a read will
    // succeed.
    EXPECT_TRUE(clRegistry.REG_fValueExists(nullptr, QStringLiteral("kaputt")));
    // Caught here rather than through raised(), because the full text is compared and the helper
    // hands back only the message of the cause.
    try {
        clRegistry.REG_dwQueryDWord(QStringLiteral("kaputt"));
        ADD_FAILURE() << "no error";
    } catch (const CGetLastErrorException& e) {
        EXPECT_EQ(e.ulGetCode(), static_cast<unsigned long>(ERROR_BADDB));
        // Only the beginning is compared; what the full text adds after the key and the name is
        // left open.
        EXPECT_TRUE(e.cStrGetFullText().startsWith(
            QStringLiteral("Die Registrierungsdatei '%1' ist in Zeile 3 beschädigt; der Wert kann nicht gelesen werden.\r\n"
                           "Schlüssel = Software\\K\r\nName = kaputt\r\n")
                .arg(userFile())))
            << e.cStrGetFullText().toStdString();
    }
    // The damage stays confined to its own value: neighbours can be read, and new values can be
    // written to the same file.
    EXPECT_EQ(clRegistry.REG_dwQueryDWord(QStringLiteral("gut")), 2u);
    clRegistry.REG_vSetDWord(QStringLiteral("neu"), 3);
    // Writing "neu" must carry the unreadable line over unchanged instead of dropping or repairing
    // it. The line breaks on both sides make sure that the whole line is matched.
    EXPECT_TRUE(readFile(userFile()).contains("\n\"kaputt\"=dword:00\n"));
}

TEST_F(CRegistryTest, TheClassesRootAnswersContentTypesOfFileExtensions)
{
    // No base key is set, so the extension alone is the key. The test writes nothing first, so
    // these answers do not depend on stored values of its own.
    CRegistry clRegistry(HKEY_CLASSES_ROOT);
    EXPECT_EQ(clRegistry.REG_cStrGetString(QStringLiteral(".htm"), QStringLiteral("Content Type")), QStringLiteral("text/html"));
    EXPECT_EQ(clRegistry.REG_cStrGetString(QStringLiteral(".gif"), QStringLiteral("Content Type")), QStringLiteral("image/gif"));
    // An unknown extension reads as empty text without an error, just like a missing value under
    // the other roots.
    EXPECT_EQ(clRegistry.REG_cStrGetString(QStringLiteral(".unbekannt-xyz"), QStringLiteral("Content Type")), QString());
}

} // namespace

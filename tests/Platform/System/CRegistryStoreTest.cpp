/*
 * Exercises the registry store against its text files, one per root: typed values, key names,
 * result codes, damaged lines and writers that overlap. Tests write through a CRegistryStore bound
 * to one root and mostly read back through a newly built one, so that the answer does not rest on
 * what the writing object remembers. Several also compare the text of the file itself, which fixes
 * the format down to escapes and line breaks. A value can only be set in a key that exists, so the
 * helper for writing creates the key first.
 */
#include "Platform/System/CRegistryStore.h"

#include "support/RegistryDirFixture.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace {

class CRegistryStoreTest : public RegistryDirFixture {
protected:
    // The store names a root's file after the root. The test of damaged lines points the store at
    // another folder and therefore works with the path writeFile returns instead of this one.
    QString userFile() const { return registryDir() + QStringLiteral("/HKEY_CURRENT_USER.reg"); }

    // Creates the key and sets the value, expecting both to succeed.
    static void vPut(CRegistryStore& clStore, const QString& clStrKey, const QString& clStrName, const CRegistryValue& clValue)
    {
        // Creating a key that already exists has to succeed, since tests call this several times
        // for one key. A failed ASSERT only leaves this helper, not the test that called it, so
        // the test runs on after the failure is recorded.
        ASSERT_EQ(clStore.lCreateKey(clStrKey), ERROR_SUCCESS) << clStore.cStrGetErrorText().toStdString();
        ASSERT_EQ(clStore.lSetValue(clStrKey, clStrName, clValue), ERROR_SUCCESS) << clStore.cStrGetErrorText().toStdString();
    }

    // Reads through a store of its own, apart from the one that wrote. The check is an EXPECT
    // because ASSERT needs a function returning void; after an expected failure the returned value
    // says nothing, and such callers ignore it.
    static CRegistryValue clGet(HKEY hRoot, const QString& clStrKey, const QString& clStrName, long lExpected = ERROR_SUCCESS)
    {
        CRegistryStore clStore(hRoot);
        CRegistryValue clValue;
        EXPECT_EQ(clStore.lQueryValue(clStrKey, clStrName, clValue), lExpected)
            << clStrKey.toStdString() << " / " << clStrName.toStdString();
        return clValue;
    }
};

TEST_F(CRegistryStoreTest, TypedValuesSurviveTheFileInItsTextForm)
{
    // The position in the array becomes the value's name, "Wert 0" to "Wert 7", and the checks of
    // the file text below quote those names. Inserting an entry in the middle shifts them. The
    // last byte array needs its explicit length of 4, as its first byte is zero and would
    // otherwise end it at once.
    const QString clStrKey = QStringLiteral("Software\\Borvane\\Typen");
    const CRegistryValue aclValues[] = {
        CRegistryValue::clString(QStringLiteral("schlicht")),
        CRegistryValue::clString(QString()),
        CRegistryValue::clString(QStringLiteral("C:\\Pfad \"zitiert\"\r\nzweite Zeile\tTab \x01 Ende")),
        CRegistryValue::clString(QStringLiteral("Größe 5 € – ok")),
        CRegistryValue::clDWord(0),
        CRegistryValue::clDWord(0xFFFFFFFFu),
        CRegistryValue::clBinary(QByteArray()),
        CRegistryValue::clBinary(QByteArray("\x00\x01\xff\x7f", 4)),
    };
    {
        CRegistryStore clStore(HKEY_CURRENT_USER);
        for (size_t i = 0; i < std::size(aclValues); ++i)
            vPut(clStore, clStrKey, QStringLiteral("Wert %1").arg(i), aclValues[i]);
        // An empty name addresses the default value of the key, which the file writes as @ instead
        // of a quoted name.
        vPut(clStore, clStrKey, QString(), CRegistryValue::clString(QStringLiteral("Vorgabe")));
    }
    for (size_t i = 0; i < std::size(aclValues); ++i)
        EXPECT_EQ(clGet(HKEY_CURRENT_USER, clStrKey, QStringLiteral("Wert %1").arg(i)), aclValues[i]) << i;
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, clStrKey, QString()).cStrGetText(), QStringLiteral("Vorgabe"));

    const QByteArray baText = readFile(userFile());
    EXPECT_TRUE(baText.contains("[HKEY_CURRENT_USER\\Software\\Borvane\\Typen]\n")) << baText.constData();
    // Line breaks, tab and control character are stored as escapes, so a value always takes one
    // line of the file: the carriage return becomes the two characters \r and the byte 1 becomes
    // \x01. Backslashes and quotes are escaped with a backslash.
    EXPECT_TRUE(baText.contains("\n\"Wert 2\"=\"C:\\\\Pfad \\\"zitiert\\\"\\r\\nzweite Zeile\\tTab \\x01 Ende\"\n"));
    // Characters beyond ASCII are not escaped but stand in the file as UTF-8.
    EXPECT_TRUE(baText.contains(QStringLiteral("\n\"Wert 3\"=\"Größe 5 € – ok\"\n").toUtf8()));
    EXPECT_TRUE(baText.contains("\n\"Wert 5\"=dword:ffffffff\n"));
    // An empty binary value keeps its type through the bare prefix hex: and so stays distinct from
    // an empty string.
    EXPECT_TRUE(baText.contains("\n\"Wert 6\"=hex:\n"));
    EXPECT_TRUE(baText.contains("\n\"Wert 7\"=hex:00,01,ff,7f\n"));
    EXPECT_TRUE(baText.contains("\n@=\"Vorgabe\"\n"));
}

TEST_F(CRegistryStoreTest, ByteImagesAreWhatAQueryHandsOut)
{
    // A string's image is single-byte text with its terminating zero: "Bär" gives 42 e4 72 00,
    // four bytes. A number gives its four bytes with the lowest first, so 0x0A0B0C0D starts with
    // 0d. Binary data comes back as it is, without a terminator.
    EXPECT_EQ(CRegistryValue::clString(QStringLiteral("Bär")).baGetImage(), QByteArray("B\xe4r\0", 4));
    EXPECT_EQ(CRegistryValue::clDWord(0x0A0B0C0D).baGetImage(), QByteArray("\x0d\x0c\x0b\x0a", 4));
    EXPECT_EQ(CRegistryValue::clBinary(QByteArray("\0\1", 2)).baGetImage(), QByteArray("\0\1", 2));
}

TEST_F(CRegistryStoreTest, NamesAreFoundWithoutCaseAndKeepTheirStoredSpelling)
{
    CRegistryStore clStore(HKEY_CURRENT_USER);
    // The first and third calls mean the same key and value, so the third replaces 1 by 2 and
    // leaves the spelling of the first in place. The second makes a key of its own holding 9.
    vPut(clStore, QStringLiteral("Software\\Größe"), QStringLiteral("Fenster"), CRegistryValue::clDWord(1));
    vPut(clStore, QStringLiteral("SOFTWARE\\GRÖSSE"), QStringLiteral("x"), CRegistryValue::clDWord(9));
    vPut(clStore, QStringLiteral("software\\größe"), QStringLiteral("FENSTER"), CRegistryValue::clDWord(2));

    // The query uses the capital ẞ, which folds to ß, and so it reaches the first key and its 2; a
    // 9 here would mean that the two keys had been taken for one.
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\GRÖẞE"), QStringLiteral("fenster")).dwGetNumber(), 2u);
    QStringList aclSubKeys;
    ASSERT_EQ(clStore.lQuerySubKeys(QStringLiteral("software"), aclSubKeys), ERROR_SUCCESS);
    // "GRÖSSE" is another name than "Größe": case folding does not turn ß into ss.
    EXPECT_EQ(aclSubKeys, (QStringList{QStringLiteral("Größe"), QStringLiteral("GRÖSSE")}));
    const QString clStrText = QString::fromUtf8(readFile(userFile()));
    EXPECT_TRUE(clStrText.contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Größe]\n\"Fenster\"=dword:00000002\n")))
        << clStrText.toStdString();
}

TEST_F(CRegistryStoreTest, KeysAreCreatedListedInStoredOrderAndDeletedWithTheirSubkeys)
{
    CRegistryStore clStore(HKEY_CURRENT_USER);
    // Missing keys on the way are created too: the second path makes Alpha and Tief besides
    // Tiefer. The three names below App are deliberately out of alphabetical order, so a sorted
    // listing would fail the comparison below.
    for (const char* pszKey : {"App\\Zeta", "App\\Alpha\\Tief\\Tiefer", "App\\Mitte"})
        ASSERT_EQ(clStore.lCreateKey(QString::fromUtf8(pszKey)), ERROR_SUCCESS);
    vPut(clStore, QStringLiteral("App\\Alpha\\Tief"), QStringLiteral("v"), CRegistryValue::clDWord(3));

    // The entry already in the list has to survive: lQuerySubKeys appends to what the caller
    // passes in. That is why the list is cleared before it is used again further down.
    QStringList aclNames{QStringLiteral("schon da")};
    ASSERT_EQ(clStore.lQuerySubKeys(QStringLiteral("App"), aclNames), ERROR_SUCCESS);
    EXPECT_EQ(aclNames, (QStringList{QStringLiteral("schon da"), QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Mitte")}));

    // The second argument is a path relative to the first and may span several levels, in any
    // case. Tief goes although it holds a value and a subkey, Tiefer goes with it, and the parent
    // Alpha stays.
    EXPECT_EQ(clStore.lDeleteKey(QStringLiteral("App"), QStringLiteral("alpha\\tief")), ERROR_SUCCESS);
    EXPECT_EQ(CRegistryStore(HKEY_CURRENT_USER).lOpenKey(QStringLiteral("App\\Alpha\\Tief\\Tiefer")), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(CRegistryStore(HKEY_CURRENT_USER).lOpenKey(QStringLiteral("App\\Alpha")), ERROR_SUCCESS);
    EXPECT_EQ(clStore.lDeleteKey(QStringLiteral("App"), QStringLiteral("Alpha")), ERROR_SUCCESS);

    aclNames.clear();
    ASSERT_EQ(CRegistryStore(HKEY_CURRENT_USER).lQuerySubKeys(QStringLiteral("App"), aclNames), ERROR_SUCCESS);
    EXPECT_EQ(aclNames, (QStringList{QStringLiteral("Zeta"), QStringLiteral("Mitte")}));
}

TEST_F(CRegistryStoreTest, FailuresAnswerTheRegistryResultCodes)
{
    CRegistryStore clStore(HKEY_CURRENT_USER);
    vPut(clStore, QStringLiteral("Da"), QStringLiteral("Wert"), CRegistryValue::clDWord(1));
    CRegistryValue clValue;
    QStringList aclNames;
    struct Case {
        const char* pszWhat;
        long lResult;
        long lExpected;
    };
    // The calls run while the table is being built, and a braced list is evaluated from left to
    // right. The order therefore matters: "Wert" must be deleted just before the entry that finds
    // it gone, and new entries that need it belong above these two. A path may end in one
    // backslash but not begin with one or contain two in a row. Setting a value never creates its
    // key: it answers ERROR_KEY_DELETED where a query answers ERROR_FILE_NOT_FOUND.
    const Case aCases[] = {
        {"open a missing key", clStore.lOpenKey(QStringLiteral("Fehlt")), ERROR_FILE_NOT_FOUND},
        {"open with a trailing backslash", clStore.lOpenKey(QStringLiteral("Da\\")), ERROR_SUCCESS},
        {"open with a leading backslash", clStore.lOpenKey(QStringLiteral("\\Da")), ERROR_BAD_PATHNAME},
        {"create with a doubled backslash", clStore.lCreateKey(QStringLiteral("Da\\\\Neu")), ERROR_BAD_PATHNAME},
        {"create with a control character", clStore.lCreateKey(QStringLiteral("Da\nNeu")), ERROR_BAD_PATHNAME},
        {"query a missing value", clStore.lQueryValue(QStringLiteral("Da"), QStringLiteral("Fehlt"), clValue), ERROR_FILE_NOT_FOUND},
        {"query in a missing key", clStore.lQueryValue(QStringLiteral("Fehlt"), QStringLiteral("Wert"), clValue), ERROR_FILE_NOT_FOUND},
        {"set in a missing key", clStore.lSetValue(QStringLiteral("Fehlt"), QStringLiteral("Wert"), clValue), ERROR_KEY_DELETED},
        {"delete a missing value", clStore.lDeleteValue(QStringLiteral("Da"), QStringLiteral("Fehlt")), ERROR_FILE_NOT_FOUND},
        {"delete a missing subkey", clStore.lDeleteKey(QStringLiteral("Da"), QStringLiteral("Fehlt")), ERROR_FILE_NOT_FOUND},
        {"delete an empty subkey", clStore.lDeleteKey(QStringLiteral("Da"), QString()), ERROR_BAD_PATHNAME},
        {"list a missing key", clStore.lQuerySubKeys(QStringLiteral("Fehlt"), aclNames), ERROR_FILE_NOT_FOUND},
        {"a root the store does not keep", CRegistryStore(HKEY_CURRENT_CONFIG).lOpenKey(QString()), ERROR_INVALID_HANDLE},
        {"delete a value", clStore.lDeleteValue(QStringLiteral("da"), QStringLiteral("WERT")), ERROR_SUCCESS},
        {"the deleted value is gone", clStore.lQueryValue(QStringLiteral("Da"), QStringLiteral("Wert"), clValue), ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.lResult, c.lExpected) << c.pszWhat;
    // A failing call of its own comes first, so the check of the error text does not depend on
    // which table entry happened to run last.
    EXPECT_EQ(clStore.lOpenKey(QStringLiteral("Fehlt")), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(clStore.cStrGetErrorText().isEmpty());
    // The list was passed to the listing of a missing key, which must add nothing to it.
    EXPECT_TRUE(aclNames.isEmpty());
}

TEST_F(CRegistryStoreTest, EachRootHasItsOwnFile)
{
    for (HKEY hRoot : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) {
        CRegistryStore clStore(hRoot);
        // Each root stores its own handle number under the same key and value name, so a mix-up of
        // two roots would show in the number read back.
        vPut(clStore, QStringLiteral("K"), QStringLiteral("Wurzel"), CRegistryValue::clDWord(hRoot));
    }
    for (const char* pszRoot : {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"}) {
        const QByteArray baText = readFile(registryDir() + u'/' + QLatin1StringView(pszRoot) + QStringLiteral(".reg"));
        EXPECT_TRUE(baText.startsWith(QByteArray("[") + pszRoot + "\\K]\n")) << baText.constData();
        // Exactly one such line per file means that no root's write ended up in the file of
        // another.
        EXPECT_EQ(baText.count("\"Wurzel\""), 1) << pszRoot;
    }
    EXPECT_EQ(clGet(HKEY_LOCAL_MACHINE, QStringLiteral("K"), QStringLiteral("Wurzel")).dwGetNumber(), HKEY_LOCAL_MACHINE);
}

TEST_F(CRegistryStoreTest, AChangeRereadsTheFileSoAnOlderReaderLosesNothing)
{
    CRegistryStore clFirst(HKEY_CURRENT_USER);
    vPut(clFirst, QStringLiteral("Geteilt"), QStringLiteral("a"), CRegistryValue::clDWord(1));
    CRegistryValue clValue;
    // This query makes the first store read the file while it holds only "a". What it then
    // remembers is out of date as soon as the second store writes.
    ASSERT_EQ(clFirst.lQueryValue(QStringLiteral("Geteilt"), QStringLiteral("a"), clValue), ERROR_SUCCESS);

    CRegistryStore clSecond(HKEY_CURRENT_USER);
    ASSERT_EQ(clSecond.lSetValue(QStringLiteral("Geteilt"), QStringLiteral("b"), CRegistryValue::clDWord(2)), ERROR_SUCCESS);
    // Writing out the remembered state here would drop "b". The file has to be read again as part
    // of the change, so that "b" and "c" both stand in it afterwards.
    ASSERT_EQ(clFirst.lSetValue(QStringLiteral("Geteilt"), QStringLiteral("c"), CRegistryValue::clDWord(3)), ERROR_SUCCESS);

    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("Geteilt"), QStringLiteral("b")).dwGetNumber(), 2u);
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("Geteilt"), QStringLiteral("c")).dwGetNumber(), 3u);
}

TEST_F(CRegistryStoreTest, TwoProcessesWritingIntoOneKeyAtTheSameTimeKeepEveryValue)
{
    // Each of the two processes writes this many values into the same key, 300 in all. Every write
    // changes the shared file, so a writer working from an outdated copy would wipe out values of
    // the other.
    constexpr int iCount = 150;
    QProcess aclWriters[2];
    const char* apszPrefixes[2] = {"erster", "zweiter"};
    for (int i = 0; i < 2; ++i) {
        aclWriters[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The writer takes the key, a prefix for the value names and the count. The check below
        // expects the names "erster0" to "erster149", and likewise for "zweiter", each holding its
        // own index.
        aclWriters[i].start(QStringLiteral(BORVANE_REGISTRY_WRITER),
                            {QStringLiteral("Software\\Gemeinsam"), QString::fromLatin1(apszPrefixes[i]), QString::number(iCount)});
    }
    // Both are started before either is waited for; waiting inside the first loop would run them
    // one after the other and test nothing. The limit is two minutes for each wait.
    for (QProcess& clWriter : aclWriters) {
        ASSERT_TRUE(clWriter.waitForFinished(120000));
        EXPECT_EQ(clWriter.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(clWriter.exitCode(), 0);
    }
    CRegistryStore clStore(HKEY_CURRENT_USER);
    for (const char* pszPrefix : apszPrefixes) {
        for (int i = 0; i < iCount; ++i) {
            CRegistryValue clValue;
            ASSERT_EQ(clStore.lQueryValue(QStringLiteral("Software\\Gemeinsam"), QLatin1StringView(pszPrefix) + QString::number(i), clValue),
                      ERROR_SUCCESS) << pszPrefix << i;
            EXPECT_EQ(clValue.dwGetNumber(), static_cast<std::uint32_t>(i));
        }
    }
}

TEST_F(CRegistryStoreTest, DamagedLinesAreReportedWhenAskedForAndKeptVerbatimByLaterWrites)
{
    // The byte C3 opens a sequence of two bytes in UTF-8, but 28 is a plain parenthesis and cannot
    // continue it, so this line cannot be decoded.
    const QByteArray baInvalidUtf8("\"kaputt-utf8\"=\"\xC3\x28\"");
    const QByteArray baDamagedHeader("[HKEY_CURRENT_USER\\Verlore");
    const QByteArray baText = QByteArray("; von Hand gepflegt\n"
                                         "[HKEY_CURRENT_USER\\App]\n"
                                         "\"gut\"=dword:00000007\n"
                                         "\"offen\"=\"kein Ende\n"
                                         "\"kurz\"=dword:0000\n"
                                         "\"halb\"=hex:01,0\n"
                                         "\"fremd\"=hex(2):41,00\n"
                                         "\"flucht\"=\"a\\qb\"\n"
                                         "Müll ohne Form\n")
        + baInvalidUtf8 + "\n"
        + "\"auch gut\"=\"ja\"\n"
        + baDamagedHeader + "\n"
        + "\"drinnen\"=dword:00000001\n"
        + "[HKEY_CURRENT_USER\\Danach]\n"
        + "\"ende\"=hex:0a,0b";  // no final line break
    // A placeholder in the folder's name stays part of the name in the messages.
    qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(path(QStringLiteral("Registry %1"))));
    const QString clStrUserFile = writeFile(QStringLiteral("Registry %1/HKEY_CURRENT_USER.reg"), baText);

    struct Case {
        const char* pszName;
        int iLine;
    };
    const Case aDamaged[] = {{"offen", 4}, {"kurz", 5}, {"halb", 6}, {"fremd", 7}, {"flucht", 8}, {"kaputt-utf8", 10}};
    for (const Case& c : aDamaged) {
        CRegistryStore clStore(HKEY_CURRENT_USER);
        CRegistryValue clValue;
        EXPECT_EQ(clStore.lQueryValue(QStringLiteral("App"), QString::fromLatin1(c.pszName), clValue), ERROR_BADDB) << c.pszName;
        // Both arguments go into one call of arg, which fills the places in a single pass. Two
        // chained calls would put the line number into the %1 of the folder's name.
        EXPECT_EQ(clStore.cStrGetErrorText(),
                  QStringLiteral("Die Registrierungsdatei '%1' ist in Zeile %2 beschädigt; der Wert kann nicht gelesen werden.")
                      .arg(clStrUserFile, QString::number(c.iLine)));
    }
    // Damage stays confined to its own line: values before, between and after the bad lines remain
    // readable, the last one even without a final line break.
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("App"), QStringLiteral("gut")).dwGetNumber(), 7u);
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("App"), QStringLiteral("auch gut")).cStrGetText(), QStringLiteral("ja"));
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("Danach"), QStringLiteral("ende")).baGetBytes(), QByteArray("\x0a\x0b"));
    // The values after a damaged header belong to no key that can be named.
    EXPECT_EQ(CRegistryStore(HKEY_CURRENT_USER).lOpenKey(QStringLiteral("Verlore")), ERROR_FILE_NOT_FOUND);

    // A write keeps every line it could not read; setting a damaged value replaces its line.
    CRegistryStore clStore(HKEY_CURRENT_USER);
    vPut(clStore, QStringLiteral("App"), QStringLiteral("neu"), CRegistryValue::clDWord(8));
    // The name matches "kurz" without regard to case, so the damaged line is replaced rather than
    // joined by a second value of the same name.
    vPut(clStore, QStringLiteral("App"), QStringLiteral("KURZ"), CRegistryValue::clDWord(5));
    const QByteArray baAfter = readFile(clStrUserFile);
    // Each text must fill a whole line, hence the line breaks around it; only the first line of
    // the file has none before it.
    for (const QByteArray& baKept : {QByteArray("; von Hand gepflegt"), QByteArray("\"offen\"=\"kein Ende"),
                                     QByteArray("\"halb\"=hex:01,0"), QByteArray("\"fremd\"=hex(2):41,00"),
                                     QByteArray("\"flucht\"=\"a\\qb\""), QByteArray("Müll ohne Form"), baInvalidUtf8,
                                     baDamagedHeader, QByteArray("\"drinnen\"=dword:00000001")})
        EXPECT_TRUE(baAfter.contains("\n" + baKept + "\n") || baAfter.startsWith(baKept + "\n")) << baKept.constData();
    EXPECT_FALSE(baAfter.contains("dword:0000\n"));
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("App"), QStringLiteral("kurz")).dwGetNumber(), 5u);
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("App"), QStringLiteral("neu")).dwGetNumber(), 8u);
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("App"), QStringLiteral("gut")).dwGetNumber(), 7u);
    EXPECT_EQ(clGet(HKEY_CURRENT_USER, QStringLiteral("Danach"), QStringLiteral("ende")).baGetBytes(), QByteArray("\x0a\x0b"));
    // The kept line is still reported as damaged after the file has been rewritten.
    clGet(HKEY_CURRENT_USER, QStringLiteral("App"), QStringLiteral("offen"), ERROR_BADDB);
}

TEST_F(CRegistryStoreTest, ADeletedKeyHandsItsUnreadableBlockToItsParent)
{
    // The header "[kaputt" lacks its bracket, so it and the value "y" belong to no key with a name
    // and hang on to B, the last readable key before them.
    writeFile(QStringLiteral("Registry/HKEY_CURRENT_USER.reg"),
              "[HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\A\\B]\n\"x\"=dword:00000001\n[kaputt\n\"y\"=dword:00000002\n");
    CRegistryStore clStore(HKEY_CURRENT_USER);
    ASSERT_EQ(clStore.lDeleteKey(QStringLiteral("A"), QStringLiteral("B")), ERROR_SUCCESS);
    // Deleting B removes its header and "x", while the two lines that could not be assigned move
    // up to A. The comparison covers the whole file, including the empty line that closes a block.
    EXPECT_EQ(readFile(userFile()), QByteArray("[HKEY_CURRENT_USER\\A]\n[kaputt\n\"y\"=dword:00000002\n\n"));
}

TEST_F(CRegistryStoreTest, ContentTypesOfFileExtensionsComeFromTheMimeDatabase)
{
    // Nothing has been stored in this root yet; the key and its value answer without any entry
    // made by the test.
    EXPECT_EQ(clGet(HKEY_CLASSES_ROOT, QStringLiteral(".htm"), QStringLiteral("Content Type")).cStrGetText(), QStringLiteral("text/html"));
    EXPECT_EQ(clGet(HKEY_CLASSES_ROOT, QStringLiteral(".PNG"), QStringLiteral("content type")).cStrGetText(), QStringLiteral("image/png"));
    EXPECT_EQ(CRegistryStore(HKEY_CLASSES_ROOT).lOpenKey(QStringLiteral(".htm")), ERROR_SUCCESS);
    // These calls mark the limits of the derived value: only the name "Content Type", only an
    // extension that is known and written with its dot, and only below HKEY_CLASSES_ROOT.
    clGet(HKEY_CLASSES_ROOT, QStringLiteral(".htm"), QStringLiteral("Anderer Wert"), ERROR_FILE_NOT_FOUND);
    clGet(HKEY_CLASSES_ROOT, QStringLiteral(".keine-bekannte-endung"), QStringLiteral("Content Type"), ERROR_FILE_NOT_FOUND);
    clGet(HKEY_CLASSES_ROOT, QStringLiteral("htm"), QStringLiteral("Content Type"), ERROR_FILE_NOT_FOUND);
    clGet(HKEY_CURRENT_USER, QStringLiteral(".htm"), QStringLiteral("Content Type"), ERROR_FILE_NOT_FOUND);

    // A value the file holds wins.
    CRegistryStore clStore(HKEY_CLASSES_ROOT);
    vPut(clStore, QStringLiteral(".htm"), QStringLiteral("Content Type"), CRegistryValue::clString(QStringLiteral("text/x-eigen")));
    EXPECT_EQ(clGet(HKEY_CLASSES_ROOT, QStringLiteral(".htm"), QStringLiteral("Content Type")).cStrGetText(), QStringLiteral("text/x-eigen"));
}

TEST_F(CRegistryStoreTest, AFileTheUserMayNotWriteCannotBeOpenedAndStaysUnchanged)
{
    // Permission bits do not hold root back, so the read-only file below would still be writable
    // and the test would fail without cause.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write every file";
    CRegistryStore clStore(HKEY_CURRENT_USER);
    vPut(clStore, QStringLiteral("Fest"), QStringLiteral("a"), CRegistryValue::clDWord(1));
    const QByteArray baBefore = readFile(userFile());
    ASSERT_TRUE(QFile::setPermissions(userFile(), QFile::ReadOwner));
    // Opening already demands write access, although the file could still be read. The same store
    // wrote to it a moment ago, so the permission has to be looked at anew and not taken from the
    // earlier success.
    EXPECT_EQ(clStore.lOpenKey(QStringLiteral("Fest")), ERROR_ACCESS_DENIED);
    EXPECT_EQ(clStore.lSetValue(QStringLiteral("Fest"), QStringLiteral("b"), CRegistryValue::clDWord(2)), ERROR_ACCESS_DENIED);
    EXPECT_EQ(readFile(userFile()), baBefore);
    QFile::setPermissions(userFile(), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

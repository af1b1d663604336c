/*
 * Follows currency entries from the setting string through the application's table into the page's
 * text lists, back into application arrays, and out into a script file. clTableFrom builds the
 * page table that the tests work on, and vUnderGermanLocale wraps conversions so that a decimal
 * comma in the process locale would show up in the results. Page texts use a comma, while the
 * script needs a dot. The script tests write a real file into a temporary folder and compare it
 * byte for byte, and a CScriptedInteraction alive during the call collects the messages.
 */
#include "Applikationen/Kestrum/Applikation/Kestrum/CCurrencyTable.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CUserCurrencyList.h"
#include "BasicTools/CScriptedInteraction.h"
#include "support/TempDirFixture.h"

#include <QFile>
#include <QLocale>

#include <clocale>
#include <gtest/gtest.h>

namespace {

// The table of the generation page: the base currencies and the user's own from the setting.
CUserCurrencyList clTableFrom(const QString& clStrSetting)
{
    CCurrencyTable clApplication;
    clApplication.vMergeUserCurrencies(clStrSetting);
    CUserCurrencyList clTable;
    // The three arrays do not say where the base currencies end and the user's own begin, so this
    // boundary is carried over separately.
    clTable.m_iLastBaseCurrency = clApplication.m_iLastBaseCurrency;
    EXPECT_TRUE(clTable.fKonvertApplicationArrays2LocalArrays(clApplication.m_clStrAryIsoCodeName, clApplication.m_clStrAryIsoCode,
                                                              clApplication.m_clDFlAryKurs));
    return clTable;
}

// Runs the body under a German locale for the C library and for Qt, as the users have it.
template <typename Body>
void vUnderGermanLocale(Body body)
{
    // The name is copied into a string because a later setlocale call may overwrite the storage
    // the returned pointer refers to.
    const std::string strOld = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // A default-constructed QLocale takes the default in force at this moment, so it has to be
    // made before setDefault.
    const QLocale clOld;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    body();
    // A failing ASSERT inside the body returns from the lambda alone, so both locales are still
    // put back.
    QLocale::setDefault(clOld);
    std::setlocale(LC_ALL, strOld.c_str());
}

class CUserCurrencyListTest : public TempDirFixture {};

} // namespace

TEST(CUserCurrencyList, FactorsGoBetweenNumbersAndCommaTextsInTheCLocale)
{
    vUnderGermanLocale([] {
        // The setting holds name, code and factor in turn, each closed by a carriage return.
        CUserCurrencyList clTable = clTableFrom(QStringLiteral("Schweizer Franken\rCHF\r1,5383\r"));
        EXPECT_EQ(clTable.m_clStrAryKurs.value(0), "40,339900");
        // The twelve base currencies take indexes 0 to 11, so the first user entry is at 12. Its
        // 1,5383 went through a double and comes back with six decimals as 1,538300.
        EXPECT_EQ(clTable.m_clStrAryKurs.value(12), "1,538300");
        EXPECT_EQ(clTable.cStrGetUserEntries(), "Schweizer Franken\rCHF\r1,538300\r");

        // Edits of the page go back; only the user entries take their factor texts.
        clTable.m_clStrAryKurs[1] = "9,9";
        clTable.m_clStrAryKurs[12] = "1,25";
        clTable.m_clStrAryIsoCodeName.append("Krone");
        clTable.m_clStrAryIsoCode.append("DKK");
        clTable.m_clStrAryKurs.append("7,4");
        QStringList clNames, clCodes;
        // The 3.0 is a filler that matches no factor in use, so an entry the conversion leaves
        // alone can be told from one it writes.
        QList<double> clFactors(12, 3.0);
        ASSERT_TRUE(clTable.fKonvertLocalArrays2ApplicationArrays(clNames, clCodes, clFactors));
        EXPECT_EQ(clFactors.size(), 14);
        // The base entry keeps the filler although its text was changed to 9,9, while the user
        // entries at 12 and 13 are parsed from their texts. The list grows from 12 to 14 to hold
        // the appended one.
        EXPECT_EQ(clFactors[1], 3.0);
        EXPECT_EQ(clFactors[12], 1.25);
        EXPECT_EQ(clFactors[13], 7.4);
        EXPECT_EQ(clCodes.last(), "DKK");
        // The entries are joined from the texts as they stand, so the edited 1,25 is not padded to
        // six decimals.
        EXPECT_EQ(clTable.cStrGetUserEntries(), "Schweizer Franken\rCHF\r1,25\rKrone\rDKK\r7,4\r");
    });
    CUserCurrencyList clBaseOnly = clTableFrom(QString());
    EXPECT_EQ(clBaseOnly.cStrGetUserEntries(), QString());
}

TEST(CUserCurrencyList, SplitsTheSettingByItsFieldEnds)
{
    struct Case {
        const char* pszSetting;
        bool fOk;
        QStringList clNames;
        QList<double> clFactors;
    };
    // A last field without its carriage return is dropped and is no error: the Y after 2,5 starts
    // no second entry and the parse still succeeds. An empty setting is valid too and gives empty
    // lists.
    const Case aCases[] = {
        {"Schweizer Franken\rCHF\r1,5383\r", true, {"Schweizer Franken"}, {1.5383}},
        {"A\r\rB\r", false, {}, {}},
        {"A\r\rB\rC\r", false, {}, {}},   // the empty code still moves B to the factor and C to the next name
        {"X\rXX\r2,5\rY", true, {"X"}, {2.5}},
        {"", true, {}, {}},
        {"\rA\rB\r3\r", true, {"\rA"}, {3.0}},   // a carriage return at position 0 ends no field
    };
    for (const Case& c : aCases) {
        QStringList clNames, clCodes;
        QList<double> clFactors;
        EXPECT_EQ(CUserCurrencyList::fParse(QString::fromUtf8(c.pszSetting), clNames, clCodes, &clFactors), c.fOk) << c.pszSetting;
        // After a refused setting the lists are not compared, so the empty lists in those rows
        // promise nothing about what fParse leaves behind.
        if (c.fOk) {
            EXPECT_EQ(clNames, c.clNames);
            EXPECT_EQ(clFactors, c.clFactors);
        }
    }
}

TEST_F(CUserCurrencyListTest, TheScriptBlockIsReplacedBetweenItsMarkers)
{
    // The head stops right after the start marker and the tail begins with the end marker, so
    // whatever lies between them is the part to be replaced, line ends included.
    const QByteArray baHead = "// qkUtil.js\r\nvar qkCurrFactor = new Array();\r\n// --- Konfigurierbares Array Start";
    const QByteArray baTail = "// --- Konfigurierbares Array Ende\r\nfunction qkConvert(a, b) {\r\n  return a * b;\r\n}\r\n";
    const QByteArray baOldBlock = "\r\nqkCurrFactor[\"XXX\"]= 1.0;\r\n";
    const QString clStrFile = writeFile("qkUtil.js", baHead + baOldBlock + baTail);

    CScriptedInteraction clInteraction;
    // Declared outside the lambda because the same table is written a second time after the locale
    // has been restored. Both writes must give the same block, whatever the locale.
    CUserCurrencyList clTable;
    vUnderGermanLocale([&] {
        clTable = clTableFrom(QStringLiteral("Schweizer Franken\rCHF\r1,5383\r"));
        // The name ends up in a line comment of the script, where a line break would turn the rest
        // of it into code. Carriage return and line feed each become a space, hence the two spaces
        // in the expected text.
        clTable.m_clStrAryIsoCodeName.append(QStringLiteral("Zeile\r\nUmbruch"));
        clTable.m_clStrAryIsoCode.append(QStringLiteral("A\"B\\"));
        clTable.m_clStrAryKurs.append(QStringLiteral("2,5"));
        EXPECT_TRUE(clTable.fWriteCurrencyScript(clStrFile));
    });
    // Each entry opens with its own line break and the last one also closes with one, which puts
    // the end marker on a fresh line. Factors have a dot and six decimals even under the German
    // locale, and umlauts are single bytes, such as F6 for ö, not UTF-8 pairs.
    QByteArray baBlock = "\r\nqkCurrFactor[\"BEF\"]= 40.339900;    // Belgische Franc"
                         "\r\nqkCurrFactor[\"DEM\"]= 1.955830;    // Deutsche Mark"
                         "\r\nqkCurrFactor[\"EUR\"]= 1.000000;    // Euro"
                         "\r\nqkCurrFactor[\"FIM\"]= 5.945730;    // Finnische Mark"
                         "\r\nqkCurrFactor[\"FRF\"]= 6.559570;    // Franz\xF6sische Franc"
                         "\r\nqkCurrFactor[\"GRD\"]= 340.750000;    // Griechische Drachme"
                         "\r\nqkCurrFactor[\"IEP\"]= 0.787564;    // Irisches Pfund"
                         "\r\nqkCurrFactor[\"ITL\"]= 1936.270000;    // Italienische Lira"
                         "\r\nqkCurrFactor[\"NLG\"]= 2.203710;    // Niederl\xE4ndische Gulden"
                         "\r\nqkCurrFactor[\"ATS\"]= 13.760300;    // \xD6sterreichische Schilling"
                         "\r\nqkCurrFactor[\"PTE\"]= 200.482000;    // Portugisische Escudo"
                         "\r\nqkCurrFactor[\"ESP\"]= 166.386000;    // Spanische Peseta"
                         "\r\nqkCurrFactor[\"CHF\"]= 1.538300;    // Schweizer Franken"
                         "\r\nqkCurrFactor[\"A\\\"B\\\\\"]= 2.500000;    // Zeile  Umbruch\r\n";
    EXPECT_EQ(readFile(clStrFile), baHead + baBlock + baTail);
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());

    // Without an end marker the block goes after the start marker and nothing is removed.
    writeFile("qkUtil.js", baHead + "\r\nrest();\r\n");
    EXPECT_TRUE(clTable.fWriteCurrencyScript(clStrFile));
    // The block's closing line break meets the one that already followed the start marker, so an
    // empty line stands before rest().
    EXPECT_EQ(readFile(clStrFile), baHead + baBlock + "\r\nrest();\r\n");
}

TEST_F(CUserCurrencyListTest, AScriptWithoutUsableMarkersOrFileStaysAndIsReported)
{
    // Each fixture fails for its own reason: the start marker is missing, both are missing, or
    // just a line break follows the start marker.
    const QByteArray aFixtures[] = {
        "var a;\r\nvar b;\r\n// --- Konfigurierbares Array Ende\r\nfunction f() {}\r\n",   // everything before the end would go
        "var a;\r\n",
        "var a;\r\n// --- Konfigurierbares Array Start\r\n",                                 // at most 3 bytes after the start
    };
    CUserCurrencyList clTable = clTableFrom(QString());
    for (const QByteArray& baFixture : aFixtures) {
        // A fresh recorder for each fixture keeps the count of one report tied to this single
        // write.
        CScriptedInteraction clInteraction;
        const QString clStrFile = writeFile("qkUtil.js", baFixture);
        EXPECT_FALSE(clTable.fWriteCurrencyScript(clStrFile));
        // A refused write must leave the file byte for byte as it was, not emptied or half
        // written.
        EXPECT_EQ(readFile(clStrFile), baFixture);
        ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
        EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(
            QStringLiteral("Die Datei \"%1\" enthält die Markierung \"// --- Konfigurierbares Array Start\" nicht vor der "
                           "Markierung \"// --- Konfigurierbares Array Ende\".\r\nDie Währungstabelle wurde nicht geschrieben.")
                .arg(clStrFile)));
    }
    CScriptedInteraction clInteraction;
    EXPECT_FALSE(clTable.fWriteCurrencyScript(path("fehlt.js")));
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.contains(path("fehlt.js")));
    // The failed write must not create the file as a side effect of opening it.
    EXPECT_FALSE(QFile::exists(path("fehlt.js")));
}

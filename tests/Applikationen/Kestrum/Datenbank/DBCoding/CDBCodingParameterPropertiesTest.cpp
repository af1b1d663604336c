// The Properties string of action parameters and what a value may be: keys
// without case, the first of two equal keys, the escaped ";", the rewrite of
// one key, the items a type does not allow, the characters an editor lets
// through, the always-valid values and the checks of every type.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include <gtest/gtest.h>

namespace {

// Reads the literals as UTF-8, so that the bytes C3 BE in the tables become the one character þ
// and umlauts compare correctly with the strings the class returns.
QString cStr(const char* psz)
{
    return QString::fromUtf8(psz);
}

} // namespace

// Each row goes through the three readers, because they differ on purpose: text that is no number
// still exists as a property but counts as 0. A caller that must tell "maxlen=abc" from an absent
// maxlen therefore needs bPropertyExist, not the number.
TEST(CodingParameterProperties, KeysReadWithoutCaseAndTheFirstOfTwoCounts)
{
    struct Case {
        const char* pszProperties;
        const char* pszKey;
        const char* pszValue;
        int iNumber;
        bool fExists;
    };
    // A ";" ends an item, so inside a value it is stored as þ followed by a comma: "aþ,b" reads as
    // "a;b". An item without "=" such as "flag" does not count as existing, and empty items
    // between semicolons are skipped. Numbers are read from the leading digits, so "12abc" gives
    // 12.
    const Case aCases[] = {
        {"MAXLEN=80;case=1", "maxlen", "80", 80, true},
        {"maxlen=80", "case", "", 0, false},
        {"maxlen=50;maxlen=20", "maxlen", "50", 50, true},
        {"maxlen=50;MaxLen=20", "MAXLEN", "50", 50, true},
        {"exclusion=a\xC3\xBE,b", "exclusion", "a;b", 0, true},
        {"flag;case=1", "flag", "", 0, false},
        {"case=-1", "case", "-1", -1, true},
        {"maxlen=12abc", "maxlen", "12abc", 12, true},
        {"maxlen=abc", "maxlen", "abc", 0, true},
        {"", "maxlen", "", 0, false},
        {";;maxlen=3;", "maxlen", "3", 3, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszProperties);
        EXPECT_EQ(CDBCodingParameter::GetProperty(cStr(c.pszProperties), cStr(c.pszKey)), cStr(c.pszValue));
        EXPECT_EQ(CDBCodingParameter::GetPropertyAsInt(cStr(c.pszProperties), cStr(c.pszKey)), c.iNumber);
        EXPECT_EQ(CDBCodingParameter::bPropertyExist(cStr(c.pszProperties), cStr(c.pszKey)), c.fExists);
    }
}

TEST(CodingParameterProperties, SettingAKeyRewritesItsItemsAndEndsEveryItem)
{
    struct Case {
        const char* pszProperties;
        const char* pszKey;
        const char* pszValue;
        const char* pszExpected;
    };
    // An existing key keeps its place among the items, an absent one is appended. The key takes
    // the spelling of the call, so CASE=0 becomes case=-1, and the last item gets its closing ";"
    // even if the input had none.
    const Case aCases[] = {
        {"maxlen=50;case=0;multiline=0", "case", "1", "maxlen=50;case=1;multiline=0;"},
        {"maxlen=50", "case", "1", "maxlen=50;case=1;"},
        {"maxlen=50;CASE=0", "case", "-1", "maxlen=50;case=-1;"},
        {"", "exclusion", "<;>", "exclusion=<\xC3\xBE,>;"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszProperties);
        const QString clStrNew = CDBCodingParameter::cStrWithProperty(cStr(c.pszProperties), cStr(c.pszKey), cStr(c.pszValue));
        EXPECT_EQ(clStrNew, cStr(c.pszExpected));
        // Writing escapes the ";" and reading has to undo it: "<;>" is stored as "<þ,>" and must
        // come back as "<;>".
        EXPECT_EQ(CDBCodingParameter::GetProperty(clStrNew, cStr(c.pszKey)), cStr(c.pszValue)) << "reads back";
    }
}

TEST(CodingParameterProperties, TheRemainingItemsAreThoseNotAllowed)
{
    QStringList clStrAry;
    // The first argument lists the allowed keys, the second holds the properties. "Case=0" is
    // allowed through "case", and what remains is the whole item "foo=1", not just its key.
    CDBCodingParameter::GetRemainingProperties(QStringLiteral("maxlen;case;exclusion;multiline"), QStringLiteral("maxlen=5;foo=1;Case=0"),
                                               &clStrAry);
    EXPECT_EQ(clStrAry, QStringList{QStringLiteral("foo=1")});
}

TEST(CodingParameterProperties, LegalCharactersFollowTypeAndProperties)
{
    QString clStrText;
    // case=1 takes the lower-case letters out and exclusion takes out the characters it lists. The
    // tab stays legal in a one-line text, whereas the line feed needs multiline=1.
    CDBCodingParameter::vGetLegalChars(&clStrText, QStringLiteral("case=1;exclusion=<>"), CPT_Text);
    EXPECT_FALSE(clStrText.contains(u'a'));
    EXPECT_FALSE(clStrText.contains(u'<'));
    EXPECT_FALSE(clStrText.contains(u'>'));
    EXPECT_TRUE(clStrText.contains(u'\t'));
    EXPECT_TRUE(clStrText.contains(u'A'));
    EXPECT_TRUE(clStrText.contains(QChar(0x20AC))) << "the euro sign is code 128 of the code page";
    EXPECT_FALSE(clStrText.contains(u'\n'));
    CDBCodingParameter::vGetLegalChars(&clStrText, QStringLiteral("multiline=1"), CPT_Text);
    EXPECT_TRUE(clStrText.contains(u'\n'));

    struct Case {
        long lType;
        const char* pszProperties;
        const char* pszLegal;
    };
    // Two outcomes look alike to a caller that passes an empty string: CPT_Datensicht empties the
    // text, while CPT_Auswahl and type 7 do not touch it. The prefilled "unchanged" tells them
    // apart. CPT_Mehrfachauswahl allows digits alone because its value is a number whose bits
    // stand for the choices.
    const Case aCases[] = {
        {CPT_Zahl, "percent=1", "1234567890-%"},
        {CPT_Zahl, "", "1234567890-"},
        {CPT_Farbe, "", "1234567890ABCDEFabcdef#"},
        {CPT_Datensicht, "", ""},
        {CPT_Fliesskomma, "decimaldivider=,", "1234567890-,"},
        {CPT_Index, "", "1234567890"},
        {CPT_Mehrfachauswahl, "0;1;A", "1234567890"},
        {CPT_Auswahl, "", "unchanged"},
        {7, "", "unchanged"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.lType);
        QString clStrLegal = QStringLiteral("unchanged");
        CDBCodingParameter::vGetLegalChars(&clStrLegal, cStr(c.pszProperties), c.lType);
        EXPECT_EQ(clStrLegal, cStr(c.pszLegal));
    }
    // clStrText still holds the set of the multiline call, so the exact size also shows that the
    // old content is replaced and not extended.
    CDBCodingParameter::vGetLegalChars(&clStrText, QString(), CPT_Ressource);
    EXPECT_EQ(clStrText.size(), 96);
}

TEST(CodingParameterProperties, NamesNumbersAndAlwaysValidValues)
{
    // Blanks, brackets, underscores, digits and umlauts may stand in a name, a hyphen may not.
    EXPECT_TRUE(CDBCodingParameter::fIsValidName(QStringLiteral("Breite (px)")));
    EXPECT_TRUE(CDBCodingParameter::fIsValidName(QStringLiteral("Größe_2")));
    EXPECT_FALSE(CDBCodingParameter::fIsValidName(QStringLiteral("Breite-px")));
    // The comma is taken as a decimal divider. Reading stops at the first character that no longer
    // fits, so "1,5,5" gives 1.5 and "-2.25x" gives -2.25. Text without a leading number gives 0
    // and no failure.
    EXPECT_DOUBLE_EQ(CDBCodingParameter::GetDoubleFromString(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(CDBCodingParameter::GetDoubleFromString(QStringLiteral("1,5,5")), 1.5);
    EXPECT_DOUBLE_EQ(CDBCodingParameter::GetDoubleFromString(QStringLiteral("-2.25x")), -2.25);
    EXPECT_DOUBLE_EQ(CDBCodingParameter::GetDoubleFromString(QStringLiteral("abc")), 0.0);
    // The value of a field mask is a number with one bit for each chosen field. For minfields=3
    // the three lowest bits are set, binary 111, which is 7; for minfields=0 no bit is set.
    EXPECT_EQ(CDBCodingParameter::GetValidValue(CPT_Feldmaske, QStringLiteral("minfields=3")), QStringLiteral("7"));
    EXPECT_EQ(CDBCodingParameter::GetValidValue(CPT_Feldmaske, QStringLiteral("minfields=0")), QStringLiteral("0"));
    // Where a type has a lower limit, the limit itself serves as the valid value: minvalue=4 gives
    // "4", and minamount=2 below gives "2".
    EXPECT_EQ(CDBCodingParameter::GetValidValue(CPT_Zahl, QStringLiteral("minvalue=4;maxvalue=9")), QStringLiteral("4"));
    EXPECT_EQ(CDBCodingParameter::GetValidValue(CPT_Farbe, QString()), QStringLiteral("#000000"));
    EXPECT_EQ(CDBCodingParameter::GetValidValue(CPT_Index, QStringLiteral("minamount=2")), QStringLiteral("2"));
    EXPECT_EQ(CDBCodingParameter::cStrTypeName(7), QStringLiteral("unbekannt"));
    EXPECT_EQ(CDBCodingParameter::cStrTypeName(14), QStringLiteral("unbekannt"));
    EXPECT_EQ(CDBCodingParameter::cStrTypeName(CPT_Fliesskomma), QStringLiteral("Fliesskomma-Zahl"));
}

// For CPT_Zahl a percent sign needs percent=1, must stand once and at the end, and limits the
// number to 100: "150%" fails although maxvalue is 200. A minus sign or a "#" is accepted at the
// front alone.
TEST(CodingParameterValues, EveryTypeChecksItsValues)
{
    struct Case {
        long lType;
        const char* pszProperties;
        const char* pszValue;
        // Set while the value is still being typed. The limits are then not applied, since 999 or
        // 0 may be on the way to a valid number, but a misplaced sign as in "1-2" is refused at
        // once.
        bool fTyping;
        // Set when the value was picked and not written. A picked text passes although it exceeds
        // maxlen, and a data view or resource group is accepted in no other way; here even an
        // empty resource group passes.
        bool fPicked;
        const char* pszMessage;   // empty: valid
    };
    // The masks count set bits, not size. With two to three fields allowed, 3 (binary 11) and 5
    // (101) hold two fields and 7 (111) three, while 1 holds one and 15 four. CPT_Mehrfachauswahl
    // begins with its smallest and largest number of choices, so "1;2;A;B;C" accepts 3 but neither
    // 0 nor 7. A text without maxlen has the limit 0, which makes "x" too long.
    const Case aCases[] = {
        {CPT_Text, "case=0", "x", false, false, "Der Text ist zu lang"},
        {CPT_Text, "maxlen=5", "", false, false, ""},
        {CPT_Text, "maxlen=50;case=-1", "abC", false, false, "Der Text enthält ungültige Zeichen"},
        {CPT_Text, "maxlen=50;multiline=0", "a\r\nb", false, false, "Der Text enthält ungültige Zeichen"},
        {CPT_Text, "maxlen=50;multiline=1", "a\r\nb", false, false, ""},
        {CPT_Text, "maxlen=50;multiline=0", "a\tb", false, false, ""},
        {CPT_Text, "maxlen=1", "too long", false, true, ""},
        {CPT_Text, "maxlen=50", "Ungültiger\xC2\xA0Wert!", false, false, "Der Wert ist ungültig"},
        {CPT_Zahl, "percent=1;maxvalue=100", "50%", false, false, ""},
        {CPT_Zahl, "percent=1;maxvalue=100", "%50", false, false, "Ungültiges Prozentzeichen"},
        {CPT_Zahl, "percent=1;maxvalue=100", "5%0", false, false, "Ungültiges Prozentzeichen"},
        {CPT_Zahl, "percent=1;maxvalue=200", "150%", false, false, "Ungültiges Prozentzeichen"},
        {CPT_Zahl, "percent=1;maxvalue=100", "50%%", false, false, "Ungültiges Prozentzeichen"},
        {CPT_Zahl, "percent=0;maxvalue=100", "50%", false, false, "Ungültiges Prozentzeichen"},
        {CPT_Zahl, "minvalue=-10;maxvalue=10", "-5", false, false, ""},
        {CPT_Zahl, "minvalue=-10;maxvalue=10", "5-5", false, false, "Ungültiges Minuszeichen"},
        {CPT_Zahl, "maxvalue=10", "999", true, false, ""},
        {CPT_Zahl, "maxvalue=10", "999", false, false, "Der Wert ist grösser als der maximal gültige Wert"},
        {CPT_Zahl, "minvalue=3;maxvalue=10", "2", false, false, "Der Wert ist kleiner als der minimal gültige Wert"},
        {CPT_Farbe, "", "#00ff00", false, false, ""},
        {CPT_Farbe, "", "00#ff00", false, false, "Üngültiges \"#\"-Zeichen"},
        {CPT_Datensicht, "", "Js", false, false, "Datensicht nicht ausgewählt."},
        {CPT_Datensicht, "", "Js", false, true, ""},
        {CPT_Ressourcengruppe, "", "", false, false, "Ressourcengruppe nicht ausgewählt."},
        {CPT_Ressourcengruppe, "", "", false, true, ""},
        {CPT_Fliesskomma, "decimaldivider=,;minvalue=0;maxvalue=10", "1.5", false, false, "Ungültiger Dezimaltrenner"},
        {CPT_Fliesskomma, "decimaldivider=,;minvalue=0;maxvalue=10", "1,5,5", false, false, "Maximal ein Dezimaltrennzeichen erlaubt"},
        {CPT_Fliesskomma, "decimaldivider=,;minvalue=0;maxvalue=10", "12,5", false, false,
         "Der Wert ist grösser als der maximal gültige Wert"},
        {CPT_Fliesskomma, "decimaldivider=,;minvalue=0;maxvalue=10", "2,5", false, false, ""},
        {CPT_Fliesskomma, "decimaldivider=.;minvalue=0;maxvalue=10", "1-2", true, false, "Ungültiges Minuszeichen"},
        // Both the range and the divider fail: the message is the last one's.
        {CPT_Fliesskomma, "decimaldivider=.;minvalue=0;maxvalue=10", "12,5", false, false, "Ungültiger Dezimaltrenner"},
        {CPT_Index, "minamount=1;maxamount=5", "6", false, false, "Der Anzahl ist grösser als die maximal gültige Anzahl"},
        {CPT_Index, "minamount=1;maxamount=5", "0", false, false, "Die Anzahl ist kleiner als die minimal gültige Anzahl"},
        {CPT_Index, "minamount=1;maxamount=5", "0", true, false, ""},
        {CPT_Feldmaske, "minfields=2;maxfields=3", "3", false, false, ""},
        {CPT_Feldmaske, "minfields=2;maxfields=3", "5", false, false, ""},
        {CPT_Feldmaske, "minfields=2;maxfields=3", "7", false, false, ""},
        {CPT_Feldmaske, "minfields=2;maxfields=3", "1", false, false,
         "Die Anzahl der Felder ist kleiner als die minimal gültige Feldanzahl"},
        {CPT_Feldmaske, "minfields=2;maxfields=3", "15", false, false,
         "Die Anzahl der Felder ist grösser als die maximal gültige Feldanzahl"},
        {CPT_Mehrfachauswahl, "1;2;A;B;C", "3", false, false, ""},
        {CPT_Mehrfachauswahl, "1;2;A;B;C", "0", false, false, "Die Anzahl der gewählten Auswahlmöglichkeiten ist zu klein."},
        {CPT_Mehrfachauswahl, "1;2;A;B;C", "7", false, false, "Die Anzahl der gewählten Auswahlmöglichkeiten ist zu gross."},
        {CPT_Ressource, "resourcetype=1", "anything", false, false, ""},
        {7, "", "anything", false, false, ""},
    };
    for (const Case& c : aCases) {
        // Many rows share a type or its properties, so the trace needs all three parts to name the
        // failing row.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::number(c.lType), cStr(c.pszProperties), cStr(c.pszValue)).toStdString());
        // A valid value must leave the caller's message alone. The prefilled text would reveal a
        // message that is cleared or written without need.
        QString clStrMessage = QStringLiteral("untouched");
        const bool fValid = CDBCodingParameter::fIsValid(cStr(c.pszValue), cStr(c.pszProperties), c.lType, &clStrMessage, c.fTyping,
                                                         c.fPicked);
        EXPECT_EQ(fValid, *c.pszMessage == 0);
        EXPECT_EQ(clStrMessage, *c.pszMessage == 0 ? QStringLiteral("untouched") : cStr(c.pszMessage));
    }
}

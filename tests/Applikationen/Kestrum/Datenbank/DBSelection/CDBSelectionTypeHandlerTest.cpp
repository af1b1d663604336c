// Selection settings without a data view: the settings string as written
// and read in every version, the option texts and their enumeration, the
// validation of stored values, the repair of the settings, and the ids
// inside composite values.
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CSelectionRules.h"

#include <gtest/gtest.h>

namespace {

// The no-break space that ends every item of version 3.
QString cStrItems(std::initializer_list<const char*> apszItems)
{
    QString clStrText;
    for (const char* pszItem : apszItems)
        clStrText += QString::fromUtf8(pszItem) + QChar(0xA0);
    return clStrText;
}

// Runs the enumeration from the start and returns each option as "display=value", so Ja, true,
// Nein, false gives "Ja=true" and "Nein=false". It moves the handler's counter but leaves the
// settings as they are.
QStringList clStrAryOptions(CDBSelectionTypeHandler& clHandler)
{
    QStringList clStrAryOptions;
    // The position is kept in the handler between calls, so it is put back to the first option
    // here; otherwise an earlier enumeration would decide where this one begins.
    clHandler.m_iCounter = 0;
    for (;;) {
        QString clStrValue;
        const QString clStrDisplay = clHandler.clStrGetNextValue(nullptr, &clStrValue);
        // Either sign ends the list. An option with an empty display text would therefore also
        // stop it.
        if (clStrDisplay.isEmpty() || clHandler.m_iCounter == -1)
            break;
        clStrAryOptions << clStrDisplay + u'=' + clStrValue;
    }
    return clStrAryOptions;
}

} // namespace

TEST(CDBSelectionTypeHandlerTest, WritesTheSettingsStringInTheOrderOfItsItems)
{
    // A new handler is a text selection without texts, and the text mark is written even when
    // nothing follows it. The defaults are added only on request.
    CDBSelectionTypeHandler clDefaults;
    EXPECT_EQ(clDefaults.clStrGetCodingPara(), cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt"}));
    clDefaults.vSetDefaultText();
    EXPECT_EQ(clDefaults.clStrGetCodingPara(), cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "Ja", "true", "Nein", "false"}));

    // The items aren't sorted by their numbers: 12_IdxFldId comes before 11_WertFeld. An index
    // field of -1 is written out, and no text mark follows because the source is a data view.
    CDBSelectionTypeHandler clView;
    clView.m_lSourceKind = AQ_Datensicht;
    clView.m_lSourceTableId = 7;
    clView.m_lDisplayFieldId = 11;
    clView.m_lIndexFieldId = -1;
    clView.m_lValueFieldId = 12;
    EXPECT_EQ(clView.clStrGetCodingPara(),
              cStrItems({"-:#3#:-", "1_AQ=1", "3_StId=7", "10_AusWaFldId=11", "12_IdxFldId=-1", "11_WertFeld=12", "13_AusWaTy=2"}));

    // The flag has to be set before vSetDefaultText, which chooses the texts by it. A multiple
    // selection gets plain display texts in place of display/value pairs, and only then are the
    // counts written.
    CDBSelectionTypeHandler clMultiple;
    clMultiple.m_fMultiSel = true;
    clMultiple.m_iMinSel = 1;
    clMultiple.m_iMaxSel = 3;
    clMultiple.vSetDefaultText();
    EXPECT_EQ(clMultiple.clStrGetCodingPara(), cStrItems({"-:#3#:-", "1_AQ=4", "2_MultiSel=1", "14_MinSel=1", "15_MaxSel=3", "16_1.Txt",
                                                          "1. Mehrfachauswahl", "2. Mehrfachauswahl"}));
}

TEST(CDBSelectionTypeHandlerTest, ReadsEveryVersionAndWritesVersionThree)
{
    // The expected options are "display=value" texts as the enumeration helper builds them. The
    // written string is given separately, since each version read is written back as version 3.
    struct Case {
        const char* pszName;
        // A version 0 string carries no flag for multiple selection, so the handler must know it
        // before reading. The same kind of list would otherwise be taken as pairs.
        bool fMultipleBefore;
        QString clStrSettings;
        QStringList clStrAryOptions;
        int iMin;
        int iMax;
        QString clStrWritten;
    };
    // In "1;2;Rot;Gelb" the first two entries are the minimum and maximum, and the remaining texts
    // get the mask values 1 and 2. Once the text mark is passed, an entry such as "2_MultiSel=1"
    // is an option and no longer a setting.
    const Case aCases[] = {
        {"version 0 pairs", false, "A;a;B;b", {"A=a", "B=b"}, 0, 0, cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "A", "a", "B", "b"})},
        {"version 0 multiple with min and max", true, "1;2;Rot;Gelb", {"Rot=1", "Gelb=2"}, 1, 2,
         cStrItems({"-:#3#:-", "1_AQ=4", "2_MultiSel=1", "14_MinSel=1", "15_MaxSel=2", "16_1.Txt", "Rot", "Gelb"})},
        {"version 2 with ';'", false, "-:#2#:-;1_AQ=4;16_1.Txt;X;x;", {"X=x"}, 0, 0,
         cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "X", "x"})},
        {"unused ids are dropped", false, cStrItems({"-:#3#:-", "1_AQ=4", "4_ResGrpId=5", "16_1.Txt", "J", "j"}), {"J=j"}, 0, 0,
         cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "J", "j"})},
        {"text after the mark is text", false, cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "2_MultiSel=1", "v"}), {"2_MultiSel=1=v"}, 0, 0,
         cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "2_MultiSel=1", "v"})},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDBSelectionTypeHandler clHandler;
        clHandler.m_fMultiSel = c.fMultipleBefore;
        clHandler.vSetCodingPara(&c.clStrSettings);
        // The options are read before the string is written, so the last check also shows that
        // enumerating leaves nothing behind in the settings.
        EXPECT_EQ(clStrAryOptions(clHandler), c.clStrAryOptions);
        EXPECT_EQ(clHandler.m_iMinSel, c.iMin);
        EXPECT_EQ(clHandler.m_iMaxSel, c.iMax);
        EXPECT_EQ(clHandler.clStrGetCodingPara(), c.clStrWritten);
    }
}

TEST(CDBSelectionTypeHandlerTest, VersionCharacterComesFromTheMarker)
{
    // The marker may stand anywhere: "x-:#2#:-y" gives '2'. Text without it, or with its two
    // halves in reverse order, counts as version '0', the form that has no marker.
    const std::pair<const char*, char> aCases[] = {
        {"-:#3#:-", '3'}, {"x-:#2#:-y", '2'}, {"A;a", '0'}, {"#:- -:#", '0'}, {"", '0'},
    };
    for (const auto& [pszText, cVersion] : aCases)
        EXPECT_EQ(CDBSelectionTypeHandler::cGetSelectionVersion(QString::fromUtf8(pszText)), cVersion) << pszText;
}

TEST(CDBSelectionTypeHandlerTest, AMultipleTextSelectionOffersAtMostThirtyOneOptions)
{
    // Each option of a multiple selection has one bit as its value, so the number of options is
    // limited by the mask and not by the list.
    CDBSelectionTypeHandler clHandler;
    clHandler.m_fMultiSel = true;
    // Forty items, nine more than can be offered. In this mode each item is an option of its own
    // and not half of a pair.
    for (int i = 0; i < 40; ++i)
        clHandler.m_clStrAryItems << QStringLiteral("O%1").arg(i);
    QStringList clStrAryValues;
    // The counter isn't set first, because a new handler already begins at the first option.
    for (;;) {
        QString clStrValue;
        if (clHandler.clStrGetNextValue(nullptr, &clStrValue).isEmpty() || clHandler.m_iCounter == -1)
            break;
        clStrAryValues << clStrValue;
    }
    // Fatal on purpose, since first(), last() and the index access below need a filled list.
    ASSERT_EQ(clStrAryValues.size(), 31);
    EXPECT_EQ(clStrAryValues.first(), QStringLiteral("1"));
    EXPECT_EQ(clStrAryValues[1], QStringLiteral("2"));
    // Option 31 has bit 30, and 2^30 = 1073741824 is the highest single bit that a signed 32-bit
    // number holds as a positive value.
    EXPECT_EQ(clStrAryValues.last(), QStringLiteral("1073741824"));
    EXPECT_EQ(clHandler.m_iCounter, -1);
}

TEST(CDBSelectionTypeHandlerTest, ValidatesStoredValuesOfTextSelections)
{
    // fMultiple is an expected result: the flag has to come out of the settings string and isn't
    // set by the test.
    struct Case {
        const char* pszName;
        QString clStrSettings;
        bool fMultiple;
        const char* pszValue;
        bool fValid;
        const char* pszReason;
    };
    // Ja/true and Nein/false: a stored value is compared with the second text of each pair, never
    // with the displayed one.
    const QString clStrSingle = cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "Ja", "true", "Nein", "false"});
    // Three options of which one or two may be chosen, so both limits can be broken with small
    // masks.
    const QString clStrMultiple = cStrItems({"-:#3#:-", "1_AQ=4", "2_MultiSel=1", "14_MinSel=1", "15_MaxSel=2", "16_1.Txt", "A", "B", "C"});
    // The number of set bits is compared with the limits: 5 (101) chooses A and C and fits, 0
    // chooses none, and 7 (111) chooses three where two are allowed. 4294967296 is 2^32, whose
    // lower 32 bits are all zero, so it counts as no choice. A number beyond 64 bits is refused
    // for its count and not for its spelling.
    const Case aCases[] = {
        {"value of an option, any case", clStrSingle, false, "FALSE", true, ""},
        {"display text is no value", clStrSingle, false, "Ja", false, "Ungültiger Auswahlwert."},
        {"settings without texts", cStrItems({"-:#3#:-", "1_AQ=4"}), false, "true", false, "Der Eintrag für die Aktion ist fehlerhaft."},
        {"mask within the counts", clStrMultiple, true, "5", true, ""},
        {"letters in a mask", clStrMultiple, true, "12a", false, "Ungültiger Auswahlwert."},
        {"empty mask", clStrMultiple, true, "", false, "Ungültiger Auswahlwert."},
        {"too few", clStrMultiple, true, "0", false, "Die Anzahl der gewählten Auswahlmöglichkeiten ist zu klein."},
        {"too many", clStrMultiple, true, "7", false, "Die Anzahl der gewählten Auswahlmöglichkeiten ist zu gross."},
        {"a mask beyond 31 bits is counted over its 32 bits", clStrMultiple, true, "4294967296", false,
         "Die Anzahl der gewählten Auswahlmöglichkeiten ist zu klein."},
        {"a mask beyond 64 bits", clStrMultiple, true, "99999999999999999999999", false,
         "Die Anzahl der gewählten Auswahlmöglichkeiten ist zu gross."},
        {"other source kinds take anything", cStrItems({"-:#3#:-", "1_AQ=2"}), false, "x", true, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDBSelectionTypeHandler clHandler;
        clHandler.vSetCodingPara(&c.clStrSettings);
        // Fatal, because with the wrong mode the value would be judged by the other set of rules
        // and the checks below would mean nothing.
        ASSERT_EQ(clHandler.m_fMultiSel, c.fMultiple);
        EXPECT_EQ(clHandler.fIsVarParaValid(QString::fromUtf8(c.pszValue)), c.fValid);
        // A valid value leaves the reason empty, which is why the accepted cases have an empty
        // text here.
        EXPECT_EQ(clHandler.m_clStrReason, QString::fromUtf8(c.pszReason));
    }
}

TEST(CDBSelectionTypeHandlerTest, RepairsTextSettings)
{
    // A repair has two results, the reason and the settings as they stand afterwards. Both are
    // checked, since the handler is changed in place.
    struct Case {
        const char* pszName;
        QString clStrSettings;
        QString clStrRepaired;
        const char* pszReason;
    };
    // A lone pair is doubled with the suffix "_1", so Ja/true gains Ja_1/true_1. Of five texts the
    // last has no partner and is removed. A minimum of 3 with only two options goes back to 0 and
    // isn't lowered to 2.
    const Case aCases[] = {
        {"one pair is widened to two", cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "Ja", "true"}),
         cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "Ja", "true", "Ja_1", "true_1"}),
         "Auswahl enthält weniger als 2 Werte. Die Auswahl wird mit Defaultwerten auf 2 Werte erweitert."},
        {"an odd text goes", cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "A", "a", "B", "b", "C"}),
         cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "A", "a", "B", "b"}),
         "Die Aktion Auswahl enthält eine ungleiche Anzahl von anzuzeigenden und einzusetzenden Texten. Die Anzahl wird angepasst."},
        {"no texts get the defaults", cStrItems({"-:#3#:-", "1_AQ=4"}),
         cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "Ja", "true", "Nein", "false"}), "Die Aktion Auswahl enthält keine Auswahltexte."},
        {"a sound selection stays", cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "A", "a", "B", "b"}),
         cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "A", "a", "B", "b"}), ""},
        {"a minimum above the options", cStrItems({"-:#3#:-", "1_AQ=4", "2_MultiSel=1", "14_MinSel=3", "15_MaxSel=0", "16_1.Txt", "A", "B"}),
         cStrItems({"-:#3#:-", "1_AQ=4", "2_MultiSel=1", "14_MinSel=0", "15_MaxSel=0", "16_1.Txt", "A", "B"}),
         "Die vorgegebene Mindestanzahl ist größer als die Anzahl aller Datensätze."},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDBSelectionTypeHandler clHandler;
        clHandler.vSetCodingPara(&c.clStrSettings);
        // An empty reason stands for settings that needed no change. The call returns false even
        // if the repair succeeded, so the result tells whether something was wrong and not whether
        // the settings are usable now.
        EXPECT_EQ(clHandler.fCheckTableConsistency(), *c.pszReason == 0);
        EXPECT_EQ(clHandler.m_clStrReason, QString::fromUtf8(c.pszReason));
        EXPECT_EQ(clHandler.clStrGetCodingPara(), c.clStrRepaired);
    }
}

TEST(CDBSelectionTypeHandlerTest, DefaultValues)
{
    CDBSelectionTypeHandler clSingle;
    const QString clStrSingle = cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "Rot", "r", "Blau", "b"});
    clSingle.vSetCodingPara(&clStrSingle);
    QString clStrDisplay;
    // The default of a single selection is its first option: the value is returned and the display
    // text comes back through the pointer. The pointer may be null, as in the multiple case below.
    EXPECT_EQ(clSingle.clStrGetDefaultParaValue(&clStrDisplay), QStringLiteral("r"));
    EXPECT_EQ(clStrDisplay, QStringLiteral("Rot"));

    CDBSelectionTypeHandler clMultiple;
    const QString clStrMultiple = cStrItems({"-:#3#:-", "1_AQ=4", "2_MultiSel=1", "14_MinSel=3", "15_MaxSel=0", "16_1.Txt", "A", "B", "C"});
    clMultiple.vSetCodingPara(&clStrMultiple);
    // A multiple selection starts with as many options as its minimum asks for, taken from the
    // first: 1 + 2 + 4 = 7 for three. The maximum of 0 doesn't hold this back.
    EXPECT_EQ(clMultiple.clStrGetDefaultParaValue(nullptr), QStringLiteral("7"));
}

TEST(CDBSelectionTypeHandlerTest, RewritesIdsInsideCompositeValues)
{
    // The parts are the marker, "1", the field ID 12, the content "Kunde 4" and the source ID 8.
    // IDs are replaced by their position, so a number inside the content stays untouched.
    const QString clStrValue = cStrItems({"-:#3#:-", "1", "12", "Kunde 4", "8"});
    QString clStrChanged = clStrValue;
    // An ID that doesn't occur gives false and leaves the text exactly as it was, so callers can
    // store the value only when it changed.
    EXPECT_FALSE(CDBSelectionTypeHandler::fChangeSourceTableIdInVariablePara(clStrChanged, 7, 9));
    EXPECT_EQ(clStrChanged, clStrValue);
    EXPECT_TRUE(CDBSelectionTypeHandler::fChangeSourceTableIdInVariablePara(clStrChanged, 8, 9));
    EXPECT_EQ(clStrChanged, cStrItems({"-:#3#:-", "1", "12", "Kunde 4", "9"}));
    // Continues with the text changed above, so the final value has to carry both new IDs, 13 and
    // 9.
    EXPECT_TRUE(CDBSelectionTypeHandler::fChangeFieldTableIdInVariablePara(clStrChanged, 12, 13));
    EXPECT_EQ(clStrChanged, cStrItems({"-:#3#:-", "1", "13", "Kunde 4", "9"}));
    EXPECT_EQ(CDBSelectionTypeHandler::lGetSourceTableIdFromVariablePara(clStrChanged), 9);

    // Version 2 separates the parts with ';'. The rewritten value keeps its version and separator,
    // unlike a settings string, which is written as version 3.
    const QString clStrOld = QStringLiteral("-:#2#:-;1;12;K;8;");
    EXPECT_EQ(CDBSelectionTypeHandler::lGetSourceTableIdFromVariablePara(clStrOld), 8);
    QString clStrOldChanged = clStrOld;
    EXPECT_TRUE(CDBSelectionTypeHandler::fChangeSourceTableIdInVariablePara(clStrOldChanged, 8, 3));
    EXPECT_EQ(clStrOldChanged, QStringLiteral("-:#2#:-;1;12;K;3;"));

    // Four parts only, so the 8 at the end stands where the content belongs and mustn't be taken
    // for the source ID. The change is refused, the source ID is reported as -1, and resolving the
    // value gives an empty text.
    const QString clStrShort = cStrItems({"-:#3#:-", "1", "12", "8"});
    QString clStrShortChanged = clStrShort;
    EXPECT_FALSE(CDBSelectionTypeHandler::fChangeSourceTableIdInVariablePara(clStrShortChanged, 8, 9));
    EXPECT_EQ(CDBSelectionTypeHandler::lGetSourceTableIdFromVariablePara(clStrShort), -1);
    EXPECT_EQ(CDBSelectionTypeHandler::lGetSourceTableIdFromVariablePara(QStringLiteral("A;a")), -1);
    CDBSelectionTypeHandler clHandler;
    EXPECT_EQ(clHandler.clStrGetValueFromVarPara(clStrShort), QString());
}

TEST(CDBSelectionTypeHandlerTest, ChainedRenumberingsMoveEachReferenceOnce)
{
    // 17 became 42 while 42 became 50: the reference to 17 ends at 42, not 50.
    const QHash<long, long> clMoves{{17, 42}, {42, 50}};
    // Each of the three field references is looked up once by its old ID. Applying the moves one
    // after another would make the result depend on the order of the QHash, which isn't defined.
    CDBSelectionTypeHandler clHandler;
    clHandler.m_lDisplayFieldId = 17;
    clHandler.m_lValueFieldId = 42;
    clHandler.m_lIndexFieldId = 5;
    EXPECT_TRUE(clHandler.fRemapFieldBindingIds(clMoves));
    EXPECT_EQ(clHandler.m_lDisplayFieldId, 42);
    EXPECT_EQ(clHandler.m_lValueFieldId, 50);
    // 5 isn't among the moves, so the reference stays; the call still returns true because the
    // others changed.
    EXPECT_EQ(clHandler.m_lIndexFieldId, 5);
    // The same moves applied to a stored value must agree with those in the settings, or the value
    // would name another index field than its selection. Only the third part changes.
    QString clStrValue = cStrItems({"-:#3#:-", "1", "17", "K", "8"});
    EXPECT_TRUE(CDBSelectionTypeHandler::fRemapFieldTableIdsInVariablePara(clStrValue, clMoves));
    EXPECT_EQ(clStrValue, cStrItems({"-:#3#:-", "1", "42", "K", "8"}));
}

TEST(CDBSelectionTypeHandlerTest, TheCoreAsksTheRegisteredSelectionRules)
{
    // Nothing in this test registers the rules, so they have to be in place before its body runs.
    // The fatal check keeps the null pointer from being used.
    CSelectionRules* pclRules = CSelectionRules::pclGet();
    ASSERT_NE(pclRules, nullptr);
    const QString clStrSettings = cStrItems({"-:#3#:-", "1_AQ=4", "16_1.Txt", "Ja", "true", "Nein", "false"});
    // The rules work on the settings string alone, so the caller needs no handler of its own. The
    // default value is "true", the value of the first pair and not its display text.
    const CSelectionRules::CSelection clSelection = pclRules->clReadSelection(clStrSettings);
    EXPECT_EQ(clSelection.clStrDefaultValue, QStringLiteral("true"));
    EXPECT_EQ(clSelection.iSourceKind, AQ_Textliste);
    EXPECT_FALSE(clSelection.fMultipleChoice);
    QString clStrReason;
    EXPECT_TRUE(pclRules->fIsSelectionValueValid(clStrSettings, QStringLiteral("false"), clStrReason));
    // The reason is returned through the last argument and has the same text that the handler
    // itself gives for an unknown value.
    EXPECT_FALSE(pclRules->fIsSelectionValueValid(clStrSettings, QStringLiteral("vielleicht"), clStrReason));
    EXPECT_EQ(clStrReason, QStringLiteral("Ungültiger Auswahlwert."));
    QString clStrValue = cStrItems({"-:#3#:-", "1", "12", "K", "8"});
    EXPECT_TRUE(pclRules->fChangeSourceTableIdInSelection(clStrValue, 8, 9));
    EXPECT_EQ(clStrValue, cStrItems({"-:#3#:-", "1", "12", "K", "9"}));
}

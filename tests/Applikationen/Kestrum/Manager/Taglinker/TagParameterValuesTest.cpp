// The stored form of each parameter type, both ways, and the masks cut to
// the names a row holds.
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TagParameterValues.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversion between a row's value and the text and id fields of a parameter record, in
// both directions. SStored is a comparable copy of those fields; vStore puts one into a record and
// clStored takes one out. The write test fills a record with old content, calls vWrite and
// compares the whole record, so a stale field fails just like a wrong one. The read test fills a
// record, calls clRead and compares value and display text. The last two tests cover the bit mask
// and colour helpers on their own.
struct SStored {
    QString clStrValue;
    // The case tables fill these ids by position: {"", 0, 0, 4} is an empty text with system id 4,
    // so reordering the fields silently changes the meaning of the cases.
    long lResourceId = 0;
    long lDocumentId = 0;
    long lSystemId = 0;
    long lSourceTableId = 0;
    long lResourceGroupId = 0;
    bool operator==(const SStored&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SStored.
// A record with system id 4 prints as "" R0 D0 S4 T0 G0.
void PrintTo(const SStored& cl, std::ostream* pOut)
{
    *pOut << '"' << cl.clStrValue.toStdString() << "\" R" << cl.lResourceId << " D" << cl.lDocumentId << " S"
          << cl.lSystemId << " T" << cl.lSourceTableId << " G" << cl.lResourceGroupId;
}

SStored clStored(const CDBVariableParameter& cl)
{
    // The order must follow the fields of SStored; two swapped ids would still compile, as they
    // are all long.
    return {cl.m_clStrValue, cl.m_lResourceId, cl.m_lDocumentId, cl.m_lSystemId, cl.m_lSourceTableId, cl.m_lResourceGroupId};
}

void vStore(const SStored& cl, CDBVariableParameter& clRecord)
{
    clRecord.m_clStrValue = cl.clStrValue;
    clRecord.m_lResourceId = cl.lResourceId;
    clRecord.m_lDocumentId = cl.lDocumentId;
    clRecord.m_lSystemId = cl.lSystemId;
    clRecord.m_lSourceTableId = cl.lSourceTableId;
    clRecord.m_lResourceGroupId = cl.lResourceGroupId;
}

CIPCValue clValue(const char* pszText, bool fReference)
{
    CIPCValue cl(QString::fromUtf8(pszText));
    cl.vSetReference(fReference);
    return cl;
}

// One write: the typed value goes into a record that already holds clBefore, and clExpected is the
// complete record afterwards.
struct SWriteCase {
    const char* pszWhat;
    long lType;
    const char* pszValue;
    bool fReference;
    // How many names the row holds, which limits the bits a mask may keep.
    int iNameCount;
    SStored clBefore;
    SStored clExpected;
};

TEST(TagParameterValues, WritesEachTypeAsItsRecordHoldsIt)
{
    // Short colours are padded on the left, so "#ff" is stored as "0000ff". A mask keeps one bit
    // per name: 15 with three names is 15 & 7 = 7, and -1 with 31 names is 2147483647, while 32 or
    // more names keep all bits and store "-1". A field mask without names becomes "0", but a
    // selection without names keeps its text. A plain data view leaves the old text alone, whereas
    // a document without an anchor clears it.
    const SWriteCase aclCases[] = {
        {"text literal", 1, "Hallo", false, 0, {"", 0, 0, 4}, {"Hallo"}},
        {"text constant", 1, "4", true, 0, {"alt"}, {"", 0, 0, 4}},
        {"number constant", 2, "9", true, 0, {}, {"", 0, 0, 9}},
        {"colour #ff", 3, "#ff", false, 0, {}, {"0000ff"}},
        {"colour six digits", 3, "#A0B0C0", false, 0, {}, {"A0B0C0"}},
        {"colour empty", 3, "", false, 0, {}, {""}},
        {"colour constant", 3, "3", true, 0, {"ffffff"}, {"", 0, 0, 3}},
        {"selection one option", 4, "Rot", false, 0, {}, {"Rot"}},
        {"selection mask of three", 4, "15", false, 3, {}, {"7"}},
        {"resource", 5, "12", true, 0, {"x"}, {"", 12}},
        {"resource literal", 5, "bild.gif", false, 0, {"", 12}, {"bild.gif"}},
        {"data view with access", 6, "12%Js", true, 0, {}, {"Js", 0, 0, 0, 12}},
        {"data view plain keeps Value", 6, "12", true, 0, {"Java"}, {"Java", 0, 0, 0, 12}},
        {"document anchor", 8, "7#Anker", true, 0, {}, {"#Anker", 0, 7}},
        {"document without anchor", 8, "7", true, 0, {"#alt"}, {"", 0, 7}},
        {"document literal", 8, "seite.htm", false, 0, {"", 0, 7}, {"seite.htm"}},
        {"decimal", 9, "0,5", false, 0, {}, {"0,5"}},
        {"index", 10, "3", false, 0, {}, {"3"}},
        {"field mask of two", 11, "7", false, 2, {}, {"3"}},
        {"field mask without fields", 11, "7", false, 0, {}, {"0"}},
        {"resource group", 12, "5", true, 0, {"x"}, {"", 0, 0, 0, 0, 5}},
        {"multiple selection of 31", 13, "-1", false, 31, {}, {"2147483647"}},
        {"multiple selection of 32", 13, "-1", false, 32, {}, {"-1"}},
        {"multiple selection of 40", 13, "-1", false, 40, {}, {"-1"}},
    };
    for (const SWriteCase& clCase : aclCases) {
        // A fresh record for each case keeps fields from leaking into the next one.
        CDBVariableParameter clRecord(nullptr);
        vStore(clCase.clBefore, clRecord);
        TagParameterValues::vWrite(clCase.lType, clValue(clCase.pszValue, clCase.fReference), clCase.iNameCount, clRecord);
        EXPECT_EQ(clStored(clRecord), clCase.clExpected) << clCase.pszWhat;
    }
}

struct SReadCase {
    const char* pszWhat;
    long lType;
    SStored clStored;
    const char* pszValue;
    // Having a display text is separate from its content: a text constant has one that is empty, a
    // text literal has none.
    bool fHasDisplay;
    // The shown text when there is one; the parameter's Properties.
    const char* pszDisplay = "";
    const char* pszProperties = "";
};

// A selection of the texts Ja (true) and Nein (false), each item followed by 0xA0.
const char* const s_pszYesNo = "-:#3#:-\u00A01_AQ=4\u00A016_1.Txt\u00A0Ja\u00A0true\u00A0Nein\u00A0false\u00A0";

TEST(TagParameterValues, ReadsEachTypeIntoTheRowsValue)
{
    // Ids and text are joined again on reading: source table 12 with "Js" gives "12%Js", and
    // document 7 with "#Anker" gives "7#Anker". A data view with the text "x" gives only "12",
    // without a suffix.
    const SReadCase aclCases[] = {
        {"text constant", 1, {"", 0, 0, 4}, "4", true},
        {"text literal", 1, {"Hallo"}, "Hallo", false},
        {"resource", 5, {"", 12}, "12", true},
        {"data view Js", 6, {"Js", 0, 0, 0, 12}, "12%Js", true},
        {"data view other text", 6, {"x", 0, 0, 0, 12}, "12", true},
        {"document anchor", 8, {"#Anker", 0, 7}, "7#Anker", true},
        {"document literal", 8, {"seite.htm"}, "seite.htm", false},
        {"resource group", 12, {"", 0, 0, 0, 0, 5}, "5", true},
        {"multiple selection", 13, {"6"}, "6", true},
        {"index", 10, {"2"}, "2", false},
        // A valid choice leaves its text to the row's list; an invalid one shows why.
        {"valid selection", 4, {"false"}, "false", true, "", s_pszYesNo},
        {"invalid selection", 4, {"vielleicht"}, "vielleicht", true, "Ungültiger Auswahlwert.", s_pszYesNo},
    };
    for (const SReadCase& clCase : aclCases) {
        CDBVariableParameter clRecord(nullptr);
        vStore(clCase.clStored, clRecord);
        const CIPCValue clRead = TagParameterValues::clRead(clCase.lType, clRecord, QString::fromUtf8(clCase.pszProperties));
        EXPECT_EQ(clRead.pcGetValue(), QString::fromUtf8(clCase.pszValue)) << clCase.pszWhat;
        EXPECT_EQ(clRead.fHasDisplay(), clCase.fHasDisplay) << clCase.pszWhat;
        // The display text is compared only where one is expected.
        if (clCase.fHasDisplay) {
            EXPECT_EQ(clRead.cStrGetDisplayText(), QString::fromUtf8(clCase.pszDisplay)) << clCase.pszWhat;
        }
    }
}

// The argument is a count of low bits, held to 0 through 32: -3 gives no bits and 99 gives all of
// them. The count 32 is an edge of its own because shifting a 32-bit value by 32 is undefined in
// C++.
TEST(TagParameterValues, MasksOfZeroToThirtyTwoBitsAreDefined)
{
    EXPECT_EQ(TagParameterValues::ulLowBits(-3), 0u);
    EXPECT_EQ(TagParameterValues::ulLowBits(0), 0u);
    EXPECT_EQ(TagParameterValues::ulLowBits(31), 0x7FFFFFFFu);
    EXPECT_EQ(TagParameterValues::ulLowBits(32), 0xFFFFFFFFu);
    EXPECT_EQ(TagParameterValues::ulLowBits(99), 0xFFFFFFFFu);
}

// The hash does not count towards the six digits, so "#A0B0C0" passes and "#1234567" fails. Empty
// text and a lone "#" pass too, but a second hash does not.
TEST(TagParameterValues, AColourHasAtMostSixHexDigitsAfterAnOptionalHash)
{
    const struct {
        const char* pszText;
        bool fAccepted;
    } aclCases[] = {{"", true}, {"#", true}, {"#ff", true}, {"A0b0C0", true}, {"#A0B0C0", true},
                    {"1234567", false}, {"#1234567", false}, {"#12345g", false}, {"##12", false}};
    for (const auto& clCase : aclCases)
        EXPECT_EQ(TagParameterValues::fIsColorText(QString::fromUtf8(clCase.pszText)), clCase.fAccepted) << clCase.pszText;
}

} // namespace

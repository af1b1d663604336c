/*
 * Exercises a variant value that holds text, a character, an int, a long, a truth value or an
 * address, and checks how it is read, set, appended to, compared and copied. Operations a kind
 * does not serve raise a report and fall back, so the tests create a CScriptedInteraction before
 * the calls that may report and let it collect them. A shared helper then checks the collected
 * reports, empties the list and returns their number. A count thus covers the operations since the
 * previous count, and zero shows that a group of calls was served in full.
 */
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CVarDatum.h"
#include "Platform/System/MessageBoxTypes.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The prefix ends at the '#', so whatever the report adds after the file name is not compared.
const QString s_clStrUndefinedState = QStringLiteral("Undefinierter Zustand:\r\n \r\n[ CVarDatum.cpp#");

// The reports shown since the last call, each checked for the state report.
int iCountStateReports(CScriptedInteraction& clInteraction)
{
    int iCount = 0;
    // EXPECT does not stop the function, so a report with a wrong text or button set fails the
    // test but is still counted, and the caller's count stays meaningful.
    for (const CScriptedInteraction::Report& clReport : clInteraction.m_aclReports) {
        EXPECT_TRUE(clReport.clStrText.startsWith(s_clStrUndefinedState)) << clReport.clStrText.toStdString();
        EXPECT_EQ(clReport.uiType, static_cast<unsigned>(MB_ABORTRETRYIGNORE));
        ++iCount;
    }
    // Emptying the list lets one test count several groups of calls separately; without it the
    // second count would include the first.
    clInteraction.m_aclReports.clear();
    return iCount;
}

} // namespace

TEST(CVarDatum, NewDatumIsUndefinedAndATypedCompareReportsItsState)
{
    CScriptedInteraction clInteraction;
    // The answer has to be queued before the compare below, because the report is raised and
    // answered inside that call.
    clInteraction.vQueueAnswer(IDABORT);
    CVarDatum clDatum;
    EXPECT_EQ(clDatum.eGetType(), Dt_NotDefine);
    EXPECT_FALSE(clDatum.fIsEqualText(QStringLiteral("x")));
    // One report for two calls: asking an undefined datum for its kind is allowed, only the typed
    // compare is reported.
    EXPECT_EQ(iCountStateReports(clInteraction), 1);
    // Abbrechen asks the application to quit; the operation still goes on with its fallback.
    EXPECT_EQ(clInteraction.m_aiQuitRequests, QList<int>{2});
}

TEST(CVarDatum, EachValueKindGetsItsOwnCode)
{
    int iTarget = 0;
    struct Case { CVarDatum clDatum; En_DatenTypeBezeichnung eCode; };
    // The const char* case guards an overload trap: C++ prefers the built-in conversion from
    // pointer to bool over a conversion to QString, so a literal could silently become a truth
    // value.
    const Case aCases[] = {
        {CVarDatum(QStringLiteral("Text")), Dt_String},
        {CVarDatum("Text"), Dt_String},
        {CVarDatum('c'), Dt_Char},
        {CVarDatum(4), Dt_Int},
        {CVarDatum(4L), Dt_Long},
        {CVarDatum(true), Dt_Bool},
        {CVarDatum(static_cast<void*>(&iTarget)), Dt_Pointer},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.clDatum.eGetType(), c.eCode);

    // Setters overwrite kind and value and return the new code.
    CVarDatum clDatum(QStringLiteral("vorher"));
    EXPECT_EQ(clDatum.eSetInt(7), Dt_Int);
    EXPECT_EQ(clDatum.iGetInt(), 7);
    // Assignment from a plain text changes the kind as a setter does: the datum held the int 7
    // just before.
    clDatum = QStringLiteral("nachher");
    EXPECT_EQ(clDatum.eGetType(), Dt_String);
    EXPECT_EQ(clDatum.cStrGetText(), QStringLiteral("nachher"));
}

TEST(CVarDatum, CharacterReadsAsTextNumberAndTruthValue)
{
    CScriptedInteraction clInteraction;
    struct Case { char c; QString clStrText; int iNumber; bool fTrue; };
    // The numbers follow from reading the byte as signed: 0xE4 is 228, and 228 - 256 gives -28;
    // 0x80 is 128 and gives -128. The zero character reads as a text of length one holding a null
    // character, not as an empty text.
    const Case aCases[] = {
        {'K', QStringLiteral("K"), 75, true},
        {'\xE4', QStringLiteral("ä"), -28, true},   // a Windows-1252 byte, sign-extended as a number
        {'\x80', QStringLiteral("€"), -128, true},
        {'\0', QString(QChar()), 0, false},
    };
    for (const Case& c : aCases) {
        const CVarDatum clDatum(c.c);
        // The byte must survive the round trip: '\x80' reads as the text "€" and still comes back
        // as '\x80'.
        EXPECT_EQ(clDatum.cGetChar(), c.c);
        EXPECT_EQ(clDatum.cStrGetText(), c.clStrText);
        EXPECT_EQ(clDatum.iGetInt(), c.iNumber);
        EXPECT_EQ(clDatum.lGetLong(), c.iNumber);
        EXPECT_EQ(clDatum.fGetBool(), c.fTrue);
        // at(0) needs a non-empty expected text, which is why the zero character's row holds a
        // one-character string.
        EXPECT_EQ(*clDatum.pszGetText(), c.clStrText.at(0));
    }
    EXPECT_EQ(iCountStateReports(clInteraction), 0);
}

TEST(CVarDatum, TextAndIntegerReads)
{
    CScriptedInteraction clInteraction;
    EXPECT_EQ(CVarDatum(QStringLiteral("Ab")).cGetChar(), 'A');
    // An empty text has no first character and yields zero. That is a served read, as the final
    // count of zero reports shows.
    EXPECT_EQ(CVarDatum(QString()).cGetChar(), '\0');
    // Only the low byte of an integer is kept: 0x1234 gives 0x34.
    EXPECT_EQ(CVarDatum(0x1234).cGetChar(), '\x34');
    // Both integer kinds hold 32 bits.
    EXPECT_EQ(CVarDatum(0x100000005L).lGetLong(), 5);
    EXPECT_EQ(CVarDatum(-3L).iGetInt(), -3);

    CVarDatum clText(QStringLiteral("abc"));
    EXPECT_EQ(QString(clText.pszGetText()), QStringLiteral("abc"));
    // The pointer leads to the datum's own text, so a write through it shows in the next read:
    // index 1 turns "abc" into "aXc".
    clText.pcGetText()[1] = QLatin1Char('X');
    EXPECT_EQ(clText.cStrGetText(), QStringLiteral("aXc"));

    // An integer can be written in place through its address.
    CVarDatum clNumber(10);
    *clNumber.piGetInt() = 11;
    EXPECT_EQ(clNumber.iGetInt(), 11);
    // For an integer the pointer read gives the address of the stored number, while a datum of
    // kind Dt_Pointer gives the address it was set to.
    EXPECT_EQ(clNumber.pvGetPointer(), static_cast<void*>(clNumber.piGetInt()));
    EXPECT_EQ(iCountStateReports(clInteraction), 0);
}

TEST(CVarDatum, PointerReadsGiveTheAddressAndNeverOwnIt)
{
    CScriptedInteraction clInteraction;
    const char16_t acText[] = u"Zeiger";
    // The cast only makes the constant array fit the void* constructor. Writing through this
    // address would be undefined behaviour, so the test just reads.
    auto* pvText = const_cast<char16_t*>(acText);
    // The array is a local variable, so a datum that tried to free its address on destruction
    // would corrupt memory here.
    CVarDatum clDatum(static_cast<void*>(pvText));
    EXPECT_EQ(clDatum.pvGetPointer(), pvText);
    // Reading an address as text takes it as zero-terminated 16-bit characters, so the caller must
    // be sure that it points to such a text.
    EXPECT_EQ(clDatum.cStrGetText(), QStringLiteral("Zeiger"));
    EXPECT_TRUE(clDatum.fGetBool());
    EXPECT_EQ(clDatum.lGetLong(), static_cast<long>(reinterpret_cast<std::intptr_t>(pvText)));
    // A null address is a valid value of its kind: it reads as an empty text and as false, without
    // a report.
    EXPECT_EQ(CVarDatum(static_cast<void*>(nullptr)).cStrGetText(), QString());
    EXPECT_FALSE(CVarDatum(static_cast<void*>(nullptr)).fGetBool());
    EXPECT_EQ(iCountStateReports(clInteraction), 0);
}

TEST(CVarDatum, ReadsOfAKindTheyDoNotServeReportAndFallBack)
{
    CScriptedInteraction clInteraction;
    CVarDatum clUndefined;
    CVarDatum clText(QStringLiteral("t"));
    CVarDatum clBool(false);
    EXPECT_EQ(clUndefined.cStrGetText(), QString());
    // The fallback is dereferenced here, so it must point to a zero character and not be null.
    EXPECT_EQ(clUndefined.pszGetText()->unicode(), 0);
    EXPECT_EQ(clUndefined.iGetInt(), 0);
    EXPECT_EQ(clText.lGetLong(), 0);
    EXPECT_EQ(clBool.cGetChar(), '\0');
    EXPECT_EQ(clBool.cStrGetText(), QString());
    // Six reads, six reports: each refused read above is reported once, even when the same datum
    // is asked again.
    EXPECT_EQ(iCountStateReports(clInteraction), 6);

    // The truth-value read falls back to true, the address reads to the payload.
    EXPECT_TRUE(clText.fGetBool());
    // A refused truth-value read yields true, unlike the number reads, which yield 0. Code that
    // branches on it takes the true path for an undefined datum.
    EXPECT_TRUE(clUndefined.fGetBool());
    EXPECT_EQ(clUndefined.pvGetPointer(), nullptr);
    EXPECT_EQ(clText.piGetInt(), nullptr) << "a text must not be written through an integer address";
    // The truth value does hand out its address, but the read is still reported: the count of 7
    // below includes it.
    EXPECT_NE(clBool.piGetInt(), nullptr);
    CVarDatum clChar('\xE4');
    EXPECT_EQ(clChar.piGetInt(), nullptr);
    EXPECT_EQ(clChar.pvGetPointer(), nullptr) << "a Windows-1252 byte must not be written over a 16-bit character";
    // The two refused address reads leave the stored character alone, and this read adds no
    // report.
    EXPECT_EQ(clChar.cGetChar(), '\xE4');
    EXPECT_EQ(iCountStateReports(clInteraction), 7);
}

TEST(CVarDatum, AppendFollowsTheDatumsOwnKind)
{
    CScriptedInteraction clInteraction;
    // Each row uses one of the two expectations, the text for Dt_String and the number otherwise;
    // the other is a filler.
    struct Case { const char* pszName; CVarDatum clResult; En_DatenTypeBezeichnung eCode; QString clStrText; long lNumber; };
    // The appends run while the table is built, so their reports are already collected before the
    // loop. Worked numbers: INT_MAX + 1 wraps to INT_MIN; '\xFF' counts as -1, so 10 becomes 9; as
    // characters 0xFF + 0x02 is 0x101, of which 0x01 stays.
    const Case aCases[] = {
        {"char onto undefined", CVarDatum().AppendChar('K'), Dt_String, QStringLiteral("K"), 0},
        {"text onto undefined", CVarDatum().AppendText(QStringLiteral("ab")), Dt_String, QStringLiteral("ab"), 0},
        {"text onto text", CVarDatum(QStringLiteral("a")).AppendText(QStringLiteral("b")), Dt_String, QStringLiteral("ab"), 0},
        {"char onto text", CVarDatum(QStringLiteral("a")).AppendChar('\xE4'), Dt_String, QStringLiteral("aä"), 0},
        {"int onto int", CVarDatum(3).AppendInt(5), Dt_Int, QString(), 8},
        {"int onto undefined", CVarDatum().AppendInt(5), Dt_Int, QString(), 5},
        {"long onto undefined", CVarDatum().AppendLong(5), Dt_Long, QString(), 5},
        {"long onto long", CVarDatum(3L).AppendLong(4), Dt_Long, QString(), 7},
        {"int wraps at 32 bits", CVarDatum(INT_MAX).AppendInt(1), Dt_Int, QString(), INT_MIN},
        {"char onto int, sign-extended", CVarDatum(10).AppendChar('\xFF'), Dt_Int, QString(), 9},
        {"char onto char, modulo 256", CVarDatum('\xFF').AppendChar('\x02'), Dt_Char, QString(), 1},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(c.clResult.eGetType(), c.eCode) << c.pszName;
        // The read must suit the kind: asking a text for a number would raise a report and spoil
        // the count of zero below.
        if (c.eCode == Dt_String)
            EXPECT_EQ(c.clResult.cStrGetText(), c.clStrText) << c.pszName;
        else
            EXPECT_EQ(c.clResult.lGetLong(), c.lNumber) << c.pszName;
    }
    EXPECT_EQ(iCountStateReports(clInteraction), 0);

    // A character leaves a truth value and an address as they are.
    EXPECT_TRUE(CVarDatum(true).AppendChar('x').fIsEqualBool(true));
    // Eight bytes leave room for the move by 3, so the resulting address stays inside the array.
    char acBuffer[8] = {};
    CVarDatum clPointer(static_cast<void*>(acBuffer));
    clPointer.AppendChar('x');
    EXPECT_EQ(clPointer.pvGetPointer(), acBuffer);
    // An address is moved by the operand's value in bytes.
    clPointer.AppendPointer(reinterpret_cast<void*>(std::intptr_t(3)));
    EXPECT_EQ(clPointer.pvGetPointer(), acBuffer + 3);
    EXPECT_EQ(iCountStateReports(clInteraction), 0);
}

TEST(CVarDatum, AppendCombinationsCallersNeverUseReportAndChangeNothing)
{
    CScriptedInteraction clInteraction;
    CVarDatum clText(QStringLiteral("t"));
    clText.AppendInt(1);
    clText.AppendLong(1);
    clText.AppendPointer(nullptr);
    EXPECT_EQ(clText.cStrGetText(), QStringLiteral("t"));
    CVarDatum clNumber(3);
    clNumber.AppendText(QStringLiteral("x"));
    EXPECT_EQ(clNumber.iGetInt(), 3);
    CVarDatum clChar('a');
    // The order of kinds matters: a character can be added to an int, but an int added to a
    // character is refused.
    clChar.AppendInt(1);
    EXPECT_EQ(clChar.cGetChar(), 'a');
    // Three refused appends on the text, one on the number and one on the character make five.
    EXPECT_EQ(iCountStateReports(clInteraction), 5);
}

TEST(CVarDatum, AppendDatumCombinesValuesOfTheSameKind)
{
    CScriptedInteraction clInteraction;
    struct Case { bool f1; bool f2; bool fExpected; };
    // Truth values combine as a logical or: false with true gives true, false with false stays
    // false.
    for (const Case& c : {Case{false, true, true}, Case{false, false, false}, Case{true, false, true}}) {
        CVarDatum clDatum(c.f1);
        clDatum.AppendDatum(CVarDatum(c.f2));
        EXPECT_EQ(clDatum.fGetBool(), c.fExpected) << c.f1 << "|" << c.f2;
    }
    CVarDatum clText(QStringLiteral("Vor"));
    clText += CVarDatum(QStringLiteral("name"));
    EXPECT_EQ(clText.cStrGetText(), QStringLiteral("Vorname"));
    CVarDatum clNumber(40);
    // An int and a long count as compatible here, so 40 + 2L gives 42 without a report.
    clNumber += CVarDatum(2L);
    EXPECT_EQ(clNumber.iGetInt(), 42);
    EXPECT_EQ(iCountStateReports(clInteraction), 0);

    // Another kind of value is refused with the state report.
    clText.AppendDatum(CVarDatum(1));
    // The refused number leaves the text as it was; it is not converted and appended as "1".
    EXPECT_EQ(clText.cStrGetText(), QStringLiteral("Vorname"));
    EXPECT_EQ(iCountStateReports(clInteraction), 1);
}

// An undefined datum takes over the kind of a typed append such as AppendInt, but AppendDatum
// refuses it and leaves it undefined. The report has another opening than the state report, so the
// counting helper cannot be used here.
TEST(CVarDatum, AppendDatumOnAnUndefinedDatumRaisesTheAssertionReport)
{
    CScriptedInteraction clInteraction;
    CVarDatum clDatum;
    clDatum.AppendDatum(CVarDatum(5));
    EXPECT_EQ(clDatum.eGetType(), Dt_NotDefine);
    // ASSERT ends the test when the number is wrong, so the index below cannot reach into an empty
    // list.
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(
        QStringLiteral("Unerwartetes Ereignis:\r\nDt_NotDefine != m_eDatenTypeBezeichnung \r\n[ CVarDatum.cpp#")))
        << clInteraction.m_aclReports[0].clStrText.toStdString();
}

TEST(CVarDatum, ComparisonsAreTypedByTheDatumsKind)
{
    CScriptedInteraction clInteraction;
    // Two elements supply two different valid addresses; their contents play no part.
    int aiTargets[2] = {};
    struct Case { const char* pszName; bool fResult; bool fExpected; };
    // The comparisons are evaluated while the table is built, so the interaction has to exist
    // before it. A character and a text are comparable both ways, and a longer text is simply
    // unequal, without a report.
    const Case aCases[] = {
        {"text equal", CVarDatum(QStringLiteral("Abc")).fIsEqualText(QStringLiteral("Abc")), true},
        {"text differs in case", CVarDatum(QStringLiteral("Abc")).fIsEqualText(QStringLiteral("abc")), false},
        {"char as text", CVarDatum('x').fIsEqualText(QStringLiteral("x")), true},
        {"char against longer text", CVarDatum('x').fIsEqualText(QStringLiteral("xy")), false},
        {"one-letter text as char", CVarDatum(QStringLiteral("x")).fIsEqualChar('x'), true},
        {"longer text as char", CVarDatum(QStringLiteral("xy")).fIsEqualChar('x'), false},
        {"chars", CVarDatum('\xE4').fIsEqualChar('\xE4'), true},
        {"ints", CVarDatum(7).fIsEqualInt(7), true},
        {"longs", CVarDatum(7L).fIsEqualLong(8), false},
        {"bools", CVarDatum(false).fIsEqualBool(false), true},
        {"same address", CVarDatum(static_cast<void*>(aiTargets)).fIsEqualDatum(CVarDatum(static_cast<void*>(aiTargets))), true},
        {"other address", CVarDatum(static_cast<void*>(aiTargets)).fIsEqualDatum(CVarDatum(static_cast<void*>(aiTargets + 1))), false},
        {"same texts", CVarDatum(QStringLiteral("a")) == CVarDatum(QStringLiteral("a")), true},
        {"int and long by value", CVarDatum(5).fIsEqualDatum(CVarDatum(5L)), true},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.fResult, c.fExpected) << c.pszName;
    EXPECT_EQ(iCountStateReports(clInteraction), 0);

    // The integer kinds are told apart, even for equal numbers.
    EXPECT_FALSE(CVarDatum(5L).fIsEqualInt(5));
    // The typed compare demands the exact integer kind, whereas fIsEqualDatum above finds int 5
    // and long 5 equal.
    EXPECT_FALSE(CVarDatum(5).fIsEqualLong(5));
    EXPECT_FALSE(CVarDatum(1).fIsEqualBool(true));
    EXPECT_FALSE(CVarDatum(QStringLiteral("5")).fIsEqualDatum(CVarDatum(5)));
    // Two undefined datums are not equal to each other, so equality cannot be used to test for the
    // undefined state.
    EXPECT_FALSE(CVarDatum().fIsEqualDatum(CVarDatum()));
    EXPECT_EQ(iCountStateReports(clInteraction), 5);
}

TEST(CVarDatum, CopiesAreDeepAndKeepTheKind)
{
    CVarDatum clChar('q');
    const CVarDatum clCharCopy(clChar);
    EXPECT_EQ(clCharCopy.eGetType(), Dt_Char);
    EXPECT_EQ(clCharCopy.cGetChar(), 'q');

    CVarDatum clText(QStringLiteral("eins"));
    CVarDatum clTextCopy;
    clTextCopy.AssignDatum(clText);
    // Changing the source after the copy shows whether the two share their text: the copy must
    // still read "eins".
    clText.AppendText(QStringLiteral("zwei"));
    EXPECT_EQ(clTextCopy.cStrGetText(), QStringLiteral("eins"));

    CVarDatum& clSelf = clText;
    // Assigning a datum to itself must keep its text; an assignment that released the old value
    // before copying would lose it here.
    clText = clSelf;
    clText.eSetDatum(clText);
    EXPECT_EQ(clText.cStrGetText(), QStringLiteral("einszwei"));
    // The new value is built from the datum's own text, so that text must be read before the
    // setter replaces it.
    clText.eSetText(clText.cStrGetText() + QStringLiteral("!"));
    EXPECT_EQ(clText.cStrGetText(), QStringLiteral("einszwei!"));

    // The inner braces matter: with parentheses this line would declare a function instead of a
    // datum.
    const CVarDatum clUndefinedCopy{CVarDatum()};
    EXPECT_EQ(clUndefinedCopy.eGetType(), Dt_NotDefine);
}

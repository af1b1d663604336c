// The in-place value: what counts as equal, what the user sees, and the
// (id, text) array's look-up.
#include "UiTools/PropertyList/CIPCValue.h"
#include "UiTools/PropertyList/CIdTextArray.h"

#include <gtest/gtest.h>

namespace {

// Equality goes by the value text with letter case counting. An undefined value differs from a
// defined empty one here, although CInPlaceControl::vSetValue starts no change timer between those
// two.
TEST(CIPCValueTest, EqualsComparesValueTextsAndUndefinedOnlyWithUndefined)
{
    CIPCValue clShown("7");
    clShown.vSetDisplayText(QStringLiteral("Sieben"));
    clShown.vSetReference(true);
    struct SCase {
        const char* pszWhat;
        CIPCValue cl1;
        CIPCValue cl2;
        bool fEqual;
    };
    const SCase aCases[] = {
        {"undefined, undefined", CIPCValue(), CIPCValue(), true},
        {"undefined, empty text", CIPCValue(), CIPCValue(""), false},
        {"abc, ABC", CIPCValue("abc"), CIPCValue("ABC"), false},
        {"abc, abc", CIPCValue("abc"), CIPCValue("abc"), true},
        {"display and flags don't count", clShown, CIPCValue("7"), true},
    };
    for (const SCase& c : aCases)
        EXPECT_EQ(c.cl1.fEquals(c.cl2), c.fEqual) << c.pszWhat;
}

TEST(CIPCValueTest, ShownTextAndAssignment)
{
    CIPCValue cl;
    EXPECT_TRUE(cl.fIsUndefined());
    cl = QStringLiteral("12");
    cl.vSetDisplayText(QStringLiteral("Zwölf"));
    cl.vSetReference(true);
    EXPECT_EQ(cl.cStrGetText(), QStringLiteral("Zwölf"));
    // A literal keeps the display text but no longer shows it.
    cl = QStringLiteral("13");
    // The stored display text and the question whether it is shown are separate: after a literal
    // is assigned, cStrGetText falls back to the value text while cStrGetDisplayText still returns
    // the old one.
    EXPECT_EQ(cl.cStrGetText(), QStringLiteral("13"));
    EXPECT_EQ(cl.cStrGetDisplayText(), QStringLiteral("Zwölf"));
    EXPECT_FALSE(cl.fIsReference() || cl.fHasDisplay() || cl.fIsUndefined());
    EXPECT_EQ(cl.iGetInt(), 13);
    cl.vSetInt(-4);
    EXPECT_EQ(cl.pcGetValue(), QStringLiteral("-4"));
    // The number is read from the front: blanks are skipped and reading stops at the first other
    // character. A text without a number gives 0, just like the text "0".
    EXPECT_EQ(CIPCValue(" 42abc").iGetInt(), 42);
    EXPECT_EQ(CIPCValue("abc").iGetInt(), 0);
}

TEST(CIdTextArrayTest, FindsTheFirstIdWithoutCaseAndGrowsWithEmptyEntries)
{
    CIdTextArray cl;
    // Setting index 2 in an empty array grows it to 3 entries; the skipped entries 0 and 1 get the
    // id -1.
    cl.vSetAt(2, 30, QStringLiteral("Über"));
    ASSERT_EQ(cl.iGetSize(), 3);
    EXPECT_EQ(cl.clGetAt(0).lId, -1);
    cl.vSetAt(0, 10, QStringLiteral("über"));
    // Entries 0 and 2 both match when case is ignored, umlaut included. The lower index wins,
    // although it was filled last.
    EXPECT_EQ(cl.lFindIdByText(QStringLiteral("ÜBER")), 10);
    // 0 stands for not found, so an entry with the id 0 would look the same.
    EXPECT_EQ(cl.lFindIdByText(QStringLiteral("fehlt")), 0);
    cl.vSetSize(1);
    EXPECT_EQ(cl.iGetSize(), 1);
    cl.vRemoveAll();
    EXPECT_EQ(cl.lFindIdByText(QStringLiteral("über")), 0);
}

} // namespace

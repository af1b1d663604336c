/*
 * Checks a list of typed values and above all who owns them. Values made by the list itself,
 * through the typed adders or as copies, are freed with it, while a datum passed to iAddDatum and
 * an object behind iAddPointer stay with their owner. Adders return the index of the new entry. A
 * wrong index or a null datum gives a null pointer or -1 and a report, which a scripted
 * interaction collects.
 */
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CVarDatumArray.h"

#include <gtest/gtest.h>

namespace {

// Tells whether an object was destroyed.
struct SProbe {
    // Points to a flag of the test, which has to outlive the probe because the destructor writes
    // to it.
    bool* pfAlive;
    ~SProbe() { *pfAlive = false; }
};

} // namespace

TEST(CVarDatumArray, AddersAppendInOrderAndReturnTheIndex)
{
    CVarDatumArray clArray;
    EXPECT_EQ(clArray.iAddChar('K'), 0);
    EXPECT_EQ(clArray.iAddText(QStringLiteral("Text")), 1);
    EXPECT_EQ(clArray.iAddTextCopy(QStringLiteral("Kopie")), 2);
    EXPECT_EQ(clArray.iAddTextPtr("Zeichen"), 3);
    EXPECT_EQ(clArray.iAddInt(4), 4);
    EXPECT_EQ(clArray.iAddLong(5), 5);
    EXPECT_EQ(clArray.iAddBool(true), 6);
    EXPECT_EQ(clArray.iAddPointer(&clArray), 7);
    ASSERT_EQ(clArray.GetSize(), 8);

    EXPECT_EQ(clArray[0]->cGetChar(), 'K');
    // A character can also be read as a number: 'K' has the code 75.
    EXPECT_EQ(clArray[0]->iGetInt(), 75);
    EXPECT_EQ(clArray.GetAt(3)->cStrGetText(), QStringLiteral("Zeichen"));
    // The three ways to add a text differ only in their source, so all of them report Dt_String.
    const En_DatenTypeBezeichnung aeCodes[] = {Dt_Char, Dt_String, Dt_String, Dt_String, Dt_Int, Dt_Long, Dt_Bool, Dt_Pointer};
    for (int i = 0; i < clArray.GetSize(); ++i)
        EXPECT_EQ(clArray[i]->eGetType(), aeCodes[i]) << i;
    EXPECT_EQ(clArray[7]->pvGetPointer(), &clArray);
}

TEST(CVarDatumArray, DeleteAllFreesOnlyWhatTheListCreated)
{
    // This datum lives on the stack, so the list must not delete it. Reading and changing it after
    // the emptying shows that it is still usable.
    CVarDatum clCallers(QStringLiteral("gehört dem Aufrufer"));
    CVarDatumArray clArray;
    clArray.iAddInt(1);
    EXPECT_EQ(clArray.iAddDatum(&clCallers), 1);
    EXPECT_EQ(clArray[1], &clCallers);
    clArray.vDeleteAll();
    EXPECT_EQ(clArray.GetSize(), 0);
    EXPECT_EQ(clCallers.cStrGetText(), QStringLiteral("gehört dem Aufrufer"));
    clCallers.AppendText(QStringLiteral("!"));
    EXPECT_EQ(clArray.iAddLong(2), 0) << "the list is usable again after emptying";
}

TEST(CVarDatumArray, ADatumOfOneListAddedToAnotherStaysWithTheFirst)
{
    CVarDatumArray clOwner;
    clOwner.iAddText(QStringLiteral("geteilt"));
    {
        CVarDatumArray clBorrower;
        // The second list ends with the block. Had it freed the borrowed datum, the owner would be
        // left with a dangling entry.
        clBorrower.iAddDatum(clOwner[0]);
    }
    EXPECT_EQ(clOwner[0]->cStrGetText(), QStringLiteral("geteilt"));
}

TEST(CVarDatumArray, PointedToObjectsOutliveTheList)
{
    bool fAlive = true;
    auto pclProbe = std::make_unique<SProbe>(&fAlive);
    {
        CVarDatumArray clArray;
        // Only the address is handed over. The unique pointer still owns the probe, so the flag
        // may not change before the test ends.
        clArray.iAddPointer(pclProbe.get());
    }
    EXPECT_TRUE(fAlive);
}

TEST(CVarDatumArray, AppendCopiesAddsOwnedDeepCopies)
{
    CVarDatumArray clEmpty;
    CVarDatumArray clArray;
    clArray.iAddInt(1);
    // The result is the index of the first copy, or -1 if the source is empty and nothing was
    // added.
    EXPECT_EQ(clArray.iAppendCopies(clEmpty), -1);
    EXPECT_EQ(clArray.GetSize(), 1);

    CVarDatum clCallers(QStringLiteral("Quelle"));
    CVarDatumArray clSource;
    clSource.iAddChar('c');
    clSource.iAddDatum(&clCallers);
    EXPECT_EQ(clArray.iAppendCopies(clSource), 1);
    ASSERT_EQ(clArray.GetSize(), 3);
    EXPECT_NE(clArray[2], &clCallers);
    // Changing the original after the copy shows that the text itself was duplicated and not just
    // the reference to the datum.
    clCallers.AppendText(QStringLiteral(" geändert"));
    EXPECT_EQ(clArray[2]->cStrGetText(), QStringLiteral("Quelle"));
    EXPECT_EQ(clArray[1]->eGetType(), Dt_Char);

    // A list can take copies of itself.
    EXPECT_EQ(clArray.iAppendCopies(clArray), 3);
    EXPECT_EQ(clArray.GetSize(), 6);
    EXPECT_EQ(clArray[5]->cStrGetText(), QStringLiteral("Quelle"));
}

TEST(CVarDatumArray, WrongIndexOrNullDatumReportsTheFailedCheck)
{
    CScriptedInteraction clInteraction;
    CVarDatumArray clArray;
    clArray.iAddInt(1);
    // With one entry only index 0 is valid, so 1 fails just past the end and -1 below the start.
    EXPECT_EQ(clArray.GetAt(1), nullptr);
    EXPECT_EQ(clArray[-1], nullptr);
    EXPECT_EQ(clArray.iAddDatum(nullptr), -1);
    EXPECT_EQ(clArray.GetSize(), 1);
    // Each failed call leaves one report in order: the two wrong indexes at 0 and 1, the null
    // datum at 2.
    ASSERT_EQ(clInteraction.m_aclReports.size(), 3);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Unerwartetes Ereignis:\r\niIndex >= 0 && iIndex < GetSize() \r\n")));
    EXPECT_TRUE(clInteraction.m_aclReports[2].clStrText.startsWith(QStringLiteral("Unerwartetes Ereignis:\r\npclDatum != nullptr \r\n")));
}

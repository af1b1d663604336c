/*
 * Checks a sort that leaves the texts where they are and returns their indexes in ascending order,
 * ignoring case and dropping repeated texts. clSortStrings does this in one call, while the
 * step-by-step way needs vReset with the capacity first, then the inserts, then clGetOrder. A full
 * array is reported through the interaction, so that test keeps a scripted one alive to catch the
 * message.
 */
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CSortStruktur.h"

#include <gtest/gtest.h>

TEST(CSortStruktur, GivesTheIndexesInAscendingOrderWithoutCaseFirstOccurrenceWinning)
{
    // In the first row "A" at 1 comes before "b" at 0 and "c" at 2, and "a" at 3 is dropped as a
    // repeat of "A": {1, 0, 2}. Umlauts sort behind z, hence "Zebra", "äpfel", "Über".
    const struct {
        const char* pszCase;
        QStringList clStrAryTexts;
        QList<int> aiExpected;
    } aclCases[] = {
        {"mixed case, a duplicate", {"b", "A", "c", "a"}, {1, 0, 2}},
        {"empty", {}, {}},
        {"in order", {"a", "b", "c", "d"}, {0, 1, 2, 3}},
        {"reverse order", {"d", "C", "b", "A"}, {3, 2, 1, 0}},
        {"umlauts fold with their case", {QStringLiteral("Über"), QStringLiteral("über"), QStringLiteral("Zebra"), QStringLiteral("äpfel")},
         {2, 3, 0}},
        {"one text many times", {"x", "X", "x"}, {0}},
        {"empty text first", {"b", "", "a"}, {1, 2, 0}},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        CSortStruktur clSort;
        EXPECT_EQ(clSort.clSortStrings(&clCase.clStrAryTexts), clCase.aiExpected);
    }
}

TEST(CSortStruktur, EverySortStartsEmptyAndALongSortedListStaysCorrect)
{
    // The same object is used for all three sorts, so entries left from one would turn up in the
    // next order.
    CSortStruktur clSort;
    const QStringList clStrAryFirst = {"q", "p"};
    EXPECT_EQ(clSort.clSortStrings(&clStrAryFirst), (QList<int>{1, 0}));
    const QStringList clStrArySecond = {"b", "a", "c"};
    EXPECT_EQ(clSort.clSortStrings(&clStrArySecond), (QList<int>{1, 0, 2}));

    QStringList clStrAryLong;
    QList<int> aiExpected;
    for (int i = 0; i < 5000; ++i) {
        // Padding to five digits makes the order of the texts equal that of the numbers, so 0 to
        // 4999 is expected back unchanged.
        clStrAryLong.append(QStringLiteral("Name %1").arg(i, 5, 10, QLatin1Char('0')));
        aiExpected.append(i);
    }
    EXPECT_EQ(clSort.clSortStrings(&clStrAryLong), aiExpected);
}

TEST(CSortStruktur, InsertAnswersOneForATextPresentAndAFullArrayIsReported)
{
    CScriptedInteraction clInteraction;
    CSortStruktur clSort;
    clSort.vReset(2);
    EXPECT_EQ(clSort.iInsert(QStringLiteral("Bild"), 7), 0);
    // The repeat is refused with 1 and its number 8 is dropped, so the order at the end holds 7
    // for this text.
    EXPECT_EQ(clSort.iInsert(QStringLiteral("BILD"), 8), 1);
    EXPECT_EQ(clSort.iInsert(QStringLiteral("Applet"), 9), 0);
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());
    // A text already present needs no room.
    EXPECT_EQ(clSort.iInsert(QStringLiteral("applet"), 10), 1);
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());

    EXPECT_EQ(clSort.iAddElement(QStringLiteral("Zuviel"), 11), -1);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(
        QStringLiteral("Unerwartetes Ereignis:\r\nm_dwElementSize > m_dwNextElement ")));
    EXPECT_EQ(clSort.clGetOrder(), (QList<int>{9, 7}));
}

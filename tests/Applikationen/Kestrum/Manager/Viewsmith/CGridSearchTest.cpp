// The grid's search: it starts after the start row, wraps past either end,
// matches without regard to case, and a round back to the start row says
// whether it found anything since the last round.
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridSearch.h"

#include <gtest/gtest.h>

namespace {

const QStringList s_clStrAryRows{"Müller Berlin", "Schmidt Hamburg", "müller Köln", "Weber Berlin"};

CGridSearch clSearchFrom(long lStart)
{
    return CGridSearch(lStart, s_clStrAryRows.size(), [](long lRow) { return QStringList{s_clStrAryRows[lRow]}; });
}

} // namespace

TEST(CGridSearch, ForwardAndBackwardWrapRoundToTheStartRow)
{
    CGridSearch clForward = clSearchFrom(2);
    ASSERT_EQ(clForward.eFindNext(QStringLiteral("MÜLLER")), CGridSearch::EResult::Found);
    EXPECT_EQ(clForward.lRow(), 0);
    // The start row itself is reached last and ends the round.
    EXPECT_EQ(clForward.eFindNext(QStringLiteral("MÜLLER")), CGridSearch::EResult::BackAtStart);
    EXPECT_EQ(clForward.lRow(), 2);
    EXPECT_EQ(clForward.cStrRoundMessage(), QStringLiteral("Keine weiteren Vorkommnisse des Suchwertes."));
    EXPECT_EQ(clForward.eFindNext(QStringLiteral("hamburg")), CGridSearch::EResult::Found);
    EXPECT_EQ(clForward.lRow(), 1);

    CGridSearch clBackward = clSearchFrom(-1);
    clBackward.vSetForward(false);
    ASSERT_EQ(clBackward.eFindNext(QStringLiteral("berlin")), CGridSearch::EResult::Found);
    EXPECT_EQ(clBackward.lRow(), 3);
    EXPECT_EQ(clBackward.eFindNext(QStringLiteral("berlin")), CGridSearch::EResult::BackAtStart);
    EXPECT_EQ(clBackward.eFindNext(QStringLiteral("Paris")), CGridSearch::EResult::BackAtStart);
    EXPECT_EQ(clBackward.cStrRoundMessage(), QStringLiteral("Der Suchwert wurde nicht gefunden."));
}

TEST(CGridSearch, NoRecordsFindNothing)
{
    CGridSearch clEmpty(0, 0, [](long) { return QStringList(); });
    EXPECT_EQ(clEmpty.eFindNext(QStringLiteral("x")), CGridSearch::EResult::BackAtStart);
    EXPECT_EQ(clEmpty.cStrRoundMessage(), QStringLiteral("Der Suchwert wurde nicht gefunden."));
}

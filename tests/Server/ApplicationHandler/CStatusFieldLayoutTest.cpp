// The application's status-bar fields: their ids and where they stand
// among the standard panes.
#include "Server/ApplicationHandler/CStatusFieldLayout.h"

#include <gtest/gtest.h>

TEST(CStatusFieldLayoutTest, ANewFieldGetsTheFirstFreeIdRightAfterTheFieldBelowIt)
{
    CStatusFieldLayout clLayout;
    int iPosition = -1;
    EXPECT_EQ(clLayout.iAddField(0, 100, iPosition), 1);
    EXPECT_EQ(iPosition, 1);
    EXPECT_EQ(clLayout.iAddField(0, 50, iPosition), 2);
    EXPECT_EQ(iPosition, 2);
    EXPECT_EQ(clLayout.iGetFieldIndex(2), 1);
    EXPECT_EQ(clLayout.iGetWidth(2), 50);

    clLayout.vRemoveAt(clLayout.iFindField(1));
    EXPECT_EQ(clLayout.iFindField(1), -1);
    EXPECT_EQ(clLayout.iFindField(2), 1);
    EXPECT_EQ(clLayout.iAddField(0, 10, iPosition), 1);
    EXPECT_EQ(iPosition, 1);
    EXPECT_EQ(clLayout.iFindField(2), 2);
    EXPECT_EQ(clLayout.uiGetId(clLayout.iGetCount() - 1), 59139u);
    // The standard panes are no fields.
    EXPECT_EQ(clLayout.iFindField(0), -1);
}

// The installed hooks library as the update program calls it from the menu:
// loaded around each group of calls and let go between them, again and
// again in one process. What a call left behind (a table name the database
// layer keeps) must still be there at the next call.
#include "Update/Core/CUpdateHooks.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

using CPatchaidHooksTest = TempDirFixture;

TEST_F(CPatchaidHooksTest, HooksCalledAcrossRepeatedLoadsAndFreesInOneProcessKeepWorking)
{
    CDaoDatabase clDatabase;
    CProjectDatabase::vOpen(clDatabase, path(QStringLiteral("Kestrum.mdb")));
    CPatchaidHooks clHooks(QStringLiteral(STAGE_DIR "/SharedDll"), &clDatabase);
    for (int iRun = 1; iRun <= 3; ++iRun) {
        SCOPED_TRACE(iRun);
        // As the dialog shows the installed version, then installs and records the new one.
        int iVersion = -1;
        ASSERT_EQ(clHooks.iCall("fGetUpdateVersion", &iVersion), 1);
        EXPECT_EQ(iVersion, iRun - 1);
        clHooks.vFree();
        int iNew = iRun;
        ASSERT_EQ(clHooks.iCall("fSetUpdateVersion", &iNew), 1);
        clHooks.vFree();
    }
    clDatabase.Close();
}

// While the container's main window answers on the message channel, the
// database counts as in use; another program's window does not.
#include "Applikationen/Kestrum/Vaultmend/DatabaseInUse.h"
#include "Platform/System/CChannelEndpoint.h"

#include <gtest/gtest.h>

TEST(DatabaseInUseTest, OnlyTheContainersWindowHoldsTheDatabase)
{
    EXPECT_FALSE(fDatabaseInUse());
    {
        const CChannelEndpoint clServer(QStringLiteral("BORVANE WEBSERVER"));
        EXPECT_FALSE(fDatabaseInUse());
        const CChannelEndpoint clContainer(QStringLiteral("BORVANE Telluvo!       \u00A0Firma"));
        EXPECT_TRUE(fDatabaseInUse());
    }
    EXPECT_FALSE(fDatabaseInUse());
    EXPECT_EQ(cStrDatabaseInUseText(), QStringLiteral("Die Datenbank wird noch verwendet. Bitte beenden Sie zuerst BORVANE Telluvo!"));
}

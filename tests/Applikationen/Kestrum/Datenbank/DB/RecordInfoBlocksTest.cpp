// The name cache of the record-information blocks.
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"

#include <gtest/gtest.h>

// Checks that the cache holds one name per id: an unknown id yields null, and storing id 3 twice
// replaces its name, so three stores leave a count of two.
TEST(CIdNameMapTest, ANewIdAppendsAndAKnownOneReplacesItsName)
{
    CIdNameMap clNames;
    EXPECT_EQ(clNames.pclStrLookup(3), nullptr);
    clNames.vSetAt(3, QStringLiteral("Bilder"));
    clNames.vSetAt(7, QStringLiteral("Texte"));
    clNames.vSetAt(3, QStringLiteral("Fotos"));
    ASSERT_NE(clNames.pclStrLookup(3), nullptr);
    EXPECT_EQ(*clNames.pclStrLookup(3), QStringLiteral("Fotos"));
    EXPECT_EQ(*clNames.pclStrLookup(7), QStringLiteral("Texte"));
    EXPECT_EQ(clNames.iGetCount(), 2) << "the replaced name is not kept beside the new one";
}

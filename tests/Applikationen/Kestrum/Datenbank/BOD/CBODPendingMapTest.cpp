/*
 * Checks the map from file keys to pending objects that build on demand works with. A value packs
 * a record id into bits 0 to 30 and uses bit 31 to mark a data view, so one number names the
 * object. Several keys may lead to the same value, and removing an object has to take all of them.
 * Document keys carry their presentation's folder, data file keys are bare names, and both
 * requests and clTakePresentation depend on that difference.
 */
#include "Applikationen/Kestrum/Datenbank/BOD/CBODPendingMap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Puts values in a fixed order, so that a test does not depend on the order the map gives them in.
QList<std::uint32_t> sorted(QList<std::uint32_t> clValues)
{
    std::sort(clValues.begin(), clValues.end());
    return clValues;
}

} // namespace

TEST(CBODPendingMapTest, ObjectValuesMarkOnlyDataViewsWithBit31)
{
    EXPECT_EQ(CBODPendingMap::dwObjectValue(DBD_Document, 7), 7u);
    // 7 with bit 31 set is 0x80000007.
    EXPECT_EQ(CBODPendingMap::dwObjectValue(DBD_SourceTable, 7), 0x80000007u);
    // Bit 30 belongs to the id, and any id's own bit 31 is dropped.
    EXPECT_EQ(CBODPendingMap::dwObjectValue(DBD_Document, 0x40000001L), 0x40000001u);
    EXPECT_EQ(CBODPendingMap::lRecordId(0x40000001u), 0x40000001L);
    EXPECT_FALSE(CBODPendingMap::fIsDataView(0x40000001u));
    // -1 has all 32 bits set; without bit 31 that leaves 0x7FFFFFFF.
    EXPECT_EQ(CBODPendingMap::dwObjectValue(DBD_Document, -1), 0x7FFFFFFFu);
    EXPECT_EQ(CBODPendingMap::dwObjectValue(DBD_Template, 3), 3u) << "any other table counts as a document";
}

TEST(CBODPendingMapTest, PresentationPartOfAKey)
{
    struct Case {
        const char* pszKey;
        const char* pszPart;
    };
    // The part lies between a leading slash and the last slash. "/site/sub/a.htm" gives
    // "site/sub", "//a.htm" has nothing between its two slashes, and "site/a.htm" gives nothing
    // because it does not begin with one.
    const Case aclCases[] = {
        {"/site/index.htm", "site"},  {"/site/sub/a.htm", "site/sub"}, {"/a.htm", ""},
        {"qkDB7_inf.sdb", ""},        {"site/a.htm", ""},              {"//a.htm", ""},
        {"/site/", "site"},           {"", ""},
    };
    for (const Case& c : aclCases)
        EXPECT_EQ(CBODPendingMap::cStrPresentationPart(QString::fromUtf8(c.pszKey)), QString::fromUtf8(c.pszPart)) << c.pszKey;
}

TEST(CBODPendingMapTest, DefineReplacesAndRequestsFindTheWholePathOrTheLastPart)
{
    CBODPendingMap clMap;
    clMap.vDefine(QStringLiteral("/site/a.htm"), 1);
    clMap.vDefine(QStringLiteral("/site/a.htm"), 2);
    EXPECT_EQ(clMap.clGetMap().size(), 1);
    EXPECT_EQ(clMap.ofFindRequest(QStringLiteral("/site/a.htm")), 2u);
    EXPECT_FALSE(clMap.fHolds(1));

    clMap.vDefine(QStringLiteral("qkDB7_inf.sdb"), 0x80000007u);
    // The whole path is no key, but its last part is, so a data file is found below any folder.
    EXPECT_EQ(clMap.ofFindRequest(QStringLiteral("/site/qkDB7_inf.sdb")), 0x80000007u);
    EXPECT_EQ(clMap.ofFindRequest(QStringLiteral("/other/deep/qkDB7_inf.sdb")), 0x80000007u);
    EXPECT_FALSE(clMap.ofFindRequest(QStringLiteral("/site/A.htm"))) << "keys compare with case";
    EXPECT_FALSE(clMap.ofFindRequest(QStringLiteral("/other/a.htm")));
}

TEST(CBODPendingMapTest, RemovingAValueTakesAllItsKeys)
{
    CBODPendingMap clMap;
    clMap.vDefine(QStringLiteral("qkDB7_inf.sdb"), 0x80000007u);
    clMap.vDefine(QStringLiteral("qkDB7_2.js"), 0x80000007u);
    clMap.vDefine(QStringLiteral("/site/alt.htm"), 5);
    clMap.vDefine(QStringLiteral("/site/neu.htm"), 5);
    clMap.vDefine(QStringLiteral("/site/b.htm"), 6);
    clMap.vRemoveAllMapValues(0x80000007u);
    clMap.vRemoveAllMapValues(5);
    // No key holds 99, and the call changes nothing.
    clMap.vRemoveAllMapValues(99);
    EXPECT_EQ(clMap.clGetMap().keys(), QStringList{QStringLiteral("/site/b.htm")});
    // A key moved to another value leaves the old value's keys.
    clMap.vDefine(QStringLiteral("/site/b.htm"), 8);
    EXPECT_FALSE(clMap.fHolds(6));
    // Value 6 lost its key to 8 above. Removing 6 must not take "/site/b.htm" along through a key
    // it no longer owns.
    clMap.vRemoveAllMapValues(6);
    EXPECT_TRUE(clMap.fHolds(8));
}

TEST(CBODPendingMapTest, APresentationTakesItsDocumentsAndEveryDataFile)
{
    CBODPendingMap clMap;
    clMap.vDefine(QStringLiteral("/site/a.htm"), 1);
    clMap.vDefine(QStringLiteral("/site/b.htm"), 2);
    clMap.vDefine(QStringLiteral("/other/c.htm"), 3);
    clMap.vDefine(QStringLiteral("/other/c2.htm"), 1);   // renamed while pending: both keys go with it
    clMap.vDefine(QStringLiteral("qkDB7_inf.sdb"), 0x80000007u);
    clMap.vDefine(QStringLiteral("qkDB7_2.js"), 0x80000007u);
    clMap.vDefine(QStringLiteral("/top.htm"), 4);

    // Value 1 is found through "/site/a.htm" and also takes "/other/c2.htm" with it. The data view
    // has two keys but is returned once, and is included for any presentation.
    EXPECT_EQ(sorted(clMap.clTakePresentation(QStringLiteral("site"))), (QList<std::uint32_t>{1, 2, 0x80000007u}));
    EXPECT_EQ(sorted(clMap.clGetMap().values()), (QList<std::uint32_t>{3, 4}));
    // An unknown presentation has the empty path: keys directly below "/".
    EXPECT_EQ(clMap.clTakePresentation(QString()), QList<std::uint32_t>{4});
    EXPECT_TRUE(clMap.clTakePresentation(QStringLiteral("site")).isEmpty());
    EXPECT_EQ(clMap.clTakePresentation(QStringLiteral("other")), QList<std::uint32_t>{3});
    EXPECT_TRUE(clMap.fIsEmpty());
}

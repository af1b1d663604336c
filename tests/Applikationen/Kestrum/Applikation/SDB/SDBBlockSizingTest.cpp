/*
 * Checks the number of records wSDBRecordsPerBlock puts into one block, against a table of record
 * lengths, block size, start value and expected count. The total is summed from the row's own
 * lengths, so a new row cannot contradict itself. An expected 0 means that there is no usable
 * count.
 */
#include "Applikationen/Kestrum/Applikation/SDB/SDBBlockSizing.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

struct SSizingCase {
    const char* pszName;
    QList<quint32> clAryLengths;
    quint16 wBlockSize;
    quint16 wStart;
    quint16 wExpected;
};

TEST(SDBBlockSizingTest, RecordsPerBlock)
{
    // With a block size of 1000 the one-block limit is 1300: lengths 650 and 649 total 1299 and
    // stay together as 2 records, while 650 and 650 reach 1300 and give 1.
    const SSizingCase aclCases[] = {
        {"no record", {}, 1024, 0, 0},
        {"one record is one block", {900}, 900, 0, 1},
        {"total below 1.3 times the block size is one block", {650, 649}, 1000, 1, 2},
        {"total of exactly 1.3 times the block size is cut", {650, 650}, 1000, 1, 1},
        {"total over 65535 is cut even below 1.3 times", {32768, 32768}, 65535, 1, 1},
        {"first candidate from the start estimate", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 500, 3, 3},
        {"start 0 begins at one record per block", {600, 600}, 600, 0, 1},
        {"next pass below the start when blocks exceed 65535", {30000, 30000, 30000, 30000}, 30000, 3, 1},
        {"candidate whose every block exceeds the block size", {30000, 30000, 30000, 30000}, 30000, 2, 1},
        {"start 1 with no fit ends without a candidate", {5, 5, 5}, 0, 1, 0},
        {"value over 65535 fits no block", {70000, 10}, 65535, 0, 0},
        {"block of exactly 65535 bytes", {65535, 65535}, 65535, 0, 1},
        {"a short last block is the one that fits", {600, 600, 600, 100}, 700, 3, 3},
        {"full blocks over 65535 with a short last block that fits", {40000, 40000, 40000, 100}, 40000, 2, 1},
    };
    for (const SSizingCase& clCase : aclCases) {
        // The seed 0u keeps the sum unsigned, and it may pass 65535, as 4 times 30000 does.
        const SSDBBlockSizing clSizing{clCase.clAryLengths,
                                       std::accumulate(clCase.clAryLengths.begin(), clCase.clAryLengths.end(), 0u),
                                       clCase.wBlockSize, clCase.wStart};
        EXPECT_EQ(wSDBRecordsPerBlock(clSizing), clCase.wExpected) << clCase.pszName;
    }
}

} // namespace

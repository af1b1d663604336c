// Lines gathered before they are appended: numbers as printf writes them,
// texts of any length, everything in order behind what the buffer held.
#include "Portwarden/WebServer/CLineWriter.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(CLineWriter, NumbersAreWrittenAsPrintfWritesThem)
{
    struct Case {
        qint64 iValue;
        int iDigits;
    };
    const Case aCases[] = {{0, 3}, {7, 3}, {404, 3}, {1234, 3}, {-5, 3}, {-1234, 3}, {0, 1}, {9223372036854775807LL, 1},
                           {-9223372036854775807LL - 1, 1}};
    for (const Case& c : aCases) {
        QByteArray clOut;
        CLineWriter(clOut).vPadded(c.iValue, c.iDigits);
        char szExpected[32];
        std::snprintf(szExpected, sizeof szExpected, "%0*lld", c.iDigits, (long long)c.iValue);
        EXPECT_EQ(clOut, szExpected) << c.iValue;
    }
}

TEST(CLineWriter, TextsOfAnyLengthFollowInOrder)
{
    const QByteArray clLong(1500, 'l');
    const QByteArray clMiddle(400, 'm');
    QByteArray clOut = "held:";
    {
        CLineWriter clWriter(clOut);
        clWriter << "a" << clMiddle << clLong << "b" << qint64(42) << clMiddle << "\r\n";
    }
    EXPECT_EQ(clOut, "held:a" + clMiddle + clLong + "b42" + clMiddle + "\r\n");
}

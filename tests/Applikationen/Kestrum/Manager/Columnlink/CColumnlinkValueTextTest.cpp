// Typed amounts and doubles: German and plain notation, the sign of small
// negative amounts, rounding to a ten-thousandth, and texts that are no number.
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkValueText.h"

#include <gtest/gtest.h>

namespace {

// Checks how typed text becomes an amount or a double, and that refused text leaves the caller's
// variable untouched. The amount test runs a table of these cases through the reader, comparing
// both the return value and the stored integer, which counts ten-thousandths: 12,5 is 125000. The
// double test reuses one variable across calls, so its order matters.
struct AmountCase {
    const char* pszText;
    bool fNumber;
    long long llTenThousandths;
};

} // namespace

TEST(ColumnlinkValueTextTest, ReadsAmountsGermanFirstAndRefusesNonNumbers)
{
    const AmountCase aclCases[] = {
        {"12,5", true, 125000},
        {"12.5", true, 125000},
        {"1.234,50", true, 12345000},
        {"-0,5", true, -5000},
        {"-1,23456", true, -12346},
        {"abc", false, 0},
        {"", false, 0},
        {"12,5x", false, 0},
    };
    for (const AmountCase& clCase : aclCases) {
        // The preset 777 matches no expected amount, so a refused text that still wrote 0 would be
        // noticed.
        COleCurrency clAmount(CY{777});
        const QString clStrText = QString::fromUtf8(clCase.pszText);
        EXPECT_EQ(ColumnlinkValueText::fReadAmount(clStrText, clAmount), clCase.fNumber) << clCase.pszText;
        EXPECT_EQ(clAmount.m_cur.int64, clCase.fNumber ? clCase.llTenThousandths : 777) << clCase.pszText;
    }
}

TEST(ColumnlinkValueTextTest, ReadsDoublesWithTheSameReader)
{
    double dValue = 9.0;
    EXPECT_TRUE(ColumnlinkValueText::fReadDouble(QStringLiteral("1.234,5"), dValue));
    EXPECT_DOUBLE_EQ(dValue, 1234.5);
    EXPECT_TRUE(ColumnlinkValueText::fReadDouble(QStringLiteral("0.25"), dValue));
    EXPECT_DOUBLE_EQ(dValue, 0.25);
    EXPECT_FALSE(ColumnlinkValueText::fReadDouble(QStringLiteral("zwölf"), dValue));
    // Still the value of the previous successful read.
    EXPECT_DOUBLE_EQ(dValue, 0.25);
    EXPECT_EQ(ColumnlinkValueText::cStrNoNumber(QStringLiteral("abc")),
              QStringLiteral("Der eingegebene Wert \"abc\" ist keine gültige Zahl."));
}

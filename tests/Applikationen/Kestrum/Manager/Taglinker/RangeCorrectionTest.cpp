// The corrections of typed numbers when their editor closes.
#include "Applikationen/Kestrum/Manager/Taglinker/RangeCorrection.h"

#include <gtest/gtest.h>

namespace {

// Table-driven checks of how a typed number is pulled back into the range that its parameter's
// property text sets. Each row pairs a typed value with a "name=value;name=value" text and the
// text expected back, and the loop prints both inputs when a row fails. The whole-number call is
// told which property names hold the bounds, while the decimal call takes the property text alone.
TEST(RangeCorrection, WholeNumbersStayWithinTheirBounds)
{
    // With no properties both bounds count as 0, so 5 comes back as "0" rather than unchanged.
    const struct {
        const char* pszValue;
        const char* pszProperties;
        const char* pszExpected;
    } aclCases[] = {
        {"15", "minvalue=1;maxvalue=10", "10"},
        {"0", "minvalue=1;maxvalue=10", "1"},
        {"5", "minvalue=1;maxvalue=10", "5"},
        {"5", "", "0"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(RangeCorrection::cStrClampInteger(QString::fromUtf8(clCase.pszValue), QString::fromUtf8(clCase.pszProperties),
                                                    QStringLiteral("minvalue"), QStringLiteral("maxvalue")),
                  QString::fromUtf8(clCase.pszExpected))
            << clCase.pszValue << " " << clCase.pszProperties;
}

TEST(RangeCorrection, DecimalNumbersTakeTheStoredBoundTextOrZeroForAnAbsentOne)
{
    // The comma is the decimal separator: 0,2 lies below 0,5 and becomes "0,5", exactly as the
    // property spells it.
    const struct {
        const char* pszValue;
        const char* pszProperties;
        const char* pszExpected;
    } aclCases[] = {
        {"0,2", "minvalue=0,5;maxvalue=10", "0,5"},
        {"12", "minvalue=0,5;maxvalue=10", "10"},
        {"3,25", "minvalue=0,5;maxvalue=10", "3,25"},
        // An absent bound is the "0" the validation reads, never an empty text.
        {"3,25", "minvalue=0,5", "0"},
        {"-1", "maxvalue=10", "0"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(RangeCorrection::cStrClampDecimal(QString::fromUtf8(clCase.pszValue), QString::fromUtf8(clCase.pszProperties)),
                  QString::fromUtf8(clCase.pszExpected))
            << clCase.pszValue << " " << clCase.pszProperties;
}

} // namespace

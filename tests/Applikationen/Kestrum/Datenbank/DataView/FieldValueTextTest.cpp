// Typed amounts and doubles: a point read as the decimal comma whatever the
// digits after it unless a decimal comma follows, then it groups thousands;
// the sign of small negative amounts, rounding to a ten-thousandth, texts
// that are no number, and the texts shown for stored numbers, which read
// back as the same numbers.
#include "Applikationen/Kestrum/Datenbank/DataView/FieldValueText.h"

#include "Platform/Dao/COleVariant.h"
#include "Platform/Dao/DaoConstants.h"

#include <gtest/gtest.h>

namespace {

// Table-driven checks that feed typed German number texts to FieldValueText, then turn stored
// numbers into text and read that text back. A row of this type pairs a text with the verdict and
// the amount in ten-thousandths, the unit of CY::int64, so "12,5" is 125000. The tests share no
// state.
struct FieldValueAmountCase {
    const char* pszText;
    bool fNumber;
    long long llTenThousandths;
};

} // namespace

TEST(FieldValueTextTest, ReadsAPointAsTheDecimalCommaOrBeforeOneAsThousandsAndRefusesNonNumbers)
{
    // "1.234" has no comma after its point, so it is 1,234 or 12340 units, while "1.234,50" is
    // 1234,50 or 12345000. "1.23,4" fails because a thousands group needs three digits. "-1,23456"
    // is -12345,6 units and rounds away from zero to -12346.
    const FieldValueAmountCase aclCases[] = {
        {"12,5", true, 125000},
        {"12.5", true, 125000},
        {"1.234", true, 12340},
        {"1.500", true, 15000},
        {"1.234,50", true, 12345000},
        {"12.345.678,9", true, 123456789000},
        {"1.23,4", false, 0},
        {"1234.5,6", false, 0},
        {"1,2,3", false, 0},
        {"1.234.567", false, 0},
        {" 7 ", true, 70000},
        {"-0,5", true, -5000},
        {"-1,23456", true, -12346},
        {"abc", false, 0},
        {"", false, 0},
        {"12,5x", false, 0},
    };
    for (const FieldValueAmountCase& clCase : aclCases) {
        // 777 is no row's expected amount, so finding it again after a refused text shows that the
        // reader left the output alone.
        COleCurrency clAmount(CY{777});
        const QString clStrText = QString::fromUtf8(clCase.pszText);
        EXPECT_EQ(FieldValueText::fReadAmount(clStrText, clAmount), clCase.fNumber) << clCase.pszText;
        EXPECT_EQ(clAmount.m_cur.int64, clCase.fNumber ? clCase.llTenThousandths : 777) << clCase.pszText;
    }
}

TEST(FieldValueTextTest, ReadsDoublesWithTheSameReader)
{
    double dValue = 9.0;
    EXPECT_TRUE(FieldValueText::fReadDouble(QStringLiteral("1.234"), dValue));
    EXPECT_DOUBLE_EQ(dValue, 1.234);
    EXPECT_TRUE(FieldValueText::fReadDouble(QStringLiteral("1.234,5"), dValue));
    EXPECT_DOUBLE_EQ(dValue, 1234.5);
    EXPECT_TRUE(FieldValueText::fReadDouble(QStringLiteral("0.25"), dValue));
    EXPECT_DOUBLE_EQ(dValue, 0.25);
    // The refused text must leave the 0.25 of the read before it in dValue, so these two reads
    // have to stay in this order.
    EXPECT_FALSE(FieldValueText::fReadDouble(QStringLiteral("zwölf"), dValue));
    EXPECT_DOUBLE_EQ(dValue, 0.25);
    EXPECT_EQ(FieldValueText::cStrNoNumber(QStringLiteral("abc")),
              QStringLiteral("Der eingegebene Wert \"abc\" ist keine gültige Zahl."));
}

TEST(FieldValueTextTest, ShowsStoredNumbersAsTheyAreTypedBack)
{
    // The shown text has neither exponent nor thousands points: 1234.0 shown as "1.234" would read
    // back as 1,234. 0.1 + 0.2 needs all 17 digits to differ from 0.3.
    const struct {
        double dValue;
        const char* pszShown;
    } aclDoubles[] = {
        {1.5, "1,5"}, {1234.0, "1234"}, {1.234, "1,234"}, {-0.001, "-0,001"}, {0.1 + 0.2, "0,30000000000000004"}, {1e20, "100000000000000000000"},
        {2.5e-7, "0,00000025"},
    };
    for (const auto& clCase : aclDoubles) {
        const QString clStrShown = FieldValueText::cStrDouble(clCase.dValue);
        EXPECT_EQ(clStrShown, QString::fromUtf8(clCase.pszShown));
        double dBack = 0.0;
        EXPECT_TRUE(FieldValueText::fReadDouble(clStrShown, dBack)) << clCase.pszShown;
        // Compared exactly, because EXPECT_DOUBLE_EQ would let a neighbouring double pass and hide
        // a lost digit.
        EXPECT_EQ(dBack, clCase.dValue) << clCase.pszShown;
    }
    // Widened to double, 1.1f is about 1.10000002, so singles need their own shortest text.
    EXPECT_EQ(FieldValueText::cStrSingle(1.1f), QStringLiteral("1,1"));
    // Stored numbers by their field's type; a value that is no number has no number text.
    const struct {
        // The field type decides along with the value: 1.5 is "1,50" as dbCurrency, and 12.5 in a
        // dbText field gives no number text. 3e9 lies beyond a 32-bit long and must not be cut.
        COleVariant clValue;
        short nType;
        bool fNumber;
        const char* pszShown;
    } aclStored[] = {
        {COleVariant(3e9), dbLong, true, "3000000000"},
        {COleVariant(long{-42}), dbLong, true, "-42"},
        {COleVariant(12.5), dbDouble, true, "12,5"},
        {COleVariant(1.1f), dbSingle, true, "1,1"},
        {COleVariant(COleCurrency(CY{12340})), dbCurrency, true, "1,234"},
        {COleVariant(1.5), dbCurrency, true, "1,50"},
        {COleVariant(QStringLiteral("x")), dbDouble, false, ""},
        {COleVariant(12.5), dbText, false, ""},
        {COleVariant::Null(), dbDouble, false, ""},
    };
    for (const auto& clCase : aclStored) {
        // A fresh string for each row, since a refused value is expected to leave it empty.
        QString clStrShown;
        EXPECT_EQ(FieldValueText::fNumberText(clCase.clValue, clCase.nType, clStrShown), clCase.fNumber) << clCase.pszShown;
        EXPECT_EQ(clStrShown, QString::fromUtf8(clCase.pszShown));
    }
    // Amounts show at least two decimals and up to four, without trailing zeros past the second:
    // 12340 is "1,234" and 125000 is "12,50". -500 keeps its sign although its whole part is zero.
    const struct {
        long long llTenThousandths;
        const char* pszShown;
    } aclAmounts[] = {
        {125000, "12,50"}, {12345, "1,2345"}, {12340, "1,234"}, {-500, "-0,05"}, {0, "0,00"}, {-70000, "-7,00"},
    };
    for (const auto& clCase : aclAmounts) {
        const QString clStrShown = FieldValueText::cStrAmount(COleCurrency(CY{clCase.llTenThousandths}));
        EXPECT_EQ(clStrShown, QString::fromUtf8(clCase.pszShown));
        COleCurrency clBack;
        EXPECT_TRUE(FieldValueText::fReadAmount(clStrShown, clBack)) << clCase.pszShown;
        EXPECT_EQ(clBack.m_cur.int64, clCase.llTenThousandths) << clCase.pszShown;
    }
}

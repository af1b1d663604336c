// Variants, dates and amounts: the conversions field values go through, under
// the German conventions of the system's users.
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/COleVariant.h"

#include <gtest/gtest.h>

namespace {

// Gives the DAO error code a refused conversion raises, or 0 when it succeeds, so a test can
// compare one number. An exception of another type passes through and fails the test.
long lConversionError(VARTYPE vtTarget, const COleVariant& clSource)
{
    try {
        COleVariant clValue;
        clValue.ChangeType(vtTarget, &clSource);
    } catch (const CDaoException& e) {
        return e.lGetErrorCode();
    }
    return 0;
}

} // namespace

TEST(COleVariant, ConvertsBetweenKinds)
{
    // A dot groups thousands in "1.234,5" but is the decimal point in "1.5". Halves go to the even
    // neighbour: 2.5 gives 2, 3.5 gives 4. True becomes -1 as a number, while a nonzero number
    // such as 7 becomes true. An empty variant turns into an empty text, unlike Null, which is
    // refused.
    const struct {
        COleVariant clSource;
        VARTYPE vtTarget;
        COleVariant clExpected;
    } aclCases[] = {
        {COleVariant(QStringLiteral("1.234,5")), VT_R8, COleVariant(1234.5)},
        {COleVariant(QStringLiteral("1.5")), VT_R8, COleVariant(1.5)},
        {COleVariant(QStringLiteral(" 42 ")), VT_I4, COleVariant(42L)},
        {COleVariant(2.5), VT_I4, COleVariant(2L)},
        {COleVariant(3.5), VT_I2, COleVariant(short(4))},
        {COleVariant(7L), VT_BOOL, COleVariant(true)},
        {COleVariant(true), VT_I4, COleVariant(-1L)},
        {COleVariant(QStringLiteral("falsch")), VT_BOOL, COleVariant(false)},
        {COleVariant(1.5), VT_BSTR, COleVariant(QStringLiteral("1,5"))},
        {COleVariant(true), VT_BSTR, COleVariant(QStringLiteral("Wahr"))},
        {COleVariant(COleCurrency(12, 3450)), VT_BSTR, COleVariant(QStringLiteral("12,345"))},
        {COleVariant(QStringLiteral("31.12.2024 10:30")), VT_DATE, COleVariant(COleDateTime(2024, 12, 31, 10, 30, 0))},
        {COleVariant(45657.0), VT_DATE, COleVariant(COleDateTime(2024, 12, 31, 0, 0, 0))},
        {COleVariant(COleDateTime(2024, 12, 31, 0, 0, 0)), VT_BSTR, COleVariant(QStringLiteral("31.12.2024"))},
        {COleVariant(QStringLiteral("0,5")), VT_CY, COleVariant(COleCurrency(0, 5000))},
        {COleVariant(), VT_BSTR, COleVariant(QString())},
    };
    for (const auto& clCase : aclCases) {
        COleVariant clValue;
        clValue.ChangeType(clCase.vtTarget, &clCase.clSource);
        EXPECT_TRUE(clValue == clCase.clExpected) << clCase.clSource.cStrGetText().toStdString() << " -> " << clCase.vtTarget << ": "
                                                  << clValue.cStrGetText().toStdString();
    }
}

TEST(COleVariant, RefusesWhatHasNoFormOfTheTarget)
{
    // Two codes are kept apart: 3421 for a value with no reading as the target, Null included, and
    // 3349 for a number outside the target's range.
    EXPECT_EQ(lConversionError(VT_I4, COleVariant(QStringLiteral("zwölf"))), 3421);
    EXPECT_EQ(lConversionError(VT_I4, COleVariant::Null()), 3421);
    EXPECT_EQ(lConversionError(VT_BSTR, COleVariant::Null()), 3421);
    // One above the largest unsigned byte, 255; the next two pass 32767 and 2147483647 in the same
    // way.
    EXPECT_EQ(lConversionError(VT_UI1, COleVariant(256L)), 3349);
    EXPECT_EQ(lConversionError(VT_I2, COleVariant(40000L)), 3349);
    EXPECT_EQ(lConversionError(VT_I4, COleVariant(3.0e9)), 3349);
    // Well formed, but February has no such day; it must not roll over into March.
    EXPECT_EQ(lConversionError(VT_DATE, COleVariant(QStringLiteral("31.02.2024"))), 3421);
    // An empty text is no date, not the zero date 30.12.1899.
    EXPECT_EQ(lConversionError(VT_DATE, COleVariant(QString())), 3421);
    EXPECT_EQ(lConversionError(VT_DATE, COleVariant(QStringLiteral("  "))), 3421);
    EXPECT_EQ(lConversionError(VT_DATE, COleVariant(1.0e8)), 3349);
}

TEST(COleDateTime, SerialDatesCountFromTheEndOf1899)
{
    // The whole part counts days from 30.12.1899 and the fraction is the time of day, counted
    // forward even before that date: -1.25 is day -1 plus a quarter day, 29.12.1899 06:00.
    const struct {
        int iYear, iMonth, iDay, iHour, iMinute, iSecond;
        DATE dtSerial;
    } aclCases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1900, 1, 1, 12, 0, 0, 2.5},
        {1899, 12, 29, 6, 0, 0, -1.25},
        {1800, 1, 1, 0, 0, 0, -36522.0},
        {2024, 12, 31, 18, 0, 0, 45657.75},
    };
    for (const auto& clCase : aclCases) {
        const COleDateTime clDate(clCase.iYear, clCase.iMonth, clCase.iDay, clCase.iHour, clCase.iMinute, clCase.iSecond);
        // Exact comparison works because these fractions, quarters and halves of a day, have exact
        // binary forms.
        EXPECT_EQ(clDate.m_dt, clCase.dtSerial) << clCase.iYear;
        const COleDateTime clBack(clCase.dtSerial);
        EXPECT_EQ(clBack.GetYear(), clCase.iYear);
        EXPECT_EQ(clBack.GetDay(), clCase.iDay);
        EXPECT_EQ(clBack.GetHour(), clCase.iHour);
    }
    // An impossible day sets the status instead of raising an error.
    EXPECT_EQ(COleDateTime(2024, 2, 30, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(111, 1, 1, 1, 1, 1).GetYear(), 111);
    // 86399/86400 of a day has no exact binary form, so the second must be recovered by rounding,
    // not cut to 58.
    EXPECT_EQ(COleDateTime(2024, 12, 31, 23, 59, 59.0).GetSecond(), 59);
}

TEST(COleDateTime, FormatsAndParsesTheWaysTheSystemWritesDates)
{
    const COleDateTime clDate(2024, 3, 5, 9, 7, 0);
    EXPECT_EQ(clDate.Format(QStringLiteral("Update vom %d.%m. %Y, %H:%M")), QStringLiteral("Update vom 05.03. 2024, 09:07"));
    EXPECT_EQ(clDate.Format(QStringLiteral("%#d.%#m.%y %A %B")), QStringLiteral("5.3.24 Dienstag März"));
    // A serial with day part zero is written as a time alone.
    EXPECT_EQ(COleDateTime(0.5).Format(), QStringLiteral("12:00:00"));
    // A time is written only when there is one, and "10:30" has no date to show. Dotted dates put
    // the day first; "12/31/2024" is read month first.
    const struct {
        const char* pszText;
        const char* pszFormatted;
    } aclCases[] = {
        {"31.12.2024", "31.12.2024"},
        {"1.2.24 8:05", "01.02.2024 08:05:00"},
        {"2024-12-31T10:30:15", "31.12.2024 10:30:15"},
        {"12/31/2024", "31.12.2024"},
        {"10:30", "10:30:00"},
    };
    for (const auto& clCase : aclCases) {
        COleDateTime clParsed;
        ASSERT_TRUE(clParsed.ParseDateTime(QString::fromUtf8(clCase.pszText))) << clCase.pszText;
        EXPECT_EQ(clParsed.Format(), QString::fromUtf8(clCase.pszFormatted)) << clCase.pszText;
    }
    COleDateTime clBad;
    EXPECT_FALSE(clBad.ParseDateTime(QStringLiteral("morgen")));
    EXPECT_EQ(clBad.GetStatus(), COleDateTime::invalid);
}

TEST(COleCurrency, KeepsTenThousandthsExactly)
{
    COleCurrency clAmount;
    ASSERT_TRUE(clAmount.ParseCurrency(QStringLiteral("1.234,5678")));
    // The amount is an integer of ten-thousandths: 1234.5678 * 10000.
    EXPECT_EQ(clAmount.m_cur.int64, 12345678);
    EXPECT_EQ((clAmount + COleCurrency(0, 1)).Format(), QStringLiteral("1234,5679"));
    // Both parts carry the sign: -3 * 10000 - 2500 = -32500.
    EXPECT_EQ(COleCurrency(-3, -2500).Format(), QStringLiteral("-3,25"));
    // The sum is slightly above 0.3 in binary; scaling to whole ten-thousandths drops the excess.
    EXPECT_EQ(COleCurrency::FromDouble(0.1 + 0.2).m_cur.int64, 3000);
    EXPECT_FALSE(clAmount.ParseCurrency(QStringLiteral("viel")));
}

// Number texts as the system reads them: plain whole numbers (most numbers
// stored as text, read on a field's type change) and the texts next to them
// that only the German or the C reading takes, each with the value it gives.
#include "Platform/Dao/DaoNumberText.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DaoNumberText, WholeNumbersAndTheirNeighboursReadToTheirValues)
{
    const struct {
        const char16_t* pszText;
        bool fNumber;
        double dValue;
    } aclCases[] = {
        {u"0", true, 0.0},
        {u"12", true, 12.0},
        {u"-5000", true, -5000.0},
        {u"123456789012345", true, 123456789012345.0},
        {u"-123456789012345", true, -123456789012345.0},
        {u"1234567890123456", true, 1234567890123456.0},
        {u"9007199254740993", true, 9007199254740992.0},
        {u"007", true, 7.0},
        {u"-0", true, -0.0},
        {u"+5", true, 5.0},
        {u" 42 ", true, 42.0},
        {u"1.234", true, 1234.0},
        {u"1.234,5", true, 1234.5},
        {u"12.5", true, 12.5},
        {u"1,5", true, 1.5},
        {u"1E3", true, 1000.0},
        {u"", false, 0.0},
        {u"-", false, 0.0},
        {u"12a", false, 0.0},
        {u"1 2", false, 0.0},
        {u"\u0661\u0662", false, 0.0},
        {u"zwölf", false, 0.0},
    };
    for (const auto& clCase : aclCases) {
        const QString clStrText = QString::fromUtf16(clCase.pszText);
        SCOPED_TRACE(clStrText.toStdString());
        double dValue = 0.0;
        ASSERT_EQ(DaoNumberText::fParseDouble(clStrText, dValue), clCase.fNumber);
        if (clCase.fNumber) {
            EXPECT_EQ(dValue, clCase.dValue);
            EXPECT_EQ(std::signbit(dValue), std::signbit(clCase.dValue));
        }
    }
}

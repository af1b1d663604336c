// Amounts typed into the grid: German and plain forms (a point alone is a
// decimal point) and the grid's own cell text are read exactly and alike
// under a German and the C locale; a word is refused instead of becoming 0.
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridAmount.h"

#include "Platform/Dao/COleCurrency.h"
#include "Platform/Dao/COleVariant.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

TEST(CGridAmount, TextsReadAlikeUnderEveryLocale)
{
    const struct {
        const char* pszText;
        bool fValid;
        long long llTenThousandths;
    } aCases[] = {
        {"12,5", true, 125000},          {"12.5", true, 125000},         {"-1,23456", true, -12346},
        {"1.234,50", true, 12345000},    {"12,50 EUR", true, 125000},    {"abc", false, 0},
        {"12,50 USD", false, 0},         {"", false, 0},
        // A point alone is the decimal separator, as in the grid's other numbers.
        {"1.234", true, 12340},          {"1.234 EUR", true, 12340},
    };
    const char* const apszLocales[] = {"de_DE.UTF-8", "C"};
    for (const char* pszLocale : apszLocales) {
        std::setlocale(LC_ALL, pszLocale);
        QLocale::setDefault(QLocale(QString::fromLatin1(pszLocale)));
        for (const auto& clCase : aCases) {
            COleVariant clValue;
            QString clStrRefusal;
            const QString clStrText = QString::fromUtf8(clCase.pszText);
            ASSERT_EQ(CGridAmount::fTextToCurrency(clStrText, QStringLiteral("EUR"), clValue, clStrRefusal), clCase.fValid)
                << pszLocale << " " << clCase.pszText;
            if (clCase.fValid)
                EXPECT_EQ(clValue.cyVal.int64, clCase.llTenThousandths) << pszLocale << " " << clCase.pszText;
            else
                EXPECT_EQ(clStrRefusal, QString::fromUtf8("Der eingegebene Wert \"%1\" ist keine gültige Zahl.").arg(clStrText));
        }
    }
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
}

TEST(CGridAmount, TheCellTextReadsBack)
{
    const QString clStrCell = CGridAmount::cStrCellText(QStringLiteral("-1234,5"), QStringLiteral("CHF"));
    EXPECT_EQ(clStrCell, QStringLiteral("-1234,5 CHF"));
    COleVariant clValue;
    QString clStrRefusal;
    ASSERT_TRUE(CGridAmount::fTextToCurrency(clStrCell, QStringLiteral("CHF"), clValue, clStrRefusal));
    EXPECT_EQ(clValue.cyVal.int64, -12345000);
}

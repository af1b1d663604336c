#include "Applikationen/Kestrum/Applikation/HTMLLexer/ObjectNameRule.h"

#include <gtest/gtest.h>

TEST(ObjectNameRule, ReplacesEveryCharacterAnObjectNameMayNotHold)
{
    struct Case { QString clStrName; QString clStrLegal; };
    const Case aCases[] = {
        {"Navi Links-2_(neu)!*'@~&$", "Navi Links-2_(neu)!*'@~&$"},
        {"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF", "\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF"},
        {"", ""},
        {"Navi/Links", "Navi_Links"},
        {"a.b,c;d\"e\\f", "a_b_c_d_e_f"},
        {"\u00E9t\u00E9\t\r\n", "_t____"},
        {"x\U0001F600", "x__"},
    };
    for (const Case& c : aCases) {
        QString clStr = c.clStrName;
        EXPECT_EQ(fCheckObjectName(clStr), c.clStrName == c.clStrLegal) << c.clStrName.toStdString();
        EXPECT_EQ(clStr, c.clStrLegal) << c.clStrName.toStdString();
    }
}

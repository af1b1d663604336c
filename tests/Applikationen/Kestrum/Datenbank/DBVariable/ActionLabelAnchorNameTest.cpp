/*
 * Runs label names through the anchor conversion and compares each result with a table.
 */
#include "Applikationen/Kestrum/Datenbank/DBVariable/ActionLabelAnchorName.h"

#include <gtest/gtest.h>

// Every replaced character gives its own underscore: "Kopf & Fuss" has three in a row and becomes
// "Kopf___Fuss". Counting goes by character, not by UTF-8 byte.
TEST(ActionLabelAnchorName, LettersAndDigitsStayUmlautsAreSpeltOutTheRestBecomesUnderscore)
{
    struct Case { QString clStrName; QString clStrAnchor; };
    const Case aCases[] = {
        {QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e 2"), "Groesze_2"},
        {QString::fromUtf8("\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"), "AeOeUeaeoeuesz"},
        {"Kopf & Fuss", "Kopf___Fuss"},
        {"a-b_c!(x)", "a_b_c__x_"},
        {"", ""},
        {QString::fromUtf8("\xC3\xA9t\xC3\xA9"), "_t_"},
        {"Zeile\r\n", "Zeile__"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(cStrVarName2AnchorName(c.clStrName), c.clStrAnchor) << c.clStrName.toStdString();
    // Names that differ only in replaced characters meet in one anchor.
    EXPECT_EQ(cStrVarName2AnchorName("Kopf-1"), cStrVarName2AnchorName("Kopf 1"));
}

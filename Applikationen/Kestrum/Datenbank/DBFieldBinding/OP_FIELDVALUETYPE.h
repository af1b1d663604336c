// The kinds of a data-view field: how the value of a bound column is turned
// into text when pages, scripts and data files show it.
#pragma once

enum OP_FIELDVALUETYPE : long {
    FVT_First = 0,
    FVT_Text = 1,      // written unchanged
    FVT_Number = 2,
    FVT_Amount = 3,    // an amount of money
    FVT_Image = 4,     // a resource name or an address
    FVT_Link = 5,      // a document name or an address
    FVT_HtmlText = 6,  // text that is HTML-encoded when written
    FVT_Last = 7
};

// Whether the number names a kind (1 to 6).
constexpr bool fIsFieldValueType(long lType)
{
    return lType > FVT_First && lType < FVT_Last;
}

// Numbers a German user types into a double field, with what is stored and
// what the view shows afterwards: the record form and the grid read them
// with one reader, so both run this one table.
#pragma once

struct CTypedNumberCase {
    const char* pszTyped;
    // C notation as the table holds it.
    const char* pszStored;
    const char* pszShown;
};

// Without a comma every point is the decimal separator; with a decimal
// comma the points before it group the thousands.
inline constexpr CTypedNumberCase s_aclTypedNumbers[] = {
    {"2,5", "2.5", "2,5"},
    {"1.250", "1.25", "1,25"},
    {"1.234", "1.234", "1,234"},
    {"-0.001", "-0.001", "-0,001"},
    {"1.234,56", "1234.56", "1234,56"},
    {"12.345.678,9", "12345678.9", "12345678,9"},
    {"-1.000,5", "-1000.5", "-1000,5"},
    {" 0,1 ", "0.1", "0,1"},
};

// Texts that are no number: refused, nothing stored.
inline constexpr const char* s_apszNoNumbers[] = {"1.23,4", "1.234.567", "1,2,3", "12,5x", "abc"};

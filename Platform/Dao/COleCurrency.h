// A currency amount as the record classes keep it: a 64-bit count of
// ten-thousandths, so amounts add and compare exactly; with a status for
// invalid and null values. Currency fields of the databases hold this amount.
#pragma once

#include <QString>

#include <cstdint>

struct CY {
    int64_t int64;
};

class COleCurrency {
public:
    enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

    COleCurrency() = default;
    COleCurrency(CY cySrc) : m_cur(cySrc) {}
    // Whole units and ten-thousandths (both with the sign of the amount).
    COleCurrency(long lUnits, long lFractionalUnits);

    // The amount nearest to a double, rounded half to even at the fourth
    // decimal; invalid outside the range of the 64-bit count.
    static COleCurrency FromDouble(double dValue);
    double dToDouble() const { return static_cast<double>(m_cur.int64) / 10000.0; }

    void SetCurrency(long lUnits, long lFractionalUnits);
    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus eStatus) { m_status = eStatus; }

    // German form without grouping and without trailing zeros: "1234,5".
    QString Format() const;
    // Reads German ("1.234,50") and plain ("1234.50") amounts; false and invalid otherwise.
    bool ParseCurrency(const QString& clStrText);

    COleCurrency operator+(const COleCurrency& other) const { return COleCurrency(CY{m_cur.int64 + other.m_cur.int64}); }
    COleCurrency operator-(const COleCurrency& other) const { return COleCurrency(CY{m_cur.int64 - other.m_cur.int64}); }
    COleCurrency operator-() const { return COleCurrency(CY{-m_cur.int64}); }
    COleCurrency operator*(long lFactor) const { return COleCurrency(CY{m_cur.int64 * lFactor}); }
    COleCurrency operator/(long lDivisor) const { return COleCurrency(CY{m_cur.int64 / lDivisor}); }
    bool operator==(const COleCurrency& other) const { return m_status == other.m_status && m_cur.int64 == other.m_cur.int64; }
    bool operator!=(const COleCurrency& other) const { return !(*this == other); }
    bool operator<(const COleCurrency& other) const { return m_cur.int64 < other.m_cur.int64; }
    bool operator>(const COleCurrency& other) const { return m_cur.int64 > other.m_cur.int64; }

    CY m_cur{0};
    CurrencyStatus m_status = valid;
};

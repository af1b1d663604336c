// The typed value that field values, bookmarks and archived values travel in:
// a type tag (vt) and the value of that type. The numeric kinds share the
// union as in the platform's VARIANT; text and bytes have members of their own.
// Kinds: empty, null, 8-bit unsigned, 16- and 32-bit integers, single, double,
// currency, date, text, boolean and binary (VT_ARRAY | VT_UI1).
#pragma once

#include "Platform/Dao/COleCurrency.h"
#include "Platform/Dao/COleDateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

using VARTYPE = unsigned short;
using VARIANT_BOOL = short;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_UI1 = 17,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000
};

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

class COleVariant {
public:
    COleVariant() : dblVal(0.0) {}
    COleVariant(const QString& clStrSrc) : vt(VT_BSTR), dblVal(0.0), bstrVal(clStrSrc) {}
    COleVariant(const char* pszSrc) : vt(VT_BSTR), dblVal(0.0), bstrVal(QString::fromUtf8(pszSrc)) {}
    // VT_I2, or VT_BOOL when asked (any non-zero value is true).
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);
    // VT_I4 (the value must fit 32 bits), or VT_BOOL / VT_ERROR when asked.
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);
    COleVariant(int iSrc, VARTYPE vtSrc = VT_I4) : COleVariant(static_cast<long>(iSrc), vtSrc) {}
    COleVariant(uint8_t bSrc) : vt(VT_UI1), dblVal(0.0) { bVal = bSrc; }
    COleVariant(float fSrc) : vt(VT_R4), dblVal(0.0) { fltVal = fSrc; }
    // VT_R8, or VT_DATE when asked.
    COleVariant(double dSrc, VARTYPE vtSrc = VT_R8) : vt(vtSrc == VT_DATE ? VT_DATE : VT_R8), dblVal(dSrc) {}
    COleVariant(bool fSrc) : vt(VT_BOOL), dblVal(0.0) { boolVal = fSrc ? VARIANT_TRUE : VARIANT_FALSE; }
    // A null currency or date gives VT_NULL.
    COleVariant(const COleCurrency& clSrc);
    COleVariant(const COleDateTime& clSrc);
    // Binary data: VT_ARRAY | VT_UI1.
    COleVariant(const QByteArray& baSrc) : vt(VT_ARRAY | VT_UI1), dblVal(0.0), binVal(baSrc) {}

    static COleVariant Null();

    void Clear();
    bool IsNull() const { return vt == VT_NULL; }
    bool IsEmpty() const { return vt == VT_EMPTY; }

    // Converts in place (from pSrc when given) the way variants convert:
    // numbers round half to even, texts are read as German numbers and dates,
    // booleans become -1 and 0. Throws CDaoException 3421 when the value has
    // no such form, 3349 when it does not fit the target type.
    void ChangeType(VARTYPE vtNew, const COleVariant* pSrc = nullptr);

    // The value as a double (texts, dates and currency included); throws like ChangeType.
    double dGetDouble() const;
    // The value as text; empty gives "", null throws 3421.
    QString cStrGetText() const;

    bool operator==(const COleVariant& other) const;
    bool operator!=(const COleVariant& other) const { return !(*this == other); }

    VARTYPE vt = VT_EMPTY;
    union {
        uint8_t bVal;
        int16_t iVal;
        int32_t lVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        DATE date;
        CY cyVal;
        int32_t scode;
    };
    // The text of VT_BSTR.
    QString bstrVal;
    // The bytes of VT_ARRAY | VT_UI1.
    QByteArray binVal;
};

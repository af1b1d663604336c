// Built-in conversion functions: CBool, CByte, CCur, CDate, CDbl, CInt,
// CLng, CSng, CStr, Hex, Oct, and the number functions that keep the
// subtype of their argument (Abs, Fix, Int, Round, Sgn).
#include "Platform/Script/CScriptBuiltins.h"

#include "Platform/Script/CScriptError.h"
#include "Platform/Script/ScriptConvert.h"

#include <cmath>
#include <limits>

namespace {

// Converts the first argument to a requested subtype, or applies a number function while keeping
// its subtype where it can. Parsing and most range checks are left to ScriptConvert; the functions
// here add the limits of Byte and Single, the digits of Hex and Oct, and the rounding. Fix, Int,
// Abs and Round go through vKeepType, which picks the result subtype and takes the arithmetic as a
// callable.
void vCBool(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r = CScriptValue::clBoolean(ScriptConvert::fOf(a[0])); }

void vCByte(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // Rounding comes before the range test, so 255.4 is accepted as 255 while 255.6 becomes 256
    // and raises error 6.
    const double d = ScriptConvert::dRound(ScriptConvert::dOf(a[0]));
    if (d < 0 || d > 255)
        throw CScriptError(6);
    r = CScriptValue::clByte(int(d));
}

void vCCur(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r = CScriptValue::clCurrency(ScriptConvert::llCurrencyOf(a[0])); }
void vCDate(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r = CScriptValue::clDate(ScriptConvert::dDateOf(a[0])); }
void vCDbl(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r.vSetDouble(ScriptConvert::dOf(a[0])); }
void vCInt(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r = CScriptValue::clInteger(ScriptConvert::iOf(a[0])); }
void vCLng(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r = CScriptValue::clLong(ScriptConvert::lOf(a[0])); }

void vCSng(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const double d = ScriptConvert::dOf(a[0]);
    // Tested as a double, since converting a value outside the range of float is undefined in C++;
    // 1e39 raises error 6.
    if (std::fabs(d) > 3.402823466e38)
        throw CScriptError(6);
    r = CScriptValue::clSingle(float(d));
}

void vCStr(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r.vSetString(ScriptConvert::cStrOf(a[0])); }

void vRadix(CScriptArgs& a, CScriptValue& r, int iRadix)
{
    // Null and Empty are answered before clNumeric is reached: Null stays Null, Empty prints as 0.
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    if (a[0].fIsEmpty()) {
        r.vSetString(QStringLiteral("0"));
        return;
    }
    const CScriptValue v = ScriptConvert::clNumeric(a[0]);
    const int32_t l = ScriptConvert::lOf(v);
    // Integers print in 16 bits, everything else in 32.
    const bool fShort = (v.eType() == EScriptType::Integer || v.eType() == EScriptType::Byte
                         || v.eType() == EScriptType::Boolean) && l >= -32768 && l <= 32767;
    // The unsigned step drops the sign extension: -1 as an Integer becomes 65535 and prints FFFF
    // in hex, while -1 as a Long becomes 4294967295 and prints FFFFFFFF.
    const quint32 u = fShort ? quint32(uint16_t(int16_t(l))) : quint32(l);
    r.vSetString(QString::number(u, iRadix).toUpper());
}

void vHex(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { vRadix(a, r, 16); }
void vOct(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { vRadix(a, r, 8); }

// Applies a rounding to a number, keeping whole subtypes whole.
template <class FRound>
void vKeepType(const CScriptValue& vIn, CScriptValue& r, FRound fnRound)
{
    if (vIn.fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const CScriptValue v = ScriptConvert::clNumeric(vIn);
    // Whole subtypes return without calling fnRound, so a caller that must change them, as vAbs
    // does, has to handle them first.
    switch (v.eType()) {
    case EScriptType::Integer:
    case EScriptType::Long:
    case EScriptType::Byte:
        r = v;
        return;
    case EScriptType::Boolean:
        // There is no rounded Boolean: True is held as -1 and comes out as the Integer -1.
        r = CScriptValue::clInteger(int(v.llRaw()));
        return;
    case EScriptType::Currency:
        // The callable works on the amount, not on the stored units: for Int, 27500 units are
        // 2.75, floor gives 2, and 20000 units are stored.
        r = CScriptValue::clCurrency(int64_t(fnRound(double(v.llRaw()) / 10000.0) * 10000.0));
        return;
    case EScriptType::Single:
        r = CScriptValue::clSingle(float(fnRound(v.dRaw())));
        return;
    case EScriptType::Date:
        r = CScriptValue::clDate(fnRound(v.dRaw()));
        return;
    default:
        r.vSetDouble(fnRound(v.dNumber()));
        return;
    }
}

// The two differ below zero: Fix(-2.5) is -2, Int(-2.5) is -3.
void vFix(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { vKeepType(a[0], r, [](double d) { return std::trunc(d); }); }
void vInt(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { vKeepType(a[0], r, [](double d) { return std::floor(d); }); }

void vAbs(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const CScriptValue v = ScriptConvert::clNumeric(a[0]);
    // Handled here because vKeepType would hand back a negative whole number unchanged.
    if (v.fIsWhole()) {
        const int64_t ll = std::llabs(v.llRaw());
        // The smallest value of a type has no positive partner in it, so the result widens:
        // Integer -32768 gives the Long 32768, and Long -2147483648 gives a Double. A Byte is
        // never negative and passes as it is.
        r = v.eType() == EScriptType::Integer || v.eType() == EScriptType::Boolean ? CScriptValue::clWhole(ll)
          : v.eType() == EScriptType::Byte ? v : (ll > INT32_MAX ? CScriptValue::clDouble(double(ll)) : CScriptValue::clLong(int32_t(ll)));
        return;
    }
    vKeepType(v, r, [](double d) { return std::fabs(d); });
}

void vSgn(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const double d = ScriptConvert::dOf(a[0]);
    // The result is an Integer whatever the argument's subtype, so vKeepType is not used.
    r = CScriptValue::clInteger(d < 0 ? -1 : d > 0 ? 1 : 0);
}

// Round half to even at the given number of decimals; a scaled value that
// is a half up to the last few bits of a double counts as a half (the bits
// that writing a decimal half as a double and scaling it can cost).
double dRoundTo(double d, int iDigits)
{
    const double dScale = std::pow(10.0, iDigits);
    const double dScaled = d * dScale;
    const double dFloor = std::floor(dScaled);
    const double dDiff = dScaled - dFloor;
    double dResult;
    // The margin grows with the scaled value. 1.015 at two decimals scales to just under 101.5; it
    // counts as a half, floor 101 is odd, so the result is 102 / 100 = 1.02, where nearbyint alone
    // would give 1.01. For -2.5 the floor is -3, which is odd, so the result is -2.
    if (std::fabs(dDiff - 0.5) <= 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(dScaled)))
        dResult = std::fmod(dFloor, 2.0) == 0 ? dFloor : dFloor + 1;
    else
        dResult = std::nearbyint(dScaled);
    return dResult / dScale;
}

void vRound(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // Checked before the value is looked at, so a negative digit count raises error 5 even when
    // the value is Null or whole.
    const long lDigits = ScriptArg::lLong(a, 1, 0);
    if (lDigits < 0)
        throw CScriptError(5);
    vKeepType(a[0], r, [lDigits](double d) { return dRoundTo(d, int(lDigits)); });
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<CScriptBuiltin>& aScriptConvertBuiltins()
{
    static const std::vector<CScriptBuiltin> s_a = {
        {"CBool", vCBool, 1, 1}, {"CByte", vCByte, 1, 1}, {"CCur", vCCur, 1, 1}, {"CDate", vCDate, 1, 1},
        {"CDbl", vCDbl, 1, 1}, {"CInt", vCInt, 1, 1}, {"CLng", vCLng, 1, 1}, {"CSng", vCSng, 1, 1},
        {"CStr", vCStr, 1, 1}, {"Hex", vHex, 1, 1}, {"Oct", vOct, 1, 1}, {"Fix", vFix, 1, 1},
        {"Int", vInt, 1, 1}, {"Abs", vAbs, 1, 1}, {"Sgn", vSgn, 1, 1}, {"Round", vRound, 1, 2},
    };
    return s_a;
}

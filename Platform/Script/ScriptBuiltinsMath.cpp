// Built-in math functions (Atn, Cos, Exp, Log, Sin, Sqr, Tan) and the
// language's own random generator behind Rnd and Randomize.
#include "Platform/Script/CScriptBuiltins.h"

#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptRuntime.h"
#include "Platform/Script/ScriptConvert.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Computes the math functions on doubles and keeps the random sequence in the runtime. The
// functions that need no domain check share one template, while Log and Sqr test their argument
// first. Rnd and Randomize work on the same 24-bit state: Randomize replaces part of it, and Rnd
// steps it and remembers the last number.
template <double (*pfn)(double)>
void vMath(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const double d = pfn(ScriptConvert::dOf(a[0]));
    // Overflow surfaces here as error 6, as with Exp(710).
    if (!std::isfinite(d))
        throw CScriptError(6);
    r.vSetDouble(d);
}

// The standard functions are overloaded; these wrappers give the template one plain double version
// each.
double dAtn(double d) { return std::atan(d); }
double dCos(double d) { return std::cos(d); }
double dSin(double d) { return std::sin(d); }
double dTan(double d) { return std::tan(d); }
double dExp(double d) { return std::exp(d); }

void vLog(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const double d = ScriptConvert::dOf(a[0]);
    // Zero is refused too, as its logarithm is infinite.
    if (d <= 0)
        throw CScriptError(5);
    r.vSetDouble(std::log(d));
}

void vSqr(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const double d = ScriptConvert::dOf(a[0]);
    if (d < 0)
        throw CScriptError(5);
    r.vSetDouble(std::sqrt(d));
}

// The 24-bit linear congruential generator of the language.
void vRnd(CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r)
{
    uint32_t& ru = rt.rRandomState();
    float& rLast = rt.rLastRandom();
    const double d = a.iCount() > 0 ? ScriptConvert::dOf(a[0]) : 1.0;
    if (d < 0) {
        // Clamped to stay within the range of a float before the cast.
        const float f = float(std::max(d, -3.4e38));
        uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        // A negative argument reseeds from its own bits, so the same one gives the same number
        // again. The top byte is folded in before the cut to 24 bits.
        ru = (u + (u >> 24)) & 0xFFFFFF;
        ru = (ru * 1140671485u + 12820163u) & 0xFFFFFF;
    } else if (d > 0) {
        ru = (ru * 1140671485u + 12820163u) & 0xFFFFFF;
    } else {
        // Zero repeats the last number without advancing the state.
        r = CScriptValue::clSingle(rLast);
        return;
    }
    // Dividing by 2^24 keeps the result below 1. From state 0 one step gives 12820163, about
    // 0.7641.
    rLast = float(ru) / 16777216.0f;
    r = CScriptValue::clSingle(rLast);
}

} // namespace

void vScriptRandomize(CScriptRuntime& rRuntime, const CScriptValue* pclSeed)
{
    const double d = pclSeed ? ScriptConvert::dOf(*pclSeed) : double(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0;
    uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    uint32_t uHigh = uint32_t(u >> 32);
    // Folds the upper half of the double into 16 bits and places them at bits 8 to 23. Seed 1.0
    // has 0x3FF00000 there, giving 0x3FF000.
    uHigh = ((uHigh & 0xFFFF) ^ (uHigh >> 16)) << 8;
    uint32_t& ru = rRuntime.rRandomState();
    // The low byte of the old state survives, so equal seeds need not restart the same sequence.
    ru = (ru & 0xFF0000FFu) | (uHigh & 0x00FFFF00u);
    ru &= 0xFFFFFF;
}

const std::vector<CScriptBuiltin>& aScriptMathBuiltins()
{
    static const std::vector<CScriptBuiltin> s_a = {
        {"Atn", vMath<dAtn>, 1, 1}, {"Cos", vMath<dCos>, 1, 1}, {"Sin", vMath<dSin>, 1, 1},
        {"Tan", vMath<dTan>, 1, 1}, {"Exp", vMath<dExp>, 1, 1}, {"Log", vLog, 1, 1},
        {"Sqr", vSqr, 1, 1}, {"Rnd", vRnd, 0, 1},
    };
    return s_a;
}

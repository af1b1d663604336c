// Arithmetic, comparison and logical operators with the language's rules.
#include "Platform/Script/ScriptOperators.h"

#include "Platform/Script/CScriptDate.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptLocale.h"
#include "Platform/Script/ScriptConvert.h"

#include <cmath>

namespace {

// Rank of a numeric subtype for the result of + - *.
int iRank(EScriptType e)
{
    // Boolean shares the rank of Integer, so a sum of two Booleans is whole and at least an
    // Integer. Ranks 1 to 3 steer vWholeResult, and vArithmetic tests for 4 to find a Single
    // result.
    switch (e) {
    case EScriptType::Byte: return 1;
    case EScriptType::Integer:
    case EScriptType::Boolean: return 2;
    case EScriptType::Long: return 3;
    case EScriptType::Single: return 4;
    case EScriptType::Double: return 5;
    case EScriptType::Currency: return 6;
    case EScriptType::Date: return 7;
    default: return 5;
    }
}

// Stores the result in the first subtype that is not below the given rank and can hold it. Two
// Bytes 200 + 100 give the Integer 300, 3 - 5 gives the Integer -2, 32767 + 1 becomes a Long, and
// a value beyond Long becomes a Double.
void vWholeResult(int iRankResult, int64_t ll, CScriptValue& rOut)
{
    if (iRankResult <= 1 && ll >= 0 && ll <= 255)
        rOut.vSetWhole(EScriptType::Byte, ll);
    else if (iRankResult <= 2 && ll >= -32768 && ll <= 32767)
        rOut.vSetWhole(EScriptType::Integer, ll);
    else if (ll >= INT32_MIN && ll <= INT32_MAX)
        rOut.vSetWhole(EScriptType::Long, ll);
    else
        rOut.vSetDouble(double(ll));
}

// The operands of an arithmetic operator as numbers; false (and Null) when one is Null.
bool fNumericOperands(const CScriptValue& aIn, const CScriptValue& bIn, CScriptValue& a, CScriptValue& b, CScriptValue& rOut)
{
    // Both operands are converted before the Null test, so a text that is no number raises 13 even
    // beside a Null. On false rOut is already set and the caller just returns.
    a = ScriptConvert::clNumeric(aIn);
    b = ScriptConvert::clNumeric(bIn);
    if (a.fIsNull() || b.fIsNull()) {
        rOut = CScriptValue::clNull();
        return false;
    }
    return true;
}

// Turns an infinite or undefined double into the overflow error 6, so neither is stored as a
// result.
void vCheckFinite(double d)
{
    if (!std::isfinite(d))
        throw CScriptError(6);
}

// Tries three ways in order: whole numbers in int64_t, Currency in scaled integers, and everything
// else in double. The operands' subtypes choose the way; the size of the result can still widen
// its subtype.
void vArithmetic(EScriptBinary eOp, const CScriptValue& aIn, const CScriptValue& bIn, CScriptValue& rOut)
{
    CScriptValue a, b;
    if (!fNumericOperands(aIn, bIn, a, b, rOut))
        return;
    const EScriptType ea = a.eType(), eb = b.eType();
    if (a.fIsWhole() && b.fIsWhole()) {
        const int64_t x = a.llRaw(), y = b.llRaw();
        // The product of two Long values is at most 2 to the power 62, so it fits int64_t and
        // vWholeResult can judge the exact value.
        const int64_t ll = eOp == EScriptBinary::Add ? x + y : eOp == EScriptBinary::Sub ? x - y : x * y;
        vWholeResult(std::max(iRank(ea), iRank(eb)), ll, rOut);
        return;
    }
    const bool fDate = ea == EScriptType::Date || eb == EScriptType::Date;
    const bool fCurrency = ea == EScriptType::Currency || eb == EScriptType::Currency;
    const bool fReal = ea == EScriptType::Double || eb == EScriptType::Double || ea == EScriptType::Single
        || eb == EScriptType::Single;
    // Currency arithmetic is used only when no Single, Double or Date takes part; Currency plus
    // Double is computed below and gives a Double.
    if (fCurrency && !fReal && !fDate) {
        const int64_t x = ScriptConvert::llCurrencyOf(a), y = ScriptConvert::llCurrencyOf(b);
        if (eOp == EScriptBinary::Mul) {
            // Both factors carry the scale 10000, so the product carries it twice and is divided
            // once. For 1.5 * 2 that is 15000 * 20000 / 10000 = 30000, which stands for 3.
            const double d = std::nearbyint(double(x) * double(y) / 10000.0);
            if (!(std::fabs(d) < 9.2233720368547e18))
                throw CScriptError(6);
            rOut = CScriptValue::clCurrency(int64_t(d));
        } else {
            rOut = CScriptValue::clCurrency(eOp == EScriptBinary::Add ? x + y : x - y);
        }
        return;
    }
    const double x = a.dNumber(), y = b.dNumber();
    const double d = eOp == EScriptBinary::Add ? x + y : eOp == EScriptBinary::Sub ? x - y : x * y;
    vCheckFinite(d);
    // Adding a number to a Date or subtracting one gives a Date, which must stay in range. The
    // difference of two Dates is a count of days and becomes a Double below, as does a product
    // with a Date.
    if (fDate && eOp != EScriptBinary::Mul && !(eOp == EScriptBinary::Sub && ea == EScriptType::Date && eb == EScriptType::Date)) {
        if (!ScriptDate::fInRange(d))
            throw CScriptError(6);
        rOut = CScriptValue::clDate(d);
        return;
    }
    const int iMax = std::max(iRank(ea), iRank(eb));
    // Rank 4 as the maximum means a Single with nothing wider. A Long has a lower rank but may
    // need more digits than a Single holds, so Single with Long gives a Double.
    const bool fSingle = iMax == 4 && ea != EScriptType::Long && eb != EScriptType::Long;
    // A result too large for a Single is kept as a Double and raises no error.
    if (fSingle && std::fabs(d) <= 3.402823466e38)
        rOut = CScriptValue::clSingle(float(d));
    else
        rOut.vSetDouble(d);
}

// Only two Nulls give Null; a single Null counts as an empty text, so "abc" & Null is "abc".
void vConcat(const CScriptValue& a, const CScriptValue& b, CScriptValue& rOut)
{
    if (a.fIsNull() && b.fIsNull()) {
        rOut = CScriptValue::clNull();
        return;
    }
    const QString clA = ScriptConvert::cStrConcat(a), clB = ScriptConvert::cStrConcat(b);
    // The length is checked before the joined text is allocated.
    ScriptConvert::vCheckLength(clA.size() + clB.size());
    rOut.vSetString(clA + clB);
}

// Operand of the logical operators: Boolean stays Boolean, everything else a whole number.
bool fLogicalOperand(const CScriptValue& vIn, int64_t& ll, bool& fBoolean, int& iRankOut)
{
    // Returns false for Null and then leaves the output arguments untouched, so callers set them
    // beforehand.
    const CScriptValue v = vIn.fIsObject() ? ScriptConvert::clResolve(vIn) : vIn;
    if (v.fIsNull())
        return false;
    fBoolean = v.eType() == EScriptType::Boolean;
    if (v.fIsString()) {
        // A numeric text counts by its rounded value, "12" as 12. Any other text must be a Boolean
        // word, which gives -1 or 0, or fOf raises 13. fBoolean stays false for texts, so a result
        // with a text operand is a whole number and not a Boolean.
        ll = ScriptConvert::fIsNumeric(v) ? ScriptConvert::llWholeOf(v) : (ScriptConvert::fOf(v) ? -1 : 0);
        iRankOut = 3;
        return true;
    }
    // Empty acts as Integer 0. Fractions are rounded to even, so 2.5 enters as 2, and a value
    // beyond Long raises 6.
    ll = v.fIsEmpty() ? 0 : ScriptConvert::llWholeOf(v);
    iRankOut = v.fIsEmpty() ? 2 : v.eType() == EScriptType::Byte ? 1 : v.eType() == EScriptType::Integer || fBoolean ? 2 : 3;
    return true;
}

// Works bit by bit. With true as -1 (all bits set) and false as 0, the same formulas serve
// Booleans and numbers. The default case is Imp, the one logical operator not listed.
int64_t llLogical(EScriptBinary eOp, int64_t x, int64_t y)
{
    switch (eOp) {
    case EScriptBinary::And: return x & y;
    case EScriptBinary::Or: return x | y;
    case EScriptBinary::Xor: return x ^ y;
    case EScriptBinary::Eqv: return ~(x ^ y);
    default: return (~x) | y;
    }
}

// Both operands are read before Null is handled, so a text that cannot be converted raises its
// error even beside a Null.
void vLogical(EScriptBinary eOp, const CScriptValue& a, const CScriptValue& b, CScriptValue& rOut)
{
    int64_t x = 0, y = 0;
    bool fBoolA = false, fBoolB = false;
    int iRankA = 0, iRankB = 0;
    const bool fA = fLogicalOperand(a, x, fBoolA, iRankA);
    const bool fB = fLogicalOperand(b, y, fBoolB, iRankB);
    if (!fA || !fB) {
        // Null rules: False And Null is False, True Or Null is True, Null Imp True is True.
        if (eOp == EScriptBinary::And && ((fA && x == 0) || (fB && y == 0))) {
            // Exactly one operand is known here, and it decides the subtype: False And Null gives
            // Boolean False, 0 And Null gives Integer 0.
            rOut = fA ? (fBoolA ? CScriptValue::clBoolean(false) : CScriptValue::clInteger(0))
                      : (fBoolB ? CScriptValue::clBoolean(false) : CScriptValue::clInteger(0));
            return;
        }
        // Only -1 has all bits set and so fixes the result whatever the other side is; 1 Or Null
        // stays Null.
        if (eOp == EScriptBinary::Or && ((fA && x == -1) || (fB && y == -1))) {
            rOut = CScriptValue::clBoolean(true);
            return;
        }
        if (eOp == EScriptBinary::Imp && ((fB && y == -1) || (fA && x == 0))) {
            rOut = CScriptValue::clBoolean(true);
            return;
        }
        // Xor and Eqv end here for any Null operand, since their result depends on both sides.
        rOut = CScriptValue::clNull();
        return;
    }
    const int64_t ll = llLogical(eOp, x, y);
    // The result is Boolean only when both operands are; True And 5 is a whole number. The rank is
    // raised to at least 2, so that result is an Integer or a Long.
    if (fBoolA && fBoolB)
        rOut.vSetBoolean(ll != 0);
    else
        vWholeResult(std::max(std::max(iRankA, iRankB), 2), int64_t(int32_t(ll)), rOut);
}

// Computes in double even for whole operands, so 1 / 2 gives 0.5 as a Double.
void vDivide(const CScriptValue& aIn, const CScriptValue& bIn, CScriptValue& rOut)
{
    CScriptValue a, b;
    if (!fNumericOperands(aIn, bIn, a, b, rOut))
        return;
    const double x = a.dNumber(), y = b.dNumber();
    // Tested before dividing, because a double division by zero would give infinity or NaN. 0 / 0
    // raises 6, any other dividend raises 11.
    if (y == 0)
        throw CScriptError(x == 0 ? 6 : 11);
    const double d = x / y;
    vCheckFinite(d);
    // A single divided by a small whole number (or a single) stays single.
    auto fnSmall = [](EScriptType e) {
        return e == EScriptType::Single || e == EScriptType::Integer || e == EScriptType::Byte || e == EScriptType::Boolean;
    };
    // At least one side must be a Single and neither may be a Long, Double, Currency or Date. A
    // quotient too large for a Single becomes a Double.
    if ((a.eType() == EScriptType::Single || b.eType() == EScriptType::Single) && fnSmall(a.eType()) && fnSmall(b.eType())
        && std::fabs(d) <= 3.402823466e38)
        rOut = CScriptValue::clSingle(float(d));
    else
        rOut.vSetDouble(d);
}

void vIntegerDivide(EScriptBinary eOp, const CScriptValue& aIn, const CScriptValue& bIn, CScriptValue& rOut)
{
    CScriptValue a, b;
    if (!fNumericOperands(aIn, bIn, a, b, rOut))
        return;
    const int64_t x = ScriptConvert::llWholeOf(a), y = ScriptConvert::llWholeOf(b);
    // Tested after rounding, so a divisor of 0.4 counts as 0 and raises 11.
    if (y == 0)
        throw CScriptError(11);
    const int64_t ll = eOp == EScriptBinary::IntDiv ? x / y : x % y;
    // An operand that was not whole counts as a Long, because llWholeOf rounded it into that
    // range.
    const int iRankA = a.fIsWhole() ? iRank(a.eType()) : 3, iRankB = b.fIsWhole() ? iRank(b.eType()) : 3;
    vWholeResult(std::max(std::max(iRankA, iRankB), 2), ll, rOut);
}

// The result is a Double even for whole operands, so 2 ^ 3 is the Double 8.
void vPower(const CScriptValue& aIn, const CScriptValue& bIn, CScriptValue& rOut)
{
    CScriptValue a, b;
    if (!fNumericOperands(aIn, bIn, a, b, rOut))
        return;
    const double x = a.dNumber(), y = b.dNumber();
    if (x == 0 && y < 0)
        throw CScriptError(5);
    const double d = std::pow(x, y);
    // pow gives NaN for a negative base with a fractional exponent, such as -8 ^ 0.5 with the base
    // -8. This test must precede vCheckFinite, which would report 6 instead of 5.
    if (std::isnan(d))
        throw CScriptError(5);
    vCheckFinite(d);
    rOut.vSetDouble(d);
}

// Reduces a difference to the order values that iCompare returns.
int iSign(double d)
{
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

} // namespace

namespace ScriptOperators {

// Picks the routine for each operator; these convert the operands themselves and store the result
// in rOut.
void vBinary(EScriptBinary eOp, const CScriptValue& a, const CScriptValue& b, CScriptValue& rOut)
{
    switch (eOp) {
    case EScriptBinary::Add:
        // Plus joins texts only when both sides are text or Empty and at least one is text: "1" +
        // "2" is "12", but "1" + 2 is the Double 3. Two Empty values go to the arithmetic and give
        // Integer 0.
        if ((a.fIsString() || a.fIsEmpty()) && (b.fIsString() || b.fIsEmpty()) && (a.fIsString() || b.fIsString())) {
            vConcat(a, b, rOut);
            return;
        }
        vArithmetic(eOp, a, b, rOut);
        return;
    case EScriptBinary::Sub:
    case EScriptBinary::Mul:
        vArithmetic(eOp, a, b, rOut);
        return;
    case EScriptBinary::Div:
        vDivide(a, b, rOut);
        return;
    case EScriptBinary::IntDiv:
    case EScriptBinary::Mod:
        vIntegerDivide(eOp, a, b, rOut);
        return;
    case EScriptBinary::Pow:
        vPower(a, b, rOut);
        return;
    case EScriptBinary::Concat:
        // Objects are resolved first so that vConcat can recognise a default value of Null.
        vConcat(a.fIsObject() ? ScriptConvert::clResolve(a) : a, b.fIsObject() ? ScriptConvert::clResolve(b) : b, rOut);
        return;
    // The logical operators And, Or, Xor, Eqv and Imp are what remains here.
    default:
        vLogical(eOp, a, b, rOut);
        return;
    }
}

// A numeric text has become a Double in clNumeric, so the negation of "5" is the Double -5.
void vNegate(const CScriptValue& aIn, CScriptValue& rOut)
{
    const CScriptValue a = ScriptConvert::clNumeric(aIn);
    switch (a.eType()) {
    case EScriptType::Null:
        rOut = CScriptValue::clNull();
        return;
    case EScriptType::Integer:
    case EScriptType::Boolean:
    case EScriptType::Byte:
        // Rank 2 makes a negated Byte an Integer. Negating the Integer -32768 gives 32768, which
        // vWholeResult stores as a Long.
        vWholeResult(2, -a.llRaw(), rOut);
        return;
    case EScriptType::Long:
        // Negating the smallest Long gives 2147483648, which no longer fits and becomes a Double.
        vWholeResult(3, -a.llRaw(), rOut);
        return;
    case EScriptType::Currency:
        rOut = CScriptValue::clCurrency(-a.llRaw());
        return;
    case EScriptType::Single:
        rOut = CScriptValue::clSingle(float(-a.dRaw()));
        return;
    case EScriptType::Date:
        // The date range need not be symmetric around 0, so the negated day number is checked
        // again.
        if (!ScriptDate::fInRange(-a.dRaw()))
            throw CScriptError(6);
        rOut = CScriptValue::clDate(-a.dRaw());
        return;
    default:
        rOut.vSetDouble(-a.dNumber());
        return;
    }
}

// A Boolean is flipped logically, any other value bit by bit: Not 5 is -6. A Null operand gives
// Null.
void vNot(const CScriptValue& aIn, CScriptValue& rOut)
{
    int64_t x = 0;
    bool fBoolean = false;
    int iRankA = 0;
    if (!fLogicalOperand(aIn, x, fBoolean, iRankA)) {
        rOut = CScriptValue::clNull();
        return;
    }
    if (fBoolean)
        rOut.vSetBoolean(x == 0);
    else
        vWholeResult(std::max(iRankA, 2), int64_t(int32_t(~x)), rOut);
}

// Settles the order step by step: Null, arrays, two texts, text against another subtype, then
// numbers. When fNull is set the returned 0 has no meaning, so callers must test fNull first.
int iCompare(const CScriptValue& aIn, const CScriptValue& bIn, bool fBothVariables, bool fText, bool& fNull,
             bool fCaseValue)
{
    const CScriptValue a = aIn.fIsObject() ? ScriptConvert::clResolve(aIn) : aIn;
    const CScriptValue b = bIn.fIsObject() ? ScriptConvert::clResolve(bIn) : bIn;
    // Tested before the arrays, so Null against an array reports Null and does not raise 13.
    fNull = a.fIsNull() || b.fIsNull();
    if (fNull)
        return 0;
    if (a.fIsArray() || b.fIsArray())
        throw CScriptError(13);
    const bool fStrA = a.fIsString(), fStrB = b.fIsString();
    if (fStrA && fStrB) {
        // QString::compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
        const int i = a.cStrString().compare(b.cStrString(), fText ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return i < 0 ? -1 : i > 0 ? 1 : 0;
    }
    if (fStrA || fStrB) {
        const CScriptValue& rText = fStrA ? a : b;
        const CScriptValue& rOther = fStrA ? b : a;
        // The order is worked out as seen from the text, whichever side it stands on, and turned
        // round at the end if the text is b.
        int iTextSide = 0;
        double d = 0;
        if (rOther.fIsEmpty()) {
            // Empty acts as an empty text here: equal to one, and less than any other text.
            iTextSide = rText.cStrString().isEmpty() ? 0 : 1;
        } else if (fBothVariables || rOther.eType() == EScriptType::Boolean) {
            // A text is greater than a number in a variable, and than any Boolean.
            iTextSide = 1;
        } else if (ScriptConvert::fParseNumber(rText.cStrString(), d)) {
            // The text is compared by its numeric value: "9" against the number 10 gives -1,
            // although "9" would sort after "10" as text.
            iTextSide = iSign(d - rOther.dNumber());
        } else if (fCaseValue) {
            iTextSide = 1;
        } else {
            throw CScriptError(13);
        }
        // With 10 on the left and "9" on the right, the text side is -1 and the result 1.
        return fStrA ? iTextSide : -iTextSide;
    }
    // Whole numbers are compared as integers; the other pairs go through double below.
    if (a.fIsWhole() && b.fIsWhole())
        return a.llRaw() < b.llRaw() ? -1 : a.llRaw() > b.llRaw() ? 1 : 0;
    const double x = a.dNumber(), y = b.dNumber();
    return x < y ? -1 : x > y ? 1 : 0;
}

// Texts are compared with case, and since fCaseValue keeps its default, a text that is no number
// raises 13 against a number unless both sides are variables.
void vCompare(EScriptCompare eOp, const CScriptValue& a, const CScriptValue& b, bool fBothVariables, CScriptValue& rOut)
{
    bool fNull = false;
    const int i = iCompare(a, b, fBothVariables, false, fNull);
    if (fNull) {
        rOut = CScriptValue::clNull();
        return;
    }
    rOut.vSetBoolean(fHolds(eOp, i));
}

} // namespace ScriptOperators

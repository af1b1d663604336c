// Conversions between the subtypes under the current locale.
#include "Platform/Script/ScriptConvert.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptDate.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptLocale.h"
#include "Platform/Script/CScriptObject.h"

#include <cmath>
#include <limits>

namespace {

// Takes its copy by value and rewrites it in place: QString::number writes '.' and 'e', so
// "1.5e+20" becomes "1,5E+20" when the locale's decimal sign is a comma.
QString cStrLocalise(QString clStr)
{
    const QChar cDecimal = CScriptLocale::rCurrent().m_cDecimal;
    for (QChar& c : clStr) {
        if (c == QLatin1Char('.'))
            c = cDecimal;
        else if (c == QLatin1Char('e'))
            c = QLatin1Char('E');
    }
    return clStr;
}

// Reads the digits after the &H or &O prefix; dOut is left alone when they do not parse. Up to
// four hex digits are read as a 16-bit value, so FFFF gives -1, while 0FFFF has five digits and
// gives 65535. Octal texts skip the 16-bit case, and a value above 32 bits is kept as a positive
// double.
bool fParseRadix(const QString& clStr, int iRadix, double& dOut)
{
    if (clStr.isEmpty())
        return false;
    bool fOk = false;
    const qulonglong ull = clStr.toULongLong(&fOk, iRadix);
    if (!fOk)
        return false;
    // &H and &O texts are 32-bit values: &HFFFFFFFF is -1.
    if (ull > 0xFFFFFFFFull)
        dOut = double(ull);
    else if (clStr.size() <= 4 && iRadix == 16 && ull <= 0xFFFF)
        dOut = double(int16_t(uint16_t(ull)));
    else
        dOut = double(int32_t(uint32_t(ull)));
    return true;
}

} // namespace

namespace ScriptConvert {

// The conversions below call this for an Object and then start again with the result, so their
// other cases see plain subtypes.
CScriptValue clResolve(const CScriptValue& v)
{
    if (!v.fIsObject())
        return v;
    if (!v.pclObject())
        throw CScriptError(91);
    CScriptValue clResult;
    v.pclObject()->vGetDefaultValue(clResult);
    // A default value can itself be an object, so resolving goes on until a plain value is
    // reached.
    if (clResult.fIsObject())
        return clResolve(clResult);
    return clResult;
}

QString cStrDouble(double d, int iDigits)
{
    // Negative zero also compares equal to 0, so it is written "0" and not "-0".
    if (d == 0)
        return QStringLiteral("0");
    return cStrLocalise(QString::number(d, 'g', iDigits));
}

// Works on the integer in units of 1/10000, so no digit is lost to floating point. 10500 splits
// into 1 and 500, the fraction is padded to "0500" and trimmed to "05", which gives 1.05 with the
// locale's decimal sign.
QString cStrCurrency(int64_t llScaled)
{
    const bool fNegative = llScaled < 0;
    // The smallest int64_t has no positive counterpart, so 1 is added before the negation and
    // again afterwards in unsigned arithmetic.
    const uint64_t ull = fNegative ? uint64_t(-(llScaled + 1)) + 1 : uint64_t(llScaled);
    QString clStr = QString::number(ull / 10000);
    uint64_t uFraction = ull % 10000;
    if (uFraction) {
        // The padding keeps the leading zeros of the fraction. The loop below stops in time
        // because uFraction is not 0, so a digit other than 0 remains.
        QString clStrFraction = QString::number(uFraction).rightJustified(4, QLatin1Char('0'));
        while (clStrFraction.endsWith(QLatin1Char('0')))
            clStrFraction.chop(1);
        clStr += CScriptLocale::rCurrent().m_cDecimal + clStrFraction;
    }
    return fNegative ? QLatin1Char('-') + clStr : clStr;
}

// Chooses the text form by subtype. Empty gives an empty text, Null raises 94 and an array raises
// 13. An Error value gives just its number.
QString cStrOf(const CScriptValue& v)
{
    switch (v.eType()) {
    case EScriptType::Empty:
        return QString();
    case EScriptType::Null:
        throw CScriptError(94);
    case EScriptType::Integer:
    case EScriptType::Long:
    case EScriptType::Byte:
    case EScriptType::Error:
        return QString::number(v.llRaw());
    case EScriptType::Boolean:
        return v.fBoolean() ? CScriptLocale::rCurrent().m_clStrTrue : CScriptLocale::rCurrent().m_clStrFalse;
    case EScriptType::Single:
        return cStrDouble(v.dRaw(), 7);
    case EScriptType::Double:
        return cStrDouble(v.dRaw(), 15);
    case EScriptType::Currency:
        return cStrCurrency(v.llRaw());
    case EScriptType::Date:
        return ScriptDate::cStrDefault(v.dRaw());
    case EScriptType::String:
        return v.cStrString();
    case EScriptType::Object:
        // The resolved value goes through the same switch, so an object whose default value is
        // Null raises 94 as well.
        return cStrOf(clResolve(v));
    case EScriptType::Array:
        throw CScriptError(13);
    }
    return QString();
}

// Differs from cStrOf in taking Null as an empty text. An object is not resolved before the Null
// test, so vBinary resolves the operands of & first; otherwise a Null default value would raise 94
// in cStrOf.
QString cStrConcat(const CScriptValue& v)
{
    if (v.fIsString())
        return v.cStrString();
    if (v.fIsNull())
        return QString();
    return cStrOf(v);
}

// Rebuilds the text with '.' and 'e' in place of the locale's signs and hands it to strtod. With
// ',' as decimal sign and '.' as group sign, "1.234,5" becomes "1234.5". Use dOut only when the
// result is true, since an overflowing text can store an infinity before false is returned.
bool fParseNumber(const QString& clStrIn, double& dOut)
{
    const QString clStr = clStrIn.trimmed();
    if (clStr.isEmpty())
        return false;
    if (clStr.startsWith(QLatin1Char('&'))) {
        if (clStr.size() > 2 && (clStr[1] == QLatin1Char('H') || clStr[1] == QLatin1Char('h')))
            return fParseRadix(clStr.mid(2), 16, dOut);
        if (clStr.size() > 2 && (clStr[1] == QLatin1Char('O') || clStr[1] == QLatin1Char('o')))
            return fParseRadix(clStr.mid(2), 8, dOut);
        return false;
    }
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    std::string str;
    str.reserve(size_t(clStr.size()));
    bool fDigits = false, fDecimal = false, fExponent = false;
    qsizetype i = 0;
    // Index 0 exists, because an empty text has already been turned away after trimming.
    if (clStr[i] == QLatin1Char('+') || clStr[i] == QLatin1Char('-'))
        str += char(clStr[i++].unicode());
    for (; i < clStr.size(); ++i) {
        const QChar c = clStr[i];
        // QChar::isDigit also accepts digits of other scripts; the second test keeps the narrowing
        // to char exact.
        if (c.isDigit() && c.unicode() < 128) {
            str += char(c.unicode());
            fDigits = true;
        } else if (c == rLocale.m_cDecimal && !fDecimal && !fExponent) {
            str += '.';
            fDecimal = true;
        } else if (c == rLocale.m_cGroup && !fDecimal && !fExponent && fDigits) {
            // group separators are skipped, as the locale's number reader does
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') || c == QLatin1Char('D'))
                   && fDigits && !fExponent) {
            // The exponent letter may be D as well as E, so "1D3" is read as 1000. Once it is
            // seen, decimal and group signs are refused.
            str += 'e';
            fExponent = true;
            if (i + 1 < clStr.size() && (clStr[i + 1] == QLatin1Char('+') || clStr[i + 1] == QLatin1Char('-')))
                str += char(clStr[++i].unicode());
            // An exponent needs at least one digit, so "1E" and "1E+" are no numbers.
            if (i + 1 >= clStr.size() || !clStr[i + 1].isDigit())
                return false;
        } else {
            return false;
        }
    }
    if (!fDigits)
        return false;
    char* pEnd = nullptr;
    dOut = std::strtod(str.c_str(), &pEnd);
    // The whole text must be used up, and a value too large for a double, such as "1E999", is
    // refused here.
    return pEnd && *pEnd == '\0' && std::isfinite(dOut);
}

// The numeric base of lOf, iOf and llCurrencyOf, which round its result and check their own
// ranges.
double dOf(const CScriptValue& v)
{
    switch (v.eType()) {
    case EScriptType::Empty:
        return 0;
    case EScriptType::Null:
        throw CScriptError(94);
    case EScriptType::String: {
        double d = 0;
        if (!fParseNumber(v.cStrString(), d))
            throw CScriptError(13);
        return d;
    }
    case EScriptType::Object:
        return dOf(clResolve(v));
    case EScriptType::Array:
        throw CScriptError(13);
    default:
        return v.dNumber();
    }
}

double dRound(double d)
{
    return std::nearbyint(d);
}

// The small whole subtypes are taken over without a detour through double.
int32_t lOf(const CScriptValue& v)
{
    if (v.eType() == EScriptType::Long || v.eType() == EScriptType::Integer || v.eType() == EScriptType::Byte
        || v.eType() == EScriptType::Boolean)
        return int32_t(v.llRaw());
    const double d = dRound(dOf(v));
    // The range is tested after rounding: 2147483647.4 still fits, 2147483647.5 rounds up and
    // raises 6. The negated form also catches NaN, which fails each comparison.
    if (!(d >= -2147483648.0 && d <= 2147483647.0))
        throw CScriptError(6);
    return int32_t(d);
}

// The result is an int but stays within 16 bits: 32767.5 rounds to 32768 and raises 6, while
// -32768.5 rounds to -32768 and passes.
int iOf(const CScriptValue& v)
{
    const double d = v.fIsWhole() ? double(v.llRaw()) : dRound(dOf(v));
    if (!(d >= -32768.0 && d <= 32767.0))
        throw CScriptError(6);
    return int(d);
}

// Whole values pass unchanged; the rest go through lOf, which rounds them and raises 6 outside the
// range of Long. The int64_t result gives the operators room to compute without overflow.
int64_t llWholeOf(const CScriptValue& v)
{
    if (v.fIsWhole())
        return v.llRaw();
    return lOf(v);
}

// A text is first compared with the Boolean words, ignoring case and outer blanks, and only then
// read as a number. A text that is neither raises 13.
bool fOf(const CScriptValue& v)
{
    switch (v.eType()) {
    case EScriptType::Empty:
        return false;
    case EScriptType::Null:
        throw CScriptError(94);
    case EScriptType::String: {
        const QString clStr = v.cStrString().trimmed();
        const CScriptLocale& rLocale = CScriptLocale::rCurrent();
        // "#TRUE#" and "#FALSE#" are the texts of Booleans in the invariant form.
        if (clStr.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || clStr.compare(QLatin1String("#true#"), Qt::CaseInsensitive) == 0
            || clStr.compare(rLocale.m_clStrTrue, Qt::CaseInsensitive) == 0)
            return true;
        if (clStr.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
            || clStr.compare(QLatin1String("#false#"), Qt::CaseInsensitive) == 0
            || clStr.compare(rLocale.m_clStrFalse, Qt::CaseInsensitive) == 0)
            return false;
        double d = 0;
        if (!fParseNumber(clStr, d))
            throw CScriptError(13);
        return d != 0;
    }
    case EScriptType::Object:
        return fOf(clResolve(v));
    case EScriptType::Array:
        throw CScriptError(13);
    default:
        return v.dNumber() != 0;
    }
}

// The two failures differ: a text that is no date raises 13, a number outside the date range
// raises 6.
double dDateOf(const CScriptValue& v)
{
    switch (v.eType()) {
    case EScriptType::Null:
        throw CScriptError(94);
    case EScriptType::String: {
        // Only what IsDate accepts: a text is never read as a day number.
        double d = 0;
        if (ScriptDate::fParse(v.cStrString(), d))
            return d;
        throw CScriptError(13);
    }
    case EScriptType::Object:
        return dDateOf(clResolve(v));
    case EScriptType::Array:
        throw CScriptError(13);
    default: {
        const double d = v.dNumber();
        if (!ScriptDate::fInRange(d))
            throw CScriptError(6);
        return d;
    }
    }
}

// A Currency is already scaled and is returned as it is. Other values are scaled and then rounded,
// so 2.5 gives 25000.
int64_t llCurrencyOf(const CScriptValue& v)
{
    if (v.eType() == EScriptType::Currency)
        return v.llRaw();
    const double d = dRound(dOf(v) * 10000.0);
    // The bound lies just below 2 to the power 63, so the cast to int64_t stays defined. NaN fails
    // the test too.
    if (!(std::fabs(d) < 9.2233720368547e18))
        throw CScriptError(6);
    return int64_t(d);
}

// Null passes through unchanged and raises nothing, so fNumericOperands can find it and make the
// result Null.
CScriptValue clNumeric(const CScriptValue& v)
{
    switch (v.eType()) {
    case EScriptType::Empty:
        return CScriptValue::clInteger(0);
    case EScriptType::String:
        return CScriptValue::clDouble(dOf(v));
    case EScriptType::Object:
        return clNumeric(clResolve(v));
    case EScriptType::Array:
        throw CScriptError(13);
    default:
        return v;
    }
}

// Answers without raising a script error. A Date gives false although arithmetic accepts one.
bool fIsNumeric(const CScriptValue& v)
{
    switch (v.eType()) {
    case EScriptType::Empty:
        return true;
    case EScriptType::String: {
        double d = 0;
        return fParseNumber(v.cStrString(), d);
    }
    case EScriptType::Date:
    case EScriptType::Null:
    case EScriptType::Array:
    case EScriptType::Error:
        return false;
    case EScriptType::Object:
        // Nothing is answered by the pointer test before clResolve could raise 91. A script error
        // raised while fetching the default value counts as not numeric.
        try {
            return v.pclObject() && fIsNumeric(clResolve(v));
        } catch (const CScriptError&) {
            return false;
        }
    default:
        return true;
    }
}

// Numbers give false here, although dDateOf converts those in range.
bool fIsDate(const CScriptValue& v)
{
    if (v.eType() == EScriptType::Date)
        return true;
    if (v.fIsString()) {
        double d = 0;
        return ScriptDate::fParse(v.cStrString(), d);
    }
    return false;
}

// Meant to be called with the planned length before the text is built, as vConcat does. A length
// equal to the limit passes.
void vCheckLength(qsizetype iLength)
{
    if (iLength > g_iMaxStringLength)
        throw CScriptError(14);
}

// An object names its own type; a null object pointer gives "Nothing" without being used.
QString cStrTypeName(const CScriptValue& v)
{
    switch (v.eType()) {
    case EScriptType::Empty: return QStringLiteral("Empty");
    case EScriptType::Null: return QStringLiteral("Null");
    case EScriptType::Integer: return QStringLiteral("Integer");
    case EScriptType::Long: return QStringLiteral("Long");
    case EScriptType::Single: return QStringLiteral("Single");
    case EScriptType::Double: return QStringLiteral("Double");
    case EScriptType::Currency: return QStringLiteral("Currency");
    case EScriptType::Date: return QStringLiteral("Date");
    case EScriptType::String: return QStringLiteral("String");
    case EScriptType::Object: return v.pclObject() ? v.pclObject()->cStrTypeName() : QStringLiteral("Nothing");
    case EScriptType::Error: return QStringLiteral("Error");
    case EScriptType::Boolean: return QStringLiteral("Boolean");
    case EScriptType::Byte: return QStringLiteral("Byte");
    case EScriptType::Array: return QStringLiteral("Variant()");
    }
    return QString();
}

} // namespace ScriptConvert

// Variant construction and conversion. Conversions follow the platform's
// rules under the German locale: numbers round half to even, texts are read
// as German numbers, booleans are -1 and 0, a null value converts to nothing.
#include "Platform/Dao/COleVariant.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/DaoNumberText.h"
#include "Platform/System/CCodePage.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// The lower bound belongs to the range and the upper one does not, so the whole of 31 December
// 9999 is let through in ChangeType.
constexpr double s_dMinDate = -657434.0;
constexpr double s_dMaxDate = 2958466.0;

// Being noreturn, this and vOverflow may end a branch that would otherwise have to return a value,
// as in dGetDouble.
[[noreturn]] void vTypeMismatch()
{
    vThrowDao(3421);
}

[[noreturn]] void vOverflow()
{
    vThrowDao(3349);
}

// Knows the English and German words in any case, with blanks around them ignored. dOut is written
// on a match only.
bool fBooleanWord(const QString& clStrText, double& dOut)
{
    const QString clStr = clStrText.trimmed();
    if (clStr.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || clStr.compare(QLatin1String("wahr"), Qt::CaseInsensitive) == 0) {
        dOut = -1.0;
        return true;
    }
    if (clStr.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || clStr.compare(QLatin1String("falsch"), Qt::CaseInsensitive) == 0) {
        dOut = 0.0;
        return true;
    }
    return false;
}

// A whole number in [lMin, lMax], rounded half to even.
int64_t lWhole(double dValue, int64_t lMin, int64_t lMax)
{
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    const double dRounded = std::nearbyint(dValue);
    // Tested after rounding, so for a limit of 255 the value 255.4 fits and 255.5, rounded to 256,
    // does not. The negated form also refuses NaN, and the cast below runs only on values in
    // range.
    if (!(dRounded >= static_cast<double>(lMin) && dRounded <= static_cast<double>(lMax)))
        vOverflow();
    return static_cast<int64_t>(dRounded);
}

} // namespace

// dblVal spans the full eight bytes of the union, so zeroing it first leaves no stray bytes beside
// the shorter member. A type other than VT_BOOL gives VT_I2.
COleVariant::COleVariant(short nSrc, VARTYPE vtSrc) : dblVal(0.0)
{
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc) : dblVal(0.0)
{
    // Handled before the range check, so a long of any size can serve as a boolean.
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    }
    // Matters where long has 64 bits; the cast below would silently drop the upper half.
    if (lSrc < std::numeric_limits<int32_t>::min() || lSrc > std::numeric_limits<int32_t>::max())
        vOverflow();
    vt = vtSrc == VT_ERROR ? VT_ERROR : VT_I4;
    lVal = static_cast<int32_t>(lSrc);
}

COleVariant::COleVariant(const COleCurrency& clSrc) : dblVal(0.0)
{
    // An invalid amount becomes VT_NULL just like a null one, so the difference between the two
    // ends here; the date constructor does the same.
    if (clSrc.GetStatus() == COleCurrency::valid) {
        vt = VT_CY;
        cyVal = clSrc.m_cur;
    } else {
        vt = VT_NULL;
    }
}

COleVariant::COleVariant(const COleDateTime& clSrc) : dblVal(0.0)
{
    if (clSrc.GetStatus() == COleDateTime::valid) {
        vt = VT_DATE;
        date = clSrc.m_dt;
    } else {
        vt = VT_NULL;
    }
}

COleVariant COleVariant::Null()
{
    COleVariant clNull;
    clNull.vt = VT_NULL;
    return clNull;
}

void COleVariant::Clear()
{
    // Text and bytes live outside the union, so they have to be emptied separately from the tag
    // and the number.
    vt = VT_EMPTY;
    dblVal = 0.0;
    bstrVal.clear();
    binVal.clear();
}

double COleVariant::dGetDouble() const
{
    switch (vt) {
    case VT_EMPTY: return 0.0;
    case VT_UI1: return bVal;
    case VT_I2: return iVal;
    case VT_I4:
    case VT_ERROR: return lVal;
    case VT_R4: return fltVal;
    case VT_R8: return dblVal;
    case VT_DATE: return date;
    case VT_CY: return static_cast<double>(cyVal.int64) / 10000.0;
    case VT_BOOL: return boolVal ? -1.0 : 0.0;
    case VT_BSTR: {
        double dValue = 0.0;
        // The number is tried first and the boolean words second, so "wahr" yields -1. A text that
        // is neither throws 3421.
        if (DaoNumberText::fParseDouble(bstrVal, dValue) || fBooleanWord(bstrVal, dValue))
            return dValue;
        vTypeMismatch();
    }
    // Null and binary values end here: they have no numeric form.
    default: vTypeMismatch();
    }
}

QString COleVariant::cStrGetText() const
{
    switch (vt) {
    case VT_EMPTY: return QString();
    case VT_UI1: return QString::number(bVal);
    case VT_I2: return QString::number(iVal);
    case VT_I4: return QString::number(lVal);
    // Seven digits hide the noise a float shows once widened to double: 0.1f gives "0,1".
    case VT_R4: return QString::number(fltVal, 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
    case VT_R8: return DaoNumberText::cStrFromDouble(dblVal);
    case VT_CY: return COleCurrency(cyVal).Format();
    case VT_DATE: return COleDateTime(date).Format();
    case VT_BSTR: return bstrVal;
    case VT_BOOL: return boolVal ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case VT_ARRAY | VT_UI1: return CCodePage::clStrFromAnsi(binVal);
    // Null ends here, and so does VT_ERROR, although dGetDouble does read the latter as a number.
    default: vTypeMismatch();
    }
}

void COleVariant::ChangeType(VARTYPE vtNew, const COleVariant* pSrc)
{
    // Works on a copy and assigns at the end, so a conversion that throws leaves this variant as
    // it was, and pSrc may point to this very object.
    const COleVariant clSrc = pSrc ? *pSrc : *this;
    // Also lets null pass to null, ahead of the refusal of null sources below.
    if (clSrc.vt == vtNew) {
        *this = clSrc;
        return;
    }
    if (vtNew == VT_EMPTY || vtNew == VT_NULL) {
        Clear();
        vt = vtNew;
        return;
    }
    if (clSrc.vt == VT_NULL)
        vTypeMismatch();

    COleVariant clResult;
    switch (vtNew) {
    case VT_BSTR:
        clResult = COleVariant(clSrc.cStrGetText());
        break;
    case VT_ARRAY | VT_UI1:
        if (clSrc.vt != VT_BSTR)
            vTypeMismatch();
        clResult = COleVariant(CCodePage::baToAnsi(clSrc.bstrVal));
        break;
    case VT_UI1:
        // The cast picks the constructor and with it the type tag: uint8_t gives VT_UI1, short
        // VT_I2 and long VT_I4.
        clResult = COleVariant(static_cast<uint8_t>(lWhole(clSrc.dGetDouble(), 0, 255)));
        break;
    case VT_I2:
        clResult = COleVariant(static_cast<short>(lWhole(clSrc.dGetDouble(), -32768, 32767)));
        break;
    case VT_I4:
        clResult = COleVariant(static_cast<long>(lWhole(clSrc.dGetDouble(), std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max())));
        break;
    case VT_R4: {
        const double dValue = clSrc.dGetDouble();
        // Checked while still a double, since the narrowed value could no longer be compared with
        // the limit.
        if (std::fabs(dValue) > FLT_MAX)
            vOverflow();
        clResult = COleVariant(static_cast<float>(dValue));
        break;
    }
    case VT_R8:
        clResult = COleVariant(clSrc.dGetDouble());
        break;
    case VT_BOOL:
        // Anything but zero is true, so 0.3 is true as well; the comparison yields a bool, which
        // selects the VT_BOOL constructor.
        clResult = COleVariant(clSrc.dGetDouble() != 0.0);
        break;
    case VT_CY: {
        COleCurrency clCurrency;
        // Text goes straight to the currency parser and not through a double. Unreadable text
        // throws 3421, a number out of range 3349.
        if (clSrc.vt == VT_BSTR) {
            if (!clCurrency.ParseCurrency(clSrc.bstrVal))
                vTypeMismatch();
        } else {
            clCurrency = COleCurrency::FromDouble(clSrc.dGetDouble());
            if (clCurrency.GetStatus() != COleCurrency::valid)
                vOverflow();
        }
        clResult = COleVariant(clCurrency);
        break;
    }
    case VT_DATE: {
        // Text is tried as a date first. If that fails it falls through to the numeric path, so
        // "45657" is taken as a serial number and means 31.12.2024.
        if (clSrc.vt == VT_BSTR) {
            COleDateTime clDate;
            if (clDate.ParseDateTime(clSrc.bstrVal)) {
                clResult = COleVariant(clDate);
                break;
            }
        }
        const double dValue = clSrc.dGetDouble();
        if (!(dValue >= s_dMinDate && dValue < s_dMaxDate))
            vOverflow();
        // Without the second argument the double would be tagged VT_R8.
        clResult = COleVariant(dValue, VT_DATE);
        break;
    }
    default:
        vTypeMismatch();
    }
    *this = clResult;
}

bool COleVariant::operator==(const COleVariant& other) const
{
    // No conversion takes place: a VT_I2 of 5 differs from a VT_I4 of 5. Two nulls are equal here,
    // unlike in SQL.
    if (vt != other.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_UI1: return bVal == other.bVal;
    case VT_I2: return iVal == other.iVal;
    case VT_I4:
    case VT_ERROR: return lVal == other.lVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_DATE: return date == other.date;
    case VT_CY: return cyVal.int64 == other.cyVal.int64;
    // Compares truth and not bits, because boolVal is public and may hold a true value other than
    // -1.
    case VT_BOOL: return (boolVal != 0) == (other.boolVal != 0);
    case VT_BSTR: return bstrVal == other.bstrVal;
    case VT_ARRAY | VT_UI1: return binVal == other.binVal;
    default: return false;
    }
}

// Built-in formatting: FormatNumber, FormatCurrency, FormatPercent and
// FormatDateTime under the current locale (German: "1.234,50 €").
#include "Platform/Script/CScriptBuiltins.h"

#include "Platform/Script/CScriptDate.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptLocale.h"
#include "Platform/Script/ScriptConvert.h"

#include <QRegularExpression>

#include <cmath>

namespace {

using namespace ScriptArg;

// The tri-state arguments: -1 true, 0 false, -2 the locale's default.
bool fTriState(const CScriptArgs& a, int i, bool fDefault)
{
    // The sentinel doubles as the value for a missing argument, so leaving the argument out and
    // passing -2 both select fDefault.
    const long l = lLong(a, i, -2);
    return l == -2 ? fDefault : l != 0;
}

// |d| as plain decimal digits with iDigits after the point, rounded half
// away from zero on the number's 15 significant digits (what the language
// shows of a double), so 1.005 rounds up and large values keep their digits.
QString cStrFormatDecimal(double d, int iDigits)
{
    // "d.dddddddddddddde±x": 15 significant digits and the exponent.
    const QString clStrSci = QString::number(std::fabs(d), 'e', 14);
    // The mantissa starts as one digit, a point and 14 digits; dropping the point leaves a plain
    // run of 15 digits. For 1.005 that is "100500000000000" with iPoint 1.
    const qsizetype iE = clStrSci.indexOf(QLatin1Char('e'));
    QString clStrDigits = clStrSci.left(1) + clStrSci.mid(2, iE - 2);
    int iPoint = clStrSci.mid(iE + 1).toInt() + 1; // digits before the point
    // Number of digits that survive. It is negative when the value is too small to reach even the
    // rounding digit, as 0.001 with one decimal gives -2 + 1 = -1, and the result is then plain
    // zero.
    const int iKeep = iPoint + iDigits;
    if (iKeep < 0) {
        clStrDigits = QStringLiteral("0");
        iPoint = 1;
    } else if (iKeep < clStrDigits.size()) {
        // Only the first dropped digit decides. For 1.005 with two decimals iKeep is 3, the digit
        // there is 5, and "100" becomes "101", giving "1.01".
        const bool fUp = clStrDigits[iKeep] >= QLatin1Char('5');
        clStrDigits.truncate(iKeep);
        if (fUp) {
            int i = iKeep - 1;
            // Carries through trailing nines. When every kept digit was a nine, or none was kept,
            // a new leading 1 moves the point right: 9.995 with two decimals goes from "999" to
            // "1000" with iPoint 2, so "10.00".
            for (; i >= 0 && clStrDigits[i] == QLatin1Char('9'); --i)
                clStrDigits[i] = QLatin1Char('0');
            if (i >= 0) {
                clStrDigits[i] = QChar(clStrDigits[i].unicode() + 1);
            } else {
                clStrDigits.prepend(QLatin1Char('1'));
                ++iPoint;
            }
        }
    }
    // Place the point: pad with zeros on either side as needed.
    if (iPoint <= 0) {
        // Values below one need a zero before the point plus those between the point and the first
        // digit: 0.05 has iPoint -1, so two zeros turn "5" into "005", read as "0.05".
        clStrDigits.prepend(QString(-iPoint + 1, QLatin1Char('0')));
        iPoint = 1;
    }
    if (clStrDigits.size() < iPoint + iDigits)
        clStrDigits.append(QString(iPoint + iDigits - clStrDigits.size(), QLatin1Char('0')));
    QString clStr = clStrDigits.left(iPoint);
    if (iDigits > 0)
        clStr += QLatin1Char('.') + clStrDigits.mid(iPoint, iDigits);
    return clStr;
}

// Formats |d| with the digits after the separator, rounded half away from zero.
QString cStrDigits(double d, int iDigits, bool fLeading, bool fGroup)
{
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    const QString clStr = cStrFormatDecimal(d, iDigits);
    QString clWhole = clStr, clFraction;
    const qsizetype iDot = clStr.indexOf(QLatin1Char('.'));
    if (iDot >= 0) {
        clWhole = clStr.left(iDot);
        clFraction = clStr.mid(iDot + 1);
    }
    if (fGroup) {
        // Works from the right so that the positions still to be visited don't shift: "1234567"
        // gets a separator at 4, then at 1. The i > 0 test prevents one in front of the first
        // digit.
        for (qsizetype i = clWhole.size() - 3; i > 0; i -= 3)
            clWhole.insert(i, rLocale.m_cGroup);
    }
    // The zero is dropped only if a fraction follows; with no decimals it has to stay, or the
    // result would be empty.
    if (!fLeading && clWhole == QLatin1String("0") && !clFraction.isEmpty())
        clWhole.clear();
    return clFraction.isEmpty() ? clWhole : clWhole + rLocale.m_cDecimal + clFraction;
}

// The arguments shared by the three number formats, already checked and with defaults filled in.
// m_d keeps its sign, since the digits are made from the absolute value and cStrSigned adds the
// sign later.
struct CNumberArgs {
    double m_d;
    int m_iDigits;
    bool m_fLeading;
    bool m_fParens;
    bool m_fGroup;
};

CNumberArgs clNumberArgs(const CScriptArgs& a)
{
    // -1, also used for a missing argument, stands for two decimals; anything else outside 0 to
    // 255 raises error 5.
    const long lDigits = lLong(a, 1, -1);
    if (lDigits < -1 || lDigits > 255)
        throw CScriptError(5);
    return {ScriptConvert::dOf(a[0]), lDigits == -1 ? 2 : int(lDigits), fTriState(a, 2, true), fTriState(a, 3, false),
            fTriState(a, 4, true)};
}

QString cStrSigned(const CNumberArgs& r, const QString& clStrBody)
{
    // The sign depends on the rounded text as well as on the number: -0.001 with two decimals
    // shows only zeros and so gets no minus or parentheses.
    const bool fNegative = r.m_d < 0 && clStrBody.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (!fNegative)
        return clStrBody;
    return r.m_fParens ? QLatin1Char('(') + clStrBody + QLatin1Char(')') : QLatin1Char('-') + clStrBody;
}

void vFormatNumber(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const CNumberArgs cl = clNumberArgs(a);
    r.vSetString(cStrSigned(cl, cStrDigits(cl.m_d, cl.m_iDigits, cl.m_fLeading, cl.m_fGroup)));
}

void vFormatCurrency(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    CNumberArgs cl = clNumberArgs(a);
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    // Replaces the parentheses default of clNumberArgs, which is false, with the locale's own. An
    // explicit argument still wins.
    cl.m_fParens = fTriState(a, 3, rLocale.m_fCurrencyParens);
    const QString clDigits = cStrDigits(cl.m_d, cl.m_iDigits, cl.m_fLeading, cl.m_fGroup);
    const QString clBody = rLocale.m_fCurrencyAfter ? clDigits + QLatin1Char(' ') + rLocale.m_clStrCurrency
                                                     : rLocale.m_clStrCurrency + clDigits;
    // The currency is already part of the body, so the minus or the parentheses enclose number and
    // symbol together.
    r.vSetString(cStrSigned(cl, clBody));
}

void vFormatPercent(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    CNumberArgs cl = clNumberArgs(a);
    // Scaling comes before rounding, so the decimals count for the percentage: 0.125 becomes 12.5
    // and shows two decimals by default.
    cl.m_d *= 100.0;
    const QString clBody = cStrDigits(cl.m_d, cl.m_iDigits, cl.m_fLeading, cl.m_fGroup)
        + (CScriptLocale::rCurrent().m_fPercentSpace ? QStringLiteral(" %") : QStringLiteral("%"));
    r.vSetString(cStrSigned(cl, clBody));
}

void vFormatDateTime(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // Null is refused before the format number is looked at, so it raises error 94 even with an
    // invalid format.
    if (a[0].fIsNull())
        throw CScriptError(94);
    const double d = ScriptConvert::dDateOf(a[0]);
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    switch (lLong(a, 1, 0)) {
    case 0: r.vSetString(ScriptDate::cStrDefault(d)); return;
    case 1: r.vSetString(ScriptDate::cStrFormat(d, rLocale.m_clStrLongDate)); return;
    case 2: r.vSetString(ScriptDate::cStrFormat(d, rLocale.m_clStrShortDate)); return;
    case 3: r.vSetString(ScriptDate::cStrFormat(d, rLocale.m_clStrLongTime)); return;
    // Short time uses a fixed pattern, while the other explicit formats take theirs from the
    // locale.
    case 4: r.vSetString(ScriptDate::cStrFormat(d, QStringLiteral("HH:mm"))); return;
    default: throw CScriptError(5);
    }
}

} // namespace

const std::vector<CScriptBuiltin>& aScriptFormatBuiltins()
{
    // Each entry holds the script name, the function and the least and greatest number of
    // arguments. The functions read a[0] unchecked and so rely on the minimum of 1.
    static const std::vector<CScriptBuiltin> s_a = {
        {"FormatNumber", vFormatNumber, 1, 5}, {"FormatCurrency", vFormatCurrency, 1, 5},
        {"FormatPercent", vFormatPercent, 1, 5}, {"FormatDateTime", vFormatDateTime, 1, 2},
    };
    return s_a;
}

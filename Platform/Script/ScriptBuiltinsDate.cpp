// Built-in date and time functions: Date, Time, Now, Timer, the part
// readers, DateSerial/TimeSerial, DateValue/TimeValue, DateAdd, DateDiff,
// DatePart, Weekday, WeekdayName and MonthName.
#include "Platform/Script/CScriptBuiltins.h"

#include "Platform/Script/CScriptDate.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptLocale.h"
#include "Platform/Script/ScriptConvert.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

using namespace ScriptArg;

// Reads, builds, shifts and compares dates held as doubles, with whole days in the integer part
// and the time of day in the fraction. Calendar work goes through ScriptDate's split parts;
// DateAdd and DateDiff also use dLinearSeconds, because a date before day zero cannot be added to
// directly. iFirstDay and iFirstWeekRule turn optional arguments into fixed rules for the weekday
// and week-number helpers. Bad intervals and dates out of range raise error 5, and the functions
// that test for Null hand it on.
bool fNullArg(const CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return true;
    }
    return false;
}

CScriptDateParts clPartsOf(const CScriptValue& v)
{
    return ScriptDate::clSplit(ScriptConvert::dDateOf(v));
}

void vDate(CScriptRuntime&, CScriptArgs&, CScriptValue& r) { r = CScriptValue::clDate(std::trunc(ScriptDate::dNow())); }
void vNow(CScriptRuntime&, CScriptArgs&, CScriptValue& r) { r = CScriptValue::clDate(ScriptDate::dNow()); }

void vTime(CScriptRuntime&, CScriptArgs&, CScriptValue& r)
{
    // The clock is read once, so that the day taken off belongs to the same moment even at
    // midnight.
    const double d = ScriptDate::dNow();
    r = CScriptValue::clDate(d - std::trunc(d));
}

void vTimer(CScriptRuntime&, CScriptArgs&, CScriptValue& r)
{
    // Seconds since midnight with a fraction; late in the day a Single can only step by about 8
    // ms.
    r = CScriptValue::clSingle(float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f);
}

// The member pointer is a template argument, so each of Year to Second becomes a plain function
// that fits the table.
template <int CScriptDateParts::*pm>
void vPart(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (!fNullArg(a, r))
        r = CScriptValue::clInteger(clPartsOf(a[0]).*pm);
}

int iFirstDay(const CScriptArgs& a, int i)
{
    // Days are numbered from Sunday as 1, which is also the default; only an explicit 0 asks for
    // the system's day.
    const long l = lLong(a, i, 1);
    if (l < 0 || l > 7)
        throw CScriptError(5);
    return l == 0 ? 2 : int(l); // the system's first day of the week: Monday
}

// Weekday counted from the first day of the week (1 to 7).
int iWeekday(int iSundayBased, int iFirstDayOfWeek)
{
    // Adding 7 keeps the left side of % from going negative: Sunday (1) in a week from Monday (2)
    // gives (1 - 2 + 7) % 7 + 1 = 7.
    return (iSundayBased - iFirstDayOfWeek + 7) % 7 + 1;
}

void vWeekday(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // A Null date returns before iFirstDay runs, so a bad first day raises no error then.
    if (!fNullArg(a, r))
        r = CScriptValue::clInteger(iWeekday(clPartsOf(a[0]).m_iWeekday, iFirstDay(a, 1)));
}

void vWeekdayName(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const long l = ScriptConvert::lOf(a[0]);
    if (l < 1 || l > 7)
        throw CScriptError(5);
    const bool fShort = fGiven(a, 1) && ScriptConvert::fOf(a[1]);
    // Turns a position in the chosen week into an index from Sunday as 0: day 1 of a week from
    // Monday gives (0 + 2 - 1) % 7 = 1, and day 7 wraps to 0.
    const int iDay = (int(l) - 1 + iFirstDay(a, 2) - 1) % 7;
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    r.vSetString(fShort ? rLocale.m_aDaysShort[iDay] : rLocale.m_aDays[iDay]);
}

void vMonthName(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const long l = ScriptConvert::lOf(a[0]);
    // Also guards the list index below, which is l - 1.
    if (l < 1 || l > 12)
        throw CScriptError(5);
    const bool fShort = fGiven(a, 1) && ScriptConvert::fOf(a[1]);
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    r.vSetString(fShort ? rLocale.m_aMonthsShort[int(l) - 1] : rLocale.m_aMonths[int(l) - 1]);
}

void vDateSerial(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const int iYear = ScriptDate::iFullYear(ScriptConvert::iOf(a[0]));
    const double d = ScriptDate::dFromDate(iYear, ScriptConvert::iOf(a[1]), ScriptConvert::iOf(a[2]));
    // The finished day number is tested, not the year, month and day one by one.
    if (!ScriptDate::fInRange(d))
        throw CScriptError(5);
    r = CScriptValue::clDate(d);
}

void vTimeSerial(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const double d = ScriptDate::dFromTime(ScriptConvert::iOf(a[0]), ScriptConvert::iOf(a[1]), ScriptConvert::iOf(a[2]));
    // Day 0 carries the time, so the result has no calendar day of its own.
    r = CScriptValue::clDate(ScriptDate::dJoin(0, d));
}

void vDateValue(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // trunc and not floor: before day zero the fraction still tells the time, so -1.25 is day -1
    // at 6:00, and floor would give day -2.
    if (!fNullArg(a, r))
        r = CScriptValue::clDate(std::trunc(ScriptConvert::dDateOf(a[0])));
}

void vTimeValue(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (fNullArg(a, r))
        return;
    const double d = ScriptConvert::dDateOf(a[0]);
    // The size of the fraction is the time on both sides of day zero: -1.25 gives 0.25, which is
    // 6:00.
    r = CScriptValue::clDate(std::fabs(d - std::trunc(d)));
}

QString cStrInterval(const CScriptArgs& a)
{
    // Lower case lets the callers compare with one spelling, so YYYY works like yyyy.
    return cStr(a, 0).toLower();
}

// The first day of week 1 of a year, by the first-week rule (1 the week of
// Jan 1, 2 the first with four days of the year, 3 the first full week).
QDate clFirstWeekStart(int iYear, int iFirstDayOfWeek, int iFirstWeek)
{
    const QDate clJan1(iYear, 1, 1);
    // Qt counts Monday as 1 to Sunday as 7; % 7 + 1 turns that into Sunday as 1. January 1, 2021
    // is a Friday: 5 becomes 6, which is day 5 of a week from Monday.
    const int iJan1Weekday = iWeekday(clJan1.dayOfWeek() % 7 + 1, iFirstDayOfWeek); // 1..7
    const QDate clStart = clJan1.addDays(1 - iJan1Weekday);
    // 8 - iJan1Weekday is how many days of that week fall in the new year. For 2021 it is 3, too
    // few for rule 2, so week 1 starts on January 4 and not on December 28.
    const bool fJan1WeekCounts = iFirstWeek == 1 || (iFirstWeek == 2 && 8 - iJan1Weekday >= 4)
        || (iFirstWeek == 3 && iJan1Weekday == 1);
    return fJan1WeekCounts ? clStart : clStart.addDays(7);
}

// Week number of the year; a day before week 1 lies in the last week of the
// year before. Under the four-day rule the last days of December may begin
// the next year's week 1; under the Jan 1 rule the weeks count on (to 54).
int iWeekOfYear(const CScriptDateParts& rParts, int iFirstDayOfWeek, int iFirstWeek)
{
    const QDate clDate(rParts.m_iYear, rParts.m_iMonth, rParts.m_iDay);
    // With weeks from Monday, week 1 of 2025 starts on December 30, 2024, so December 31, 2024 is
    // in week 1. This must come before the count below, which would give 53.
    if (iFirstWeek == 2 && clDate >= clFirstWeekStart(rParts.m_iYear + 1, iFirstDayOfWeek, iFirstWeek))
        return 1;
    QDate clStart = clFirstWeekStart(rParts.m_iYear, iFirstDayOfWeek, iFirstWeek);
    // January 1, 2021 lies before January 4, so it is counted from December 30, 2019: 368 days / 7
    // = 52, plus 1 is week 53.
    if (clDate < clStart)
        clStart = clFirstWeekStart(rParts.m_iYear - 1, iFirstDayOfWeek, iFirstWeek);
    return int(clStart.daysTo(clDate) / 7) + 1;
}

// The first-week argument: 0 is the system's rule, the first week with four days.
int iFirstWeekRule(const CScriptArgs& a, int i)
{
    // A missing argument means the week of January 1, which differs from an explicit 0.
    const long l = lLong(a, i, 1);
    if (l < 0 || l > 3)
        throw CScriptError(5);
    return l == 0 ? 2 : int(l);
}

void vDatePart(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const QString clInterval = cStrInterval(a);
    // Null wins over a bad interval, which is only found at the end of the chain below.
    if (a[1].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const CScriptDateParts cl = clPartsOf(a[1]);
    // Read for every interval, so a bad first day raises error 5 even for yyyy; the first-week
    // rule is read for ww alone.
    const int iFirstDayOfWeek = iFirstDay(a, 2);
    int i = 0;
    // m is the month and n the minute. The quarter comes from whole division: May gives (5 - 1) /
    // 3 + 1 = 2.
    if (clInterval == QLatin1String("yyyy")) i = cl.m_iYear;
    else if (clInterval == QLatin1String("q")) i = (cl.m_iMonth - 1) / 3 + 1;
    else if (clInterval == QLatin1String("m")) i = cl.m_iMonth;
    else if (clInterval == QLatin1String("y")) i = QDate(cl.m_iYear, cl.m_iMonth, cl.m_iDay).dayOfYear();
    else if (clInterval == QLatin1String("d")) i = cl.m_iDay;
    else if (clInterval == QLatin1String("w")) i = iWeekday(cl.m_iWeekday, iFirstDayOfWeek);
    else if (clInterval == QLatin1String("ww")) i = iWeekOfYear(cl, iFirstDayOfWeek, iFirstWeekRule(a, 3));
    else if (clInterval == QLatin1String("h")) i = cl.m_iHour;
    else if (clInterval == QLatin1String("n")) i = cl.m_iMinute;
    else if (clInterval == QLatin1String("s")) i = cl.m_iSecond;
    else throw CScriptError(5);
    r = CScriptValue::clInteger(i);
}

double dAddMonths(double dDate, long lMonths)
{
    const CScriptDateParts cl = ScriptDate::clSplit(dDate);
    // Counts months from year 0, with January as 0. January 31, 2024 plus 1 is 24289: year 2024,
    // remainder 1, so February.
    const long long llTotal = (long long)cl.m_iYear * 12 + (cl.m_iMonth - 1) + lMonths;
    const int iYear = int(llTotal / 12), iMonth = int(llTotal % 12) + 1;
    // Also catches negative totals, whose remainder could give a month below 1, before QDate sees
    // them.
    if (iYear < 100 || iYear > 9999)
        throw CScriptError(5);
    // The day is cut to the length of the new month: January 31 plus one month is February 29 in
    // 2024 and February 28 in 2023.
    const int iDay = std::min(cl.m_iDay, QDate(iYear, iMonth, 1).daysInMonth());
    const double dTime = std::fabs(dDate - std::trunc(dDate));
    return ScriptDate::dJoin(ScriptDate::dFromDate(iYear, iMonth, iDay), dTime);
}

// Seconds since the base day on a linear time line.
double dLinearSeconds(double dDate)
{
    // Before day zero the fraction of a date counts away from zero, so multiplying by 86400 would
    // put the time on the wrong side. -1.25 is day -1 at 6:00: -86400 + 21600 = -64800, not
    // -108000. Fractions of a second are dropped.
    const CScriptDateParts cl = ScriptDate::clSplit(dDate);
    const double dDay = ScriptDate::dFromDate(cl.m_iYear, cl.m_iMonth, cl.m_iDay);
    return dDay * 86400.0 + cl.m_iHour * 3600.0 + cl.m_iMinute * 60.0 + cl.m_iSecond;
}

void vDateAdd(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const QString clInterval = cStrInterval(a);
    // The fraction of the number is cut off, so adding 1.9 days adds one.
    const double dNumber = std::trunc(ScriptConvert::dOf(a[1]));
    if (a[2].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const double dDate = ScriptConvert::dDateOf(a[2]);
    // More than the calendar's whole range in seconds cannot give a valid date.
    if (!(std::fabs(dNumber) < 4e11))
        throw CScriptError(5);
    // Only the month-based intervals use l. The clamp keeps l * 12 small enough for a 32-bit long,
    // and a clamped value still fails the year test in dAddMonths: 1000000 months are over 83000
    // years.
    const long l = long(std::clamp(dNumber, -1e6, 1e6));
    double d = 0;
    auto fnShift = [&](double dSeconds) {
        const double dNew = dLinearSeconds(dDate) + dSeconds;
        // floor keeps the time of day from going negative: -64800 seconds give day -1 and 21600
        // seconds left, which is 0.25 of a day.
        const double dNewDay = std::floor(dNew / 86400.0);
        return ScriptDate::dJoin(dNewDay, (dNew - dNewDay * 86400.0) / 86400.0);
    };
    if (clInterval == QLatin1String("yyyy")) d = dAddMonths(dDate, l * 12);
    else if (clInterval == QLatin1String("q")) d = dAddMonths(dDate, l * 3);
    else if (clInterval == QLatin1String("m")) d = dAddMonths(dDate, l);
    else if (clInterval == QLatin1String("y") || clInterval == QLatin1String("d") || clInterval == QLatin1String("w")) d = fnShift(dNumber * 86400.0);
    else if (clInterval == QLatin1String("ww")) d = fnShift(dNumber * 7 * 86400.0);
    else if (clInterval == QLatin1String("h")) d = fnShift(dNumber * 3600.0);
    else if (clInterval == QLatin1String("n")) d = fnShift(dNumber * 60.0);
    else if (clInterval == QLatin1String("s")) d = fnShift(dNumber);
    else throw CScriptError(5);
    // The second-based shifts have no range test of their own; dAddMonths has already tested the
    // year.
    if (!ScriptDate::fInRange(d))
        throw CScriptError(5);
    r = CScriptValue::clDate(d);
}

void vDateDiff(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const QString clInterval = cStrInterval(a);
    if (a[1].fIsNull() || a[2].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const double d1 = ScriptConvert::dDateOf(a[1]), d2 = ScriptConvert::dDateOf(a[2]);
    const CScriptDateParts c1 = ScriptDate::clSplit(d1), c2 = ScriptDate::clSplit(d2);
    const double s1 = dLinearSeconds(d1), s2 = dLinearSeconds(d2);
    // Counts midnights passed, not spans of 24 hours: 23:59 to 00:01 the next day is 1.
    const double dDays = std::floor(s2 / 86400.0) - std::floor(s1 / 86400.0);
    double dResult = 0;
    // Most intervals count boundaries crossed, so December 31 to January 1 is one year, one
    // quarter and one month. w is different: it counts full spans of seven days. A second date
    // before the first gives a negative result.
    if (clInterval == QLatin1String("yyyy")) dResult = c2.m_iYear - c1.m_iYear;
    else if (clInterval == QLatin1String("q")) dResult = (c2.m_iYear * 4 + (c2.m_iMonth - 1) / 3) - (c1.m_iYear * 4 + (c1.m_iMonth - 1) / 3);
    else if (clInterval == QLatin1String("m")) dResult = (c2.m_iYear * 12 + c2.m_iMonth) - (c1.m_iYear * 12 + c1.m_iMonth);
    else if (clInterval == QLatin1String("y") || clInterval == QLatin1String("d")) dResult = dDays;
    else if (clInterval == QLatin1String("w")) dResult = std::trunc(dDays / 7);
    else if (clInterval == QLatin1String("ww")) {
        const int iFirstDayOfWeek = iFirstDay(a, 3);
        // Both dates go back to the first day of their week, so the difference is a multiple of 7.
        // From Saturday, day D, to Sunday, with weeks from Sunday, the starts are D - 6 and D + 1:
        // one week, where w gives 0.
        const double dStart1 = std::floor(s1 / 86400.0) - (iWeekday(c1.m_iWeekday, iFirstDayOfWeek) - 1);
        const double dStart2 = std::floor(s2 / 86400.0) - (iWeekday(c2.m_iWeekday, iFirstDayOfWeek) - 1);
        dResult = (dStart2 - dStart1) / 7;
    }
    else if (clInterval == QLatin1String("h")) dResult = std::floor(s2 / 3600.0) - std::floor(s1 / 3600.0);
    else if (clInterval == QLatin1String("n")) dResult = std::floor(s2 / 60.0) - std::floor(s1 / 60.0);
    else if (clInterval == QLatin1String("s")) dResult = s2 - s1;
    else throw CScriptError(5);
    r = CScriptValue::clWhole(int64_t(dResult));
    // Small results are widened so that the subtype is Long and not Integer; a count beyond the
    // Long range, possible with seconds, stays a Double.
    if (r.eType() == EScriptType::Integer)
        r = CScriptValue::clLong(int32_t(dResult));
}

} // namespace

// The part readers appear as instances of vPart, one for each member; the table is built once, on
// the first call.
const std::vector<CScriptBuiltin>& aScriptDateBuiltins()
{
    static const std::vector<CScriptBuiltin> s_a = {
        {"Date", vDate, 0, 0}, {"Time", vTime, 0, 0}, {"Now", vNow, 0, 0}, {"Timer", vTimer, 0, 0},
        {"Year", vPart<&CScriptDateParts::m_iYear>, 1, 1}, {"Month", vPart<&CScriptDateParts::m_iMonth>, 1, 1},
        {"Day", vPart<&CScriptDateParts::m_iDay>, 1, 1}, {"Hour", vPart<&CScriptDateParts::m_iHour>, 1, 1},
        {"Minute", vPart<&CScriptDateParts::m_iMinute>, 1, 1}, {"Second", vPart<&CScriptDateParts::m_iSecond>, 1, 1},
        {"Weekday", vWeekday, 1, 2}, {"WeekdayName", vWeekdayName, 1, 3}, {"MonthName", vMonthName, 1, 2},
        {"DateSerial", vDateSerial, 3, 3}, {"TimeSerial", vTimeSerial, 3, 3}, {"DateValue", vDateValue, 1, 1},
        {"TimeValue", vTimeValue, 1, 1}, {"DateAdd", vDateAdd, 3, 3}, {"DateDiff", vDateDiff, 3, 5},
        {"DatePart", vDatePart, 2, 4},
    };
    return s_a;
}

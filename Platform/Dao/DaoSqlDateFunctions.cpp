// The Jet date functions over serial dates (days since 30 December 1899):
// Now, Date, Time, Year ... Second, Weekday, DateSerial, TimeSerial,
// DateValue, TimeValue, DateAdd, DateDiff and DatePart with the intervals
// yyyy, q, m, y, d, w, ww, h, n and s.
#include "Platform/Dao/DaoSqlFunctions.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/Dao/DaoSqlFunctionSupport.h"

#include <QDate>

#include <cmath>
#include <iterator>

using namespace DaoSqlFunctionSupport;

namespace {

// Implements the SQL date functions as SQLite scalar callbacks. Arguments come in through clDate
// and lWhole, which convert like a variant and throw on bad input; most computed dates leave
// through vResultDate, which refuses an invalid one. Functions with arguments answer NULL as soon
// as one argument is NULL, before converting anything. DateAdd, DateDiff and DatePart share
// eInterval to read the unit. The table at the end wraps each callback in vGuarded, which turns
// the exceptions into SQL errors, so a new function must be entered there the same way.
COleDateTime clDate(sqlite3_value* pValue)
{
    const COleDateTime clValue(clConverted(pValue, VT_DATE).date);
    if (clValue.GetYear() < 0)
        vThrowDao(3349);
    return clValue;
}

// Goes through a 32-bit Long, so text that reads as a number is accepted too, and a failed
// conversion throws.
long lWhole(sqlite3_value* pValue)
{
    return clConverted(pValue, VT_I4).lVal;
}

// Checks the status first, so a date that arithmetic pushed out of range becomes error 3349 and
// not a meaningless number in a row.
void vResultDate(sqlite3_context* pContext, const COleDateTime& clValue)
{
    if (clValue.GetStatus() != COleDateTime::valid)
        vThrowDao(3349);
    sqlite3_result_double(pContext, clValue.m_dt);
}

// Seconds since 30 December 1899, counted straight through (no backward days).
qint64 lAbsoluteSeconds(const COleDateTime& clValue)
{
    // 2415019 is the Julian day of 30 December 1899, so that day counts as 0. Serial dates before
    // it run their time fraction backward: -1.25 is 29 December 06:00. Here it becomes -86400 +
    // 21600 = -64800, which sorts and subtracts correctly.
    const qint64 lDays = QDate(clValue.GetYear(), clValue.GetMonth(), clValue.GetDay()).toJulianDay() - 2415019;
    return lDays * 86400 + clValue.GetHour() * 3600 + clValue.GetMinute() * 60 + clValue.GetSecond();
}

// Rounds toward minus infinity, where C++ division rounds toward zero. For -64800 and 86400 it
// gives -(151199 / 86400) = -1, the day before the epoch; plain division would give 0 and merge
// two days. The divisor must be positive.
qint64 lFloorDiv(qint64 lValue, qint64 lDivisor)
{
    return lValue >= 0 ? lValue / lDivisor : -((-lValue + lDivisor - 1) / lDivisor);
}

// One body serves Year to Second: the getter is a template argument, so each instance has the
// plain signature the function table needs.
template <int (COleDateTime::*Part)() const>
void vPart(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    sqlite3_result_int(pContext, (clDate(ppArgs[0]).*Part)());
}

void vNow(sqlite3_context* pContext, int, sqlite3_value**)
{
    vResultDate(pContext, COleDateTime::GetCurrentTime());
}

void vToday(sqlite3_context* pContext, int, sqlite3_value**)
{
    // Cutting the fraction leaves midnight of the current day, so the result compares equal to a
    // stored date without a time.
    sqlite3_result_double(pContext, std::trunc(COleDateTime::GetCurrentTime().m_dt));
}

void vTimeNow(sqlite3_context* pContext, int, sqlite3_value**)
{
    const COleDateTime clNow = COleDateTime::GetCurrentTime();
    COleDateTime clTime;
    // Only the clock's hour, minute and second are copied into a fresh value, so today's date does
    // not get into the result.
    clTime.SetTime(clNow.GetHour(), clNow.GetMinute(), clNow.GetSecond());
    vResultDate(pContext, clTime);
}

// Weekday(date[, first day]): 1 for the first day of the week (Sunday unless told).
void vWeekday(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const int iFirst = iArgs > 1 ? static_cast<int>(lWhole(ppArgs[1])) : 1;
    // 0 is let through and treated as Sunday below; anything else outside 1 to 7 is error 3001.
    if (iFirst < 0 || iFirst > 7)
        vThrowDao(3001);
    // Adding 7 keeps the remainder from going negative. A Sunday (1) in a week starting on Monday
    // (2) gives (1 - 2 + 7) % 7 + 1 = 7, the last day.
    sqlite3_result_int(pContext, (clDate(ppArgs[0]).GetDayOfWeek() - (iFirst == 0 ? 1 : iFirst) + 7) % 7 + 1);
}

// DateSerial(year, month, day): months and days beyond their range carry over.
void vDateSerial(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    long lYear = lWhole(ppArgs[0]);
    // Two-digit years are split at 30: 29 becomes 2029, 30 becomes 1930 and 99 becomes 1999. Years
    // from 100 on are taken as they are.
    if (lYear >= 0 && lYear < 30)
        lYear += 2000;
    else if (lYear >= 30 && lYear < 100)
        lYear += 1900;
    // Starts at 1 January and adds months before days, which makes the carrying work.
    // DateSerial(2024, 3, 0) goes to 1 March and back one day to 29 February; month 13 lands in
    // January of the next year.
    const QDate clValue = QDate(static_cast<int>(lYear), 1, 1).addMonths(lWhole(ppArgs[1]) - 1).addDays(lWhole(ppArgs[2]) - 1);
    vResultDate(pContext, COleDateTime(QDateTime(clValue, QTime(0, 0))));
}

void vTimeSerial(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    // Summed as doubles, so large arguments do not overflow a long. TimeSerial(12, -30, 0) gives
    // 43200 - 1800 = 41400 seconds, or 11:30; 25 hours give a value above 1, a day and an hour.
    const double dSeconds = lWhole(ppArgs[0]) * 3600.0 + lWhole(ppArgs[1]) * 60.0 + lWhole(ppArgs[2]);
    sqlite3_result_double(pContext, dSeconds / 86400.0);
}

void vDateValue(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    // Truncation, not floor, is right for dates before the epoch too: -1.25 must become -1, the
    // same day, while floor would give -2.
    sqlite3_result_double(pContext, std::trunc(clDate(ppArgs[0]).m_dt));
}

void vTimeValue(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const COleDateTime clValue = clDate(ppArgs[0]);
    COleDateTime clTime;
    clTime.SetTime(clValue.GetHour(), clValue.GetMinute(), clValue.GetSecond());
    vResultDate(pContext, clTime);
}

// Day stands for both "y" and "d"; vDatePart is the one place that has to tell them apart, and it
// reads the text again.
enum class Interval { Year, Quarter, Month, Day, Weekday, Week, Hour, Minute, Second };

Interval eInterval(sqlite3_value* pValue)
{
    // Case and outer blanks do not matter. Minutes are "n" because "m" is the month; an unknown
    // unit throws 3001.
    const QString clStr = cStrText(pValue).trimmed().toLower();
    if (clStr == QLatin1String("yyyy")) return Interval::Year;
    if (clStr == QLatin1String("q")) return Interval::Quarter;
    if (clStr == QLatin1String("m")) return Interval::Month;
    if (clStr == QLatin1String("y") || clStr == QLatin1String("d")) return Interval::Day;
    if (clStr == QLatin1String("w")) return Interval::Weekday;
    if (clStr == QLatin1String("ww")) return Interval::Week;
    if (clStr == QLatin1String("h")) return Interval::Hour;
    if (clStr == QLatin1String("n")) return Interval::Minute;
    if (clStr == QLatin1String("s")) return Interval::Second;
    vThrowDao(3001);
}

void vDateAdd(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const Interval eUnit = eInterval(ppArgs[0]);
    const long lCount = lWhole(ppArgs[1]);
    const QDateTime clValue = clDate(ppArgs[2]).clGetQDateTime();
    QDateTime clResult;
    switch (eUnit) {
    case Interval::Year: clResult = clValue.addYears(static_cast<int>(lCount)); break;
    // Qt shortens the day when the target month lacks it, here and for years and months: 31
    // January 2024 plus one month is 29 February.
    case Interval::Quarter: clResult = clValue.addMonths(static_cast<int>(lCount * 3)); break;
    case Interval::Month: clResult = clValue.addMonths(static_cast<int>(lCount)); break;
    // "w" adds plain calendar days, just like "d"; weekends are not skipped.
    case Interval::Day:
    case Interval::Weekday: clResult = clValue.addDays(lCount); break;
    case Interval::Week: clResult = clValue.addDays(lCount * 7); break;
    // The LL factor makes the product 64 bits wide even where long has 32: 1000000 hours are
    // 3600000000 seconds, too many for 32 bits.
    case Interval::Hour: clResult = clValue.addSecs(lCount * 3600LL); break;
    case Interval::Minute: clResult = clValue.addSecs(lCount * 60LL); break;
    case Interval::Second: clResult = clValue.addSecs(lCount); break;
    }
    vResultDate(pContext, COleDateTime(clResult));
}

// DateDiff(interval, first, second): the number of interval boundaries crossed.
void vDateDiff(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const Interval eUnit = eInterval(ppArgs[0]);
    const COleDateTime clFirst = clDate(ppArgs[1]);
    const COleDateTime clSecond = clDate(ppArgs[2]);
    const qint64 lFirst = lAbsoluteSeconds(clFirst);
    const qint64 lSecond = lAbsoluteSeconds(clSecond);
    qint64 lResult = 0;
    switch (eUnit) {
    // Compares the calendar years alone, so 31 December to 1 January counts as 1 though a single
    // day passed. The result is negative when the second date is earlier, as for the other units.
    case Interval::Year: lResult = clSecond.GetYear() - clFirst.GetYear(); break;
    case Interval::Quarter:
        // Numbers the quarters continuously across years: March 2024 is 8096 and April 2024 is
        // 8097, so the difference is 1.
        lResult = (clSecond.GetYear() * 4 + (clSecond.GetMonth() - 1) / 3) - (clFirst.GetYear() * 4 + (clFirst.GetMonth() - 1) / 3);
        break;
    case Interval::Month: lResult = (clSecond.GetYear() * 12 + clSecond.GetMonth()) - (clFirst.GetYear() * 12 + clFirst.GetMonth()); break;
    case Interval::Day: lResult = lFloorDiv(lSecond, 86400) - lFloorDiv(lFirst, 86400); break;
    // Counts full spans of seven days, unlike "ww": 13 days give 1, whatever weekdays they start
    // and end on.
    case Interval::Weekday: lResult = (lFloorDiv(lSecond, 86400) - lFloorDiv(lFirst, 86400)) / 7; break;
    // Subtracting 1 puts Sundays on multiples of 7. From Saturday, day 7, to Sunday, day 8, the
    // quotients are 0 and 1, so one week boundary is crossed after a single day.
    case Interval::Week: {
        // Sundays crossed: day 1 (31 December 1899) was a Sunday.
        lResult = lFloorDiv(lFloorDiv(lSecond, 86400) - 1, 7) - lFloorDiv(lFloorDiv(lFirst, 86400) - 1, 7);
        break;
    }
    // Both sides are floored before subtracting, so 9:59 to 10:00 counts as one hour.
    case Interval::Hour: lResult = lFloorDiv(lSecond, 3600) - lFloorDiv(lFirst, 3600); break;
    case Interval::Minute: lResult = lFloorDiv(lSecond, 60) - lFloorDiv(lFirst, 60); break;
    case Interval::Second: lResult = lSecond - lFirst; break;
    }
    sqlite3_result_int64(pContext, lResult);
}

void vDatePart(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const Interval eUnit = eInterval(ppArgs[0]);
    const COleDateTime clValue = clDate(ppArgs[1]);
    int iResult = 0;
    switch (eUnit) {
    case Interval::Year: iResult = clValue.GetYear(); break;
    case Interval::Quarter: iResult = (clValue.GetMonth() - 1) / 3 + 1; break;
    case Interval::Month: iResult = clValue.GetMonth(); break;
    case Interval::Day:
        // For 1 February "y" gives 32, the day of the year, and "d" gives 1.
        iResult = cStrText(ppArgs[0]).trimmed().toLower() == QLatin1String("y") ? clValue.GetDayOfYear() : clValue.GetDay();
        break;
    case Interval::Weekday: iResult = clValue.GetDayOfWeek(); break;
    case Interval::Week: {
        const int iJanuaryFirst = COleDateTime(clValue.GetYear(), 1, 1, 0, 0, 0).GetDayOfWeek();
        // Week 1 holds 1 January and weeks start on Sunday. In 2024 1 January was a Monday (2), so
        // the 6th gives 6 / 7 + 1 = 1 and Sunday the 7th gives 7 / 7 + 1 = 2.
        iResult = (clValue.GetDayOfYear() - 1 + iJanuaryFirst - 1) / 7 + 1;
        break;
    }
    case Interval::Hour: iResult = clValue.GetHour(); break;
    case Interval::Minute: iResult = clValue.GetMinute(); break;
    case Interval::Second: iResult = clValue.GetSecond(); break;
    }
    sqlite3_result_int(pContext, iResult);
}

// The last column marks a function as deterministic, which lets SQLite reuse a result. The three
// that read the clock must stay false. Weekday has a row for each argument count, as SQLite picks
// the function by name and count.
const Function s_aclDateFunctions[] = {
    {"now", 0, vGuarded<vNow>, false},
    {"date", 0, vGuarded<vToday>, false},
    {"time", 0, vGuarded<vTimeNow>, false},
    {"year", 1, vGuarded<vPart<&COleDateTime::GetYear>>, true},
    {"month", 1, vGuarded<vPart<&COleDateTime::GetMonth>>, true},
    {"day", 1, vGuarded<vPart<&COleDateTime::GetDay>>, true},
    {"hour", 1, vGuarded<vPart<&COleDateTime::GetHour>>, true},
    {"minute", 1, vGuarded<vPart<&COleDateTime::GetMinute>>, true},
    {"second", 1, vGuarded<vPart<&COleDateTime::GetSecond>>, true},
    {"weekday", 1, vGuarded<vWeekday>, true},
    {"weekday", 2, vGuarded<vWeekday>, true},
    {"dateserial", 3, vGuarded<vDateSerial>, true},
    {"timeserial", 3, vGuarded<vTimeSerial>, true},
    {"datevalue", 1, vGuarded<vDateValue>, true},
    {"timevalue", 1, vGuarded<vTimeValue>, true},
    {"dateadd", 3, vGuarded<vDateAdd>, true},
    {"datediff", 3, vGuarded<vDateDiff>, true},
    {"datepart", 2, vGuarded<vDatePart>, true},
};

} // namespace

namespace DaoSqlFunctions {

void vRegisterDateFunctions(sqlite3* pDb)
{
    vRegisterAll(pDb, s_aclDateFunctions, std::size(s_aclDateFunctions));
}

} // namespace DaoSqlFunctions

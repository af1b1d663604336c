// Date arithmetic over the day count from 30.12.1899, formatting with the
// locale's patterns and the parser of date and time texts.
#include "Platform/Script/CScriptDate.h"

#include "Platform/Script/CScriptLocale.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <vector>

namespace {

// Turns calendar dates, clock times and text into one double and back, its whole part counting
// days and its fraction holding the time. QDate's Julian day numbers do the calendar work, shifted
// by this constant so that 30.12.1899 becomes 0. For output, clSplit takes the value apart and a
// pattern is walked over the parts. For input, fParse first collects numbers and words, then
// decides their roles and builds the value through dFromDate, dFromTime and dJoin. Names, patterns
// and the order of day and month come from the current CScriptLocale, so results change with it.
const qint64 g_llBaseJulian = QDate(1899, 12, 30).toJulianDay();

QString cStrPad(int i, int iWidth)
{
    return QString::number(i).rightJustified(iWidth, QLatin1Char('0'));
}

// d/M: the number; dd/MM: two digits; ddd/MMM: the short name; longer: the name.
QString cStrNumberOrName(int iValue, qsizetype n, const QStringList& aShort, const QStringList& aLong, int iName)
{
    // iName is the zero-based place in the name tables, iValue the number to print. For Tuesday
    // the 5th, n = 2 gives "05" and n = 3 takes aShort[2], since the weekday tables begin with
    // Sunday.
    if (n == 1)
        return QString::number(iValue);
    if (n == 2)
        return cStrPad(iValue, 2);
    return n == 3 ? aShort[iName] : aLong[iName];
}

int iMonthFromName(const QString& clStrWord)
{
    const QString clStr = clStrWord.toLower();
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    // The current locale is searched before locale 1033, so its own names win where both know a
    // word.
    const CScriptLocale* apLocales[] = {&rLocale, CScriptLocale::pclFind(1033)};
    for (const CScriptLocale* p : apLocales) {
        for (int i = 0; i < 12; ++i) {
            // A beginning of three or more letters is enough, so "sept" finds September. Months
            // are tried in calendar order and the first match wins.
            if (p->m_aMonths[i].toLower() == clStr || p->m_aMonthsShort[i].toLower() == clStr
                || (clStr.size() >= 3 && p->m_aMonths[i].toLower().startsWith(clStr)))
                return i + 1;
        }
    }
    // 0 means no month; fParse relies on it being false in its condition.
    return 0;
}

} // namespace

namespace ScriptDate {

CScriptDateParts clSplit(double dDate)
{
    CScriptDateParts cl;
    // Dates outside the years 100 to 9999 are refused where they arise; never read past the tables.
    if (!fInRange(dDate))
        return cl;
    double dDay = std::trunc(dDate);
    // The fraction counts forward from midnight for negative values too, so the sign is dropped:
    // -1.25 is 29.12.1899 at 6:00.
    double dTime = std::fabs(dDate - dDay);
    // Many times have no exact binary fraction; cutting off instead of rounding could show a
    // second too few.
    long lSeconds = std::lround(dTime * 86400.0);
    if (lSeconds >= 86400) {
        lSeconds -= 86400;
        dDay += dDate < 0 ? -1 : 1;
    }
    const QDate clDate = QDate::fromJulianDay(g_llBaseJulian + qint64(dDay));
    cl.m_iYear = clDate.year();
    cl.m_iMonth = clDate.month();
    cl.m_iDay = clDate.day();
    // QDate counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0 and the addition
    // makes it 1, Monday 2 and Saturday 7.
    cl.m_iWeekday = clDate.dayOfWeek() % 7 + 1;
    cl.m_iHour = int(lSeconds / 3600);
    cl.m_iMinute = int(lSeconds / 60 % 60);
    cl.m_iSecond = int(lSeconds % 60);
    return cl;
}

double dFromDate(int iYear, int iMonth, int iDay)
{
    // Counting months from year 0 makes month overflow plain arithmetic: month 13 of 2023 is
    // 24288, which is January 2024.
    long long llMonths = (long long)iYear * 12 + (iMonth - 1);
    // Integer division cuts towards zero, so negative counts are shifted by 11 first to round
    // down; otherwise the month below would fall outside 1 to 12.
    const int iY = int(llMonths >= 0 ? llMonths / 12 : (llMonths - 11) / 12);
    const int iM = int(llMonths - (long long)iY * 12) + 1;
    const QDate clFirst(iY, iM, 1);
    // The day is added to the first of the month and not given to QDate, so day 0 of March is the
    // last day of February and day 32 of January is 1 February.
    return double(clFirst.toJulianDay() - g_llBaseJulian) + (iDay - 1);
}

double dFromTime(int iHour, int iMinute, int iSecond)
{
    // Computed in double, so large arguments cannot overflow an int. The result may be negative or
    // 1 and more, which dJoin turns into whole days.
    return (double(iHour) * 3600.0 + double(iMinute) * 60.0 + double(iSecond)) / 86400.0;
}

double dJoin(double dDay, double dTime)
{
    // Whole days inside the time move to the day number. Rounding down keeps the rest between 0
    // and 1: a time of -0.25 becomes one day less and 0.75.
    const double dWhole = dDay + std::floor(dTime);
    const double dFraction = dTime - std::floor(dTime);
    // Before day 0 the fraction has to lead away from zero: day -1 with 0.25 is stored as -1.25,
    // while -0.75 would read as 18:00 on day 0.
    return dWhole < 0 ? dWhole - dFraction : dWhole + dFraction;
}

int iFullYear(int iYear)
{
    if (iYear >= 0 && iYear < 30)
        return iYear + 2000;
    if (iYear >= 30 && iYear < 100)
        return iYear + 1900;
    return iYear;
}

bool fInRange(double dDate)
{
    // The upper limit is excluded and not the last day's number, so times during the last day
    // still pass.
    return dDate >= -657434.0 && dDate < 2958466.0;
}

QString cStrFormat(double dDate, const QString& clStrPattern)
{
    // A value out of range arrives here as the default parts and is printed as 30.12.1899,
    // 0:00:00.
    const CScriptDateParts cl = clSplit(dDate);
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    QString clStrOut;
    for (qsizetype i = 0; i < clStrPattern.size();) {
        const QChar c = clStrPattern[i];
        qsizetype n = 1;
        // A run of equal characters forms one field, and its length n picks the form.
        while (i + n < clStrPattern.size() && clStrPattern[i + n] == c)
            ++n;
        switch (c.unicode()) {
        case 'd':
            clStrOut += cStrNumberOrName(cl.m_iDay, n, rLocale.m_aDaysShort, rLocale.m_aDays, cl.m_iWeekday - 1);
            break;
        case 'M':
            clStrOut += cStrNumberOrName(cl.m_iMonth, n, rLocale.m_aMonthsShort, rLocale.m_aMonths, cl.m_iMonth - 1);
            break;
        case 'y':
            clStrOut += n <= 2 ? cStrPad(cl.m_iYear % 100, 2) : cStrPad(cl.m_iYear, 4);
            break;
        case 'H':
            clStrOut += n == 1 ? QString::number(cl.m_iHour) : cStrPad(cl.m_iHour, 2);
            break;
        case 'h': {
            // The 12-hour clock has no 0: hours 0 and 12 both show 12, and 13 shows 1.
            const int iHour12 = cl.m_iHour % 12 == 0 ? 12 : cl.m_iHour % 12;
            clStrOut += n == 1 ? QString::number(iHour12) : cStrPad(iHour12, 2);
            break;
        }
        case 'm':
            clStrOut += n == 1 ? QString::number(cl.m_iMinute) : cStrPad(cl.m_iMinute, 2);
            break;
        case 's':
            clStrOut += n == 1 ? QString::number(cl.m_iSecond) : cStrPad(cl.m_iSecond, 2);
            break;
        case 't':
            // The marker is written once, however long the run of t is.
            clStrOut += cl.m_iHour < 12 ? rLocale.m_clStrAm : rLocale.m_clStrPm;
            break;
        default:
            // Separators, and letters without a meaning here, are copied with their full run
            // length.
            clStrOut += QString(n, c);
            break;
        }
        i += n;
    }
    return clStrOut;
}

QString cStrDefault(double dDate)
{
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    const double dDay = std::trunc(dDate);
    // Half a second is the point where clSplit rounds up to a visible second, so a smaller rest
    // does not add a 00:00:00 to the date.
    const bool fHasTime = std::fabs(dDate - dDay) * 86400.0 >= 0.5;
    // Day 0 stands for a bare time, so the value 0 itself prints as midnight and not as
    // 30.12.1899.
    if (dDay == 0)
        return cStrFormat(dDate, rLocale.m_clStrLongTime);
    if (!fHasTime)
        return cStrFormat(dDate, rLocale.m_clStrShortDate);
    return cStrFormat(dDate, rLocale.m_clStrShortDate) + QLatin1Char(' ') + cStrFormat(dDate, rLocale.m_clStrLongTime);
}

// dOut is written only when the result is true. Numbers are gathered in the order they appear,
// because their roles depend on how many there are, their digits, a month name and the locale.
bool fParse(const QString& clStrText, double& dOut)
{
    const CScriptLocale& rLocale = CScriptLocale::rCurrent();
    struct CPart {
        int iValue;
        int iDigits;
        QChar cAfter;
    };
    std::vector<CPart> aDate;
    std::vector<int> aTime;
    int iMonthName = 0;
    int iAmPm = 0;
    const QString clStr = clStrText.trimmed();
    if (clStr.isEmpty())
        return false;
    qsizetype i = 0;
    bool fInTime = false;
    while (i < clStr.size()) {
        const QChar c = clStr[i];
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < clStr.size() && clStr[j].isDigit())
                ++j;
            // Nine digits fit an int, so toInt below cannot overflow.
            if (j - i > 9)
                return false;
            const int iValue = clStr.mid(i, j - i).toInt();
            const QChar cAfter = j < clStr.size() ? clStr[j] : QChar();
            // A colon after the number opens a time and the first number without one closes it: in
            // "14:30 5.3.2024", 14 and 30 go to aTime, the rest to aDate.
            if (cAfter == QLatin1Char(':') || fInTime) {
                fInTime = true;
                aTime.push_back(iValue);
                if (cAfter != QLatin1Char(':'))
                    fInTime = false;
            } else {
                aDate.push_back({iValue, int(j - i), cAfter});
            }
            i = j;
            // One separator directly after a number is skipped. A second one reaches the final
            // branch and fails the text, as in "5--3".
            if (i < clStr.size() && (clStr[i] == QLatin1Char(':') || clStr[i] == QLatin1Char('.')
                                     || clStr[i] == QLatin1Char('/') || clStr[i] == QLatin1Char('-')
                                     || clStr[i] == QLatin1Char(',')))
                ++i;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < clStr.size() && clStr[j].isLetter())
                ++j;
            const QString clStrWord = clStr.mid(i, j - i).toLower();
            // The "T" between date and time of the ISO form ("2024-03-05T14:30:00") only separates.
            const bool fIsoTime = clStrWord == QLatin1String("t") && aDate.size() == 3 && aDate[0].iDigits == 4
                && aTime.empty() && i > 0 && clStr[i - 1].isDigit() && j < clStr.size() && clStr[j].isDigit();
            if (fIsoTime) {
                i = j;
                continue;
            }
            if (clStrWord == QLatin1String("am") || clStrWord == QLatin1String("a"))
                iAmPm = 1;
            else if (clStrWord == QLatin1String("pm") || clStrWord == QLatin1String("p"))
                iAmPm = 2;
            else if (int iMonth = iMonthFromName(clStrWord))
                iMonthName = iMonth;
            else {
                bool fDay = false;
                for (int d = 0; d < 7; ++d)
                    if (rLocale.m_aDays[d].toLower() == clStrWord || rLocale.m_aDaysShort[d].toLower() == clStrWord)
                        fDay = true;
                // A weekday name is accepted but not compared with the date; an unknown word fails
                // the whole text.
                if (!fDay)
                    return false;
            }
            i = j;
            if (i < clStr.size() && (clStr[i] == QLatin1Char('.') || clStr[i] == QLatin1Char('-')
                                     || clStr[i] == QLatin1Char(',')))
                ++i;
        } else if (c.isSpace()) {
            ++i;
        } else {
            return false;
        }
    }
    // A time needs at least hours and minutes; a lone hour is accepted further down, with an AM or
    // PM marker.
    if (aTime.size() > 3 || (aTime.size() == 1))
        return false;
    double dTime = 0;
    if (!aTime.empty()) {
        int iHour = aTime[0];
        const int iMinute = aTime[1];
        const int iSecond = aTime.size() > 2 ? aTime[2] : 0;
        // 12 AM is hour 0 and 12 PM stays 12, while 3 PM becomes 15.
        if (iAmPm == 1 && iHour == 12)
            iHour = 0;
        else if (iAmPm == 2 && iHour < 12)
            iHour += 12;
        if (iHour > 23 || iMinute > 59 || iSecond > 59 || (iAmPm && aTime[0] > 12))
            return false;
        dTime = dFromTime(iHour, iMinute, iSecond);
    } else if (iAmPm && aDate.size() == 1 && !iMonthName) {
        // "3 PM"
        int iHour = aDate[0].iValue;
        if (iHour > 12)
            return false;
        iHour = iAmPm == 1 ? iHour % 12 : iHour % 12 + 12;
        dOut = dFromTime(iHour, 0, 0);
        return true;
    }
    int iYear = 0, iMonth = 0, iDay = 0;
    const int iCurrentYear = QDate::currentDate().year();
    if (iMonthName) {
        iMonth = iMonthName;
        if (aDate.size() == 1) {
            iDay = aDate[0].iValue;
            iYear = iCurrentYear;
            // More than two digits can only be a year here: "March 2024" is 1 March 2024, while
            // "March 24" is the 24th of this year.
            if (aDate[0].iDigits > 2) {
                iYear = aDate[0].iValue;
                iDay = 1;
            }
        } else if (aDate.size() == 2) {
            iDay = aDate[0].iValue;
            iYear = aDate[1].iValue;
            // Turns "2024 March 5" round, where the year was written first.
            if (aDate[0].iDigits > 2)
                std::swap(iDay, iYear);
            if (aDate[1].iDigits <= 2 && aDate[0].iDigits <= 2)
                iYear = iFullYear(iYear);
        } else {
            return false;
        }
    } else if (aDate.size() == 3) {
        // A first number of more than two digits means year, month, day under any locale.
        if (aDate[0].iDigits > 2) {
            iYear = aDate[0].iValue;
            iMonth = aDate[1].iValue;
            iDay = aDate[2].iValue;
        } else {
            if (rLocale.m_eDateOrder == CScriptLocale::EDateOrder::MonthDayYear) {
                iMonth = aDate[0].iValue;
                iDay = aDate[1].iValue;
            } else {
                iDay = aDate[0].iValue;
                iMonth = aDate[1].iValue;
            }
            iYear = aDate[2].iValue;
            if (aDate[2].iDigits <= 2)
                iYear = iFullYear(iYear);
        }
    } else if (aDate.size() == 2) {
        if (rLocale.m_eDateOrder == CScriptLocale::EDateOrder::MonthDayYear) {
            iMonth = aDate[0].iValue;
            iDay = aDate[1].iValue;
        } else {
            iDay = aDate[0].iValue;
            iMonth = aDate[1].iValue;
        }
        iYear = iCurrentYear;
        if (iMonth > 12 && iDay <= 12)
            std::swap(iMonth, iDay);
    } else if (aDate.empty()) {
        if (aTime.empty())
            return false;
        dOut = dTime;
        return true;
    } else {
        return false;
    }
    // A month above 12 shows that the text used the other order: with the day first, "03/25/2024"
    // gives month 25 and is read as 25 March. Texts with the year first are left out.
    if (iMonth > 12 && iDay <= 12 && aDate.size() == 3 && aDate[0].iDigits <= 2)
        std::swap(iMonth, iDay);
    if (iMonth < 1 || iMonth > 12 || iDay < 1 || iYear < 100 || iYear > 9999)
        return false;
    // Catches days the month lacks, such as 31 April or 29 February outside a leap year.
    if (!QDate::isValid(iYear, iMonth, iDay))
        return false;
    dOut = dJoin(dFromDate(iYear, iMonth, iDay), dTime);
    return true;
}

double dNow()
{
    // Date and time come from one reading of the clock, so midnight cannot fall between them.
    // Milliseconds are dropped.
    const QDateTime clNow = QDateTime::currentDateTime();
    const QDate clDate = clNow.date();
    const QTime clTime = clNow.time();
    return dJoin(dFromDate(clDate.year(), clDate.month(), clDate.day()),
                 dFromTime(clTime.hour(), clTime.minute(), clTime.second()));
}

} // namespace ScriptDate

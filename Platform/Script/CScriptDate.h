// Dates as the language keeps them: a double counting days from 30.12.1899,
// the fraction being the time of day (also for dates before that day).
#pragma once

#include <QString>

struct CScriptDateParts {
    int m_iYear = 1899, m_iMonth = 12, m_iDay = 30;
    int m_iHour = 0, m_iMinute = 0, m_iSecond = 0;
    int m_iWeekday = 7; // 1 = Sunday
};

namespace ScriptDate {
// Splits a date value; the time is rounded to whole seconds.
CScriptDateParts clSplit(double dDate);
// Day number of a calendar date; months and days outside their range carry over.
double dFromDate(int iYear, int iMonth, int iDay);
// Fraction of a day; hours, minutes and seconds outside their range carry over.
double dFromTime(int iHour, int iMinute, int iSecond);
// Joins a day number and a time fraction the way the language stores them.
double dJoin(double dDay, double dTime);
// Two-digit years: 0-29 mean 2000-2029, 30-99 mean 1930-1999.
int iFullYear(int iYear);
// Whether the value lies within the years 100 to 9999.
bool fInRange(double dDate);
// Formats with the pattern letters d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy, H, HH, h, hh, m, mm, s, ss, tt.
QString cStrFormat(double dDate, const QString& clStrPattern);
// The locale's text for a date value (date only, time only, or both).
QString cStrDefault(double dDate);
// Parses a date or time text under the current locale (and ISO form); false when it is none.
bool fParse(const QString& clStrText, double& dOut);
// The current local date and time as a date value.
double dNow();
}

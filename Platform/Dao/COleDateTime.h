// A point in time as the record classes keep it: days since 30 December 1899
// as a double (the fraction is the time of day), with a status for invalid
// and null values. Date fields of the databases store this number, so values
// travel between fields, variants and archives without conversion.
#pragma once

#include <QDateTime>
#include <QString>

using DATE = double;

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // 30 December 1899, 00:00, valid.
    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}
    COleDateTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond);
    explicit COleDateTime(const QDateTime& clDateTime);

    static COleDateTime GetCurrentTime();

    // Each returns 0 and leaves the value valid, or 1 and marks it invalid
    // (years 100 to 9999, real calendar days, hours below 24).
    int SetDateTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond);
    int SetDate(int iYear, int iMonth, int iDay);
    int SetTime(int iHour, int iMinute, int iSecond);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus eStatus) { m_status = eStatus; }

    // Parts of a valid value, rounded to the second; -1 for an invalid or null value.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;   // 1 Sunday to 7 Saturday
    int GetDayOfYear() const;   // 1 to 366

    // The value as local date and time (milliseconds kept); invalid when the status is not valid.
    QDateTime clGetQDateTime() const;

    // The value as text the way the system shows variants: "31.12.2024 10:30:00",
    // the date alone at midnight and the time alone on day 0.
    QString Format() const;
    // strftime-like codes: %d %m %Y %y %H %M %S %I %p %j %w %a %A %b %B %x %X %c %%;
    // "%#d" and the like drop leading zeros. Day and month names are German.
    QString Format(const QString& clStrFormat) const;

    // Reads "31.12.2024", "2024-12-31", "12/31/2024" (month first, as in Jet
    // literals), each optionally followed by a time, or a time alone
    // ("10:30", "10:30:15"). Returns false and marks the value invalid otherwise.
    bool ParseDateTime(const QString& clStrText);

    operator DATE() const { return m_dt; }

    bool operator==(const COleDateTime& other) const { return m_status == other.m_status && m_dt == other.m_dt; }
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const { return m_dt < other.m_dt; }
    bool operator>(const COleDateTime& other) const { return m_dt > other.m_dt; }
    bool operator<=(const COleDateTime& other) const { return m_dt <= other.m_dt; }
    bool operator>=(const COleDateTime& other) const { return m_dt >= other.m_dt; }

    // The serial number of a calendar date and time; false outside years 100 to 9999.
    static bool fToSerial(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, DATE& dtOut);

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    struct Parts {
        int iYear, iMonth, iDay, iHour, iMinute, iSecond, iDayOfWeek, iDayOfYear;
    };
    bool fSplit(Parts& clParts) const;
};

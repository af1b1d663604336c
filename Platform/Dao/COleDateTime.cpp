// Serial dates: days since 30 December 1899. A negative value counts the days
// backwards while its fraction still runs forwards through the day, so -1.25
// is 29 December 1899, 06:00; the conversions below keep that rule.
#include "Platform/Dao/COleDateTime.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {

// Subtracting this from a QDate Julian day gives the serial day, and adding it leads back: 1
// January 1900 is Julian day 2415021, so serial 2.
constexpr qint64 s_lJulianDayZero = 2415019;  // 30 December 1899
constexpr DATE s_dtMin = -657434.0;            // 1 January 100
// The fraction stops at 0.99999 of a day, which is 86399.136 seconds. An accepted value on the
// last day thus rounds to 23:59:59 at most and cannot spill into the year 10000.
constexpr DATE s_dtMax = 2958465.99999;         // 31 December 9999, 23:59:59

// Indexed by iDayOfWeek - 1, so Sunday has to stay first.
const char* const s_apszDays[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
const char* const s_apszMonths[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                    "August", "September", "Oktober", "November", "Dezember"};

// Without padding the width is ignored: 7 at width 2 gives "07" when padded and "7" when not.
QString cStrNumber(int iValue, int iWidth, bool fPad)
{
    return fPad ? QStringLiteral("%1").arg(iValue, iWidth, 10, QLatin1Char('0')) : QString::number(iValue);
}

// The century turns at 30: 29 becomes 2029 and 30 becomes 1930. ParseDateTime calls this just for
// years typed with two digits.
int iTwoDigitYear(int iYear)
{
    return iYear < 30 ? 2000 + iYear : 1900 + iYear;
}

} // namespace

COleDateTime::COleDateTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond)
{
    SetDateTime(iYear, iMonth, iDay, iHour, iMinute, iSecond);
}

COleDateTime::COleDateTime(const QDateTime& clDateTime)
{
    if (!clDateTime.isValid()) {
        m_status = invalid;
        return;
    }
    const QDate clDate = clDateTime.date();
    // Date and time are taken as the QDateTime shows them, with no change of time zone.
    const qint64 lDays = clDate.toJulianDay() - s_lJulianDayZero;
    const double dFraction = clDateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day 0 the fraction is subtracted, so that its size still tells the time of day: day
    // -1 at 06:00 gives -1 - 0.25 = -1.25. Adding it would give -0.75, which reads back as 18:00
    // on day 0.
    m_dt = lDays >= 0 ? lDays + dFraction : lDays - dFraction;
    m_status = (m_dt >= s_dtMin && m_dt <= s_dtMax) ? valid : invalid;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(QDateTime::currentDateTime());
}

// dtOut is written on success alone, so callers keep their old number when this returns false.
// QDate refuses days that do not exist, such as 30 February.
bool COleDateTime::fToSerial(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, DATE& dtOut)
{
    if (iYear < 100 || iYear > 9999 || iHour < 0 || iHour > 23 || iMinute < 0 || iMinute > 59 || iSecond < 0 || iSecond > 59)
        return false;
    const QDate clDate(iYear, iMonth, iDay);
    if (!clDate.isValid())
        return false;
    const qint64 lDays = clDate.toJulianDay() - s_lJulianDayZero;
    // At most 86399 / 86400, so the time can never carry into the next day; 10:30:00 gives 37800 /
    // 86400 = 0.4375.
    const double dFraction = (iHour * 3600 + iMinute * 60 + iSecond) / 86400.0;
    dtOut = lDays >= 0 ? lDays + dFraction : lDays - dFraction;
    return true;
}

// The result is 0 for success, the reverse of a bool, hence the "== 0" in ParseDateTime. A refused
// date also resets the number to 0.0, so the former value is lost.
int COleDateTime::SetDateTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond)
{
    if (fToSerial(iYear, iMonth, iDay, iHour, iMinute, iSecond, m_dt)) {
        m_status = valid;
        return 0;
    }
    m_dt = 0.0;
    m_status = invalid;
    return 1;
}

int COleDateTime::SetDate(int iYear, int iMonth, int iDay)
{
    return SetDateTime(iYear, iMonth, iDay, 0, 0, 0);
}

int COleDateTime::SetTime(int iHour, int iMinute, int iSecond)
{
    // A time alone lies on day 0.
    if (iHour < 0 || iHour > 23 || iMinute < 0 || iMinute > 59 || iSecond < 0 || iSecond > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    // The whole value is replaced, including a date it held before: 18:00:00 leaves just 0.75.
    m_dt = (iHour * 3600 + iMinute * 60 + iSecond) / 86400.0;
    m_status = valid;
    return 0;
}

// Splits the serial number into calendar and clock parts, rounded to the second. On false clParts
// stays unset, so callers must test the result before reading it.
bool COleDateTime::fSplit(Parts& clParts) const
{
    // The range test is written as a negation so that a NaN, which fails both comparisons, is
    // refused too.
    if (m_status != valid || !(m_dt >= s_dtMin && m_dt <= s_dtMax))
        return false;
    // trunc cuts towards zero, and fabs then gives the time on either side of day 0: -1.25 splits
    // into day -1 and 0.25, which is 21600 seconds or 06:00.
    double dDays = std::trunc(m_dt);
    qint64 lSeconds = std::llround(std::fabs(m_dt - dDays) * 86400.0);
    // Rounding can fill the day: 1.999999 has 86399.91 seconds, which round to 86400. That would
    // read as hour 24, so it becomes 00:00 of day 2.
    if (lSeconds >= 86400) {
        lSeconds = 0;
        dDays += m_dt < 0 ? -1.0 : 1.0;
    }
    const QDate clDate = QDate::fromJulianDay(static_cast<qint64>(dDays) + s_lJulianDayZero);
    clParts.iYear = clDate.year();
    clParts.iMonth = clDate.month();
    clParts.iDay = clDate.day();
    // 37815 seconds give 10 hours, 630 % 60 = 30 minutes and 15 seconds.
    clParts.iHour = static_cast<int>(lSeconds / 3600);
    clParts.iMinute = static_cast<int>(lSeconds / 60 % 60);
    clParts.iSecond = static_cast<int>(lSeconds % 60);
    // Qt counts Monday 1 to Sunday 7. The remainder turns Sunday into 0, so the result runs from
    // Sunday 1 through Monday 2 to Saturday 7.
    clParts.iDayOfWeek = clDate.dayOfWeek() % 7 + 1;
    clParts.iDayOfYear = clDate.dayOfYear();
    return true;
}

// Each getter splits the number afresh, as nothing is cached; code that needs several parts at
// once does better with one fSplit.
int COleDateTime::GetYear() const { Parts c; return fSplit(c) ? c.iYear : -1; }
int COleDateTime::GetMonth() const { Parts c; return fSplit(c) ? c.iMonth : -1; }
int COleDateTime::GetDay() const { Parts c; return fSplit(c) ? c.iDay : -1; }
int COleDateTime::GetHour() const { Parts c; return fSplit(c) ? c.iHour : -1; }
int COleDateTime::GetMinute() const { Parts c; return fSplit(c) ? c.iMinute : -1; }
int COleDateTime::GetSecond() const { Parts c; return fSplit(c) ? c.iSecond : -1; }
int COleDateTime::GetDayOfWeek() const { Parts c; return fSplit(c) ? c.iDayOfWeek : -1; }
int COleDateTime::GetDayOfYear() const { Parts c; return fSplit(c) ? c.iDayOfYear : -1; }

QDateTime COleDateTime::clGetQDateTime() const
{
    if (m_status != valid || !(m_dt >= s_dtMin && m_dt <= s_dtMax))
        return QDateTime();
    double dDays = std::trunc(m_dt);
    // Splits on its own instead of through fSplit, which would round the milliseconds away.
    qint64 lMsecs = std::llround(std::fabs(m_dt - dDays) * 86400000.0);
    if (lMsecs >= 86400000) {
        lMsecs = 0;
        dDays += m_dt < 0 ? -1.0 : 1.0;
    }
    return QDateTime(QDate::fromJulianDay(static_cast<qint64>(dDays) + s_lJulianDayZero),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(lMsecs)));
}

QString COleDateTime::Format() const
{
    Parts c;
    if (!fSplit(c))
        return m_status == null ? QString() : QStringLiteral("Ungültiges DateTime");
    // Taken from the rounded parts, so a remainder below half a second counts as midnight and
    // shows the date alone.
    const bool fHasTime = c.iHour != 0 || c.iMinute != 0 || c.iSecond != 0;
    const bool fHasDate = std::trunc(m_dt) != 0.0;
    // 0.4375 shows "10:30:00" and 45657.4375 shows "31.12.2024 10:30:00", while exactly 0.0 has
    // neither date nor time and shows "30.12.1899".
    if (!fHasDate && fHasTime)
        return Format(QStringLiteral("%H:%M:%S"));
    return Format(fHasTime ? QStringLiteral("%d.%m.%Y %H:%M:%S") : QStringLiteral("%d.%m.%Y"));
}

QString COleDateTime::Format(const QString& clStrFormat) const
{
    Parts c;
    if (!fSplit(c))
        return m_status == null ? QString() : QStringLiteral("Ungültiges DateTime");
    QString clStrOut;
    for (qsizetype i = 0; i < clStrFormat.size(); ++i) {
        const QChar ch = clStrFormat.at(i);
        // A percent sign at the very end has no code after it and is copied as it stands.
        if (ch != QLatin1Char('%') || i + 1 >= clStrFormat.size()) {
            clStrOut += ch;
            continue;
        }
        bool fPad = true;
        QChar code = clStrFormat.at(++i);
        if (code == QLatin1Char('#') && i + 1 < clStrFormat.size()) {
            fPad = false;
            code = clStrFormat.at(++i);
        }
        switch (code.unicode()) {
        case 'd': clStrOut += cStrNumber(c.iDay, 2, fPad); break;
        case 'm': clStrOut += cStrNumber(c.iMonth, 2, fPad); break;
        case 'Y': clStrOut += cStrNumber(c.iYear, 4, fPad); break;
        case 'y': clStrOut += cStrNumber(c.iYear % 100, 2, fPad); break;
        case 'H': clStrOut += cStrNumber(c.iHour, 2, fPad); break;
        // The 12-hour clock has no hour 0: 0 and 12 both give 12, and 13 gives 1.
        case 'I': clStrOut += cStrNumber(c.iHour % 12 == 0 ? 12 : c.iHour % 12, 2, fPad); break;
        case 'M': clStrOut += cStrNumber(c.iMinute, 2, fPad); break;
        case 'S': clStrOut += cStrNumber(c.iSecond, 2, fPad); break;
        case 'p': clStrOut += c.iHour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        case 'j': clStrOut += cStrNumber(c.iDayOfYear, 3, fPad); break;
        case 'w': clStrOut += QString::number(c.iDayOfWeek - 1); break;
        case 'a': clStrOut += QString::fromUtf8(s_apszDays[c.iDayOfWeek - 1]).left(2); break;
        case 'A': clStrOut += QString::fromUtf8(s_apszDays[c.iDayOfWeek - 1]); break;
        // Cut after decoding, so that left counts characters and not UTF-8 bytes: "März" gives
        // "Mär".
        case 'b': clStrOut += QString::fromUtf8(s_apszMonths[c.iMonth - 1]).left(3); break;
        case 'B': clStrOut += QString::fromUtf8(s_apszMonths[c.iMonth - 1]); break;
        // The combined codes call Format again with patterns that hold simple codes only, so the
        // recursion ends after one level.
        case 'x': clStrOut += Format(QStringLiteral("%d.%m.%Y")); break;
        case 'X': clStrOut += Format(QStringLiteral("%H:%M:%S")); break;
        case 'c': clStrOut += Format(QStringLiteral("%d.%m.%Y %H:%M:%S")); break;
        case '%': clStrOut += QLatin1Char('%'); break;
        // An unknown code stays visible in the text, though a "#" in front of it is dropped.
        default: clStrOut += QLatin1Char('%'); clStrOut += code; break;
        }
    }
    return clStrOut;
}

bool COleDateTime::ParseDateTime(const QString& clStrText)
{
    // The patterns check the shape only; "31.02.2024" matches and is refused later by SetDateTime.
    // Their separators differ, so a text fits one date form at most.
    static const QRegularExpression s_clGerman(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    static const QRegularExpression s_clIso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression s_clUs(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    static const QRegularExpression s_clTime(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));

    const QString clStrTrimmed = clStrText.trimmed();
    // No text is no date, not the zero date of 30.12.1899.
    if (clStrTrimmed.isEmpty()) {
        m_status = invalid;
        return false;
    }
    QString clStrDate = clStrTrimmed;
    QString clStrTime;
    const qsizetype iSplit = clStrTrimmed.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    if (iSplit > 0) {
        clStrDate = clStrTrimmed.left(iSplit);
        clStrTime = clStrTrimmed.mid(iSplit + 1).trimmed();
    }

    int iYear = 1899, iMonth = 12, iDay = 30, iHour = 0, iMinute = 0, iSecond = 0;
    bool fDate = true;
    QRegularExpressionMatch clMatch;
    if ((clMatch = s_clGerman.match(clStrDate)).hasMatch()) {
        iDay = clMatch.captured(1).toInt();
        iMonth = clMatch.captured(2).toInt();
        iYear = clMatch.captured(3).toInt();
        if (clMatch.captured(3).size() == 2)
            iYear = iTwoDigitYear(iYear);
    } else if ((clMatch = s_clIso.match(clStrDate)).hasMatch()) {
        iYear = clMatch.captured(1).toInt();
        iMonth = clMatch.captured(2).toInt();
        iDay = clMatch.captured(3).toInt();
    } else if ((clMatch = s_clUs.match(clStrDate)).hasMatch()) {
        iMonth = clMatch.captured(1).toInt();
        iDay = clMatch.captured(2).toInt();
        iYear = clMatch.captured(3).toInt();
        if (clMatch.captured(3).size() == 2)
            iYear = iTwoDigitYear(iYear);
    } else if (clStrTime.isEmpty()) {
        fDate = false;
        clStrTime = clStrDate;
    } else {
        m_status = invalid;
        return false;
    }
    if (!clStrTime.isEmpty()) {
        clMatch = s_clTime.match(clStrTime);
        if (!clMatch.hasMatch()) {
            m_status = invalid;
            return false;
        }
        iHour = clMatch.captured(1).toInt();
        iMinute = clMatch.captured(2).toInt();
        iSecond = clMatch.captured(3).isEmpty() ? 0 : clMatch.captured(3).toInt();
    }
    if (!fDate)
        return SetTime(iHour, iMinute, iSecond) == 0;
    return SetDateTime(iYear, iMonth, iDay, iHour, iMinute, iSecond) == 0;
}

// The table of locales (German variants and English) and the current one.
#include "Platform/Script/CScriptLocale.h"

#include <vector>

namespace {

// Holds a fixed table of five locales, finds entries by number or by name, and keeps for each
// thread a pointer to the one in use. The table is built at the first look-up and does not change
// afterwards, so the pointers and references handed out stay valid while the program runs. A
// caller gets an entry from pclFind, checks it for null and hands it to vSetCurrent; from then on
// rCurrent gives that entry on the same thread.
const QStringList g_aGermanMonths = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                     "August", "September", "Oktober", "November", "Dezember"};
const QStringList g_aGermanMonthsShort = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                          "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
const QStringList g_aGermanDays = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
const QStringList g_aGermanDaysShort = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
const QStringList g_aEnglishMonths = {"January", "February", "March", "April", "May", "June", "July",
                                      "August", "September", "October", "November", "December"};
const QStringList g_aEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const QStringList g_aEnglishDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const QStringList g_aEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Fills in what the German variants share. The values go by position in the order of the class's
// fields, so a field added there must be added here at the same place. The two empty strings are
// the AM and PM texts, which the 24-hour patterns do not use.
CScriptLocale clGerman(int iLcid, const char* pszName, QChar cDecimal, QChar cGroup, const QString& clStrCurrency,
                       bool fCurrencyAfter)
{
    return CScriptLocale{iLcid, QString::fromLatin1(pszName), cDecimal, cGroup,
                         QStringLiteral("dd.MM.yyyy"), QStringLiteral("dddd, d. MMMM yyyy"),
                         QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm"), QChar('.'),
                         CScriptLocale::EDateOrder::DayMonthYear, QString(), QString(),
                         QStringLiteral("Wahr"), QStringLiteral("Falsch"),
                         g_aGermanMonths, g_aGermanMonthsShort, g_aGermanDays, g_aGermanDaysShort,
                         clStrCurrency, fCurrencyAfter, false};
}

const std::vector<CScriptLocale>& rLocales()
{
    // The order counts: rGerman takes the first entry, and a bare language code takes the first
    // match, so "de" gives 1031 and "en" gives 1033.
    static const std::vector<CScriptLocale> s_aLocales = {
        clGerman(1031, "de-de", QChar(','), QChar('.'), QStringLiteral("€"), true),
        clGerman(3079, "de-at", QChar(','), QChar('.'), QStringLiteral("€"), true),
        clGerman(2055, "de-ch", QChar('.'), QChar('\''), QStringLiteral("CHF "), false),
        CScriptLocale{1033, QStringLiteral("en-us"), QChar('.'), QChar(','), QStringLiteral("M/d/yyyy"),
                      QStringLiteral("dddd, MMMM d, yyyy"), QStringLiteral("h:mm:ss tt"), QStringLiteral("h:mm tt"),
                      QChar('/'), CScriptLocale::EDateOrder::MonthDayYear, QStringLiteral("AM"),
                      QStringLiteral("PM"), QStringLiteral("True"), QStringLiteral("False"), g_aEnglishMonths,
                      g_aEnglishMonthsShort, g_aEnglishDays, g_aEnglishDaysShort, QStringLiteral("$"), false, false, true},
        CScriptLocale{2057, QStringLiteral("en-gb"), QChar('.'), QChar(','), QStringLiteral("dd/MM/yyyy"),
                      QStringLiteral("dd MMMM yyyy"), QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm"),
                      QChar('/'), CScriptLocale::EDateOrder::DayMonthYear, QString(), QString(),
                      QStringLiteral("True"), QStringLiteral("False"), g_aEnglishMonths, g_aEnglishMonthsShort,
                      g_aEnglishDays, g_aEnglishDaysShort, QStringLiteral("£"), false, false},
    };
    return s_aLocales;
}

// Null until the thread sets a locale; rCurrent then falls back to German.
thread_local const CScriptLocale* t_pclCurrent = nullptr;

} // namespace

const CScriptLocale* CScriptLocale::pclFind(int iLcid)
{
    for (const CScriptLocale& r : rLocales())
        if (r.m_iLcid == iLcid)
            return &r;
    return nullptr;
}

const CScriptLocale* CScriptLocale::pclFind(const QString& clStrName)
{
    // Evens out blanks, case and underscores: " DE_AT " becomes "de-at" and finds 3079. Two
    // letters alone match the start of a name, but "de-xx" matches nothing and gives null, as does
    // an empty name.
    const QString clStrLower = clStrName.trimmed().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    for (const CScriptLocale& r : rLocales())
        if (r.m_clStrName == clStrLower || r.m_clStrName.left(2) == clStrLower)
            return &r;
    return nullptr;
}

const CScriptLocale& CScriptLocale::rGerman()
{
    return rLocales().front();
}

const CScriptLocale& CScriptLocale::rCurrent()
{
    return t_pclCurrent ? *t_pclCurrent : rGerman();
}

void CScriptLocale::vSetCurrent(const CScriptLocale& rLocale)
{
    // Keeps the address and makes no copy, so the locale must outlive its time as the current one.
    t_pclCurrent = &rLocale;
}

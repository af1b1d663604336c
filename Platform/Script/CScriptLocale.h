// The locale a script converts numbers, dates and booleans under: German
// (1031) by default; SetLocale switches among the locales the table knows.
// The current locale is per thread, as the language's SetLocale is.
#pragma once

#include <QString>
#include <QStringList>

class CScriptLocale {
public:
    enum class EDateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

    int m_iLcid;
    QString m_clStrName;        // "de-de"
    QChar m_cDecimal;
    QChar m_cGroup;
    QString m_clStrShortDate;   // pattern letters d, M, y
    QString m_clStrLongDate;
    QString m_clStrLongTime;    // H/h, m, s, tt
    QString m_clStrShortTime;
    QChar m_cDateSeparator;
    EDateOrder m_eDateOrder;
    QString m_clStrAm;
    QString m_clStrPm;
    QString m_clStrTrue;
    QString m_clStrFalse;
    QStringList m_aMonths;
    QStringList m_aMonthsShort;
    QStringList m_aDays;        // from Sunday
    QStringList m_aDaysShort;
    QString m_clStrCurrency;
    bool m_fCurrencyAfter;      // "1,00 €" rather than "$1.00"
    bool m_fPercentSpace;       // "12,5 %" rather than "12.5%"
    bool m_fCurrencyParens = false; // negative amounts as "($5.00)"

    static const CScriptLocale* pclFind(int iLcid);
    static const CScriptLocale* pclFind(const QString& clStrName);
    static const CScriptLocale& rGerman();
    static const CScriptLocale& rCurrent();
    static void vSetCurrent(const CScriptLocale& rLocale);
};

// Makes a locale current for a scope and restores the previous one after it.
class CScriptLocaleScope {
public:
    explicit CScriptLocaleScope(const CScriptLocale& rLocale) : m_rPrevious(CScriptLocale::rCurrent())
    {
        CScriptLocale::vSetCurrent(rLocale);
    }
    ~CScriptLocaleScope() { CScriptLocale::vSetCurrent(m_rPrevious); }
    CScriptLocaleScope(const CScriptLocaleScope&) = delete;
    CScriptLocaleScope& operator=(const CScriptLocaleScope&) = delete;

private:
    const CScriptLocale& m_rPrevious;
};

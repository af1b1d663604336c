// The currency table of the application: the built-in euro currencies
// (indexes 0 to 11), then the user's own from setting 43. The three lists
// run in parallel; a factor is the amount of the currency that equals one euro.
#pragma once

#include <QList>
#include <QStringList>

class CCurrencyTable {
public:
    CCurrencyTable();

    // Appends the user currencies of the setting text; an entry whose name
    // (without case) or code (exactly) is taken already is dropped. A text
    // that cannot be read, and dropped entries, are reported.
    void vMergeUserCurrencies(const QString& clStrSetting);

    QStringList m_clStrAryIsoCode;
    QList<double> m_clDFlAryKurs;
    QStringList m_clStrAryIsoCodeName;
    int m_iLastBaseCurrency = 0;
};

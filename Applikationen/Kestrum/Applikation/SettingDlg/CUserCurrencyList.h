// The currency table as the generation page edits it: ISO codes, factors as
// texts with a decimal comma and names, in parallel; the entries after the
// last base index are the user's own. Setting 43 keeps the user's entries as
// triples of name, code and factor, every field ended by a carriage return;
// the script file "qkUtil.js" gets the whole table between its markers.
// Factors are read and written in the C locale, whatever the user's locale.
#pragma once

#include <QList>
#include <QStringList>

class CUserCurrencyList {
public:
    // Appends the fields of the text to the three lists; false when the
    // entries are incomplete. Empty fields count for nothing, text after the
    // last carriage return is ignored.
    static bool fSplitEntries(const QString& clStrText, QStringList& clNames, QStringList& clCodes, QStringList& clFactors);
    // Splits, then converts the factors (a text that is no number gives 0).
    static bool fParse(const QString& clStrText, QStringList& clNames, QStringList& clCodes, QList<double>* pclFactors);

    // The table from the application's arrays; false when a factor gives no text.
    bool fKonvertApplicationArrays2LocalArrays(const QStringList& clNames, const QStringList& clCodes,
                                               const QList<double>& clFactors);
    // Codes and names back to the application; the factors of the user
    // entries too (the others keep what the array holds, new ones are 0).
    bool fKonvertLocalArrays2ApplicationArrays(QStringList& clNames, QStringList& clCodes, QList<double>& clFactors) const;
    // Setting 43 from the user entries.
    QString cStrGetUserEntries() const;
    // Replaces the block between the markers of the script file with every
    // entry. A failure is reported (the file stays as it was) and gives false.
    bool fWriteCurrencyScript(const QString& clStrFile) const;

    QStringList m_clStrAryIsoCode;
    QStringList m_clStrAryKurs;
    QStringList m_clStrAryIsoCodeName;
    int m_iLastBaseCurrency = -1;   // set by the owner

private:
    static double dFactorFromText(QString clStrFactor);
};

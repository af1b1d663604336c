// The user's own currencies as setting 43 keeps them: triples of name, ISO
// code and factor (units per euro, with a decimal comma), every field ended
// by a carriage return.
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
};

// The type of a provider question's answer, from its "Typ" text: the first
// character is the kind ("C" an action name, "N" digits only, anything else
// free text), the second is not read, the rest "<min>-<max>" bounds the
// length in characters ("N:1-5" allows one to five digits).
#pragma once

#include <QString>

struct CProviderAnswerType {
    enum EKind { Text, Digits, ActionName };

    EKind eKind = Text;
    int iMinLength = 0;
    // A type without its numbers allows what a location's text can hold.
    int iMaxLength = 255;

    static CProviderAnswerType clParse(const QString& clStrType);
    // The message for the first rule of length and kind the answer breaks; empty when it keeps them.
    QString cStrRefusal(const QString& clStrAnswer) const;
};

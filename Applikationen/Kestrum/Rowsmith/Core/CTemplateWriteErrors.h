// What happens to a value a new table refuses while a template's rows are
// written: the user is asked in the write-error dialog for a value to use
// instead, which may stand for every further refused value of the same run
// (then the user is asked again only when that replacement is refused too);
// "Abbrechen" ends the run with the refusal's error. The dialog itself is
// the caller's; here it is a function.
#pragma once

#include "Platform/Dao/DaoTableRebuild.h"

#include <QString>

#include <functional>

// The answer of the write-error dialog.
struct CWriteErrorAnswer {
    bool m_fOk = false;          // false: "Abbrechen"
    QString m_strValue;
    bool m_fUseForAll = false;   // "Wert für alle ungültigen Zeilen verwenden"
};
// Asked with the error's full text and the refused value as text.
using FnAskWriteError = std::function<CWriteErrorAnswer(const QString& clStrMessage, const QString& clStrValue)>;

class CTemplateWriteErrors {
public:
    explicit CTemplateWriteErrors(FnAskWriteError fnAsk) : m_fnAsk(std::move(fnAsk)) {}

    // The replacement function for one creation or rebuild; the object must outlive it.
    FnReplaceRefusedValue fnReplacement();

    // The typed text as a value of the field's type: yes/no is true for "ja",
    // "yes" and "1" (any case); whole numbers are the number the text starts
    // with and decimal numbers likewise (0 without one); amounts and dates are
    // parsed in the German or the plain form, and one that does not parse
    // stays text for the field to refuse; texts stay texts; other types give empty.
    static COleVariant clTextToValue(short nType, const QString& clStrText);

private:
    COleVariant clReplace(const CDaoRefusedValue& clRefused);

    FnAskWriteError m_fnAsk;
    QString m_strReplacement;
    long m_lLastRow = 0;
    QString m_strLastField;
};

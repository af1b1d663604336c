#include "Applikationen/Kestrum/Manager/Viewsmith/CGridCellValue.h"

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"
#include "Applikationen/Kestrum/Datenbank/DataView/FieldValueText.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridAmount.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/Dao/DaoNumberText.h"

#include <cmath>

namespace {

bool fIsTextField(const CDaoFieldInfo& clField)
{
    return clField.m_nType == dbText || clField.m_nType == dbMemo;
}

COleVariant clAmountOf(const QString& clStrText, const QString& clStrCurrencyCode)
{
    COleVariant clValue;
    QString clStrRefusal;
    if (!CGridAmount::fTextToCurrency(clStrText, clStrCurrencyCode, clValue, clStrRefusal))
        THROW_KESTRUM(clStrRefusal);
    return clValue;
}

// Read as the record form reads it: "1.250" is 1.25, "1.234,5" is 1234.5.
COleVariant clFractionOf(const QString& clStrText)
{
    double dValue = 0.0;
    if (!FieldValueText::fReadDouble(clStrText, dValue))
        THROW_KESTRUM(FieldValueText::cStrNoNumber(clStrText));
    return COleVariant(dValue);
}

// A whole number; its range is the field's, checked where it is stored.
// One that a double does not hold exactly goes on as its digits.
COleVariant clWholeOf(const QString& clStrText)
{
    bool fOk = false;
    const qlonglong llValue = clStrText.trimmed().toLongLong(&fOk);
    if (fOk && llValue >= -(1LL << 53) && llValue <= (1LL << 53))
        return COleVariant(static_cast<double>(llValue));
    if (fOk)
        return COleVariant(QString::number(llValue));
    double dValue = 0.0;
    if (!DaoNumberText::fParseDouble(clStrText, dValue) || !std::isfinite(dValue) || dValue != std::trunc(dValue))
        THROW_KESTRUM(QStringLiteral("Der eingegebene Wert \"%1\" ist keine gültige Ganzzahl.").arg(clStrText));
    return COleVariant(dValue);
}

COleVariant clDateOf(const QString& clStrText)
{
    COleDateTime clDate;
    if (!clDate.ParseDateTime(clStrText.trimmed()))
        THROW_KESTRUM(QStringLiteral("Der eingegebene Wert \"%1\" ist kein gültiges Datum.").arg(clStrText));
    return COleVariant(clDate);
}

COleVariant clTruthOf(const QString& clStrText)
{
    const QString clStrWord = clStrText.trimmed();
    const auto fOneOf = [&](std::initializer_list<const char*> clWords) {
        for (const char* pszWord : clWords)
            if (clStrWord.compare(QLatin1String(pszWord), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // The cell shows "Ja" and "Nein"; an empty cell is "Nein".
    if (fOneOf({"Ja", "Wahr", "True", "-1", "1"}))
        return COleVariant(true);
    if (clStrWord.isEmpty() || fOneOf({"Nein", "Falsch", "False", "0"}))
        return COleVariant(false);
    THROW_KESTRUM(QStringLiteral("Der eingegebene Wert \"%1\" ist weder \"Ja\" noch \"Nein\".").arg(clStrText));
}

} // namespace

namespace CGridCellValue {

COleVariant clValue(const CDaoFieldInfo& clField, long lValueType, const QString& clStrText, const QString& clStrCurrencyCode)
{
    if (fIsTextField(clField)) {
        // An amount kept as text is written as the user sees it, without the currency code the cell adds.
        if (lValueType == FVT_Amount)
            return COleVariant(CGridAmount::cStrWithoutCurrencyCode(clStrText, clStrCurrencyCode));
        return COleVariant(clStrText);
    }
    if (clField.m_nType == dbBoolean)
        return clTruthOf(clStrText);
    // An emptied cell of any other type empties the field; a required one was refused before.
    if (clStrText.trimmed().isEmpty())
        return COleVariant::Null();
    if (lValueType == FVT_Amount || clField.m_nType == dbCurrency)
        return clAmountOf(clStrText, clStrCurrencyCode);
    switch (clField.m_nType) {
    case dbByte:
    case dbInteger:
    case dbLong: return clWholeOf(clStrText);
    case dbSingle:
    case dbDouble: return clFractionOf(clStrText);
    case dbDate: return clDateOf(clStrText);
    default: return COleVariant(clStrText);
    }
}

} // namespace CGridCellValue

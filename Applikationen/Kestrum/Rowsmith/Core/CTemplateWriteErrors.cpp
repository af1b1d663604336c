// Refused values and their replacements.
#include "Applikationen/Kestrum/Rowsmith/Core/CTemplateWriteErrors.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/LeadingNumber.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/DaoConstants.h"

#include <QLocale>
#include <QRegularExpression>

FnReplaceRefusedValue CTemplateWriteErrors::fnReplacement()
{
    m_strReplacement.clear();
    m_lLastRow = 0;
    m_strLastField.clear();
    return [this](const CDaoRefusedValue& clRefused) { return clReplace(clRefused); };
}

namespace {

// The number a text starts with, the way atof reads it ("1.5x" is 1.5, "abc" 0).
double dLeadingDouble(const QString& clStrText)
{
    static const QRegularExpression s_clNumber(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch clMatch = s_clNumber.match(clStrText);
    return clMatch.hasMatch() ? QLocale::c().toDouble(clMatch.captured(1)) : 0.0;
}

} // namespace

COleVariant CTemplateWriteErrors::clTextToValue(short nType, const QString& clStrText)
{
    switch (nType) {
    case dbBoolean: {
        const QString clStr = clStrText.toLower();
        return COleVariant(clStr == QLatin1String("ja") || clStr == QLatin1String("yes") || clStr == QLatin1String("1"));
    }
    // Whole numbers of every width, which the field then takes or refuses by its range.
    case dbByte:
    case dbInteger:
    case dbLong: return COleVariant(lLeadingLong(clStrText));
    case dbSingle:
    case dbDouble: return COleVariant(dLeadingDouble(clStrText));
    // An amount or date that does not parse goes as the text, which the field refuses again.
    case dbCurrency: {
        COleCurrency clAmount;
        return clAmount.ParseCurrency(clStrText) ? COleVariant(clAmount) : COleVariant(clStrText);
    }
    case dbDate: {
        COleDateTime clDate;
        return clDate.ParseDateTime(clStrText) ? COleVariant(clDate) : COleVariant(clStrText);
    }
    case dbText:
    case dbMemo: return COleVariant(clStrText);
    default: return COleVariant();
    }
}

COleVariant CTemplateWriteErrors::clReplace(const CDaoRefusedValue& clRefused)
{
    // A value refused again is the replacement that did not fit.
    const bool fRefusedBefore = clRefused.m_lRow == m_lLastRow && clRefused.m_strField == m_strLastField;
    m_lLastRow = clRefused.m_lRow;
    m_strLastField = clRefused.m_strField;
    if (!fRefusedBefore && !m_strReplacement.isEmpty())
        return clTextToValue(clRefused.m_nFieldType, m_strReplacement);
    const CKestrumException clError(
        QStringLiteral("Fehler beim Schreiben eines Feldwerts :\r\nTabelle\t: \"%1\"\r\nFeld\t: \"%2\"\r\nZeile\t: %3\r\n\r\nDAO-Fehlermeldung :\r\n")
            .arg(clRefused.m_strTable, clRefused.m_strField, QString::number(clRefused.m_lRow)),
        *clRefused.m_pclError);
    const CWriteErrorAnswer clAnswer = m_fnAsk(clError.cStrGetFullText(), clRefused.m_clValue.cStrGetText());
    if (!clAnswer.m_fOk)
        throw clError;
    if (clAnswer.m_fUseForAll)
        m_strReplacement = clAnswer.m_strValue;
    return clTextToValue(clRefused.m_nFieldType, clAnswer.m_strValue);
}

// Reading typed defaults by their field's type and showing kept ones.
#include "Applikationen/Kestrum/Datenbank/DataView/FieldDefault.h"

#include "Applikationen/Kestrum/Datenbank/DataView/FieldValueText.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/Dao/DaoConstants.h"

#include <QLocale>

#include <cmath>
#include <cstdint>

namespace {

// Translates field defaults in both directions: fToLiteral turns typed text into the literal to
// keep, and cStrShown turns a kept literal back into text. Both choose their path by the DAO type
// and share fIsTextLiteral and cStrTruthWord, while numbers go through FieldValueText. Nothing is
// held between calls. The converters write their output literal only when they succeed, so a
// refused text leaves the caller's string as it was.
bool fIsOneOfWords(const QString& clStrText, std::initializer_list<const char*> clWords)
{
    for (const char* pszWord : clWords)
        if (clStrText.compare(QLatin1String(pszWord), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A Jet text literal: in double quotes, a quote inside doubled.
bool fIsTextLiteral(const QString& clStr)
{
    // A lone quote both starts and ends the text, so the length has to be checked first.
    if (clStr.size() < 2 || !clStr.startsWith(u'"') || !clStr.endsWith(u'"'))
        return false;
    QString clStrInner = clStr.mid(1, clStr.size() - 2);
    // With the doubled quotes removed, any quote left over is a single one: "a""b" passes, "a"b"
    // does not.
    return !clStrInner.remove(QStringLiteral("\"\"")).contains(u'"');
}

QString cStrC(double dValue)
{
    return QString::number(dValue, 'g', QLocale::FloatingPointShortest);
}

bool fWholeLiteral(const QString& clStrText, QString& clStrLiteral)
{
    bool fOk = false;
    // Plain digits are read directly; the fallback accepts whole values in German notation, so
    // "1.234,00" gives 1234, while "1.234" is read as a fraction and refused.
    qlonglong llValue = clStrText.toLongLong(&fOk);
    if (!fOk) {
        double dValue = 0.0;
        // The 9e15 limit keeps the cast below within the 64-bit range, where the double is still
        // exact.
        if (!FieldValueText::fReadDouble(clStrText, dValue) || dValue != std::trunc(dValue) || std::fabs(dValue) > 9e15)
            return false;
        llValue = static_cast<qlonglong>(dValue);
    }
    // A Ganzzahl is a 32-bit integer.
    if (llValue < INT32_MIN || llValue > INT32_MAX)
        return false;
    // Writing the number anew normalises the text: "007" is kept as 7.
    clStrLiteral = QString::number(llValue);
    return true;
}

bool fAmountLiteral(const QString& clStrText, QString& clStrLiteral)
{
    COleCurrency clAmount;
    if (!FieldValueText::fReadAmount(clStrText, clAmount))
        return false;
    // The ten-thousandths exactly, in C notation.
    QString clStr = FieldValueText::cStrAmount(clAmount);
    clStr.replace(u',', u'.');
    // cStrAmount writes at least two decimals, so only zeros after the point are cut: "12,50" ends
    // as 12.5, and "100" goes from 100.00 through "100." to 100.
    while (clStr.endsWith(u'0'))
        clStr.chop(1);
    if (clStr.endsWith(u'.'))
        clStr.chop(1);
    clStrLiteral = clStr;
    return true;
}

bool fDateLiteral(const QString& clStrText, QString& clStrLiteral)
{
    COleDateTime clDate;
    if (!clDate.ParseDateTime(clStrText) || clDate.GetStatus() != COleDateTime::valid)
        return false;
    // A time of midnight counts as no time and is left out; 14:30 on 24 December 2025 gives
    // #2025-12-24 14:30:00#.
    const bool fTime = clDate.GetHour() != 0 || clDate.GetMinute() != 0 || clDate.GetSecond() != 0;
    clStrLiteral = clDate.Format(fTime ? QStringLiteral("#%Y-%m-%d %H:%M:%S#") : QStringLiteral("#%Y-%m-%d#"));
    return true;
}

} // namespace

namespace FieldDefault {

bool fToLiteral(const QString& clStrTyped, short nType, QString& clStrLiteral)
{
    const QString clStrText = clStrTyped.trimmed();
    // Blank input succeeds with an empty literal for every type, even those the switch refuses;
    // for a text field, spaces alone are therefore no default.
    if (clStrText.isEmpty()) {
        clStrLiteral.clear();
        return true;
    }
    switch (nType) {
    case dbText:
    case dbMemo:
        // A text typed in quotes is taken as the literal it already is.
        if (fIsTextLiteral(clStrTyped)) {
            clStrLiteral = clStrTyped;
        } else {
            QString clStrInner = clStrTyped;
            // The untrimmed text is used, so outer spaces become part of the default. Typing 5"
            // Rohr gives "5"" Rohr".
            clStrLiteral = u'"' + clStrInner.replace(u'"', QStringLiteral("\"\"")) + u'"';
        }
        return true;
    case dbBoolean: {
        const QString clStrWord = cStrTruthWord(clStrText);
        if (clStrWord.isEmpty())
            return false;
        // Jet stores true as -1, not 1.
        clStrLiteral = clStrWord == QLatin1String("Ja") ? QStringLiteral("-1") : QStringLiteral("0");
        return true;
    }
    case dbByte:
    case dbInteger:
    case dbLong: return fWholeLiteral(clStrText, clStrLiteral);
    case dbCurrency: return fAmountLiteral(clStrText, clStrLiteral);
    case dbSingle:
    case dbDouble: {
        double dValue = 0.0;
        if (!FieldValueText::fReadDouble(clStrText, dValue))
            return false;
        clStrLiteral = cStrC(dValue);
        return true;
    }
    case dbDate: return fDateLiteral(clStrText, clStrLiteral);
    default: return false;
    }
}

// Reverses fToLiteral; whatever cannot be read as a literal of the type is returned unchanged,
// including its outer spaces.
QString cStrShown(const QString& clStrLiteral, short nType)
{
    const QString clStr = clStrLiteral.trimmed();
    switch (nType) {
    case dbText:
    case dbMemo:
        if (fIsTextLiteral(clStr))
            return clStr.mid(1, clStr.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return clStrLiteral;
    case dbBoolean: {
        const QString clStrWord = cStrTruthWord(clStr);
        return clStrWord.isEmpty() ? clStrLiteral : clStrWord;
    }
    case dbCurrency:
    case dbSingle:
    case dbDouble: {
        bool fOk = false;
        // Kept numbers are in C notation, so the German reader is not used here. The literal 1.5
        // shows as "1,50" in a currency field and as "1,5" in a double field.
        const double dValue = QLocale::c().toDouble(clStr, &fOk);
        if (!fOk)
            return clStrLiteral;
        return nType == dbCurrency ? FieldValueText::cStrAmount(COleCurrency::FromDouble(dValue)) : FieldValueText::cStrDouble(dValue);
    }
    case dbDate: {
        COleDateTime clDate;
        // The length check ensures there is something between the two # marks to parse.
        if (clStr.size() > 2 && clStr.startsWith(u'#') && clStr.endsWith(u'#') && clDate.ParseDateTime(clStr.mid(1, clStr.size() - 2)))
            return clDate.Format();
        return clStrLiteral;
    }
    // Whole numbers also end here, since their literal already looks as it is typed.
    default: return clStrLiteral;
    }
}

// Serves both directions, so a typed "yes" and a kept -1 both become "Ja"; an empty result tells
// the callers that the text is no truth value.
QString cStrTruthWord(const QString& clStrTyped)
{
    const QString clStrText = clStrTyped.trimmed();
    if (fIsOneOfWords(clStrText, {"true", "wahr", "ja", "yes", "1", "-1"}))
        return QStringLiteral("Ja");
    if (fIsOneOfWords(clStrText, {"false", "falsch", "nein", "no", "0"}))
        return QStringLiteral("Nein");
    return QString();
}

} // namespace FieldDefault

/*
 * Reads the type text of a provider question into a kind and length limits, and checks an answer
 * against them. Parts that can't be read keep their defaults, so parsing never fails.
 */
#include "Applikationen/Kestrum/Manager/Upload/CProviderAnswerType.h"

#include <QRegularExpression>

#include <algorithm>

CProviderAnswerType CProviderAnswerType::clParse(const QString& clStrType)
{
    CProviderAnswerType clType;
    if (clStrType.startsWith(QLatin1Char('C')))
        clType.eKind = ActionName;
    else if (clStrType.startsWith(QLatin1Char('N')))
        clType.eKind = Digits;
    // As "%d-%d" reads it: blanks before each number, a sign, the "-" right after the first.
    static const QRegularExpression s_clLimits(QStringLiteral("^\\s*([+-]?\\d{1,9})(?:-\\s*([+-]?\\d{1,9}))?"));
    // "N:1-5" leaves "1-5", giving 1 and 5; "C:3" sets just the minimum and keeps 255 as the
    // maximum. At most nine digits are read, so toInt() cannot overflow.
    const QRegularExpressionMatch clMatch = s_clLimits.match(clStrType.mid(2));
    if (clMatch.hasMatch()) {
        clType.iMinLength = clMatch.captured(1).toInt();
        if (clMatch.hasCaptured(2))
            clType.iMaxLength = clMatch.captured(2).toInt();
    }
    return clType;
}

QString CProviderAnswerType::cStrRefusal(const QString& clStrAnswer) const
{
    if (clStrAnswer.size() < iMinLength)
        return QStringLiteral("Bitte geben Sie mindestens %1 Zeichen ein").arg(iMinLength);
    if (clStrAnswer.size() > iMaxLength)
        return QStringLiteral("Bitte geben Sie maximal %1 Zeichen ein").arg(iMaxLength);
    // Compares with '0' to '9' because QChar::isDigit() would also accept digits of other scripts.
    // An empty answer passes here; the minimum length decides about it.
    if (eKind == Digits && !std::all_of(clStrAnswer.begin(), clStrAnswer.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QStringLiteral("Es sind nur numerische Zeichen gültig");
    return QString();
}

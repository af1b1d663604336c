/*
 * Builds the criteria that find records and locates the hits within a found value. Both functions
 * take the same comparison ids, so a place is looked for in the way the record was searched.
 */
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkSearchCriteria.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"

#include <QStringList>

namespace ColumnlinkSearchCriteria {

namespace {

// The text with the LIKE wildcards of Jet bracketed, so that they match themselves.
QString cStrLiteralPattern(const QString& clStrText)
{
    QString clStrPattern;
    clStrPattern.reserve(clStrText.size() + 8);
    for (const QChar c : clStrText) {
        // "50*" becomes "50[*]" and matches a real asterisk. This must happen before the
        // comparison adds its own wildcards, or those would be bracketed too.
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            clStrPattern += u'[' + QString(c) + u']';
        else
            clStrPattern += c;
    }
    return clStrPattern;
}

} // namespace

QString cStrCriteria(const QList<CSearchField>& aclFields, const QString& clStrText, int iComparison)
{
    const QString clStrUpper = clStrText.toUpper();
    QString clStrPattern = cStrLiteralPattern(clStrText);
    // For "ab" a part search gives "*ab*", an end search "*ab", a start search "ab*"; the whole
    // comparison adds nothing.
    if (iComparison == s_iPart || iComparison == s_iEnd)
        clStrPattern.prepend(u'*');
    if (iComparison == s_iPart || iComparison == s_iStart)
        clStrPattern.append(u'*');
    const QString clStrLike = QStringLiteral("LIKE ") + cStrSqlTextLiteral(clStrPattern);
    const bool fYes = clStrUpper == QStringLiteral("JA");
    const bool fTruth = fYes || clStrUpper == QStringLiteral("NEIN");
    QStringList clStrAryTerms;
    for (const CSearchField& clField : aclFields) {
        QString clStrName;
        if (!fSqlQuotedName(clField.clStrName, clStrName))
            continue;
        // A yes/no field adds no term when the text is neither word, so the result can also be
        // empty with quotable names.
        if (!clField.fYesNo)
            clStrAryTerms << clStrName + u' ' + clStrLike;
        else if (fTruth)
            clStrAryTerms << clStrName + (fYes ? QStringLiteral(" = True") : QStringLiteral(" = False"));
    }
    return clStrAryTerms.join(QStringLiteral(" OR "));
}

qsizetype iOccurrence(const QString& clStrValue, const QString& clStrText, int iComparison, int iNumber)
{
    if (clStrText.isEmpty() || iNumber < 1)
        return -1;
    // Whole, start and end can match at one place at most, so a second occurrence is -1. "AB" at
    // the end of "ABCAB" starts at 5 - 2 = 3.
    switch (iComparison) {
    case s_iWhole:
        return iNumber == 1 && clStrValue == clStrText ? 0 : -1;
    case s_iStart:
        return iNumber == 1 && clStrValue.startsWith(clStrText) ? 0 : -1;
    case s_iEnd:
        return iNumber == 1 && clStrValue.endsWith(clStrText) ? clStrValue.size() - clStrText.size() : -1;
    default:
        break;
    }
    qsizetype iPos = -1;
    for (int i = 0; i < iNumber; ++i) {
        // Moves on by one character, so overlapping hits count: "AA" occurs in "AAA" at 0 and 1.
        iPos = clStrValue.indexOf(clStrText, iPos + 1);
        if (iPos < 0)
            return -1;
    }
    return iPos;
}

} // namespace ColumnlinkSearchCriteria

/*
 * Matches names against a pattern by folding the case of both and walking them side by side.
 */
#include "Platform/Internet/CWildcardPattern.h"

// Only the exact pattern "*.*" loses its dot; "a*.*" still asks for one.
CWildcardPattern::CWildcardPattern(const QString& clStrPattern)
    : m_clStrPattern(clStrPattern == QLatin1String("*.*") ? QStringLiteral("*") : clStrPattern.toCaseFolded())
{
}

bool CWildcardPattern::fMatches(const QString& clStrName) const
{
    const QString clStrText = clStrName.toCaseFolded();
    const QString& clStrPattern = m_clStrPattern;
    // Greedy matching with one step back to the last "*": linear enough for names.
    qsizetype iText = 0, iPattern = 0, iStar = -1, iStarText = 0;
    while (iText < clStrText.size()) {
        if (iPattern < clStrPattern.size()
            && (clStrPattern[iPattern] == QLatin1Char('?') || clStrPattern[iPattern] == clStrText[iText])) {
            ++iText;
            ++iPattern;
        } else if (iPattern < clStrPattern.size() && clStrPattern[iPattern] == QLatin1Char('*')) {
            iStar = iPattern++;
            iStarText = iText;
        } else if (iStar >= 0) {
            // Lets the last star take one more character and tries again: for "a*bc" and "abxbc"
            // the star first takes nothing, then "b", then "bx", after which "bc" fits.
            iPattern = iStar + 1;
            iText = ++iStarText;
        } else {
            return false;
        }
    }
    // Stars left over may stand for nothing, so "a*" matches "a".
    while (iPattern < clStrPattern.size() && clStrPattern[iPattern] == QLatin1Char('*'))
        ++iPattern;
    return iPattern == clStrPattern.size();
}

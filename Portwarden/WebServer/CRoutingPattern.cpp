// Wildcards of the routing patterns, matched on every request of a routing
// port: plain wildcards by a matcher whose time grows only with the name's
// and the pattern's lengths, the others by the update lists' regular
// expressions on the Windows-1252 bytes of the names, with a small step budget.
#include "Portwarden/WebServer/CRoutingPattern.h"

#include "BasicTools/CRegularExpression.h"
#include "Platform/System/CCodePage.h"

QString CRoutingPattern::cStrWildcardToRegex(const QString& clStrWildcard)
{
    QByteArray baPattern = CCodePage::baToAnsi(clStrWildcard);
    CRegularExpression::vWildcardToRegex(baPattern);
    return CCodePage::clStrFromAnsi(baPattern);
}

namespace {

// Steps one search of an expression may take: the matching runs on the
// server's only thread, so a pattern that backtracks must not hold the
// requests of every port.
constexpr long s_lRoutingSteps = 200'000;

bool fCompileRoutingPattern(const QString& clStrWildcard, CRegularExpression& clRegex)
{
    QByteArray baPattern = CCodePage::baToAnsi(clStrWildcard.toUpper());
    CRegularExpression::vWildcardToRegex(baPattern);
    return clRegex.pclCompile(baPattern.constData()) != nullptr;
}

// A wildcard of names, points, "*" and "?" only: what the settings page lets
// the user enter. Every other character keeps its meaning as an expression.
bool fIsPlainWildcard(const QString& clStrWildcard)
{
    if (clStrWildcard.isEmpty())
        return false;
    for (const QChar c : clStrWildcard)
        if (QStringView(u"^$[()|+\\").contains(c))
            return false;
    return true;
}

// The expression vWildcardToRegex makes of a plain wildcard, decided with one
// point to go back to: "*" any run, "?" any one character. A pattern that
// begins with "*" or "?" may be found anywhere in the name, else it spans it.
bool fMatchesPlainWildcard(QStringView clPattern, QStringView clName)
{
    const bool fFloating = clPattern.front() == u'*' || clPattern.front() == u'?';
    qsizetype p = 0, t = 0;
    qsizetype iStarPattern = fFloating ? 0 : -1;
    qsizetype iStarName = 0;
    while (t < clName.size()) {
        if (p < clPattern.size() && clPattern[p] == u'*') {
            iStarPattern = ++p;
            iStarName = t;
        } else if (p < clPattern.size() && (clPattern[p] == u'?' || clPattern[p] == clName[t])) {
            ++p;
            ++t;
        } else if (fFloating && p == clPattern.size()) {
            return true;
        } else if (iStarPattern >= 0) {
            p = iStarPattern;
            t = ++iStarName;
        } else {
            return false;
        }
    }
    while (p < clPattern.size() && clPattern[p] == u'*')
        ++p;
    return p == clPattern.size();
}

} // namespace

bool CRoutingPattern::fIsValid(const QString& clStrWildcard)
{
    CRegularExpression clRegex;
    return fCompileRoutingPattern(clStrWildcard, clRegex);
}

bool CRoutingPattern::fMatches(const QString& clStrWildcard, const QString& clStrUpperFileName)
{
    if (fIsPlainWildcard(clStrWildcard))
        return fMatchesPlainWildcard(clStrWildcard.toUpper(), clStrUpperFileName);
    CRegularExpression clRegex;
    return fCompileRoutingPattern(clStrWildcard, clRegex)
           && clRegex.iExecute(CCodePage::baToAnsi(clStrUpperFileName), s_lRoutingSteps) >= 0;
}

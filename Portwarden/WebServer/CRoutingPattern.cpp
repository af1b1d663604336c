// Wildcards of the routing patterns as regular expressions.
#include "Portwarden/WebServer/CRoutingPattern.h"

#include <QRegularExpression>

QString CRoutingPattern::cStrWildcardToRegex(const QString& clStrWildcard)
{
    QString clStrRegex;
    for (const QChar c : clStrWildcard) {
        if (c == '?')
            clStrRegex += '.';
        else if (c == '*')
            clStrRegex += ".*";
        else
            clStrRegex += QRegularExpression::escape(QString(c));
    }
    if (!clStrWildcard.startsWith('*') && !clStrWildcard.startsWith('?'))
        clStrRegex = '^' + clStrRegex + '$';
    return clStrRegex;
}

bool CRoutingPattern::fMatches(const QString& clStrWildcard, const QString& clStrUpperFileName)
{
    const QRegularExpression clRegex(cStrWildcardToRegex(clStrWildcard.toUpper()));
    return clRegex.isValid() && clRegex.match(clStrUpperFileName).hasMatch();
}

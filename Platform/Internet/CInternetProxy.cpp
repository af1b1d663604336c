/*
 * Picks the proxy for a scheme from the named list; an entry for the scheme wins over a general
 * one, wherever it stands.
 */
#include "Platform/Internet/CInternetProxy.h"

#include <QRegularExpression>
#include <QStringList>

CInternetProxy::CInternetProxy(EInternetAccess eAccess, const QString& clStrProxyList)
    : m_eAccess(eAccess), m_clStrList(clStrProxyList.trimmed())
{
}

QString CInternetProxy::cStrProxyFor(const QString& clStrScheme) const
{
    // Empty here does not mean direct: with ePreconfigured the environment decides, so callers
    // must look at eAccess too.
    if (m_eAccess != EInternetAccess::eNamedProxy)
        return QString();
    static const QRegularExpression s_clSeparators(QStringLiteral("[\\s;]+"));
    QString clStrForAll;
    for (const QString& clStrEntry : m_clStrList.split(s_clSeparators, Qt::SkipEmptyParts)) {
        const qsizetype iEquals = clStrEntry.indexOf(QLatin1Char('='));
        if (iEquals < 0) {
            // The first general entry counts: "b:2 ftp=a:1 c:3" gives a:1 for "ftp" and b:2 for
            // "http".
            if (clStrForAll.isEmpty())
                clStrForAll = clStrEntry;
        } else if (clStrEntry.left(iEquals).compare(clStrScheme, Qt::CaseInsensitive) == 0) {
            return clStrEntry.mid(iEquals + 1);
        }
    }
    return clStrForAll;
}

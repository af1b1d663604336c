// The sort terms of a data view and how they join its SQL.
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

#include "Exception/CKestrumException.h"

#include <QRegularExpression>

namespace {

// A name that reads as one word of letters, digits and "_" (not starting with
// a digit) goes into the SQL as it is; any other is bracketed.
bool fIsPlainOrderName(const QString& clStrName)
{
    if (clStrName.isEmpty() || clStrName.front().isDigit())
        return false;
    for (const QChar c : clStrName) {
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    }
    return true;
}

} // namespace

void CDataView::AddOrder(const QString& clStrOrder)
{
    static const QRegularExpression s_clDirection(QStringLiteral("^(.*?)\\s+(ASC|DESC)$"), QRegularExpression::CaseInsensitiveOption);
    QString clStrName = clStrOrder.trimmed();
    QString clStrDirection;
    const QRegularExpressionMatch clMatch = s_clDirection.match(clStrName);
    if (clMatch.hasMatch()) {
        clStrName = clMatch.captured(1).trimmed();
        clStrDirection = u' ' + clMatch.captured(2);
    }
    if (clStrName.size() > 2 && clStrName.startsWith(u'[') && clStrName.endsWith(u']'))
        clStrName = clStrName.mid(1, clStrName.size() - 2);
    if (clStrName.isEmpty() || clStrName.contains(u']') || clStrName.contains(u'['))
        throw CKestrumException(QStringLiteral("Nach dem Feld \"%1\" kann nicht sortiert werden.").arg(clStrOrder));
    const QString clStrTerm = (fIsPlainOrderName(clStrName) ? clStrName : u'[' + clStrName + u']') + clStrDirection;
    if (!m_clStrOrder.isEmpty())
        m_clStrOrder += u',';
    m_clStrOrder += clStrTerm;
}

QString CDataView::cStrPrepareSQL(const QString& clStrSql) const
{
    static const QRegularExpression s_clOrderBy(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    if (m_clStrOrder.isEmpty() || clStrSql.contains(s_clOrderBy))
        return clStrSql;
    QString clStrPrepared = clStrSql;
    while (!clStrPrepared.isEmpty() && clStrPrepared.back().isSpace())
        clStrPrepared.chop(1);
    if (clStrPrepared.endsWith(u';'))
        clStrPrepared.chop(1);
    return clStrPrepared + QStringLiteral(" ORDER BY ") + m_clStrOrder + u';';
}

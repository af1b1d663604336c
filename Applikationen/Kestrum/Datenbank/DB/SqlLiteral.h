// The quoting helpers of the data model: a value written into a Jet
// statement as a text literal, in double quotes with inner quotes doubled,
// and a field name in brackets. Numbers that come from code go in as they
// are; any value or name a user or a data source supplied goes through here.
#pragma once

#include <QString>
#include <QStringList>

inline QString cStrSqlTextLiteral(const QString& clStrValue)
{
    QString clStrLiteral = clStrValue;
    clStrLiteral.replace(u'"', QStringLiteral("\"\""));
    return u'"' + clStrLiteral + u'"';
}

// A field name written into a Jet statement: bracketed, "[table].[field]"
// for a dotted name (split at its first point), so that no quote or blank in
// a name changes the statement. False (nothing written) for a name no
// brackets can hold: an empty one, an empty part, or one with a closing bracket.
inline bool fSqlQuotedName(const QString& clStrName, QString& clStrQuoted)
{
    const qsizetype iPoint = clStrName.indexOf(u'.');
    const QStringList clStrAryParts = iPoint < 0 ? QStringList{clStrName} : QStringList{clStrName.left(iPoint), clStrName.mid(iPoint + 1)};
    QStringList clStrAryQuoted;
    for (const QString& clStrPart : clStrAryParts) {
        if (clStrPart.isEmpty() || clStrPart.contains(u']'))
            return false;
        clStrAryQuoted << u'[' + clStrPart + u']';
    }
    clStrQuoted = clStrAryQuoted.join(u'.');
    return true;
}

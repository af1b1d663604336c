// The one quoting helper of the data model: a value written into a Jet
// statement as a text literal, in double quotes with inner quotes doubled.
// Names and numbers that come from code go in as they are; anything a user
// or a file supplied goes through here.
#pragma once

#include <QString>

inline QString cStrSqlTextLiteral(const QString& clStrValue)
{
    QString clStrLiteral = clStrValue;
    clStrLiteral.replace(u'"', QStringLiteral("\"\""));
    return u'"' + clStrLiteral + u'"';
}

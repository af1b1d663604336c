/*
 * Turns four style values of a button into one text and takes such a text apart again.
 */
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ActionLabelStyle.h"

#include <QStringList>

namespace ActionLabelStyle {

QString clStrWrite(const CValues& clValues)
{
    // The one call with four arguments fills all places in a single pass, so a value that holds
    // "%1" itself is not filled a second time.
    return QStringLiteral("{color:%1; background:%2; HEIGHT:%3; WIDTH:%4}")
        .arg(clValues.clStrColor, clValues.clStrBackground, clValues.clStrHeight, clValues.clStrWidth);
}

CValues clRead(const QString& clStrStyle)
{
    CValues clValues;
    QString clStrText = clStrStyle.trimmed();
    if (clStrText.startsWith(u'{'))
        clStrText.remove(0, 1);
    if (clStrText.endsWith(u'}'))
        clStrText.chop(1);
    for (const QString& clStrDeclaration : clStrText.split(u';')) {
        // Splits at the first colon, so colons further on stay in the value. The empty piece
        // behind a closing semicolon has none and is skipped.
        const qsizetype iColon = clStrDeclaration.indexOf(u':');
        if (iColon < 0)
            continue;
        const QString clStrName = clStrDeclaration.left(iColon).trimmed().toLower();
        const QString clStrValue = clStrDeclaration.mid(iColon + 1).trimmed();
        // A name that occurs twice keeps its last value.
        if (clStrName == QLatin1String("color"))
            clValues.clStrColor = clStrValue;
        else if (clStrName == QLatin1String("background") || clStrName == QLatin1String("background-color"))
            clValues.clStrBackground = clStrValue;
        else if (clStrName == QLatin1String("width"))
            clValues.clStrWidth = clStrValue;
        else if (clStrName == QLatin1String("height"))
            clValues.clStrHeight = clStrValue;
    }
    return clValues;
}

} // namespace ActionLabelStyle

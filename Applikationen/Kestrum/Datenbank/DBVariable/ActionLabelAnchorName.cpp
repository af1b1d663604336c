// The anchor name of an action label.
#include "Applikationen/Kestrum/Datenbank/DBVariable/ActionLabelAnchorName.h"

QString cStrVarName2AnchorName(const QString& clStrLabelName)
{
    QString clStrAnchor;
    clStrAnchor.reserve(clStrLabelName.size() * 2);
    for (const QChar c : clStrLabelName) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) {
            clStrAnchor += c;
            continue;
        }
        switch (u) {
        case 0x00C4: clStrAnchor += QLatin1String("Ae"); break;
        case 0x00D6: clStrAnchor += QLatin1String("Oe"); break;
        case 0x00DC: clStrAnchor += QLatin1String("Ue"); break;
        case 0x00DF: clStrAnchor += QLatin1String("sz"); break;
        case 0x00E4: clStrAnchor += QLatin1String("ae"); break;
        case 0x00F6: clStrAnchor += QLatin1String("oe"); break;
        case 0x00FC: clStrAnchor += QLatin1String("ue"); break;
        default: clStrAnchor += QLatin1Char('_'); break;
        }
    }
    return clStrAnchor;
}

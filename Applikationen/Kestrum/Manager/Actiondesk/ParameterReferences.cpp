/*
 * Walks through a copy of the body and replaces the old name where marker and following character
 * show a reference. With the marker "%$", "%$Old$" is rewritten, while "%$Older$" stays.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterReferences.h"

QString cStrReplaceParameterReferences(const QString& clStrBody, const QString& clStrMarker, const QString& clStrOldName,
                                       const QString& clStrNewName)
{
    // An empty name would be found at every position.
    if (clStrMarker.size() < 2 || clStrOldName.isEmpty())
        return clStrBody;
    const QChar cM0 = clStrMarker[0];
    const QChar cM1 = clStrMarker[1];
    QString clStrText = clStrBody;
    qsizetype iFrom = 0;
    for (qsizetype p; (p = clStrText.indexOf(clStrOldName, iFrom)) != -1;) {
        const qsizetype iAfter = p + clStrOldName.size();
        const bool fMarked = p >= 2 && clStrText[p - 2] == cM0 && clStrText[p - 1] == cM1;
        const bool fEnds = iAfter < clStrText.size() &&
                           (clStrText[iAfter] == cM1 || clStrText[iAfter] == u'.' || clStrText[iAfter] == u'?');
        if (fMarked && fEnds) {
            clStrText.replace(p, clStrOldName.size(), clStrNewName);
            // Continues behind the new name, so a new name that contains the old one is not
            // replaced again.
            iFrom = p + clStrNewName.size();
        } else {
            iFrom = iAfter;
        }
    }
    return clStrText;
}

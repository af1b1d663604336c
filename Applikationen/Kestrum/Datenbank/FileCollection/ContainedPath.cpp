// Names are checked as texts, before any of them reaches the file system, so
// neither a link nor a missing folder changes the answer.
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"

#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Both separators split on every platform and empty parts drop out, so "a//b\c" gives a, b and c,
// and a text of separators alone gives an empty list.
QStringList aclStrComponents(const QString& clStrPath)
{
    static const QRegularExpression s_clSeparators(QStringLiteral("[/\\\\]"));
    return clStrPath.split(s_clSeparators, Qt::SkipEmptyParts);
}

// A colon as second character counts as a drive whatever follows it, so "C:x" is refused as well
// as "C:\x". The size is tested first because index 1 does not exist in shorter texts.
bool fStartsAtARoot(const QString& clStrPath)
{
    return clStrPath.startsWith(u'/') || clStrPath.startsWith(u'\\')
        || (clStrPath.size() >= 2 && clStrPath[1] == u':');
}

} // namespace

bool fIsContainedPath(const QString& clStrPath)
{
    // A zero character is refused because system calls end a path there and would then open
    // another name than the one checked.
    if (clStrPath.contains(QChar(0)) || fStartsAtARoot(clStrPath))
        return false;
    const QStringList aclStrParts = aclStrComponents(clStrPath);
    if (aclStrParts.isEmpty())
        return false;
    // Only whole components are compared: "a..b" passes, while "a/../b" is refused although it
    // would end inside the folder.
    for (const QString& clStrPart : aclStrParts) {
        if (clStrPart == u"." || clStrPart == u"..")
            return false;
    }
    return true;
}

bool fIsPlainFileName(const QString& clStrName)
{
    // The separators are searched in the text itself because the split drops empty parts: "name/"
    // would otherwise count as one component.
    return fIsContainedPath(clStrName) && !clStrName.contains(u'/') && !clStrName.contains(u'\\');
}

QString cStrJoinContained(const QString& clStrFolder, const QString& clStrPath)
{
    // Only the path is checked, before it is joined; the folder is taken as the caller gives it.
    if (!fIsContainedPath(clStrPath))
        THROW_KESTRUM(QStringLiteral("Der Pfad \"%1\" führt aus dem Verzeichnis \"%2\" heraus").arg(clStrPath, clStrFolder));
    return CPathTools::cStrAppendPath(clStrFolder, CPathTools::cStrWithSlashes(clStrPath));
}

void vCheckPlainFileName(const QString& clStrName)
{
    if (!fIsPlainFileName(clStrName))
        THROW_KESTRUM(QStringLiteral("Der Dateiname \"%1\" im Archiv ist ungültig: er darf keinen Pfad enthalten").arg(clStrName));
    // The limit applies to encoded bytes, not characters: in UTF-8, 200 times "ä" are 400 bytes
    // and are refused.
    if (QFile::encodeName(clStrName).size() > s_iMaxFileNameBytes)
        THROW_KESTRUM(QStringLiteral("Der Dateiname \"%1\" im Archiv ist mit %2 Zeichen zu lang: ein Dateiname hat höchstens %3 Bytes")
                          .arg(clStrName, QString::number(clStrName.size()), QString::number(s_iMaxFileNameBytes)));
}

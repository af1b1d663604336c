/*
 * Checks the names an update server delivers before they serve as a folder or a local file. A bad
 * folder name raises at once, while cStrTarget answers a bad entry with an empty string and leaves
 * the refusal to its caller; vCheckListFile turns it into the exception of vThrowInvalidPath.
 * Paths are compared as cleaned text.
 */
#include "Update/Core/UpdatePaths.h"

#include "Platform/System/CProfile.h"
#include "Exception/CKestrumException.h"
#include "Platform/Internet/ServerText.h"

#include <QDir>

namespace {

bool fHasControlCharacter(const QString& clStrText)
{
    for (const QChar c : clStrText)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// Both kinds of divider and a colon in second place count on every platform, so "C:x" is absolute
// just as "C:\x" is.
bool fIsAbsolute(const QString& clStrPath)
{
    return clStrPath.startsWith(u'/') || clStrPath.startsWith(u'\\')
           || (clStrPath.size() >= 2 && clStrPath[1] == u':');
}

} // namespace

namespace UpdatePaths {

void vThrowInvalidPath(const QString& clStrPath)
{
    throw CKestrumException(QStringLiteral("Die Update-Liste enthält einen ungültigen Pfad: \"%1\"").arg(clStrPath));
}

QString cStrUpdateFolder(const QByteArray& baContent)
{
    const QString clStrFolder = QString::fromLatin1(baContent);
    // The content is not trimmed: a name followed by a line feed is refused, because 0x0a is below
    // 0x20. Two dots are refused anywhere, so "a..b" fails as well.
    if (clStrFolder.isEmpty() || clStrFolder == QLatin1String(".") || clStrFolder.contains(QLatin1String(".."))
        || clStrFolder.contains(u'/') || clStrFolder.contains(u'\\') || fHasControlCharacter(clStrFolder))
        throw CKestrumException(QStringLiteral("Die Verweisdatei \"current_update.txt\" nennt keinen gültigen Ordner: \"%1\"")
                                    .arg(ServerText::cStrEscaped(clStrFolder)));
    return clStrFolder;
}

QString cStrTarget(const QString& clStrRoot, const QString& clStrProgramFolder, const QString& clStrPfad,
                   const QString& clStrName)
{
    if (clStrName.isEmpty() || clStrName == QLatin1String(".") || clStrName == QLatin1String("..")
        || clStrName.contains(u'/') || clStrName.contains(u'\\') || fIsAbsolute(clStrPfad)
        || fHasControlCharacter(clStrPfad + clStrName))
        return {};
    const QString clStrRootClean = QDir::cleanPath(clStrRoot);
    // Dividers are unified before cleaning, so that ".." is resolved in paths written with
    // backslashes too. With root "/opt/t", program folder "/opt/t/bin" and name "a.txt", the Pfad
    // "..\data" gives "/opt/t/data/a.txt" and passes; "..\..\x" gives "/opt/x/a.txt" and returns
    // empty.
    const QString clStrTarget = QDir::cleanPath(clStrProgramFolder + u'/' + QString(clStrPfad).replace(u'\\', u'/') + u'/' + clStrName);
    // The added slash matters: without it "/opt/t2/a.txt" would pass as lying below "/opt/t".
    return clStrTarget.startsWith(clStrRootClean + u'/') ? clStrTarget : QString();
}

void vCheckListFile(const QString& clStrListFile, const QString& clStrRoot, const QString& clStrProgramFolder)
{
    // One reading of the file: a list has a thousand entries and more.
    const CProfile::CSnapshot clList = CProfile(clStrListFile).clReadSnapshot();
    // The marker tells a missing key from an empty Pfad, which is valid and means the program
    // folder itself.
    const QString clStrMissing = QStringLiteral("!illegal!");
    // The count is outside input: the entries end with the first one that is
    // not there, where the list's reading ends too.
    const int iCount = clList.GetString(QStringLiteral("UpdateInfo"), QStringLiteral("DateiAnzahl")).toInt();
    // A count that is missing, no number or negative runs the loop not once, as toInt gives 0 for
    // text it cannot read.
    for (int i = 0; i < iCount; ++i) {
        const QString clStrSection = QStringLiteral("FileInfo") + QString::number(i);
        const QString clStrPfad = clList.GetString(clStrSection, QStringLiteral("Pfad"), clStrMissing);
        const QString clStrName = clList.GetString(clStrSection, QStringLiteral("Name"), clStrMissing);
        if (clStrPfad == clStrMissing || clStrName == clStrMissing)
            return;
        if (cStrTarget(clStrRoot, clStrProgramFolder, clStrPfad, clStrName).isEmpty())
            vThrowInvalidPath(clStrPfad + u'\\' + clStrName);
    }
}

} // namespace UpdatePaths

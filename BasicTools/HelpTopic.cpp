/*
 * Turns a topic text into a URL. Addresses pass straight through; other topics are split into
 * file, page and anchor and looked up on disk. The URL is filled in even when the lookup fails, so
 * only fFound tells whether the page exists.
 */
#include "BasicTools/HelpTopic.h"

#include "BasicTools/CPathTools.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool fIsHelpAddress(const QString& clStrTopic)
{
    for (const char* pszScheme : {"http://", "https://", "file:"})
        if (clStrTopic.startsWith(QLatin1String(pszScheme), Qt::CaseInsensitive))
            return true;
    return false;
}

// The path on disk, found without case where the exact one does not exist.
bool fFindHelpPath(QString& clStrPath)
{
    return QFileInfo::exists(clStrPath) || CPathTools::fFindPathIgnoringCase(clStrPath);
}

} // namespace

CHelpTopicPlace clLocateHelpTopic(const QString& clStrTopic)
{
    CHelpTopicPlace clPlace;
    if (fIsHelpAddress(clStrTopic)) {
        clPlace.clUrl = QUrl(clStrTopic);
        clPlace.fFound = true;
        return clPlace;
    }
    QString clStrFile = clStrTopic;
    QString clStrPage;
    const qsizetype iSeparator = clStrTopic.indexOf(QLatin1String("::"));
    if (iSeparator >= 0) {
        clStrFile = clStrTopic.left(iSeparator);
        clStrPage = clStrTopic.mid(iSeparator + 2);
    }
    QString clStrAnchor;
    const qsizetype iHash = clStrPage.lastIndexOf(u'#');
    // A "#" before the last slash belongs to a folder name and stays in the path. In
    // "/hlp_extern/res_10.htm#NEU" the "#" at 22 lies after the slash at 11, so "NEU" becomes the
    // anchor.
    if (iHash >= 0 && iHash > clStrPage.lastIndexOf(u'/')) {
        clStrAnchor = clStrPage.mid(iHash + 1);
        clStrPage.truncate(iHash);
    }
    clStrFile = QDir::cleanPath(QDir::fromNativeSeparators(clStrFile));
    QString clStrPath = clStrFile;
    if (clStrFile.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive)) {
        clPlace.clStrFolder = clStrFile.chopped(4);
        fFindHelpPath(clPlace.clStrFolder);
        if (clStrPage.isEmpty() || clStrPage == QLatin1String("/"))
            clStrPage = QStringLiteral("index.htm");
        // A page never leads out of its help file's folder.
        const QString clStrInside = QDir::cleanPath(QDir::fromNativeSeparators(clStrPage).prepend(u'/'));
        clStrPath = clPlace.clStrFolder + clStrInside;
        // Cleaning has already resolved inner steps, "/a/../b" to "/b". A leading "/.." that
        // remains would climb above the folder, so the result is the folder itself, marked as not
        // found.
        if (clStrInside.startsWith(QLatin1String("/.."))) {
            clPlace.clUrl = QUrl::fromLocalFile(clPlace.clStrFolder);
            return clPlace;
        }
    }
    clPlace.fFound = fFindHelpPath(clStrPath) && QFileInfo(clStrPath).isFile();
    clPlace.clUrl = QUrl::fromLocalFile(clStrPath);
    // The anchor must be set separately, because fromLocalFile would take a "#" as part of the
    // file name.
    if (!clStrAnchor.isEmpty())
        clPlace.clUrl.setFragment(clStrAnchor);
    return clPlace;
}

/*
 * Copies one folder tree into another and deletes old trees while sparing listed folders.
 * fCopyFolder canonicalises both paths, collects the files and folders to take, asks before
 * replacing differing files, writes the journal and only then touches the destination.
 * fDeleteOldFolder judges its success by what is left on disk. Path comparisons here work on text,
 * so folders and keep lists must first have gone through cStrCanonicalFolder.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMove.h"

#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMoveJournal.h"
#include "BasicTools/CFileInfoList.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "Controls/Shuttler/CFileToShuttler.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Lists the files below the folder with their folder relative to the source
// ("" at the top, "a/b" below), and the relative folders to make. Folder
// links are not followed, and the skipped folder is left out with its tree.
// fTaken: the folder lies inside an entry the selection names (or the
// selection takes everything).
void vCollectTree(const QString& clStrSource, const QString& clStrRelative, const QString& clStrSkipped,
                  const CFolderMove::CSelection& clSelection, bool fTaken, CFileInfoList& clList, QStringList& aclStrFolders)
{
    const QString clStrFolder = clStrRelative.isEmpty() ? clStrSource : clStrSource + QLatin1Char('/') + clStrRelative;
    const QFileInfoList aclEntries =
        QDir(clStrFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& clEntry : aclEntries) {
        const QString clStrName = clEntry.fileName();
        const QString clStrChild = clStrRelative.isEmpty() ? clStrName : clStrRelative + QLatin1Char('/') + clStrName;
        // Leaving out a folder leaves out its whole tree, since it is not entered.
        if (clSelection.aclStrLeftOut.contains(clStrChild, Qt::CaseInsensitive))
            continue;
        // Once a folder is taken, everything below it is too, except entries left out by name.
        // oaclStrOnly must hold a list here, even an empty one; fCopyFolder sees to that.
        const bool fChildTaken = fTaken || clSelection.oaclStrOnly->contains(clStrChild, Qt::CaseInsensitive);
        if (clEntry.isDir()) {
            const QString clStrPath = clStrFolder + QLatin1Char('/') + clStrName;
            // The skipped folder is the destination: copying /data to /data/neu would otherwise
            // copy the new folder into itself. As links are not entered, paths below a canonical
            // source stay canonical and the plain comparison holds.
            if (clEntry.isSymLink() || clStrPath == clStrSkipped)
                continue;
            // A folder on the way to a named entry is made, but only the named entries in it are taken.
            const QString clStrInside = clStrChild + QLatin1Char('/');
            // With "a/b/c.txt" named, folder "a" is entered because the name starts with "a/", and
            // "a/b" likewise. "a/x.txt" is not taken, and a folder "d" is passed over.
            if (!fChildTaken && std::none_of(clSelection.oaclStrOnly->begin(), clSelection.oaclStrOnly->end(), [&](const QString& clStrOnly) {
                    return clStrOnly.startsWith(clStrInside, Qt::CaseInsensitive);
                }))
                continue;
            // A folder is listed before those inside it, so the list can be worked through from
            // the front when creating them.
            aclStrFolders.append(clStrChild);
            vCollectTree(clStrSource, clStrChild, clStrSkipped, clSelection, fChildTaken, clList, aclStrFolders);
        } else if (clEntry.isFile() && fChildTaken) {
            clList.vAddFile(clStrSource, clStrRelative, clStrName);
        }
    }
}

// Whether the two files hold the same bytes; a file that cannot be read differs.
bool fSameContent(const QString& clStrFirst, const QString& clStrSecond)
{
    QFile clFirst(clStrFirst);
    QFile clSecond(clStrSecond);
    // Different sizes settle it without reading any content.
    if (!clFirst.open(QIODevice::ReadOnly) || !clSecond.open(QIODevice::ReadOnly) || clFirst.size() != clSecond.size())
        return false;
    constexpr qint64 s_iBlock = 64 * 1024;
    while (!clFirst.atEnd()) {
        const QByteArray baFirst = clFirst.read(s_iBlock);
        // An empty block before the end means a read error and counts as different, which also
        // keeps the loop from running forever.
        if (baFirst.isEmpty() || baFirst != clSecond.read(s_iBlock))
            return false;
    }
    return true;
}

bool fMakeFolder(const QString& clStrFolder)
{
    if (QFileInfo(clStrFolder).isDir() || CPathTools::fCreateDirectoryTree(clStrFolder))
        return true;
    CInteraction::instance().iMessageBox(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht angelegt werden.").arg(clStrFolder),
                                         MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool fLeadsToKept(const QString& clStrPath, const QStringList& aclStrKeep)
{
    // True if a kept folder is this path or lies below it, so the path itself has to stay.
    return std::any_of(aclStrKeep.begin(), aclStrKeep.end(),
                       [&](const QString& clStrKept) { return CFolderMove::fIsSameOrBelow(clStrKept, clStrPath); });
}

bool fIsKept(const QString& clStrPath, const QStringList& aclStrKeep)
{
    // The other direction from fLeadsToKept: true if this path is a kept folder or lies inside
    // one.
    return std::any_of(aclStrKeep.begin(), aclStrKeep.end(),
                       [&](const QString& clStrKept) { return CFolderMove::fIsSameOrBelow(clStrPath, clStrKept); });
}

// True when the folder still holds something that is neither kept nor on
// the way to a kept folder.
bool fHasLeftOvers(const QString& clStrFolder, const QStringList& aclStrKeep)
{
    const QFileInfoList aclEntries =
        QDir(clStrFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& clEntry : aclEntries) {
        const QString clStrPath = clEntry.filePath();
        if (fIsKept(clStrPath, aclStrKeep))
            continue;
        // A file, a link or a folder without a kept one below is a leftover. A folder on the way
        // to a kept one is searched in turn: with /alt/a/b kept, /alt/a may stay, but /alt/a/x.txt
        // may not.
        if (!clEntry.isDir() || clEntry.isSymLink() || !fLeadsToKept(clStrPath, aclStrKeep) || fHasLeftOvers(clStrPath, aclStrKeep))
            return true;
    }
    return false;
}

} // namespace

QString CFolderMove::cStrCanonicalFolder(const QString& clStrFolder)
{
    // The new folder often does not exist yet, and canonicalFilePath gives "" for a missing path.
    // So links are resolved in the existing part and the rest is appended: if /data/link points to
    // /mnt/d, /data/link/neu becomes /mnt/d/neu.
    const QString clStrAbsolute = QFileInfo(CPathTools::cStrWithSlashes(clStrFolder)).absoluteFilePath();
    // Walk down from the root while the folders exist: the first missing one
    // and all after it are taken as written.
    const QStringList aclStrParts = clStrAbsolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString clStrExisting = QStringLiteral("/");
    qsizetype i = 0;
    for (; i < aclStrParts.size(); ++i) {
        const QString clStrNext = QDir(clStrExisting).filePath(aclStrParts[i]);
        if (!QFileInfo::exists(clStrNext))
            break;
        clStrExisting = clStrNext;
    }
    QString clStrCanonical = QFileInfo(clStrExisting).canonicalFilePath();
    if (clStrCanonical.isEmpty())
        clStrCanonical = clStrExisting;
    const QString clStrRest = aclStrParts.mid(i).join(QLatin1Char('/'));
    // cleanPath drops the double slash that arises when the existing part is just "/".
    return clStrRest.isEmpty() ? clStrCanonical : QDir::cleanPath(clStrCanonical + QLatin1Char('/') + clStrRest);
}

bool CFolderMove::fIsSameOrBelow(const QString& clStrFolder, const QString& clStrOuter)
{
    // The root needs its own case: "/a" starts with "/", but the character after it is "a" and not
    // a slash.
    if (clStrFolder == clStrOuter || clStrOuter == QLatin1String("/"))
        return true;
    // The slash test keeps /a/bc from counting as below /a/b. Equal paths have returned already,
    // so a path that starts with the outer one is longer and the index is in range.
    return clStrFolder.startsWith(clStrOuter) && clStrFolder.at(clStrOuter.size()) == QLatin1Char('/');
}

bool CFolderMove::fCopyFolder(const QString& clStrTitle, const QString& clStrSource, const QString& clStrDestination,
                              QWidget* pclParent, const QString& clStrJournal, const CSelection& clSelection)
{
    const QString clStrFrom = cStrCanonicalFolder(clStrSource);
    const QString clStrTo = cStrCanonicalFolder(clStrDestination);
    CFileInfoList clList;
    QStringList aclStrFolders;
    // Without a list of its own the selection takes every entry it does not leave out.
    CSelection clTaken = clSelection;
    const bool fAll = !clTaken.oaclStrOnly;
    // An empty list for vCollectTree to look into; fAll, passed as fTaken, makes it take
    // everything.
    if (fAll)
        clTaken.oaclStrOnly.emplace();
    // A missing source is no error: nothing is collected, and the copy just creates the
    // destination.
    if (QFileInfo(clStrFrom).isDir())
        vCollectTree(clStrFrom, QString(), clStrTo, clTaken, fAll, clList, aclStrFolders);
    QStringList aclStrNewFolders;
    // The empty entry stands for the destination itself. The journal gets only folders that do not
    // exist yet, which are those this copy would make.
    for (QString clStrFolder : QStringList{QString()} + aclStrFolders) {
        clStrFolder = clStrFolder.isEmpty() ? clStrTo : clStrTo + QLatin1Char('/') + clStrFolder;
        if (!QFileInfo(clStrFolder).isDir())
            aclStrNewFolders.append(clStrFolder);
    }
    QStringList aclStrSources;
    QStringList aclStrTargets;
    // Sources and targets stay parallel, since fMayReplace compares them pair by pair. cleanPath
    // removes the double slash for files at the top, whose relative folder is "".
    for (int i = 0; i < clList.iGetCount(); ++i) {
        const QString clStrFile = clList.cStrGetPath(i) + QLatin1Char('/') + clList.cStrGetName(i);
        aclStrSources.append(QDir::cleanPath(clStrFrom + QLatin1Char('/') + clStrFile));
        aclStrTargets.append(QDir::cleanPath(clStrTo + QLatin1Char('/') + clStrFile));
    }
    // Asked before the journal and the first folder, so a refusal leaves the disk untouched.
    if (!fMayReplace(clStrTitle, clStrTo, aclStrSources, aclStrTargets))
        return false;
    // Must be written before anything is created, or a copy cut off in the middle would leave no
    // record of itself.
    if (!CFolderMoveJournal::fBegin(clStrJournal, clStrTo, aclStrNewFolders, aclStrTargets)) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden. Das Verzeichnis wird nicht geändert.").arg(clStrJournal),
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const bool fCopied = fCopyTree(clStrTitle, clStrFrom, clStrTo, clList, aclStrFolders, pclParent);
    // Ended after a failed copy as well; a journal still there later belongs to a copy that never
    // got this far.
    CFolderMoveJournal::vEnd(clStrJournal);
    return fCopied;
}

bool CFolderMove::fMayReplace(const QString& clStrTitle, const QString& clStrDestination, const QStringList& aclStrSources,
                              const QStringList& aclStrTargets)
{
    // A file there with the same bytes loses nothing; the user's own version of a file does.
    QStringList aclStrReplaced;
    for (qsizetype i = 0; i < aclStrTargets.size(); ++i) {
        const QFileInfo clTarget(aclStrTargets[i]);
        // A folder in the place of a file counts as replaced too, and so does a dangling link, for
        // which exists() alone would be false.
        if ((clTarget.exists() || clTarget.isSymLink()) && !(clTarget.isFile() && fSameContent(aclStrSources[i], aclStrTargets[i])))
            aclStrReplaced.append(aclStrTargets[i].mid(clStrDestination.size() + 1));
    }
    if (aclStrReplaced.isEmpty())
        return true;
    constexpr qsizetype s_iNamed = 15;
    QString clStrNames = QStringLiteral("\r\n") + aclStrReplaced.mid(0, s_iNamed).join(QStringLiteral("\r\n"));
    // With 18 files the box names 15 and adds "… und 3 weitere".
    if (aclStrReplaced.size() > s_iNamed)
        clStrNames += QStringLiteral("\r\n… und %1 weitere").arg(aclStrReplaced.size() - s_iNamed);
    const QString clStrQuestion =
        QStringLiteral("Im Verzeichnis <%1> liegen bereits Dateien mit den Namen der %2, die beim Kopieren ersetzt würden:%3\r\n\r\n"
                       "Sollen diese Dateien ersetzt werden? Bei \"Nein\" wird nichts kopiert, und das bisherige Verzeichnis der %2 bleibt "
                       "in Kraft.")
            .arg(clStrDestination, clStrTitle, clStrNames);
    // "Nein" is the default button, so pressing Enter by reflex replaces nothing.
    return CInteraction::instance().iMessageBox(clStrQuestion, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
                                                QStringLiteral("Verzeichnisänderung")) == IDYES;
}

bool CFolderMove::fCopyTree(const QString& clStrTitle, const QString& clStrFrom, const QString& clStrTo, CFileInfoList& clList,
                            const QStringList& aclStrFolders, QWidget* pclParent)
{
    // Folders come first, the destination before those inside it; this way empty folders are taken
    // over as well, which the file list does not contain.
    if (!fMakeFolder(clStrTo))
        return false;
    for (const QString& clStrFolder : aclStrFolders)
        if (!fMakeFolder(clStrTo + QLatin1Char('/') + clStrFolder))
            return false;
    if (clList.iGetCount() == 0)
        return true;
    CFileToShuttler clCopier(&clList);
    clCopier.vSetSrcPath(clStrFrom, false);
    clCopier.vSetDestPath(clStrTo, false);
    std::unique_ptr<CKestrumException> pclError;
    if (clCopier.fStartCopying(clStrTitle, pclParent, -1, -1, &pclError))
        return true;
    // The copier can fail without handing over an exception; then no message is shown here.
    if (pclError)
        pclError->ReportError(MB_OK);
    return false;
}

bool CFolderMove::fDeleteOldFolder(const QString& clStrOld, QStringList aclStrKeep)
{
    // Another kind may still use the very folder.
    if (aclStrKeep.contains(clStrOld))
        return true;
    // The return value is not used: the checks below look at the disk instead.
    CPathTools::fDeleteDirectoryTree(clStrOld, false, &aclStrKeep);
    if (!QFileInfo::exists(clStrOld))
        return true;
    // Only the kept folders inside the old one may remain, and the folders on their way.
    QStringList aclStrInside;
    for (const QString& clStrKept : std::as_const(aclStrKeep))
        if (fIsSameOrBelow(clStrKept, clStrOld))
            aclStrInside.append(clStrKept);
    // With nothing to keep inside, a folder that still exists is a failure. Otherwise it may
    // remain as long as it holds nothing but the kept folders and the way to them.
    return !aclStrInside.isEmpty() && !fHasLeftOvers(clStrOld, aclStrInside);
}

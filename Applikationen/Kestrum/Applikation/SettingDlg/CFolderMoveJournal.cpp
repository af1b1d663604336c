/*
 * Keeps an undo list for a folder copy as a small text file and carries it out when the copy was
 * cut off. fBegin runs before the copy touches the disk and sorts the targets into new and already
 * present ones; vEnd drops the list. vRemoveUnfinished reads it back into one list per kind and
 * deletes only what those lists assign to the copy. Both sides find temporary files through
 * aclStrTemporaries, so that the paths they compare are spelled alike.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMoveJournal.h"

#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMove.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Internet/CLocalDownloadFile.h"
#include "Platform/System/CAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// One line per entry: its kind, a tab and the path.
constexpr char s_cDestination = 'Z';
constexpr char s_cMadeFolder = 'O';
constexpr char s_cNewFile = 'N';
constexpr char s_cReplacedFile = 'R';
// A file already there that looks like a temporary one: the user's, it stays.
constexpr char s_cKeptFile = 'K';

// For the new folder /n/a this gives "O", a tab, "/n/a" and a line feed. The reader counts on the
// kind at byte 0, the tab at byte 1 and the UTF-8 path from byte 2.
QByteArray baLine(char cKind, const QString& clStrPath)
{
    return QByteArray(1, cKind) + '\t' + clStrPath.toUtf8() + '\n';
}

// The files beside the target that look like its temporary files.
QStringList aclStrTemporaries(const QString& clStrTarget)
{
    const QFileInfo clTarget(clStrTarget);
    const QString clStrName = clTarget.fileName();
    QStringList aclStrFound;
    // The pattern only narrows the choice: for "a.pdf" it lets "a.pdf.x" through but not "ab.pdf".
    // fIsTemporaryName then decides.
    const QFileInfoList aclEntries = clTarget.dir().entryInfoList({clStrName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& clEntry : aclEntries)
        if (CLocalDownloadFile::fIsTemporaryName(clEntry.fileName(), clStrName))
            aclStrFound.append(clEntry.filePath());
    return aclStrFound;
}

} // namespace

QString CFolderMoveJournal::cStrFile(const CKestrumPathHandler& clPaths)
{
    return QDir(clPaths.cStrGetDatabaseDirectory()).filePath(QStringLiteral("Verzeichniswechsel.lst"));
}

bool CFolderMoveJournal::fBegin(const QString& clStrJournal, const QString& clStrDestination, const QStringList& aclStrNewFolders,
                                const QStringList& aclStrTargets)
{
    QByteArray baJournal = baLine(s_cDestination, clStrDestination);
    for (const QString& clStrFolder : aclStrNewFolders)
        baJournal += baLine(s_cMadeFolder, clStrFolder);
    for (const QString& clStrTarget : aclStrTargets) {
        // Existence must be read before the copy starts; afterwards a fresh copy would look like a
        // file that had been there, and would stay behind as a replaced one.
        const bool fExists = QFileInfo::exists(clStrTarget);
        baJournal += baLine(fExists ? s_cReplacedFile : s_cNewFile, clStrTarget);
        // Only a folder that was there can hold the user's look-alikes.
        if (fExists || !aclStrNewFolders.contains(QFileInfo(clStrTarget).path()))
            for (const QString& clStrKept : aclStrTemporaries(clStrTarget))
                baJournal += baLine(s_cKeptFile, clStrKept);
    }
    return CAtomicFile::iWriteFile(clStrJournal, baJournal) == 0;
}

void CFolderMoveJournal::vEnd(const QString& clStrJournal)
{
    QFile::remove(clStrJournal);
}

void CFolderMoveJournal::vRemoveUnfinished(const QString& clStrJournal, const QStringList& aclStrInForce)
{
    // Without a journal no move was cut off, and nothing is touched.
    QFile clFile(clStrJournal);
    if (!clFile.open(QIODevice::ReadOnly))
        return;
    QString clStrDestination;
    QStringList aclStrFolders;
    QStringList aclStrNewFiles;
    QStringList aclStrReplacedFiles;
    QStringList aclStrKept;
    while (!clFile.atEnd()) {
        // The line feed goes first; what is left needs at least three bytes, the kind, the tab and
        // one of the path. Other lines and unknown kinds are passed over.
        const QByteArray baLine = clFile.readLine().chopped(1);
        if (baLine.size() < 3 || baLine.at(1) != '\t')
            continue;
        const QString clStrPath = QString::fromUtf8(baLine.mid(2));
        switch (baLine.at(0)) {
        case s_cDestination: clStrDestination = clStrPath; break;
        case s_cMadeFolder: aclStrFolders.append(clStrPath); break;
        case s_cNewFile: aclStrNewFiles.append(clStrPath); break;
        case s_cReplacedFile: aclStrReplacedFiles.append(clStrPath); break;
        case s_cKeptFile: aclStrKept.append(clStrPath); break;
        default: break;
        }
    }
    clFile.close();
    // A destination in force is the user's folder now: its files stay.
    const QString clStrCanonical = CFolderMove::cStrCanonicalFolder(clStrDestination);
    // A destination /n/sub counts as in force when /n is, but not the other way round. Without a
    // destination entry nothing shows whose the copies are, so they stay.
    const bool fInForce = clStrDestination.isEmpty()
                          || std::any_of(aclStrInForce.begin(), aclStrInForce.end(), [&](const QString& clStrFolder) {
                                 return CFolderMove::fIsSameOrBelow(clStrCanonical, CFolderMove::cStrCanonicalFolder(clStrFolder));
                             });
    const auto vRemoveTemporaries = [&aclStrKept](const QString& clStrTarget) {
        for (const QString& clStrTemporary : aclStrTemporaries(clStrTarget))
            if (!aclStrKept.contains(clStrTemporary))
                QFile::remove(clStrTemporary);
    };
    // A replaced file was there before the move, so only the temporaries beside it go, never the
    // file itself.
    for (const QString& clStrTarget : std::as_const(aclStrReplacedFiles))
        vRemoveTemporaries(clStrTarget);
    for (const QString& clStrTarget : std::as_const(aclStrNewFiles)) {
        vRemoveTemporaries(clStrTarget);
        if (!fInForce)
            QFile::remove(clStrTarget);
    }
    if (!fInForce) {
        // Deepest first; a folder that holds anything else stays.
        std::sort(aclStrFolders.begin(), aclStrFolders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        // Length stands in for depth: a sub-folder's path is longer than its parent's, so /n/a/b
        // goes before /n/a. rmdir takes only empty folders, so the parent has to wait.
        for (const QString& clStrFolder : std::as_const(aclStrFolders))
            QDir().rmdir(clStrFolder);
    }
    // The journal goes last: if the clearing is itself cut off, the next call finds the journal
    // and repeats it.
    vEnd(clStrJournal);
}

void CFolderMoveJournal::vRemoveUnfinished(const CKestrumPathHandler& clPaths)
{
    vRemoveUnfinished(cStrFile(clPaths), {clPaths.cStrGetResourceDirectory(), clPaths.cStrGetTemplateDirectory(),
                                          clPaths.cStrGetDocumentDirectory()});
}

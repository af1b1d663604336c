// Moving one of the application's data folders: its whole content is copied
// into the new folder by relative path, sub-folders made first, and the old
// tree may be deleted afterwards. Folders are compared as they lie on disk,
// so that a path spelled otherwise (through "..", a link) is no move.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class CFileInfoList;
class QWidget;

class CFolderMove {
public:
    // The folder with links and ".." resolved; a folder that does not exist
    // yet by its deepest existing parent, the missing rest appended.
    static QString cStrCanonicalFolder(const QString& clStrFolder);
    // True when the canonical folder is the other one or lies below it.
    static bool fIsSameOrBelow(const QString& clStrFolder, const QString& clStrOuter);

    // Which entries of the source a copy takes, by their paths relative to
    // the source (letter case apart).
    struct CSelection {
        // Stay where they are.
        QStringList aclStrLeftOut;
        // When set, only these entries (a folder with its tree) are taken.
        std::optional<QStringList> oaclStrOnly;
    };

    // Copies every file below the source into the destination, leaving out
    // the destination when it lies inside the source. A folder that cannot
    // be made, or the copier's error, is reported to the user; then false.
    // Files of the destination that the copy would replace are named to the
    // user first, and only replaced when the user agrees; otherwise nothing
    // is copied and the answer is false. While it copies, the journal
    // (CFolderMoveJournal) records what it makes, so that a cut-off copy can
    // be taken away.
    static bool fCopyFolder(const QString& clStrTitle, const QString& clStrSource, const QString& clStrDestination,
                            QWidget* pclParent, const QString& clStrJournal, const CSelection& clSelection = {});
    // Deletes the old folder's tree except the kept folders (and what leads
    // to them); false when something that should go is still there.
    static bool fDeleteOldFolder(const QString& clStrOld, QStringList aclStrKeep);

private:
    // True when no file of the destination would be replaced by another
    // content, or the user agreed to replace those named.
    static bool fMayReplace(const QString& clStrTitle, const QString& clStrDestination, const QStringList& aclStrSources,
                            const QStringList& aclStrTargets);
    static bool fCopyTree(const QString& clStrTitle, const QString& clStrFrom, const QString& clStrTo, CFileInfoList& clList,
                          const QStringList& aclStrFolders, QWidget* pclParent);
};

// The case-less lookup of CPathTools::fFindPathIgnoringCase for the many files
// of a copier's run: each folder a new file is looked up in is read once and
// its names are kept, instead of reading the whole folder again for every new
// file. The owner reports what it adds to or removes from a folder, so the
// kept names stay true for the run. The exact name is always asked first.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class CCaselessFolderCache {
public:
    // As CPathTools::fFindPathIgnoringCase: true with the path as it is on
    // disk, false (the path unchanged) when nothing matches.
    bool fFindPathIgnoringCase(QString& clStrPath);
    // A file or folder the owner has just made or removed.
    void vNoteAdded(const QString& clStrPath);
    void vNoteRemoved(const QString& clStrPath);
    // Forgets every folder, for a new run.
    void vClear() { m_clFolders.clear(); }

private:
    // The names of one folder by their case-folded form, each list in name order.
    using Names = QHash<QString, QStringList>;

    // The folder part (as found on disk) and the name of a path; false when
    // the path has no folder part the cache can keep.
    static bool fSplit(const QString& clStrPath, QString& clStrFolder, QString& clStrName);
    // The names of a path's folder when the folder was read already; null otherwise
    // or when the path names no file in a folder.
    Names* pclReadNamesOf(const QString& clStrPath, QString& clStrName);
    const Names& clNamesOf(const QString& clStrFolder);

    QHash<QString, Names> m_clFolders;
};

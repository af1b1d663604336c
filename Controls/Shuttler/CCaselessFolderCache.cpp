/*
 * Finds files without regard to case by keeping the names of each folder it had to read. A lookup
 * splits the path, resolves the folder on disk, tries the exact name there and only then consults
 * the kept names. The two note functions update a folder that was read already and ignore others,
 * whose later reading shows the disk as it then is. All of them share one hash keyed by the
 * cleaned folder path.
 */
#include "Controls/Shuttler/CCaselessFolderCache.h"

#include "BasicTools/CPathTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <dirent.h>

namespace {

// The folder's name with its divider, as a path under it begins.
QString cStrFolderPrefix(const QString& clStrFolder)
{
    return clStrFolder.endsWith(u'/') ? clStrFolder : clStrFolder + u'/';
}

} // namespace

bool CCaselessFolderCache::fSplit(const QString& clStrPath, QString& clStrFolder, QString& clStrName)
{
    const QString clStrWanted = CPathTools::cStrWithSlashes(clStrPath);
    const qsizetype iDivider = clStrWanted.lastIndexOf(u'/');
    clStrName = clStrWanted.mid(iDivider + 1);
    // A bare name, a path ending in "/" and the names "." and ".." cannot be kept by folder.
    // fFindPathIgnoringCase hands such paths to CPathTools instead.
    if (iDivider < 0 || clStrName.isEmpty() || clStrName == QLatin1String(".") || clStrName == QLatin1String(".."))
        return false;
    // For "/x" the part before the divider would be empty, so the root is named explicitly.
    clStrFolder = iDivider == 0 ? QStringLiteral("/") : clStrWanted.left(iDivider);
    return CPathTools::fFindPathIgnoringCase(clStrFolder);
}

bool CCaselessFolderCache::fFindPathIgnoringCase(QString& clStrPath)
{
    QString clStrFolder;
    QString clStrName;
    if (!fSplit(clStrPath, clStrFolder, clStrName))
        return CPathTools::fFindPathIgnoringCase(clStrPath);
    const QString clStrPrefix = cStrFolderPrefix(clStrFolder);
    // This asks the disk, not the kept names, so an exactly named file is found even if it
    // appeared after the folder was read.
    if (QFileInfo::exists(clStrPrefix + clStrName)) {
        clStrPath = clStrPrefix + clStrName;
        return true;
    }
    const Names& clNames = clNamesOf(clStrFolder);
    const auto it = clNames.constFind(clStrName.toCaseFolded());
    if (it == clNames.constEnd())
        return false;
    // The list is never empty, because vNoteRemoved erases emptied ones. Its order makes the
    // choice repeatable: of "a.txt" and "A.txt" the latter is taken, as capitals sort first.
    clStrPath = clStrPrefix + it->first();
    return true;
}

const CCaselessFolderCache::Names& CCaselessFolderCache::clNamesOf(const QString& clStrFolder)
{
    // Cleaning the path gives "a//b" and "a/b" one entry. pclReadNamesOf must build its key in the
    // same way.
    const QString clStrKey = QDir::cleanPath(clStrFolder);
    if (const auto it = m_clFolders.constFind(clStrKey); it != m_clFolders.constEnd())
        return *it;
    Names clNames;
    // A folder that cannot be opened is kept with no names, so it is not tried again until vClear.
    if (DIR* pDir = ::opendir(QFile::encodeName(clStrFolder).constData())) {
        while (const dirent* pEntry = ::readdir(pDir)) {
            if (std::strcmp(pEntry->d_name, ".") == 0 || std::strcmp(pEntry->d_name, "..") == 0)
                continue;
            const QString clStrName = QFile::decodeName(pEntry->d_name);
            clNames[clStrName.toCaseFolded()].append(clStrName);
        }
        ::closedir(pDir);
    }
    for (QStringList& clStrAryNames : clNames)
        if (clStrAryNames.size() > 1)
            std::sort(clStrAryNames.begin(), clStrAryNames.end());
    // The reference points into m_clFolders and may become invalid when another folder is
    // inserted, so it is for immediate use only.
    return *m_clFolders.insert(clStrKey, std::move(clNames));
}

CCaselessFolderCache::Names* CCaselessFolderCache::pclReadNamesOf(const QString& clStrPath, QString& clStrName)
{
    QString clStrFolder;
    if (!fSplit(clStrPath, clStrFolder, clStrName))
        return nullptr;
    const auto itFolder = m_clFolders.find(QDir::cleanPath(clStrFolder));
    return itFolder == m_clFolders.end() ? nullptr : &*itFolder;
}

void CCaselessFolderCache::vNoteAdded(const QString& clStrPath)
{
    QString clStrName;
    Names* pclNames = pclReadNamesOf(clStrPath, clStrName);
    if (!pclNames)
        return;
    QStringList& clStrAryNames = (*pclNames)[clStrName.toCaseFolded()];
    // A file that was overwritten is reported as added too; the test keeps its name from being
    // listed twice.
    if (!clStrAryNames.contains(clStrName)) {
        clStrAryNames.append(clStrName);
        std::sort(clStrAryNames.begin(), clStrAryNames.end());
    }
}

void CCaselessFolderCache::vNoteRemoved(const QString& clStrPath)
{
    QString clStrName;
    Names* pclNames = pclReadNamesOf(clStrPath, clStrName);
    if (!pclNames)
        return;
    const auto itNames = pclNames->find(clStrName.toCaseFolded());
    if (itNames == pclNames->end())
        return;
    // Only the exact spelling goes: removing "a.txt" leaves "A.txt" findable under the same folded
    // key.
    itNames->removeAll(clStrName);
    if (itNames->isEmpty())
        pclNames->erase(itNames);
}

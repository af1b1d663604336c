// Resolves scheme file names against the program's folder.
#include "Controls/Tintkit/SchemeFilePath.h"

#include <QDir>
#include <QFileInfo>

namespace Tintkit {

namespace {

// The folder of the process's executable, not of this library.
QString cStrProgramFolder()
{
    // On Linux this link names the running executable; its target is resolved first, as the folder
    // of the link itself would be the one under /proc.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString cStrSchemePathWithSlashes(QString clStrPath)
{
    return clStrPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

QString cStrSchemeFileNamePart(const QString& clStrName)
{
    const QString clStrPath = cStrSchemePathWithSlashes(clStrName);
    // Without a separator lastIndexOf() gives -1, so the part starts at 0 and is the whole name.
    return clStrPath.mid(clStrPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString cStrSchemeFilePath(const QString& clStrName)
{
    // A name with any separator differs from its file part and is not tied to the program's
    // folder, even when it is relative.
    if (cStrSchemeFileNamePart(clStrName).compare(clStrName, Qt::CaseInsensitive) != 0)
        return cStrSchemePathWithSlashes(clStrName);
    const QDir clFolder(cStrProgramFolder());
    const QString clStrExact = clFolder.filePath(clStrName);
    const bool fHasWildcard = clStrName.contains(QLatin1Char('*')) || clStrName.contains(QLatin1Char('?'))
        || clStrName.contains(QLatin1Char('['));
    // A wildcard would make the name filter below match files of other names, so such a name is
    // never searched for.
    if (clStrName.isEmpty() || fHasWildcard || QFileInfo::exists(clStrExact))
        return clStrExact;
    // Name filters compare without case.
    const QStringList clFound = clFolder.entryList(QStringList{clStrName}, QDir::Files);
    // File names here can differ by case alone, so two matches are ambiguous; then, as with none,
    // the exact path is returned although no such file exists.
    return clFound.size() == 1 ? clFolder.filePath(clFound.first()) : clStrExact;
}

} // namespace Tintkit

/*
 * Turns a folder number into the path of an existing applications directory, written to the
 * caller's buffer; on false the buffer is left untouched.
 */
#include "Tools/Folderfind/Folderfind.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr int s_iUserPrograms = 2;
constexpr int s_iCommonPrograms = 23;

QString cStrUserPrograms()
{
    QString clStrDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset and an empty variable both fall back to the home folder.
    if (clStrDataHome.isEmpty())
        clStrDataHome = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(clStrDataHome).filePath(QStringLiteral("applications"));
}

} // namespace

bool Wraper_SHGetSpecialFolderPath(void*, char* pszPath, int iFolder, bool fCreate)
{
    QString clStrFolder;
    if (iFolder == s_iUserPrograms) {
        clStrFolder = cStrUserPrograms();
        // A failed mkpath shows up in the isDir test below.
        if (fCreate)
            QDir().mkpath(clStrFolder);
    } else if (iFolder == s_iCommonPrograms) {
        clStrFolder = QStringLiteral("/usr/share/applications");
    } else {
        return false;
    }
    if (!pszPath || !QFileInfo(clStrFolder).isDir())
        return false;
    QByteArray baPath = clStrFolder.toUtf8();
    // Counted in UTF-8 bytes, not characters: 259 plus the terminator fill 260, and a longer path
    // is refused, not cut.
    if (baPath.size() > 259)
        return false;
    std::memcpy(pszPath, baPath.constData(), size_t(baPath.size()));
    pszPath[baPath.size()] = '\0';
    return true;
}

// Request paths to file-system paths, kept inside the port's roots.
#include "Portwarden/WebServer/CUrlMapper.h"

#include "Portwarden/WebServer/CPortRecord.h"

#include "BasicTools/CPathTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int s_iMaxPath = 4096;

// A control character has no place in a file name of a root, and what the
// path is copied into (a program's environment, a Location header) must not
// carry a line end or a NUL.
bool fHasControlCharacter(const QString& clStrPath)
{
    for (const QChar c : clStrPath) {
        // Below 0x80 only these are control characters; the category is looked up for the others alone.
        const char16_t cCode = c.unicode();
        if (cCode < 0x80 ? cCode < 0x20 || cCode == 0x7f : c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

CUrlMapper::CUrlMapper(const CPortRecord& clRecord)
    : m_clRecord(clRecord)
{
}

QString CUrlMapper::cStrCleanRoot(const QString& clStrRoot)
{
    QString clStrClean = clStrRoot;
    clStrClean.replace('\\', '/');
    clStrClean = QDir::cleanPath(clStrClean);
    return clStrClean;
}

bool CUrlMapper::fInside(const QString& clStrPath, const QString& clStrRoot)
{
    if (!clStrPath.startsWith(clStrRoot))
        return false;
    return clStrPath.size() == clStrRoot.size() || clStrRoot.endsWith('/') || clStrPath[clStrRoot.size()] == '/';
}

bool CUrlMapper::fNeedsCleaning(QStringView clPath)
{
    // Clean: no empty, "." or ".." component and no separator at the end.
    if (clPath.isEmpty())
        return false;
    if (clPath.endsWith('/'))
        return true;
    qsizetype iBegin = 0;
    while (iBegin <= clPath.size()) {
        qsizetype iEnd = clPath.indexOf('/', iBegin);
        if (iEnd < 0)
            iEnd = clPath.size();
        const QStringView clComponent = clPath.mid(iBegin, iEnd - iBegin);
        if (clComponent.isEmpty() || clComponent == u"." || clComponent == u"..")
            return true;
        iBegin = iEnd + 1;
    }
    return false;
}

bool CUrlMapper::fStatPath(const QString& clStrPath, Status& clOut)
{
    struct stat& clStat = clOut.clStat;
    const QByteArray clName = QFile::encodeName(clStrPath);
    if (::lstat(clName.constData(), &clStat) != 0)
        return false;
    clOut.fLink = S_ISLNK(clStat.st_mode);
    // A link that leads nowhere does not exist.
    if (clOut.fLink && ::stat(clName.constData(), &clStat) != 0)
        return false;
    clOut.fFolder = S_ISDIR(clStat.st_mode);
    return true;
}

bool CUrlMapper::fLinkFreeBelowRoot(const QString& clStrPath, const QString& clStrRoot)
{
    // The components between the root and the last one (whose status is known already).
    for (qsizetype iSlash = clStrPath.indexOf('/', clStrRoot.size() + 1); iSlash > 0;
         iSlash = clStrPath.indexOf('/', iSlash + 1)) {
        struct stat clStat {};
        if (::lstat(QFile::encodeName(clStrPath.left(iSlash)).constData(), &clStat) != 0 || S_ISLNK(clStat.st_mode))
            return false;
    }
    return true;
}

bool CUrlMapper::fResolvesInside(const QString& clStrPath, const QString& clStrRoot)
{
    const QString clStrReal = QFileInfo(clStrPath).canonicalFilePath();
    const QString clStrRealRoot = QFileInfo(clStrRoot).canonicalFilePath();
    return !clStrReal.isEmpty() && !clStrRealRoot.isEmpty() && fInside(clStrReal, clStrRealRoot);
}

bool CUrlMapper::fMapUrlToPath(const QString& clStrUrlPath, QString& clStrOut, QString& clStrRoot) const
{
    Status clStatus;
    bool fExists = false;
    return fMapUrlToPath(clStrUrlPath, clStrOut, clStrRoot, clStatus, fExists);
}

bool CUrlMapper::fMapUrlToPath(const QString& clStrUrlPath, QString& clStrOut, QString& clStrRoot, Status& clStatus,
                               bool& fExists) const
{
    fExists = false;
    if (m_clRecord.m_clStrAryRootDirectorys.isEmpty() || fHasControlCharacter(clStrUrlPath))
        return false;
    QString clStrRelative = clStrUrlPath;
    if (clStrRelative.contains('\\'))
        clStrRelative.replace('\\', '/');
    qsizetype iStart = 0;
    while (iStart < clStrRelative.size() && clStrRelative[iStart] == '/')
        ++iStart;
    if (iStart > 0)
        clStrRelative.remove(0, iStart);
    // Resolving "." and ".." before the join: what climbs above the root is refused.
    if (fNeedsCleaning(clStrRelative)) {
        clStrRelative = QDir::cleanPath(clStrRelative);
        if (clStrRelative == ".." || clStrRelative.startsWith("../"))
            return false;
        if (clStrRelative == ".")
            clStrRelative.clear();
    }

    // A listener's record has its roots cleaned already.
    const QStringList& clStrAryRoots = m_clRecord.m_clStrAryRootDirectorys;
    const bool fCleaned = m_clRecord.m_clStrAryCleanRoots.size() == clStrAryRoots.size();
    for (qsizetype iRoot = 0; iRoot < clStrAryRoots.size(); ++iRoot) {
        const QString clStrCleanRootPath = fCleaned ? m_clRecord.m_clStrAryCleanRoots[iRoot] : cStrCleanRoot(clStrAryRoots[iRoot]);
        // The first root takes the whole path, every further one the file name only.
        const QStringView clPart = iRoot == 0 ? QStringView(clStrRelative)
                                              : QStringView(clStrRelative).mid(clStrRelative.lastIndexOf('/') + 1);
        // A clean absolute root joined to a clean relative part is clean already.
        QString clStrCandidate;
        if (clPart.isEmpty()) {
            clStrCandidate = clStrCleanRootPath;
        } else if (clStrCleanRootPath.startsWith('/')) {
            clStrCandidate.reserve(clStrCleanRootPath.size() + 1 + clPart.size());
            clStrCandidate.append(clStrCleanRootPath);
            if (!clStrCleanRootPath.endsWith('/'))
                clStrCandidate.append('/');
            clStrCandidate.append(clPart);
        } else {
            clStrCandidate = QDir::cleanPath(clStrCleanRootPath + '/' + clPart.toString());
        }
        if (clStrCandidate.size() > s_iMaxPath || !fInside(clStrCandidate, clStrCleanRootPath))
            return false;
        clStrOut = clStrCandidate;
        clStrRoot = clStrCleanRootPath;
        if (fStatPath(clStrCandidate, clStatus)) {
            fExists = true;
            break;
        }
        // Names in addresses may differ in case from the files on disk.
        if (CPathTools::fFindPathIgnoringCase(clStrOut))
            break;
    }
    return true;
}

CUrlMapper::Outcome CUrlMapper::eLocate(const QString& clStrUrlPath, Location& clOut) const
{
    QString clStrPath;
    Status clStatus;
    bool fExists = false;
    if (!fMapUrlToPath(clStrUrlPath, clStrPath, clOut.clStrRoot, clStatus, fExists))
        return Outcome::BadRequest;
    QString clStrPathInfo;
    while (!fExists && !fStatPath(clStrPath, clStatus)) {
        if (clStrPath == clOut.clStrRoot || !fInside(clStrPath, clOut.clStrRoot))
            return Outcome::NotFound;
        const qsizetype iSlash = clStrPath.lastIndexOf('/');
        if (iSlash < 0)
            return Outcome::NotFound;
        clStrPathInfo.prepend(clStrPath.mid(iSlash));
        clStrPath.truncate(iSlash);
    }
    // A symbolic link, or a folder reached through one, must not lead out of the root.
    // Without any link below the root the cleaned path cannot leave it; with one,
    // where it really leads decides.
    const bool fLinkFree = clStrPath == clOut.clStrRoot
                           || (!clStatus.fLink && fInside(clStrPath, clOut.clStrRoot)
                               && fLinkFreeBelowRoot(clStrPath, clOut.clStrRoot));
    if (!fLinkFree && !fResolvesInside(clStrPath, clOut.clStrRoot))
        return Outcome::BadRequest;
    if (clStatus.fFolder && !clStrPathInfo.isEmpty())
        return Outcome::NotFound;
    clOut.clStrPath = clStrPath;
    clOut.clStrPathInfo = clStrPathInfo;
    clOut.fFolder = clStatus.fFolder;
    clOut.clStat = clStatus.clStat;
    return Outcome::Mapped;
}

QString CUrlMapper::cStrFindDefault(const QString& clStrFolder, const QStringList& clStrAryNames)
{
    for (const QString& clStrName : clStrAryNames) {
        const QString clStrCandidate = clStrFolder + '/' + clStrName;
        const QFileInfo clInfo(clStrCandidate);
        if (clInfo.exists() && !clInfo.isDir())
            return clStrCandidate;
    }
    return QString();
}

bool CUrlMapper::fIsHidden(const QString& clStrPath, const QString& clStrRoot)
{
    // A component below the root begins with "." when one follows a separator (or the root).
    const QStringView clBelow = QStringView(clStrPath).mid(qMin(clStrRoot.size(), clStrPath.size()));
    return clBelow.startsWith('.') || clBelow.contains(u"/.");
}

QString CUrlMapper::cStrPathToUrl(const QString& clStrPath, const QString& clStrRoot, unsigned uiPort)
{
    QString clStrUrl = "http://localhost";
    if (uiPort != 80)
        clStrUrl += ':' + QString::number(uiPort);
    QString clStrBelow = clStrPath.mid(clStrRoot.size());
    clStrBelow.replace('\\', '/');
    if (!clStrBelow.startsWith('/'))
        clStrBelow.prepend('/');
    // A blank is no valid part of an address; it is written as in the listings.
    clStrBelow.replace(' ', "%20");
    return clStrUrl + clStrBelow;
}

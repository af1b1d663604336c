// Unpack folders are named "<token>-XXXXXX"; the owner's lock is
// ".owners/<token>.lock" below the root. A lock file whose process no longer
// runs is stale and taken over, which is how a dead owner shows.
#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"

#include "BasicTools/CPathTools.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QUuid>

#include <map>
#include <memory>
#include <mutex>

namespace {

const QString& cStrOwnToken()
{
    static const QString s_clStrToken = QUuid::createUuid().toString(QUuid::Id128).left(12);
    return s_clStrToken;
}

QString cStrOwnerLock(const QString& clStrRoot, const QString& clStrToken)
{
    return CPathTools::cStrAppendPath(CPathTools::cStrAppendPath(clStrRoot, QStringLiteral(".owners")), clStrToken + QStringLiteral(".lock"));
}

// Whether a live process other than this one holds the token's lock.
bool fOwnerRuns(const QString& clStrRoot, const QString& clStrToken)
{
    const QString clStrLock = cStrOwnerLock(clStrRoot, clStrToken);
    if (!QFileInfo::exists(clStrLock))
        return false;
    QLockFile clLock(clStrLock);
    clLock.setStaleLockTime(0);
    if (!clLock.tryLock(0))
        return true;
    // Taken over from a dead owner: the lock goes with it.
    clLock.unlock();
    return false;
}

} // namespace

QString CUnpackWorkspaces::cStrRoot(const QString& clStrTempDirectory)
{
    return CPathTools::cStrAppendPath(clStrTempDirectory, QStringLiteral("FileWorkspaces"));
}

std::shared_ptr<QLockFile> CUnpackWorkspaces::pclOwnerLock(const QString& clStrRoot)
{
    static std::mutex s_clMutex;
    static std::map<QString, std::weak_ptr<QLockFile>> s_clLocks;
    const std::lock_guard<std::mutex> clGuard(s_clMutex);
    std::weak_ptr<QLockFile>& clHeld = s_clLocks[QDir::cleanPath(clStrRoot)];
    if (std::shared_ptr<QLockFile> pclLock = clHeld.lock())
        return pclLock;
    const QString clStrLock = cStrOwnerLock(clStrRoot, cStrOwnToken());
    QDir().mkpath(QFileInfo(clStrLock).path());
    auto pclLock = std::make_shared<QLockFile>(clStrLock);
    // Only a dead owner makes a lock stale, never its age.
    pclLock->setStaleLockTime(0);
    pclLock->tryLock(0);
    clHeld = pclLock;
    return pclLock;
}

QString CUnpackWorkspaces::cStrFolderTemplate(const QString& clStrParent)
{
    return CPathTools::cStrAppendPath(clStrParent, cStrOwnToken() + QStringLiteral("-XXXXXX"));
}

void CUnpackWorkspaces::vRemoveUnowned(const QString& clStrRoot)
{
    QHash<QString, bool> clRuns;
    const QDir clRoot(clStrRoot);
    for (const QString& clStrKind : clRoot.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir clKind(clRoot.filePath(clStrKind));
        for (const QString& clStrEntry : clKind.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const QString clStrToken = clStrEntry.section(u'-', 0, 0);
            if (clStrToken == cStrOwnToken())
                continue;
            auto it = clRuns.find(clStrToken);
            if (it == clRuns.end())
                it = clRuns.insert(clStrToken, fOwnerRuns(clStrRoot, clStrToken));
            if (*it)
                continue;
            const QString clStrPath = clKind.filePath(clStrEntry);
            if (QFileInfo(clStrPath).isDir() && !QFileInfo(clStrPath).isSymLink())
                QDir(clStrPath).removeRecursively();
            else
                QFile::remove(clStrPath);
        }
    }
}

// The spool folder keeps the layout and the owner locks of the import's
// unpack folders ("<root>/<kind>/<token>-XXXXXX", "<root>/.owners/<token>.lock"),
// so one mechanism tells files of dead owners from those still in use.
#include "Portwarden/WebServer/CSpoolFolder.h"

#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString cStrRoot()
{
    return QDir::tempPath() + QStringLiteral("/Portwarden-%1").arg(::getuid());
}

QString cStrKindFolder()
{
    return cStrRoot() + QStringLiteral("/Spool");
}

// The temporary folder is shared by all users: the root is made closed to the
// others, and one that someone else made or opened is not used.
bool fRootIsPrivate()
{
    const QByteArray baRoot = QFile::encodeName(cStrRoot());
    ::mkdir(baRoot.constData(), 0700);
    struct stat clStat {};
    return ::lstat(baRoot.constData(), &clStat) == 0 && S_ISDIR(clStat.st_mode) && clStat.st_uid == ::getuid()
           && (clStat.st_mode & 0077) == 0;
}

} // namespace

std::shared_ptr<QLockFile> CSpoolFolder::pclOpen()
{
    if (!fRootIsPrivate())
        return nullptr;
    QDir().mkpath(cStrKindFolder());
    std::shared_ptr<QLockFile> pclLock = CUnpackWorkspaces::pclOwnerLock(cStrRoot());
    CUnpackWorkspaces::vRemoveUnowned(cStrRoot());
    return pclLock;
}

std::unique_ptr<QTemporaryFile> CSpoolFolder::pclCreate(QString& clStrError)
{
    if (!fRootIsPrivate()) {
        clStrError = QStringLiteral("Der Ordner %1 gehört nicht allein diesem Benutzer.").arg(cStrRoot());
        return nullptr;
    }
    QDir().mkpath(cStrKindFolder());
    auto pclFile = std::make_unique<QTemporaryFile>(CUnpackWorkspaces::cStrFolderTemplate(cStrKindFolder()));
    if (!pclFile->open()) {
        clStrError = pclFile->errorString();
        return nullptr;
    }
    return pclFile;
}

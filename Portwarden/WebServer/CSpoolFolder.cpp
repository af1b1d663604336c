// The spool folder keeps the layout and the owner locks of the import's
// unpack folders ("<root>/<kind>/<token>-XXXXXX", "<root>/.owners/<token>.lock"),
// so one mechanism tells files of dead owners from those still in use.
#include "Portwarden/WebServer/CSpoolFolder.h"

#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"

#include <QDir>
#include <QLockFile>

namespace {

QString cStrRoot()
{
    return QDir::tempPath() + QStringLiteral("/Portwarden");
}

QString cStrKindFolder()
{
    return cStrRoot() + QStringLiteral("/Spool");
}

} // namespace

std::shared_ptr<QLockFile> CSpoolFolder::pclOpen()
{
    QDir().mkpath(cStrKindFolder());
    std::shared_ptr<QLockFile> pclLock = CUnpackWorkspaces::pclOwnerLock(cStrRoot());
    CUnpackWorkspaces::vRemoveUnowned(cStrRoot());
    return pclLock;
}

QString CSpoolFolder::cStrFileTemplate()
{
    return CUnpackWorkspaces::cStrFolderTemplate(cStrKindFolder());
}

#include "support/IsolatedFolders.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

bool fIsolateUserFolders(const QString& clStrRoot)
{
    const QDir clRoot(clStrRoot);
    const struct { const char* pszName; const char* pszFolder; } aclFolders[] = {
        {"HOME", "Home"},
        {"XDG_CONFIG_HOME", "Home/.config"},
        {"XDG_DATA_HOME", "Home/.local/share"},
        {"XDG_CACHE_HOME", "Home/.cache"},
        {"XDG_RUNTIME_DIR", "Runtime"},
        {"BORVANE_REGISTRY_DIR", "Registry"},
        {"BORVANE_INSTALL_ROOT", "Installation"},
    };
    for (const auto& clFolder : aclFolders) {
        const QString clStrPath = clRoot.filePath(QLatin1String(clFolder.pszFolder));
        if (!clRoot.mkpath(clStrPath)) {
            std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(clStrPath));
            return false;
        }
        qputenv(clFolder.pszName, QFile::encodeName(clStrPath));
    }
    // The message channel wants its runtime folder private.
    QFile::setPermissions(clRoot.filePath("Runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// The folders a benchmark's run keeps to: the installation root, the
// registry and home lie in a folder of the run, so that a run neither reads
// nor changes the user's own.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace BenchRuns {

inline void vPointRunFoldersInto(const QString& clStrRunFolder)
{
    for (const char* pszName : {"BORVANE_INSTALL_ROOT", "BORVANE_REGISTRY_DIR", "HOME"}) {
        const QString clStrFolder = QDir(clStrRunFolder).filePath(QLatin1String(pszName));
        QDir().mkpath(clStrFolder);
        qputenv(pszName, QFile::encodeName(clStrFolder));
    }
}

} // namespace BenchRuns

/*
 * Builds the message for a file that could not be used by looking at the disk when the exception
 * is constructed. The path is split into folder and file, the folder is tested before the file,
 * and the first thing found missing is named. If the file is there after all, the text speaks of
 * damage, a wrong version or missing modules. Later changes on disk do not alter the message.
 */
#include "Exception/CFileAccessException.h"

#include <QFileInfo>

namespace {

constexpr int s_iMaxPath = 260;

// Folder part (with its trailing separator) and file part of a path, either
// separator accepted; a part that would not fit the path limit stays empty.
void vSplitPath(const QString& clStrPath, QString& clStrFolder, QString& clStrFile)
{
    // Without a separator the cut is -1, so the folder is empty and the whole path is the file.
    // "C:\Data/x.dll" gives "C:\Data/" and "x.dll".
    const qsizetype iCut = qMax(clStrPath.lastIndexOf(QLatin1Char('\\')), clStrPath.lastIndexOf(QLatin1Char('/')));
    clStrFolder = clStrPath.left(iCut + 1);
    clStrFile = clStrPath.mid(iCut + 1);
    if (clStrFolder.size() >= s_iMaxPath)
        clStrFolder.clear();
    if (clStrFile.size() >= s_iMaxPath)
        clStrFile.clear();
}

// A folder of that name does not count as the file.
bool fFileExists(const QString& clStrPath)
{
    const QFileInfo clInfo(clStrPath);
    return clInfo.exists() && !clInfo.isDir();
}

bool fDirectoryExists(const QString& clStrFolder)
{
    // The separator left by vSplitPath is removed for the test, but a lone "/" stays, since the
    // root would otherwise become an empty path.
    QString clStr = clStrFolder;
    if (clStr.endsWith(QLatin1Char('\\')) || (clStr.endsWith(QLatin1Char('/')) && clStr.size() > 1))
        clStr.chop(1);
    return QFileInfo(clStr).isDir();
}

} // namespace

CFileAccessException::CFileAccessException(const QString& clStrPath, std::unique_ptr<CException> pclCause)
    : CPellmoorException(QString(), std::move(pclCause))
{
    vBuildMessage(clStrPath);
}

void CFileAccessException::vBuildMessage(const QString& clStrPath)
{
    QString clStrFolder, clStrFile;
    vSplitPath(clStrPath, clStrFolder, clStrFile);
    // The folder is also empty when it was too long; the disk is then still asked with the full
    // path.
    if (!clStrFolder.isEmpty()) {
        if (!fDirectoryExists(clStrFolder))
            m_clStrMessage = QStringLiteral("Das Verzeichnis %1\r\nmit der Datei %2 ist nicht vorhanden.").arg(clStrFolder, clStrFile);
        else if (fFileExists(clStrPath))
            m_clStrMessage = QStringLiteral("Die Datei %1 in dem Verzeichnis\r\n%2 ist beschädigt, liegt in der falschen Version vor "
                                            "oder benötigt noch weitere nichtvorhandene Module aus dem Shared-Verzeichnis.").arg(clStrFile, clStrFolder);
        else
            m_clStrMessage = QStringLiteral("Die Datei %1 ist in dem Verzeichnis\r\n%2 nicht vorhanden").arg(clStrFile, clStrFolder);
    } else if (fFileExists(clStrPath)) {
        m_clStrMessage = QStringLiteral("Die Datei %1 ist beschädigt, liegt in der falschen Version vor oder benötigt noch "
                                        "weitere nichtvorhandene Module aus dem Shared-Verzeichnis.").arg(clStrFile);
    } else {
        m_clStrMessage = QStringLiteral("Die Datei %1 ist nicht vorhanden").arg(clStrPath);
    }
}

// Writing a generated page in place of the old one.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageFile.h"

#include "Exception/CKestrumException.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

bool CPageFile::fWrite(const QString& clStrPath, const QByteArray& baText)
{
    const QFileInfo clTarget(clStrPath);
    QTemporaryFile clFile(clTarget.absolutePath() + QStringLiteral("/.") + clTarget.fileName() + QStringLiteral(".XXXXXX"));
    bool fWritten = clFile.open() && clFile.write(baText) == baText.size() && clFile.flush();
    if (fWritten) {
        // Readable like any file the user's programs write.
        clFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        clFile.close();
        // rename() replaces the page in one step, where QFile::rename refuses an existing target.
        fWritten = std::rename(QFile::encodeName(clFile.fileName()).constData(), QFile::encodeName(clStrPath).constData()) == 0;
        if (fWritten)
            clFile.setAutoRemove(false);
    }
    if (!fWritten)
        CKestrumException(QStringLiteral("Fehler beim Speichern der Datei \"%1\"").arg(clStrPath)).ReportError(MB_OK);
    return fWritten;
}

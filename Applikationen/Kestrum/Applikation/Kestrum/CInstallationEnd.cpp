#include "Applikationen/Kestrum/Applikation/Kestrum/CInstallationEnd.h"

#include "BasicTools/CKestrumPathHandler.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CSharedLibrary.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Platform/System/SharedLibraryByName.h"

#include <QDir>
#include <QFileInfo>

namespace {

using FnFreezeDB = int (*)(const char*, const char*);

void vReport(const QString& clStrText)
{
    CKestrumException(clStrText).ReportError(MB_OK);
}

void vFreezeDB(const CKestrumPathHandler& clPaths)
{
    const QString clStrDatabaseFolder = clPaths.cStrGetDatabaseDirectory();
    if (QFileInfo::exists(QDir(clStrDatabaseFolder).filePath(QStringLiteral("Backup"))))
        return;
    // An installation without the helper has no backup, which the reset
    // names when it is asked for one.
    const QString clStrLibrary = cStrFindSharedLibrary(clPaths.cStrGetSharedDllDirectory(), QStringLiteral("Setupaid"));
    if (clStrLibrary.isEmpty())
        return;
    CSharedLibrary clSetupaid(clStrLibrary);
    auto pfnFreezeDB = reinterpret_cast<FnFreezeDB>(clSetupaid.pfnResolve("fFreezeDB"));
    if (!pfnFreezeDB) {
        vReport(QStringLiteral("Die Sicherung der Installation kann nicht angelegt werden: die Bibliothek \"%1\" ist nicht "
                               "ladbar oder ohne die Funktion fFreezeDB.\r\n%2")
                    .arg(clStrLibrary, clSetupaid.cStrErrorString()));
        return;
    }
    if (!pfnFreezeDB(clStrDatabaseFolder.toUtf8().constData(), clPaths.cStrGetResourceDirectory().toUtf8().constData()))
        vReport(QStringLiteral("Die Sicherung der Installation im Verzeichnis \"%1\" konnte nicht angelegt werden.")
                    .arg(QDir(clStrDatabaseFolder).filePath(QStringLiteral("Backup"))));
}

} // namespace

void CInstallationEnd::vFinish(const CKestrumPathHandler& clPaths)
{
    const QString clStrTemplates = QDir(clPaths.cStrGetDatabaseDirectory()).filePath(QStringLiteral("DBVorlagen"));
    if (!QDir().mkpath(clStrTemplates))
        vReport(QStringLiteral("Das Verzeichnis der Tabellenvorlagen \"%1\" kann nicht angelegt werden.").arg(clStrTemplates));
    vFreezeDB(clPaths);
}

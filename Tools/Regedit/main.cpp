// Regedit /s <file>: imports a registry script into the registry store
// without asking, as the database-interface switch's shortcuts run it. A
// script that cannot be read or imported is reported on standard error and
// the program ends with 1; nothing of a damaged script is imported.
#include "Platform/System/CRegistryImport.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

int iFail(const QString& clStrText)
{
    std::fprintf(stderr, "%s\n", clStrText.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication clApp(argc, argv);
    const QStringList clStrAryArguments = QCoreApplication::arguments().mid(1);
    if (clStrAryArguments.size() != 2 || clStrAryArguments.first().compare(QLatin1String("/s"), Qt::CaseInsensitive) != 0)
        return iFail(QStringLiteral("Aufruf: Regedit /s <Registrierungsdatei>"));
    QFile clScript(clStrAryArguments.at(1));
    if (!clScript.open(QIODevice::ReadOnly))
        return iFail(QStringLiteral("Die Registrierungsdatei \"%1\" kann nicht gelesen werden: %2").arg(clScript.fileName(), clScript.errorString()));
    QString clStrError;
    if (!CRegistryImport::fImportScript(clScript.readAll(), clStrError))
        return iFail(QStringLiteral("Die Registrierungsdatei \"%1\" wurde nicht importiert.\r\n%2").arg(clScript.fileName(), clStrError));
    return 0;
}

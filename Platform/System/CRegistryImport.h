// The import of a registry script, the "REGEDIT4" text that names keys in
// section headers "[HKEY_LOCAL_MACHINE\Key\Path]" and sets values below them
// in the store's own line syntax: the registry editor's silent import, which
// the database-interface switch's shortcuts start.
#pragma once

#include <QByteArray>
#include <QString>

namespace CRegistryImport {

// Reads the whole script first: a script that is not one, or a line that
// cannot be read, changes nothing. False with the German text of the
// failure; a failing store operation stops the import there.
bool fImportScript(const QByteArray& baScript, QString& clStrError);

} // namespace CRegistryImport

// The files the build ships besides its programs, copied from the staged tree
// into a test's installation, as a fresh installation holds them: in the
// database folder the keyword file, the template schemes, the FTP wizard's
// providers and the empty folder of table templates; the resource folder's
// script files; the settings file in the installation root.
#pragma once

#include <QString>

// Copies only what the build ships: a staged tree that was run holds a project too.
bool fCopyShippedDatabaseFiles(const QString& clStrStagedFolder, const QString& clStrDatabaseFolder);
// The whole set, from the staged installation root into another one.
bool fCopyShippedFiles(const QString& clStrStageRoot, const QString& clStrInstallRoot);

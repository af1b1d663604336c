// The files the build ships in the installation's database folder (the
// keyword file, the template schemes), copied from the staged tree into a
// test's installation, as a fresh installation holds them.
#pragma once

#include <QString>

// Copies only what the build ships: a staged tree that was run holds a project too.
bool fCopyShippedDatabaseFiles(const QString& clStrStagedFolder, const QString& clStrDatabaseFolder);

// LoadLibrary by name: a library the system names "X" or "X.DLL" is the file
// "X.so" (or, as the build names its own, "libX.so") in the folder, found
// without case.
#pragma once

#include <QString>

// The full path of the library's file; empty when the folder holds none.
QString cStrFindSharedLibrary(const QString& clStrFolder, const QString& clStrName);

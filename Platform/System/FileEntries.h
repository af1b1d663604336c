// Entries of folders, each in one call to the system: whether anything lies at
// a path, and a rename that never replaces what lies at its target. Work that
// passes many files through hidden names (the import's placement) asks both
// once per file instead of through several status calls.
#pragma once

#include <QString>

namespace FileEntries {

// True when the path names an entry of any kind, a dangling link included.
bool fEntryExists(const QString& clStrPath);
// Renames a file or folder; false with errno set when it cannot, EEXIST when
// something lies at the target, which stays as it is.
bool fRenameNoReplace(const QString& clStrFrom, const QString& clStrTo);

} // namespace FileEntries

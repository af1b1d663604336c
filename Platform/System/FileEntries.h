// Entries of folders, each in one call to the system: whether anything lies at
// a path, whether two paths share a file system, which file a path leads to,
// and a rename that never replaces what lies at its target. Work that moves many files into place
// (the import's placement) asks once per file instead of through several
// status calls.
#pragma once

#include <QString>

#include <cstdint>

namespace FileEntries {

// A file as the system tells one from another: every spelling of its path
// (links, "..", hard links) gives the same identity, and a file put in the
// place of another gives a new one. All zero when there is no such file.
struct SFileIdentity {
    uint64_t uDevice = 0;
    uint64_t uInode = 0;
    bool operator==(const SFileIdentity&) const = default;
    bool fIsValid() const { return *this != SFileIdentity{}; }
};

// True when the path names an entry of any kind, a dangling link included.
bool fEntryExists(const QString& clStrPath);
// True when both paths lie on one file system, so that a rename between
// them needs no copy; false when either cannot be examined.
bool fOnOneFileSystem(const QString& clStrFirst, const QString& clStrSecond);
// The file the path leads to, links followed.
SFileIdentity clIdentityOf(const QString& clStrPath);
// Renames a file or folder; false with errno set when it cannot, EEXIST when
// something lies at the target, which stays as it is.
bool fRenameNoReplace(const QString& clStrFrom, const QString& clStrTo);

} // namespace FileEntries

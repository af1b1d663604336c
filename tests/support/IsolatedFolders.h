// Moves every folder a run could write to without naming it (home, XDG
// folders, runtime folder, registry store, installation root) below one
// folder, so tests and the picture tool never touch the user's own files.
// Programs started afterwards inherit the same folders.
#pragma once

class QString;

// Returns false (with a message on standard error) when a folder cannot be made.
bool fIsolateUserFolders(const QString& clStrRoot);

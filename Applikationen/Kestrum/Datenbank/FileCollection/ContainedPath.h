// The rule that keeps the files of an archive inside the folders they belong
// to: a name that comes from an archive or a record never leads out of its
// folder (no "..", no absolute path, no drive), whichever separator it uses.
#pragma once

#include <QString>

// A relative path below a folder: at least one component, none of them "."
// or "..", not starting with a separator or a drive ("C:").
bool fIsContainedPath(const QString& clStrPath);
// The name of a file directly in a folder: a contained path of one component.
bool fIsPlainFileName(const QString& clStrName);

// The folder joined with the path; a path that is not contained raises a
// CKestrumException naming both.
QString cStrJoinContained(const QString& clStrFolder, const QString& clStrPath);
// What the file system takes for one name, in the bytes of its encoding.
constexpr int s_iMaxFileNameBytes = 255;
// Raises a CKestrumException for a file name from an archive that is not
// plain, or longer than a file system takes.
void vCheckPlainFileName(const QString& clStrName);

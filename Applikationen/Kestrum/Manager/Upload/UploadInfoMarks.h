// How the state records decide what the view shows as published and what
// "Neue ma&rkieren" marks: a file counts as published only while its size and
// modification time (whole seconds) equal those of its record.
#pragma once

class CPubFile;
class CPubFileList;

// Gives every collected file the publication time of its unchanged record, else 0.
void vApplyUploadInfo(CPubFileList& clCollection, const CPubFileList& clStateRecords);
// Never published, or changed since.
bool fIsNewOrChanged(const CPubFile& clFile);

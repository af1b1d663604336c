/*
 * Carries publication times from the state records to the collected files and tells which files
 * are due for publication.
 */
#include "Applikationen/Kestrum/Manager/Upload/UploadInfoMarks.h"

#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"

void vApplyUploadInfo(CPubFileList& clCollection, const CPubFileList& clStateRecords)
{
    clCollection.vForEach([&clStateRecords](CPubFile& clFile) {
        const CPubFile* pclRecord = clStateRecords.pclFind(clFile.cStrName());
        const bool fUnchanged = pclRecord && pclRecord->lSize() == clFile.lSize() && pclRecord->ulModified() == clFile.ulModified();
        clFile.vSetPublished(fUnchanged ? pclRecord->ulPublished() : 0);
    });
}

bool fIsNewOrChanged(const CPubFile& clFile)
{
    // With equal times a file is not due: published 100 and modified 100 gives false, modified 101
    // gives true.
    return clFile.ulPublished() == 0 || clFile.ulPublished() < clFile.ulModified();
}

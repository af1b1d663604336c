// Resources for the import tests: records with a file in the resource folder
// (column Source) that decide about a conflict as the test tells them. The
// import tests and the helper program that imports in a process of its own
// use the same class.
#pragma once

#include "Applikationen/Kestrum/Datenbank/support/CTestRecord.h"

#include <functional>

class CFiledResource : public CTestRecord {
public:
    explicit CFiledResource(CDaoDatabase* pclDatabase) : CTestRecord(pclDatabase, DBD_Resource) {}

    int fHasFiles() override { return 1; }
    std::unique_ptr<CFileCollection> pcFCGetFileCollection() override;
    QString cStrGetConflictCriteria() override { return QStringLiteral("Source=[Source] AND ID <> [ID]"); }
    void vDecideAbout(CDB* pclExisting) override;
    void vModifyImportedRecordsAfterInsert(CQKArchive& clArchive) override;

    // What the imported resource decides about the existing one; nothing when empty.
    static std::function<void(CFiledResource& clImported, CDB& clExisting)> s_fnDecide;
    static std::function<void(CQKArchive& clArchive)> s_fnAfterInsert;
    // A decision by the files: an imported resource whose file equals the
    // existing one's gives way to it, one with another file replaces it.
    static void vDecideByContent(CFiledResource& clImported, CDB& clExisting);
};
